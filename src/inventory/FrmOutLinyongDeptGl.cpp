/*
 * Sets up the form for goods a department draws from a depot, using the same department list as
 * the requisition return but with its own line-button captions.
 */
#include "inventory/FrmOutLinyongDeptGl.h"

#include "core/DocKinds.h"
#include "inventory/InventoryDocument.h"

// Null until a form is assigned, and null again once that form is destroyed; the constructor does
// not set it.
QPointer<TFrmOutLinyongDeptGl> FrmOutLinyongDeptGl;

TDocumentDescription TFrmOutLinyongDeptGl::makeDescription() {
    TDocumentDescription d = inventoryDescription(TDocKind::dkRequisitionIssue);
    d.caption = "领用出库管理";
    d.title = "领用出库单";
    d.makeDateLabel = "领用日期：";
    d.depotLabel = "领出仓库：";
    d.partnerLabel = "领用部门：";
    setDepartmentBox(d);
    d.required = {{THeaderField::Depot, "领出仓库不能为空！"},
                  {THeaderField::Partner, "领用部门不能为空！"}};
    d.addLineCaption = "增行(&F9)";
    d.deleteLineCaption = "删行(&F10)";
    // Turned on for the issue but not for the requisition return, whose description leaves the
    // default.
    d.copyButton = true;
    d.importKind = TImportKind::RequisitionIssueLines;
    d.gridKey = "outlinyongdeptgl";
    d.templateName = "frLingyongOutDept";
    return d;
}

TFrmOutLinyongDeptGl::TFrmOutLinyongDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmOutLinyongDeptGl", parent) {
    initialize();
}
