/*
 * Sets up the purchase order window: the constructor hands the result of makeDescription to
 * TDocumentForm and calls initialize once the base exists. Compared with the receipt, an order has
 * a delivery date column, an optional depot, a copy button and a single follow-up action, which
 * leads to the receipt (302 is the number noted there at setKind).
 */
#include "trade/FrmInCaigouDdGl.h"

#include "core/DocKinds.h"

QPointer<TFrmInCaigouDdGl> FrmInCaigouDdGl;

TDocumentDescription TFrmInCaigouDdGl::makeDescription() {
    using Extra = TDocumentDescription::ExtraColumn;
    TDocumentDescription d;
    d.setKind(TDocKind::dkPurchaseOrder); // ddDepotM/ddDepotD, 1/+1, "CDD", Action301
    d.caption = "采购订单管理";
    d.title = "采购订单";
    d.makeDateLabel = "订货日期：";
    d.depotLabel = "采购仓库：";
    d.partnerLabel = "供 应 商：";
    // An order may leave the depot open until the goods arrive.
    d.required = {{THeaderField::Partner, "采购供应商不能为空！"}};
    d.extraColumns = {
        {"F_JHdate", "dtpJHdate", "交货日期：", Extra::Kind::Date, {}, THeaderField::DeliveryDate}};
    // Belongs with the required list above, which names the partner but no depot; look at both
    // when changing either.
    d.depotRemembered = false;
    d.todayForUnsetEntryDate = true;
    d.lineFormula = lineformulas::orderAmount;
    d.importKind = TImportKind::PurchaseOrderLines;
    d.copyButton = true;
    d.copyEmptyMessage = "此表为空，没有记录能复制！";
    d.gridKey = "incaigouddgl";
    d.templateName = "frCaigouInddDept";
    d.printSide = TDocumentDescription::PrintSide::Purchase;
    d.deleteWord = "采购订单单";
    // The receipt's depot, memo and dates stay as a new receipt has them.
    d.memberActions = {handoffs::followUp(
        "actBill", "采购入库", Qt::Key_F8, 302,
        {THeaderField::Partner, THeaderField::PaperNumber, THeaderField::Employee})};
    d.gridMenu = {"actAdd", "actDel", "actBill", "-", "actDisp", "actSave"};
    return d;
}

TFrmInCaigouDdGl::TFrmInCaigouDdGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInCaigouDdGl", parent) {
    initialize();
}
