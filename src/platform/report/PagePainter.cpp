/*
 * Draws the items of a laid-out page with a QPainter, in list order, so a later item covers an
 * earlier one. A Mapper turns millimetres into device pixels, and all drawing goes through it. The
 * same paintPage serves any painter it is given; renderPage gives it one on a white image whose
 * resolution it sets first, so that fonts in points and positions in millimetres agree.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/TextMeasure.h"

#include <QPainter>

#include <cmath>

namespace report {

namespace {

Qt::Alignment alignment(HAlign a) {
    switch (a) {
    case HAlign::Center:
        return Qt::AlignHCenter;
    case HAlign::Right:
        return Qt::AlignRight;
    case HAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

// Scales by dpi / 25.4 and then shifts by origin, which is already in pixels: at 254 dpi with
// origin (5, 5) the point (2, 3) mm falls on (25, 35).
class Mapper {
public:
    Mapper(double dpi, QPointF origin) : k_(dpi / 25.4), origin_(origin) {}
    double len(double mm) const { return mm * k_; }
    QPointF pt(QPointF mm) const { return origin_ + mm * k_; }
    QRectF rect(const QRectF &mm) const { return QRectF(pt(mm.topLeft()), mm.size() * k_); }
    QPen pen(double widthMm, const QColor &c) const {
        QPen p(c);
        // Keeps thin lines visible at screen resolutions: 0.2 mm at 96 dpi is about 0.76 pixels
        // and is drawn as 1.
        p.setWidthF(std::max(1.0, len(widthMm)));
        p.setCapStyle(Qt::SquareCap);
        return p;
    }

private:
    double k_;
    QPointF origin_;
};

void paintText(QPainter &p, const PlacedItem &it, const Mapper &m, const QString &textFamily) {
    const QRectF r = m.rect(it.rect);
    // The order is fill, text, frame: a fill drawn later would hide the text.
    if (it.fill.isValid())
        p.fillRect(r, it.fill);
    if (!it.lines.empty()) {
        FontSpec spec = it.font;
        if (!textFamily.isEmpty() && spec.family.startsWith(QLatin1String("Noto")) &&
            spec.family.contains(QLatin1String("CJK")))
            spec.family = textFamily;
        p.setFont(measure::font(spec));
        p.setPen(it.color);
        // The lines were broken during placement, so each is drawn as a single line in its own
        // rectangle. Without clipping, a line that measures slightly wider on this device still
        // shows whole.
        const Qt::Alignment a = alignment(it.hAlign) | Qt::AlignVCenter;
        for (const auto &l : it.lines)
            p.drawText(m.rect(l.rect), int(a | Qt::TextSingleLine | Qt::TextDontClip), l.text);
    }
    if (it.frame) {
        p.setPen(m.pen(it.frameWidth, it.frameColor));
        if (it.frame & FrameLeft)
            p.drawLine(r.topLeft(), r.bottomLeft());
        if (it.frame & FrameTop)
            p.drawLine(r.topLeft(), r.topRight());
        if (it.frame & FrameRight)
            p.drawLine(r.topRight(), r.bottomRight());
        if (it.frame & FrameBottom)
            p.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

void paintImage(QPainter &p, const PlacedItem &it, const Mapper &m) {
    if (it.image.isNull())
        return;
    QRectF r = m.rect(it.rect);
    if (it.keepAspect) {
        // The picture keeps its proportions and is centred: 100 x 50 in an 80 x 80 rectangle
        // becomes 80 x 40 with 20 free above and below.
        const QSizeF s = QSizeF(it.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
        r = QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s);
    }
    p.drawImage(r, it.image);
}

} // namespace

void paintPage(QPainter &painter, const Page &page, double dpi, QPointF origin,
               const QString &textFamily) {
    const Mapper m(dpi, origin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const auto &it : page.items) {
        switch (it.kind) {
        case PlacedItem::Kind::Text:
            paintText(painter, it, m, textFamily);
            break;
        case PlacedItem::Kind::Line:
            painter.setPen(m.pen(it.frameWidth, it.frameColor));
            painter.drawLine(m.pt(it.rect.topLeft()), m.pt(it.rect.bottomRight()));
            break;
        case PlacedItem::Kind::Rect:
            painter.setPen(m.pen(it.frameWidth, it.frameColor));
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(m.rect(it.rect));
            painter.setBrush(Qt::NoBrush);
            break;
        case PlacedItem::Kind::Image:
            paintImage(painter, it, m);
            break;
        }
    }
    painter.restore();
}

QImage renderPage(const Page &page, double dpi) {
    // Rounded up so that a fraction of a pixel at the right or bottom edge isn't cut off.
    const QSize px(int(std::ceil(page.size.width() * dpi / 25.4)),
                   int(std::ceil(page.size.height() * dpi / 25.4)));
    QImage img(px, QImage::Format_RGB32);
    // Dots per metre, rounded: 96 dpi gives 3780. It must be set before the painter opens on the
    // image, because the font sizes follow the device's resolution.
    const int dpm = int(dpi / 0.0254 + 0.5);
    img.setDotsPerMeterX(dpm);
    img.setDotsPerMeterY(dpm);
    img.fill(Qt::white);
    QPainter p(&img);
    paintPage(p, page, dpi);
    p.end();
    return img;
}

} // namespace report
