#pragma once

#include "platform/report/PageList.h"

#include <QImage>
#include <QWidget>

namespace report {

// One page of the preview at a zoom: a percentage of its real size, or fitted to the width or
// to the whole of the viewport.
class PageView : public QWidget {
    Q_OBJECT
public:
    enum class Fit { None, Width, WholePage };

    explicit PageView(QWidget *parent = nullptr);

    void setPages(const PageList *pages);
    void setPage(int index);
    int page() const { return index_; }
    void setZoom(double percent);
    void setFit(Fit fit);
    // The viewport the fit modes fill.
    void setViewportSize(QSize size);
    double effectiveZoom() const; // percent

    QSize sizeHint() const override;
    // The grey the paper lies on.
    static QColor deskColor() { return QColor(0x80, 0x80, 0x80); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void relayout();
    double screenDpi() const;

    const PageList *pages_ = nullptr;
    int index_ = 0;
    double zoom_ = 100;
    Fit fit_ = Fit::None;
    QSize viewport_;
    QImage cache_;
    int cacheIndex_ = -1;
    double cacheZoom_ = 0;
};

} // namespace report
