/*
 * Sets up the window for processed goods delivered to the client. It adjusts the shared processing
 * description, adds an invoice action, a receipt action and a picker for the client's earlier
 * material receipts, and hands the result to TDocumentForm before initialize runs.
 */
#include "trade/FrmOutDaiGongDeptGL.h"

#include "core/DocKinds.h"
#include "trade/ProcessingDocument.h"

QPointer<TfrmOutDaiGongDeptGL> frmOutDaiGongDeptGL;

TDocumentDescription TfrmOutDaiGongDeptGL::makeDescription() {
    using Action = TDocumentDescription::MemberAction;
    TDocumentDescription d = processingDescription(TDocKind::dkContractOut); // -9/-1, "DCD", 411
    d.caption = "外协代加工出库管理";
    d.title = "外协代加工出库单";
    d.depotLabel = "出库仓库：";
    d.partnerLabel = "客    户：";
    d.printWord = "外协出库单";
    d.importKind = TImportKind::ContractOutLines;
    d.gridKey = "outdaigongdept";
    d.templateName = "frOutDaiGongDeptGL";
    d.printSide = TDocumentDescription::PrintSide::Sales;
    // The invoice and the customer receipt take what is left to settle of the delivery shown.
    Action kp =
        handoffs::settleRemainder("actKP", "加工开票", Qt::Key_F8, 404, settlement::TBy::Invoice,
                                  "当前单据金额为0，不能开票！", "当前代加工已经开完票！");
    kp.button = "btnKP";
    Action sk =
        handoffs::settleRemainder("actSK", "加工收款", Qt::Key_F7, 405, settlement::TBy::Money,
                                  "当前单据金额为0，不能收款！", "当前代加工单据已经收完款！");
    sk.button = "btnSK";
    // Both settle the saved delivery shown, audited or not.
    kp.enabledWhen = sk.enabledWhen = Action::EnabledWhen::SavedShown;
    Action dg =
        linepickers::opener("actDGrk", "代工入库", Qt::Key_F6, "加工单位不能为空，请选择！", [] {
            // The codes mirror those of the outsourcing receipt: 9 is noted beside dkContractIn,
            // the source of the lines, and -9 beside dkContractOut, this document.
            return processingPicker("DlgDGrkXz", "代工入库货品选择", 9, -9, "dlgdgrkxz", true);
        });
    dg.button = "Button3";
    // kp, sk and dg are copied into the list, so a change made to them after this line would not
    // reach the description.
    d.memberActions = {kp, sk, dg};
    d.gridMenu = {"N5", "actDGrk", "actSK", "actKP", "-", "actAdd", "actDel", "actDisp", "actSave"};
    return d;
}

TfrmOutDaiGongDeptGL::TfrmOutDaiGongDeptGL(QWidget *parent)
    : TDocumentForm(makeDescription(), "frmOutDaiGongDeptGL", parent) {
    initialize();
}
