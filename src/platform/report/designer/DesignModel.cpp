/*
 * Holds the template being designed, its current page and selection, and turns edits into undo
 * steps. An ordinary edit goes through change, which runs a function on the template and pushes a
 * snapshot if the result differs; pushing calls redo, and restore then emits the signals. A mouse
 * gesture instead calls beginLive, edits livePage directly with liveChanged to refresh the views,
 * and finishes with endLive for one step or cancelLive for none. Objects are addressed by band and
 * position on the current page, so edits that shift positions must also renew the selection.
 */
#include "platform/report/designer/DesignModel.h"

#include "platform/report/TemplateXml.h"
#include "platform/report/designer/BandRules.h"

#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace report::designer {

// One step: the whole template and the selection before and after it.
class SnapshotCommand : public QUndoCommand {
public:
    // The state after the edit is read from the model here, so the command must be built once the
    // edit is done and the selection clamped.
    SnapshotCommand(DesignModel *m, const QString &text, Template before, Selection selBefore,
                    int pageBefore)
        : QUndoCommand(text), m_(m), before_(std::move(before)), after_(m->tpl_),
          selBefore_(std::move(selBefore)), selAfter_(m->sel_), pageBefore_(pageBefore),
          pageAfter_(m->page_) {}
    void undo() override { m_->restore(before_, selBefore_, pageBefore_); }
    // QUndoStack calls this on push too. That first call puts back the state already in place, and
    // its signals are how the views learn of a new edit.
    void redo() override { m_->restore(after_, selAfter_, pageAfter_); }

private:
    DesignModel *m_;
    Template before_, after_;
    Selection selBefore_, selAfter_;
    int pageBefore_, pageAfter_;
};

namespace {

// Compares what would be saved, so a difference that the XML does not carry counts as no change.
bool sameTemplate(const Template &a, const Template &b) {
    return templateToXml(a) == templateToXml(b);
}

// Rounds to a thousandth of a millimetre, so that repeated small moves do not pile up
// floating-point residue: 0.1 + 0.2 gives 0.3 and not 0.30000000000000004.
double snap1(double v) {
    return std::round(v * 1000) / 1000;
}

} // namespace

DesignModel::DesignModel(Template tpl, QObject *parent)
    : QObject(parent), tpl_(std::move(tpl)), undo_(new QUndoStack(this)) {
    // Gives an empty template one page, because page() indexes without a check and restore clamps
    // to the range 0 to size - 1.
    if (tpl_.pages.empty())
        tpl_.pages.emplace_back();
}

DesignModel::~DesignModel() = default;

// Switching pages is no undo step of its own. The selection is emptied because its references mean
// positions on the old page.
void DesignModel::setPageIndex(int index) {
    if (index < 0 || index >= int(tpl_.pages.size()) || index == page_)
        return;
    page_ = index;
    sel_ = {};
    emit templateChanged();
    emit selectionChanged();
}

const TemplatePage &DesignModel::page() const {
    return tpl_.pages[size_t(page_)];
}

bool DesignModel::isModified() const {
    return !undo_->isClean();
}

// Marks the present place in the undo stack; undoing or redoing back to it makes the template
// unmodified again.
void DesignModel::setSaved() {
    undo_->setClean();
}

void DesignModel::select(const Selection &s) {
    if (s == sel_)
        return;
    sel_ = s;
    clampSelection();
    emit selectionChanged();
}

const ReportObject *DesignModel::object(ObjectRef r) const {
    const Band *b = band(r.band);
    if (!b || r.index < 0 || r.index >= int(b->objects.size()))
        return nullptr;
    return &b->objects[size_t(r.index)];
}

// The first selected object is the current one, and align takes it as the reference.
const ReportObject *DesignModel::currentObject() const {
    return sel_.objects.empty() ? nullptr : object(sel_.objects.front());
}

const Band *DesignModel::band(int index) const {
    const auto &bands = page().bands;
    return index >= 0 && index < int(bands.size()) ? &bands[size_t(index)] : nullptr;
}

// Runs the edit on the template itself and returns whether a step was pushed. The selection is
// part of the step, so an edit that moves or removes objects should set it in the same function.
bool DesignModel::change(const QString &text, const Edit &edit) {
    Template before = tpl_;
    const Selection selBefore = sel_;
    const int pageBefore = page_;
    edit(tpl_, sel_);
    clampSelection();
    // With nothing changed in the template no step is made, but a selection altered by the edit
    // stays and is announced.
    if (sameTemplate(before, tpl_)) {
        tpl_ = std::move(before);
        if (!(sel_ == selBefore))
            emit selectionChanged();
        return false;
    }
    undo_->push(new SnapshotCommand(this, text, std::move(before), selBefore, pageBefore));
    return true;
}

// Keeps the state to compare with or return to. Until endLive or cancelLive, changes made through
// livePage are not on the undo stack.
void DesignModel::beginLive() {
    live_ = true;
    liveBefore_ = tpl_;
    liveSelBefore_ = sel_;
}

TemplatePage &DesignModel::livePage() {
    return tpl_.pages[size_t(page_)];
}

void DesignModel::setLiveSelection(const Selection &s) {
    sel_ = s;
    clampSelection();
}

void DesignModel::liveChanged() {
    emit templateChanged();
    emit selectionChanged();
}

// A whole drag becomes one step here, however many times livePage was altered. A gesture that ends
// where it began leaves the undo stack as it was.
void DesignModel::endLive(const QString &text) {
    if (!live_)
        return;
    live_ = false;
    if (sameTemplate(liveBefore_, tpl_)) {
        emit templateChanged();
        return;
    }
    undo_->push(new SnapshotCommand(this, text, std::move(liveBefore_), liveSelBefore_, page_));
}

void DesignModel::cancelLive() {
    if (!live_)
        return;
    live_ = false;
    restore(liveBefore_, liveSelBefore_, page_);
}

void DesignModel::restore(const Template &t, const Selection &s, int page) {
    tpl_ = t;
    // The page is set before the selection is clamped, since object() and band() look on the
    // current page.
    page_ = std::clamp(page, 0, int(tpl_.pages.size()) - 1);
    sel_ = s;
    clampSelection();
    emit templateChanged();
    emit selectionChanged();
}

// Drops references to objects that do not exist and repeated ones, keeping the order of the rest.
// The edits below rely on this: they index without checks, and a reference listed twice would make
// deleteSelection erase a second object.
void DesignModel::clampSelection() {
    std::vector<ObjectRef> kept;
    for (const auto &r : sel_.objects)
        if (object(r) && std::find(kept.begin(), kept.end(), r) == kept.end())
            kept.push_back(r);
    sel_.objects = std::move(kept);
    if (!band(sel_.band))
        sel_.band = -1;
}

// Applies one function to each selected object as a single undo step; an empty selection returns
// false.
bool DesignModel::applyToSelection(const QString &text,
                                   const std::function<void(ReportObject &)> &f) {
    if (sel_.objects.empty())
        return false;
    return change(text, [&](Template &t, Selection &s) {
        for (const auto &r : s.objects)
            f(t.pages[size_t(page_)].bands[size_t(r.band)].objects[size_t(r.index)]);
    });
}

bool DesignModel::moveSelection(double dx, double dy) {
    return applyToSelection(QStringLiteral("移动"), [&](ReportObject &o) {
        // Only the top is held at 0 or more; the left may go negative.
        o.left = snap1(o.left + dx);
        o.top = snap1(std::max(0.0, o.top + dy));
    });
}

bool DesignModel::resizeSelection(double dw, double dh) {
    return applyToSelection(QStringLiteral("改变大小"), [&](ReportObject &o) {
        // A line may have zero or negative width and height, so it is left unbounded. Other kinds
        // keep at least 1 mm: a height of 1.5 with dh = -1 gives 1, not 0.5.
        const bool line = o.kind == ObjectKind::Line;
        o.width = snap1(line ? o.width + dw : std::max(1.0, o.width + dw));
        o.height = snap1(line ? o.height + dh : std::max(1.0, o.height + dh));
    });
}

bool DesignModel::deleteSelection() {
    if (sel_.objects.empty())
        return false;
    return change(QStringLiteral("删除"), [&](Template &t, Selection &s) {
        auto refs = s.objects;
        // From the highest position down, so that an erase does not shift those still to come: for
        // 1 and 3, erasing 1 first would move the object at 3 to 2.
        std::sort(refs.begin(), refs.end(), std::greater<>());
        for (const auto &r : refs) {
            auto &objs = t.pages[size_t(page_)].bands[size_t(r.band)].objects;
            objs.erase(objs.begin() + r.index);
        }
        s = {};
    });
}

bool DesignModel::align(AlignKind kind) {
    if (sel_.objects.size() < 2)
        return false;
    // A copy, because the loop also passes over the reference object itself. With left 10 and
    // width 40 as reference, an object 20 wide gets left 30 for Right and 20 for
    // CenterHorizontally.
    const ReportObject ref = *currentObject();
    return applyToSelection(QStringLiteral("对齐"), [&](ReportObject &o) {
        switch (kind) {
        case AlignKind::Left:
            o.left = ref.left;
            break;
        case AlignKind::Right:
            o.left = snap1(ref.left + ref.width - o.width);
            break;
        case AlignKind::Top:
            o.top = ref.top;
            break;
        case AlignKind::Bottom:
            o.top = snap1(std::max(0.0, ref.top + ref.height - o.height));
            break;
        case AlignKind::CenterHorizontally:
            o.left = snap1(ref.left + (ref.width - o.width) / 2);
            break;
        case AlignKind::CenterVertically:
            o.top = snap1(std::max(0.0, ref.top + (ref.height - o.height) / 2));
            break;
        case AlignKind::SameWidth:
            o.width = ref.width;
            break;
        case AlignKind::SameHeight:
            o.height = ref.height;
            break;
        case AlignKind::SameSize:
            o.width = ref.width;
            o.height = ref.height;
            break;
        }
    });
}

namespace {

// Moves the selected objects of each band to one end of the band's list (which is the order
// they are painted in) and gives back their new references.
void reorder(TemplatePage &p, Selection &s, bool toFront) {
    // Both groups keep their inner order. For A B C D with B and D selected, toFront gives A C B D
    // and the references 2 and 3; to the back it gives B D A C with 0 and 1.
    std::vector<ObjectRef> out;
    for (int b = 0; b < int(p.bands.size()); ++b) {
        auto &objs = p.bands[size_t(b)].objects;
        std::vector<ReportObject> picked, rest;
        for (int i = 0; i < int(objs.size()); ++i) {
            const bool sel =
                std::find(s.objects.begin(), s.objects.end(), ObjectRef{b, i}) != s.objects.end();
            (sel ? picked : rest).push_back(objs[size_t(i)]);
        }
        if (picked.empty())
            continue;
        const int first = toFront ? int(rest.size()) : 0;
        objs = toFront ? rest : picked;
        objs.insert(objs.end(), toFront ? picked.begin() : rest.begin(),
                    toFront ? picked.end() : rest.end());
        for (int i = 0; i < int(picked.size()); ++i)
            out.push_back({b, first + i});
    }
    s.objects = out;
}

} // namespace

bool DesignModel::bringToFront() {
    if (sel_.objects.empty())
        return false;
    return change(QStringLiteral("置于顶层"),
                  [&](Template &t, Selection &s) { reorder(t.pages[size_t(page_)], s, true); });
}

bool DesignModel::sendToBack() {
    if (sel_.objects.empty())
        return false;
    return change(QStringLiteral("置于底层"),
                  [&](Template &t, Selection &s) { reorder(t.pages[size_t(page_)], s, false); });
}

// Bands and objects share one set of names across all pages, compared without regard to case.
bool DesignModel::nameTaken(const QString &name) const {
    for (const auto &p : tpl_.pages)
        for (const auto &b : p.bands) {
            if (b.name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
            for (const auto &o : b.objects)
                if (o.name.compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
    return false;
}

// Takes the lowest free number, so gaps are filled: with Memo1 and Memo3 present the result is
// Memo2.
QString DesignModel::freeObjectName(const QString &prefix) const {
    for (int n = 1;; ++n) {
        const QString name = prefix + QString::number(n);
        if (!nameTaken(name))
            return name;
    }
}

// Appends the object, which puts it on top in painting order, and selects it alone. An unknown
// band gives back a default reference; a name already set is kept as it is.
ObjectRef DesignModel::addObject(int band, ReportObject o) {
    if (!this->band(band))
        return {};
    if (o.name.isEmpty()) {
        const char *prefix = o.kind == ObjectKind::Line      ? "Line"
                             : o.kind == ObjectKind::Rect    ? "Shape"
                             : o.kind == ObjectKind::Picture ? "Picture"
                                                             : "Memo";
        o.name = freeObjectName(QString::fromLatin1(prefix));
    }
    ObjectRef ref;
    change(QStringLiteral("添加对象"), [&](Template &t, Selection &s) {
        auto &objs = t.pages[size_t(page_)].bands[size_t(band)].objects;
        objs.push_back(o);
        ref = {band, int(objs.size()) - 1};
        s = {{ref}, -1};
    });
    return ref;
}

int DesignModel::addBand(BandType type) {
    // A negative position means that the band is refused, and nothing is changed.
    const int at = insertPosition(page(), type);
    if (at < 0)
        return -1;
    Band b;
    b.type = type;
    b.name = freeObjectName(bandTypeName(type));
    b.height = b.isData() ? 6 : 10;
    if (type == BandType::DetailData)
        b.dataSet = QStringLiteral("frxDD");
    else if (type == BandType::MasterData)
        b.dataSet = QStringLiteral("frxDM");
    change(QStringLiteral("添加") + bandKindCaption(type), [&](Template &t, Selection &s) {
        auto &bands = t.pages[size_t(page_)].bands;
        bands.insert(bands.begin() + at, b);
        s = {{}, at};
    });
    return at;
}

bool DesignModel::removeBand(int index) {
    if (!band(index))
        return false;
    return change(QStringLiteral("删除") + bandKindCaption(band(index)->type),
                  [&](Template &t, Selection &s) {
                      auto &bands = t.pages[size_t(page_)].bands;
                      bands.erase(bands.begin() + index);
                      s = {};
                  });
}

// The height is held at 1 mm or more, so 0.3 becomes 1. The objects in the band keep their places
// and sizes.
bool DesignModel::setBandHeight(int index, double height) {
    if (!band(index))
        return false;
    return change(QStringLiteral("改变带区高度"), [&](Template &t, Selection &) {
        t.pages[size_t(page_)].bands[size_t(index)].height = snap1(std::max(1.0, height));
    });
}

bool DesignModel::changePage(const QString &text, const std::function<void(TemplatePage &)> &f) {
    return change(text, [&](Template &t, Selection &) { f(t.pages[size_t(page_)]); });
}

// Gives objects new tops and moves them to their target bands, returning the new references in the
// order of refs. The three lists run in parallel and must be equally long, and refs must be valid
// and free of repeats. It makes no undo step itself.
std::vector<ObjectRef> moveToBand(TemplatePage &page, const std::vector<ObjectRef> &refs,
                                  const std::vector<int> &targets,
                                  const std::vector<double> &newTops) {
    std::vector<ObjectRef> out(refs.size());
    std::vector<ObjectRef> leaving;
    std::vector<ReportObject> moving;
    for (size_t i = 0; i < refs.size(); ++i) {
        ReportObject &o = page.bands[size_t(refs[i].band)].objects[size_t(refs[i].index)];
        o.top = newTops[i];
        if (targets[i] != refs[i].band) {
            leaving.push_back(refs[i]);
            // Copied out with its new top already set, before the erasing below shifts positions.
            moving.push_back(o);
        }
    }
    auto sorted = leaving;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    for (const auto &r : sorted) {
        auto &objs = page.bands[size_t(r.band)].objects;
        objs.erase(objs.begin() + r.index);
    }
    size_t m = 0;
    for (size_t i = 0; i < refs.size(); ++i) {
        if (targets[i] == refs[i].band) {
            // An object that stays slides down by the number of leavers that stood before it in
            // its band: if the one at 0 leaves, the one at 2 becomes 1. Arrivals go to the end and
            // do not disturb this.
            const auto before = std::count_if(leaving.begin(), leaving.end(), [&](ObjectRef r) {
                return r.band == refs[i].band && r.index < refs[i].index;
            });
            out[i] = {refs[i].band, refs[i].index - int(before)};
            continue;
        }
        auto &objs = page.bands[size_t(targets[i])].objects;
        // The copies were gathered in the order of refs, so taking them one after another matches
        // each with its target.
        objs.push_back(std::move(moving[m++]));
        out[i] = {targets[i], int(objs.size()) - 1};
    }
    return out;
}

} // namespace report::designer
