/*
 * Sets up the window for client materials received for processing, starting from the description
 * shared by the processing documents and passing the adjusted copy to TDocumentForm.
 */
#include "trade/FrmInDaiGongDeptGL.h"

#include "core/DocKinds.h"
#include "trade/ProcessingDocument.h"

QPointer<TfrmInDaiGongDeptGL> frmInDaiGongDeptGL;

TDocumentDescription TfrmInDaiGongDeptGL::makeDescription() {
    // Has to come first: the assignments below overwrite fields of the value returned here.
    TDocumentDescription d = processingDescription(TDocKind::dkContractIn); // 9/+1, "DRD", 410
    d.caption = "外协代加工入库管理";
    d.title = "外协代加工入库单";
    d.depotLabel = "入库仓库：";
    d.partnerLabel = "客    户：";
    d.addLineCaption = "增行(F9)";
    d.deleteLineCaption = "删行(F10)";
    d.printWord = "外协入库单";
    d.importKind = TImportKind::ContractInLines;
    d.gridKey = "indaigongdept";
    d.templateName = "frInDaiGongDeptGL";
    d.printSide = TDocumentDescription::PrintSide::Sales;
    // 411 is the number noted beside dkContractOut, the delivery that follows this receipt.
    d.memberActions = {handoffs::followUp("actCK", "加工出库", Qt::Key_F8, 411)};
    d.gridMenu = {"N5", "actCK", "actAdd", "actDel", "-", "actDisp", "actSave"};
    return d;
}

TfrmInDaiGongDeptGL::TfrmInDaiGongDeptGL(QWidget *parent)
    : TDocumentForm(makeDescription(), "frmInDaiGongDeptGL", parent) {
    initialize();
}
