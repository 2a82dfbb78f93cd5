/*
 * Shows one page of a borrowed PageList on a grey desk, sized to the page at the current zoom. The
 * setters change the state and call relayout, which resizes the widget to sizeHint and asks for a
 * repaint. Both sizeHint and paintEvent take their scale from effectiveZoom, so the widget's size
 * and the rendered page agree. The rendered page is kept until the page, the zoom or the list
 * changes.
 */
#include "platform/report/PageView.h"

#include "platform/report/PagePainter.h"

#include <QPainter>

#include <cmath>

namespace report {

namespace {
constexpr int Gap = 12; // grey border around the paper, in pixels
}

PageView::PageView(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PageView"));
    setAutoFillBackground(false);
}

void PageView::setPages(const PageList *pages) {
    pages_ = pages;
    index_ = 0;
    // Drops the cached picture even when the pointer is the same, since the list behind it may
    // have been laid out anew.
    cacheIndex_ = -1;
    relayout();
}

void PageView::setPage(int index) {
    if (!pages_ || pages_->empty())
        return;
    index_ = std::clamp(index, 0, pages_->count() - 1);
    relayout();
}

void PageView::setZoom(double percent) {
    zoom_ = std::clamp(percent, 50.0, 400.0);
    // A chosen percentage ends the fit mode, otherwise effectiveZoom would go on ignoring zoom_.
    fit_ = Fit::None;
    relayout();
}

void PageView::setFit(Fit fit) {
    fit_ = fit;
    relayout();
}

void PageView::setViewportSize(QSize size) {
    viewport_ = size;
    if (fit_ != Fit::None)
        relayout();
}

double PageView::screenDpi() const {
    return logicalDpiX() > 0 ? logicalDpiX() : 96;
}

double PageView::effectiveZoom() const {
    if (fit_ == Fit::None || !pages_ || pages_->empty() || viewport_.isEmpty())
        return zoom_;
    const QSizeF mm = pages_->pages[size_t(index_)].size;
    const double pxPerMm = screenDpi() / 25.4;
    // The border is taken off first: a 1000 pixel viewport leaves 976, and a 210 mm page is about
    // 794 pixels wide at 96 dpi, which gives about 123 percent.
    const double zw = (viewport_.width() - 2 * Gap) / (mm.width() * pxPerMm) * 100;
    if (fit_ == Fit::Width)
        return std::max(10.0, zw);
    const double zh = (viewport_.height() - 2 * Gap) / (mm.height() * pxPerMm) * 100;
    return std::max(10.0, std::min(zw, zh));
}

QSize PageView::sizeHint() const {
    if (!pages_ || pages_->empty())
        return {400, 300};
    const QSizeF mm = pages_->pages[size_t(index_)].size;
    const double k = screenDpi() / 25.4 * effectiveZoom() / 100;
    return {int(std::ceil(mm.width() * k)) + 2 * Gap, int(std::ceil(mm.height() * k)) + 2 * Gap};
}

void PageView::relayout() {
    resize(sizeHint());
    update();
}

void PageView::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.fillRect(rect(), deskColor());
    if (!pages_ || pages_->empty())
        return;
    const double zoom = effectiveZoom();
    // Rendering a page is the costly step, so a plain repaint reuses the picture.
    if (cacheIndex_ != index_ || std::fabs(cacheZoom_ - zoom) > 1e-6) {
        cache_ = renderPage(pages_->pages[size_t(index_)], screenDpi() * zoom / 100);
        cacheIndex_ = index_;
        cacheZoom_ = zoom;
    }
    const QPoint at((width() - cache_.width()) / 2, Gap);
    p.fillRect(QRect(at + QPoint(4, 4), cache_.size()), QColor(0x40, 0x40, 0x40));
    p.drawImage(at, cache_);
}

} // namespace report
