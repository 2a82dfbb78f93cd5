/*
 * Shows the current stock per depot and goods, with quantity, unit cost and value.
 * buildWorkTable() fills tempDepot in steps: raw totals, one row per depot and goods, removal of
 * what should not be shown, then valuation by the session's costing mode. The select of describe()
 * reads that finished table and adds the custom fields of the goods. Since the control values are
 * worked into the build statements, changing a filter here means changing both the control in
 * describe() and its use in buildWorkTable().
 */
#include "reports/FrmDepotBegTj.h"

#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/grid/DataGrid.h"
#include "reports/StockReportParts.h"

QPointer<TfrmDepotBegTj> frmDepotBegTj;

TReportDescription TfrmDepotBegTj::describe() {
    using namespace filters;
    using namespace stockreports;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "frmDepotBegTj";
    d.caption = "货品当前库存统计";
    d.hasDates = false;
    // The statements take the panel's values themselves: a control compares a different column
    // in the opening stock and in the lines.
    TFilterControl depot = combo("cbbDepot", "仓库名称：", "", db::Match::Prefix, depotListSql());
    TFilterControl code = goodsCode();
    code.match = db::Match::Contains;
    TFilterControl type = goodsType();
    TFilterControl spec = edit("edtSpec", "货品规格：", "", db::Match::Contains);
    TFilterControl name = goodsName();
    d.filters = {depot, code, type, spec, name};
    // Goes over d.filters and not the locals, as the list above holds copies of them.
    for (TFilterControl &f : d.filters)
        f.manual = true;
    // Name, type, spec and unit were already written to tempDepot by buildWorkTable(); the join is
    // needed for the custom fields only.
    d.select = "select td.F_goodcode,td.F_goodName,td.F_type,td.F_spec, td.F_address,td.F_unit,"
               "td.F_depot,td.F_end,td.F_beginPrice,td.F_endPrice, g.F_ZF1,g.F_ZF2,g.F_ZF3,"
               "g.F_ZF4,g.F_ZF5,g.F_SZ1,g.F_SZ2,g.F_SZ3,g.F_RQ1, g.F_RQ2,g.F_RQ3 from tempDepot "
               "as td Left join t_goods as g on td.F_goodcode = g.F_code ";
    d.orderBy = "Order by td.F_goodcode,td.F_Depot";
    d.depotRestriction = TDepotRestriction::NotDepotFilter;
    d.layoutKey = "depotbegtj";
    d.columns = {textFooter("F_GoodCode", "货品编码", "合    计"),
                 {"F_GoodName", "货品名称", 140},
                 {"F_Type", "类    型"},
                 {"F_Spec", "规格"},
                 {"F_Address", "产地"},
                 {"F_Unit", "单位", 50},
                 {"F_Depot", "仓库位置"},
                 sumFooter("F_End", "当前库存"),
                 {"F_beginPrice", "成本单价"},
                 sumFooter("F_endPrice", "金额", 100)};
    for (const grid::GridColumn &c : customFieldColumns())
        d.columns.push_back(c);
    // Formats are the window's own (below); the shell only takes the price columns away.
    d.formatKind = TColumnFormat::None;
    d.priceMode = TPriceHiding::PriceColumns;
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
    d.titleSort = TTitleSort::AscendingFirst;
    d.exportFileName = "货品当前库存统计";
    d.templateName = "frDepotBegTJ";
    d.twoFormats = true;
    d.gridPrintDates = false;
    d.reportValues = {"sCurKHname"};
    d.statistics.progressMax = 10;
    d.statistics.showAllCaption = "显示零库存";
    // Only the quantity is tested, so a row with quantity 0 counts as zero stock even if it still
    // carries a residual cost.
    d.statistics.showAllFilter = rowfilters::anyNonZero({"F_end"});
    return d;
}

TfrmDepotBegTj::TfrmDepotBegTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
    const Session &s = session();
    DBGridEh1->editColumns([&s](std::vector<grid::GridColumn> &cs) {
        for (grid::GridColumn &c : cs) {
            // Field names are compared in lower case because the columns spell them in mixed case.
            // Columns other than these three get a null format and stay as they are.
            const QString f = c.fieldName.toLower();
            const QString *format = f == "f_beginprice" ? &s.PriceFormat
                                    : f == "f_endprice" ? &s.AmountFormat
                                    : f == "f_end"      ? &s.QtyFormat
                                                        : nullptr;
            if (format) {
                c.displayFormat = *format;
                c.footerFormat = *format;
            }
        }
    });
}

void TfrmDepotBegTj::buildWorkTable() {
    db::Condition c;
    stock::RuleOptions o;
    // Each entry names two columns for one control, as the same input has to restrict both the
    // lines (d.) and the goods master (g.). The conditions go into o, their values into c.
    stockreports::applyGoodsFilters(
        o, c,
        {{"cbeGoodCode", "d.F_GoodCode", "g.F_Code", db::Match::Contains},
         {"edtGoodName", "d.F_GoodName", "g.F_Name", db::Match::Contains},
         {"cbeType", "d.F_Type", "g.F_Type", db::Match::Prefix},
         {"edtSpec", "d.F_Spec", "g.F_Spec", db::Match::Contains}},
        [this](const QString &control) { return filterText(control); });
    // {depot} is a placeholder and not a column. It must be set before totalsSql(o) builds the
    // statement that uses it.
    o.depotCondition = c.comparison("{depot}", db::Match::Prefix, filterText("cbbDepot"));

    // Rows left from an earlier run would otherwise appear again in the result.
    runStep("delete from tempDepot");
    // Flag 0 marks raw rows. F_endPrice and F_outPrice hold the summed cost and money for now,
    // until the valuation below picks one. The parameters go with this statement alone, as it is
    // the one containing the filter texts.
    runStep("insert into tempDepot (F_depot, F_goodcode, F_end, F_endPrice, F_outPrice, F_flag) "
            "select Depot, GoodCode, Qty, Cost, Money, 0 from (" +
                stock::totalsSql(o) + ")",
            c.params());
    // Merges the raw rows into flag 1 rows: quantities 5 and -2 of the same goods in one depot
    // become 3. Goods missing from t_goods, or whose F_flag there is not 0, are left out.
    runStep("insert into tempDepot (F_depot, F_goodcode, F_goodname, F_type, F_spec, F_Address, "
            "F_unit, F_end, F_endPrice, F_outPrice, F_flag) select t.F_depot, t.F_goodcode, "
            "g.F_Name, g.F_type, g.F_spec, g.F_Address, g.F_unit, sum(t.F_end), "
            "sum(t.F_endPrice), sum(t.F_outPrice), 1 from tempDepot t left join t_goods g on "
            "t.F_goodcode = g.F_Code where t.F_flag = 0 and (t.F_goodcode in (select F_code from "
            "t_goods where F_flag = 0)) group by t.F_depot, t.F_goodcode");
    // Must follow the merge, which reads the flag 0 rows. The restriction text stands inside the
    // bracket, so it has to widen the condition with "or" to remove further depots.
    runStep("delete from tempDepot where (F_flag = 0 " +
            depotRestrictionText(TDepotRestriction::NotDepotFilter) + ") ");
    switch (session().CostMode) {
    case cmFixedPrice:
        // The price lookup is written twice because an SQL update reads the old column values:
        // F_beginPrice would not yet hold the new price. A missing price counts as 0; 4 pieces at
        // 2.5 are worth 10.
        runStep("update tempDepot set F_beginPrice = coalesce((select g.F_enterPrice from t_goods "
                "g where g.F_Code = tempDepot.F_goodcode), 0), F_endPrice = coalesce((select "
                "g.F_enterPrice from t_goods g where g.F_Code = tempDepot.F_goodcode), 0) * "
                "F_end");
        break;
    case cmMovingAverage:
        // A quantity of 0 keeps its whole residual cost as unit cost and value.
        runStep("update tempDepot set F_beginPrice = F_endPrice / (case when F_end = 0 then 1 "
                "else F_end end)");
        break;
    default:
        // Here the summed money becomes the value: 20 for 5 pieces gives a unit cost of 4. A
        // quantity of 0 divides by 1, so the unit cost equals the value.
        runStep("update tempDepot set F_beginPrice = F_outPrice / (case when F_end = 0 then 1 "
                "else F_end end), F_endPrice = F_outPrice");
        break;
    }
}
