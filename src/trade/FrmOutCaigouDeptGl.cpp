/*
 * Sets up the purchase return window. The description built here goes through the constructor to
 * TDocumentForm, and initialize follows. Lines are picked from purchase receipts, and two refund
 * actions lead on to the reversing invoice and payment.
 */
#include "trade/FrmOutCaigouDeptGl.h"

#include "core/DocKinds.h"
#include "trade/ReturnLinePicker.h"

QPointer<TFrmOutCaigouDeptGl> FrmOutCaigouDeptGl;

TDocumentDescription TFrmOutCaigouDeptGl::makeDescription() {
    TDocumentDescription d;
    d.setKind(TDocKind::dkPurchaseReturn); // depotM/depotD, -1/-1, "CTD", Action303
    d.caption = "采购退货管理";
    d.title = "采购退货单";
    d.depotLabel = "采购仓库：";
    d.partnerLabel = "供 应 商：";
    d.required = {{THeaderField::Depot, "进货仓库不能为空！"},
                  {THeaderField::Partner, "采购供应商不能为空！"}};
    // The same number as the kind code noted at setKind, here as text; the two change together.
    d.placeholderCode = "-1";
    // The purchase receipt uses this formula as well, so goods are valued alike on the way in and
    // on the way back.
    d.lineFormula = lineformulas::purchaseAmount;
    d.lineDeleteQuestion = "真的要删除当前商品 \"%1\" 吗？";
    d.importKind = TImportKind::PurchaseReturnLines;
    d.gridKey = "outcaigoudept";
    d.templateName = "frCaigouOutDept";
    d.printSide = TDocumentDescription::PrintSide::Purchase;
    // A reversing invoice and a refund of an audited return, when the supplier invoiced or was
    // paid at all.
    d.memberActions = {
        linepickers::opener("actBill", "采购退货", Qt::Key_F6, "采购供应商不能为空，请选择！",
                            purchaseReceiptLines),
        handoffs::refund("Action1", "采购退票", Qt::Key_F7, TDocKind::dkPurchaseInvoice,
                         "当前单据金额为0，不能退票！", "当前采购单据并没有开票，不用退票！"),
        handoffs::refund("Action2", "采购退款", Qt::Key_F8, TDocKind::dkSupplierPayment,
                         "当前单据金额为0，不能退款！", "当前采购单据并没有付款，不用退款！")};
    d.gridMenu = {"actBill", "Action1", "Action2", "-",      "actAdd",
                  "actDel",  "actDisp", "actSave"};
    return d;
}

TFrmOutCaigouDeptGl::TFrmOutCaigouDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmOutCaigouDeptGl", parent) {
    initialize();
}
