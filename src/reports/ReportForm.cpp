/*
 * Runs a report window from a description: it builds the tool bar, filter panel, grids and status
 * bar, opens the result and acts on the rows shown. tbQueryClick starts a run, as a plain query or
 * as a statistics run that first fills work tables, and both end in afterRun. Navigation,
 * printing, export and row opening go through currentQuery and currentGrid, so the page showing in
 * rpcList decides what they act on. Results may still be loading after a run returns, so work that
 * needs all rows calls wholeResult first. initialize must have run before the handlers, since it
 * creates the widgets they use.
 */
#include "reports/ReportForm.h"

#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/ActionRegistry.h"
#include "core/DocKinds.h"
#include "core/DocumentWindows.h"
#include "core/OpenAtDocument.h"
#include "core/SaveFailure.h"
#include "core/Session.h"
#include "platform/db/GroupSums.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/Report.h"
#include "platform/ui/Services.h"
#include "basedata/CheckDatePicker.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace {

const QColor PaleOrange(255, 227, 200);

// Multi-line editors are told apart from other text boxes because they need Enter for a new line,
// while elsewhere handleKey uses it to move the focus.
bool isMemo(QObject *o) {
    return qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QTextEdit *>(o);
}

bool isTextBox(QObject *o) {
    if (qobject_cast<QLineEdit *>(o) || isMemo(o))
        return true;
    // A combo box that can't be typed in doesn't count, so Home and End still move through the
    // records while it has the focus.
    auto *combo = qobject_cast<QComboBox *>(o);
    return combo && combo->isEditable();
}

// Restores the normal cursor and hides the bar however a statistics run ends.
class RunGuard {
public:
    // Override cursors form a stack in Qt, so the flag is kept to make sure the destructor pops
    // exactly what was pushed here.
    RunGuard(QProgressBar *bar, bool hourglass) : bar_(bar), hourglass_(hourglass) {
        if (hourglass_)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~RunGuard() {
        bar_->hide();
        if (hourglass_)
            QApplication::restoreOverrideCursor();
    }

private:
    QProgressBar *bar_;
    bool hourglass_;
};

} // namespace

TReportForm::TReportForm(const TReportDescription &description, QWidget *parent)
    : QWidget(parent), d(description) {
    // The data sets are obtained here and the widgets later in initialize, because initialize
    // calls createMemberControls, and a virtual call made from this constructor would not reach
    // the member's override.
    QryTable = listparts::setUpListWindow(this, d.formName, d.caption, QString());
    if (!d.secondLayoutKey.isEmpty())
        QryTable1 = named<db::DataSet>(this, "QryTable1");
}

TReportForm::~TReportForm() {
    // The filter goes before the fields and child widgets are destroyed, so no application event
    // reaches a half-destroyed window.
    qApp->removeEventFilter(this);
}

void TReportForm::initialize() {
    auto *outer = outer_ = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    buildToolBar();
    outer->addWidget(ToolBar1);
    buildPanel();
    outer->addWidget(GroupBox1);

    rpcList = named<QStackedWidget>(this, "rpcList");
    // The order of adding matters: this grid becomes page 0 and the second one page 1, the numbers
    // currentGrid, currentQuery and showGrid rely on.
    DBGridEh1 = buildGrid("DBGridEh1", QryTable, d.layoutKey, d.columns);
    rpcList->addWidget(DBGridEh1);
    if (QryTable1) {
        DBGridEh2 = buildGrid("DBGridEh2", QryTable1, d.secondLayoutKey, d.secondColumns);
        rpcList->addWidget(DBGridEh2);
    }
    outer->addWidget(rpcList, 1);
    // The grids are built even for a window without a result grid and merely hidden, so
    // currentGrid, currentQuery and addResultWidget work the same way there.
    if (!d.resultGrid) {
        rpcList->hide();
        for (QToolButton *b : {tbFirst, tbPrior, tbNext, tbLast, tbExport})
            hideToolButton(b);
    } else if (!d.exportShown) {
        hideToolButton(tbExport);
    }

    ProgressBar1 = named<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->hide();
    outer->addWidget(ProgressBar1);
    StatusBar = listparts::buildStatusBar(this, panels_);
    StatusBar->setObjectName("StatusBar");
    // There is one width per status panel, and the loop below runs over panels_, so panels_ may
    // hold no more than these four. The alignment set on panels_[3] needs at least four.
    const int widths[] = {150, 150, 100, 50};
    for (size_t i = 0; i < panels_.size(); ++i)
        panels_[i]->setMinimumWidth(widths[i]);
    panels_[3]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outer->addWidget(StatusBar);

    // A large result shows its first rows at once and the rest as they come in.
    if (d.resultGrid)
        for (db::DataSet *q : {QryTable, QryTable1})
            if (q) {
                q->setLoadInSlices(true);
                // Both data sets report their progress, and each connection passes its own one, so
                // that showRecordCount can ignore the one whose page is not showing.
                connect(q, &db::DataSet::loadProgress, this, [this, q] { showRecordCount(*q); });
                connect(q, &db::DataSet::loadFinished, this, [this, q] { showRecordCount(*q); });
                connect(q, &db::DataSet::loadFailed, this, [this, q](const QString &) {
                    showRecordCount(*q);
                    ui::ShowMess(TdmData::OpenFailedText(), ui::mkError);
                });
            }

    if (d.blankUnsetCustomDates || !d.displayTexts.empty())
        for (db::DataSet *q : {QryTable, QryTable1})
            if (q)
                q->onGetText = [this](const db::DataSet &rows, int pos, int column) {
                    return displayText(rows, pos, column);
                };

    // Members add to controls that already exist, so this comes after the grids, progress bar and
    // status bar are built and before formShow.
    createMemberControls();
    // The window sees every key first, whichever of its controls has the focus.
    qApp->installEventFilter(this);
    resize(900, 560);
    formShow();
}

QString TReportForm::displayText(const db::DataSet &rows, int pos, int column) const {
    // The name is lower-cased before the lookup, so keys in displayTexts must be lower case to
    // match; a column F_RQ1 is found as f_rq1.
    const QString name = rows.field(column).name.toLower();
    const QVariant value = rows.valueAt(pos, column);
    if (auto it = d.displayTexts.find(name); it != d.displayTexts.end())
        return it->second(value);
    // The comparison is between texts, not dates. A value sorting below the floor gives an empty
    // but non-null string, which blanks the cell, whereas the null string returned at the end
    // means that the plain value is shown.
    if (d.blankUnsetCustomDates && (name == "f_rq1" || name == "f_rq2" || name == "f_rq3"))
        return value.toString() < DisplayDateFloor ? QStringLiteral("") : value.toString();
    return QString();
}

// ---- runs -------------------------------------------------------------------------------------

void TReportForm::setNavButtons(bool enabled) {
    // Buttons in hiddenButtons_ stay off whatever is asked for, which matters because the keyboard
    // shortcuts test only whether a button is enabled. Query and exit are left alone, so a run can
    // still be started.
    for (QToolButton *b : {tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbExport})
        b->setEnabled(enabled && !hiddenButtons_.contains(b));
    // Designing a template needs the design right.
    tbset->setEnabled(enabled && session().CanSet && !hiddenButtons_.contains(tbset));
}

void TReportForm::tbQueryClick() {
    // A new run stops the load of the last one rather than reading the rest of it first.
    for (db::DataSet *q : {QryTable, QryTable1})
        if (q && q->loading())
            q->close();
    // Forgetting the markers makes the first title click after a run start from the up marker
    // again, matching the sort that the run clears.
    markers_.clear();
    // The buttons go on before the outcome of the run is known, so after a failed run they are on
    // with no open result. That is why tbsetClick and tbExportClick test active() themselves.
    setNavButtons(true);
    if (d.kind == TReportKind::Statistics)
        runStatistics();
    else
        runQuery();
}

void TReportForm::runQuery() {
    db::Params params;
    const QString sql = resultStatement(params);
    db::DataSet *result = currentQuery();
    // A sort left from an earlier title click would override the statement's own order, so it is
    // cleared before the rows arrive.
    result->setSort(QString());
    if (!openResult(*result, sql, params))
        return;
    afterRun(*result);
}

bool TReportForm::openResult(db::DataSet &result, const QString &sql, const db::Params &params) {
    return dmData->OpenQuery(sql, result, params);
}

bool TReportForm::openGroupsInOrder(db::DataSet &result, const QString &sql,
                                    const db::Params &params, const QString &lines,
                                    const db::Params &lineParams,
                                    const std::vector<bool> &asWritten,
                                    std::function<void(std::vector<QVariant> &values)> figures) {
    try {
        result.close();
        result.setConnection(&dmData->ADOcnn());
        // The reader is shared because the lambda below keeps it alive after this function
        // returns, when later rows are still being produced.
        auto groups = std::make_shared<db::groupsums::GroupsInOrder>(
            lines, lineParams, int(asWritten.size()), asWritten, dmData->ADOcnn());
        result.openProduced(sql, params,
                            [groups, figures](std::vector<QVariant> &values) {
                                // The width is noted before next() fills the row with keys and
                                // sums, then restored so that figures finds a place for its
                                // columns. With 2 keys, 3 sums and 1 worked-out column, a row of 5
                                // values grows back to 6, the last one an invalid QVariant until
                                // figures sets it.
                                const size_t columns = values.size();
                                if (!groups->next(values))
                                    return false;
                                values.resize(columns);
                                if (figures)
                                    figures(values);
                                return true;
                            });
        return true;
    } catch (const db::DbError &) {
        // This covers errors thrown while opening. Once this function has returned, the catch no
        // longer applies; the loadFailed handler connected in initialize shows the same message.
        ui::ShowMess(TdmData::OpenFailedText(), ui::mkError);
        return false;
    }
}

void TReportForm::runStatistics() {
    // The test comes before the guard, so a refused run changes neither the cursor nor the
    // progress bar and leaves the previous result on screen.
    if (!readyToRun())
        return;
    RunGuard guard(ProgressBar1, d.statistics.hourglass);
    ProgressBar1->setMaximum(d.statistics.progressMax);
    // The bar starts at 1 and runStep adds 1 per statement, so after three steps it stands at 4.
    // QProgressBar ignores values above its maximum, so extra steps leave it full.
    ProgressBar1->setValue(1);
    ProgressBar1->setVisible(d.statistics.progressBar);
    db::DataSet *result = currentQuery();
    bool filled = false;
    try {
        // The work tables must be complete before fillResult or the result statement reads them.
        // An error in any step skips the rest of the run, and the guard still hides the bar.
        buildWorkTable();
        result->setSort(QString());
        filled = fillResult(*result);
    } catch (const db::DbError &e) {
        // Another workstation's long write says so in words a clerk reads, not the engine's.
        ui::ShowMess(failureText(e, e.message()), ui::mkError);
        return;
    }
    // This lies outside the try block because OpenQuery reports failure by its return value. A
    // member that filled the result itself skips the statement.
    if (!filled) {
        db::Params params;
        const QString sql = resultStatement(params);
        if (!dmData->OpenQuery(sql, *result, params))
            return;
    }
    // The filter is set again after each run, so the new rows follow the current state of the
    // check box.
    applyShowAllFilter();
    ProgressBar1->setValue(d.statistics.progressMax);
    afterRun(*result);
}

void TReportForm::afterRun(db::DataSet &result) {
    showRecordCount(result);
}

void TReportForm::showRecordCount(const db::DataSet &result) {
    // Load signals come from both data sets, so the address is compared with the one showing;
    // otherwise a load on the hidden page would overwrite the count. With 500 rows read so far the
    // panel says 记录数/500 读取中…, and without the suffix once loading is over.
    if (!d.recordCountStatus || &result != currentQuery())
        return;
    setStatusText(2, result.loading()
                         ? QStringLiteral("记录数/%1 读取中…").arg(result.recordCount())
                         : QStringLiteral("记录数/%1").arg(result.recordCount()));
}

db::DataSet &TReportForm::wholeResult() {
    // The reference is to the data set of the page showing now, so it must be fetched again after
    // showGrid.
    db::DataSet &q = *currentQuery();
    if (!q.loading())
        return q;
    // Whatever works on the whole result waits for the rest, and says so meanwhile.
    setStatusText(2, QStringLiteral("正在读取全部记录…"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    q.finishLoad();
    QApplication::restoreOverrideCursor();
    return q;
}

void TReportForm::runStep(const QString &sql, const db::Params &params) {
    // A database error is not caught here: it passes up through buildWorkTable to runStatistics,
    // which tells the user and ends the run, and the bar does not advance.
    db::exec(sql, params, dmData->ADOcnn());
    ProgressBar1->setValue(ProgressBar1->value() + 1);
}

// For statistics the parameters stay empty, so the panel's filters have no effect unless
// buildWorkTable has already applied them. For a query the select ends inside its where clause, so
// the conditions must follow it directly, before grouping and order.
QString TReportForm::resultStatement(db::Params &params) {
    if (d.kind == TReportKind::Statistics)
        return d.select + d.orderBy;
    const db::Condition c = queryConditions();
    params = c.params();
    return d.select + c.text() + d.groupBy + d.orderBy;
}

db::Condition TReportForm::queryConditions() {
    db::Condition c;
    c.add(depotRestrictionText(d.depotRestriction));
    TConditionOptions o;
    // When the statement already reads the goods lines, their controls become plain conditions on
    // its columns; otherwise they go into a sub-select over the line table.
    o.goodsSubselect = !d.goodsOnLines;
    c.addGroup(QString(), filterConditions(o), QString());
    memberConditions(c);
    return c;
}

db::Condition TReportForm::headerConditions() {
    db::Condition c;
    c.add(depotRestrictionText(d.depotRestriction));
    TConditionOptions o;
    // An empty column name leaves a control out. Here the goods-line controls are dropped and in
    // lineConditions all the others, so a filter lands on exactly one side and none is applied
    // twice or lost.
    for (const TFilterControl &f : d.filters)
        if (f.goodsLine)
            o.columns[f.control] = QString();
    c.addGroup(QString(), filterConditions(o), QString());
    memberConditions(c);
    return c;
}

db::Condition TReportForm::lineConditions() const {
    TConditionOptions o;
    o.goodsSubselect = false;
    // Dates, depot restriction and member conditions are applied on the header side, so the lines
    // must be joined to the headers found there to be limited by them.
    o.dates = false;
    for (const TFilterControl &f : d.filters)
        if (!f.goodsLine)
            o.columns[f.control] = QString();
    return filterConditions(o);
}

// ---- navigation ---------------------------------------------------------------------------------

grid::DataGrid *TReportForm::currentGrid() const {
    return rpcList->currentIndex() == 1 ? DBGridEh2 : DBGridEh1;
}

db::DataSet *TReportForm::currentQuery() const {
    return rpcList->currentIndex() == 1 ? QryTable1 : QryTable;
}

void TReportForm::showGrid(int index) {
    // Asking for page 1 without a second grid falls back to page 0, which keeps currentQuery from
    // returning the null QryTable1.
    rpcList->setCurrentIndex(index == 1 && DBGridEh2 ? 1 : 0);
}

void TReportForm::tbFirstClick() {
    currentQuery()->first();
    tbFirst->setEnabled(false);
    tbPrior->setEnabled(false);
    // Next and last go on without checking how many rows there are; in a list of one row,
    // stepRecord turns them off when it finds the end.
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
}

void TReportForm::tbPriorClick() {
    stepRecord(false);
}

void TReportForm::tbNextClick() {
    stepRecord(true);
}

// A step that finds the list already at that end turns off the buttons towards it; any step turns
// on the buttons towards the other end.
void TReportForm::stepRecord(bool forward) {
    db::DataSet *q = currentQuery();
    if (forward ? q->eof() : q->bof()) {
        (forward ? tbNext : tbPrior)->setEnabled(false);
        (forward ? tbLast : tbFirst)->setEnabled(false);
    } else if (forward) {
        q->next();
    } else {
        q->prior();
    }
    (forward ? tbFirst : tbNext)->setEnabled(true);
    (forward ? tbPrior : tbLast)->setEnabled(true);
}

void TReportForm::tbLastClick() {
    // While rows are still arriving, the last one loaded is not the last of the result, so the
    // load is finished first.
    wholeResult().last();
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
    tbLast->setEnabled(false);
    tbNext->setEnabled(false);
}

// ---- sort, show-all, grouping -------------------------------------------------------------------

void TReportForm::titleClick(grid::DataGrid *g, int column) {
    db::DataSet *q = g->dataSet();
    if (d.titleSort == TTitleSort::None || !q->active() || column < 0 || column >= g->columnCount())
        return;
    const QString field = g->column(column).fieldName;
    // Sorting part of a result would give a wrong order, so the remaining rows are read first.
    wholeResult();
    // No marker or the down marker becomes up; up becomes down.
    auto &marks = markers_[g];
    auto it = marks.find(field);
    const bool up = it == marks.end() || !it->second;
    // Markers of other columns are kept, although the header shows only one arrow. Clicking A,
    // then B, then A again therefore turns A down, because its earlier up marker is remembered.
    marks[field] = up;
    // A remark column only takes the marker.
    if (!field.toLower().contains(QLatin1String("mem"))) {
        // The arrow and the sort direction can differ. With DescendingFirst the first click gives
        // up = true and sorts DESC, the second gives up = false and sorts ASC; with the other
        // order the first click sorts ASC.
        const bool descending = up == (d.titleSort == TTitleSort::DescendingFirst);
        q->setSort(field + (descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    }
    QHeaderView *h = g->horizontalHeader();
    h->setSortIndicatorShown(true);
    h->setSortIndicator(column, up ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TReportForm::applyShowAllFilter() {
    if (!CheckBox1 || !d.statistics.showAllFilter)
        return;
    db::DataSet *q = currentQuery();
    // A ticked box shows all rows and an unticked one applies the filter. Either way the open
    // result is reused and no statement runs again.
    if (CheckBox1->isChecked())
        q->clearFilter();
    else
        q->setFilter(d.statistics.showAllFilter);
}

void TReportForm::showAllClick() {
    // With no open result there is nothing to do, as the next statistics run reads the box itself.
    if (currentQuery()->active())
        applyShowAllFilter();
}

void TReportForm::groupingClick(int item) {
    // The item is stored first because groupCaption, groupKey and the groupingChanged override
    // read it.
    groupItem_ = item;
    // The rows belong to the previous grouping and would not fit the new column title, so both
    // results are closed until the next run.
    for (db::DataSet *q : {QryTable, QryTable1})
        if (q)
            q->close();
    const int c = DBGridEh1->findColumn(d.statistics.keyColumn);
    if (c >= 0)
        DBGridEh1->setColumnTitle(c, groupCaption());
    // The buttons turned off here come back with the next tbQueryClick.
    if (d.statistics.groupingDisablesButtons)
        setNavButtons(false);
    groupingChanged(item);
}

QString TReportForm::groupCaption() const {
    // An item without an entry gives an empty string rather than an error.
    return d.statistics.groupItems.value(groupItem_);
}

QString TReportForm::groupKey() const {
    return d.statistics.groupKeys.value(groupItem_);
}

// ---- print, design, export ------------------------------------------------------------------

QString TReportForm::templateFile() const {
    return d.templateName + (d.priceSuffix ? session().PriceHiddenSuffix : QString());
}

QVariant TReportForm::reportValue(const QString &name) {
    // A name is answered only if the description lists it, so adding a case below has no effect
    // until the name is also in reportValues.
    if (!d.reportValues.contains(name))
        return {};
    if (name == QLatin1String("memoDate"))
        return TdmData::DateRangeText(
            dtpFromDate ? dtpFromDate->date() : QDate(), dtpFromDate && dtpFromDate->checked(),
            dtpToDate ? dtpToDate->date() : QDate(), dtpToDate && dtpToDate->checked());
    if (name == QLatin1String("sCurKHname"))
        return session().CompanyName;
    if (name == QLatin1String("memoCaption"))
        return groupCaption();
    return {};
}

void TReportForm::hookReportValues() {
    // The report object is reached through TdmData rather than owned by this window, so the
    // handler is installed again before each print or design. An invalid answer leaves the
    // report's own value untouched.
    TdmData::frxReport1().setValueHandler(this, [this](const QString &name, QVariant &value) {
        const QVariant v = reportValue(name);
        if (v.isValid())
            value = v;
    });
}

void TReportForm::nPrintClick() {
    hookReportValues();
    dmData->PrintList(templateFile(), &wholeResult());
}

QString TReportForm::dateRangeText() const {
    // An unticked picker still holds a date, so it is replaced by an empty one together with a
    // false flag, and the text treats that end as open.
    const bool from = dtpFromDate && dtpFromDate->checked(), to = dtpToDate && dtpToDate->checked();
    return TdmData::DateRangeText(from ? dtpFromDate->date() : QDate(), from,
                                  to ? dtpToDate->date() : QDate(), to);
}

QString TReportForm::gridPrintHeader() const {
    return d.hasDates && d.gridPrintDates ? dateRangeText() : QString();
}

void TReportForm::nPrint1Click() {
    wholeResult();
    dmData->PrintGrid(currentGrid(), windowTitle(), gridPrintHeader(), QStringLiteral("date"), 0);
}

void TReportForm::tbsetClick() {
    // A window whose buttons are on before its first run has nothing to design or export yet.
    if (!currentQuery()->active())
        return;
    wholeResult();
    hookReportValues();
    // Design variables take precedence: designMode is used only when the description has none.
    if (d.designVariables.empty())
        dmData->DesignList(templateFile(), currentQuery(), d.designMode);
    else
        dmData->DesignList(templateFile(), currentQuery(), d.designVariables);
}

QString TReportForm::exportFileName() const {
    // With prefixes given, the chosen grouping's prefix is put before the common name, so exports
    // of different groupings can get different default names.
    if (!d.statistics.groupExportPrefixes.isEmpty())
        return d.statistics.groupExportPrefixes.value(groupItem_) + d.exportFileName;
    return d.exportFileName;
}

void TReportForm::tbExportClick() {
    if (!currentQuery()->active())
        return;
    wholeResult();
    dmData->ExportGrid(currentGrid(), exportFileName(), d.exportFilterIndex);
}

// ---- rows -------------------------------------------------------------------------------------

void TReportForm::rowStyle(const db::DataSet &rows, int pos, grid::CellStyle &style) {
    // The rule is given the row position being painted and must read that row, not the current
    // record.
    if (!d.rowColour || !d.rowColour->test || !d.rowColour->test(rows, pos))
        return;
    if (d.rowColour->style == TRowColour::Style::PaleOrange) {
        style.background = PaleOrange;
    } else {
        style.foreground = Qt::red;
        style.background = palette().color(QPalette::Button);
    }
}

bool TReportForm::rowDocument(const DocKindInfo *&kind, QString &number, QDate &day) {
    if (!d.drillDown)
        return false;
    const TDrillDown &dd = *d.drillDown;
    const db::DataSet &q = *currentQuery();
    number = q.asString(dd.numberField).trimmed();
    switch (dd.from) {
    case TDrillDown::KindFrom::RowFlag:
    case TDrillDown::KindFrom::Fixed: {
        // A fixed kind with exactly one flag needs no column in the result. With several flags it
        // cannot tell which applies, so it reads flagField just as RowFlag does.
        const int flag = dd.from == TDrillDown::KindFrom::Fixed && dd.flags.size() == 1
                             ? dd.flags.front()
                             : int(q.asInt(dd.flagField));
        // A flag outside the description's list means that this row opens nothing.
        if (std::find(dd.flags.begin(), dd.flags.end(), flag) == dd.flags.end())
            return false;
        kind = findDocKind(dd.table, flag);
        // Cutting to ten characters drops a time part, so 2024-03-05 00:00:00 is read as
        // 2024-03-05. A day that can't be read does not refuse the row here, unlike in the
        // number-prefix case.
        day = QDate::fromString(q.asString(dd.dayField).left(10), QStringLiteral("yyyy-MM-dd"));
        return kind != nullptr;
    }
    case TDrillDown::KindFrom::NumberPrefix:
        // Kind and day both come from the document number, so a number with an unknown prefix or
        // without a valid day opens nothing.
        kind = drillDownKindOfNumber(number, dd.prefixes);
        day = dayOfNumber(number);
        return kind != nullptr && day.isValid();
    }
    return false;
}

void TReportForm::openRowDocument() {
    db::DataSet *q = currentQuery();
    if (!d.drillDown || !q->active() || q->isEmpty())
        return;
    const DocKindInfo *kind = nullptr;
    QString number;
    QDate day;
    // The extra test on kind covers an override of rowDocument that answers true without setting
    // it, as it is dereferenced below.
    if (!rowDocument(kind, number, day) || !kind)
        return;
    // A document whose window is not built yet (the settlement windows) says so.
    if (ActionRight(kind->action) && !documents::hasWindow(kind->action)) {
        actions::showNotAvailable();
        return;
    }
    // A user without the right to the action also gets here, since the message above is shown only
    // to those who have it.
    OpenAtDocument(this, *kind, number, day,
                   d.drillDown->modal ? TOpenWay::Modal : TOpenWay::InMainWindow);
}

// ---- keys -------------------------------------------------------------------------------------

void TReportForm::hideToolButton(QToolButton *button) {
    // QToolBar controls the visibility of its widgets through their actions, so hiding the button
    // itself would not last. Disabling it as well keeps its keyboard shortcut from working.
    for (QAction *a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == button)
            a->setVisible(false);
    button->setEnabled(false);
    hiddenButtons_.insert(button);
}

void TReportForm::addResultWidget(QWidget *widget, int stretch) {
    // The new widget goes directly below the grid area, so of two widgets added in turn the later
    // one ends up above the earlier.
    outer_->insertWidget(outer_->indexOf(rpcList) + 1, widget, stretch);
}

int TReportForm::radioItem(const QString &control) const {
    const auto it = radios_.find(control);
    // checkedId is also -1 when the group exists but nothing is checked, so callers can't tell the
    // two cases apart.
    return it == radios_.end() ? -1 : it->second->checkedId();
}

void TReportForm::clickIfEnabled(QToolButton *button) {
    // Keys go through click(), so they run the same handler as the mouse and do nothing while the
    // button is off.
    if (button && button->isEnabled())
        button->click();
}

bool TReportForm::eventFilter(QObject *watched, QEvent *event) {
    // The filter is installed on the application and sees the events of all its objects, so the
    // cheap type test comes first.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::FocusIn)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // isAncestorOf is false for widgets in another window, so a dialog opened from here keeps its
    // own keys.
    if (!w || (w != this && !isAncestorOf(w)) || !isEnabled())
        return false;
    if (event->type() == QEvent::FocusIn) {
        // Lists filled each time they take the focus.
        for (const TFilterControl &f : d.filters)
            if (f.fillOnFocus && watched->objectName() == f.control)
                fillList(f);
        // The event is passed on, because returning true would keep the control from handling its
        // focus.
        return false;
    }
    return handleKey(watched, static_cast<QKeyEvent *>(event));
}

bool TReportForm::handleKey(QObject *watched, const QKeyEvent *key) {
    const int k = key->key();
    // Combinations with Ctrl end in this branch: apart from Ctrl+Q they go to the control, so
    // Ctrl+Home in a text box or grid keeps its usual meaning.
    if (key->modifiers() & Qt::ControlModifier) {
        if (k != Qt::Key_Q)
            return false;
        clickIfEnabled(tbQuery);
        return true;
    }
    switch (k) {
    // The key is consumed even when the button is off, so the focused control does not see it. The
    // same goes for the page keys, which step one record even inside a text box.
    case Qt::Key_Escape:
        clickIfEnabled(tbExit);
        return true;
    case Qt::Key_PageUp:
        clickIfEnabled(tbPrior);
        return true;
    case Qt::Key_PageDown:
        clickIfEnabled(tbNext);
        return true;
    // In a text box these keys edit the text, as in the master lists.
    case Qt::Key_End:
        if (isTextBox(watched))
            return false;
        clickIfEnabled(tbLast);
        return true;
    case Qt::Key_Home:
        if (isTextBox(watched))
            return false;
        clickIfEnabled(tbFirst);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isMemo(watched))
            return false;
        // Enter is consumed after moving the focus, so it does not press a focused button.
        focusNextChild();
        return true;
    default:
        return false;
    }
}
