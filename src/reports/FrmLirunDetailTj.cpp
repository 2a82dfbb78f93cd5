/*
 * Shows profit per client, salesman and goods, taking columns and filters from the shared goods
 * description and replacing only the way the result is opened.
 */
#include "reports/FrmLirunDetailTj.h"

#include "reports/ProfitReportParts.h"

QPointer<TFrmLirunDetailTj> FrmLirunDetailTj;

TReportDescription TFrmLirunDetailTj::describe() {
    TReportDescription d;
    d.formName = "FrmLirunDetailTj";
    d.caption = "销售利润明细统计";
    profit::describeGoodsFigures(d, true);
    d.layoutKey = "lirundetailtj";
    d.rowColour = profit::negativeProfit();
    d.exportFileName = "销售利润明细统计";
    // The grid hides money from an operator without the price right; so does the print.
    d.templateName = "frLirunDetailTJ";
    return d;
}

TFrmLirunDetailTj::TFrmLirunDetailTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

// The line statement is built from the conditions read here and takes its own parameters from
// them, apart from those that belong to the grouped statement passed in.
bool TFrmLirunDetailTj::openResult(db::DataSet &result, const QString &sql,
                                   const db::Params &params) {
    const db::Condition c = queryConditions();
    return openGroupsInOrder(result, sql, params, profit::partnerGoodsLines(c.text()), c.params(),
                             profit::partnerGoodsAsWritten());
}
