#include "trade/FrmOutXiaoshouDeptGl.h"

#include "core/DocKinds.h"

QPointer<TFrmOutXiaoshouDeptGl> FrmOutXiaoshouDeptGl;

TDocumentDescription TFrmOutXiaoshouDeptGl::makeDescription() {
    TDocumentDescription d;
    d.setKind(TDocKind::dkSalesDelivery); // depotM/depotD, -2/-1, "XSD", Action402
    d.caption = "销售出库管理";
    d.title = "销售出库单";
    d.makeDateLabel = "开单日期：";
    d.depotLabel = "销售仓库：";
    d.partnerLabel = "客    户：";
    d.printWord = "销售出库单";
    d.required = {{"cbbDepot", "出货仓库不能为空！"}, {"cbeClient", "销售客户不能为空！"}};
    // The stock of every line is tested before the transaction begins, so a refusal leaves
    // nothing to roll back.
    d.savePattern = TDocumentDescription::SavePattern::T2;
    d.checkNegativeStock = true;
    d.stockCheckSign = -1;
    d.placeholderCode = "-2";
    d.linesOrderedById = true;
    d.makerOnNewDocument = false;
    d.todayForUnsetEntryDate = false;
    d.goodsPriceColumn = "f_saleprice";
    // A code typed into the grid re-reads the goods: the line no longer belongs to an order, and
    // only a scanned line keeps the barcode.
    d.copyBarcode = false;
    d.clearOrderCode = true;
    d.priceRule = TDocumentDescription::PriceRule::Sales;
    d.lastPriceFlag = -2;
    d.goodsPriceFallback = true;
    d.lineFormula = lineformulas::salesAmount;
    d.costFields = {"F_Amount", "F_Rate"};
    d.lineDeleteQuestion = "真的要删除当前商品 \"%1\" 吗？";
    d.pickMode = -2;
    d.importKind = 21;
    d.gridKey = "outxiaoshoudept";
    d.templateName = "frXiaoshouOutDept";
    d.printMode = -1;
    d.deleteWord = "销售出库单";
    d.unauditAppendsMem = true;
    d.partnerKind = 1;
    // The sales-order picker and the invoice and receipt hand-offs open windows of later layers;
    // until those exist the actions stay disabled.
    d.pendingActions = {{"actXsd", "销售订单", Qt::Key_F6},
                        {"Action1", "销售开票", Qt::Key_F7},
                        {"Action2", "销售收款", Qt::Key_F8}};
    d.gridMenu = {"N5",     "actXsd", "Action1", "Action2", "actAdd",
                  "actDel", "-",      "actDisp", "actSave"};
    return d;
}

TFrmOutXiaoshouDeptGl::TFrmOutXiaoshouDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmOutXiaoshouDeptGl", parent) {
    initialize();
}
