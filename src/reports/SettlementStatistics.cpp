/*
 * Builds the SQL and the window descriptions for the summary and detail statistics of payments and
 * invoices, on either side of the trade. A Source carries the book, the side and the flag, and
 * each function derives its tables, columns and captions from it. describeSummary and
 * describeDetail both begin with describeCommon, which calls filterTable, and then add their own
 * columns. The statements name the header m and the lines d, and the filter columns rely on those
 * aliases, so the two must change together.
 */
#include "reports/SettlementStatistics.h"

#include "reports/DocumentQueryParts.h"

namespace settlementstats {

namespace {

bool payments(const Source &s) {
    return s.book == Book::Payments;
}

// Opens the Where clause, so that conditions beginning with "and" can follow directly. Flag 1
// gives "Where (m.F_Flag = 1) ", and the closing space is needed by whatever comes next.
QString kindCondition(const Source &s) {
    return QStringLiteral("Where (m.F_Flag = %1) ").arg(s.flag);
}

// "付款" / "收款" or "开票": the word of the window's captions.
QString act(const Source &s) {
    // Invoices use one word for both sides; only payments distinguish paying from receiving.
    if (!payments(s))
        return QStringLiteral("开票");
    return s.clients() ? QStringLiteral("收款") : QStringLiteral("付款");
}

// "采购" / "销售".
QString trade(const Source &s) {
    return s.clients() ? QStringLiteral("销售") : QStringLiteral("采购");
}

QString partnerLabel(const Source &s) {
    return s.clients() ? QStringLiteral("客    户：") : QStringLiteral("供 应 商：");
}

// The filter panel of both shapes; detail: the settled-number and memo boxes compare the lines.
std::vector<TFilterControl> filterTable(const Source &s, bool detail) {
    using namespace filters;
    using docqueries::FocusEmployeeListSql;
    using docqueries::onFocus;
    // Header columns carry the alias m because the detail statement joins two tables that share
    // names such as F_code and F_totalprice.
    std::vector<TFilterControl> f;
    if (payments(s)) {
        f = {partner("cbeClient", partnerLabel(s), "m.F_client", db::Match::Contains,
                     s.clients() ? 1 : 0),
             onFocus(combo("cbbAccount", act(s) + "帐户：", "m.F_Account", db::Match::Prefix,
                           "select f_name from t_account Where (F_flag = 0) ")),
             onFocus(combo("cbbEmpName", "经 手 人：", "m.F_empName", db::Match::Prefix,
                           FocusEmployeeListSql)),
             edit("edtOldCode", "原始单号：", "m.F_OLDcode", db::Match::Contains),
             onFocus(combo("cbbPaymode", "支付方式：", "m.F_payMode", db::Match::Prefix,
                           "select distinct f_name from t_code where (f_type = 'paymode')")),
             onFocus(combo("cbbItemName", "项    目：", "m.F_itemName", db::Match::Prefix,
                           "select distinct f_name from t_code where (f_type = 'itemname')"))};
    } else {
        f = {partner("cbeClient", partnerLabel(s), "m.F_CLTname", db::Match::Contains,
                     s.clients() ? 1 : 0),
             onFocus(combo("cbbKPemp", "经 手 人：", "m.F_KPemp", db::Match::Prefix,
                           FocusEmployeeListSql)),
             onFocus(combo("cbbKPtype", "票据类型：", "m.F_KPtype", db::Match::Prefix,
                           "select distinct F_name from t_code where f_name <> '' and F_type = "
                           "'kptype' ")),
             edit("edtKPname", "开票名称：", "m.F_KPname", db::Match::Contains),
             edit("edtKPcode", "票据单号：", "m.F_KPcode", db::Match::Contains)};
    }
    // The settled documents are on the lines (the header's column is saved empty): the
    // summary takes the headers with a matching line, the detail the matching lines.
    TFilterControl settled = edit("edtCGDcode", trade(s) + "单号：",
                                  detail ? "d.F_CGDcode" : "F_CGDcode", db::Match::Contains);
    // In the detail the line table is joined as d and can be compared directly. In the summary the
    // condition stands inside a sub-select on the line table, where no alias d exists, hence the
    // bare column name.
    settled.goodsLine = true;
    f.push_back(settled);
    // Only the invoice windows have a memo box. It searches the header's F_memo1 in the summary
    // and the line's own F_mem in the detail.
    if (!payments(s))
        f.push_back(
            edit("edtMem", "备    注：", detail ? "d.F_mem" : "m.F_memo1", db::Match::Contains));
    // The summary already uses RadioGroup1 for its grouping buttons, so its audit filter takes
    // another name; controls are found by name and must not collide.
    f.push_back(audit(detail ? "RadioGroup1" : "RadioGroup2", "m.F_CheckFlag"));
    return f;
}

void describeCommon(TReportDescription &d, const Source &s, bool detail) {
    // The caption is put together from trade, act and shape, and also serves as the export file
    // name.
    const QString window = trade(s) + act(s) + (detail ? "明细统计" : "汇总统计");
    d.formName = (payments(s) ? (s.clients() ? "frmSKxiaoshou" : "frmFKcaigou")
                              : (s.clients() ? "frmKPxiaoshou" : "frmKPcaigou")) +
                 QString(detail ? "DetailTJ" : "TotalTJ");
    d.caption = window;
    d.dateLabel = act(s) + "日期：";
    d.dateColumn = QStringLiteral("m.F_makeDate");
    d.filters = filterTable(s, detail);
    d.goodsLineTable = s.lines();
    // Only the detail compares line columns directly. The sub-select on an unqualified F_code
    // suits the summary, which reads one table; in the detail's join that name would be ambiguous.
    d.goodsOnLines = detail;
    d.depotRestriction = TDepotRestriction::None;
    // Key and template both derive from the form name without its "frm": frmSKxiaoshouDetailTJ
    // gives the key skxiaoshoudetailtj and the template frSKxiaoshouDetailTJ. Renaming a form
    // therefore changes both.
    d.layoutKey = d.formName.mid(3).toLower();
    d.templateName = "fr" + d.formName.mid(3);
    d.exportFileName = window;
    d.exportFilterIndex = 1;
    // The payment windows print one template whatever the price right; the invoice windows
    // have a price-free one for the operator whose grid lost the amounts.
    d.priceSuffix = !payments(s);
}

} // namespace

// header() and lines() must name tables of the same book, since detailStatement joins them on
// F_code.
QString Source::header() const {
    return book == Book::Payments ? QStringLiteral("cashPayM") : QStringLiteral("KPdepotM");
}

QString Source::lines() const {
    return book == Book::Payments ? QStringLiteral("cashPayD") : QStringLiteral("KPdepotD");
}

// The position of a key is the number of its radio button in describeSummary, so the two lists
// must keep the same order and length: five entries for payments, four for invoices.
QStringList groupKeys(const Source &s) {
    if (payments(s))
        return {"m.F_client", "m.F_account", "m.F_empName", "m.F_OLDcode", "m.F_payMode"};
    return {"m.F_CLTname", "m.F_KPemp", "m.F_KPtype", "m.F_KPname"};
}

// Groups the headers by key and returns it as F_name, so that one set of grid columns fits each
// grouping. The key goes into the text as a column name and cannot be bound, so it should come
// from groupKeys. The lines are not joined because that would repeat the header amounts: a header
// of 100 with three lines would add 300.
QString summaryStatement(const Source &s, const QString &key, const QString &conditions) {
    const QString money = payments(s) ? QStringLiteral("F_SKprice") : QStringLiteral("F_KPprice");
    return "select " + key + " as F_name,sum(m." + money + ") as " + money +
           ", sum(m.F_totalPrice) as F_totalprice from " + s.header() + " as m " +
           kindCondition(s) + conditions + " Group by " + key + " ";
}

// The left join keeps a header without lines as one row with empty line columns, unless a
// condition on d excludes it. Header values repeat on each of a document's lines. conditions must
// be empty or end in a space, because "Order By" is attached directly to it.
QString detailStatement(const Source &s, const QString &conditions) {
    const QString columns =
        payments(s) ? QStringLiteral("m.F_checkFlag,m.F_code,m.F_client,m.F_OLDcode,m.F_payMode, "
                                     "m.F_Account,m.F_makeDate,m.F_empName,m.F_itemName,"
                                     "m.F_maker,m.F_date, m.F_Auditer,m.F_flag,m.F_SKprice")
                    : QStringLiteral("m.F_code,m.F_makeDate,m.F_KPemp,m.F_KPtype,m.F_CLTname, "
                                     "m.F_KPname,m.F_KPcode,m.F_KPprice");
    // A day's headers in the order they were entered, each with its lines in theirs: the kind's
    // date index holds the headers in that order and the lines' code index holds the lines, so
    // the rows come without a sort and keep one order from run to run.
    return "select " + columns + ",d.F_CGDcode,d.F_totalprice,d.F_mem from " + s.header() +
           " as m Left join " + s.lines() + " as d on m.F_code = d.F_code " + kindCondition(s) +
           conditions + "Order By m.F_makeDate, m.F_ID, d.F_ID";
}

TReportDescription describeSummary(const Source &s) {
    TReportDescription d;
    describeCommon(d, s, false);
    const QString partner = s.clients() ? QStringLiteral("客    户") : QStringLiteral("供 应 商");
    const QString money = payments(s) ? QStringLiteral("F_SKprice") : QStringLiteral("F_KPprice");
    // The fields are the aliases of summaryStatement, and the amount column switches with the book
    // in the same way there.
    d.columns = {grid::textFooter("F_name", partner, "合    计", 140),
                 grid::sumFooter(money, act(s) + "金额", 100),
                 grid::sumFooter("F_totalprice", trade(s) + "金额", 100)};
    d.formatKind = TColumnFormat::StockFigures;
    d.priceMode = TPriceHiding::PriceColumns;
    d.titleSort = TTitleSort::None;
    d.designMode = TListVariables::WithMemoCaption;
    d.reportValues << QStringLiteral("memoCaption");
    TStatistics &g = d.statistics;
    g.groupControl = QStringLiteral("RadioGroup1");
    if (payments(s))
        g.groupItems = {partner, act(s) + "帐户", "经 手 人", "原始单号", "支付方式"};
    else
        g.groupItems = {partner, "经 手 人", "票据类型", "开票名称"};
    g.groupKeys = groupKeys(s);
    // This is the alias that summaryStatement gives to the chosen key, so it stays the same for
    // each grouping.
    g.keyColumn = QStringLiteral("F_name");
    g.groupingDisablesButtons = payments(s);
    return d;
}

TReportDescription describeDetail(const Source &s) {
    TReportDescription d;
    describeCommon(d, s, true);
    const QString partner = s.clients() ? QStringLiteral("客户") : QStringLiteral("供应商");
    const QString settled = trade(s) + "单号";
    if (payments(s)) {
        // The amount shown is the line's F_totalprice, so a payment with several lines shows its
        // parts. The header's F_SKprice and F_flag come with the rows but have no column here.
        d.columns = {{"F_checkFlag", "审核", 40},     {"F_code", "单据编号", 120},
                     {"F_client", partner, 120},      {"F_OLDcode", "原始单号"},
                     {"F_payMode", "支付方式"},       {"F_Account", act(s) + "帐户", 100},
                     {"F_makeDate", act(s) + "日期"}, {"F_empName", "经手人"},
                     {"F_itemName", "项目"},          {"F_maker", "制单人"},
                     {"F_date", "制单日期"},          {"F_Auditer", "审核人"},
                     {"F_CGDcode", settled, 120},     {"F_totalprice", act(s) + "金额", 100},
                     {"F_mem", "备注", 120}};
        d.formatKind = TColumnFormat::Amounts;
        d.priceMode = TPriceHiding::None;
        d.titleSort = TTitleSort::None;
    } else {
        // F_KPprice belongs to the header and F_totalprice to the line: an invoice of 100 with two
        // lines shows 100 on both rows, beside each line's own amount.
        d.columns = {{"F_code", "单据编号", 120},
                     {"F_makeDate", "开票日期"},
                     {"F_KPemp", "经手人"},
                     {"F_KPtype", "开票类型"},
                     {"F_CLTname", partner, 120},
                     {"F_KPname", "开票名称", 120},
                     {"F_KPcode", "票据单号"},
                     {"F_KPprice", "开票金额", 100},
                     {"F_totalprice", trade(s) + "金额", 100},
                     {"F_CGDcode", settled, 120},
                     {"F_mem", "备注", 120}};
        d.formatKind = TColumnFormat::DocumentLines;
        d.priceMode = TPriceHiding::PriceColumns;
        d.titleSort = TTitleSort::DescendingFirst;
        // Blanks invoice dates below the floor; the key is the field name in lower case.
        d.displayTexts["f_makedate"] = displaytexts::blankBelow(DisplayDateFloor);
        // A sales invoice that comes to nothing or less is a credit: red, all its lines alike.
        if (s.clients())
            d.rowColour = TRowColour::roundsBelowZero(
                QStringLiteral("F_KPprice"), TRowColour::Style::RedOnButtonFace, true);
    }
    d.designMode = TListVariables::CompanyAndDate;
    return d;
}

} // namespace settlementstats
