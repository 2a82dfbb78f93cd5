#include "reports/ProfitReportParts.h"

#include "platform/db/Statement.h"
#include "platform/db/GroupSums.h"
#include "reports/StockReportParts.h"

#include <iterator>
#include <vector>

namespace profit {

namespace {

// The headers lead, read as `headers` says, and each one's lines follow by number. (A line
// without its header never counts, so the join may be an inner one.)
QString salesLinesOf(const QString &headers) {
    return "from " + headers +
           " join depotD as d on d.F_code = m.F_code "
           "Where ((m.F_flag = 2)or(m.F_flag = -2)) ";
}

} // namespace

// The kind picks the sales documents by index.
const QString SalesLines = salesLinesOf(QStringLiteral("DepotM as m"));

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
    d.filters = {
        partner("cbeClient", QStringLiteral("客户："), "m.F_client", db::Match::Contains, 1),
        combo("cbbDepot", QStringLiteral("仓库名称："), "m.F_Depot", db::Match::Prefix,
              depotListSql()),
        goodsCode("d.F_goodCode"), goodsName("d.F_goodname"), goodsType("d.F_type")};
    if (withOldCodeAndSalesman) {
        d.filters.push_back(
            edit("edtOldcode", QStringLiteral("原始单号："), "m.F_oldcode", db::Match::Contains));
        d.filters.push_back(combo("cbbempName", QStringLiteral("经 手 人："), "m.F_empName",
                                  db::Match::Prefix, EmployeeListSql));
    }
    d.goodsOnLines = true;
    d.depotRestriction = TDepotRestriction::MasterDepotFilterAlways;
}

namespace {

// The key columns of the goods figures: the header's client and salesman when asked, then the
// goods and its copies on the line. Every text column compares without case but the custom
// dates.
struct KeyColumn {
    const char *source;
    bool noCase;
};
const KeyColumn PartnerKeys[] = {{"m.F_client", true}, {"m.F_EmpName", true}};
const KeyColumn LineKeys[] = {{"d.F_goodcode", true}, {"d.F_goodName", true}, {"d.F_type", true},
                              {"d.F_spec", true},     {"d.F_unit", true},     {"d.F_Address", true},
                              {"d.F_ZF1", true},      {"d.F_ZF2", true},      {"d.F_ZF3", true},
                              {"d.F_ZF4", true},      {"d.F_ZF5", true},      {"d.F_SZ1", false},
                              {"d.F_SZ2", false},     {"d.F_SZ3", false},     {"d.F_RQ1", false},
                              {"d.F_RQ2", false},     {"d.F_RQ3", false}};
// The figures of the goods windows and what each line adds to them: its quantity, money, cost
// and profit times -F_OperFlag, so that deliveries count positive and returns negative.
const char *const FigureNames[] = {"F_amount", "F_totalPrice", "F_CBprice", "F_LRprice"};
const char *const FigureValues[] = {"d.F_amount", "d.F_totalPrice", "d.F_CBprice",
                                    "(d.F_totalPrice - d.F_CBprice)"};
QString lineFigure(int i) {
    return QString::fromLatin1(FigureValues[i]) + " * -m.F_operFlag";
}

std::vector<KeyColumn> keyColumns(bool perClientAndSalesman) {
    std::vector<KeyColumn> out;
    if (perClientAndSalesman)
        out.assign(std::begin(PartnerKeys), std::end(PartnerKeys));
    out.insert(out.end(), std::begin(LineKeys), std::end(LineKeys));
    return out;
}

// The column name of a key ("F_goodcode" of "d.F_goodcode").
QString keyName(const KeyColumn &k) {
    return QString::fromLatin1(k.source).mid(2);
}

} // namespace

void describeGoodsFigures(TReportDescription &d, bool perClientAndSalesman) {
    using stockreports::customFieldColumns;
    describeFilters(d, true);
    QStringList keys, figures;
    for (const KeyColumn &k : keyColumns(perClientAndSalesman))
        keys << QString::fromLatin1(k.source);
    if (perClientAndSalesman) {
        // Nearly every line is a group of its own here: SQLite's sort does better than a hash.
        for (int i = 0; i < 4; ++i)
            figures << "sum(" + lineFigure(i) + ") as " + QString::fromLatin1(FigureNames[i]);
        d.select = "select " + keys.join(", ") + ", " + figures.join(", ") + " " + SalesLines;
        d.orderBy = "group by " + keys.join(", ");
    } else {
        // Few groups of many lines: sumGoodsFigures finds each line's group by a hash instead
        // of sorting the lines, and the work table holds the groups in the order shown.
        d.kind = TReportKind::Statistics;
        d.statistics.progressBar = false;
        d.statistics.progressMax = 2;
        keys.clear();
        for (const KeyColumn &k : LineKeys)
            keys << keyName(k);
        for (const char *f : FigureNames)
            keys << QString::fromLatin1(f);
        d.select = "select " + keys.join(", ") + " from tempSaleProfit ";
        d.orderBy = QStringLiteral("order by rowid");
    }
    d.columns.clear();
    if (perClientAndSalesman)
        d.columns = {{"F_client", "客户"}, {"F_EmpName", "经手人"}};
    const std::vector<grid::GridColumn> goods = {
        {"F_goodcode", "货品编号"}, {"F_goodName", "货品名称", 140}, {"F_type", "类型"},
        {"F_spec", "规格"},         {"F_unit", "单位", 50},          {"F_Address", "产地"},
        {"F_amount", "数量"},       {"F_totalprice", "金额", 100},   {"F_CBprice", "成本", 100},
        {"F_LRprice", "利润", 100}};
    d.columns.insert(d.columns.end(), goods.begin(), goods.end());
    for (const grid::GridColumn &c : customFieldColumns())
        d.columns.push_back(c);
    d.formatKind = TColumnFormat::SummedFigures;
    d.priceMode = TPriceHiding::PriceColumns;
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
}

void sumGoodsFigures(const db::Condition &header, const db::Condition &lines,
                     db::Connection &conn) {
    // The custom fields are in no index of the lines' numbers: the lines are read in the table's
    // order and met with the documents there, rather than each sought in the table from the
    // number index.
    db::groupsums::HeaderScan s;
    s.headers << "select m.F_Code, -m.F_operFlag from DepotM as m where ((m.F_flag = 2)or"
                 "(m.F_flag = -2)) " +
                     header.text();
    s.headerParams = stockreports::paramsIn(s.headers.front(), header.params());
    QStringList columns, names, marks;
    for (const KeyColumn &k : LineKeys) {
        columns << QString::fromLatin1(k.source);
        names << keyName(k);
        s.asWritten.push_back(!k.noCase);
    }
    s.keys = int(std::size(LineKeys));
    for (int i = 0; i < 4; ++i) {
        columns << QString::fromLatin1(FigureValues[i]);
        names << QString::fromLatin1(FigureNames[i]);
        s.sums.push_back({s.keys + 1 + i, 1});
    }
    s.number = QStringLiteral("d.F_Code");
    s.lineColumns = columns.join(", ");
    s.lineTable = QStringLiteral("depotD as d");
    s.lineConditions = lines.text();
    s.lineParams = stockreports::paramsIn(s.lineConditions, lines.params());
    for (int i = 1; i <= names.size(); ++i)
        marks << QStringLiteral("?%1").arg(i);
    db::exec(QStringLiteral("delete from tempSaleProfit"), {}, conn);
    db::groupsums::sumInto(s,
                           "insert into tempSaleProfit (" + names.join(", ") + ") values (" +
                               marks.join(", ") + ")",
                           conn);
}

QString partnerGoodsLines(const QString &conditions) {
    QStringList columns;
    for (const KeyColumn &k : keyColumns(true))
        columns << QString::fromLatin1(k.source);
    for (int i = 0; i < 4; ++i)
        columns << lineFigure(i);
    // Each kind's headers in client order from the kind and client index, each with its lines,
    // and the two kinds merged by client: nothing is sorted, and a period is told from the
    // index alone.
    const auto kind = [&](int flag) {
        return "select " + columns.join(", ") +
               " from DepotM as m cross join depotD as d on d.F_code = m.F_code where m.F_flag = " +
               QString::number(flag) + " " + conditions;
    };
    return kind(2) + "union all " + kind(-2) + "order by 1";
}

std::vector<bool> partnerGoodsAsWritten() {
    std::vector<bool> asWritten;
    for (const KeyColumn &k : keyColumns(true))
        asWritten.push_back(!k.noCase);
    return asWritten;
}

TRowColour negativeProfit() {
    return TRowColour::roundsBelowZero(QStringLiteral("F_LRprice"),
                                       TRowColour::Style::RedOnButtonFace);
}

} // namespace profit
