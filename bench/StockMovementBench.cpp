// The stock movement summary over the whole history, the stock ledger of the busiest goods and
// the stock ledger of all goods for one year, each with its result read as the window reads it.
// Before timing, each answer is checked against the stock rule written as joins: the closing
// figures per depot and goods (summary) or per goods (ledger), and opening + received - issued =
// closing on every summary row.
#include "BenchSuites.h"

#include "../tests/core/JoinStockRule.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/FrmDepotDetailFx.h"
#include "reports/StockMovement.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <string>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace movementbench {

using Sums = std::map<QString, double>;

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

db::Connection &use(TdmData *dm) {
    db::Connection::setCurrent(&dm->ADOcnn());
    dmData = dm;
    return dm->ADOcnn();
}

void exec(const QString &sql, const db::Params &params) {
    db::exec(sql, params);
}

// Quantities of the join rule, summed by key ("depot/goods" or "goods"), active goods only.
Sums joinQuantities(bool byDepot, const QString &to = QString()) {
    stock::RuleOptions o;
    o.toDate = !to.isEmpty();
    db::Params p;
    if (o.toDate)
        p.emplace_back(QStringLiteral("ToDate"), to);
    db::Statement q("SELECT j.GoodCode, j.Depot, j.Qty FROM (" + joinrule::totalsSql(o) +
                        ") j JOIN t_goods g ON g.F_Code = j.GoodCode WHERE g.F_Flag = 0",
                    p);
    Sums out;
    while (q.next()) {
        const QString goods = q.value(0).toString().toLower();
        out[byDepot ? q.value(1).toString().toLower() + "/" + goods : goods] +=
            q.value(2).toDouble();
    }
    return out;
}

std::string differs(const Sums &got, const Sums &expected) {
    for (const auto &[key, qty] : expected) {
        const auto it = got.find(key);
        if (std::fabs(qty) < 1e-9 && it == got.end())
            continue;
        if (it == got.end() || !near(it->second, qty))
            return "differs at " + key.toStdString();
    }
    return {};
}

void summary(benchmark::State &state, TdmData *dm) {
    use(dm);
    const TStockMovementFilter whole;
    const auto runOnce = [&] {
        BuildStockMovement(whole, exec);
        db::DataSet result;
        result.open(QStringLiteral("select * from tempDepot "));
        return result.recordCount();
    };
    runOnce();
    Sums closing;
    db::Statement q(QStringLiteral("SELECT F_Depot, F_GoodCode, F_Begin, F_Enter, F_Out, F_End "
                                   "FROM tempDepot"));
    while (q.next()) {
        if (!near(q.value(2).toDouble() + q.value(3).toDouble() - q.value(4).toDouble(),
                  q.value(5).toDouble()))
            return state.SkipWithError("opening + received - issued is not the closing stock");
        closing[q.value(0).toString().toLower() + "/" + q.value(1).toString().toLower()] +=
            q.value(5).toDouble();
    }
    const std::string wrong = differs(closing, joinQuantities(true));
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    bench::timePaired(
        state, [&] { benchmark::DoNotOptimize(runOnce()); }, bench::bareScan);
    state.counters["rows"] = double(closing.size());
}

void ledger(benchmark::State &state, TdmData *dm, const TStockMovementFilter &filter) {
    use(dm);
    const TReportDescription window = TFrmDepotDetailFx::describe();
    const auto runOnce = [&] {
        BuildStockLedger(filter, exec);
        db::DataSet result;
        result.open(window.select + window.orderBy);
        return result.recordCount();
    };
    const int rows = runOnce();
    Sums closing;
    db::Statement q(QStringLiteral("SELECT t.F_goodCode, t.F_amount FROM tempBill t JOIN "
                                   "t_goods g ON g.F_Code = t.F_goodCode WHERE t.F_type = 100 "
                                   "AND g.F_Flag = 0"));
    while (q.next())
        closing[q.value(0).toString().toLower()] += q.value(1).toDouble();
    Sums expected = joinQuantities(false, filter.period.to);
    if (!filter.goodsCode.isEmpty())
        expected = {{filter.goodsCode.toLower(), expected[filter.goodsCode.toLower()]}};
    const std::string wrong = differs(closing, expected);
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    bench::timePaired(
        state, [&] { benchmark::DoNotOptimize(runOnce()); }, bench::bareScan);
    state.counters["rows"] = double(rows);
    // The floor: only stepping the result select over the last run's tempBill, against the scan.
    int columns = 0;
    const double step = bench::stepSeconds(window.select + window.orderBy, {}, columns);
    state.counters["cols"] = columns;
    state.counters["floorX"] = step * 1e3 / state.counters["ref_ms"];
}

void registerCases(int lines, TdmData *dm) {
    use(dm);
    session().CostMode = cmMovingAverage;
    TStockMovementFilter busiest;
    busiest.goodsCode = db::scalar(QStringLiteral("SELECT F_GoodCode FROM depotD GROUP BY "
                                                  "F_GoodCode ORDER BY count(*) DESC LIMIT 1"))
                            .toString();
    TStockMovementFilter year;
    year.period = {QStringLiteral("2024-01-01"), QStringLiteral("2024-12-31")};
    const auto add = [lines](const std::string &what, auto f) {
        bench::registerOnce(bench::caseName(what, lines), f);
    };
    add("MovementSummaryAllHistory", [dm](benchmark::State &s) { summary(s, dm); });
    add("LedgerBusiestGoods", [dm, busiest](benchmark::State &s) { ledger(s, dm, busiest); });
    add("LedgerAllGoodsOneYear", [dm, year](benchmark::State &s) { ledger(s, dm, year); });
}

[[maybe_unused]] const bool registered = bench::addSuite(
    {registerCases,
     {bench::figure("MovementSummaryAllHistory"), bench::figure("LedgerBusiestGoods"),
      bench::figure("LedgerAllGoodsOneYear")}});

} // namespace movementbench
