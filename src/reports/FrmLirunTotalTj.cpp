#include "reports/FrmLirunTotalTj.h"

#include "reports/ProfitReportParts.h"
#include "reports/StockReportParts.h"

QPointer<TFrmLirunTotalTj> FrmLirunTotalTj;

TReportDescription TFrmLirunTotalTj::describe() {
    using stockreports::sumFooter;
    TReportDescription d;
    d.formName = "FrmLirunTotalTj";
    d.caption = "销售利润汇总统计";
    profit::describeFilters(d, false);
    d.layoutKey = "liruntotaltj";
    d.columns = {stockreports::textFooter("F_client", "原始单号", "合    计", 120),
                 sumFooter("F_totalPrice", "销售金额", 100),
                 sumFooter("F_CBprice", "销售成本", 100),
                 sumFooter("F_LRprice", "销售毛利", 100)};
    d.formatKind = TColumnFormat::PricesAsMoney;
    d.priceMode = TPriceHiding::None;
    d.rowColour = profit::negativeProfit();
    d.exportFileName = "销售利润汇总统计";
    d.templateName = "frLirunTotalTJ";
    d.priceSuffix = false;
    d.designMode = TListVariables::WithMemoCaption;
    d.reportValues << "memoCaption";
    d.statistics.groupControl = "RadioGroup1";
    d.statistics.groupItems = {"原始单号", "客    户", "经 手 人", "相关仓库"};
    d.statistics.groupKeys = {"m.F_OLDcode", "m.F_client", "m.F_empname", "m.F_depot"};
    return d;
}

TFrmLirunTotalTj::TFrmLirunTotalTj(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

QString TFrmLirunTotalTj::statement(const QString &key, const QString &conditions) {
    // Documents without a reference number (or salesman, …) are one group, whether the column
    // holds nothing or an empty text. The key groups as its column compares, without regard to
    // case: a function's result has no collation of its own, so it is named.
    const QString k = "coalesce(F_key, '') COLLATE NOCASE";
    return "select " + k + " as F_client, " + profit::GroupFigures + "from " +
           profit::documentSums(key + " as F_key", conditions) + " group by " + k + " Order by " +
           k;
}

QString TFrmLirunTotalTj::resultStatement(db::Params &params) {
    const db::Condition c = queryConditions();
    params = c.params();
    return statement(groupKey(), c.text());
}
