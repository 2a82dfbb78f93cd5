/*
 * Summary and detail of production receipts, both limited to one document kind and sharing one
 * filter builder. The summary fills its result itself in fillResult, by the grouping chosen at run
 * time, whereas the detail overrides nothing and leaves its description to the base form.
 */
#include "reports/FrmShengChanTj.h"

#include "reports/InventoryReportParts.h"
#include "reports/StockReportParts.h"

QPointer<TFrmShengChanTotalTj> FrmShengChanTotalTj;
QPointer<TFrmShengChanDetailTj> FrmShengChanDetailTj;

namespace {
// Both reports use this one condition, so their figures cover the same kind of document.
const QString ProductionKinds = QStringLiteral("m.F_Flag = 3");

std::vector<TFilterControl> productionFilters(bool detail) {
    using namespace filters;
    std::vector<TFilterControl> f = {
        combo("cbbDept", "生产部门：", "m.F_client", db::Match::Contains,
              invreports::DepartmentListSql),
        combo("cbbDepot", "仓库名称：", "m.F_depot", db::Match::Prefix, depotListSql())};
    // Only the detail filters by reference number and handler; in the summary these two are
    // choices of grouping instead.
    if (detail) {
        f.push_back(edit("edtOldcode", "原始单号：", "m.F_oldcode", db::Match::Contains));
        f.push_back(
            combo("cbbempName", "经 手 人：", "m.F_empName", db::Match::Prefix, EmployeeListSql));
    }
    for (const TFilterControl &g : invreports::goodsFilters())
        f.push_back(g);
    return f;
}
} // namespace

TReportDescription TFrmShengChanTotalTj::describe() {
    TReportDescription d;
    invreports::describeCommon(d, "FrmShengChanTotalTj", "生产入库汇总统计", "shengchantotaltj",
                               "frShengchanInTotal", "生产入库汇总统计");
    d.filters = productionFilters(false);
    // The lists run in parallel, four radio items and four column captions, so the third item goes
    // with the third caption. Add or reorder entries in both.
    invreports::describeGroupedSummary(d, {"原始单号", "生产部门", "经 手 人", "进货仓库"},
                                       {"原始单号", "部门", "经手人", "仓库"}, "平均单价");
    return d;
}

TFrmShengChanTotalTj::TFrmShengChanTotalTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

// The conditions and the group key are read afresh on each run, and the values travel with the
// text that names them.
bool TFrmShengChanTotalTj::fillResult(db::DataSet &result) {
    const db::Condition c = queryConditions();
    invreports::fillGroupedSummary(result, groupKey(), ProductionKinds, c.text(), c.params());
    return true;
}

TReportDescription TFrmShengChanDetailTj::describe() {
    TReportDescription d;
    invreports::describeCommon(d, "FrmShengChanDetailTj", "生产入库明细统计", "shengchandetailtj",
                               "frShengchanDetailTJ", "生产入库明细统计");
    d.dateLabel = "制单日期：";
    d.filters = productionFilters(true);
    invreports::describeDetail(d, ProductionKinds, QString());
    // Assigned whole and then extended, so the custom fields come last.
    d.columns = invreports::detailColumns("制单日期", "生产部门", "仓库");
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    d.customFieldCaptions = true;
    return d;
}

TFrmShengChanDetailTj::TFrmShengChanDetailTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}
