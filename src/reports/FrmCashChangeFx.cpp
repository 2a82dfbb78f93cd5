/*
 * Shows one row per account with opening, in, out and closing amounts. describe() gives the base
 * form its filter, columns and final select, while buildWorkTable() fills the table behind that
 * select, taking period and account from the filter panel.
 */
#include "reports/FrmCashChangeFx.h"

#include "reports/CashRuns.h"

QPointer<TFrmCashChangeFx> FrmCashChangeFx;

TReportDescription TFrmCashChangeFx::describe() {
    using namespace filters;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "FrmCashChangeFx";
    d.caption = "帐户本期发生汇总";
    d.dateLabel = "发生日期：";
    // No date condition belongs on the result, since period() already goes into the steps that
    // make the rows.
    d.dateColumn.clear();
    d.filters = {combo("cbbAccount", "帐户名称：", "F_Unit", db::Match::Equal,
                       "select f_name from t_Account Where (F_Flag = 0) order by F_code")};
    d.filters[0].manual = true;
    d.select = cashruns::AccountSummaryResult;
    d.orderBy = "order by F_Unit";
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = "cashchangefx";
    d.columns = {grid::textFooter("f_Unit", "帐户名称", "合 计", 120),
                 grid::sumFooter("F_Begin", "期初帐户余额", 100),
                 grid::sumFooter("F_Enter", "本期借方额", 100),
                 grid::sumFooter("F_Out", "本期贷方额", 100),
                 grid::sumFooter("F_End", "期末帐户结存", 100)};
    d.formatKind = TColumnFormat::MoneyFigures;
    d.priceMode = TPriceHiding::None;
    d.recordCountStatus = false;
    d.exportFileName = "帐户本期发生汇总";
    d.templateName = "frCashChangeFx";
    d.priceSuffix = false;
    d.twoFormats = true;
    d.statistics.progressBar = false;
    return d;
}

TFrmCashChangeFx::TFrmCashChangeFx(QWidget *parent) : TReportForm(describe(), parent) {
    // Called from this body because virtual calls made during TReportForm's own construction would
    // not reach buildWorkTable() here.
    initialize();
}

void TFrmCashChangeFx::buildWorkTable() {
    // Steps run in list order, each with its own parameters.
    for (const cashruns::Step &step : cashruns::accountSummary(period(), filterText("cbbAccount")))
        runStep(step.sql, step.params);
}
