/*
 * Builds the purchase and sales order list windows, which both read headers from ddDepotM and
 * differ in the values one function picks by side. Each constructor passes that function's
 * description to TReportForm and then calls initialize(). The order kind, 1 for purchase and -2
 * for sales, is written separately into the select, the flag's display text and the drill-down, so
 * a change must reach all three.
 */
#include "reports/OrderQueries.h"

#include "core/DocKinds.h"
#include "reports/DocumentQueryParts.h"

// Both pointers start null and become null again when the window they hold is destroyed, so test
// them before use.
QPointer<TfrmInCaiGouDdCx> frmInCaiGouDdCx;
QPointer<TFrmOutXiaoshouDdCx> FrmOutXiaoshouDdCx;

namespace docqueries {

TReportDescription orderQuery(TSide side) {
    using namespace filters;
    const bool purchase = side == TSide::Purchase;
    TReportDescription d;
    d.formName = purchase ? "frmInCaiGouDdCx" : "FrmOutXiaoshouDdCx";
    d.caption = purchase ? "采购订单查询" : "销售订单查询";
    d.datesChecked = true;
    d.dateLabel = "订货日期：";
    TFilterControl depots = combo("cbbDepot", purchase ? "采购仓库：" : "销售仓库：", "F_Depot",
                                  db::Match::Prefix, depotListSql());
    d.filters = {edit("edtoldcode", "原始单号：", "F_OldCode", db::Match::Prefix),
                 partner("cbeClient", purchase ? "供 应 商：" : "客    户：", "F_client",
                         db::Match::Prefix, purchase ? 0 : 1),
                 combo("cbbEmpName", "经 手 人：", "F_empName", db::Match::Prefix, EmployeeListSql),
                 purchase ? depots : onFocus(depots),
                 audit(),
                 goodsCode(),
                 goodsName(),
                 goodsType()};
    d.goodsLineTable = "ddDepotD";
    // The sort text stays apart in orderBy, so each select ends with its Where clause. F_depot
    // precedes F_client for purchases but follows F_flag for sales.
    d.select = purchase ? "select F_CheckFlag,F_OldCode,F_Code,F_MakeDate,F_depot,F_client,"
                          "F_empName, F_date,F_JHdate,F_totalPrice,F_flag,F_amount,F_mem from "
                          "ddDepotM Where (F_flag=1) "
                        : "select F_CheckFlag,F_OldCode,F_Code,F_MakeDate,F_client,F_empName, "
                          "F_date,F_JHdate,F_totalPrice,F_flag,F_depot,F_amount,F_mem from "
                          "ddDepotM Where (F_flag=-2) ";
    d.orderBy = "Order By F_makedate";
    d.layoutKey = purchase ? "incaigouddcx" : "outxiaoshouddcx";
    d.priceMode = TPriceHiding::None;
    d.rowColour = TRowColour::zebra();
    d.displayTexts["f_flag"] =
        displaytexts::kindNames({{purchase ? 1 : -2, purchase ? "采购订单" : "销售订单"}});
    d.exportCaption = "输出";
    d.exportFileName = purchase ? "采购订货统计列表" : "销售订货统计列表";
    d.templateName = purchase ? "frInCaigouDDcx" : "frOutXiaoshouDDcx";
    d.drillDown = drillDown(TDocTable::Order, {purchase ? 1 : -2});
    return d;
}

} // namespace docqueries

TfrmInCaiGouDdCx::TfrmInCaiGouDdCx(QWidget *parent)
    : TReportForm(docqueries::orderQuery(docqueries::TSide::Purchase), parent) {
    // Runs after the base is constructed, so virtual calls made from here can reach this class's
    // overrides.
    initialize();
}

TFrmOutXiaoshouDdCx::TFrmOutXiaoshouDdCx(QWidget *parent)
    : TReportForm(docqueries::orderQuery(docqueries::TSide::Sales), parent) {
    initialize();
}
