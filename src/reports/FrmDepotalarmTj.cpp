/*
 * Lists goods whose current stock lies outside a limit kept on the goods record. buildWorkTable()
 * first fills tempDepot with one summed row per goods; the statement from resultStatement() then
 * joins those rows to t_goods and compares the sums with the limits. The statement reads whatever
 * the table holds, so the fill has to come first.
 */
#include "reports/FrmDepotalarmTj.h"

#include "core/StockRule.h"
#include "reports/StockReportParts.h"

QPointer<TFrmDepotalarmTj> FrmDepotalarmTj;

TReportDescription TFrmDepotalarmTj::describe() {
    using namespace filters;
    using namespace stockreports;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "FrmDepotalarmTj";
    d.caption = "库存商品报警统计";
    d.hasDates = false;
    // The goods filters narrow the list shown; the totals always cover every goods and depot.
    d.filters = {goodsName("g.F_name"), goodsCode("td.F_goodcode"), goodsType("g.F_type"),
                 radio("RadioGroup1", "", {"全    部", "低于下限", "高于上限"},
                       {"", "and (td.F_end < g.F_deptDown and g.F_deptDown <> 0) ",
                        "and (td.F_end > g.F_deptUp and g.F_deptUp <> 0) "})};
    // A limit of 0 counts as unset: with lower limit 10 and upper limit 0, a stock of 5 is listed
    // and a stock of 500 is not. The limits travel as F_enter and F_out, the names the columns
    // below use.
    d.select = "select td.F_goodcode,g.F_Name as F_goodname,g.F_type,g.F_spec, g.F_address,"
               "g.F_unit,g.F_depot,td.F_end,g.F_deptUp as F_enter,g.F_deptDown as F_out, g.F_ZF1,"
               "g.F_ZF2,g.F_ZF3,g.F_ZF4,g.F_ZF5,g.F_SZ1,g.F_SZ2,g.F_SZ3,g.F_RQ1, g.F_RQ2,g.F_RQ3 "
               "from tempDepot as td Left join t_goods as g on td.F_goodcode = g.F_code where "
               "(g.F_deptDown <> 0 or g.F_deptUp <> 0) and ((td.F_end < g.F_deptDown and "
               "g.F_deptDown <> 0) or (td.F_end > g.F_deptUp and g.F_deptUp <> 0)) ";
    d.orderBy = "Order by td.F_goodcode";
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = "depotalarmtj";
    d.columns = {textFooter("F_GoodCode", "商品编码", "合    计"),
                 {"F_GoodName", "商品名称", 140},
                 {"F_Type", "类    型"},
                 {"F_Spec", "规格"},
                 {"F_Address", "产地"},
                 {"F_Unit", "单位", 50},
                 sumFooter("F_End", "当前库存"),
                 sumFooter("F_Enter", "库存上限"),
                 {"F_Out", "库存下限"}};
    for (const grid::GridColumn &c : customFieldColumns())
        d.columns.push_back(c);
    d.formatKind = TColumnFormat::StockFigures;
    d.priceMode = TPriceHiding::None;
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
    d.exportFileName = "库存报警明细列表";
    d.templateName = "frDepotAlarmTJ";
    d.priceSuffix = false;
    d.reportValues = {"sCurKHname"};
    d.statistics.progressBar = false;
    return d;
}

TFrmDepotalarmTj::TFrmDepotalarmTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

void TFrmDepotalarmTj::buildWorkTable() {
    runStep("delete from tempDepot");
    runStep("insert into tempDepot (F_goodcode, F_end, F_flag) select GoodCode, Qty, 0 from (" +
            stock::totalsSql({}) + ")");
    // Flag 0 marks raw rows and flag 1 finished sums: raw rows of 3 and 4 for one goods give a row
    // of 7.
    runStep("insert into tempDepot (F_goodcode, F_end, F_flag) select F_goodcode, sum(F_end), 1 "
            "from tempDepot where F_flag = 0 and F_goodcode in (select F_code from t_goods where "
            "F_flag = 0) group by F_goodcode");
    // Left in place, the raw rows would be listed beside their sums.
    runStep("delete from tempDepot where F_flag = 0");
}

QString TFrmDepotalarmTj::resultStatement(db::Params &params) {
    TConditionOptions o;
    o.goodsSubselect = false;
    const db::Condition c = filterConditions(o);
    params = c.params();
    // The select ends inside its where clause, so condition texts must continue it with "and", as
    // the radio choices do.
    return description().select + c.text() + description().orderBy;
}
