/*
 * Sets up the window for materials sent to an outside processor: the shared processing description
 * is adjusted, given one follow-up action and passed to TDocumentForm.
 */
#include "trade/FrmOutWeiTuoDeptGL.h"

#include "core/DocKinds.h"
#include "trade/ProcessingDocument.h"

QPointer<TfrmOutWeiTuoDeptGL> frmOutWeiTuoDeptGL;

TDocumentDescription TfrmOutWeiTuoDeptGL::makeDescription() {
    TDocumentDescription d = processingDescription(TDocKind::dkOutsourceOut); // -8/-1, "WCD", 310
    d.caption = "委托加工出库管理";
    d.title = "委托加工出库单";
    d.depotLabel = "出货仓库：";
    d.partnerLabel = "加工单位：";
    d.addLineCaption = "增行(F9)";
    d.deleteLineCaption = "删行(F10)";
    d.printWord = "外协出库单";
    d.importKind = TImportKind::OutsourceOutLines;
    d.gridKey = "outweituodept";
    d.templateName = "frOutWeiTuoDeptGL";
    d.printSide = TDocumentDescription::PrintSide::Purchase;
    // 311 is the number noted beside dkOutsourceIn, so the action leads to the receipt of the
    // processed goods. It is held in a variable because its button is set separately, before the
    // list copies it.
    auto rk = handoffs::followUp("actRK", "委托入库", Qt::Key_F8, 311);
    rk.button = "btnRK";
    d.memberActions = {rk};
    d.gridMenu = {"N5", "actRK", "actAdd", "actDel", "-", "actDisp", "actSave"};
    return d;
}

TfrmOutWeiTuoDeptGL::TfrmOutWeiTuoDeptGL(QWidget *parent)
    : TDocumentForm(makeDescription(), "frmOutWeiTuoDeptGL", parent) {
    initialize();
}
