#pragma once

#include "reports/ReportConditions.h"
#include "reports/ReportDescription.h"
#include "reports/ReportPeriod.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <functional>
#include <map>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class TCheckDatePicker;
struct DocKindInfo;

namespace grid {
class DataGrid;
struct CellStyle;
} // namespace grid

// What conditions a member's statement takes from the filter panel.
struct TConditionOptions {
    // Control name → the column to compare instead of the filter table's; an empty column leaves
    // the control out of this statement.
    std::map<QString, QString> columns;
    // The goods-line controls as one sub-select over the line table (a header select), or as
    // plain conditions on the statement's own line columns.
    bool goodsSubselect = true;
    bool dates = true;
    QString dateColumn; // empty: the description's
};

// The report window: every query, statistics and analysis window is this shell with its
// description and a few hooks. It runs the member's statement with the filters bound, shows the
// result in the grid, navigates, sorts and filters on the client, prints, designs and exports,
// and opens the document of a row. A member passes its description to the constructor, may
// override the hooks and calls initialize() once at the end of its own constructor:
//
//   TFrmInCaiGouDeptCX::TFrmInCaiGouDeptCX(QWidget *parent)
//       : TReportForm(makeDescription(), parent) { initialize(); }
//
// A query member's description holds its select (ending in its where clause), order clause and
// filter table; the shell adds the depot restriction and one bound condition per filled control.
// A statistics member also overrides buildWorkTable (one runStep per statement, its conditions
// from filterConditions) and resultStatement.
class TReportForm : public QWidget {
    Q_OBJECT
public:
    TReportForm(const TReportDescription &description, QWidget *parent = nullptr);
    ~TReportForm() override;

    const TReportDescription &description() const { return d; }

    // ---- the shell's handlers ------------------------------------------------------------------
    void tbQueryClick();
    void tbFirstClick();
    void tbPriorClick();
    void tbNextClick();
    void tbLastClick();
    void tbExportClick();
    // Print format one (the template) and two (the grid as shown); design.
    void nPrintClick();
    void nPrint1Click();
    void tbsetClick();
    // The report values the window answers; invalid: left to the report.
    virtual QVariant reportValue(const QString &name);
    // The caption of the chosen grouping (memoCaption).
    QString groupCaption() const;
    // The template printed and designed: the name with the price-free suffix where the window
    // uses it (a member with a template per grouping answers its own).
    virtual QString templateFile() const;
    // The grid (and its result) of the grouping shown: 0 DBGridEh1/QryTable, 1 DBGridEh2/QryTable1.
    grid::DataGrid *currentGrid() const;
    db::DataSet *currentQuery() const;
    void showGrid(int index);

protected:
    // Builds the window; members call it once at the end of their constructor.
    void initialize();

    // ---- hooks --------------------------------------------------------------------------------
    // The member's own controls and signals, after the shell's are built.
    virtual void createMemberControls() {}
    // Statistics: the work-table statements between the start and the result select, each run
    // through runStep.
    virtual void buildWorkTable() {}
    // Statistics: false stops a run before its first statement (the member has said why).
    virtual bool readyToRun() { return true; }
    // The result statement and its parameters. Query default: the select, the depot
    // restriction, the filter conditions, memberConditions, the order. Statistics default: the
    // select and the order.
    virtual QString resultStatement(db::Params &params);
    // Statistics: a member whose rows are worked out in code rather than selected fills result
    // itself (db::DataSet::openRows) and answers true; the result statement is then not run.
    virtual bool fillResult(db::DataSet & /*result*/) { return false; }
    // Query: opens result on the result statement (false: it failed and the clerk was told).
    // Default: the statement's rows; a member that works its rows out in the statement's order
    // opens result on them itself.
    virtual bool openResult(db::DataSet &result, const QString &sql, const db::Params &params);
    // Conditions of the member's own beyond the filter table, appended before the order.
    virtual void memberConditions(db::Condition &) {}
    // The export's default file name (default: the description's).
    virtual QString exportFileName() const;
    // The page header of the grid printout (default: the date range, or none).
    virtual QString gridPrintHeader() const;
    // The grouping rgXM changed to item (the result is already closed and the key renamed).
    virtual void groupingChanged(int /*item*/) {}
    // Row colour of a row of the shown result (default: the description's rule).
    virtual void rowStyle(const db::DataSet &rows, int pos, grid::CellStyle &style);
    // Colour of one cell (default: the row's colour).
    virtual void cellStyle(const db::DataSet &rows, int pos, const QString &field,
                           grid::CellStyle &style) {
        (void)field;
        rowStyle(rows, pos, style);
    }
    // The partner kind whose picker a partner box's button opens: 0 suppliers, 1 clients, -1 no
    // picker. Default: the kind of the radio the box names, else its fixed kind.
    virtual int partnerKindOf(const TFilterControl &f) const;
    // The document of the current row for a double-click: kind, number and day. Default: by the
    // description's drill-down. False: the row opens nothing.
    virtual bool rowDocument(const DocKindInfo *&kind, QString &number, QDate &day);

    // ---- services for members -----------------------------------------------------------------
    // The result shown, every row of it: a result still loading is read to its end first.
    db::DataSet &wholeResult();
    // Opens result on the groups that the grouped statement sql gives (its columns, its order:
    // GROUP BY's over `asWritten.size()` keys), worked out from lines: the keys then the values
    // summed, its rows in the order of the first key (an index walked in that order). Each first
    // key's groups go to the grid as soon as its rows are read (db::groupsums::GroupsInOrder),
    // so the first screen waits for neither the engine's sort nor the rest. figures, if given,
    // sets the statement's columns after the sums from them. False: it failed, the clerk is told.
    bool openGroupsInOrder(db::DataSet &result, const QString &sql, const db::Params &params,
                           const QString &lines, const db::Params &lineParams,
                           const std::vector<bool> &asWritten,
                           std::function<void(std::vector<QVariant> &values)> figures = {});
    // A query's conditions: the depot restriction, the filter panel's, then memberConditions.
    db::Condition queryConditions();
    // queryConditions parted for a run that reads headers and their lines apart: all but the
    // goods-line controls on the header, and those alone on the lines.
    db::Condition headerConditions();
    db::Condition lineConditions() const;
    // The conditions of the filter panel (dates of ticked pickers, every filled control).
    db::Condition filterConditions(const TConditionOptions &options = {}) const;
    // Runs one statement of a statistics run on the shared connection and moves the bar on.
    void runStep(const QString &sql, const db::Params &params = {});
    // The key expression and the item of the chosen grouping.
    QString groupKey() const;
    int groupItem() const { return groupItem_; }
    // The value a filter control holds ("" when none), as its table entry compares it.
    QString filterText(const QString &control) const;
    // "统计日期：自 … 至 …" of the two pickers.
    QString dateRangeText() const;
    // The ticked pickers' dates; an unticked end is open.
    TReportPeriod period() const;
    void setStatusText(int panel, const QString &text);
    // 首项 … 导出 enabled or not (设置 only with the design right).
    void setNavButtons(bool enabled);
    // A labelled control of the member in the filter panel's next free place; its label (null
    // for no label).
    QLabel *addFilterWidget(const QString &label, QWidget *widget);
    // A widget of the member's result below the grid (in its place without a result grid).
    void addResultWidget(QWidget *widget, int stretch = 1);
    // The checked item of a radio group of the filter table; -1 for no such group.
    int radioItem(const QString &control) const;
    // A tool-bar button the window does without: hidden, and never enabled again.
    void hideToolButton(QToolButton *button);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // ---- controls (objectName = designer name) ------------------------------------------------
    QToolBar *ToolBar1 = nullptr;
    QToolButton *tbQuery = nullptr, *tbFirst = nullptr, *tbPrior = nullptr, *tbNext = nullptr,
                *tbLast = nullptr, *tbPrint = nullptr, *tbset = nullptr, *tbExport = nullptr,
                *tbExit = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr;
    QAction *N1 = nullptr, *N2 = nullptr, *nPrint = nullptr, *nPrint1 = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    QGridLayout *panelLayout = nullptr;
    TCheckDatePicker *dtpFromDate = nullptr, *dtpToDate = nullptr;
    TCheckDatePicker *dtpFromDate1 = nullptr, *dtpToDate1 = nullptr;
    QButtonGroup *rgXM = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QStackedWidget *rpcList = nullptr;
    grid::DataGrid *DBGridEh1 = nullptr, *DBGridEh2 = nullptr;
    db::DataSet *QryTable = nullptr, *QryTable1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QStatusBar *StatusBar = nullptr;

private:
    void buildToolBar();
    void buildPanel();
    void buildFilterControl(const TFilterControl &f);
    void buildStatistics();
    grid::DataGrid *buildGrid(const QString &name, db::DataSet *query, const QString &key,
                              const std::vector<grid::GridColumn> &columns);
    void formShow();
    void fillLists();
    void fillList(const TFilterControl &f);
    void runQuery();
    void runStatistics();
    void afterRun(db::DataSet &result);
    // "记录数/" and the rows of the result shown, saying when more are still coming.
    void showRecordCount(const db::DataSet &result);
    void titleClick(grid::DataGrid *grid, int column);
    void showAllClick();
    void groupingClick(int item);
    void openRowDocument();
    void applyShowAllFilter();
    // The shown text of a result cell by the description's display rules; null: the value.
    QString displayText(const db::DataSet &rows, int pos, int column) const;
    void hookReportValues();
    bool handleKey(QObject *watched, const QKeyEvent *key);
    void clickIfEnabled(QToolButton *button);
    void stepRecord(bool forward);
    void addFilterCondition(db::Condition &c, const TFilterControl &f, const QString &column) const;

    const TReportDescription d;
    QVBoxLayout *outer_ = nullptr;
    QSet<const QToolButton *> hiddenButtons_;
    std::vector<QLabel *> panels_;
    std::map<QString, QButtonGroup *> radios_;
    int panelCell_ = 0;
    int groupItem_ = 0;
    // Title-click markers per grid and field: true = up, false = down.
    std::map<const grid::DataGrid *, std::map<QString, bool>> markers_;
};
