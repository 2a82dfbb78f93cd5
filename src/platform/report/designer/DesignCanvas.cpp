#include "platform/report/designer/DesignCanvas.h"

#include "platform/report/ListTemplate.h"
#include "platform/report/ObjectPlacement.h"
#include "platform/report/PagePainter.h"
#include "platform/report/TextMeasure.h"
#include "platform/report/designer/BandRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace report::designer {

const char *const DesignCanvas::ExpressionMime = "application/x-depot-report-expression";

namespace {

constexpr double DragThreshold = 3;
constexpr double EdgeTolerance = 3;

double snapTo(double v, bool snap) {
    return snap ? std::round(v) : std::round(v * 1000) / 1000;
}

// The designer shows each text as typed, expressions and all, in the object's own height.
PlacedItem designItem(const ReportObject &o) {
    PlacedItem it = placeObject(o, o.kind == ObjectKind::Text ? o.text : QString());
    it.rect.setHeight(o.height);
    return it;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF d = b - a;
    const double len2 = QPointF::dotProduct(d, d);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, d) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF q = a + t * d - p;
    return std::sqrt(QPointF::dotProduct(q, q));
}

} // namespace

DesignCanvas::DesignCanvas(DesignModel *model, QWidget *parent) : QWidget(parent), model_(model) {
    setObjectName(QStringLiteral("DesignCanvas"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x9a, 0xa3, 0xad));
    setPalette(pal);
    connect(model_, &DesignModel::templateChanged, this, &DesignCanvas::relayout);
    connect(model_, &DesignModel::selectionChanged, this, qOverload<>(&QWidget::update));
    relayout();
}

void DesignCanvas::setZoom(double percent) {
    percent = std::clamp(percent, 25.0, 400.0);
    if (std::abs(percent - zoom_) < 1e-9)
        return;
    closeEditor(true);
    zoom_ = percent;
    relayout();
    emit zoomChanged(zoom_);
}

double DesignCanvas::scale() const {
    return zoom_ / 100.0 * logicalDpiX() / 25.4;
}

void DesignCanvas::relayout() {
    // A change made elsewhere (undo from the tool bar) to the object being edited in place ends
    // the editing: what was typed would land on another text.
    if (editor_ && !model_->isLive()) {
        const ReportObject *o = model_->object(editing_);
        if (!o || o->text != editingText_)
            closeEditor(false);
    }
    resize(sizeHint());
    updateGeometry();
    update();
}

double DesignCanvas::bandTopPx(int band) const {
    const TemplatePage &p = model_->page();
    double y = PageMargin + p.marginTop * scale();
    for (int i = 0; i < band; ++i)
        y += CaptionHeight + p.bands[size_t(i)].height * scale() + BandGap;
    return y + CaptionHeight;
}

double DesignCanvas::contentBottom() const {
    const int n = int(model_->page().bands.size());
    return n ? bandRect(n - 1).bottom() : bandTopPx(0);
}

QRectF DesignCanvas::paperRect() const {
    const TemplatePage &p = model_->page();
    const double k = scale();
    const double h = std::max(p.height() * k, contentBottom() - PageMargin + p.marginBottom * k);
    return QRectF(PageMargin, PageMargin, p.width() * k, h);
}

QRectF DesignCanvas::bandRect(int band) const {
    const TemplatePage &p = model_->page();
    const double k = scale();
    const Band *b = model_->band(band);
    if (!b)
        return {};
    return QRectF(PageMargin + p.marginLeft * k, bandTopPx(band), p.printableWidth() * k,
                  b->height * k);
}

QRectF DesignCanvas::captionRect(int band) const {
    const QRectF r = bandRect(band);
    return QRectF(r.left(), r.top() - CaptionHeight, r.width(), CaptionHeight);
}

QPointF DesignCanvas::toPixels(int band, QPointF mm) const {
    return bandRect(band).topLeft() + mm * scale();
}

QRectF DesignCanvas::objectRect(ObjectRef r) const {
    const ReportObject *o = model_->object(r);
    if (!o)
        return {};
    const QPointF a = toPixels(r.band, {o->left, o->top});
    return QRectF(a, QSizeF(o->width, o->height) * scale()).normalized();
}

int DesignCanvas::bandAt(double y, bool *inCaption) const {
    const int n = int(model_->page().bands.size());
    for (int i = 0; i < n; ++i) {
        const QRectF r = bandRect(i);
        if (y >= r.top() - CaptionHeight && y < r.top()) {
            if (inCaption)
                *inCaption = true;
            return i;
        }
        if (y >= r.top() && y < r.bottom() + BandGap) {
            if (inCaption)
                *inCaption = false;
            return i;
        }
    }
    return -1;
}

QSize DesignCanvas::sizeHint() const {
    const QRectF r = paperRect();
    return QSize(int(std::ceil(r.right())) + PageMargin, int(std::ceil(r.bottom())) + PageMargin);
}

void DesignCanvas::setInsertKind(std::optional<ObjectKind> kind) {
    insertKind_ = kind;
    setCursor(kind ? Qt::CrossCursor : Qt::ArrowCursor);
}

// ---- painting -----------------------------------------------------------------------------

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

// ---- hit tests ----------------------------------------------------------------------------

std::optional<ObjectRef> DesignCanvas::objectAt(QPointF pos) const {
    const TemplatePage &page = model_->page();
    for (int b = int(page.bands.size()) - 1; b >= 0; --b) {
        const auto &objs = page.bands[size_t(b)].objects;
        for (int i = int(objs.size()) - 1; i >= 0; --i) {
            const ReportObject &o = objs[size_t(i)];
            if (o.kind == ObjectKind::Line) {
                const QPointF a = toPixels(b, {o.left, o.top});
                const QPointF e = toPixels(b, {o.left + o.width, o.top + o.height});
                if (distanceToSegment(pos, a, e) <= 4)
                    return ObjectRef{b, i};
            } else if (objectRect({b, i}).adjusted(-1, -1, 1, 1).contains(pos)) {
                return ObjectRef{b, i};
            }
        }
    }
    return std::nullopt;
}

int DesignCanvas::gripAt(QPointF pos, ObjectRef *ref) const {
    for (const auto &r : model_->selection().objects) {
        const auto g = grips(objectRect(r));
        for (int i = 0; i < int(g.size()); ++i)
            if (g[size_t(i)].adjusted(-1, -1, 1, 1).contains(pos)) {
                *ref = r;
                return i;
            }
    }
    return -1;
}

int DesignCanvas::bandEdgeAt(QPointF pos) const {
    for (int i = 0; i < int(model_->page().bands.size()); ++i) {
        const QRectF r = bandRect(i);
        if (pos.x() >= r.left() && pos.x() <= r.right() &&
            std::abs(pos.y() - r.bottom()) <= EdgeTolerance)
            return i;
    }
    return -1;
}

void DesignCanvas::updateCursor(QPointF pos) {
    if (insertKind_) {
        setCursor(Qt::CrossCursor);
        return;
    }
    ObjectRef r;
    const int g = gripAt(pos, &r);
    if (g >= 0) {
        static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                 Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        setCursor(shapes[g % 4]);
    } else if (bandEdgeAt(pos) >= 0) {
        setCursor(Qt::SplitVCursor);
    } else if (objectAt(pos)) {
        setCursor(Qt::SizeAllCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

// ---- mouse --------------------------------------------------------------------------------

void DesignCanvas::mousePressEvent(QMouseEvent *event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    closeEditor(true);
    const QPointF pos = event->position();
    pressPos_ = pos;
    dragPos_ = pos;
    const bool add = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);

    if (insertKind_) {
        const ObjectKind kind = *insertKind_;
        setInsertKind(std::nullopt);
        insertAt(pos, kind);
        return;
    }
    ObjectRef gripRef;
    grip_ = gripAt(pos, &gripRef);
    if (grip_ >= 0) {
        grabbed_ = gripRef;
        startDrag(pos, Drag::Resize);
        return;
    }
    band_ = bandEdgeAt(pos);
    if (band_ >= 0) {
        bandOrigin_ = model_->band(band_)->height;
        startDrag(pos, Drag::BandHeight);
        return;
    }
    if (auto hit = objectAt(pos)) {
        Selection s = model_->selection();
        const auto it = std::find(s.objects.begin(), s.objects.end(), *hit);
        if (add && it != s.objects.end()) {
            s.objects.erase(it);
            model_->select({s.objects, -1});
            return;
        }
        if (it == s.objects.end()) {
            if (!add)
                s.objects.clear();
            s.objects.push_back(*hit);
        } else if (it != s.objects.begin()) {
            // The object grabbed leads: the panel shows it and alignment follows it.
            std::rotate(s.objects.begin(), it, it + 1);
        }
        s.band = -1;
        model_->select(s);
        grabbed_ = *hit;
        drag_ = Drag::Pending;
        return;
    }
    bool inCaption = false;
    const int b = bandAt(pos.y(), &inCaption);
    if (b >= 0 && inCaption) {
        model_->select({{}, b});
        return;
    }
    rubberBase_ = add ? model_->selection() : Selection{};
    rubber_ = QRectF(pos, pos);
    drag_ = Drag::Rubber;
    if (!add)
        model_->select({});
}

void DesignCanvas::startDrag(QPointF pos, Drag kind) {
    drag_ = kind;
    dragPos_ = pos;
    origins_.clear();
    for (const auto &r : model_->selection().objects) {
        const ReportObject *o = model_->object(r);
        origins_.push_back({r, o->left, o->top, o->width, o->height});
    }
    model_->beginLive();
}

void DesignCanvas::mouseMoveEvent(QMouseEvent *event) {
    const QPointF pos = event->position();
    if (drag_ == Drag::None) {
        updateCursor(pos);
        return;
    }
    if (drag_ == Drag::Pending) {
        if ((pos - pressPos_).manhattanLength() < DragThreshold)
            return;
        startDrag(pressPos_, Drag::Move);
    }
    dragPos_ = pos;
    dragMove(pos, !(event->modifiers() & Qt::AltModifier));
}

void DesignCanvas::dragMove(QPointF pos, bool snap) {
    const double k = scale();
    const QPointF d = (pos - pressPos_) / k;
    if (drag_ == Drag::Rubber) {
        rubber_ = QRectF(pressPos_, pos).normalized();
        Selection s = rubberBase_;
        const TemplatePage &page = model_->page();
        for (int b = 0; b < int(page.bands.size()); ++b)
            for (int i = 0; i < int(page.bands[size_t(b)].objects.size()); ++i) {
                const ObjectRef r{b, i};
                if (objectRect(r).adjusted(-0.5, -0.5, 0.5, 0.5).intersects(rubber_) &&
                    std::find(s.objects.begin(), s.objects.end(), r) == s.objects.end())
                    s.objects.push_back(r);
            }
        model_->select(s);
        update();
        return;
    }
    TemplatePage &page = model_->livePage();
    if (drag_ == Drag::BandHeight) {
        page.bands[size_t(band_)].height =
            std::max(snap ? 1.0 : 0.5, snapTo(bandOrigin_ + d.y(), snap));
    } else if (drag_ == Drag::Move) {
        // The grabbed object lands on the grid; the others keep their distance to it.
        const auto lead = std::find_if(origins_.begin(), origins_.end(),
                                       [&](const Origin &o) { return o.ref == grabbed_; });
        const Origin &g = lead != origins_.end() ? *lead : origins_.front();
        rawDy_ = d.y();
        const double dx = snapTo(g.left + d.x(), snap) - g.left;
        const double dy = snapTo(g.top + d.y(), snap) - g.top;
        for (const auto &o : origins_) {
            ReportObject &obj = page.bands[size_t(o.ref.band)].objects[size_t(o.ref.index)];
            obj.left = snapTo(o.left + dx, false);
            obj.top = snapTo(o.top + dy, false);
        }
    } else if (drag_ == Drag::Resize) {
        const auto it = std::find_if(origins_.begin(), origins_.end(),
                                     [&](const Origin &o) { return o.ref == grabbed_; });
        if (it == origins_.end())
            return;
        ReportObject &obj = page.bands[size_t(grabbed_.band)].objects[size_t(grabbed_.index)];
        const double minSize = obj.kind == ObjectKind::Line ? 0.0 : 1.0;
        double l = it->left, t = it->top, r = it->left + it->width, b = it->top + it->height;
        const bool west = grip_ == 0 || grip_ == 6 || grip_ == 7;
        const bool east = grip_ == 2 || grip_ == 3 || grip_ == 4;
        const bool north = grip_ == 0 || grip_ == 1 || grip_ == 2;
        const bool south = grip_ == 4 || grip_ == 5 || grip_ == 6;
        if (west)
            l = std::min(snapTo(l + d.x(), snap), r - minSize);
        if (east)
            r = std::max(snapTo(r + d.x(), snap), l + minSize);
        if (north)
            t = std::min(snapTo(t + d.y(), snap), b - minSize);
        if (south)
            b = std::max(snapTo(b + d.y(), snap), t + minSize);
        obj.left = snapTo(l, false);
        obj.top = snapTo(t, false);
        obj.width = snapTo(r - l, false);
        obj.height = snapTo(b - t, false);
    }
    model_->liveChanged();
}

void DesignCanvas::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton)
        return;
    const bool snap = !(event->modifiers() & Qt::AltModifier);
    // Where the button comes up, and whether Alt is held then, decides the final place.
    if (drag_ == Drag::Move || drag_ == Drag::Resize || drag_ == Drag::BandHeight)
        dragMove(event->position(), snap);
    const Drag d = drag_;
    drag_ = Drag::None;
    switch (d) {
    case Drag::Move:
        finishMove(snap);
        model_->endLive(QStringLiteral("移动"));
        break;
    case Drag::Resize:
        model_->endLive(QStringLiteral("改变大小"));
        break;
    case Drag::BandHeight:
        model_->endLive(QStringLiteral("改变带区高度"));
        break;
    case Drag::Rubber:
        update();
        break;
    case Drag::Pending:
    case Drag::None:
        break;
    }
    updateCursor(event->position());
}

// An object dropped over another band moves into it; the band under its top edge decides.
void DesignCanvas::finishMove(bool snap) {
    const double k = scale();
    const int last = int(model_->page().bands.size()) - 1;
    std::vector<ObjectRef> refs;
    std::vector<int> targets;
    std::vector<double> tops;
    bool anyMoves = false;
    for (const auto &o : origins_) {
        const ReportObject *obj = model_->object(o.ref);
        // Where the mouse put the object before snapping: snapped again in the band it lands
        // in, it sits on that band's grid.
        const double y = bandRect(o.ref.band).top() + (o.top + rawDy_) * k;
        int target = bandAt(y);
        if (target < 0)
            target = y < bandRect(0).top() ? 0 : last;
        double top = obj->top;
        if (target != o.ref.band) {
            top = std::max(0.0, snapTo((y - bandRect(target).top()) / k, snap));
            anyMoves = true;
        }
        refs.push_back(o.ref);
        targets.push_back(target);
        tops.push_back(top);
    }
    if (!anyMoves)
        return;
    const auto moved = moveToBand(model_->livePage(), refs, targets, tops);
    model_->setLiveSelection({moved, -1});
}

void DesignCanvas::mouseDoubleClickEvent(QMouseEvent *event) {
    if (auto hit = objectAt(event->position())) {
        if (model_->object(*hit)->kind == ObjectKind::Text)
            editInPlace(*hit);
    }
}

void DesignCanvas::wheelEvent(QWheelEvent *event) {
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(zoom_ + (event->angleDelta().y() > 0 ? 25 : -25));
        event->accept();
        return;
    }
    QWidget::wheelEvent(event);
}

// ---- keys ---------------------------------------------------------------------------------

void DesignCanvas::keyPressEvent(QKeyEvent *event) {
    const bool fine = event->modifiers() & Qt::AltModifier;
    const bool size = event->modifiers() & Qt::ShiftModifier;
    const double step = fine ? 0.1 : 1.0;
    double dx = 0, dy = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        dx = -step;
        break;
    case Qt::Key_Right:
        dx = step;
        break;
    case Qt::Key_Up:
        dy = -step;
        break;
    case Qt::Key_Down:
        dy = step;
        break;
    case Qt::Key_Delete:
        model_->deleteSelection();
        return;
    case Qt::Key_Escape:
        if (drag_ != Drag::None && drag_ != Drag::Pending && drag_ != Drag::Rubber)
            model_->cancelLive();
        drag_ = Drag::None;
        setInsertKind(std::nullopt);
        model_->select({});
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const ReportObject *o = model_->currentObject(); o && o->kind == ObjectKind::Text)
            editInPlace(model_->selection().objects.front());
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (model_->selection().objects.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (size)
        model_->resizeSelection(dx, dy);
    else
        model_->moveSelection(dx, dy);
}

// ---- insertion ----------------------------------------------------------------------------

void DesignCanvas::insertAt(QPointF pos, ObjectKind kind, const QString &text) {
    int b = bandAt(pos.y());
    if (b < 0)
        return;
    const QRectF area = bandRect(b);
    const double k = scale();
    ReportObject o;
    o.kind = kind;
    o.left = std::clamp(std::round((pos.x() - area.left()) / k), 0.0,
                        std::max(0.0, model_->page().printableWidth() - 10));
    o.top = std::max(0.0, std::round((pos.y() - area.top()) / k));
    switch (kind) {
    case ObjectKind::Text:
        o.width = 30;
        o.height = 6;
        o.vAlign = VAlign::Center;
        o.text = text;
        break;
    case ObjectKind::Line:
        o.width = 30;
        o.height = 0;
        break;
    case ObjectKind::Rect:
        o.width = 30;
        o.height = 15;
        break;
    case ObjectKind::Picture:
        o.width = 30;
        o.height = 20;
        break;
    }
    if (kind != ObjectKind::Line)
        o.top = std::min(o.top, std::max(0.0, model_->band(b)->height - o.height));
    const ObjectRef ref = model_->addObject(b, o);
    emit objectInserted(ref);
}

void DesignCanvas::dragEnterEvent(QDragEnterEvent *event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(ExpressionMime)))
        event->acceptProposedAction();
}

void DesignCanvas::dragMoveEvent(QDragMoveEvent *event) {
    if (event->mimeData()->hasFormat(QString::fromLatin1(ExpressionMime)) &&
        bandAt(event->position().y()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DesignCanvas::dropEvent(QDropEvent *event) {
    const QString expr =
        QString::fromUtf8(event->mimeData()->data(QString::fromLatin1(ExpressionMime)));
    if (expr.isEmpty() || bandAt(event->position().y()) < 0)
        return;
    insertAt(event->position(), ObjectKind::Text, QLatin1Char('[') + expr + QLatin1Char(']'));
    event->acceptProposedAction();
}

// ---- in-place text editing -----------------------------------------------------------------

void DesignCanvas::editInPlace(ObjectRef r) {
    const ReportObject *o = model_->object(r);
    if (!o || o->kind != ObjectKind::Text)
        return;
    closeEditor(true);
    model_->selectObjects({r});
    editing_ = r;
    editingText_ = o->text;
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("edtInPlace"));
    editor_->setPlainText(o->text);
    QFont f = measure::font(o->font);
    f.setPointSizeF(std::max(6.0, o->font.size * zoom_ / 100.0));
    editor_->setFont(f);
    const QRectF rect = objectRect(r);
    // Small objects get an editor large enough to type in.
    editor_->setGeometry(QRect(rect.topLeft().toPoint(), QSize(std::max(160, int(rect.width())),
                                                               std::max(40, int(rect.height())))));
    editor_->installEventFilter(this);
    editor_->show();
    editor_->setFocus();
    editor_->selectAll();
}

bool DesignCanvas::eventFilter(QObject *watched, QEvent *event) {
    if (watched == editor_) {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Escape) {
                closeEditor(false);
                return true;
            }
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & Qt::ControlModifier)) {
                closeEditor(true);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            closeEditor(true);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DesignCanvas::commitInPlace() {
    closeEditor(true);
}

void DesignCanvas::closeEditor(bool keep) {
    if (!editor_)
        return;
    QPlainTextEdit *ed = editor_;
    editor_ = nullptr;
    ed->removeEventFilter(this);
    const QString text = ed->toPlainText();
    ed->hide();
    ed->deleteLater();
    if (keep && model_->object(editing_))
        model_->change(QStringLiteral("编辑文本"), [&](Template &t, Selection &) {
            t.pages[size_t(model_->pageIndex())]
                .bands[size_t(editing_.band)]
                .objects[size_t(editing_.index)]
                .text = text;
        });
    setFocus();
}

} // namespace report::designer
