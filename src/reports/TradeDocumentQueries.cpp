/*
 * Builds the purchase and the sales document query from one function: tradeQuery takes a side and
 * picks its texts, document kinds, select and templates. The rows are document headers from
 * depotM, one per document. The two window classes pass the finished description to TReportForm
 * and then start it with initialize().
 */
#include "reports/TradeDocumentQueries.h"

#include "core/DocKinds.h"
#include "core/Session.h"
#include "reports/DocumentQueryParts.h"

// A QPointer turns null by itself when its window is deleted, so a null test is enough before use.
QPointer<TFrmInCaiGouDeptCX> FrmInCaiGouDeptCX;
QPointer<TFrmOutXiaoshouDeptCX> FrmOutXiaoshouDeptCX;

namespace docqueries {

TReportDescription tradeQuery(TSide side) {
    using namespace filters;
    const bool purchase = side == TSide::Purchase;
    TReportDescription d;
    d.formName = purchase ? "FrmInCaiGouDeptCX" : "FrmOutXiaoshouDeptCX";
    d.caption = purchase ? "采购进货查询" : "销售出库查询";
    // Order matters: kinds and items are paired by position, and the list also feeds the
    // drill-down. A new kind has to go into kinds, items, the select's or-list and names together.
    const std::vector<int> kinds =
        purchase ? std::vector<int>{1, -1, 8, -8} : std::vector<int>{-2, 2, -9, 9};
    const QStringList items =
        purchase ? QStringList{"采购收货", "采购退货", "委托加工入库", "委托加工出库"}
                 : QStringList{"销售出库", "销售退货", "代加工出库", "代加工入库"};
    // The leading null value stands against "==全部==". On the purchase side index 2 is "采购退货" and
    // values[2] is -1.
    QVariantList values{QVariant()};
    for (int k : kinds)
        values << k;
    d.filters = {
        typeCombo("cbbtype", "查询类型：", "F_flag", QStringList{"==全部=="} + items, values),
        edit("edtoldcode", "原始单号：", "F_OLDcode", db::Match::Contains),
        partner("cbeClient", purchase ? "供 应 商：" : "客    户：", "F_client", db::Match::Prefix,
                purchase ? 0 : 1),
        combo("cbbDepot", purchase ? "采购仓库：" : "销售仓库：", "F_Depot", db::Match::Prefix,
              depotListSql()),
        combo("cbbEmpName", "经 手 人：", "F_empName", db::Match::Prefix, EmployeeListSql),
        audit("rgSH"),
        settled("rgKP", {"全部", "已开票", "未开票"}, "KPdepotD", "depotM.F_code"),
        purchase ? settled("rgFK", {"全部", "已付款", "未付款"}, "cashPayD", "depotM.F_code")
                 : settled("rgSK", {"全部", "已收款", "未收款"}, "cashPayD", "depotM.F_code"),
        goodsCode(),
        goodsName(),
        goodsType(),
    };
    // The sides differ in sign: with F_operFlag -1 and a total of 500, the purchase select gives
    // -500 and the sales select 500. The or-list is bracketed so that a condition added with "and"
    // covers all four kinds.
    d.select = purchase
                   ? "select F_checkFlag,F_OLDcode,F_code,F_makeDate,F_Client,F_depot, F_date,"
                     "(F_totalprice * F_operFlag) as F_totalprice,F_flag,F_empName, (F_amount * "
                     "F_operFlag) as F_amount,F_mem from depotM Where (F_flag = 1 or F_flag = -1 "
                     "or F_flag = 8 or F_flag = -8) "
                   : "select F_checkFlag,F_OLDcode,F_code,F_makeDate,F_Client,F_depot,F_empName, "
                     "F_date,(-F_totalprice * F_operFlag) as F_totalprice,F_flag,(-F_amount * "
                     "F_operFlag) as F_amount,F_mem from depotM Where (F_flag = 2 or F_flag = -2 "
                     "or F_flag = 9 or F_flag = -9) ";
    d.orderBy = "Order By F_makedate";
    d.layoutKey = purchase ? "incaigoudeptcx" : "outxiaoshoudeptcx";
    // The amount is already signed by the select, so below 0 finds documents that run against
    // their side, such as a purchase return of 10 arriving as -10.
    d.rowColour = TRowColour::below("F_amount", 0, true, TRowColour::Style::PaleOrange);
    const std::map<int, QString> names =
        purchase ? std::map<int, QString>{{1, "采购收货"},
                                          {-1, "采购退货"},
                                          {8, "委托加工入库"},
                                          {-8, "委托加工出库"}}
                 : std::map<int, QString>{
                       {-2, "销售出货"}, {2, "销售退货"}, {-9, "代加工出库"}, {9, "代加工入库"}};
    d.displayTexts["f_flag"] = displaytexts::kindNames(names);
    d.displayTexts["f_date"] = displaytexts::blankWhen(DateFloor);
    if (purchase)
        d.exportCaption = "输出";
    d.exportFileName = purchase ? "采购单据统计列表" : "销售单据统计列表";
    d.templateName = purchase ? "frInCaigouDeptCX" : "frOutXiaoshouDeptCX";
    d.drillDown = drillDown(TDocTable::Stock, kinds);
    return d;
}

} // namespace docqueries

TFrmInCaiGouDeptCX::TFrmInCaiGouDeptCX(QWidget *parent)
    : TReportForm(docqueries::tradeQuery(docqueries::TSide::Purchase), parent) {
    initialize();
}

TFrmOutXiaoshouDeptCX::TFrmOutXiaoshouDeptCX(QWidget *parent)
    : TReportForm(docqueries::tradeQuery(docqueries::TSide::Sales), parent) {
    initialize();
}
