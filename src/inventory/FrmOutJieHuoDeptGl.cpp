/*
 * Sets up the other-issue form, the outgoing counterpart of the other receipt, by laying its
 * captions, required boxes and names over the shared stock-document description.
 */
#include "inventory/FrmOutJieHuoDeptGl.h"

#include "core/DocKinds.h"
#include "inventory/InventoryDocument.h"

QPointer<TFrmOutJieHuoDeptGl> FrmOutJieHuoDeptGl;

TDocumentDescription TFrmOutJieHuoDeptGl::makeDescription() {
    TDocumentDescription d = inventoryDescription(TDocKind::dkOtherIssue);
    d.caption = "其他出库管理";
    d.title = "其他出库单";
    d.makeDateLabel = "出库日期：";
    d.depotLabel = "出库仓库：";
    d.partnerLabel = "相关单位：";
    d.required = {{THeaderField::Depot, "进货仓库不能为空！"},
                  {THeaderField::Partner, "供应商不能为空！"}};
    // The line buttons get captions of their own here, and firstLineButton stays as
    // TDocumentDescription defaults it, where the other receipt chooses GoodsPicker.
    d.addLineCaption = "增行(&F9)";
    d.deleteLineCaption = "删行(&F10)";
    d.importKind = TImportKind::OtherIssueLines;
    d.gridKey = "outjiehuodeptgl";
    d.templateName = "frJieHuoOutDept";
    d.deleteWord = "借入还出单";
    return d;
}

TFrmOutJieHuoDeptGl::TFrmOutJieHuoDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmOutJieHuoDeptGl", parent) {
    initialize();
}
