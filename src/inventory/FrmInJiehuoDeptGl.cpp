/*
 * Lays the other-receipt settings over the defaults every non-trade stock document shares, then
 * hands the finished description to TDocumentForm, which the constructor starts with initialize().
 */
#include "inventory/FrmInJiehuoDeptGl.h"

#include "core/DocKinds.h"
#include "inventory/InventoryDocument.h"

QPointer<TFrmInJiehuoDeptGl> FrmInJiehuoDeptGl;

TDocumentDescription TFrmInJiehuoDeptGl::makeDescription() {
    TDocumentDescription d = inventoryDescription(TDocKind::dkOtherReceipt);
    d.caption = "其他入库管理";
    d.title = "其他入库单";
    d.makeDateLabel = "入库日期：";
    d.depotLabel = "入库仓库：";
    d.partnerLabel = "相关单位：";
    d.required = {{THeaderField::Depot, "进货仓库不能为空！"},
                  {THeaderField::Partner, "供应商不能为空！"}};
    d.firstLineButton = TDocumentDescription::FirstLineButton::GoodsPicker;
    d.importKind = TImportKind::OtherReceiptLines;
    d.gridKey = "injiehuodeptgl";
    d.templateName = "frJiehuoInDept";
    // Set apart from the title: the title reads 其他入库单 and this word 借货入库单, so renaming the
    // document means changing both.
    d.deleteWord = "借货入库单";
    return d;
}

TFrmInJiehuoDeptGl::TFrmInJiehuoDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInJiehuoDeptGl", parent) {
    initialize();
}
