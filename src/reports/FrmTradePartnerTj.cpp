/*
 * Defines six report windows for trade by partner: supplier purchases, customer sales and salesman
 * sales, each as a summary and as a detail. Every static describe() fills a TReportDescription
 * through the shared tradereports helpers, and the matching constructor hands that description to
 * TSideTotalForm or TSideDetailForm together with the grouping field. The classes add no behaviour
 * of their own here; they differ only in captions, keys, panel options, document kinds and field.
 * A change to how the reports calculate therefore belongs in the shared parts, not here.
 */
#include "reports/FrmTradePartnerTj.h"

// Each QPointer starts null and falls back to null when its window is destroyed, so test it before
// use.
QPointer<TFrmGYScaigouTotalTj> FrmGYScaigouTotalTj;
QPointer<TfrmGYScaigouDetailTJ> frmGYScaigouDetailTJ;
QPointer<TFrmKHxiaoshouTotalTj> FrmKHxiaoshouTotalTj;
QPointer<TfrmKHxiaoshouDetailTJ> frmKHxiaoshouDetailTJ;
QPointer<TFrmEMPxiaoshouTotalTj> FrmEMPxiaoshouTotalTj;
QPointer<TFrmEMPxiaoshouDetailTJ> FrmEMPxiaoshouDetailTJ;

namespace {
// Three pairs of quantity and amount: sold, returned, and net of returns. The customer and
// salesman summaries share the list, so an edit changes both.
const QStringList PartnerSalesFigures = {"销售数量", "销售金额", "退货数量",
                                         "退货金额", "实售数量", "实售金额"};
} // namespace

// ---- supplier supply ---------------------------------------------------------------------------

TReportDescription TFrmGYScaigouTotalTj::describe() {
    TReportDescription d;
    tradereports::PanelOptions o;
    o.empOnFocus = true;
    tradereports::describeCommon(d, "FrmGYScaigouTotalTj", "供应商供货汇总统计",
                                 "frGYScaigouTotalTJ", o);
    d.layoutKey = "gyscaigoutotaltj";
    tradereports::describeSideTotal(
        d, "供应商", {"采购数量", "采购金额", "退货数量", "退货金额", "实收数量", "实收金额"});
    return d;
}

// describe() is static, so it can run before the base is constructed. Receipts are kind 1 and
// returns kind -1; the trade itself comes first and its return second.
TFrmGYScaigouTotalTj::TFrmGYScaigouTotalTj(QWidget *parent)
    : tradereports::TSideTotalForm(describe(), QStringLiteral("m.F_client"), 1, -1, parent) {}

TReportDescription TfrmGYScaigouDetailTJ::describe() {
    TReportDescription d;
    tradereports::describeCommon(d, "frmGYScaigouDetailTJ", "供应商供货明细统计",
                                 "frGYScaigouDetailTJ", {});
    d.layoutKey = "gyscaigoudetailtj";
    d.exportFilterIndex = 6;
    // The kinds, the sign and the field are given again in the constructor below. Change both
    // places together, or the description and the form would cover different documents.
    tradereports::describeSideDetail(d, tradereports::PurchaseKinds, tradereports::InwardSign,
                                     "m.F_client", "F_client", "供应商");
    return d;
}

TfrmGYScaigouDetailTJ::TfrmGYScaigouDetailTJ(QWidget *parent)
    : tradereports::TSideDetailForm(describe(), tradereports::PurchaseKinds,
                                    tradereports::InwardSign, QStringLiteral("m.F_client"),
                                    parent) {}

// ---- customer sales ----------------------------------------------------------------------------

TReportDescription TFrmKHxiaoshouTotalTj::describe() {
    TReportDescription d;
    // Starts from the client panel and switches on two more options; the customer detail below
    // takes the same panel unchanged.
    tradereports::PanelOptions o = tradereports::clientPanel();
    o.empOnFocus = true;
    o.empAtShowToo = true;
    tradereports::describeCommon(d, "FrmKHxiaoshouTotalTj", "客户销售汇总统计",
                                 "frKHxiaoshouTotalTJ", o);
    d.layoutKey = "khxiaoshoutotaltj";
    tradereports::describeSideTotal(d, "客    户", PartnerSalesFigures);
    return d;
}

// Sales leave the depot, so the signs are reversed against the supplier summary: deliveries are -2
// and returns 2.
TFrmKHxiaoshouTotalTj::TFrmKHxiaoshouTotalTj(QWidget *parent)
    : tradereports::TSideTotalForm(describe(), QStringLiteral("m.F_client"), -2, 2, parent) {}

TReportDescription TfrmKHxiaoshouDetailTJ::describe() {
    TReportDescription d;
    tradereports::describeCommon(d, "frmKHxiaoshouDetailTJ", "客户销售明细统计",
                                 "frKHxiaoshouDetailTJ", tradereports::clientPanel());
    d.layoutKey = "khxiaoshoudetailtj";
    // Of the three details, only this one adds the settlement choice, worded here for money
    // received.
    tradereports::addSettlementRadios(d, "rgSK", "收款");
    tradereports::describeSideDetail(d, tradereports::SalesKinds, tradereports::OutwardSign,
                                     "m.F_client", "F_client", "客户");
    return d;
}

TfrmKHxiaoshouDetailTJ::TfrmKHxiaoshouDetailTJ(QWidget *parent)
    : tradereports::TSideDetailForm(describe(), tradereports::SalesKinds,
                                    tradereports::OutwardSign, QStringLiteral("m.F_client"),
                                    parent) {}

// ---- salesman sales ----------------------------------------------------------------------------

TReportDescription TFrmEMPxiaoshouTotalTj::describe() {
    TReportDescription d;
    tradereports::PanelOptions o = tradereports::clientPanel();
    o.nameAsTyped = true;
    tradereports::describeCommon(d, "FrmEMPxiaoshouTotalTj", "业务员销售汇总统计",
                                 "frEMPxiaoshouTotalTJ", o);
    d.layoutKey = "empxiaoshoutotaltj";
    tradereports::describeSideTotal(d, "业务员", PartnerSalesFigures);
    return d;
}

// Same kinds as the customer summary, but grouped by the salesman name held on the document
// instead of the client.
TFrmEMPxiaoshouTotalTj::TFrmEMPxiaoshouTotalTj(QWidget *parent)
    : tradereports::TSideTotalForm(describe(), QStringLiteral("M.F_empName"), -2, 2, parent) {}

TReportDescription TFrmEMPxiaoshouDetailTJ::describe() {
    TReportDescription d;
    tradereports::describeCommon(d, "FrmEMPxiaoshouDetailTJ", "业务员销售明细统计",
                                 "frEMPxiaoshouDetailTJ", tradereports::clientPanel());
    d.layoutKey = "empxiaoshoudetailtj";
    // Differs from the customer detail only in the field and its heading; the constructor repeats
    // the field in its qualified form.
    tradereports::describeSideDetail(d, tradereports::SalesKinds, tradereports::OutwardSign,
                                     "m.F_empName", "F_empName", "业务员");
    return d;
}

TFrmEMPxiaoshouDetailTJ::TFrmEMPxiaoshouDetailTJ(QWidget *parent)
    : tradereports::TSideDetailForm(describe(), tradereports::SalesKinds,
                                    tradereports::OutwardSign, QStringLiteral("m.F_empName"),
                                    parent) {}
