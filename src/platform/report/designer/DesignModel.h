#pragma once

#include "platform/report/ReportModel.h"

#include <QObject>

#include <functional>
#include <vector>

class QUndoStack;

namespace report::designer {

// An object of the page being designed: its band's index and its index in that band.
struct ObjectRef {
    int band = -1;
    int index = -1;
    bool operator==(const ObjectRef &) const = default;
    auto operator<=>(const ObjectRef &) const = default;
};

// What is selected: objects, or else one band (its caption was clicked).
struct Selection {
    std::vector<ObjectRef> objects;
    int band = -1;
    bool operator==(const Selection &) const = default;
};

enum class AlignKind {
    Left,
    Right,
    Top,
    Bottom,
    CenterHorizontally,
    CenterVertically,
    SameWidth,
    SameHeight,
    SameSize
};

// The template being designed: a copy of the report's template, the page on screen, the
// selection, and every change recorded as one step of the undo stack. Each step keeps the whole
// template before and after it, so undoing gives back exactly what was there.
class DesignModel : public QObject {
    Q_OBJECT
public:
    explicit DesignModel(Template tpl, QObject *parent = nullptr);
    ~DesignModel() override;

    const Template &tpl() const { return tpl_; }
    int pageIndex() const { return page_; }
    void setPageIndex(int index);
    const TemplatePage &page() const;
    QUndoStack *undoStack() const { return undo_; }
    bool isModified() const;
    void setSaved();

    const Selection &selection() const { return sel_; }
    void select(const Selection &s);
    void selectObjects(std::vector<ObjectRef> refs) { select({std::move(refs), -1}); }
    const ReportObject *object(ObjectRef r) const;
    // The first selected object: the one the property panel shows.
    const ReportObject *currentObject() const;
    const Band *band(int index) const;

    // One undoable change of the template: edit works on the live template and may change the
    // selection; nothing is recorded when the template stays the same.
    using Edit = std::function<void(Template &t, Selection &sel)>;
    bool change(const QString &text, const Edit &edit);

    // A change that follows the mouse: the template changes as the mouse moves and the whole drag
    // becomes one step when it ends.
    void beginLive();
    bool isLive() const { return live_; }
    TemplatePage &livePage();
    void setLiveSelection(const Selection &s);
    void liveChanged();
    void endLive(const QString &text);
    void cancelLive();

    // Changes of every selected object, each one step.
    bool applyToSelection(const QString &text, const std::function<void(ReportObject &)> &f);
    bool moveSelection(double dx, double dy);
    bool resizeSelection(double dw, double dh);
    bool deleteSelection();
    bool align(AlignKind kind);
    bool bringToFront();
    bool sendToBack();

    // Adds an object to a band under a fresh name and selects it.
    ObjectRef addObject(int band, ReportObject o);
    // Puts a band of that kind where it belongs on the page and selects it; -1 when the page
    // cannot take one more band of that kind.
    int addBand(BandType type);
    bool removeBand(int index);
    bool setBandHeight(int index, double height);
    bool changePage(const QString &text, const std::function<void(TemplatePage &)> &f);

    // A name no object of the template has yet: prefix followed by the first free number.
    QString freeObjectName(const QString &prefix) const;
    // Whether a band or object of the template has that name (without regard to case).
    bool nameTaken(const QString &name) const;

signals:
    void templateChanged();
    void selectionChanged();

private:
    friend class SnapshotCommand;
    void restore(const Template &t, const Selection &s, int page);
    void clampSelection();

    Template tpl_;
    int page_ = 0;
    Selection sel_;
    QUndoStack *undo_ = nullptr;
    bool live_ = false;
    Template liveBefore_;
    Selection liveSelBefore_;
};

// Moves objects between bands keeping their place on the page: top is taken relative to the
// new band. Returns the references after the move, in the order given.
std::vector<ObjectRef> moveToBand(TemplatePage &page, const std::vector<ObjectRef> &refs,
                                  const std::vector<int> &targets,
                                  const std::vector<double> &newTops);

} // namespace report::designer
