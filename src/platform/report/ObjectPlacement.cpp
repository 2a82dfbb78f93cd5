/*
 * Turns a template object and its evaluated text into one placed item in the band's own
 * coordinates, breaking text into positioned lines and decoding pictures on the way.
 */
#include "platform/report/ObjectPlacement.h"

#include "platform/report/TextMeasure.h"

#include <cmath>

namespace report {

PlacedItem placeObject(const ReportObject &o, const QString &text) {
    PlacedItem it;
    it.name = o.name;
    it.rect = QRectF(o.left, o.top, o.width, o.height);
    it.frameWidth = o.frameWidth;
    it.frameColor = o.frameColor;
    it.fill = o.fill;
    switch (o.kind) {
    case ObjectKind::Text: {
        it.kind = PlacedItem::Kind::Text;
        it.font = o.font;
        it.color = o.color;
        it.hAlign = o.hAlign;
        it.frame = o.frame;
        const double innerW = o.width - 2 * measure::PaddingX;
        const QStringList lines =
            text.isEmpty() ? QStringList() : measure::breakLines(text, o.font, innerW, o.wordWrap);
        const double lh = measure::lineHeight(o.font);
        double h = o.height;
        // A grown box gets exactly the height of its lines plus the padding above and below, so
        // the line count further down comes out as all of them.
        const double needed = double(lines.size()) * lh + 2 * measure::PaddingY;
        if (o.canGrow && needed > h)
            h = needed;
        it.rect.setHeight(h);
        // In a grown box inner / lh is a whole number but for rounding; the 1e-3 keeps 2.9999999
        // from becoming 2 and losing the last line.
        const double inner = h - 2 * measure::PaddingY;
        // At least one line shows, even in an object lower than a line.
        const int fit = std::max(1, int(std::floor(inner / lh + 1e-3)));
        const int n = std::min(int(lines.size()), fit);
        // With inner 20, lh 5 and two lines, centring moves the block down by 5 and bottom
        // alignment by 10.
        double top = o.top + measure::PaddingY;
        if (o.vAlign == VAlign::Center)
            top += (inner - n * lh) / 2;
        else if (o.vAlign == VAlign::Bottom)
            top += inner - n * lh;
        for (int i = 0; i < n; ++i)
            it.lines.push_back(
                {lines[i], QRectF(o.left + measure::PaddingX, top + i * lh, innerW, lh)});
        break;
    }
    case ObjectKind::Line:
        it.kind = PlacedItem::Kind::Line;
        break;
    case ObjectKind::Rect:
        it.kind = PlacedItem::Kind::Rect;
        break;
    case ObjectKind::Picture:
        it.kind = PlacedItem::Kind::Image;
        it.keepAspect = o.keepAspect;
        // A picture that is empty or can't be decoded leaves the image null, which paintImage
        // skips.
        if (!o.picture.isEmpty())
            it.image.loadFromData(o.picture);
        break;
    }
    return it;
}

} // namespace report
