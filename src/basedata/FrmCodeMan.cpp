/*
 * Edits several option lists that share the table t_code, with one tab for each F_type value.
 * listKind_ links loading and saving: it selects the rows of the current tab and is stamped on
 * them before they are stored. The window is either browsing or editing, and the enabled buttons
 * are the record of which; New and Edit start editing, Save and Cancel end it. Edits wait in the
 * batch-mode dataset until they are applied, whereas a delete is applied as soon as it is
 * confirmed.
 */
#include "basedata/FrmCodeMan.h"

#include "basedata/ListWindowParts.h"
#include "core/DataModule.h"
#include "core/MasterLists.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShortcut>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

const QStringList &TFrmCodeMan::ListKinds() {
    return masterlists::optionKinds();
}

const QStringList &TFrmCodeMan::ListCaptions() {
    // The tabs pad the shorter captions so that they read alike.
    static const QStringList captions = [] {
        QStringList c;
        // A four-character caption grows to six with a space on each side; one of five characters
        // stays as it is. The padded text also serves as column title and in the delete question.
        for (const QString &caption : masterlists::optionCaptions())
            c << (caption.size() < 5 ? " " + caption + " " : caption);
        return c;
    }();
    return captions;
}

TFrmCodeMan::TFrmCodeMan(QWidget *parent) : QDialog(parent) {
    setObjectName("FrmCodeMan");
    setWindowTitle(QStringLiteral("选项设置"));
    resize(560, 460);

    auto *bar = new QToolBar(this);
    bar->setObjectName("ToolBar1");
    using listparts::addToolButton;
    tbNew = addToolButton(bar, "tbNew", QStringLiteral("新增"), "document-new");
    tbEdit = addToolButton(bar, "tbEdit", QStringLiteral("修改"), "document-edit");
    tbDel = addToolButton(bar, "tbDel", QStringLiteral("删除"), "edit-delete");
    tbSave = addToolButton(bar, "tbSave", QStringLiteral("保存"), "document-save");
    tbCancel = addToolButton(bar, "tbCancel", QStringLiteral("取消"), "edit-undo");
    bar->addSeparator();
    tbPrint = addToolButton(bar, "tbPrint", QStringLiteral("打印"), "document-print");
    tbRefresh = addToolButton(bar, "tbRefresh", QStringLiteral("刷新"), "view-refresh");
    tbExit = addToolButton(bar, "tbExit", QStringLiteral("退出"), "application-exit");

    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName("PageControl1");
    // Tabs are added in the order of ListKinds, so a tab's index is also its index into the kinds
    // and the captions. The two lists must stay parallel.
    for (int i = 0; i < ListKinds().size(); ++i)
        PageControl1->addTab(ListCaptions()[i]);

    QryTable = new db::DataSet(this);
    QryTable->setObjectName("QryTable");
    QryTable->setTableName("t_code");
    // In batch mode posted rows are held back until applyUpdates, which is what lets Cancel drop a
    // whole round of edits.
    QryTable->setBatchMode(true);

    DBGridEh1 = new grid::DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setDataSet(QryTable);
    DBGridEh1->setColumns({grid::GridColumn("F_Name", QStringLiteral("员工职务"), 300)});
    DBGridEh1->setReadOnly(true);

    auto *status = new QStatusBar(this);
    StatusPanel3 = new QLabel(status);
    StatusPanel3->setObjectName("StatusPanel3");
    status->addWidget(StatusPanel3);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(bar);
    lay->addWidget(PageControl1);
    lay->addWidget(DBGridEh1, 1);
    lay->addWidget(status);

    connect(tbNew, &QToolButton::clicked, this, &TFrmCodeMan::New);
    connect(tbEdit, &QToolButton::clicked, this, &TFrmCodeMan::Edit);
    connect(tbDel, &QToolButton::clicked, this, &TFrmCodeMan::Delete);
    connect(tbSave, &QToolButton::clicked, this, &TFrmCodeMan::Save);
    connect(tbCancel, &QToolButton::clicked, this, &TFrmCodeMan::Cancel);
    connect(tbRefresh, &QToolButton::clicked, this, &TFrmCodeMan::OpenList);
    connect(tbExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(tbPrint, &QToolButton::clicked, this, [this] {
        dmData->PrintGrid(DBGridEh1, DBGridEh1->column(0).title + QStringLiteral("设置"), QString(),
                          QStringLiteral("date"), 1);
    });
    // Connected only after the tabs exist: adding the first one makes it current and emits this
    // signal, which would load a list while the window is still being built.
    connect(PageControl1, &QTabBar::currentChanged, this, &TFrmCodeMan::SelectList);
    // Goes through the button, so a double click does nothing while editing has it disabled.
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, [this] {
        if (tbEdit->isEnabled())
            tbEdit->click();
    });
    // Shortcuts act before the grid sees the keys; a cell editor keeps Delete for itself.
    auto shortcut = [this](const QKeySequence &keys, QToolButton *button,
                           QToolButton *otherwise = nullptr) {
        auto *sc = new QShortcut(keys, this);
        connect(sc, &QShortcut::activated, this, [button, otherwise] {
            if (button->isEnabled())
                button->click();
            else if (otherwise && otherwise->isEnabled())
                otherwise->click();
        });
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_A), tbNew);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), tbEdit);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), tbSave);
    // Escape cancels while editing and closes the window while browsing, since just one of these
    // two buttons is enabled in either state.
    shortcut(QKeySequence(Qt::Key_Escape), tbCancel, tbExit);
    shortcut(QKeySequence(Qt::Key_Delete), tbDel);
    connect(QryTable, &db::DataSet::resetDone, this, &TFrmCodeMan::UpdateCount);
    connect(QryTable, &db::DataSet::rowsInserted, this, &TFrmCodeMan::UpdateCount);
    connect(QryTable, &db::DataSet::rowsRemoved, this, &TFrmCodeMan::UpdateCount);
    SetEditState(true);
}

TFrmCodeMan::~TFrmCodeMan() = default;

void TFrmCodeMan::ShowCodeLists() {
    listKind_ = ListKinds().first();
    {
        // Going back to the first tab would fire SelectList if another tab was current; with the
        // signal blocked, the list is loaded once, by the OpenList below.
        const QSignalBlocker block(PageControl1);
        PageControl1->setCurrentIndex(0);
    }
    DBGridEh1->setColumnTitle(0, QStringLiteral("员工职务"));
    OpenList();
    ui::DispFormPos(this, 1);
    ui::services().execDialog(this);
}

void TFrmCodeMan::SelectList(int tab) {
    // QTabBar reports -1 when no tab is current, and that must not be used as an index.
    if (tab < 0 || tab >= ListKinds().size())
        return;
    listKind_ = ListKinds()[tab];
    DBGridEh1->setColumnTitle(0, ListCaptions()[tab]);
    OpenList();
}

// Replaces the rows in the dataset. The refresh button and the tabs are disabled during editing,
// so neither can reload over pending changes.
void TFrmCodeMan::OpenList() {
    dmData->OpenQuery(QStringLiteral("Select * From t_code where F_type = :kind "), *QryTable,
                      {{"kind", listKind_}});
    UpdateCount();
}

void TFrmCodeMan::UpdateCount() {
    StatusPanel3->setText(QStringLiteral("记录数：%1").arg(QryTable->recordCount()));
}

// There is no separate flag: the enabled state of tbNew is the state, so it should be changed
// through SetEditState alone.
bool TFrmCodeMan::Browsing() const {
    return tbNew->isEnabled();
}

// Despite the name, true means browsing and false means editing. The tabs are locked during
// editing because Save stamps listKind_ on the rows, and a tab change would alter it.
void TFrmCodeMan::SetEditState(bool browse) {
    for (QToolButton *b : {tbNew, tbEdit, tbDel, tbExit, tbRefresh, tbPrint})
        b->setEnabled(browse);
    PageControl1->setEnabled(browse);
    tbSave->setEnabled(!browse);
    tbCancel->setEnabled(!browse);
}

void TFrmCodeMan::New() {
    SetEditState(false);
    DBGridEh1->setReadOnly(false);
    QryTable->append();
    DBGridEh1->setFocus();
    // Taken after the append, so the blank new row belongs to the snapshot and cancelling at once
    // does not count as losing a change.
    unchanged_ = rowsState();
}

// Reads by position and leaves the current row where it is. Only F_name is collected, the one
// column the grid lets the user edit.
QStringList TFrmCodeMan::rowsState() const {
    QStringList names;
    for (int pos = 0; pos < QryTable->recordCount(); ++pos)
        names << QryTable->valueAt(pos, "F_name").toString();
    return names;
}

void TFrmCodeMan::Edit() {
    if (QryTable->isEmpty()) {
        ui::ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), ui::mkError);
        return;
    }
    SetEditState(false);
    DBGridEh1->setReadOnly(false);
    DBGridEh1->setFocus();
    unchanged_ = rowsState();
}

void TFrmCodeMan::Save() {
    try {
        // Brings the row still being typed into the dataset, so the loop below sees it and its
        // kind is set too.
        QryTable->post();
        // New rows belong to the list shown.
        const int pos = QryTable->recNo();
        // The loop walks the cursor over the whole list; disabling the controls keeps the grid
        // from following, and the saved position is restored afterwards.
        QryTable->disableControls();
        for (QryTable->first(); !QryTable->eof(); QryTable->next())
            if (QryTable->asString("F_type") != listKind_)
                QryTable->setValue("F_type", listKind_);
        // Settles a kind that the loop may have left pending, before the cursor moves back.
        QryTable->post();
        QryTable->moveTo(pos);
        QryTable->enableControls();
        QryTable->applyUpdates();
    } catch (const db::DbError &e) {
        // The window stays in its edit state with the changes kept, so nothing looks saved
        // that was not.
        if (QryTable->controlsDisabled())
            QryTable->enableControls();
        ui::ShowMess(QStringLiteral("保存失败：") + e.message(), ui::mkError);
        return;
    }
    // Reached only when the updates were applied, so editing ends and others are notified solely
    // after a successful save.
    SetEditState(true);
    DBGridEh1->setReadOnly(true);
    dmData->NotifyMasterDataChanged();
}

// Returns false when the user prefers to go on editing, and then nothing has been touched. While
// browsing the question is skipped.
bool TFrmCodeMan::Cancel() {
    if (!Browsing() && !listparts::confirmDiscard(rowsState() != unchanged_))
        return false;
    SetEditState(true);
    DBGridEh1->setReadOnly(true);
    // The row being edited is abandoned first, then the posted changes that were not yet applied.
    QryTable->cancel();
    QryTable->cancelUpdates();
    return true;
}

// The exit button and closing the window both arrive here. During editing the window closes only
// if Cancel agrees to drop the changes.
void TFrmCodeMan::reject() {
    if (!Browsing() && !Cancel())
        return;
    QDialog::reject();
}

void TFrmCodeMan::Delete() {
    if (QryTable->isEmpty()) {
        ui::ShowMess(QStringLiteral("此表是空表，不需要删除！"), ui::mkInformation);
        return;
    }
    const QString caption = ListCaptions()[PageControl1->currentIndex()];
    // An answer of 2 leaves the row in place; any other goes on to the delete.
    if (ui::ShowMess(QStringLiteral("真的要删除 \"") + caption + "\"" +
                         QryTable->asString("F_name") + QStringLiteral("吗？"),
                     ui::mkQuestion) == 2)
        return;
    try {
        // Takes the row out of the dataset only; applyUpdates carries the removal to the table.
        QryTable->remove();
        QryTable->applyUpdates();
    } catch (const db::DbError &e) {
        ui::ShowMess(QStringLiteral("删除失败：") + e.message(), ui::mkError);
        // The row is already gone from the grid although the table still has it; reloading brings
        // it back and discards the pending removal.
        OpenList();
        return;
    }
    dmData->NotifyMasterDataChanged();
}

void ShowOptionLists(QWidget *parent) {
    // The dialog lives on the stack, so ShowCodeLists has to block until the window is closed.
    TFrmCodeMan dlg(parent);
    dlg.ShowCodeLists();
}
