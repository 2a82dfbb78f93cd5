/*
 * Sets up the goods-assembly form: a few names laid over assemblyDescription(), plus the options
 * by which TAssemblyForm tells assembly from disassembly.
 */
#include "inventory/FrmInZuZhuangDeptGL.h"

#include "core/DocKinds.h"

QPointer<TfrmInZuZhuangDeptGL> frmInZuZhuangDeptGL;

TDocumentDescription TfrmInZuZhuangDeptGL::makeDescription() {
    TDocumentDescription d = assemblyDescription(TDocKind::dkAssembly);
    d.caption = "货品组装管理";
    d.title = "货品组装单";
    d.importKind = TImportKind::AssemblyLines;
    d.gridKey = "inzuzhuangdeptgl";
    d.templateName = "frZuZhuangInDept";
    return d;
}

// Designated initializers must keep the order in which the options struct declares its members;
// disassembly passes dayListWithCost as false.
TfrmInZuZhuangDeptGL::TfrmInZuZhuangDeptGL(QWidget *parent)
    : TAssemblyForm(makeDescription(),
                    {.productPickMode = TPickMode::AssemblyProduct,
                     .dayListWithCost = true,
                     .copyButtonName = "tbcopy"},
                    "frmInZuZhuangDeptGL", parent) {
    initialize();
}
