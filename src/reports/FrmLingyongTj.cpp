/*
 * Describes two reports on the same requisition documents, kinds -3 and 4: a summary per chosen
 * group and a list of the lines. Both draw their filters from requisitionFilters. The summary
 * computes its rows in fillResult from the current conditions and group key, while the detail is
 * given wholly by its description.
 */
#include "reports/FrmLingyongTj.h"

#include "reports/InventoryReportParts.h"
#include "reports/StockReportParts.h"

QPointer<TfrmLingyongTotalTJ> frmLingyongTotalTJ;
QPointer<TFrmLingyongDetailTj> FrmLingyongDetailTj;

namespace {
// The department box has a different control name in each window, so the caller passes it; the
// goods filters follow the document filters.
std::vector<TFilterControl> requisitionFilters(const QString &deptControl) {
    using namespace filters;
    std::vector<TFilterControl> f = {
        combo(deptControl, "领用部门：", "m.F_client", db::Match::Contains,
              invreports::DepartmentListSql),
        combo("cbbDepot", "仓库名称：", "m.F_depot", db::Match::Prefix, depotListSql()),
        edit("edtOldcode", "原始单号：", "m.F_oldcode", db::Match::Contains),
        combo("cbbempName", "经 手 人：", "m.F_empName", db::Match::Prefix, EmployeeListSql)};
    for (const TFilterControl &g : invreports::goodsFilters())
        f.push_back(g);
    return f;
}
} // namespace

TReportDescription TfrmLingyongTotalTJ::describe() {
    TReportDescription d;
    invreports::describeCommon(d, "frmLingyongTotalTJ", "部门领用查询汇总统计", "lingyongtotaltj",
                               "frLingYongTotalTJ", "库存领用汇总统计");
    d.dateLabel = "制单日期：";
    d.filters = requisitionFilters("cbbClient");
    invreports::describeTwoSidedSummary(
        d, {"原始单号", "领用部门", "经 手 人", "仓    库"},
        {"领用数量", "领用金额", "退货数量", "退货金额", "实领数量", "实领金额"});
    return d;
}

TfrmLingyongTotalTJ::TfrmLingyongTotalTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

// The two kinds are told apart by position, so swapping -3 and 4 would exchange the two sides
// under the headings set in describe.
bool TfrmLingyongTotalTJ::fillResult(db::DataSet &result) {
    const db::Condition c = queryConditions();
    invreports::fillTwoSidedSummary(result, groupKey(), -3, 4, c.text(), c.params());
    return true;
}

TReportDescription TFrmLingyongDetailTj::describe() {
    TReportDescription d;
    invreports::describeCommon(d, "FrmLingyongDetailTj", "部门领用查询明细统计", "lingyongdetailtj",
                               "frLingyongDetailTJ", "部门领用明细统计");
    d.dateLabel = "制单日期：";
    d.filters = requisitionFilters("cbbDept");
    // The minus turns the sign of F_OperFlag round: a document holding -1 counts with 1, and one
    // holding 1 counts with -1.
    invreports::describeDetail(d, "m.F_flag = 4 or m.F_flag = -3", "-m.F_OperFlag", QString(),
                               true);
    d.columns = invreports::detailColumns("制单日期", "领用部门", "仓库");
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    d.customFieldCaptions = true;
    return d;
}

TFrmLingyongDetailTj::TFrmLingyongDetailTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}
