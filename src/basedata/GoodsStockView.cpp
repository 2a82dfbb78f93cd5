#include "basedata/GoodsStockView.h"

#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/Statement.h"

namespace GoodsStockView {

namespace {

// Sums of doubles in no fixed order may leave a residue such as 1e-17 where the stock came back
// to zero; the cost price of a document line treats such a quantity as 0, and so does the pane,
// lest it divide by the residue. Money is kept to four decimals, halves to the even neighbour as
// everywhere else.
const char *const TotalsWithZeros =
    "SELECT GoodCode, Depot, CASE WHEN abs(Qty) < 5e-10 THEN 0 ELSE Qty END AS Qty, "
    "round_even(Money, 4) AS Money, round_even(Cost, 4) AS Cost FROM (%1)";

QString costing(int costMode) {
    switch (costMode) {
    case cmFixedPrice:
        return QStringLiteral("coalesce(g.F_EnterPrice, 0), coalesce(g.F_EnterPrice, 0) * t.Qty");
    case cmAverageCost:
        return QStringLiteral("t.Money / (CASE WHEN t.Qty = 0 THEN 1 ELSE t.Qty END), t.Money");
    default:
        return QStringLiteral("t.Cost / (CASE WHEN t.Qty = 0 THEN 1 ELSE t.Qty END), t.Cost");
    }
}

QString buildSql(bool allGoods, int costMode) {
    stock::RuleOptions o;
    o.oneGoods = !allGoods;
    const QString totals = QString::fromLatin1(TotalsWithZeros).arg(stock::totalsSql(o));
    const QString goods = costMode == cmFixedPrice
                              ? QStringLiteral(" LEFT JOIN t_goods g ON g.F_Code = t.GoodCode")
                              : QString();
    return QStringLiteral("INSERT INTO tempGood(F_code, F_dept, F_amount, F_price, F_totalprice, "
                          "F_flag) SELECT t.GoodCode, t.Depot, t.Qty, %1, 1 FROM (%2) t%3 "
                          "WHERE NOT (t.Qty = 0 AND t.Money = 0 AND t.Cost = 0)")
        .arg(costing(costMode), totals, goods);
}

} // namespace

void BuildStockTable(db::Connection &conn, bool allGoods, const QString &goodCode, int costMode,
                     const std::function<void(int position)> &progress) {
    auto step = [&](int position) {
        if (progress)
            progress(position);
    };
    step(1);
    db::exec(QStringLiteral("delete from tempGood"), {}, conn);
    step(2);
    if (allGoods || !goodCode.isEmpty()) {
        db::Params params;
        if (!allGoods)
            params.emplace_back(QStringLiteral("GoodCode"), goodCode);
        db::exec(buildSql(allGoods, costMode), params, conn);
    }
    for (int position = 9; position <= ProgressSteps; ++position)
        step(position);
}

QString DepotRestriction() {
    const Session &s = session();
    if (s.OwnDepotsOnly != 1)
        return QString();
    // OperDepotList is kept quoted name by name by the login.
    return QStringLiteral("and ((F_dept in (%1))Or(F_dept = '')or(F_dept is Null)) ")
        .arg(s.OperDepotList);
}

} // namespace GoodsStockView
