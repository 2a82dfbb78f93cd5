/*
 * Sets up the purchase receipt window by filling in a description and handing it to the shared
 * document form. makeDescription builds the value without touching a window; the constructor
 * passes it to TDocumentForm and then calls initialize. What sets the receipt apart from other
 * documents therefore sits in the description, not in overridden methods.
 */
#include "trade/FrmInCaiGouDeptGl.h"

#include "core/DocKinds.h"
#include "trade/OrderLinePicker.h"

// A QPointer turns null by itself when the window is destroyed, so test it before use.
QPointer<TFrmInCaiGouDeptGl> FrmInCaiGouDeptGl;

TDocumentDescription TFrmInCaiGouDeptGl::makeDescription() {
    TDocumentDescription d;
    d.setKind(TDocKind::dkPurchaseReceipt); // depotM/depotD, 1/+1, "CGD", Action302
    d.caption = "采购进货管理";
    d.title = "采购入库单";
    d.depotLabel = "采购仓库：";
    d.partnerLabel = "供 应 商：";
    d.required = {{THeaderField::Depot, "进货仓库不能为空！"},
                  {THeaderField::Partner, "采购供应商不能为空！"}};
    d.openLineOnSave = TDocumentDescription::OpenLineOnSave::CancelWhenBlank;
    d.todayForUnsetEntryDate = true;
    d.lineFormula = lineformulas::purchaseAmount;
    d.importKind = TImportKind::PurchaseReceiptLines;
    d.gridKey = "incaigoudept";
    d.templateName = "frCaigouInDept";
    d.printSide = TDocumentDescription::PrintSide::Purchase;
    // Lines still outstanding on the supplier's orders; the invoice and the payment take what is
    // left to settle of an audited receipt.
    d.memberActions = {
        linepickers::opener("actCgd", "采购订单", Qt::Key_F6, "采购供应商不能为空，请选择！",
                            purchaseOrderLines),
        handoffs::settleRemainder("Action1", "采购开票", Qt::Key_F7, 304, settlement::TBy::Invoice,
                                  "当前单据金额为0，不能开票！", "当前采购单据已经开完票！"),
        handoffs::settleRemainder("Action2", "采购付款", Qt::Key_F8, 305, settlement::TBy::Money,
                                  "当前单据金额为0，不能付款！", "当前采购单据已经付完款！")};
    // The entries repeat the action names given in memberActions, so renaming an action there
    // means changing it here too.
    d.gridMenu = {"N5",     "Action1", "Action2", "actAdd", "actDel",
                  "actCgd", "-",       "actDisp", "actSave"};
    return d;
}

TFrmInCaiGouDeptGl::TFrmInCaiGouDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInCaiGouDeptGl", parent) {
    initialize();
}
