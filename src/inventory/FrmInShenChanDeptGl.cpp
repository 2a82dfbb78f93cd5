/*
 * Sets up the production-receipt form from the shared stock-document description, with a
 * department list as its second header box.
 */
#include "inventory/FrmInShenChanDeptGl.h"

#include "core/DocKinds.h"
#include "inventory/InventoryDocument.h"

QPointer<TFrmInShenChanDeptGl> FrmInShenChanDeptGl;

TDocumentDescription TFrmInShenChanDeptGl::makeDescription() {
    TDocumentDescription d = inventoryDescription(TDocKind::dkProductionReceipt);
    d.caption = "仓库生产入库管理";
    d.title = "生产入库单";
    d.makeDateLabel = "入库日期：";
    d.depotLabel = "进货仓库：";
    d.partnerLabel = "生产部门：";
    setDepartmentBox(d);
    // Only the depot is listed, so this description does not demand a production department,
    // whereas the requisition forms require both boxes.
    d.required = {{THeaderField::Depot, "进货仓库不能为空！"}};
    d.firstLineButton = TDocumentDescription::FirstLineButton::GoodsPicker;
    d.importKind = TImportKind::ProductionReceiptLines;
    d.gridKey = "inshenchandeptgl";
    d.templateName = "frShenchanInDept";
    d.deleteWord = "入库单";
    return d;
}

TFrmInShenChanDeptGl::TFrmInShenChanDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInShenChanDeptGl", parent) {
    // Run in this body, not in the base constructor, so virtual calls made from it can reach
    // overrides of this class.
    initialize();
}
