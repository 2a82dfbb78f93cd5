/*
 * Sets up the disassembly form, the counterpart of assembly, on the same TAssemblyForm base with
 * its own document kind, product pick mode and import kind.
 */
#include "inventory/FrmOutChaiXieDeptGL.h"

#include "core/DocKinds.h"

QPointer<TfrmOutChaiXieDeptGL> frmOutChaiXieDeptGL;

TDocumentDescription TfrmOutChaiXieDeptGL::makeDescription() {
    TDocumentDescription d = assemblyDescription(TDocKind::dkDisassembly);
    d.caption = "货品拆卸管理";
    d.title = "货品拆卸单";
    // Switched on here but not in the assembly form's makeDescription(), so the two descriptions
    // are not interchangeable apart from their names.
    d.costTimesRate = true;
    d.importKind = TImportKind::DisassemblyLines;
    d.gridKey = "outchaixiedeptgl";
    d.templateName = "frChaiXieOutDept";
    return d;
}

TfrmOutChaiXieDeptGL::TfrmOutChaiXieDeptGL(QWidget *parent)
    : TAssemblyForm(makeDescription(),
                    {.productPickMode = TPickMode::DisassemblyProduct,
                     .dayListWithCost = false,
                     .copyButtonName = "tbCopy"},
                    "frmOutChaiXieDeptGL", parent) {
    initialize();
}
