/*
 * Reports other receipts and other issues, kinds 5 and -5, as a grouped summary and as a line
 * list. The summary sets the two kinds side by side per group through fillResult(), while the
 * detail puts them in one list through its described query. Both start from common settings and
 * replace or extend them afterwards, so the order of the calls in the descriptions matters.
 */
#include "reports/FrmJieHuoTj.h"

#include "reports/InventoryReportParts.h"
#include "reports/StockReportParts.h"

QPointer<TFrmJieHuoTotalTj> FrmJieHuoTotalTj;
QPointer<TFrmJieHuoDetailTj> FrmJieHuoDetailTj;

TReportDescription TFrmJieHuoTotalTj::describe() {
    using namespace filters;
    TReportDescription d;
    invreports::describeCommon(d, "FrmJieHuoTotalTj", "其他出入库汇总统计", "jiehuototaltj",
                               "frJiehuoInTotal", "其他出入库汇总统计");
    d.filters = {
        partner("cbeClient", "相关单位：", "m.F_client", db::Match::Contains, 1),
        combo("cbbDepot", "仓库名称：", "m.F_depot", db::Match::Prefix, depotListSql(), false),
        combo("cbbEmpName", "经 手 人：", "m.F_empName", db::Match::Prefix, EmployeeListSql)};
    // Goods filters are matched exactly here, while the detail form takes the helper's defaults.
    for (const TFilterControl &g : invreports::goodsFilters(db::Match::Equal, true))
        d.filters.push_back(g);
    // The figure titles run receipts, issues, then net receipts, each as quantity and amount.
    invreports::describeTwoSidedSummary(
        d, {"原始单号", "相关单位", "经 手 人", "仓    库"},
        {"入库数量", "入库金额", "出库数量", "出库金额", "实入数量", "实入金额"});
    // These follow the order of the group choices above; only the padding spaces inside the names
    // are gone.
    d.statistics.groupExportPrefixes = {"原始单号", "相关单位", "经手人", "仓库"};
    return d;
}

TFrmJieHuoTotalTj::TFrmJieHuoTotalTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

bool TFrmJieHuoTotalTj::fillResult(db::DataSet &result) {
    const db::Condition c = queryConditions();
    // Kind 5 is passed first for the receipt side and -5 second for the issue side; swapped, the
    // figures would stand under the wrong titles.
    invreports::fillTwoSidedSummary(result, groupKey(), 5, -5, c.text(), c.params());
    return true;
}

TReportDescription TFrmJieHuoDetailTj::describe() {
    using namespace filters;
    using stockreports::sumFooter;
    TReportDescription d;
    invreports::describeCommon(d, "FrmJieHuoDetailTj", "其他出入库明细统计", "jiehuodetailtj",
                               "frJieHuoDetailTJ", "其他出入库明细统计");
    // Set after describeCommon(), so that this label is the one that stays.
    d.dateLabel = "制单日期：";
    d.filters = {
        partner("cbeClient", "相关单位：", "m.F_client", db::Match::Contains, 1),
        combo("cbbDepot", "仓库名称：", "m.F_depot", db::Match::Prefix, depotListSql()),
        edit("edtOldcode", "原始单号：", "m.F_oldcode", db::Match::Contains),
        combo("cbbempName", "经 手 人：", "m.F_empName", db::Match::Prefix, EmployeeListSql)};
    for (const TFilterControl &g : invreports::goodsFilters())
        d.filters.push_back(g);
    // Both kinds share one list, so receipts and issues appear together and m.F_OperFlag is handed
    // over to tell their direction.
    invreports::describeDetail(d, "m.F_flag = 5 or m.F_flag = -5", "m.F_OperFlag", QString(), true);
    d.columns = {stockreports::textFooter("F_client", "对方单位", "合计", 120),
                 {"F_makeDate", "制单日期"},
                 {"F_Oldcode", "原始单号"},
                 {"F_Code", "单据编号", 120},
                 {"F_GoodCode", "货品编号"},
                 {"F_GoodName", "货品名称", 140},
                 {"F_Type", "类型"},
                 {"F_Spec", "规格"},
                 {"F_Unit", "单位", 50},
                 sumFooter("F_Amount", "数量"),
                 {"F_Price", "单价"},
                 sumFooter("F_TotalPrice", "金额", 100),
                 {"F_address", "产地"},
                 {"F_mem", "备注", 120}};
    d.customFieldCaptions = true;
    return d;
}

TFrmJieHuoDetailTj::TFrmJieHuoDetailTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}
