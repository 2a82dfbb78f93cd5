#include "inventory/FrmInDiaoboDeptGl.h"

#include "core/DocKinds.h"
#include "inventory/InventoryDocument.h"

QPointer<TFrmInDiaoboDeptGl> FrmInDiaoboDeptGl;

TDocumentDescription TFrmInDiaoboDeptGl::makeDescription() {
    TDocumentDescription d = inventoryDescription(TDocKind::dkTransfer);
    d.caption = "库存调拨管理";
    d.title = "库存调拨单";
    d.makeDateLabel = "调拨日期：";
    d.depotLabel = "调入仓库：";
    d.partnerLabel = "调出仓库：";
    // Both boxes list the operator's own depots: a restricted operator transfers between them.
    setSecondDepotBox(d);
    d.required = {{THeaderField::Depot, "调入仓库不能为空！"},
                  {THeaderField::Partner, "调出仓库不能为空！"}};
    d.distinct = {{THeaderField::Depot, THeaderField::Partner, "调出仓库跟调入仓库相同，请检查！"}};
    // The goods leave the source depot: its stock is the one that may not fall below zero.
    d.stockCheckDepot = THeaderField::Partner;
    d.firstLineButton = TDocumentDescription::FirstLineButton::GoodsPicker;
    d.importKind = TImportKind::TransferLines;
    d.gridKey = "indiaobodeptgl";
    d.templateName = "frDiaoboInDept";
    d.auditedDeleteMessage = "此单据已经审核，不能再删除！";
    return d;
}

TFrmInDiaoboDeptGl::TFrmInDiaoboDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInDiaoboDeptGl", parent) {
    initialize();
}
