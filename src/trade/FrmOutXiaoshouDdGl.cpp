#include "trade/FrmOutXiaoshouDdGl.h"

#include "core/DocKinds.h"

QPointer<TFrmOutXiaoshouDdGl> FrmOutXiaoshouDdGl;

TDocumentDescription TFrmOutXiaoshouDdGl::makeDescription() {
    using Extra = TDocumentDescription::ExtraColumn;
    TDocumentDescription d;
    d.setKind(TDocKind::dkSalesOrder); // ddDepotM/ddDepotD, -2/-1, "XDD", Action401
    d.caption = "销售订单管理";
    d.title = "销售订单";
    d.makeDateLabel = "订货日期：";
    d.depotLabel = "销售仓库：";
    d.partnerLabel = "客    户：";
    // An order may leave the depot open until the goods are delivered.
    d.required = {{THeaderField::Partner, "销售客户不能为空！"}};
    d.extraColumns = {
        {"F_JHdate", "dtpJHdate", "交货日期：", Extra::Kind::Date, {}, THeaderField::DeliveryDate}};
    d.placeholderCode = "-2";
    d.depotRemembered = false;
    d.lineFormula = lineformulas::salesAmount;
    // The cost is fixed when the quantity is; a new rate changes only the amount.
    d.costFields = {"F_Amount"};
    d.lineDeleteQuestion = "真的要删除当前商品 \"%1\" 吗？";
    d.firstLineButton = TDocumentDescription::FirstLineButton::AddLinePicksGoods;
    d.importKind = TImportKind::SalesOrderLines;
    d.copyButton = true;
    d.copyEmptyMessage = "此表为空，没有记录需要修改！";
    d.gridKey = "outxiaoshouddgl";
    d.templateName = "frXiaoshouOutddDept";
    d.printSide = TDocumentDescription::PrintSide::Sales;
    d.deleteWord = "销售订单单";
    // The delivery keeps its own depot and memo; its lines are costed at that depot.
    d.memberActions = {handoffs::followUp(
        "actBill", "销售出库", Qt::Key_F8, 402,
        {THeaderField::Partner, THeaderField::PaperNumber, THeaderField::Employee})};
    d.gridMenu = {"actBill", "actAdd", "actDel", "-", "actDisp", "actSave"};
    return d;
}

TFrmOutXiaoshouDdGl::TFrmOutXiaoshouDdGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmOutXiaoshouDdGl", parent) {
    initialize();
}
