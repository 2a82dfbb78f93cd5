/*
 * Reports stock transfers in two forms, one grouped and one line by line, over the same document
 * kind and nearly the same filters. The grouped form computes its rows in fillResult() from the
 * chosen group key; the detail form has no override and works from the query set up in its
 * description. Both descriptions start from shared settings and then add their own.
 */
#include "reports/FrmDiaoboTj.h"

#include "reports/InventoryReportParts.h"
#include "reports/StockReportParts.h"

QPointer<TfrmDiaoboTotalTJ> frmDiaoboTotalTJ;
QPointer<TfrmDiaoboDetailTJ> frmDiaoboDetailTJ;

namespace {
// Shared by both forms, so that the summary and the detail cover the same documents.
const QString TransferKinds = QStringLiteral("m.F_Flag = 10");

// The lists are filled each time they are entered; the source depot's lists every depot, since
// the restriction is on the receiving one.
std::vector<TFilterControl> transferFilters(bool detail) {
    using namespace filters;
    // A transfer keeps its source depot in the header's F_client, the column that holds the
    // partner on other documents; F_depot is the receiving depot.
    TFilterControl source = combo(detail ? "cbbDept" : "cbbdept", "调出仓库：", "m.F_client",
                                  db::Match::Prefix, AllDepotListSql);
    // The summary finds the typed text anywhere in the depot name, the detail only at its start.
    TFilterControl target =
        detail ? combo("cbbDepot", "调入仓库：", "m.F_depot", db::Match::Prefix, depotListSql())
               : combo("cbbDepot", "调入仓库：", "m.F_depot", db::Match::Contains, depotListSql(),
                       false);
    TFilterControl handler = combo(detail ? "cbbempName" : "cbbEmpName", "经 手 人：",
                                   "m.F_empName", db::Match::Prefix, EmployeeListSql);
    source.fillOnFocus = target.fillOnFocus = handler.fillOnFocus = true;
    std::vector<TFilterControl> f = {
        source, target, edit("edtOldcode", "原始单号：", "m.F_oldcode", db::Match::Contains),
        handler};
    for (const TFilterControl &g : invreports::goodsFilters(db::Match::Prefix, true))
        f.push_back(g);
    return f;
}
} // namespace

TReportDescription TfrmDiaoboTotalTJ::describe() {
    TReportDescription d;
    invreports::describeCommon(d, "frmDiaoboTotalTJ", "库存调拨汇总统计", "diaobototaltj",
                               "frDiaoboTotalTJ", "库存调拨汇总统计");
    d.filters = transferFilters(false);
    invreports::describeGroupedSummary(d, {"原始单号", "调出仓库", "经 手 人", "调入仓库"},
                                       {"原始单号", "调出仓库", "经手人", "仓库"}, "单价");
    d.titleSort = TTitleSort::AscendingFirst;
    return d;
}

TfrmDiaoboTotalTJ::TfrmDiaoboTotalTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

bool TfrmDiaoboTotalTJ::fillResult(db::DataSet &result) {
    const db::Condition c = queryConditions();
    // The group key is read at each run, so another grouping takes effect when the result is
    // filled again.
    invreports::fillGroupedSummary(result, groupKey(), TransferKinds, c.text(), c.params());
    return true;
}

TReportDescription TfrmDiaoboDetailTJ::describe() {
    TReportDescription d;
    invreports::describeCommon(d, "frmDiaoboDetailTJ", "库存调拨明细统计", "diaobodetailtj",
                               "frDiaoboDetailTJ", "库存调拨明细统计");
    d.filters = transferFilters(true);
    invreports::describeDetail(d, TransferKinds, "m.F_OperFlag");
    // Set after describeDetail(), so these columns stand whatever that call put there.
    d.columns = invreports::detailColumns("制单日期", "调出仓库", "调入仓库");
    d.titleSort = TTitleSort::AscendingFirst;
    return d;
}

TfrmDiaoboDetailTJ::TfrmDiaoboDetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}
