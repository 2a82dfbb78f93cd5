/*
 * Keeps one table's rows in a read-only grid and switches between browsing and entering a record
 * in the panel above it. SetEditState() makes the switch, and browsing_ decides whether a row
 * change may refill the panel's boxes. New() and Edit() fill the boxes and keep a snapshot of
 * them, which Cancel() compares to learn whether anything was typed. Save() checks the entries,
 * writes the record and any rename in one transaction, then rereads the list and returns to
 * browsing. The boxes and the SQL that stores them come from the derived class through virtual
 * hooks, so initialize() has to run before anything else is used.
 */
#include "basedata/PanelListForm.h"

#include "basedata/ListWindowParts.h"
#include "basedata/UniqueName.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

} // namespace

// Sets up only the dataset. The hooks are pure virtual and cannot reach the derived class while
// this constructor runs, so all that needs them waits for initialize().
TPanelListForm::TPanelListForm(const TPanelListDescription &description, QWidget *parent)
    : QWidget(parent), d(description) {
    QryTable = listparts::setUpListWindow(this, d.formName, d.caption, d.table);
}

// Stops key events from being routed here before the members and child controls are destroyed.
TPanelListForm::~TPanelListForm() {
    qApp->removeEventFilter(this);
}

void TPanelListForm::initialize() {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    ToolBar1 = named<QToolBar>(this, "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    using listparts::addToolButton;
    tbNew = addToolButton(ToolBar1, "tbNew", QStringLiteral("新增"), "document-new");
    tbEdit = addToolButton(ToolBar1, "tbEdit", QStringLiteral("修改"), "document-edit");
    tbDel = addToolButton(ToolBar1, "tbDel", QStringLiteral("删除"), "edit-delete");
    ToolBar1->addSeparator();
    tbFirst = addToolButton(ToolBar1, "tbFirst", QStringLiteral("首项"), "go-first");
    tbPrior = addToolButton(ToolBar1, "tbPrior", QStringLiteral("前项"), "go-previous");
    tbNext = addToolButton(ToolBar1, "tbNext", QStringLiteral("后项"), "go-next");
    tbLast = addToolButton(ToolBar1, "tbLast", QStringLiteral("末项"), "go-last");
    ToolBar1->addSeparator();
    tbSave = addToolButton(ToolBar1, "tbSave", QStringLiteral("保存"), "document-save");
    tbCancel = addToolButton(ToolBar1, "tbCancel", QStringLiteral("取消"), "edit-undo");
    ToolBar1->addSeparator();
    tbPrint = addToolButton(ToolBar1, "tbPrint", QStringLiteral("打印"), "document-print");
    tbExport = addToolButton(ToolBar1, "tbExport", QStringLiteral("输出"), "document-export");
    ToolBar1->addSeparator();
    tbExit = addToolButton(ToolBar1, "tbExit", QStringLiteral("退出"), "application-exit");
    outer->addWidget(ToolBar1);

    Panel1 = named<QWidget>(this, "Panel1");
    // The layout has to exist before createPanelFields(), because addPanelField() places its boxes
    // through panelFields_.
    panelFields_ = {new QGridLayout(Panel1), Panel1};
    createPanelFields(Panel1);
    // codeBox() is first called here, after createPanelFields() has had its chance to create the
    // box.
    listparts::colourCodeBox(codeBox(), true);
    outer->addWidget(Panel1);

    DBGridEh1 = named<grid::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setDataSet(QryTable);
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setTitleSort(false);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::SingleSelection);
    if (!d.columns.empty())
        DBGridEh1->setColumns(d.columns);
    listparts::addLayoutPopup(DBGridEh1, this, [this] { return d.layoutKey; });
    DBGridEh1->onKeyPress = [this](QKeyEvent *e) {
        return listparts::moveToNextColumn(DBGridEh1, e);
    };
    // Going through the button keeps a double click under the same rule as the tool bar: it does
    // nothing while Edit is disabled.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] {
        if (tbEdit->isEnabled())
            tbEdit->click();
    });
    // The stretch of 1 gives the grid the spare height, so it is the grid that shrinks when the
    // panel appears.
    outer->addWidget(DBGridEh1, 1);

    // panels_ must come back with at least four labels: showCount() writes to index 2 and
    // showEvent() to index 3 without checking.
    StatusBar1 = listparts::buildStatusBar(this, panels_);
    outer->addWidget(StatusBar1);

    connect(tbNew, &QToolButton::clicked, this, &TPanelListForm::New);
    connect(tbEdit, &QToolButton::clicked, this, &TPanelListForm::Edit);
    connect(tbDel, &QToolButton::clicked, this, &TPanelListForm::Delete);
    connect(tbSave, &QToolButton::clicked, this, &TPanelListForm::Save);
    connect(tbCancel, &QToolButton::clicked, this, &TPanelListForm::Cancel);
    connect(tbFirst, &QToolButton::clicked, QryTable, &db::DataSet::first);
    connect(tbPrior, &QToolButton::clicked, QryTable, &db::DataSet::prior);
    connect(tbNext, &QToolButton::clicked, QryTable, &db::DataSet::next);
    connect(tbLast, &QToolButton::clicked, QryTable, &db::DataSet::last);
    connect(tbPrint, &QToolButton::clicked, this, [this] {
        dmData->PrintGrid(DBGridEh1, d.printTitle, QString(), QStringLiteral("date"), 0);
    });
    connect(tbExport, &QToolButton::clicked, this,
            [this] { dmData->ExportGrid(DBGridEh1, d.exportName, 1); });
    connect(tbExit, &QToolButton::clicked, this, &QWidget::close);
    // The hidden panel always mirrors the current row.
    connect(QryTable, &db::DataSet::currentChanged, this, &TPanelListForm::rowChanged);
    connect(QryTable, &db::DataSet::resetDone, this, &TPanelListForm::rowChanged);

    // Comes after all the controls are built, since it touches the buttons, the grid and the
    // panel. The dataset is not opened until the window is first shown.
    SetEditState(true);
    // The window sees every key first, whichever of its controls has the focus.
    qApp->installEventFilter(this);
    resize(820, 520);
}

void TPanelListForm::addPanelField(const QString &label, QWidget *box, bool wide) {
    panelFields_.add(label, box, wide);
}

// Changes only the mode and the controls. Filling the boxes and setting EditingExisting is left to
// the callers.
void TPanelListForm::SetEditState(bool browse) {
    browsing_ = browse;
    for (QToolButton *b : {tbNew, tbEdit, tbDel, tbExit, tbPrint, tbExport})
        b->setEnabled(browse);
    // While browsing, the four buttons depend on where the current row stands. While editing they
    // are all off, because Save() takes the record's id from the current row and that row must not
    // move.
    if (browse)
        listparts::updateNavButtons(*QryTable, tbFirst, tbPrior, tbNext, tbLast);
    else
        for (QToolButton *b : {tbFirst, tbPrior, tbNext, tbLast})
            b->setEnabled(false);
    DBGridEh1->setEnabled(browse);
    Panel1->setVisible(!browse);
    tbSave->setEnabled(!browse);
    tbCancel->setEnabled(!browse);
}

// Ignored while editing, or a signal from the dataset would overwrite what the operator has typed.
void TPanelListForm::rowChanged() {
    if (!browsing_)
        return;
    listparts::updateNavButtons(*QryTable, tbFirst, tbPrior, tbNext, tbLast);
    if (QryTable->active() && !QryTable->isEmpty())
        LoadRecord(QryTable);
}

// The list is read on the first show only; hiding and showing the window again keeps the rows and
// the position.
void TPanelListForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    EditingExisting = false;
    openList();
    dmData->LoadGridLayout(DBGridEh1, d.layoutKey);
    panels_[3]->setText(QStringLiteral("Kestrow软件  "));
    listShown();
}

// The table name goes into the SQL text because a name cannot be a bound parameter, so it must be
// a fixed value of the description and not operator input.
void TPanelListForm::openList() {
    dmData->OpenQuery(QStringLiteral("select * from %1 Order by F_Code").arg(d.table), *QryTable);
    showCount();
}

// Rereads the table and returns to the row whose field holds the value. If that row is no longer
// there, the first one becomes current.
void TPanelListForm::reopen(const QString &field, const QVariant &value) {
    QryTable->close();
    openList();
    if (!QryTable->locate(field, value, true))
        QryTable->first();
}

void TPanelListForm::showCount() {
    panels_[2]->setText(QStringLiteral("记录数：") + QString::number(QryTable->recordCount()));
}

QString TPanelListForm::statusText(int panel) const {
    return panel >= 0 && panel < int(panels_.size()) ? panels_[size_t(panel)]->text() : QString();
}

// The order matters: editing mode first, so that row signals are ignored, then the clearing of the
// boxes, then the proposed code, which the clearing would otherwise wipe out.
void TPanelListForm::New() {
    SetEditState(false);
    LoadRecord(nullptr);
    EditingExisting = false;
    // Stays empty when no number can be proposed; validate() then insists on a typed code.
    QString code;
    try {
        code = dmData->NextPlainCode(
            QStringLiteral("Select Max(F_Code) As F_Code from %1").arg(d.table), 3);
    } catch (const db::DbError &) {
        // No next number after 999 or after a code that is not a number: the operator types one.
    }
    // Undoes the read-only state that an earlier Edit() leaves on the same box.
    codeBox()->setReadOnly(false);
    codeBox()->setText(code);
    nameBox()->setFocus();
    // Taken last, so the proposed code is part of the snapshot. If 008 is proposed and nothing is
    // typed, Cancel() finds the boxes unchanged.
    unchanged_ = listparts::boxesState(Panel1);
}

// The Edit button is enabled by mode alone, even over an empty list, so the missing row is caught
// here.
void TPanelListForm::Edit() {
    if (!QryTable->active() || QryTable->isEmpty()) {
        ui::ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), ui::mkError);
        return;
    }
    SetEditState(false);
    LoadRecord(QryTable);
    EditingExisting = true;
    // The update leaves the code as it is, so the box does not pretend otherwise.
    codeBox()->setReadOnly(true);
    nameBox()->setFocus();
    unchanged_ = listparts::boxesState(Panel1);
}

bool TPanelListForm::Cancel() {
    // The snapshot means something only while editing. When browsing, the test stops at browsing_
    // and no question is asked, so closeEvent() can call this in either mode.
    if (!browsing_ && !listparts::confirmDiscard(listparts::boxesState(Panel1) != unchanged_))
        return false;
    SetEditState(true);
    if (QryTable->active() && !QryTable->isEmpty())
        LoadRecord(QryTable);
    EditingExisting = false;
    return true;
}

// Closing the window while a record is entered gives the entries up as 取消 does.
void TPanelListForm::closeEvent(QCloseEvent *event) {
    if (!Cancel()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// Returns false in all cases, so that validate() can show the message, move the focus and fail in
// one statement.
bool TPanelListForm::refuse(const QString &text, QWidget *box) {
    ui::ShowMess(text, ui::mkInformation);
    box->setFocus();
    return false;
}

// Only the value and the id are bound; field becomes part of the SQL and must be a column name
// from the code. A new record passes id 0, which excludes no row as long as ids are positive, and
// the same assumption lets a result above 0 mean found.
bool TPanelListForm::takenByOther(const QString &field, const QString &value, qint64 id) const {
    return dmData->LookupInt(
               QStringLiteral("Select F_ID From %1 Where %2 = :Value and F_ID <> :ID LIMIT 1")
                   .arg(d.table, field),
               {{"Value", value}, {"ID", id}}) > 0;
}

// The first failed check ends the run. With both boxes empty, the name message appears if
// nameCheckedFirst is set, otherwise the code message. A pass is not final, because this runs
// before the save's transaction: Save() tests the name again and leaves a late duplicate code to
// the unique index.
bool TPanelListForm::validate(qint64 id) {
    const QString code = codeBox()->text().trimmed();
    const QString name = nameBox()->text().trimmed();
    if (d.nameCheckedFirst && name.isEmpty())
        return refuse(d.emptyNameText, nameBox());
    // The code is given once, when the record is added.
    if (!EditingExisting) {
        if (code.isEmpty())
            return refuse(d.emptyCodeText, codeBox());
        if (takenByOther("F_Code", code, id))
            return refuse(d.duplicateCodeText, codeBox());
    }
    if (name.isEmpty())
        return refuse(d.emptyNameText, nameBox());
    if (uniquename::taken(d.table, name, id, dmData->ADOcnn()))
        return refuse(d.duplicateNameText, nameBox());
    return true;
}

// Documents already carrying the new name would become indistinguishable from those the rename
// brings along, and a later rename would move both.
bool TPanelListForm::renameTaken(const QString &name, qint64 id) const {
    return uniquename::taken(d.table, name, id, dmData->ADOcnn()) ||
           uses::isNamed(d.named, name, dmData->ADOcnn());
}

void TPanelListForm::Save() {
    const qint64 id = EditingExisting ? QryTable->asInt("F_ID") : 0;
    if (!validate(id))
        return;
    const QString code = codeBox()->text().trimmed();
    const QString name = nameBox()->text().trimmed();
    // Carried out of the try block so that the transaction has ended before the message box waits
    // for the operator.
    bool taken = false;
    try {
        db::Connection &c = dmData->ADOcnn();
        db::Transaction tx(c);
        // The name as stored now, not as listed: another workstation may have changed it.
        const QString oldName =
            EditingExisting
                ? db::scalar(QStringLiteral("select F_Name from %1 where F_ID = :ID").arg(d.table),
                             {{"ID", id}}, c)
                      .toString()
                : QString();
        // Case counts here but not in the next test. Changing "east" to "East" is a rename, so
        // documents get the new spelling, yet it skips renameTaken(), where the record's own
        // documents could count as a clash.
        const bool renamed = EditingExisting && oldName != name;
        // A name that only changes its letter case stays the record's own; another workstation
        // may have saved a record of the name since the check.
        taken = renamed && oldName.compare(name, Qt::CaseInsensitive) != 0
                    ? renameTaken(name, id)
                    : uniquename::taken(d.table, name, id, c);
        // The record and the documents naming it change together: if carryRename() throws, the
        // commit is not reached.
        if (!taken) {
            writeRecord(!EditingExisting, id);
            if (renamed)
                uses::carryRename(d.named, oldName, name, c);
            tx.commit();
        }
    } catch (const db::DbError &e) {
        // The table's unique code index: another workstation saved the code first.
        if (e.isUniqueViolation())
            refuse(d.duplicateCodeText, codeBox());
        else
            ui::ShowMess(kSaveFailed, ui::mkError);
        // Editing mode stays on and the entries remain in the panel, so the operator can correct
        // them or try again.
        return;
    }
    if (taken) {
        refuse(d.duplicateNameText, nameBox());
        return;
    }
    // Reached only after the commit, so no change is announced that was not stored.
    dmData->NotifyMasterDataChanged();
    // The list stands on the saved record, wherever its code sorts.
    if (EditingExisting)
        reopen("F_ID", id);
    else
        reopen("F_Code", code);
    // Signals sent during reopen() were ignored because browsing_ was still false, so the buttons
    // and boxes are brought up to date here. A new record was located by its code, since
    // writeRecord() hands back no id.
    SetEditState(true);
    if (!QryTable->isEmpty())
        LoadRecord(QryTable);
    EditingExisting = false;
}

// An empty result means the record is free to go; Delete() shows anything else as the reason for
// refusing.
QString TPanelListForm::useOf(const QString &name) const {
    return uses::isNamed(d.named, name, dmData->ADOcnn()) ? d.inUseText : QString();
}

void TPanelListForm::Delete() {
    if (!QryTable->active() || QryTable->isEmpty())
        return;
    // Name, position and id are copied now because the dataset is closed and reread further down.
    const QString name = QryTable->asString("F_Name");
    const int pos = QryTable->recNo();
    const qint64 id = QryTable->asInt("F_ID");
    const TdmData::DeleteOutcome done = dmData->DeleteInUseCheck(
        [&] { return useOf(name); },
        [&] {
            return ui::ShowMess(d.deleteQuestion + "\"" + name + QStringLiteral("\"？"),
                                ui::mkQuestion) != 2;
        },
        [&] {
            db::exec(QStringLiteral("delete from %1 where F_ID = :id").arg(d.table), {{"id", id}},
                     dmData->ADOcnn());
            return true;
        });
    if (!done.use.isEmpty())
        ui::ShowMess(done.use, ui::mkError);
    if (!done.deleted)
        return;
    dmData->NotifyMasterDataChanged();
    QryTable->close();
    openList();
    // Keeps the cursor near the deleted row. With five rows and pos 4, four remain and min(4, 3)
    // gives 3, the new last row. An empty list is skipped, as the limit would be -1.
    if (!QryTable->isEmpty())
        QryTable->moveTo(std::min(pos, QryTable->recordCount() - 1));
}

// Sees the events of the whole application, so everything but a key press is passed on at once.
bool TPanelListForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Keys meant for other windows are left alone; isAncestorOf() is also false for a dialog
    // opened from this one, as it is a window of its own. Objects that are not widgets fail the
    // cast.
    if (!w || (w != this && !isAncestorOf(w)) || !isEnabled())
        return false;
    const listparts::ListKeyButtons buttons{tbNew,  tbEdit,  tbDel,   tbSave, tbCancel,
                                            tbExit, tbFirst, tbPrior, tbNext, tbLast};
    // The cast holds because only key presses get this far. focusNextChild() is protected in
    // QWidget, so it is handed over inside a lambda.
    return listparts::handleListKey(buttons, DBGridEh1, watched, static_cast<QKeyEvent *>(event),
                                    [this] { focusNextChild(); });
}
