#include "trade/FrmInXiaoShouDeptGl.h"

#include "core/DocKinds.h"
#include "trade/ReturnLinePicker.h"

QPointer<TFrmInXiaoShouDeptGl> FrmInXiaoShouDeptGl;

TDocumentDescription TFrmInXiaoShouDeptGl::makeDescription() {
    TDocumentDescription d;
    d.setKind(TDocKind::dkSalesReturn); // depotM/depotD, 2/+1, "XTD", Action403
    d.caption = "销售退货入库管理";
    d.title = "销售退货单";
    d.depotLabel = "销售仓库：";
    d.partnerLabel = "客    户：";
    d.required = {{THeaderField::Depot, "进货仓库不能为空！"},
                  {THeaderField::Partner, "销售客户不能为空！"}};
    d.placeholderCode = "2";
    // The rate is kept but does not enter the amount; the cost follows the quantity only.
    d.formulaFields = {"F_Amount", "F_Price"};
    d.lineFormula = lineformulas::amountAtPrice;
    d.costFields = {"F_Amount"};
    d.lineDeleteQuestion = "真的要删除当前商品 \"%1\" 吗？";
    d.importKind = TImportKind::SalesReturnLines;
    d.gridKey = "inxiaoshoudept";
    d.templateName = "frXiaoshouInDept";
    d.printSide = TDocumentDescription::PrintSide::Sales;
    // A reversing invoice and a refund of an audited return, when the client was invoiced or
    // paid at all.
    d.memberActions = {
        linepickers::opener("actBill", "销售退货", Qt::Key_F6, "客户不能为空，请选择！",
                            salesDeliveryLines),
        handoffs::refund("Action1", "销售退票", Qt::Key_F7, TDocKind::dkSalesInvoice,
                         "当前单据金额为0，不能退票！", "当前销售单据并没有开票，不用退票！"),
        handoffs::refund("Action2", "销售退款", Qt::Key_F8, TDocKind::dkCustomerReceipt,
                         "当前单据金额为0，不能退款！", "当前销售单据并没有收款，不用退款！")};
    d.gridMenu = {"actBill", "Action1", "Action2", "actAdd", "actDel",
                  "-",       "actDisp", "actSave"};
    return d;
}

TFrmInXiaoShouDeptGl::TFrmInXiaoShouDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInXiaoShouDeptGl", parent) {
    initialize();
}
