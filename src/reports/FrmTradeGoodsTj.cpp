/*
 * Purchases and sales of goods each get a summary and a detail window. The summaries derive from
 * TGoodsTotalForm, which takes the kinds, flags and sign along with the description; the details
 * are plain TReportForm windows whose description already holds kinds and sign. Each describe()
 * fills the panel options first, passes them to describeCommon and then adds what is particular to
 * the report.
 */
#include "reports/FrmTradeGoodsTj.h"

#include "reports/InventoryReportParts.h"
#include "reports/StockReportParts.h"

#include <algorithm>

QPointer<TFrmHPcaigouTotalTj> FrmHPcaigouTotalTj;
QPointer<TfrmHPcaigouDetailTJ> frmHPcaigouDetailTJ;
QPointer<TfrmHPxiaoshouTotalTJ> frmHPxiaoshouTotalTJ;
QPointer<TfrmHPxiaoshouDetailTJ> frmHPxiaoshouDetailTJ;

namespace {

// The columns of a goods detail: the partner first (purchases) or after the date (sales), the
// plan number and the kind after the handler.
std::vector<grid::GridColumn> goodsDetailColumns(bool partnerFirst, const QString &partner) {
    // For purchases the partner caption is passed empty and the column is put in front by the next
    // step instead; for sales detailColumns receives the caption itself.
    std::vector<grid::GridColumn> out =
        invreports::detailColumns("制单日期", partnerFirst ? QString() : partner, "仓库");
    if (partnerFirst)
        out.insert(out.begin(), {"F_client", partner});
    // Searched for only after the insertion at the front, which would have invalidated an iterator
    // taken earlier. The step after it relies on detailColumns supplying an F_empName column, so
    // that field must not be dropped or renamed there alone.
    const auto handler = std::find_if(out.begin(), out.end(), [](const grid::GridColumn &c) {
        return c.fieldName == QLatin1String("F_empName");
    });
    // The order becomes F_empName, F_JHcode, m_flag, whichever place the partner has.
    out.insert(handler + 1, {{"F_JHcode", "计划单号", 120}, {"m_flag", "单据类型"}});
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        out.push_back(c);
    return out;
}

} // namespace

// ---- purchases --------------------------------------------------------------------------------

TReportDescription TFrmHPcaigouTotalTj::describe() {
    TReportDescription d;
    tradereports::PanelOptions o;
    // Narrows the employee list to rows with F_flag 0; the purchase detail keeps the default list
    // of PanelOptions.
    o.empSql = "select distinct f_name from t_employee where (F_flag = 0) ";
    o.empOnFocus = true;
    o.nameAsTyped = true;
    tradereports::describeCommon(d, "FrmHPcaigouTotalTj", "货品采购汇总统计", "frHPcaigouTotalTJ",
                                 o);
    d.layoutKey = "hpcaigoutotaltj";
    d.secondLayoutKey = "hpcaigoutotaltj1";
    tradereports::describeGoodsTotal(d, "供应商");
    return d;
}

// Kinds, flags and sign have to be of the same trade; mixing purchase kinds with the outward sign
// would turn the totals round.
TFrmHPcaigouTotalTj::TFrmHPcaigouTotalTj(QWidget *parent)
    : tradereports::TGoodsTotalForm(describe(), tradereports::PurchaseKinds,
                                    tradereports::PurchaseFlags, tradereports::InwardSign, parent) {
}

TReportDescription TfrmHPcaigouDetailTJ::describe() {
    TReportDescription d;
    tradereports::PanelOptions o;
    o.nameAsTyped = true;
    tradereports::describeCommon(d, "frmHPcaigouDetailTJ", "货品采购明细统计", "frHPcaigouDetailTJ",
                                 o);
    d.layoutKey = "hpcaigoudetailtj";
    tradereports::addSettlementRadios(d, "rgFK", "付款");
    // With the inward sign a purchase counts as positive and a return as negative: 10 bought under
    // kind 1 and 2 returned under kind -1 add up to 8.
    tradereports::describeLineDetail(d, tradereports::PurchaseKinds, tradereports::InwardSign,
                                     {{1, "采购进货"}, {-1, "采购退货"}}, QString(), true);
    d.columns = goodsDetailColumns(true, "供应商");
    d.customFieldCaptions = true;
    return d;
}

TfrmHPcaigouDetailTJ::TfrmHPcaigouDetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

// ---- sales ------------------------------------------------------------------------------------

TReportDescription TfrmHPxiaoshouTotalTJ::describe() {
    TReportDescription d;
    // Starts from the shared client options and changes one of them, so an edit to clientPanel()
    // affects both sales windows.
    tradereports::PanelOptions o = tradereports::clientPanel();
    o.nameAsTyped = true;
    tradereports::describeCommon(d, "frmHPxiaoshouTotalTJ", "商品销售汇总统计",
                                 "frHPxiaoshouTotalTJ", o, "货品销售汇总统计");
    d.layoutKey = "hpxiaoshoutotaltj";
    d.secondLayoutKey = "hpxiaoshoutotaltj1";
    tradereports::describeGoodsTotal(d, "客  户");
    // Of the four descriptions here, only this one sets the title sorting itself.
    d.titleSort = TTitleSort::AscendingFirst;
    return d;
}

TfrmHPxiaoshouTotalTJ::TfrmHPxiaoshouTotalTJ(QWidget *parent)
    : tradereports::TGoodsTotalForm(describe(), tradereports::SalesKinds, tradereports::SalesFlags,
                                    tradereports::OutwardSign, parent) {}

TReportDescription TfrmHPxiaoshouDetailTJ::describe() {
    TReportDescription d;
    tradereports::PanelOptions o = tradereports::clientPanel();
    o.nameAsTyped = true;
    tradereports::describeCommon(d, "frmHPxiaoshouDetailTJ", "货品销售明细统计",
                                 "frHPxiaoshouDetailTJ", o);
    d.layoutKey = "hpxiaoshoudetailtj";
    tradereports::addSettlementRadios(d, "rgSK", "收款");
    // The kind numbers run opposite to purchases: -2 is the delivery and 2 the return. The outward
    // sign makes the delivery positive, so 10 sold and 3 returned give 7.
    tradereports::describeLineDetail(d, tradereports::SalesKinds, tradereports::OutwardSign,
                                     {{-2, "销售出库"}, {2, "销售退货"}}, QString(), true);
    // Its custom-field columns keep the captions of the stored layout.
    d.columns = goodsDetailColumns(false, "客户");
    return d;
}

TfrmHPxiaoshouDetailTJ::TfrmHPxiaoshouDetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}
