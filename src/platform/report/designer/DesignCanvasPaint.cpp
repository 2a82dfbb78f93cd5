// Painting of the design canvas: paper, margins, bands with their captions, objects and the
// selection.
#include "platform/report/designer/DesignCanvas.h"

#include "platform/report/ListTemplate.h"
#include "platform/report/ObjectPlacement.h"
#include "platform/report/PagePainter.h"
#include "platform/report/designer/BandRules.h"

#include <QPainter>

namespace report::designer {

namespace {

// The designer shows each text as typed, expressions and all, in the object's own height.
PlacedItem designItem(const ReportObject &o) {
    PlacedItem it = placeObject(o, o.kind == ObjectKind::Text ? o.text : QString());
    it.rect.setHeight(o.height);
    return it;
}

} // namespace

void DesignCanvas::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const TemplatePage &page = model_->page();
    const double k = scale();
    const QRectF paper = paperRect();
    p.fillRect(paper.translated(3, 3), QColor(0x60, 0x66, 0x70));
    p.fillRect(paper, Qt::white);

    // The margins, and where the paper ends when the bands run longer than it.
    QPen marginPen(QColor(0xb0, 0xb8, 0xc4), 1, Qt::DashLine);
    p.setPen(marginPen);
    const QRectF printable(paper.left() + page.marginLeft * k, paper.top() + page.marginTop * k,
                           page.printableWidth() * k,
                           (page.height() - page.marginTop - page.marginBottom) * k);
    p.drawRect(printable);
    if (paper.height() > page.height() * k + 1) {
        p.setPen(QPen(QColor(0xd0, 0x40, 0x40), 1, Qt::DotLine));
        const double y = paper.top() + page.height() * k;
        p.drawLine(QPointF(paper.left(), y), QPointF(paper.right(), y));
    }

    for (int i = 0; i < int(page.bands.size()); ++i)
        paintBand(p, i);
    paintSelection(p);

    if (drag_ == Drag::Rubber) {
        p.setPen(QPen(QColor(0x30, 0x60, 0xc0), 1, Qt::DashLine));
        p.setBrush(QColor(0x30, 0x60, 0xc0, 40));
        p.drawRect(rubber_);
    }
}

void DesignCanvas::paintBand(QPainter &p, int index) {
    const Band &b = model_->page().bands[size_t(index)];
    const QRectF cap = captionRect(index);
    const QRectF area = bandRect(index);
    const bool selected = model_->selection().band == index;
    p.fillRect(cap, selected ? QColor(0x9c, 0xb8, 0xe0) : QColor(0xdd, 0xe6, 0xf2));
    p.setPen(QColor(0x40, 0x4c, 0x5c));
    QFont f = font();
    f.setPixelSize(11);
    p.setFont(f);
    QString caption = bandKindCaption(b.type) + QStringLiteral("：") + b.name;
    if (b.isData())
        caption += QStringLiteral("（") + b.boundDataSet() + QStringLiteral("）");
    // A shared list template takes its columns from the grid of the window that prints it.
    if (b.type == BandType::MasterData && b.objects.empty() && isGenericListTemplate(model_->tpl()))
        caption += QStringLiteral("  各列按打印窗口的表格自动生成");
    if (b.type == BandType::GroupHeader)
        caption += QStringLiteral("  分组条件：") +
                   (b.condition.isEmpty() ? QStringLiteral("（未设置）") : b.condition);
    p.drawText(cap.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, caption);

    // A dot every 5 mm of the 1 mm grid that objects snap to.
    if (zoom_ >= 50) {
        QPolygonF dots;
        const double step = 5 * scale();
        for (double y = area.top() + step; y < area.bottom() - 1; y += step)
            for (double x = area.left() + step; x < area.right() - 1; x += step)
                dots << QPointF(x, y);
        p.setPen(QPen(QColor(0xc4, 0xcc, 0xd8), 1));
        p.drawPoints(dots);
    }

    // The band's own objects, painted by the engine's painter at the zoom, each within its own
    // box so that a long expression does not run over its neighbours. Hidden objects are pale.
    p.save();
    p.translate(area.topLeft());
    const double z = zoom_ / 100.0;
    p.scale(z, z);
    const double dpi = logicalDpiX();
    const double toDevice = dpi / 25.4;
    Page one;
    one.size = QSizeF(model_->page().printableWidth(), b.height);
    for (const auto &o : b.objects) {
        one.items = {designItem(o)};
        if (o.kind == ObjectKind::Text) {
            const QRectF r = one.items.front().rect;
            p.setClipRect(
                QRectF(r.topLeft() * toDevice, r.size() * toDevice).adjusted(-2, -2, 2, 2));
        }
        p.setOpacity(o.visible ? 1.0 : 0.35);
        paintPage(p, one, dpi);
        p.setClipping(false);
    }
    p.restore();

    // Text objects without a frame still show where they are.
    p.setPen(QPen(QColor(0xc8, 0xcc, 0xd4), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < int(b.objects.size()); ++i) {
        const ReportObject &o = b.objects[size_t(i)];
        if ((o.kind == ObjectKind::Text && o.frame != FrameAll) ||
            (o.kind == ObjectKind::Picture && o.picture.isEmpty()))
            p.drawRect(objectRect({index, i}));
    }
    p.setPen(QPen(QColor(0x80, 0x90, 0xa8), 1));
    p.drawLine(area.bottomLeft(), area.bottomRight());
}

std::vector<QRectF> DesignCanvas::grips(const QRectF &r) const {
    const double s = GripSize;
    std::vector<QPointF> c{r.topLeft(),     QPointF(r.center().x(), r.top()),
                           r.topRight(),    QPointF(r.right(), r.center().y()),
                           r.bottomRight(), QPointF(r.center().x(), r.bottom()),
                           r.bottomLeft(),  QPointF(r.left(), r.center().y())};
    std::vector<QRectF> out;
    for (const auto &pt : c)
        out.emplace_back(pt.x() - s / 2, pt.y() - s / 2, s, s);
    return out;
}

void DesignCanvas::paintSelection(QPainter &p) {
    p.setBrush(Qt::NoBrush);
    for (const auto &r : model_->selection().objects) {
        const QRectF rect = objectRect(r);
        p.setPen(QPen(QColor(0x20, 0x60, 0xd0), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect);
        p.setPen(QColor(0x10, 0x30, 0x80));
        p.setBrush(QColor(0x40, 0x80, 0xf0));
        for (const auto &g : grips(rect))
            p.drawRect(g);
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace report::designer
