/*
 * Shows one table as a searchable, sortable, read-only grid whose table, columns, searches, rights
 * and texts come from the description d. The constructor makes the query and initialize() the
 * controls, so initialize() has to run before anything that touches them. RefreshList builds a new
 * statement from the search row, while reopenAt runs the last statement again after a save, delete
 * or audit and looks for the record by its code. The tool-bar buttons, the keys and the double
 * click meet in the same click handlers, which act on QryTable's current row. Sorting lives in
 * sortKey_, sortColumn_ and sortDescending_, and the header mark is redrawn from them after each
 * model reset.
 */
#include "basedata/MasterListForm.h"

#include "basedata/CheckDatePicker.h"
#include "basedata/DlgEditGoodType.h"
#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/SearchText.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Condition.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Leaves the window without controls; the destructor tests DBGridEh1 for that reason.
TMasterListForm::TMasterListForm(const TMasterListDescription &description, QWidget *parent)
    : QWidget(parent), d(description) {
    QryTable = listparts::setUpListWindow(this, d.formName, d.caption, d.table);
}

TMasterListForm::~TMasterListForm() {
    qApp->removeEventFilter(this);
    // The query goes with the child widgets, after this object is gone: the grid's reset for
    // it must not reach this window's slots.
    if (DBGridEh1)
        DBGridEh1->dataModel()->disconnect(this);
}

// The tool bar comes before the grid because buildGrid connects the query's signals to
// updateNavButtons, which uses the tool-bar buttons. createMemberControls runs when bodyLayout
// already holds the grid and the status bar exists, so it can add to either.
void TMasterListForm::initialize() {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildToolBar();
    outer->addWidget(ToolBar1);

    auto *panel = named<QWidget>(this, "Panel1");
    buildSearchRow(panel);
    outer->addWidget(panel);

    buildGrid();
    bodyLayout = new QHBoxLayout;
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(DBGridEh1, 1);
    outer->addLayout(bodyLayout, 1);

    StatusBar1 = listparts::buildStatusBar(this, panels_);
    outer->addWidget(StatusBar1);

    createMemberControls();
    updateNavButtons();
    // The window sees every key first, whichever of its controls has the focus.
    qApp->installEventFilter(this);
    resize(900, 560);
}

void TMasterListForm::buildGrid() {
    DBGridEh1 = named<grid::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setDataSet(QryTable);
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Without described columns the grid is left with the columns it has by itself.
    if (!d.columns.empty())
        DBGridEh1->setColumns(d.columns);
    // The key is handed over as a function, so it is read when the layout is saved and not now.
    const listparts::LayoutPopup popup =
        listparts::addLayoutPopup(DBGridEh1, this, [this] { return d.layoutKey; });
    N1 = popup.N1;
    N2 = popup.N2;

    // Disabled records stay listed when asked for, drawn red on the button face.
    DBGridEh1->setCellStyleHook([this](int pos, int, grid::CellStyle &style) {
        // The row is asked for by pos, since the cell being drawn is mostly not in the current
        // row. The hasField test covers a query that is not open or does not return the field.
        if (!d.inactiveField.isEmpty() && QryTable->hasField(d.inactiveField) &&
            QryTable->valueAt(pos, d.inactiveField).toBool()) {
            style.foreground = Qt::red;
            style.background = palette().color(QPalette::Button);
        }
    });
    connect(DBGridEh1, &grid::DataGrid::titleClicked, this, &TMasterListForm::titleClick);
    // A reopened or re-sorted query resets the grid's header; the mark is put back after it.
    connect(DBGridEh1->dataModel(), &QAbstractItemModel::modelReset, this,
            &TMasterListForm::showSortMark);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this,
            &TMasterListForm::listDoubleClicked);
    // Both signals are needed: one follows moves between rows, the other a query that was opened
    // again or sorted, where the ends of the list may have changed.
    connect(QryTable, &db::DataSet::currentChanged, this, &TMasterListForm::updateNavButtons);
    connect(QryTable, &db::DataSet::resetDone, this, &TMasterListForm::updateNavButtons);
    DBGridEh1->onKeyPress = [this](QKeyEvent *e) {
        return listparts::moveToNextColumn(DBGridEh1, e);
    };
}

void TMasterListForm::buildToolBar() {
    ToolBar1 = named<QToolBar>(this, "ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    auto button = [this](const char *name, const QString &caption, const char *icon) {
        return listparts::addToolButton(ToolBar1, name, caption, icon);
    };
    tbNew = button("tbNew", QStringLiteral("新增"), "document-new");
    tbEdit = button("tbEdit", QStringLiteral("修改"), "document-edit");
    tbDel = button("tbDel", QStringLiteral("删除"), "edit-delete");
    // tbCheck and tbFcheck exist only for a list with d.audit, so code that uses them has to make
    // sure of d.audit first.
    if (d.audit) {
        tbCheck = button("tbCheck", QStringLiteral("审核"), "dialog-ok-apply");
        tbFcheck = button("tbFcheck", QStringLiteral("反审"), "edit-undo");
    }
    ToolBar1->addSeparator();
    // The eight names must stand in the order of NavigationButtons. They share one type, so two
    // swapped names would still compile and just exchange their actions.
    std::tie(tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbset, tbExport, tbExit) =
        listparts::addNavigationButtons(ToolBar1, QStringLiteral("tbExport"), d.exportCaption);

    // 0 opens the editor for a new record, 1 for the current one (tbEditClick).
    connect(tbNew, &QToolButton::clicked, this, [this] { openEditor(0); });
    connect(tbEdit, &QToolButton::clicked, this, &TMasterListForm::tbEditClick);
    connect(tbDel, &QToolButton::clicked, this, &TMasterListForm::tbDelClick);
    connect(tbFirst, &QToolButton::clicked, this, [this] {
        if (hasRows())
            QryTable->first();
    });
    connect(tbPrior, &QToolButton::clicked, this, [this] {
        if (hasRows())
            QryTable->prior();
    });
    connect(tbNext, &QToolButton::clicked, this, [this] {
        if (hasRows())
            QryTable->next();
    });
    connect(tbLast, &QToolButton::clicked, this, [this] {
        if (hasRows())
            QryTable->last();
    });
    connect(tbPrint, &QToolButton::clicked, this, &TMasterListForm::tbPrintClick);
    connect(tbset, &QToolButton::clicked, this, &TMasterListForm::tbsetClick);
    connect(tbExport, &QToolButton::clicked, this, &TMasterListForm::tbExportClick);
    connect(tbExit, &QToolButton::clicked, this, &QWidget::close);
    // The designer changes the template every workstation prints: the design right, as in the
    // document windows. A record is deleted only by an operator who may edit it.
    tbset->setEnabled(session().CanSet);
    // A list printed as its grid has no template to design.
    listparts::setToolButtonVisible(ToolBar1, tbset, !d.templateName.isEmpty());
    // A right the description leaves out counts as given: with no newRight the button is enabled,
    // with a newRight returning false it is not. The rights are asked once, while the bar is
    // built.
    tbNew->setEnabled(!d.newRight || d.newRight());
    tbEdit->setEnabled(!d.changeRight || d.changeRight());
    tbDel->setEnabled(deleteRightGiven());
    if (d.audit) {
        tbCheck->setEnabled(!d.audit->right || d.audit->right());
        // Reversing an audit is reserved to the built-in operator.
        listparts::setToolButtonVisible(ToolBar1, tbFcheck, session().isSuperUser());
        connect(tbCheck, &QToolButton::clicked, this, &TMasterListForm::tbCheckClick);
        connect(tbFcheck, &QToolButton::clicked, this, &TMasterListForm::tbFcheckClick);
    }
}

// Asks deleteRight if there is one, otherwise editRight, and allows deletion when neither is
// described. With only an editRight that returns false, deletion is refused. The modify button
// goes by changeRight, which plays no part here.
bool TMasterListForm::deleteRightGiven() const {
    if (d.deleteRight)
        return d.deleteRight();
    return !d.editRight || d.editRight();
}

void TMasterListForm::buildSearchRow(QWidget *panel) {
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(new QLabel(QStringLiteral("查询类型："), panel));
    ComboBox1 = named<QComboBox>(panel, "ComboBox1");
    for (const auto &s : d.searches)
        ComboBox1->addItem(s.caption);
    // Index -1 means no search column, and searchCondition then adds nothing. The index is set
    // before the signal is connected below, because searchColumnChanged uses Edit1 and ComboBox2,
    // which are created further down.
    ComboBox1->setCurrentIndex(d.searches.empty() || !d.searchChosenAtShow ? -1 : 0);
    row->addWidget(ComboBox1);
    row->addWidget(new QLabel(QStringLiteral("查询内容："), panel));
    Edit1 = named<QLineEdit>(panel, "Edit1");
    Edit1->setMinimumWidth(160);
    row->addWidget(Edit1);
    ComboBox2 = named<QComboBox>(panel, "ComboBox2");
    ComboBox2->setMinimumWidth(160);
    ComboBox2->hide();
    row->addWidget(ComboBox2);
    // The two pickers are created only for a list with a date column, so other methods test the
    // pointers before using them.
    if (!d.dateColumn.isEmpty()) {
        row->addWidget(new QLabel(QStringLiteral("日期："), panel));
        dtpFromDate = named<TCheckDatePicker>(panel, "dtpFromDate");
        dtpToDate = named<TCheckDatePicker>(panel, "dtpToDate");
        // The range offered runs from the first of the current month to today: opened on the 17th,
        // it covers the 1st to the 17th.
        const QDate today = QDate::currentDate();
        dtpFromDate->setDate(QDate(today.year(), today.month(), 1));
        dtpToDate->setDate(today);
        row->addWidget(dtpFromDate);
        row->addWidget(new QLabel(QStringLiteral("至"), panel));
        row->addWidget(dtpToDate);
    }
    SpeedButton1 = named<QToolButton>(panel, d.searchButton);
    SpeedButton1->setIcon(QIcon::fromTheme("edit-find"));
    SpeedButton1->setText(QStringLiteral("查询"));
    SpeedButton1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    row->addWidget(SpeedButton1);
    CheckBox2 = named<QCheckBox>(panel, "CheckBox2");
    CheckBox2->setText(d.inactiveCaption);
    CheckBox2->setVisible(!d.inactiveField.isEmpty());
    row->addWidget(CheckBox2);
    row->addStretch();

    connect(ComboBox1, &QComboBox::currentIndexChanged, this,
            &TMasterListForm::searchColumnChanged);
    connect(SpeedButton1, &QToolButton::clicked, this, &TMasterListForm::RefreshList);
    // clicked answers the operator's click, whereas setting the box from code with setChecked does
    // not run the query.
    connect(CheckBox2, &QCheckBox::clicked, this, &TMasterListForm::RefreshList);
}

// Swaps the free text box for a list of values when the chosen column has a valuesSql. Both inputs
// are emptied, so a text meant for the previous column cannot narrow the next search.
void TMasterListForm::searchColumnChanged() {
    const int i = ComboBox1->currentIndex();
    const bool values =
        i >= 0 && i < int(d.searches.size()) && !d.searches[size_t(i)].valuesSql.isEmpty();
    Edit1->clear();
    ComboBox2->clear();
    if (values)
        dmData->FillCombo(d.searches[size_t(i)].valuesSql, ComboBox2);
    // Qt selects the first entry when items go into an empty combo box. Without this reset that
    // value would narrow the list although nobody chose it.
    ComboBox2->setCurrentIndex(-1);
    Edit1->setVisible(!values);
    ComboBox2->setVisible(values);
}

// Returns the piece of the where clause for the search row and adds its values to params.
// RefreshList appends the text as it is, so it has to bring its own leading "and" and closing
// space. Without a chosen column or a text to search for, params stays untouched.
QString TMasterListForm::searchCondition(db::Params &params) const {
    const int i = ComboBox1->currentIndex();
    if (i < 0 || i >= int(d.searches.size()))
        return QString();
    const TMasterSearch &s = d.searches[size_t(i)];
    // The text is read from whichever input searchColumnChanged shows for this column.
    const QString text =
        (s.valuesSql.isEmpty() ? Edit1->text() : ComboBox2->currentText()).trimmed();
    // An empty text lists every row, also those whose column holds nothing, unless the list
    // keeps only the rows whose column holds something.
    if (text.isEmpty())
        return d.emptySearchKeepsFilled ? QStringLiteral("and %1 is not null ").arg(s.field)
                                        : QString();
    // The parameters collected so far go into the condition and come back with the new one added,
    // so text and values stay together. The typed text travels as a parameter and not as part of
    // the statement.
    db::Condition c(std::move(params));
    c.addValue(s.field, s.prefix ? db::Match::Prefix : db::Match::Contains, text);
    params = c.params();
    return c.text();
}

// Returns without touching the shown list when the window is not ready or the search text does not
// fit. Otherwise the parts are joined in a fixed order: base condition, search, dates, active
// records, extra conditions, order.
void TMasterListForm::RefreshList() {
    if (!listReady() || !SearchTextFits(Edit1->text().trimmed()))
        return;
    db::Params params;
    // baseCondition must not be empty, because the later parts start with "and". Giving arg() both
    // texts in one call replaces them in a single pass, so a %1 inside the condition would not be
    // filled with the table name.
    QString sql = QStringLiteral("select * from %1 where %2 ").arg(d.table, baseCondition(params));
    sql += searchCondition(params);
    // Each end of the range counts only while its picker is ticked, so a list can be open on one
    // side. Both limits belong to the range.
    if (dtpFromDate && dtpFromDate->checked()) {
        sql += QStringLiteral("and %1 >= :FromDate ").arg(d.dateColumn);
        params.push_back({"FromDate", dtpFromDate->date().toString("yyyy-MM-dd")});
    }
    if (dtpToDate && dtpToDate->checked()) {
        sql += QStringLiteral("and %1 <= :ToDate ").arg(d.dateColumn);
        params.push_back({"ToDate", dtpToDate->date().toString("yyyy-MM-dd")});
    }
    if (!d.inactiveField.isEmpty() && !CheckBox2->isChecked())
        sql += QStringLiteral("and (%1 = 0) ").arg(d.inactiveField);
    // Last piece of the where clause: a text returned here must start with "and" and end with a
    // space, as "order by" follows directly.
    sql += extraConditions(params);
    sql += QStringLiteral("order by ") + d.orderBy;
    // A new statement starts in its own order; a re-open after a save or delete keeps the
    // operator's sort.
    sortColumn_ = -1;
    // With the key cleared, the next title click starts in the default direction instead of
    // reversing the old one. This has to precede OpenQuery, since the model reset it brings runs
    // showSortMark, which reads the sort fields.
    sortKey_.clear();
    QryTable->setSort(QString());
    dmData->OpenQuery(sql, *QryTable, params);
    setStatusText(2, QStringLiteral("记录数：") + QString::number(QryTable->recordCount()));
}

// Shows the list again after a change and goes to the record with this code. The last statement is
// run as it was, so search boxes altered since then have no effect until the next RefreshList.
void TMasterListForm::reopenAt(const QString &code) {
    if (QryTable->sql().isEmpty()) {
        // A record saved before the list was ever built: the list is built now, so that the
        // operator sees what was saved.
        readyForFirstListing();
        RefreshList();
        // RefreshList may have declined to run, in which case there is no row to look for.
        if (!QryTable->active())
            return;
    } else {
        QryTable->close();
        try {
            QryTable->open();
        } catch (const db::DbError &) {
            ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
            return;
        }
    }
    // The record may be missing from the result, for example when the search in force does not
    // match it; the list then starts at its first row.
    if (!QryTable->locate("F_code", code, true))
        QryTable->first();
    setStatusText(2, QStringLiteral("记录数：") + QString::number(QryTable->recordCount()));
}

bool TMasterListForm::hasRows() const {
    return QryTable->active() && !QryTable->isEmpty();
}

// nullopt means nothing was attempted: the operator declined, gave no category or had no rows
// selected. A list holds the keys of the rows that could not be changed, so an empty one means
// that all were.
std::optional<QStringList> TMasterListForm::changeSelectedCategory(const QString &field,
                                                                   const QString &keyField) {
    if (ui::ShowMess(QStringLiteral("真的要改变当前所选货品的类型吗？"), ui::mkQuestion) == 2)
        return std::nullopt;
    const QString path = AskGoodsCategory(this);
    if (path.trimmed().isEmpty())
        return std::nullopt;
    const QModelIndexList rows = DBGridEh1->selectionModel()->selectedRows();
    if (rows.isEmpty() || !hasRows()) {
        ui::ShowMess(QStringLiteral("请选择需要更改类型的货品资料！"), ui::mkInformation);
        return std::nullopt;
    }
    // Only the record changes: the category copied into document lines stays. The list is not
    // rebuilt, so moved rows stay in view.
    std::vector<int> positions;
    // Row numbers are copied out first because moving and posting below can change the selection
    // and the model, and a QModelIndex must not be kept across such changes.
    for (const QModelIndex &i : rows)
        positions.push_back(i.row());
    QStringList unchanged;
    for (int pos : positions) {
        // Rows are posted one by one. A failure cancels its own row, notes the key and goes on,
        // and rows posted earlier stay changed.
        QryTable->moveTo(pos);
        try {
            QryTable->setValue(field, path);
            QryTable->post();
        } catch (const std::exception &) {
            QryTable->cancel();
            unchanged << QryTable->asString(keyField);
        }
    }
    return unchanged;
}

// A panel number out of range gives an empty text here and is ignored in setStatusText, so callers
// need not check it.
QString TMasterListForm::statusText(int panel) const {
    return panel >= 0 && panel < int(panels_.size()) ? panels_[size_t(panel)]->text() : QString();
}

void TMasterListForm::setStatusText(int panel, const QString &text) {
    if (panel >= 0 && panel < int(panels_.size()))
        panels_[size_t(panel)]->setText(text);
}

// Printing and designing both take the file name from here, so an operator designs the same
// variant that the list prints for him.
QString TMasterListForm::templateFile() const {
    return d.templateName + (d.priceVariant ? session().PriceHiddenSuffix : QString());
}

// First and prior are offered away from the first row, next and last away from the last.
void TMasterListForm::updateNavButtons() {
    listparts::updateNavButtons(*QryTable, tbFirst, tbPrior, tbNext, tbLast);
}

// The column may lie outside the grid's columns, so it is checked before its field is read.
void TMasterListForm::titleClick(int column) {
    if (column < 0 || column >= DBGridEh1->columnCount())
        return;
    sortListBy(DBGridEh1->column(column).fieldName, column);
}

// Sorts by a field, either from a title click (column 0 or higher) or without a column (negative),
// when no title is marked.
void TMasterListForm::sortListBy(const QString &field, int column) {
    if (!QryTable->active() || field.isEmpty())
        return;
    // The key tells a repeated request from a new one. The column number keeps two columns on the
    // same field apart; without a column the field name serves, in lower case so that its spelling
    // does not matter.
    const QString key = column >= 0 ? QString::number(column) : field.toLower();
    // Say sortDescendingFirst is false: the first click on column 2 sorts ascending, the second
    // descending, and a click on column 3 starts ascending again.
    sortDescending_ = sortKey_ == key ? !sortDescending_ : d.sortDescendingFirst;
    // The key and the column are stored before setSort, because the reset it causes runs
    // showSortMark. The memo branch sorts nothing and gets no reset, so it calls showSortMark
    // itself.
    sortKey_ = key;
    sortColumn_ = column;
    // Memo columns take the mark but keep the row order.
    if (field.toLower().contains("mem"))
        showSortMark();
    else
        QryTable->setSort(field + (sortDescending_ ? " DESC" : " ASC"));
}

// Goes through the button, so a double click opens nothing for an operator whose tbEdit is
// disabled.
void TMasterListForm::listDoubleClicked() {
    if (tbEdit->isEnabled())
        tbEdit->click();
}

// Draws the mark from the stored sort state. A column of -1, or one past the grid's present
// columns, hides it.
void TMasterListForm::showSortMark() {
    QHeaderView *h = DBGridEh1->horizontalHeader();
    if (sortColumn_ < 0 || sortColumn_ >= DBGridEh1->columnCount()) {
        h->setSortIndicatorShown(false);
        return;
    }
    h->setSortIndicatorShown(true);
    h->setSortIndicator(sortColumn_, sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TMasterListForm::tbEditClick() {
    if (!hasRows()) {
        ui::ShowMess(QStringLiteral("此表为空，没有记录需要修改！"), ui::mkError);
        return;
    }
    if (d.audit && QryTable->asBool(d.audit->flagField)) {
        ui::ShowMess(QStringLiteral("此单据已经审核，不能再修改！"), ui::mkWarning);
        return;
    }
    openEditor(1);
}

// The right is asked again here, since the button's state was set when the tool bar was built.
void TMasterListForm::tbDelClick() {
    if (!hasRows() || !deleteRightGiven())
        return;
    const QString code = QryTable->asString("F_Code");
    // The first function returns the reason that forbids deletion, empty when there is none, and
    // an audited record is reported before any other use. The second asks the operator, the third
    // deletes. If deleteCurrent returns false, afterDelete is skipped and false is passed on.
    const TdmData::DeleteOutcome done = dmData->DeleteInUseCheck(
        [this] {
            const QString audited = auditedUse();
            return audited.isEmpty() ? currentUse() : audited;
        },
        [this] {
            // Any answer but 2 goes ahead.
            if (d.deleteAsksQuestion)
                return ui::ShowMess(deleteConfirmText(), ui::mkQuestion) != 2;
            return ui::services().confirm(deleteConfirmText(), QStringLiteral("系统提示"));
        },
        [this, &code] {
            if (!deleteCurrent())
                return false;
            afterDelete(code);
            return true;
        });
    if (!done.use.isEmpty())
        ui::ShowMess(done.use, ui::MessKind(d.inUseKind));
    // After a refusal or a declined question nothing was deleted, so the list keeps its rows and
    // its position.
    if (!done.deleted)
        return;
    dmData->NotifyMasterDataChanged();
    reopenAt(QString());
}

// Gives the text that refuses deletion, or an empty one when the list has no audit or the row is
// not audited.
QString TMasterListForm::auditedUse() const {
    if (!d.audit)
        return QString();
    // Read from the table: another workstation may have audited the row since it was listed.
    const bool audited =
        dmData->ReadInt(
            QStringLiteral("select %1 from %2 where F_ID = :id").arg(d.audit->flagField, d.table),
            {{"id", QryTable->asInt("F_ID")}}) != 0;
    return audited ? QStringLiteral("此单据已经审核，不能再删除！") : QString();
}

// d.audit is used without a test because this handler is connected only when it is set.
void TMasterListForm::tbCheckClick() {
    if (!hasRows() || !tbCheck->isEnabled())
        return;
    if (QryTable->asBool(d.audit->flagField)) {
        ui::ShowMess(QStringLiteral("此单据已经审核！"), ui::mkWarning);
        return;
    }
    // Just the answer 1 audits; whatever else comes back leaves the record alone.
    if (ui::ShowMess(QStringLiteral("审核记帐以后，单据不能再修改，真的要审核记帐吗？"),
                     ui::mkQuestion) != 1)
        return;
    setAudited(true);
}

void TMasterListForm::tbFcheckClick() {
    // The button shows for the built-in operator only; the handler asks again.
    if (!hasRows() || !session().isSuperUser())
        return;
    if (!QryTable->asBool(d.audit->flagField)) {
        ui::ShowMess(QStringLiteral("此单据不需要反审核！"), ui::mkWarning);
        return;
    }
    if (ui::ShowMess(QStringLiteral("此单据已经经过审核，真的要反审核此单吗？"), ui::mkQuestion) !=
        1)
        return;
    setAudited(false);
}

// The code is read first because reopening loses the position, and reopenAt needs it to return to
// the same record. Without a change function the list is merely opened again.
void TMasterListForm::setAudited(bool audited) {
    const QString code = QryTable->asString("F_Code");
    if (d.audit->change)
        d.audit->change(code, audited);
    reopenAt(code);
}

// Deletes by the F_ID of the current row, so that row must not move between the question and this
// call. The true it returns lets tbDelClick go on to afterDelete.
bool TMasterListForm::deleteCurrent() {
    db::exec(QStringLiteral("delete from %1 where F_ID = :id").arg(d.table),
             {{"id", QryTable->asInt("F_ID")}}, dmData->ADOcnn());
    return true;
}

void TMasterListForm::printList() {
    // Without a template the grid itself is printed, under the title and the ticked dates. An
    // unticked end is passed as a null date together with false, so the printed range matches the
    // pickers.
    if (d.templateName.isEmpty()) {
        const bool from = dtpFromDate && dtpFromDate->checked();
        const bool to = dtpToDate && dtpToDate->checked();
        dmData->PrintGrid(DBGridEh1, d.printTitle,
                          TdmData::DateRangeText(from ? dtpFromDate->date() : QDate(), from,
                                                 to ? dtpToDate->date() : QDate(), to),
                          QStringLiteral("date"), 0);
        return;
    }
    // A template is printed only when there are rows to fill it.
    if (hasRows())
        dmData->PrintList(templateFile(), QryTable);
}

void TMasterListForm::designList() {
    dmData->DesignList(templateFile(), QryTable, TListVariables::CompanyAndDate);
}

void TMasterListForm::tbPrintClick() {
    printList();
}

void TMasterListForm::tbsetClick() {
    designList();
}

void TMasterListForm::tbExportClick() {
    // Some lists may be exported with their headings alone; exportNeedsRows tells which may not.
    if (d.exportNeedsRows && !hasRows())
        return;
    dmData->ExportGrid(DBGridEh1, d.exportName, 1);
}

void TMasterListForm::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // The stored layout is loaded on the first show only. Loading it again whenever the window
    // reappears would undo column changes the operator has not saved.
    if (shown_)
        return;
    shown_ = true;
    dmData->LoadGridLayout(DBGridEh1, d.layoutKey);
    setStatusText(3, QStringLiteral("Kestrow软件  "));
    // Comes after the layout, so whatever listShown does finds the grid in its final form.
    listShown();
}

bool TMasterListForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // The filter sees the key presses of the whole application. Keys for other windows, or while
    // this one is disabled, are left alone.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != this && !isAncestorOf(w)) || !isEnabled())
        return false;
    // save and cancel stay null because this window edits nothing in place, which leaves Esc to
    // the exit button. The initializers must keep the order in which ListKeyButtons declares its
    // members.
    const listparts::ListKeyButtons buttons{.newButton = tbNew,
                                            .edit = tbEdit,
                                            .del = tbDel,
                                            .exit = tbExit,
                                            .first = tbFirst,
                                            .prior = tbPrior,
                                            .next = tbNext,
                                            .last = tbLast};
    // A true result stops the key before the focused control sees it.
    return listparts::handleListKey(buttons, DBGridEh1, watched, static_cast<QKeyEvent *>(event),
                                    [this] { focusNextChild(); });
}
