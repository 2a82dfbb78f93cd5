/*
 * Fills in the descriptions of the trade statistics and runs the three windows that need more than
 * a description. A caller starts with describeCommon, adds one of the report shapes and hands the
 * description to a form. The sign text and the kinds run through all the statements, so that
 * returns reduce the sums. Side totals and the goods grouping are first summed into the shared
 * table tempDepot, which the result statement then reads, while the side detail sums its lines as
 * they are read in date order.
 */
#include "reports/TradeReportParts.h"

#include "core/Session.h"
#include "platform/grid/DataGrid.h"
#include "platform/db/GroupSums.h"
#include "reports/InventoryReportParts.h"
#include "reports/StockReportParts.h"

#include <cmath>

namespace tradereports {

// The goods filters are taken by position: 0 is the code, 1 the name and 2 the category. A changed
// order in goodsFilters would silently make another control exact and move it to another place in
// the panel.
std::vector<TFilterControl> panel(const PanelOptions &o) {
    using namespace filters;
    std::vector<TFilterControl> goods = invreports::goodsFilters(db::Match::Equal, o.nameAsTyped);
    // A category matches its own path only, not the categories below it.
    goods[2].match = db::Match::Equal;
    TFilterControl emp = combo("cbbempName", o.empLabel, "m.F_empName", db::Match::Equal, o.empSql);
    emp.fillOnFocus = o.empOnFocus;
    emp.fillAtShowToo = o.empAtShowToo;
    // The header columns carry the alias m, so a statement that uses this panel must read DepotM
    // as m, as SignedLines does.
    return {partner("cbeClient", o.partnerLabel, "m.F_client", db::Match::Contains, o.partnerKind),
            combo("cbbDepot", "仓库名称：", "m.F_depot", db::Match::Equal, depotListSql()),
            goods[0],
            goods[1],
            emp,
            goods[2],
            edit("edtOldcode", "原始单号：", "m.F_OLDcode", db::Match::Contains)};
}

PanelOptions clientPanel(const QString &partnerLabel) {
    PanelOptions o;
    o.partnerLabel = partnerLabel;
    o.partnerKind = 1;
    return o;
}

// Appends to the filters already there, so it has to follow describeCommon, which assigns the
// whole list. The moneyWord "付款" gives the choices "已付款" and "未付款".
void addSettlementRadios(TReportDescription &d, const QString &moneyControl,
                         const QString &moneyWord) {
    d.filters.push_back(
        filters::settled("rgKP", {"全部", "已开票", "未开票"}, "KPdepotD", "m.F_code"));
    d.filters.push_back(filters::settled(moneyControl, {"全部", "已" + moneyWord, "未" + moneyWord},
                                         "cashPayD", "m.F_code"));
    d.filters.push_back(filters::audit("rgSH", "m.F_CheckFlag"));
}

namespace {

// Money / quantity, 0 where the quantity nets to 0 (quantities that cancel may leave float noise
// instead of 0, hence the tolerance).
QString averagePrice(const QString &quantity, const QString &money) {
    // A quantity of 8 and money of 80 give 10; a quantity of 4e-16 left over from cancelling lines
    // gives 0. A null quantity fails the test, falls to the else branch and gives null.
    return "case when abs(" + quantity + ") < 0.0000000005 then 0 else " + money + " / " +
           quantity + " end";
}

// The bracket stays open on purpose: the user appends the kinds and closes it, so that conditions
// added with "and" apply to the whole or-list rather than to its last kind.
const QString SignedLines =
    QStringLiteral("from depotD as d join DepotM as m on d.F_Code = m.F_Code where (");

} // namespace

// The sign is pasted after "* ", where "-m.F_OperFlag" reads as a unary minus. With inward signs,
// a receipt of 10 for 100 and a return of 2 for 20 sum to 8 and 80, so the price is 10: it comes
// from the sums and is no average of line prices.
QString totalsSelect(const QString &keys, const QString &sign, const QString &kinds) {
    const QString quantity = "sum(d.F_Amount * " + sign + ")";
    const QString money = "sum(d.F_TotalPrice * " + sign + ")";
    return "select " + keys + ", " + quantity + " as F_Amount, " + money + " as F_TotalPrice, " +
           averagePrice(quantity, money) + " as F_price " + SignedLines + kinds + ") ";
}

void describeCommon(TReportDescription &d, const QString &formName, const QString &caption,
                    const QString &templateName, const PanelOptions &panelOptions,
                    const QString &exportTitle) {
    invreports::describeCommon(d, formName, caption, QString(), templateName,
                               exportTitle.isEmpty() ? caption : exportTitle);
    // This replaces the filters, so additions such as the settlement radios must come afterwards.
    d.filters = panel(panelOptions);
}

void describeLineDetail(TReportDescription &d, const QString &kinds, const QString &sign,
                        const std::map<int, QString> &kindTexts, const QString &moreColumns,
                        bool bulkKinds) {
    // The comma is added only when there are more columns, since a dangling one would break the
    // select. The header's flag is renamed m_flag, the name under which the kind texts are
    // registered below.
    invreports::describeDetail(d, kinds, sign,
                               "d.F_JHcode, m.F_flag as m_flag" +
                                   (moreColumns.isEmpty() ? QString() : ", " + moreColumns),
                               bulkKinds);
    d.displayTexts[QStringLiteral("m_flag")] = displaytexts::kindNames(kindTexts);
}

void describeSideTotal(TReportDescription &d, const QString &keyCaption,
                       const QStringList &figureCaptions) {
    d.kind = TReportKind::Statistics;
    // F_depot holds the partner or salesman here, not a depot; keyCaption says which.
    d.columns = {grid::textFooter("F_depot", keyCaption, "合    计", 120)};
    const QStringList fields = {"F_enter",    "F_enterPrice", "F_out",
                                "F_outPrice", "F_end",        "F_endprice"};
    // Captions are matched to the six fields by position, and value(i) gives an empty caption when
    // the list is too short. Even positions are quantities (width 80), odd ones money (width 100).
    for (int i = 0; i < fields.size(); ++i)
        d.columns.push_back(grid::sumFooter(fields[i], figureCaptions.value(i), i % 2 ? 100 : 80));
    d.formatKind = TColumnFormat::StockFigures;
    d.select = QStringLiteral(
        "select F_depot, F_enter, F_enterPrice, F_out, F_outPrice, F_end, F_endPrice from "
        "tempDepot ");
    d.orderBy = QStringLiteral("order by F_depot");
    d.rowColour =
        TRowColour::below(QStringLiteral("F_end"), 0, false, TRowColour::Style::RedOnButtonFace);
    d.statistics.progressBar = false;
    d.statistics.hourglass = false;
}

TSideTotalForm::TSideTotalForm(const TReportDescription &d, const QString &key, int firstKind,
                               int secondKind, QWidget *parent)
    : TReportForm(d, parent), key_(key), first_(firstKind), second_(secondKind) {
    // Called here and not in the base constructor: by now the members are set and the virtual
    // calls reach this class's overrides. The other two forms do the same.
    initialize();
}

void TSideTotalForm::buildWorkTable() {
    // The filters have to act while summing: afterwards tempDepot holds one figure set per key,
    // and single documents or lines can no longer be told apart.
    invreports::sumTwoSided(key_, first_, second_, headerConditions(), lineConditions());
}

namespace {

// The side detail's grouping: day, key, goods, custom fields.
QStringList sideDetailKeys(const QString &key) {
    // The one source of the key order: 1 day, 1 key, 6 goods columns and 11 custom fields make 19.
    // The select, the line statement and openResult all rely on these positions. The split needs
    // exactly a comma and one blank between the names in both constants.
    return QStringList{QStringLiteral("m.F_makeDate"), key} + GoodsKeys.split(QStringLiteral(", ")) +
           CustomFieldKeys.split(QStringLiteral(", "));
}

} // namespace

void describeSideDetail(TReportDescription &d, const QString &kinds, const QString &sign,
                        const QString &key, const QString &keyField, const QString &keyCaption) {
    // Day and key lead the grouping, and the order names the whole grouping: SQLite then takes
    // the groups in the order they come without a second sort.
    const QString keys = sideDetailKeys(key).join(QStringLiteral(", "));
    // The result columns are the keys followed by quantity, money and price; openResult writes the
    // price by that position.
    d.select = totalsSelect(keys, sign, kinds);
    d.groupBy = "group by " + keys + ' ';
    d.orderBy = "order by " + keys;
    d.columns = {{keyField, keyCaption},       {"F_makeDate", "日期"},
                 {"F_GoodCode", "货品编号"},   {"F_GoodName", "货品名称", 140},
                 {"F_Type", "类型"},           {"F_Spec", "规格"},
                 {"F_address", "产地"},        {"F_Unit", "单位", 50},
                 {"F_Amount", "数量"},         {"F_price", "单价"},
                 {"F_totalPrice", "金额", 100}};
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
    d.rowColour =
        TRowColour::roundsBelowZero(QStringLiteral("F_Amount"), TRowColour::Style::RedOnButtonFace);
}

// The kinds, sign and key must be those given to describeSideDetail. The description's statement
// and the line statement built from these members describe the same rows, and openResult passes on
// both.
TSideDetailForm::TSideDetailForm(const TReportDescription &d, const QString &kinds,
                                 const QString &sign, const QString &key, QWidget *parent)
    : TReportForm(d, parent), kinds_(kinds), sign_(sign), key_(key) {
    initialize();
}

// In SQLite "cross join" keeps the headers as the outer loop, and "indexed by" makes the statement
// fail if that index cannot be used, rather than fall back to another plan. The conditions must be
// empty or end in a blank, because "order by" follows them directly.
QString TSideDetailForm::linesStatement(const QString &kinds, const QString &sign,
                                       const QString &key, const QString &conditions) {
    // The headers in date order from their date index, each with its lines: the rows come day
    // by day, and nothing waits for a sort.
    return "select " + sideDetailKeys(key).join(QStringLiteral(", ")) + ", d.F_Amount * " + sign +
           ", d.F_TotalPrice * " + sign +
           " from DepotM as m indexed by ix_DepotM_makedate cross join depotD as d on d.F_Code = "
           "m.F_Code where (" +
           kinds + ") " + conditions + "order by m.F_makeDate";
}

bool TSideDetailForm::openResult(db::DataSet &result, const QString &sql,
                                 const db::Params &params) {
    // One flag per key, in the same order. Of the 19 keys, position 0 (the day) and positions 16
    // to 18 (the custom dates) compare as written.
    const QStringList keys = sideDetailKeys(key_);
    // The day and the custom dates are dates, which compare as written; the texts without case.
    std::vector<bool> asWritten;
    for (const QString &k : keys)
        asWritten.push_back(k == QLatin1String("m.F_makeDate") || k.startsWith("d.F_RQ"));
    // Text and parameters are taken from the same condition object, so the placeholders in the
    // line statement match their values.
    const db::Condition c = queryConditions();
    // Captured by value below, so the callback does not depend on this local if it runs after the
    // function has returned.
    const size_t n = keys.size();
    return openGroupsInOrder(
        result, sql, params, linesStatement(kinds_, sign_, key_, c.text()), c.params(), asWritten,
        [n](std::vector<QVariant> &values) {
            // The price as the statement works it out of the sums: money over quantity, 0 where
            // the quantity nets to 0, NULL where either is.
            const QVariant &quantity = values[n], &money = values[n + 1];
            // With 19 keys, quantity is values[19], money values[20] and price values[21]. The
            // quantity is tested first, as in the SQL, so a quantity of 0 gives 0 even when the
            // money is null. A change to the tolerance or rule here must also be made in
            // averagePrice.
            QVariant price;
            if (!quantity.isNull())
                price = std::abs(quantity.toDouble()) < 0.0000000005 ? QVariant(qlonglong(0))
                        : money.isNull() ? QVariant()
                                         : QVariant(money.toDouble() / quantity.toDouble());
            values[n + 2] = price;
        });
}

void describeGoodsTotal(TReportDescription &d, const QString &partnerItem) {
    d.columns = {
        {"F_goodcode", "货品编号"}, {"F_goodname", "货品名称", 140}, {"F_type", "类型"},
        {"F_spec", "规格"},         {"F_address", "产地"},           {"F_unit", "单位", 50},
        {"F_amount", "数量"},       {"F_price", "平均单价"},         {"F_totalprice", "金额", 100}};
    d.secondColumns = {{"F_name", partnerItem, 120},
                       {"F_amount", "数量"},
                       {"F_price", "平均单价"},
                       {"F_totalprice", "金额", 100}};
    d.rowColour =
        TRowColour::below(QStringLiteral("F_amount"), 0, false, TRowColour::Style::RedOnButtonFace);
    d.reportValues << QStringLiteral("memoCaption");
    // The goods grouping fills a work table first; the run shows neither bar nor hourglass.
    d.kind = TReportKind::Statistics;
    TStatistics &s = d.statistics;
    s.progressBar = false;
    s.hourglass = false;
    s.groupControl = QStringLiteral("rgList");
    // The positions are the item numbers that statement, templateFile and groupingChanged test: 0
    // goods, 1 partner, 2 salesman. The export prefixes below follow the same order.
    s.groupItems = QStringList{"货  品", partnerItem, "业务员"};
    // The key lives in the second grid, which groupingChanged captions.
    s.keyColumn = QStringLiteral("F_name");
    s.groupExportPrefixes = QStringList{QString(), partnerItem, "业务员"};
    s.groupingDisablesButtons = true;
}

// The kinds come twice, as SQL text for the partner and salesman groupings and as flags for the
// goods grouping. Both must name the same kinds, such as PurchaseKinds with PurchaseFlags, or the
// groupings would total different documents.
TGoodsTotalForm::TGoodsTotalForm(const TReportDescription &d, const QString &kinds,
                                 const std::vector<int> &flags, const QString &sign,
                                 QWidget *parent)
    : TReportForm(d, parent), kinds_(kinds), sign_(sign), flags_(flags) {
    initialize();
}

QString TGoodsTotalForm::templateFile() const {
    return description().templateName + (groupItem() == 0 ? QString() : QStringLiteral("A")) +
           session().PriceHiddenSuffix;
}

QString TGoodsTotalForm::statement(int item, const QString &kinds, const QString &sign,
                                   const QString &conditions) {
    // The goods grouping ignores kinds, sign and conditions, which were applied when tempDepot was
    // filled; sumPerGoods must therefore have run under the current filters.
    if (item == 0)
        return "select F_GoodCode, F_GoodName, F_Type, F_Spec, F_Address as F_address, F_Unit, "
               "sum(F_Enter) as F_Amount, sum(F_TotalPrice) as F_TotalPrice, " +
               averagePrice("sum(F_Enter)", "sum(F_TotalPrice)") +
               " as F_price from tempDepot group by F_GoodCode, F_GoodName, F_Type, F_Spec, "
               "F_Address, F_Unit";
    // Summed per kind and key first, in the order of the headers' index by kind and key, so
    // that the lines are not sorted; the kinds then meet per key.
    const QString key = item == 1 ? QStringLiteral("m.F_client") : QStringLiteral("m.F_empName");
    // The conditions belong in the inner select, where m and d are known. If a client has 10 for
    // 100 under one kind and -2 for -24 under the other, the outer select gives 8, 76 and a price
    // of 9.5, worked out after the kinds are merged.
    return "select F_name, sum(Q) as F_Amount, sum(M) as F_TotalPrice, " +
           averagePrice("sum(Q)", "sum(M)") + " as F_price from (select " + key +
           " as F_name, sum(d.F_Amount * " + sign + ") as Q, sum(d.F_TotalPrice * " + sign +
           ") as M " + SignedLines + kinds + ") " + conditions + "group by m.F_Flag, " + key +
           ") group by F_name";
}

void TGoodsTotalForm::sumPerGoods(const std::vector<int> &kinds, const QString &sign,
                                  const db::Condition &header, const db::Condition &lines) {
    // Years of lines fall into a few thousand goods texts: they are summed per texts by a hash
    // rather than by SQLite's sort of every line on six texts.
    db::exec(QStringLiteral("delete from tempDepot"));
    db::groupsums::HeaderLines s = invreports::headerLines(
        kinds, sign, header, GoodsKeys + ", d.F_Amount, d.F_TotalPrice", lines);
    // Key and sum numbers follow the column list above: 1 to 6 are the goods texts, 7 the
    // quantity, 8 the money. A column added to GoodsKeys shifts them and the placeholders of the
    // insert.
    s.keys = {{false, 1}, {false, 2}, {false, 3}, {false, 4}, {false, 5}, {false, 6}};
    s.sums = {{7, 1}, {8, 1}};
    db::groupsums::sumInto(s, QStringLiteral("insert into tempDepot (F_GoodCode, F_GoodName, "
                                             "F_Type, F_Spec, F_Address, F_Unit, F_Enter, "
                                             "F_TotalPrice, F_flag) values (?1, ?2, ?3, ?4, ?5, "
                                             "?6, ?7, ?8, 1)"));
}

void TGoodsTotalForm::buildWorkTable() {
    // The other groupings read the document lines directly and need no work table.
    if (groupItem() == 0)
        sumPerGoods(flags_, sign_, headerConditions(), lineConditions());
}

QString TGoodsTotalForm::resultStatement(db::Params &params) {
    const db::Condition c = queryConditions();
    const QString sql = statement(groupItem(), kinds_, sign_, c.text());
    // The goods statement has no placeholders, so paramsIn leaves it no parameters to bind; the
    // other two keep those their conditions name.
    params = stockreports::paramsIn(sql, c.params());
    return sql;
}

void TGoodsTotalForm::groupingChanged(int item) {
    // Partner and salesman share the second grid, so its key column has to be captioned anew when
    // the grouping changes.
    showGrid(item == 0 ? 0 : 1);
    // A stored layout without the key column keeps its captions.
    if (item > 0)
        if (const int c = DBGridEh2->findColumn("F_name"); c >= 0)
            DBGridEh2->setColumnTitle(c, groupCaption());
}

} // namespace tradereports
