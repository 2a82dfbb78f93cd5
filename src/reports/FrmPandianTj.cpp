/*
 * Gives two views of the stocktaking documents: one sums the differences with its own grouped
 * statement, the other lists the lines through the shared detail description. Neither class fills
 * rows in code, so a change to a result is a change to its description. Both take their document
 * kind from StocktakingKinds and so cover the same documents.
 */
#include "reports/FrmPandianTj.h"

#include "reports/InventoryReportParts.h"
#include "reports/StockReportParts.h"

QPointer<TfrmPandianTotalTJ> frmPandianTotalTJ;
QPointer<TfrmPandianDetailTJ> frmPandianDetailTJ;

namespace {
const QString StocktakingKinds = QStringLiteral("m.F_Flag = 11");
// The selected columns must stay the same set as byGoods in the summary's describe, though in
// another order. SQLite accepts a selected column that is not grouped and fills it from some row
// of the group, so a mismatch would give odd values and no error.
const QString Groups = QStringLiteral("m.F_depot, m.F_oldcode, m.F_empName, D.F_GoodCode, "
                                      "D.F_GoodName, D.F_Type, D.F_Spec, d.F_address, D.F_Unit, "
                                      "d.F_price");
} // namespace

// The statement names its index with "indexed by", which SQLite treats as binding: if
// ix_DepotM_flag_code_header is dropped or renamed, the report fails with an error and does not
// fall back on another index.
TReportDescription TfrmPandianTotalTJ::describe() {
    using namespace filters;
    using stockreports::sumFooter;
    TReportDescription d;
    invreports::describeCommon(d, "frmPandianTotalTJ", "库存盘点汇总统计", "pandiantotaltj",
                               "frPandianTotalTJ", "库存盘点汇总统计");
    TFilterControl depot =
        combo("cbbDepot", "盘点仓库：", "m.F_depot", db::Match::Prefix, AllDepotListSql, false);
    depot.fillOnFocus = true;
    d.filters = {
        depot, edit("edtOldcode", "原始单号：", "m.F_oldcode", db::Match::Contains),
        combo("cbbempName", "经 手 人：", "m.F_empName", db::Match::Prefix, EmployeeListSql)};
    // The goods filters are copied and then changed by position, for this window only: the first
    // gets another label and the second another control name. Reordering
    // invreports::goodsFilters() would put these changes on the wrong boxes.
    std::vector<TFilterControl> goods = invreports::goodsFilters();
    goods[0].label = "货品编码：";
    goods[1].control = "edtgoodname";
    d.filters.insert(d.filters.end(), goods.begin(), goods.end());
    // The quantity is the counted less the book quantity as the lines hold it. The headers come
    // from the kind's index that holds what the summary groups of them (the engine would
    // otherwise read them through the date index and their rows).
    d.select = "select " + Groups +
               ", sum(D.F_Amount) as F_Amount, sum(D.F_TotalPrice) as F_totalPrice, "
               "0 as F_Mem from DepotD As D join DepotM As M indexed by "
               "ix_DepotM_flag_code_header On D.F_Code = M.F_Code Where (" +
               StocktakingKinds + ") ";
    // Grouped with the goods code first, the groups come out in the order shown: one sort.
    const QString byGoods = "D.F_GoodCode, m.F_depot, m.F_oldcode, m.F_empName, D.F_GoodName, "
                            "D.F_Type, D.F_Spec, d.F_address, D.F_Unit, d.F_price";
    // The unit price is part of the group. Differences of 3 and -1 for one goods item in the same
    // depot, reference number and handler give a single row of 2 at one price, but two rows if
    // their prices differ.
    d.orderBy = "group by " + byGoods + " Order By " + byGoods + ' ';
    d.columns = {{"F_depot", "盘点仓库"},     {"F_oldcode", "原始单号"},
                 {"F_empName", "经手人"},     {"F_GoodCode", "货品编号"},
                 {"F_GoodName", "货品名称", 140}, {"F_Type", "类型"},
                 {"F_Spec", "规格"},          {"F_Unit", "单位", 50},
                 sumFooter("F_Amount", "数量"), {"F_Price", "单价"},
                 sumFooter("F_totalPrice", "金额", 100), {"F_Mem", "备    注", 120}};
    d.titleSort = TTitleSort::None;
    d.rowColour = TRowColour::roundsBelowZero("F_Amount", TRowColour::Style::RedOnButtonFace);
    d.designMode = TListVariables::CompanyAndDate;
    return d;
}

TfrmPandianTotalTJ::TfrmPandianTotalTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

TReportDescription TfrmPandianDetailTJ::describe() {
    using namespace filters;
    TReportDescription d;
    invreports::describeCommon(d, "frmPandianDetailTJ", "库存盘点明细统计", "pandiandetailtj",
                               "frPandianDetailTJ", "库存盘点明细统计");
    TFilterControl depot =
        combo("cbbDepot", "盘点仓库：", "m.F_depot", db::Match::Prefix, depotListSql());
    TFilterControl handler =
        combo("cbbempName", "经 手 人：", "m.F_empName", db::Match::Prefix, EmployeeListSql);
    depot.fillOnFocus = handler.fillOnFocus = true;
    d.filters = {depot, edit("edtOldcode", "原始单号：", "m.F_oldcode", db::Match::Contains),
                 handler};
    for (const TFilterControl &g : invreports::goodsFilters())
        d.filters.push_back(g);
    // No sign expression is passed, because the lines already hold signed differences: 8 counted
    // against 10 in the book is -2. The two extra fields bring the quantities behind that
    // difference into each row.
    invreports::describeDetail(d, StocktakingKinds, QString(), "d.F_curAmount, d.F_sjAmount");
    d.columns = invreports::detailColumns("盘点日期", QString(), "盘点仓库");
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    d.titleSort = TTitleSort::None;
    return d;
}

TfrmPandianDetailTJ::TfrmPandianDetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}
