/*
 * Ranks goods by sales figures: the shared profit code supplies both the description and the sums,
 * and this form adds its names and layout.
 */
#include "reports/FrmGoodXSdetailTJ.h"

#include "core/DataModule.h"
#include "reports/ProfitReportParts.h"

QPointer<TfrmGoodXSdetailTJ> frmGoodXSdetailTJ;

TReportDescription TfrmGoodXSdetailTJ::describe() {
    TReportDescription d;
    d.formName = "frmGoodXSdetailTJ";
    d.caption = "货品销售排行统计";
    profit::describeGoodsFigures(d, false);
    d.layoutKey = "goodxsdetailtj";
    d.exportFileName = "货品销售排行统计";
    d.templateName = "frGoodXSdetailTJ";
    d.twoFormats = true;
    return d;
}

TfrmGoodXSdetailTJ::TfrmGoodXSdetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

void TfrmGoodXSdetailTJ::buildWorkTable() {
    // Conditions on headers and on lines go in separately, since the figures draw on both tables.
    profit::sumGoodsFigures(headerConditions(), lineConditions(), dmData->ADOcnn());
}
