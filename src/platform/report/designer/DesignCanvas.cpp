/*
 * Lays out a report page as stacked bands on a widget and turns mouse and keyboard input into
 * edits of the design model. The model keeps millimetres relative to each band; scale(),
 * bandTopPx() and the rectangles built on them convert to widget pixels for hit testing. A left
 * press picks a drag mode, moves go through dragMove, and the release settles the result. Moves,
 * resizes and band height changes run as a live change between beginLive and endLive or
 * cancelLive, and every step is computed from the values recorded at the press, not from the step
 * before.
 */
#include "platform/report/designer/DesignCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace report::designer {

namespace {

// Pixels, so the feel of the mouse is the same at each zoom level.
constexpr double DragThreshold = 3;
constexpr double EdgeTolerance = 3;

// With the grid on, values go to whole millimetres (12.4 gives 12); otherwise to thousandths
// (12.34567 gives 12.346), which drops floating-point remainders.
double snapTo(double v, bool snap) {
    return snap ? std::round(v) : std::round(v * 1000) / 1000;
}

// Alt suspends the grid; so does Ctrl, for desktops where Alt with the mouse moves the window.
bool snapping(Qt::KeyboardModifiers mods) {
    return !(mods & (Qt::AltModifier | Qt::ControlModifier));
}

// Projects p on the segment and clamps the foot to its ends. For a segment from (0,0) to (10,0),
// the point (14,3) gives t = 1.4, clamped to 1, and a distance of 5. A segment of zero length is
// treated as the point a, which also avoids a division by zero.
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
    // Without tracking, moves arrive only while a button is down, and the hover cursor and
    // position text would not follow the mouse.
    setMouseTracking(true);
    setAcceptDrops(true);
    // The palette's Window colour set below is painted only because the background is filled
    // automatically.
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
    // An unchanged zoom, also one held at 25 or 400 by the clamp, ends here without closing the
    // editor or sending zoomChanged.
    if (std::abs(percent - zoom_) < 1e-9)
        return;
    closeEditor(true);
    zoom_ = percent;
    relayout();
    emit zoomChanged(zoom_);
}

// Pixels per millimetre: at 100 % and 96 dpi, 96 / 25.4 or about 3.78.
double DesignCanvas::scale() const {
    return zoom_ / 100.0 * logicalDpiX() / 25.4;
}

// Fits the widget to the current bands and paper. It must run after any change of zoom or band
// height, as the size comes from both.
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

// Top of the band's body, below its caption. Each band above adds its caption, its height and the
// gap. Band 0 is valid even on a page without bands, which contentBottom relies on.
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
    // The paper grows when the bands need more than the page height, so the last band and the
    // bottom margin still lie on it. Subtracting PageMargin turns a widget coordinate into a
    // height.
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
    // Normalizing gives a usable rectangle for an object with a negative width or height too.
    return QRectF(a, QSizeF(o->width, o->height) * scale()).normalized();
}

// A band owns its caption, its body and the gap below it. The next caption starts where that gap
// ends, so there are no holes between bands; -1 means above the first caption or below the last
// gap. The horizontal position plays no part.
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

std::optional<ObjectRef> DesignCanvas::objectAt(QPointF pos) const {
    const TemplatePage &page = model_->page();
    // Goes from last to first, so where objects overlap the later one in the list is hit.
    for (int b = int(page.bands.size()) - 1; b >= 0; --b) {
        const auto &objs = page.bands[size_t(b)].objects;
        for (int i = int(objs.size()) - 1; i >= 0; --i) {
            const ReportObject &o = objs[size_t(i)];
            // A line is hit within 4 pixels of its stroke. Using its rectangle would let a
            // diagonal line catch clicks in its empty corners.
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

// Looks at the selected objects' grips, with one pixel of slack. ref is written on a hit and left
// alone when the result is -1.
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
    // Tests in the same order as mousePressEvent, so the cursor announces what a press would
    // start. Keep the two in step.
    const int g = gripAt(pos, &r);
    if (g >= 0) {
        static const Qt::CursorShape shapes[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                                 Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        // Opposite grips share a shape: 1 and 5 both give the vertical cursor, 3 and 7 the
        // horizontal one.
        setCursor(shapes[g % 4]);
    } else if (bandEdgeAt(pos) >= 0) {
        setCursor(Qt::SplitVCursor);
    } else if (objectAt(pos)) {
        setCursor(Qt::SizeAllCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void DesignCanvas::mousePressEvent(QMouseEvent *event) {
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    // Editing ends before the press can change the selection or start a drag.
    closeEditor(true);
    const QPointF pos = event->position();
    pressPos_ = pos;
    dragPos_ = pos;
    const bool add = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);

    if (insertKind_) {
        const ObjectKind kind = *insertKind_;
        // The insert kind serves for one click and is cleared before the object is placed.
        setInsertKind(std::nullopt);
        insertAt(pos, kind);
        return;
    }
    ObjectRef gripRef;
    // Grips come before band edges and band edges before objects, so a grip lying on a band's edge
    // resizes the object rather than the band.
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
        // Shift or Ctrl on a selected object takes it out of the selection, and no drag begins.
        if (add && it != s.objects.end()) {
            s.objects.erase(it);
            model_->select({s.objects, -1});
            return;
        }
        // A plain press on an unselected object replaces the selection; on a selected one it keeps
        // the others, so a group can be dragged by any member. Grabbing C in A, B, C reorders it
        // to C, A, B.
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
        // No live change is opened yet; a press that stays below DragThreshold remains a mere
        // selection.
        drag_ = Drag::Pending;
        return;
    }
    bool inCaption = false;
    const int b = bandAt(pos.y(), &inCaption);
    if (b >= 0 && inCaption) {
        model_->select({{}, b});
        return;
    }
    // With Shift or Ctrl the existing selection is the base that the rubber band adds to;
    // otherwise the base is empty.
    rubberBase_ = add ? model_->selection() : Selection{};
    rubber_ = QRectF(pos, pos);
    drag_ = Drag::Rubber;
    if (!add)
        model_->select({});
}

// Records where every selected object stands before the live change opens. dragMove and finishMove
// compute from these origins, so they must not be refreshed during the drag.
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
        showPosition(pos);
        return;
    }
    if (drag_ == Drag::Pending) {
        if ((pos - pressPos_).manhattanLength() < DragThreshold)
            return;
        // dragMove measures from the press point, so the pixels spent on reaching the threshold
        // are not lost.
        startDrag(pressPos_, Drag::Move);
    }
    dragPos_ = pos;
    dragMove(pos, snapping(event->modifiers()));
    showPosition(pos);
}

// Where the mouse is in its band, and while dragging where the object or band edge is now.
void DesignCanvas::showPosition(QPointF pos) {
    auto mm = [](double v) { return QString::number(v, 'f', 1); };
    QString text;
    if ((drag_ == Drag::Move || drag_ == Drag::Resize) && model_->object(grabbed_)) {
        const ReportObject &o = *model_->object(grabbed_);
        text = QStringLiteral("%1  左 %2  上 %3  宽 %4  高 %5 毫米")
                   .arg(o.name, mm(o.left), mm(o.top), mm(o.width), mm(o.height));
    } else if (drag_ == Drag::BandHeight && model_->band(band_)) {
        text = QStringLiteral("%1  高 %2 毫米")
                   .arg(model_->band(band_)->name, mm(model_->band(band_)->height));
    } else if (const int b = bandAt(pos.y()); b >= 0) {
        // Relative to the top left of the band's body, so over the caption the vertical value is
        // negative.
        const QPointF at = (pos - bandRect(b).topLeft()) / scale();
        text = QStringLiteral("%1  横 %2  纵 %3 毫米")
                   .arg(model_->band(b)->name, mm(at.x()), mm(at.y()));
    }
    emit statusText(text);
}

// Applies the whole way since the press, in millimetres, to the recorded start values. Calling it
// again with the same position gives the same result, which lets the release repeat it with the
// final modifiers.
void DesignCanvas::dragMove(QPointF pos, bool snap) {
    const double k = scale();
    const QPointF d = (pos - pressPos_) / k;
    if (drag_ == Drag::Rubber) {
        rubber_ = QRectF(pressPos_, pos).normalized();
        // Each step starts again from the base, so objects the shrinking rectangle no longer
        // touches drop out.
        Selection s = rubberBase_;
        const TemplatePage &page = model_->page();
        for (int b = 0; b < int(page.bands.size()); ++b)
            for (int i = 0; i < int(page.bands[size_t(b)].objects.size()); ++i) {
                const ObjectRef r{b, i};
                // The half pixel on each side gives a flat line some area; an empty QRectF
                // intersects nothing.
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
        // The height can't go below 1 mm on the grid or 0.5 mm off it.
        page.bands[size_t(band_)].height =
            std::max(snap ? 1.0 : 0.5, snapTo(bandOrigin_ + d.y(), snap));
    } else if (drag_ == Drag::Move) {
        // The grabbed object lands on the grid; the others keep their distance to it.
        const auto lead = std::find_if(origins_.begin(), origins_.end(),
                                       [&](const Origin &o) { return o.ref == grabbed_; });
        const Origin &g = lead != origins_.end() ? *lead : origins_.front();
        // The unsnapped distance is kept for finishMove, which snaps afresh in the band the object
        // lands in.
        rawDy_ = d.y();
        // A grabbed object at 10.3 dragged by 4.5 snaps from 14.8 to 15, so dx is 4.7, and another
        // one at 20.1 goes to 24.8.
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
        // A line may shrink to zero in one direction, which makes it exactly horizontal or
        // vertical; other objects keep at least 1 mm.
        const double minSize = obj.kind == ObjectKind::Line ? 0.0 : 1.0;
        // Works on the four edges, and only those the grip belongs to move. With edges at 10 and
        // 15, pulling the left one 8 mm to the right gives min(18, 14) = 14, a width of 1 mm, and
        // the right edge stays.
        double l = it->left, t = it->top, r = it->left + it->width, b = it->top + it->height;
        // Grips count clockwise from the top left corner: 0, 2, 4 and 6 are corners, 1, 3, 5 and 7
        // the middles of the sides.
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
    const bool snap = snapping(event->modifiers());
    // Where the button comes up, and whether Alt is held then, decides the final place.
    if (drag_ == Drag::Move || drag_ == Drag::Resize || drag_ == Drag::BandHeight)
        dragMove(event->position(), snap);
    const Drag d = drag_;
    drag_ = Drag::None;
    switch (d) {
    case Drag::Move:
        // Band changes must happen before endLive, so that they belong to the same live change as
        // the move.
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
    // The press has already set the selection, so nothing is left to do.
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
        // Outside all bands the nearest end is taken: the first band above, the last one below.
        if (target < 0)
            target = y < bandRect(0).top() ? 0 : last;
        double top = obj->top;
        if (target != o.ref.band) {
            // Dropped on the target's caption, the object would get a negative top; it is placed
            // at 0 instead.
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
    // An ObjectRef is a band and an index, so the old refs no longer fit once objects have changed
    // bands; the selection takes the new ones.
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
    // The base class ignores the event, so it passes on to the parent, where a scroll area can
    // scroll.
    QWidget::wheelEvent(event);
}

// Arrow keys move the selection by 1 mm, or by 0.1 mm with Alt or Ctrl; adding Shift changes the
// size by the same step instead.
void DesignCanvas::keyPressEvent(QKeyEvent *event) {
    const bool fine = !snapping(event->modifiers());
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
        // Only Move, Resize and BandHeight have opened a live change through startDrag; a pending
        // press or a rubber band has nothing to cancel.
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
    // With no object selected, the arrows are left to the base class, so that a parent widget can
    // use them.
    if (model_->selection().objects.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (size)
        model_->resizeSelection(dx, dy);
    else
        model_->moveSelection(dx, dy);
}

} // namespace report::designer
