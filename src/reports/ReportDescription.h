#pragma once

#include "core/ViewOptions.h"
#include "platform/db/Condition.h"
#include "platform/db/DataSet.h"
#include "platform/grid/GridColumn.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

enum class TDocTable;

// The two shapes of report window: a select over document tables with one condition per filled
// filter, or a statistics run that rebuilds a work table step by step before its select.
enum class TReportKind { Query, Statistics };

// The restriction of the statements to the operator's own depots.
enum class TDepotRestriction {
    None,
    DepotFilter,             // the session's fragment on F_depot
    MasterDepotFilterIfOwn,  // the fragment on m.F_depot, only for a restricted operator
    MasterDepotFilterAlways, // the fragment on m.F_depot (empty for an unrestricted operator)
    NotDepotFilter,          // "or (not(F_depot in (…)))", for the member's own delete
};

// Which way the first click on a column title sorts.
enum class TTitleSort { DescendingFirst, AscendingFirst, None };

// A control of the filter panel and the condition it adds when it holds something.
struct TFilterControl {
    enum class Kind {
        Edit,        // a plain text box
        Combo,       // an editable list, filled by fillSql
        PartnerBox,  // a text box whose button opens the partner picker of partnerKind
        GoodsBox,    // a text box whose button opens the goods picker (cancel empties it)
        CategoryBox, // a text box whose button opens the category tree
        TypeCombo,   // a fixed list: item 0 adds nothing, item i compares with values[i]
        RadioGroup,  // items: item 0 adds nothing, item i adds fragments[i]
    };
    Kind kind = Kind::Edit;
    QString control; // designer name: "edtoldcode", "cbbDepot", "rgSH"
    QString label;   // "原始单号："
    QString column;  // compared column; empty for radio groups
    db::Match match = db::Match::Prefix;
    bool trimmed = true; // the value is the trimmed text, else the text as typed
    // The condition goes into the one sub-select over the goods lines instead of the header.
    bool goodsLine = false;
    QString fillSql;          // Combo: the list's statement
    bool fillOnFocus = false; // Combo: filled each time it takes the focus instead of at show
    bool fillAtShowToo = false; // fillOnFocus: also filled at show
    int partnerKind = 0;      // PartnerBox: 0 suppliers, 1 clients
    // PartnerBox: the radio group of the filter table whose checked item is the partner kind
    // (instead of partnerKind); empty: none.
    QString partnerKindRadio;
    QStringList items;        // TypeCombo, RadioGroup
    QVariantList values;      // TypeCombo: the value of each item (index 0 unused)
    QStringList fragments;    // RadioGroup: the statement text of each item (index 0 unused)
    // Left out of the automatic conditions: the member's statements use the control themselves.
    bool manual = false;
    // Designer name of the control's label; empty: an unnamed label.
    QString labelName;
    // In the place of the control before it, under that control's label: two controls of which
    // the member shows one at a time.
    bool samePlace = false;
};

// Short builders for the description tables.
namespace filters {
TFilterControl edit(const QString &control, const QString &label, const QString &column,
                    db::Match match, bool trimmed = true);
TFilterControl combo(const QString &control, const QString &label, const QString &column,
                     db::Match match, const QString &fillSql, bool trimmed = true);
TFilterControl partner(const QString &control, const QString &label, const QString &column,
                       db::Match match, int partnerKind);
TFilterControl goodsCode(const QString &column = QStringLiteral("F_GoodCode"));
TFilterControl goodsName(const QString &column = QStringLiteral("F_GoodName"));
TFilterControl goodsType(const QString &column = QStringLiteral("F_Type"));
TFilterControl typeCombo(const QString &control, const QString &label, const QString &column,
                         const QStringList &items, const QVariantList &values);
TFilterControl radio(const QString &control, const QString &label, const QStringList &items,
                     const QStringList &fragments);
// The audit group "全部", "已审核", "未审核" on column (F_CheckFlag or m.F_checkFlag).
TFilterControl audit(const QString &control = QStringLiteral("RadioGroup1"),
                     const QString &column = QStringLiteral("F_CheckFlag"));
// A group "全部", "已…", "未…" on whether a line of lineTable (KPdepotD, cashPayD) names the
// document in its F_CGDcode: a document counts as settled as soon as one line names it, whatever
// the amount, and a line without a settled number names none. codeColumn is the document's
// number in the statement ("depotM.F_code", "m.F_code").
TFilterControl settled(const QString &control, const QStringList &items, const QString &lineTable,
                       const QString &codeColumn);

// The two lists most windows fill at show: the active depots the operator may see (the
// session's depot-name fragment, so build descriptions after the login) and the active employees.
QString depotListSql();
// Every active depot, whatever the operator's own (the statement restricts instead).
inline const QString AllDepotListSql =
    QStringLiteral("select f_name from T_depot Where (F_flag = 0) order by F_code");
inline const QString EmployeeListSql =
    QStringLiteral("select f_name from t_employee where (F_flag = 0) order by F_code");
} // namespace filters

// Display rules for displayTexts.
namespace displaytexts {
// The text of each listed value; any other value (and no value) shows blank.
std::function<QString(const QVariant &)> kindNames(const std::map<int, QString> &names);
// Blank when the date's text is exactly text ("1900-08-14", the stored missing date).
std::function<QString(const QVariant &)> blankWhen(const QString &text);
// Blank when the date's text sorts below limit (DisplayDateFloor).
std::function<QString(const QVariant &)> blankBelow(const QString &limit);
} // namespace displaytexts

// The rows a row-colour rule marks, and how.
struct TRowColour {
    enum class Style { PaleOrange, RedOnButtonFace };
    std::function<bool(const db::DataSet &rows, int pos)> test;
    Style style = Style::PaleOrange;
    // Every row with an even record number (1-based), on the pale orange background.
    static TRowColour zebra();
    // Rows whose field is not above (orEqual) or below limit.
    static TRowColour below(const QString &field, double limit, bool orEqual, Style style);
    // Rows whose field rounds to a whole number below zero (halves to even: -0.5 is 0), or
    // (orZero) to zero or below (0.5 is 0, 1.5 is 2).
    static TRowColour roundsBelowZero(const QString &field, Style style, bool orZero = false);
};

// Where a double-click on a row opens the document behind it.
struct TDrillDown {
    enum class KindFrom {
        RowFlag,      // the row's flag field, a kind of table
        Fixed,        // fixed kinds of the window (flags of table)
        NumberPrefix, // the number's first three letters; the day from the number
    };
    KindFrom from = KindFrom::RowFlag;
    TDocTable table{};
    std::vector<int> flags; // the kinds of table that the window opens
    QStringList prefixes;   // NumberPrefix: the prefixes that the window opens
    QString flagField = QStringLiteral("F_Flag");
    QString numberField = QStringLiteral("F_Code");
    QString dayField = QStringLiteral("F_Date");
    bool modal = false; // a modal second instance (settlement windows) instead of the MDI one
};

// The statistics steps of a window.
struct TStatistics {
    int progressMax = 9;
    bool progressBar = true; // shown while the run lasts; false: the hourglass alone
    bool hourglass = true;   // the wait cursor while the run lasts
    // The grouping radio rgXM: item captions and the key expression each stands for; the key
    // column takes the caption of the chosen item.
    QStringList groupItems;
    QStringList groupKeys;
    int groupDefault = 0;
    QString keyColumn = QStringLiteral("F_client");
    // The export's default file name is the chosen item's prefix followed by exportFileName;
    // empty: exportFileName alone.
    QStringList groupExportPrefixes;
    // A grouping change also disables the buttons that need a result until the next run.
    bool groupingDisablesButtons = false;
    // Designer name of the grouping radio group (its buttons: the name followed by the item).
    QString groupControl = QStringLiteral("rgXM");
    // The audit radio rgSH with "全部", "已审核", "未审核" on this column; empty: none.
    QString auditColumn;
    // The show-all check box CheckBox1: ticked lists every row, unticked only those that pass.
    QString showAllCaption; // empty: no check box
    db::DataSet::RowPredicate showAllFilter;
};

// Predicates for the show-all filters.
namespace rowfilters {
db::DataSet::RowPredicate positive(const QString &field);
db::DataSet::RowPredicate anyNonZero(const QStringList &fields);
} // namespace rowfilters

// One member of the report window family: its fixed values (named after the variation points
// of the family: dates, lists, layout, formats, sort, colours, export, print, design, report
// values, statistics, drill-down, depot restriction, status text) and its filter table.
struct TReportDescription {
    TReportKind kind = TReportKind::Query;
    QString formName; // designer name of the window, "FrmInCaiGouDeptCX"
    QString caption;  // "采购进货查询"

    // ---- filter panel ------------------------------------------------------------------------
    bool hasDates = true;
    bool datesChecked = false; // ticked at show
    QString dateLabel = QStringLiteral("制单日期：");
    QString dateColumn = QStringLiteral("F_MakeDate"); // empty: the member writes its own
    // A second pair dtpFromDate1/dtpToDate1 (unticked at show) on this column; empty: none.
    QString secondDateColumn;
    QString secondDateLabel = QStringLiteral("交货日期：");
    std::vector<TFilterControl> filters;
    // The line table of the goods sub-select "and F_code in (select F_code from … )".
    QString goodsLineTable = QStringLiteral("depotD");
    // The select already joins the lines: the goods controls compare the columns of their filter
    // entries (d.F_goodcode, …) directly instead of the sub-select.
    bool goodsOnLines = false;

    // ---- statement ---------------------------------------------------------------------------
    QString select;  // the fixed select with its kind condition, ending in a where clause
    QString groupBy; // "group by …" after the conditions; empty: none
    QString orderBy; // "Order By F_makedate"
    TDepotRestriction depotRestriction = TDepotRestriction::DepotFilter;

    // ---- grid --------------------------------------------------------------------------------
    // False: no result grid, no navigation and no export; the member shows its own result in
    // the result area (addResultWidget).
    bool resultGrid = true;
    QString layoutKey;
    QString secondLayoutKey; // the second grid DBGridEh2; empty: none
    // The columns a grid shows while its key has no stored layout; none: every result field.
    std::vector<grid::GridColumn> columns, secondColumns;
    TColumnFormat formatKind = TColumnFormat::Amounts;
    TPriceHiding priceMode = TPriceHiding::PriceColumns;
    bool customFieldCaptions = false;
    // The custom date fields F_RQ1…F_RQ3 shown blank when their text sorts below
    // DisplayDateFloor (dates never set hold the floor date).
    bool blankUnsetCustomDates = false;
    // Columns shown as a text of their stored value (kind names, blank dates), by field name in
    // lower case. A rule answering a null QString leaves the value as it is.
    std::map<QString, std::function<QString(const QVariant &)>> displayTexts;
    bool navDisabledAtShow = true;
    TTitleSort titleSort = TTitleSort::DescendingFirst;
    std::optional<TRowColour> rowColour;
    bool recordCountStatus = true;

    // ---- export, print, design ----------------------------------------------------------------
    QString exportButton = QStringLiteral("tbExport");
    QString exportCaption = QStringLiteral("导出");
    bool exportShown = true; // false: the button is hidden and the window offers no export
    QString exportFileName;
    int exportFilterIndex = 1;
    QString templateName;       // empty: the grid printout only
    bool priceSuffix = true;    // "1" for an operator without the price right
    bool twoFormats = false;    // 打印格式一 (template) and 打印格式二 (grid printout)
    bool gridPrintDates = true; // the grid printout's header is the date range
    TListVariables designMode = TListVariables::CompanyAndDate;
    // The variables the designer declares (name, start value) instead of those of the design
    // mode; empty: the mode's.
    std::vector<std::pair<QString, QString>> designVariables;
    QStringList reportValues{QStringLiteral("memoDate"), QStringLiteral("sCurKHname")};

    // ---- statistics and drill-down ------------------------------------------------------------
    TStatistics statistics;
    std::optional<TDrillDown> drillDown;
};
