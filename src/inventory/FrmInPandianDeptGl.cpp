#include "inventory/FrmInPandianDeptGl.h"

#include "core/DocKinds.h"
#include "inventory/InventoryDocument.h"
#include "platform/db/DataSet.h"

QPointer<TFrmInPandianDeptGl> FrmInPandianDeptGl;

TDocumentDescription TFrmInPandianDeptGl::makeDescription() {
    TDocumentDescription d = inventoryDescription(TDocKind::dkStocktaking);
    d.caption = "库存盘点管理";
    d.title = "库存盘点单";
    d.makeDateLabel = "盘点日期：";
    d.depotLabel = "盘点仓库：";
    d.required = {{THeaderField::Depot, "盘点仓库不能为空！"}};
    // The difference is what the count found more (or less) than the books; a value typed into
    // the difference itself stands until the book or counted quantity changes again.
    d.quantityFields = {"F_CurAmount", "F_SJamount"};
    d.quantityRule = [](db::DataSet &lines) {
        lines.setValue("F_Amount", lines.asFloat("F_SJamount") - lines.asFloat("F_CurAmount"));
    };
    d.auditDateBox = true;
    d.firstLineButton = TDocumentDescription::FirstLineButton::GoodsPicker;
    d.importKind = TImportKind::StocktakingLines;
    d.gridKey = "inpandiandeptgl";
    d.templateName = "frPandianInDept";
    return d;
}

TFrmInPandianDeptGl::TFrmInPandianDeptGl(QWidget *parent)
    : TDocumentForm(makeDescription(), "FrmInPandianDeptGl", parent) {
    initialize();
}

// A stocktaking concerns no one but its depot.
void TFrmInPandianDeptGl::collectHeaderValues(db::Params &values) {
    TDocumentForm::collectHeaderValues(values);
    values.push_back({"F_Client", QString()});
}
