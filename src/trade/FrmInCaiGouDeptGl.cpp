#include "trade/FrmInCaiGouDeptGl.h"

#include "core/DocKinds.h"

#include <QAction>
#include <QMenu>

QPointer<TFrmInCaiGouDeptGl> FrmInCaiGouDeptGl;

TDocumentDescription TFrmInCaiGouDeptGl::makeDescription() {
    TDocumentDescription d;
    d.setKind(TDocKind::dkPurchaseReceipt); // depotM/depotD, 1/+1, "CGD", Action302
    d.caption = "采购进货管理";
    d.title = "采购入库单";
    d.makeDateLabel = "开单日期：";
    d.depotLabel = "采购仓库：";
    d.partnerLabel = "供 应 商：";
    d.printWord = "采购入库单";
    d.required = {{"cbbDepot", "进货仓库不能为空！"}, {"cbeClient", "采购供应商不能为空！"}};
    d.savePattern = TDocumentDescription::SavePattern::T1;
    d.checkNegativeStock = false;
    d.placeholderCode = "1";
    d.linesOrderedById = false;
    d.makerOnNewDocument = true;
    d.todayForUnsetEntryDate = true;
    d.goodsPriceColumn = "f_Enterprice";
    d.copyBarcode = true;
    d.priceRule = TDocumentDescription::PriceRule::Purchase;
    d.lastPriceFlag = 1;
    d.goodsPriceFallback = true;
    d.lineFormula = lineformulas::purchaseAmount;
    d.pickMode = 1;
    d.importKind = 10;
    d.gridKey = "incaigoudept";
    d.templateName = "frCaigouInDept";
    d.printMode = 1;
    d.deleteWord = "采购入库单";
    d.unauditAppendsMem = true;
    d.partnerKind = 0;
    return d;
}

TFrmInCaiGouDeptGl::TFrmInCaiGouDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInCaiGouDeptGl", parent) {
    initialize();
}

void TFrmInCaiGouDeptGl::createMemberControls() {
    // The order picker and the invoice and payment hand-offs open windows of later layers;
    // until those exist the actions stay disabled.
    auto inactive = [this](const QString &name, const QString &caption, int key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        a->setShortcut(QKeySequence(key));
        a->setEnabled(false);
        return a;
    };
    actCgd = inactive("actCgd", "采购订单", Qt::Key_F6);
    Action1 = inactive("Action1", "采购开票", Qt::Key_F7);
    Action2 = inactive("Action2", "采购付款", Qt::Key_F8);
    addLineButton("Button1", actAdd);
    addLineButton("Button2", actDel);
    addLineButton("Button3", actCgd);
    addLineButton("Button4", Action1);
    addLineButton("Button5", Action2);
    PopupMenu1->addAction(N5);
    PopupMenu1->addAction(Action1);
    PopupMenu1->addAction(Action2);
    PopupMenu1->addAction(actAdd);
    PopupMenu1->addAction(actDel);
    PopupMenu1->addAction(actCgd);
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actDisp);
    PopupMenu1->addAction(actSave);
}
