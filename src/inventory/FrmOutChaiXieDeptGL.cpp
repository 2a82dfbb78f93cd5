#include "inventory/FrmOutChaiXieDeptGL.h"

#include "core/DocKinds.h"

QPointer<TfrmOutChaiXieDeptGL> frmOutChaiXieDeptGL;

TDocumentDescription TfrmOutChaiXieDeptGL::makeDescription() {
    TDocumentDescription d = assemblyDescription(TDocKind::dkDisassembly);
    d.caption = "货品拆卸管理";
    d.title = "货品拆卸单";
    d.costTimesRate = true;
    d.importKind = 33;
    d.gridKey = "outchaixiedeptgl";
    d.templateName = "frChaiXieOutDept";
    return d;
}

TfrmOutChaiXieDeptGL::TfrmOutChaiXieDeptGL(QWidget *parent)
    : TAssemblyForm(makeDescription(),
                    {.productPickMode = 131, .dayListWithCost = false, .copyButtonName = "tbCopy"},
                    "frmOutChaiXieDeptGL", parent) {
    initialize();
}
