/*
 * Sets up the sales delivery window. makeDescription gathers texts, rules and actions into one
 * value, which the constructor gives to TDocumentForm before calling initialize. Lines can be
 * picked from the client's orders, and two actions pass the unsettled remainder on to an invoice
 * or a customer receipt.
 */
#include "trade/FrmOutXiaoshouDeptGl.h"

#include "core/DocKinds.h"
#include "trade/OrderLinePicker.h"

QPointer<TFrmOutXiaoshouDeptGl> FrmOutXiaoshouDeptGl;

TDocumentDescription TFrmOutXiaoshouDeptGl::makeDescription() {
    TDocumentDescription d;
    d.setKind(TDocKind::dkSalesDelivery); // depotM/depotD, -2/-1, "XSD", Action402
    d.caption = "销售出库管理";
    d.title = "销售出库单";
    d.depotLabel = "销售仓库：";
    d.partnerLabel = "客    户：";
    d.required = {{THeaderField::Depot, "出货仓库不能为空！"},
                  {THeaderField::Partner, "销售客户不能为空！"}};
    d.placeholderCode = "-2";
    d.lineFormula = lineformulas::salesAmount;
    // The rate is listed beside the quantity, so a new rate affects the cost here too; the sales
    // order lists the quantity alone and keeps its cost when the rate changes.
    d.costFields = {"F_Amount", "F_Rate"};
    d.lineDeleteQuestion = "真的要删除当前商品 \"%1\" 吗？";
    d.importKind = TImportKind::SalesDeliveryLines;
    d.gridKey = "outxiaoshoudept";
    d.templateName = "frXiaoshouOutDept";
    d.printSide = TDocumentDescription::PrintSide::Sales;
    // Lines still outstanding on the client's orders; the invoice and the receipt take what is
    // left to settle of an audited delivery.
    d.memberActions = {
        linepickers::opener("actXsd", "销售订单", Qt::Key_F6, "客户不能为空，请选择！",
                            salesOrderLines),
        handoffs::settleRemainder("Action1", "销售开票", Qt::Key_F7, 404, settlement::TBy::Invoice,
                                  "当前单据金额为0，不能开票！", "当前销售单据已经开完票！"),
        handoffs::settleRemainder("Action2", "销售收款", Qt::Key_F8, 405, settlement::TBy::Money,
                                  "当前单据金额为0，不能收款！", "当前销售单据已经收完款！")};
    d.gridMenu = {"N5",     "actXsd", "Action1", "Action2", "actAdd",
                  "actDel", "-",      "actDisp", "actSave"};
    return d;
}

TFrmOutXiaoshouDeptGl::TFrmOutXiaoshouDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmOutXiaoshouDeptGl", parent) {
    initialize();
}
