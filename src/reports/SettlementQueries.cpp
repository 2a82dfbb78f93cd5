/*
 * Describes the payment, receipt and invoice query windows as data and leaves their behaviour to
 * TReportForm. A constructor picks a builder and a side, passes the finished description to the
 * base and then calls initialize(). The side decides the captions, the document flag (-1 for
 * purchase, 1 for sales) and the partner kind (0 or 1). Both builders finish with describeMoney,
 * which sets what the windows share.
 */
#include "reports/SettlementQueries.h"

#include "core/DocKinds.h"
#include "core/Session.h"
#include "reports/DocumentQueryParts.h"

// A QPointer becomes null by itself when its window is destroyed, so it can be tested before use.
QPointer<TfrmFkCaigouCX> frmFkCaigouCX;
QPointer<TfrmSKxiaoshouCX> frmSKxiaoshouCX;
QPointer<TfrmKPcaigouCX> frmKPcaigouCX;
QPointer<TfrmKPxiaoshouCX> frmKPxiaoshouCX;

namespace docqueries {

namespace {

// What the four money windows share: every depot, unticked dates, no row colours, no price-free
// template, the document opened in a modal window.
void describeMoney(TReportDescription &d, TDocTable table, int flag) {
    d.depotRestriction = TDepotRestriction::None;
    d.orderBy = "Order By F_makedate";
    d.priceSuffix = false;
    d.priceMode = TPriceHiding::None;
    // The flag must be the one the window's select filters on, so that the document opened belongs
    // to the kind listed.
    d.drillDown = modalDrillDown(table, flag);
}

} // namespace

// Both sides read the same table, cashPayM, and are told apart only by F_Flag.
TReportDescription cashQuery(TSide side) {
    using namespace filters;
    const bool purchase = side == TSide::Purchase;
    TReportDescription d;
    d.formName = purchase ? "frmFkCaigouCX" : "frmSKxiaoshouCX";
    d.caption = purchase ? "采购付款单查询" : "销售收款单查询";
    d.dateLabel = purchase ? "付款日期：" : "收款日期：";
    // The entries fill the panel in this order. The lists wrapped in onFocus are meant to be read
    // when the operator enters them, not while the window opens.
    d.filters = {
        partner("cbeClient", purchase ? "供 应 商：" : "客    户：", "F_client",
                db::Match::Contains, purchase ? 0 : 1),
        onFocus(combo("cbbAccount", purchase ? "付款帐户：" : "收款帐户：", "F_Account",
                      db::Match::Prefix, "select f_name from t_account Where (F_flag=0) ")),
        onFocus(combo("cbbEmpName", "经 手 人：", "F_empName", db::Match::Prefix,
                      FocusEmployeeListSql)),
        edit("edtOldCode", "原始单号：", "F_OLDcode", db::Match::Contains),
        onFocus(combo("cbbPaymode", "支付方式：", "F_payMode", db::Match::Prefix,
                      "select distinct f_name from t_code where (f_type = 'paymode')")),
        onFocus(combo("cbbItemName", "项    目：", "F_itemName", db::Match::Prefix,
                      "select distinct f_name from t_code where (f_type = 'itemname')")),
        edit("edtMem", "备    注：", "F_mem", db::Match::Contains),
        audit(),
    };
    // The text ends inside the Where clause, so that the panel's conditions, which begin with
    // "and", can be appended. For purchases it ends in "(F_Flag = -1) ".
    d.select = QStringLiteral("select F_checkFlag,F_code,F_client,F_OLDcode,F_payMode,F_Account, "
                              "F_makeDate,F_totalprice,F_SKprice,F_empName,F_CGDcode,F_mem,"
                              "F_itemName, F_maker,F_date,F_Auditer,F_flag from cashPayM Where "
                              "(F_Flag = %1) ")
                   .arg(purchase ? -1 : 1);
    // formShow loads the grid layout under this key; a changed key no longer reaches the layouts
    // stored under the old one.
    d.layoutKey = purchase ? "fkcaigoucx" : "SKxiaoshouCX";
    // The keys are field names in lower case, although the select spells them in mixed case. Dates
    // below DisplayDateFloor are shown as blank.
    d.displayTexts["f_makedate"] = displaytexts::blankBelow(DisplayDateFloor);
    d.displayTexts["f_date"] = displaytexts::blankBelow(DisplayDateFloor);
    d.exportFileName = purchase ? "采购付款单列表" : "销售收款单列表";
    d.templateName = purchase ? "frFKcaigouCX" : "frSKxiaoshouCX";
    describeMoney(d, TDocTable::Cash, purchase ? -1 : 1);
    return d;
}

// Invoices follow the pattern of cashQuery, but the partner is in F_CLTname and one filter
// concerns the lines in KPdepotD instead of the header.
TReportDescription invoiceQuery(TSide side) {
    using namespace filters;
    const bool purchase = side == TSide::Purchase;
    TReportDescription d;
    d.formName = purchase ? "frmKPcaigouCX" : "frmKPxiaoshouCX";
    d.caption = purchase ? "采购开票查询" : "销售开票查询";
    d.dateLabel = "开票日期：";
    // The settled-number box is a condition on the invoice's lines: an invoice with any line
    // whose settled document number contains the text.
    TFilterControl settled = edit("edtCGDcode", purchase ? "采购单号：" : "销售单号：", "F_CGDcode",
                                  db::Match::Contains);
    // goodsLine lets filterConditions move the condition into a sub-select on goodsLineTable. It
    // must be set before the list below is built, because the list takes a copy of settled.
    settled.goodsLine = true;
    d.goodsLineTable = "KPdepotD";
    d.filters = {
        partner("cbeClient", purchase ? "供 应 商：" : "客    户：", "F_CLTname",
                db::Match::Contains, purchase ? 0 : 1),
        onFocus(
            combo("cbbKPemp", "经 手 人：", "F_KPemp", db::Match::Prefix, FocusEmployeeListSql)),
        edit("edtKPcode", "票据单号：", "F_KPcode", db::Match::Contains),
        onFocus(combo("cbbKPtype", "票据类型：", "F_KPtype", db::Match::Prefix,
                      "select distinct F_name from t_code where f_name <> '' and F_type = "
                      "'kptype' ")),
        edit("edtKPname", "开票名称：", "F_KPname", db::Match::Prefix),
        edit("edtMem", "备    注：", "F_memo1", db::Match::Contains),
        audit(),
        settled,
    };
    d.select = QStringLiteral("select * from KPdepotM Where (F_Flag = %1) ").arg(purchase ? -1 : 1);
    d.layoutKey = purchase ? "KPcaigouCX" : "KPxiaoshouCX";
    d.exportFileName = purchase ? "采购开票统计表" : "销售开票统计表";
    d.templateName = purchase ? "frKPcaigouCX" : "frKPxiaoshouCX";
    describeMoney(d, TDocTable::Invoice, purchase ? -1 : 1);
    return d;
}

} // namespace docqueries

// The description is complete before the base is constructed, and initialize() runs after that. At
// this point a virtual call already resolves to this class, which it would not do inside the base
// constructor.
TfrmFkCaigouCX::TfrmFkCaigouCX(QWidget *parent)
    : TReportForm(docqueries::cashQuery(docqueries::TSide::Purchase), parent) {
    initialize();
}

TfrmSKxiaoshouCX::TfrmSKxiaoshouCX(QWidget *parent)
    : TReportForm(docqueries::cashQuery(docqueries::TSide::Sales), parent) {
    initialize();
}

TfrmKPcaigouCX::TfrmKPcaigouCX(QWidget *parent)
    : TReportForm(docqueries::invoiceQuery(docqueries::TSide::Purchase), parent) {
    initialize();
}

// Differs from the purchase window only in the side passed on; any further difference belongs in
// invoiceQuery.
TfrmKPxiaoshouCX::TfrmKPxiaoshouCX(QWidget *parent)
    : TReportForm(docqueries::invoiceQuery(docqueries::TSide::Sales), parent) {
    initialize();
}
