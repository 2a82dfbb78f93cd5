#include "trade/FrmInCaiGouDeptGl.h"

#include "core/DocKinds.h"

QPointer<TFrmInCaiGouDeptGl> FrmInCaiGouDeptGl;

TDocumentDescription TFrmInCaiGouDeptGl::makeDescription() {
    using Action = TDocumentDescription::MemberAction;
    TDocumentDescription d;
    d.setKind(TDocKind::dkPurchaseReceipt); // depotM/depotD, 1/+1, "CGD", Action302
    d.caption = "采购进货管理";
    d.title = "采购入库单";
    d.depotLabel = "采购仓库：";
    d.partnerLabel = "供 应 商：";
    d.printWord = "采购入库单";
    d.required = {{"cbbDepot", "进货仓库不能为空！"}, {"cbeClient", "采购供应商不能为空！"}};
    d.openLineOnSave = TDocumentDescription::OpenLineOnSave::CancelWhenBlank;
    d.makerOnNewDocument = true;
    d.todayForUnsetEntryDate = true;
    d.lineFormula = lineformulas::purchaseAmount;
    d.importKind = 10;
    d.gridKey = "incaigoudept";
    d.templateName = "frCaigouInDept";
    d.printSide = TDocumentDescription::PrintSide::Purchase;
    d.deleteWord = "采购入库单";
    d.partnerKind = TDocumentDescription::PartnerKind::Supplier;
    // The order picker and the invoice and payment hand-offs open windows of later layers.
    d.memberActions = {{"actCgd", "采购订单", Qt::Key_F6},
                       {"Action1", "采购开票", Qt::Key_F7, Action::EnabledWhen::AuditedShown},
                       {"Action2", "采购付款", Qt::Key_F8, Action::EnabledWhen::AuditedShown}};
    d.gridMenu = {"N5",     "Action1", "Action2", "actAdd", "actDel",
                  "actCgd", "-",       "actDisp", "actSave"};
    return d;
}

TFrmInCaiGouDeptGl::TFrmInCaiGouDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInCaiGouDeptGl", parent) {
    initialize();
}
