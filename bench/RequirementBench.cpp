// The material requirement analysis of a bill of 20 components spread over the goods list, and
// the cost-anomaly query over the whole history, each with its result read as the window reads
// it. Before timing, the analysis's stock of every component is checked against the stock rule
// written as joins, and the anomaly list against the same conditions over a join.
#include "BenchSuites.h"

#include "../tests/core/JoinStockRule.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/FrmDepotYiChangCL.h"
#include "reports/FrmWLxuqiuFXgl.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace requirementbench {

const QString Bill = QStringLiteral("BENCHBOM20");
constexpr int Components = 20;
constexpr double Quantity = 10;

void use(TdmData *dm) {
    db::Connection::setCurrent(&dm->ADOcnn());
    dmData = dm;
}

void exec(const QString &sql, const db::Params &params) {
    db::exec(sql, params);
}

// A bill of goods spread evenly over the goods list (of ordinary movement, some more, some
// less), two of each per product; gone again when the case ends.
struct BenchBill {
    BenchBill() {
        remove();
        db::exec("insert into t_GD (F_MBcode, F_code, F_name) select :B, F_Code, F_Name from "
                 "t_goods order by F_Code limit 1",
                 {{"B", Bill}});
        QStringList goods;
        db::Statement q("select F_Code from t_goods where F_flag = 0 order by F_Code");
        while (q.next())
            goods << q.value(0).toString();
        const qsizetype step = std::max<qsizetype>(1, goods.size() / Components);
        for (qsizetype i = step / 2; i < goods.size() && i / step < Components; i += step)
            db::exec("insert into t_GDdetail (F_MBcode, F_code, F_amount, F_price, "
                     "F_totalprice) values (:B, :G, 2, 1, 2)",
                     {{"B", Bill}, {"G", goods[i]}});
    }
    ~BenchBill() { remove(); }
    static void remove() {
        db::exec("delete from t_GDdetail where F_MBcode = :B", {{"B", Bill}});
        db::exec("delete from t_GD where F_MBcode = :B", {{"B", Bill}});
    }
};

void requirement(benchmark::State &state, TdmData *dm) {
    use(dm);
    const BenchBill bill;
    const TReportDescription window = TfrmWLxuqiuFXgl::describe();
    const auto runOnce = [&] {
        TfrmWLxuqiuFXgl::analyse(Bill, Quantity, exec);
        db::DataSet result;
        result.open(window.select + window.orderBy);
        return result.recordCount();
    };
    if (runOnce() == 0)
        return state.SkipWithError("the analysis lists nothing");
    std::map<QString, double> expected;
    db::Statement join("SELECT j.GoodCode, sum(j.Qty) FROM (" + joinrule::totalsSql({}) +
                           ") j JOIN t_GDdetail b ON b.F_code = j.GoodCode AND b.F_MBcode = :B "
                           "JOIN t_goods g ON g.F_Code = j.GoodCode WHERE g.F_Flag = 0 GROUP BY "
                           "j.GoodCode",
                       {{"B", Bill}});
    while (join.next())
        expected[join.value(0).toString().toLower()] = join.value(1).toDouble();
    db::Statement shown("SELECT F_goodcode, F_begin, F_enter FROM tempDepot");
    int rows = 0;
    while (shown.next()) {
        ++rows;
        const double stock = shown.value(2).toDouble();
        const double want = expected[shown.value(0).toString().toLower()];
        if (std::fabs(stock - want) > 1e-6 * std::max(1.0, std::fabs(want)) ||
            std::fabs(shown.value(1).toDouble() - 2 * Quantity) > 1e-9)
            return state.SkipWithError("a component's figures differ from the join rule");
    }
    if (rows != int(expected.size()))
        return state.SkipWithError("the analysis lists other components than the join rule");
    bench::timePaired(
        state, [&] { benchmark::DoNotOptimize(runOnce()); }, nullptr);
    state.counters["rows"] = rows;
}

void anomalies(benchmark::State &state, TdmData *dm) {
    use(dm);
    const QString sql =
        TfrmDepotYiChangCL::anomalyStatement(0, QString()) + TfrmDepotYiChangCL::describe().orderBy;
    db::Params whole;
    TReportPeriod{}.bind(whole);
    const auto runOnce = [&] {
        db::DataSet result;
        result.open(sql, whole);
        return result.recordCount();
    };
    const int rows = runOnce();
    // The same lines picked here from every line of a dated header: a purchase line whose
    // amount and cost differ in whole units (halves to even, as nearbyint rounds), a sales line
    // whose cost is above its amount in whole units, or either with a negative cost.
    int expected = 0;
    db::Statement all("select d.F_code, d.F_totalprice, d.F_cbPrice from depotD as d join depotM "
                      "as h on h.F_code = d.F_code where h.F_makeDate >= :FromDate and "
                      "h.F_makeDate <= :ToDate",
                      whole);
    while (all.next()) {
        const QString prefix = all.value(0).toString().left(3).toUpper();
        const double amount = all.value(1).toDouble(), cost = all.value(2).toDouble();
        const bool purchase = prefix == "CGD" || prefix == "CTD",
                   sales = prefix == "XSD" || prefix == "XTD";
        if ((purchase && (std::nearbyint(amount) != std::nearbyint(cost) || cost < 0)) ||
            (sales && (std::nearbyint(cost) > std::nearbyint(amount) || cost < 0)))
            ++expected;
    }
    if (rows != expected)
        return state.SkipWithError("the anomaly list differs from the lines picked one by one");
    bench::timePaired(
        state, [&] { benchmark::DoNotOptimize(runOnce()); }, bench::bareScan);
    state.counters["rows"] = rows;
}

void registerCases(int lines, TdmData *dm) {
    const auto add = [lines](const std::string &what, auto f) {
        bench::registerOnce(bench::caseName(what, lines), f);
    };
    add("MaterialRequirement20Components", [dm](benchmark::State &s) { requirement(s, dm); });
    add("CostAnomalyAllHistory", [dm](benchmark::State &s) { anomalies(s, dm); });
}

[[maybe_unused]] const bool registered =
    bench::addSuite({registerCases,
                     {bench::atMost("MaterialRequirement20Components", 50e-3, "<= 50 ms"),
                      bench::withinRef("CostAnomalyAllHistory", 3, "<= 3x scan")}});

} // namespace requirementbench
