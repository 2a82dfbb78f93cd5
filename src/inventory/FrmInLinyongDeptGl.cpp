/*
 * Sets up the form on which a department returns requisitioned goods, starting from the shared
 * stock-document description and turning its second header box into a department list.
 */
#include "inventory/FrmInLinyongDeptGl.h"

#include "core/DocKinds.h"
#include "inventory/InventoryDocument.h"

QPointer<TFrmInLinyongDeptGl> FrmInLinyongDeptGl;

TDocumentDescription TFrmInLinyongDeptGl::makeDescription() {
    TDocumentDescription d = inventoryDescription(TDocKind::dkRequisitionReturn);
    d.caption = "领用退货入库管理";
    d.title = "领用退货单";
    d.makeDateLabel = "退货日期：";
    d.depotLabel = "退货仓库：";
    d.partnerLabel = "部    门：";
    // Has to come after inventoryDescription(), whose result replaces the whole of d; the picked
    // department, a t_code name of type 'department', is held in F_Client.
    setDepartmentBox(d);
    d.required = {{THeaderField::Depot, "进货仓库不能为空！"},
                  {THeaderField::Partner, "领用部门不能为空！"}};
    d.firstLineButton = TDocumentDescription::FirstLineButton::GoodsPicker;
    d.importKind = TImportKind::RequisitionReturnLines;
    d.gridKey = "inlinyongdeptgl";
    d.templateName = "frLingyongInDept";
    return d;
}

TFrmInLinyongDeptGl::TFrmInLinyongDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInLinyongDeptGl", parent) {
    initialize();
}
