#include "reports/ProfitReportParts.h"

#include "reports/StockReportParts.h"

namespace profit {

namespace {

// The headers lead, read as `headers` says, and each one's lines follow by number. (A line
// without its header never counts, so the join may be an inner one.)
QString salesLinesOf(const QString &headers) {
    return "from " + headers + " join depotD as d on d.F_code = m.F_code "
                               "Where ((m.F_flag = 2)or(m.F_flag = -2)) ";
}

} // namespace

// The kind picks the sales documents by index.
const QString SalesLines = salesLinesOf(QStringLiteral("DepotM as m"));

const QString MoneyFigures =
    QStringLiteral("sum(d.F_totalPrice * -m.F_operFlag) as F_totalPrice, "
                   "sum(d.F_CBprice * -m.F_operFlag) as F_CBprice, "
                   "sum((d.F_totalPrice - d.F_CBprice)* -m.F_operFlag) as F_LRprice ");

const QString AllFigures = QStringLiteral("sum(d.F_amount * -m.F_operFlag) as F_amount, ") +
                           MoneyFigures;

const QString SignedSums = QStringLiteral("sum(m.F_operFlag * d.F_totalPrice) as F_signedMoney, "
                                          "sum(m.F_operFlag * d.F_CBprice) as F_signedCost ");

const QString GroupFigures =
    QStringLiteral("-sum(F_signedMoney) as F_totalPrice, -sum(F_signedCost) as F_CBprice, "
                   "sum(F_signedCost) - sum(F_signedMoney) as F_LRprice ");

QString documentSums(const QString &headerColumns, const QString &conditions) {
    // The headers are read in the table's own order and each one's lines follow it, so the lines
    // are summed per document without a sort and each line is told from the next document's by
    // the header's number alone; only the documents are sorted into the caller's groups. (The
    // kind index would save reading the other kinds' headers, but its order needs the kind and
    // the date compared on every line, which costs more.)
    return "(select " + headerColumns + ", " + SignedSums +
           salesLinesOf(QStringLiteral("DepotM as m not indexed")) + conditions +
           "group by m.F_ID)";
}

void describeFilters(TReportDescription &d, bool withOldCodeAndSalesman) {
    using namespace filters;
    d.dateLabel = QStringLiteral("日期：");
    d.dateColumn = QStringLiteral("m.F_makedate");
    d.filters = {partner("cbeClient", QStringLiteral("客户："), "m.F_client", TMatch::Contains, 1),
                 combo("cbbDepot", QStringLiteral("仓库名称："), "m.F_Depot", TMatch::Prefix,
                       depotListSql()),
                 goodsCode("d.F_goodCode"), goodsName("d.F_goodname"), goodsType("d.F_type")};
    if (withOldCodeAndSalesman) {
        d.filters.push_back(
            edit("edtOldcode", QStringLiteral("原始单号："), "m.F_oldcode", TMatch::Contains));
        d.filters.push_back(combo("cbbempName", QStringLiteral("经 手 人："), "m.F_empName",
                                  TMatch::Prefix, EmployeeListSql));
    }
    d.goodsOnLines = true;
    d.depotRestriction = TDepotRestriction::MasterDepotFilterAlways;
}

void describeGoodsFigures(TReportDescription &d, bool perClientAndSalesman) {
    using stockreports::customFieldColumns;
    describeFilters(d, true);
    QString keys = QStringLiteral(
        "d.F_goodcode, d.F_goodName, d.F_type, d.F_spec, d.F_unit, d.F_Address, d.F_ZF1, d.F_ZF2, "
        "d.F_ZF3, d.F_ZF4, d.F_ZF5, d.F_SZ1, d.F_SZ2, d.F_SZ3, d.F_RQ1, d.F_RQ2, d.F_RQ3");
    if (perClientAndSalesman)
        keys = QStringLiteral("m.F_client, m.F_EmpName, ") + keys;
    d.select = QStringLiteral("select ") + keys + QStringLiteral(", ") + AllFigures + SalesLines;
    d.orderBy = QStringLiteral("group by ") + keys;
    d.columns.clear();
    if (perClientAndSalesman)
        d.columns = {{"F_client", "客户"}, {"F_EmpName", "经手人"}};
    const std::vector<grid::GridColumn> goods = {
        {"F_goodcode", "货品编号"}, {"F_goodName", "货品名称", 140},
        {"F_type", "类型"},         {"F_spec", "规格"},
        {"F_unit", "单位", 50},     {"F_Address", "产地"},
        {"F_amount", "数量"},       {"F_totalprice", "金额", 100},
        {"F_CBprice", "成本", 100}, {"F_LRprice", "利润", 100}};
    d.columns.insert(d.columns.end(), goods.begin(), goods.end());
    for (const grid::GridColumn &c : customFieldColumns())
        d.columns.push_back(c);
    d.formatKind = 7;
    d.priceMode = 1;
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
}

TRowColour negativeProfit() {
    return TRowColour::roundsBelowZero(QStringLiteral("F_LRprice"),
                                       TRowColour::Style::RedOnButtonFace);
}

} // namespace profit
