/*
 * Builds the designer window around one DesignModel and moves edits between it and the report. The
 * tree, canvas, property panel and tool bar work on the model, and its signals come back to
 * updateActions and updateTitle, which set the buttons and the title. Before a save, a preview or
 * closing, commitEdits must run, because text still being typed is not yet in the model. The
 * report's own template is replaced in save alone, and put back if writing fails. openDesigner
 * picks the starting template and runs the window; installDesigner registers it as the designer
 * hook.
 */
#include "platform/report/designer/DesignerWindow.h"

#include "platform/grid/DataGrid.h"
#include "platform/report/ListTemplate.h"
#include "platform/report/Report.h"
#include "platform/report/designer/BandRules.h"
#include "platform/report/designer/DesignCanvas.h"
#include "platform/report/designer/ExpressionCatalog.h"
#include "platform/report/designer/PageSetupDialog.h"
#include "platform/report/designer/PropertyPanel.h"
#include "platform/report/designer/StartingLayout.h"
#include "platform/report/designer/TextEditPanel.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>

namespace report::designer {

namespace {

// The text an item inserts. Headings leave it unset, and both dragging and double-clicking use
// that to pass them over.
constexpr int ExpressionRole = Qt::UserRole;
// How many characters the cursor steps back after the insertion, so that it lands inside a
// function's parentheses.
constexpr int CursorBackRole = Qt::UserRole + 1;

// The data tree hands the expression of a dragged item to the canvas.
class DataTree : public QTreeWidget {
public:
    using QTreeWidget::QTreeWidget;

protected:
    // Names the canvas's expression format as the one type this tree offers, in place of the item
    // format of QTreeWidget.
    QStringList mimeTypes() const override {
        return {QString::fromLatin1(DesignCanvas::ExpressionMime)};
    }
    // Packs the expression of the first dragged item. A heading has none, and the null returned
    // for it makes Qt start no drag.
    QMimeData *mimeData(const QList<QTreeWidgetItem *> &items) const override {
        if (items.isEmpty() || items.front()->data(0, ExpressionRole).toString().isEmpty())
            return nullptr;
        auto *m = new QMimeData;
        // The drag carries just the expression, as UTF-8; the cursor step back is used by the
        // double click alone.
        m->setData(QString::fromLatin1(DesignCanvas::ExpressionMime),
                   items.front()->data(0, ExpressionRole).toString().toUtf8());
        return m;
    }
};

// Adds one child per catalog entry, owned by parent. An entry without a hint, such as a data
// field, shows its expression as the tool tip instead.
void addItems(QTreeWidgetItem *parent, const std::vector<CatalogEntry> &entries) {
    for (const auto &e : entries) {
        auto *it = new QTreeWidgetItem(parent, {e.caption});
        it->setData(0, ExpressionRole, e.expression);
        it->setData(0, CursorBackRole, e.cursorBack);
        it->setToolTip(0, e.hint.isEmpty() ? e.expression : e.hint);
        it->setFlags(it->flags() | Qt::ItemIsDragEnabled);
    }
}

// Adds a named action to the bar. The object name matters beyond styling: updateActions finds the
// buttons by it, so renaming one here without changing it there leaves that button permanently
// enabled. If the icon theme lacks the icon, the text still shows.
QAction *action(QToolBar *bar, const char *name, const QString &text, const char *icon,
                const QString &tip = {}) {
    QAction *a = bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), text);
    a->setObjectName(QString::fromLatin1(name));
    a->setToolTip(tip.isEmpty() ? text : tip);
    return a;
}

} // namespace

// The order of construction matters: the model comes before everything that reads it, the canvas
// before the tool bar that connects to it, and the tool bar before the first updateActions, which
// uses tbAddBand_ without a null check.
DesignerWindow::DesignerWindow(Report &report, const Template &start, QWidget *parent)
    : QDialog(parent), report_(report),
      catalog_(std::make_unique<ExpressionCatalog>(report.dataSet(QStringLiteral("frxDM")),
                                                   report.dataSet(QStringLiteral("frxDD")))),
      // A file that could not be read is not overwritten unasked: it is saved like a new one.
      fileExists_(QFileInfo::exists(report.fileName()) && !report.tpl().isEmpty()) {
    setObjectName(QStringLiteral("DesignerWindow"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    // Large enough for a page and its panels, yet inside a small office screen.
    resize(ui::sizeOnScreen(this, QSize(1280, 820)));
    // Works on a copy of start, so edits leave the report untouched until save.
    model_ = new DesignModel(start, this);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setIconSize(QSize(18, 18));
    lay->addWidget(bar);

    auto *split = new QSplitter(Qt::Horizontal, this);
    lay->addWidget(split, 1);
    split->addWidget(buildDataTree());

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it. The property panel is handled the same way.
    canvas_ = new DesignCanvas(model_);
    scroll_ = new QScrollArea(split);
    scroll_->setObjectName(QStringLiteral("sbCanvas"));
    scroll_->setWidget(canvas_);
    scroll_->setWidgetResizable(false);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    split->addWidget(scroll_);

    panel_ = new PropertyPanel(model_, catalog_.get());
    auto *panelScroll = new QScrollArea(split);
    panelScroll->setWidget(panel_);
    panelScroll->setWidgetResizable(true);
    panelScroll->setMinimumWidth(320);
    split->addWidget(panelScroll);
    // Extra width goes to the canvas; the tree and the panel keep theirs when the window grows.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    split->setSizes({220, 720, 340});

    auto *status = new QLabel(this);
    status->setObjectName(QStringLiteral("lblStatus"));
    status->setContentsMargins(6, 2, 6, 2);
    lay->addWidget(status);
    connect(canvas_, &DesignCanvas::statusText, status, &QLabel::setText);

    // From here on canvas_, scroll_ and panel_ exist, so the handlers connected below may use
    // them.
    buildToolBar(bar);
    connect(model_, &DesignModel::selectionChanged, this, &DesignerWindow::updateActions);
    connect(model_, &DesignModel::templateChanged, this, &DesignerWindow::updateActions);
    // cleanChanged fires when the undo stack enters or leaves its saved state, so the title's star
    // also goes away when the user undoes back to that state.
    connect(model_->undoStack(), &QUndoStack::cleanChanged, this, &DesignerWindow::updateTitle);
    connect(canvas_, &DesignCanvas::objectInserted, this, &DesignerWindow::insertPicture);
    updateActions();
    updateTitle();
    canvas_->setFocus();
}

DesignerWindow::~DesignerWindow() {
    // The model and its undo history go with the child objects, after this window is gone;
    // clearing the history signals a clean state that must reach no one any more.
    model_->undoStack()->disconnect();
    model_->disconnect();
}

// Fills the tree from the catalog: one group per bound data set, then variables with system
// values, then functions. It runs before panel_ is created, which is fine because panel_ is read
// when an item is double-clicked and not here.
QTreeWidget *DesignerWindow::buildDataTree() {
    auto *tree = new DataTree(this);
    tree->setObjectName(QStringLiteral("tvData"));
    tree->setHeaderLabel(QStringLiteral("数据（拖到页面上）"));
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->setMinimumWidth(180);
    for (const auto &g : catalog_->fields()) {
        // The group caption is also the data set's name in expressions; frxDD is labelled as
        // detail rows, the other one as master data.
        const bool lines = g.caption == QLatin1String("frxDD");
        auto *top = new QTreeWidgetItem(tree, {g.caption + (lines ? QStringLiteral("（明细）")
                                                                  : QStringLiteral("（主数据）"))});
        addItems(top, g.entries);
        top->setExpanded(true);
    }
    auto *vars = new QTreeWidgetItem(tree, {QStringLiteral("变量")});
    // Variables come from the template as it is now; the list is not refilled later.
    addItems(vars, catalog_->variables(model_->tpl()));
    addItems(vars, catalog_->systemValues());
    vars->setExpanded(true);
    auto *funcs = new QTreeWidgetItem(tree, {QStringLiteral("函数")});
    addItems(funcs, catalog_->functions());
    // A double click puts the item into the text of the selected text object.
    connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *it) {
        const QString expr = it->data(0, ExpressionRole).toString();
        // Headings have no expression, so a double click on them inserts nothing.
        if (!expr.isEmpty())
            panel_->textPanel()->insert(
                {it->text(0), expr, it->data(0, CursorBackRole).toInt(), {}});
    });
    return tree;
}

// Creates the actions and wires them to the model, the canvas or this window. Undo and redo are
// made by the undo stack, which enables and disables them itself, so updateActions leaves them
// out.
void DesignerWindow::buildToolBar(QToolBar *bar) {
    QAction *saveAct = action(bar, "actSave", QStringLiteral("保存"), "document-save");
    saveAct->setShortcut(QKeySequence::Save);
    connect(saveAct, &QAction::triggered, this, [this] { save(); });
    connect(action(bar, "actPreview", QStringLiteral("预览"), "document-print-preview"),
            &QAction::triggered, this, &DesignerWindow::preview);
    bar->addSeparator();
    QAction *undo = model_->undoStack()->createUndoAction(this, QStringLiteral("撤销"));
    undo->setObjectName(QStringLiteral("actUndo"));
    undo->setIcon(QIcon::fromTheme(QStringLiteral("edit-undo")));
    undo->setShortcut(QKeySequence::Undo);
    QAction *redo = model_->undoStack()->createRedoAction(this, QStringLiteral("重做"));
    redo->setObjectName(QStringLiteral("actRedo"));
    redo->setIcon(QIcon::fromTheme(QStringLiteral("edit-redo")));
    // Ctrl+Y is added because the platform's standard redo key may be a different one.
    redo->setShortcuts({QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
    bar->addAction(undo);
    bar->addAction(redo);
    bar->addSeparator();

    const std::tuple<const char *, QString, const char *, ObjectKind> tools[] = {
        {"actAddText", QStringLiteral("文本"), "insert-text", ObjectKind::Text},
        {"actAddLine", QStringLiteral("线条"), "draw-line", ObjectKind::Line},
        {"actAddRect", QStringLiteral("矩形"), "draw-rectangle", ObjectKind::Rect},
        {"actAddPicture", QStringLiteral("图片"), "insert-image", ObjectKind::Picture}};
    for (const auto &[name, text, icon, kind] : tools) {
        QAction *a =
            action(bar, name, text, icon, QStringLiteral("添加%1：再在带区中点一下放置").arg(text));
        // Pressing a tool merely arms the canvas with a kind; the object appears when a band is
        // clicked. The kind is copied into the lambda because the table is gone by then.
        connect(a, &QAction::triggered, this, [this, k = kind] {
            canvas_->setInsertKind(k);
            canvas_->setFocus();
        });
    }
    QAction *del = action(bar, "actDelete", QStringLiteral("删除"), "edit-delete");
    connect(del, &QAction::triggered, model_, &DesignModel::deleteSelection);
    bar->addSeparator();

    tbAddBand_ = new QToolButton(bar);
    tbAddBand_->setObjectName(QStringLiteral("tbAddBand"));
    tbAddBand_->setText(QStringLiteral("添加带区"));
    tbAddBand_->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    tbAddBand_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbAddBand_->setPopupMode(QToolButton::InstantPopup);
    tbAddBand_->setMenu(new QMenu(tbAddBand_));
    // The bands that fit depend on the page and on the bands it already has, so the menu is
    // rebuilt each time it is about to open.
    connect(tbAddBand_->menu(), &QMenu::aboutToShow, this, &DesignerWindow::fillBandMenu);
    fillBandMenu();
    bar->addWidget(tbAddBand_);
    QAction *removeBand = action(bar, "actRemoveBand", QStringLiteral("删除带区"), "list-remove",
                                 QStringLiteral("删除选中的带区（先点带区的标题）"));
    // The selected band is -1 while objects are selected; updateActions disables the button in
    // that case.
    connect(removeBand, &QAction::triggered, this,
            [this] { model_->removeBand(model_->selection().band); });
    connect(action(bar, "actPageSetup", QStringLiteral("页面设置"), "document-properties"),
            &QAction::triggered, this, &DesignerWindow::pageSetup);
    bar->addSeparator();

    auto *align = new QToolButton(bar);
    align->setObjectName(QStringLiteral("tbAlign"));
    align->setText(QStringLiteral("对齐"));
    align->setIcon(QIcon::fromTheme(QStringLiteral("align-horizontal-left")));
    align->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    align->setPopupMode(QToolButton::InstantPopup);
    auto *alignMenu = new QMenu(align);
    const std::pair<QString, AlignKind> aligns[] = {
        {QStringLiteral("左对齐"), AlignKind::Left},
        {QStringLiteral("右对齐"), AlignKind::Right},
        {QStringLiteral("顶端对齐"), AlignKind::Top},
        {QStringLiteral("底端对齐"), AlignKind::Bottom},
        {QStringLiteral("水平居中对齐"), AlignKind::CenterHorizontally},
        {QStringLiteral("垂直居中对齐"), AlignKind::CenterVertically},
        {QStringLiteral("同宽"), AlignKind::SameWidth},
        {QStringLiteral("同高"), AlignKind::SameHeight},
        {QStringLiteral("同大小"), AlignKind::SameSize}};
    for (const auto &[text, kind] : aligns) {
        QAction *a = alignMenu->addAction(text);
        // The first selected object is the reference, so the order of selection decides the
        // result.
        connect(a, &QAction::triggered, this, [this, k = kind] { model_->align(k); });
        // Separates the kinds that move objects from those that change their size.
        if (kind == AlignKind::CenterVertically)
            alignMenu->addSeparator();
    }
    align->setMenu(alignMenu);
    align->setToolTip(QStringLiteral("以第一个选中的对象为准"));
    bar->addWidget(align);
    connect(action(bar, "actBringToFront", QStringLiteral("置于顶层"), "object-order-front"),
            &QAction::triggered, model_, &DesignModel::bringToFront);
    connect(action(bar, "actSendToBack", QStringLiteral("置于底层"), "object-order-back"),
            &QAction::triggered, model_, &DesignModel::sendToBack);
    bar->addSeparator();

    cbbZoom_ = new QComboBox(bar);
    cbbZoom_->setObjectName(QStringLiteral("cbbZoom"));
    cbbZoom_->addItems({QStringLiteral("50%"), QStringLiteral("75%"), QStringLiteral("100%"),
                        QStringLiteral("125%"), QStringLiteral("150%"), QStringLiteral("200%"),
                        QStringLiteral("300%"), QStringLiteral("页宽")});
    cbbZoom_->setCurrentText(QStringLiteral("100%"));
    bar->addWidget(cbbZoom_);
    connect(cbbZoom_, &QComboBox::textActivated, this, &DesignerWindow::setZoomText);
    // Mirrors the canvas zoom in the box, whoever changed it. A zoom not in the list is rounded
    // and added: fitting to 107.1 shows as 107%. Signals are blocked so that the update cannot be
    // taken for a choice by the user.
    connect(canvas_, &DesignCanvas::zoomChanged, this, [this](double z) {
        const QSignalBlocker b(cbbZoom_);
        const QString t = QString::number(qRound(z)) + QLatin1Char('%');
        if (cbbZoom_->findText(t) < 0)
            cbbZoom_->addItem(t);
        cbbZoom_->setCurrentText(t);
    });

    // With a single page there is nothing to choose and cbbPage_ stays null. Captions count from
    // 1, while the index passed to setPageIndex counts from 0.
    if (model_->tpl().pages.size() > 1) {
        cbbPage_ = new QComboBox(bar);
        cbbPage_->setObjectName(QStringLiteral("cbbPage"));
        for (size_t i = 0; i < model_->tpl().pages.size(); ++i)
            cbbPage_->addItem(QStringLiteral("第%1页").arg(i + 1));
        bar->addWidget(cbbPage_);
        connect(cbbPage_, &QComboBox::activated, model_, &DesignModel::setPageIndex);
    }
}

// Offers just the band kinds the current page can still take. clear deletes the previous actions
// together with their connections, so repeated filling does not pile up handlers.
void DesignerWindow::fillBandMenu() {
    QMenu *menu = tbAddBand_->menu();
    menu->clear();
    for (BandType t : bandsThatFit(model_->page())) {
        QAction *a = menu->addAction(bandKindCaption(t));
        a->setObjectName(QStringLiteral("actBand") + bandTypeName(t));
        connect(a, &QAction::triggered, this, [this, t] { model_->addBand(t); });
    }
}

// Accepts either the fit-to-width entry or a percentage with or without its sign: "75%" gives 75.
// Text that is not a number leaves the zoom as it is.
void DesignerWindow::setZoomText(const QString &text) {
    if (text == QStringLiteral("页宽")) {
        // Scale divided by zoom is the number of pixels per page unit for one percent, whatever
        // the zoom is now. With scale 4 at zoom 100, k is 0.04; a page 210 wide and 900 pixels
        // available give 900 / (210 * 0.04), about 107 percent.
        const double k = canvas_->scale() / canvas_->zoom();
        // The page margin on both sides and a few spare pixels are taken off first, so that the
        // fitted page leaves room around it.
        const double avail = scroll_->viewport()->width() - 2 * DesignCanvas::PageMargin - 8;
        canvas_->setZoom(avail / (model_->page().width() * k));
        return;
    }
    QString t = text;
    t.remove(QLatin1Char('%'));
    bool ok = false;
    const double z = t.trimmed().toDouble(&ok);
    if (ok)
        canvas_->setZoom(z);
}

// Brings the buttons in line with the selection and the page. It runs after every selection or
// template signal of the model, and once at the end of construction.
void DesignerWindow::updateActions() {
    const Selection &s = model_->selection();
    auto enable = [this](const char *name, bool on) {
        if (QAction *a = findChild<QAction *>(QString::fromLatin1(name)))
            a->setEnabled(on);
    };
    enable("actDelete", !s.objects.empty());
    enable("actRemoveBand", s.band >= 0);
    enable("actBringToFront", !s.objects.empty());
    enable("actSendToBack", !s.objects.empty());
    // Aligning needs a reference and at least one other object, hence more than one.
    if (auto *align = findChild<QToolButton *>(QStringLiteral("tbAlign")))
        align->setEnabled(s.objects.size() > 1);
    // Greyed out when no band kind fits, since the menu would open empty.
    tbAddBand_->setEnabled(!bandsThatFit(model_->page()).empty());
}

// Composes the title from the file name, a mark for a template not yet on disk, and a star for
// unsaved changes.
void DesignerWindow::updateTitle() {
    const QString name = QFileInfo(report_.fileName()).fileName();
    setWindowTitle(QStringLiteral("报表设计 - ") +
                   (name.isEmpty() ? QStringLiteral("新报表") : name) +
                   (fileExists_ ? QString() : QStringLiteral("（新建）")) +
                   (model_->isModified() ? QStringLiteral(" *") : QString()));
}

// Pushes text still open in the canvas's in-place editor and in the text panel into the model.
// This can itself make the model modified, so callers run it before they read the template or ask
// isModified.
void DesignerWindow::commitEdits() {
    canvas_->commitInPlace();
    panel_->textPanel()->commit();
}

void DesignerWindow::pageSetup() {
    PageSetupDialog dlg(model_->page(), this);
    if (ui::services().execDialog(&dlg) != QDialog::Accepted)
        return;
    // Applied through changePage, so all the settings of the dialog are undone together in one
    // step.
    model_->changePage(QStringLiteral("页面设置"), [&](TemplatePage &p) { dlg.apply(p); });
}

// A new picture object asks for its picture at once.
void DesignerWindow::insertPicture(ObjectRef ref) {
    // The reference is looked up again and may name no object; kinds other than pictures need
    // nothing more.
    const ReportObject *o = model_->object(ref);
    if (o && o->kind == ObjectKind::Picture)
        panel_->loadPicture();
}

// Returns false when the user cancels the file choice or the file cannot be written. In both cases
// the report keeps its template and the model stays modified, so closing can be stopped.
bool DesignerWindow::save() {
    commitEdits();
    QString target = report_.fileName();
    if (!fileExists_) {
        target = ui::services().saveFileName(this, QStringLiteral("保存报表格式"), target,
                                             QStringLiteral("报表格式 (*.fr3)"));
        if (target.isEmpty())
            return false;
        // Only a name without any suffix is completed: "bill" becomes "bill.fr3", while "bill.txt"
        // stays as typed.
        if (QFileInfo(target).suffix().isEmpty())
            target += QStringLiteral(".fr3");
    }
    // saveToFile writes the report's own template, so the edited one is put in first and the old
    // one kept for a failed write.
    const Template before = report_.tpl();
    report_.tpl() = model_->tpl();
    if (!report_.saveToFile(target)) {
        report_.tpl() = before;
        return false;
    }
    fileExists_ = true;
    model_->setSaved();
    // Called directly because fileExists_ may have changed while the model was clean already, in
    // which case no cleanChanged signal comes.
    updateTitle();
    return true;
}

// Shows the edited template through a copy of the report, so unsaved edits never reach report_.
// Designing is switched off in the copy, which keeps a second designer from being opened out of
// this preview.
void DesignerWindow::preview() {
    commitEdits();
    Report copy = report_;
    copy.tpl() = model_->tpl();
    copy.setDesignAllowed(false);
    copy.showPreview(this);
}

// The one way out of the window, for Escape as well as the close button. Answer 1 saves first, and
// a cancelled or failed save keeps the window open; any other answer drops the changes.
void DesignerWindow::reject() {
    commitEdits();
    if (model_->isModified()) {
        if (ui::ShowMess(QStringLiteral("报表格式已经修改，要保存吗？"), ui::mkQuestion) == 1 &&
            !save())
            return;
    }
    QDialog::reject();
}

void DesignerWindow::closeEvent(QCloseEvent *event) {
    // The event is refused first, so that the window stays when reject returns early; otherwise
    // QDialog::reject hides it.
    event->ignore();
    reject();
}

void DesignerWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Later shows, for example after being minimised, must not reset a zoom the user has chosen.
    if (shown_)
        return;
    shown_ = true;
    // A page wider than the window is shown whole across at first.
    QTimer::singleShot(0, this, [this] {
        if (canvas_->sizeHint().width() > scroll_->viewport()->width())
            setZoomText(QStringLiteral("页宽"));
    });
}

namespace {

// The columns a grid of the program shows of a data set, as the operator knows them.
std::vector<ListColumn> shownColumns(const db::DataSet *ds) {
    if (!ds)
        return {};
    // Searches all widgets of the application, hidden ones included, for a grid bound to this data
    // set, and takes the first found. Without a data set or a grid the result is empty.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *g = dynamic_cast<grid::DataGrid *>(w); g && g->dataSet() == ds)
            return listColumns(g->columns());
    return {};
}

} // namespace

// Runs the designer until it is closed. The window holds a reference to report, which therefore
// has to live as long as this call. An empty template is replaced by a starting layout for
// editing, but the report itself receives it only when saved.
void openDesigner(Report &report, QWidget *parent) {
    const db::DataSet *master = report.dataSet(QStringLiteral("frxDM"));
    const db::DataSet *detail = report.dataSet(QStringLiteral("frxDD"));
    const Template start = report.tpl().isEmpty()
                               ? startingLayout(report.tpl(), master, detail, shownColumns(master),
                                                shownColumns(detail))
                               : report.tpl();
    DesignerWindow dlg(report, start, parent);
    ui::DispFormPos(&dlg, 1);
    ui::services().execDialog(&dlg);
}

void installDesigner() {
    // A hook lets the report code open the designer without depending on it.
    setDesignerHook([](Report &report, QWidget *parent) { openDesigner(report, parent); });
}

} // namespace report::designer
