/*
 * Sets up the window for goods coming back from an outside processor. makeDescription takes the
 * shared processing description, replaces its texts and keys, and adds two settlement actions and
 * a line picker; the constructor passes the result to TDocumentForm and then calls initialize.
 */
#include "trade/FrmInWeiTuoDeptGL.h"

#include "core/DocKinds.h"
#include "trade/ProcessingDocument.h"

QPointer<TfrmInWeiTuoDeptGL> frmInWeiTuoDeptGL;

TDocumentDescription TfrmInWeiTuoDeptGL::makeDescription() {
    using Action = TDocumentDescription::MemberAction;
    TDocumentDescription d = processingDescription(TDocKind::dkOutsourceIn); // 8/+1, "WRD", 311
    d.caption = "委托加工入库管理";
    d.title = "委托加工入库单";
    d.depotLabel = "入库仓库：";
    d.partnerLabel = "加工单位：";
    d.printWord = "外协入库单";
    d.importKind = TImportKind::OutsourceInLines;
    d.gridKey = "inweituodept";
    d.templateName = "frInWeiTuoDeptGL";
    d.printSide = TDocumentDescription::PrintSide::Purchase;
    // The invoice and the payment take what is left to settle of the receipt shown.
    Action kp =
        handoffs::settleRemainder("actKP", "加工出票", Qt::Key_F8, 304, settlement::TBy::Invoice,
                                  "当前单据金额为0，不能开票！", "当前代加工已经开完票！");
    kp.button = "btnKP";
    Action sk =
        handoffs::settleRemainder("actSK", "加工付款", Qt::Key_F7, 305, settlement::TBy::Money,
                                  "当前单据金额为0，不能付款！", "当前代加工已经付完款！");
    sk.button = "btnSK";
    // Both settle the saved receipt shown, audited or not.
    kp.enabledWhen = sk.enabledWhen = Action::EnabledWhen::SavedShown;
    Action wt =
        linepickers::opener("actWTck", "委托出库", Qt::Key_F6, "加工单位不能为空，请选择！", [] {
            // -8 is the code noted beside dkOutsourceOut and 8 the one beside dkOutsourceIn, so
            // the source kind is passed first and this document's kind second.
            return processingPicker("DlgWTjgXz", "委托出库货品选择", -8, 8, "dlgwtjgxz", false);
        });
    wt.button = "Button4";
    // The list takes copies, so button and enabledWhen must be set on kp, sk and wt before this
    // line.
    d.memberActions = {kp, sk, wt};
    d.gridMenu = {"N5", "actWTck", "actSK", "actKP", "-", "actAdd", "actDel", "actDisp", "actSave"};
    return d;
}

TfrmInWeiTuoDeptGL::TfrmInWeiTuoDeptGL(QWidget *parent)
    : TDocumentForm(makeDescription(), "frmInWeiTuoDeptGL", parent) {
    initialize();
}
