// Stock on generated databases of 100,000 and 1,000,000 lines whose goods move unevenly, beside a
// bare scan of the document lines and a bare join of them to their headers measured in the same
// run: every stock figure of one goods, of all goods, of one year, the goods picker's stock pane
// in every cost mode, the first call after opening the file, and the save of a 100-line
// document. Each case first checks its answer against the rule written as joins; a wrong answer
// stops the case. The summary at the end sets the figures against their goals.
#include "BenchSuites.h"
#include "Generate.h"
#include "ProfitBench.h"

#include "../tests/core/JoinStockRule.h"
#include "basedata/GoodsStockView.h"
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "trade/DocumentDescription.h"
#include "trade/DocumentSaver.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const int lineCounts[] = {100000, 1000000};
const QString newDocument = QStringLiteral("XSD20991231001"); // excludes nothing, as when saving
const QString yearFrom = QStringLiteral("2024-01-01");
const QString yearTo = QStringLiteral("2024-12-31");

using Totals = std::map<std::pair<QString, QString>, std::array<double, 3>>;

struct Goods {
    QString code, depot;
    qint64 lines = 0;
};

struct BenchDb {
    int lines = 0;
    std::unique_ptr<TdmData> dm;
    QString file;
    Goods median, busiest;
    QString saveDepot;
    QStringList saveGoods;
    Totals allGoods; // by the join rule, computed once
    Totals year;
};

std::vector<std::unique_ptr<BenchDb>> databases;

db::Connection &conn(BenchDb *d) {
    return d->dm->ADOcnn();
}

// The services, the data sets and the saver work on the current connection and data module.
void use(BenchDb *d) {
    db::Connection::setCurrent(&conn(d));
    dmData = d->dm.get();
}

Totals totalsOf(db::Connection &c, const QString &sql, const db::Params &params = {}) {
    Totals t;
    db::Statement q(sql, params, c);
    while (q.next())
        t[{q.value(0).toString().toLower(), q.value(1).toString().toLower()}] = {
            q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()};
    return t;
}

// What a window does with the rows: reads every value once. The keyed map of totalsOf is only
// for checking the answer, so it stays out of the timing.
size_t readRows(db::Connection &c, const QString &sql, const db::Params &params = {}) {
    size_t rows = 0;
    db::Statement q(sql, params, c);
    while (q.next()) {
        for (int i = 0; i < 5; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++rows;
    }
    return rows;
}

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// Empty when equal, else the first difference.
std::string compare(const Totals &got, const Totals &expected) {
    if (got.size() != expected.size())
        return "rows " + std::to_string(got.size()) + " != " + std::to_string(expected.size());
    for (const auto &[key, sums] : expected) {
        const auto it = got.find(key);
        if (it == got.end())
            return "missing " + key.first.toStdString() + "/" + key.second.toStdString();
        for (int i = 0; i < 3; ++i)
            if (!near(it->second[i], sums[i]))
                return "differs at " + key.first.toStdString() + "/" + key.second.toStdString();
    }
    return {};
}

Goods goodsAt(db::Connection &c, const QString &order) {
    Goods g;
    db::Statement q(QStringLiteral("SELECT F_GoodCode, count(*) AS n FROM depotD GROUP BY "
                                   "F_GoodCode ORDER BY ") +
                        order +
                        " LIMIT 1 OFFSET (SELECT count(DISTINCT F_GoodCode) FROM "
                        "depotD) / :Div",
                    {{QStringLiteral("Div"), order.startsWith("n DESC") ? 1000000000 : 2}}, c);
    if (q.next()) {
        g.code = q.value(0).toString();
        g.lines = q.value(1).toLongLong();
    }
    g.depot = db::scalar(QStringLiteral("SELECT F_Depot FROM StockMove WHERE F_GoodCode = :G "
                                        "GROUP BY F_Depot ORDER BY count(*) DESC LIMIT 1"),
                         {{QStringLiteral("G"), g.code}}, c)
                  .toString();
    return g;
}

BenchDb &openDatabase(int lines) {
    auto d = std::make_unique<BenchDb>();
    d->lines = lines;
    d->dm = std::make_unique<TdmData>();
    const QString folder = bench::generatedDatabaseFolder(lines);
    d->dm->connectTo(folder);
    d->file = d->dm->DatabaseFile();
    db::Connection &c = conn(d.get());
    d->median = goodsAt(c, QStringLiteral("n, F_GoodCode"));
    d->busiest = goodsAt(c, QStringLiteral("n DESC, F_GoodCode"));
    // A sales delivery of 100 goods of ordinary movement that the depot holds enough of.
    d->saveDepot = d->median.depot;
    db::Statement q(QStringLiteral("SELECT GoodCode FROM (%1) WHERE Qty >= 100 ORDER BY GoodCode "
                                   "LIMIT 100")
                        .arg(stock::totalsSql([] {
                            stock::RuleOptions o;
                            o.oneDepot = true;
                            return o;
                        }())),
                    {{QStringLiteral("Depot"), d->saveDepot}}, c);
    while (q.next())
        d->saveGoods << q.value(0).toString();
    std::fprintf(stderr, "checking answers against the join rule on %d lines ...\n", lines);
    d->allGoods = totalsOf(c, joinrule::totalsSql({}));
    stock::RuleOptions year;
    year.fromDate = year.toDate = true;
    d->year =
        totalsOf(c, joinrule::totalsSql(year),
                 {{QStringLiteral("FromDate"), yearFrom}, {QStringLiteral("ToDate"), yearTo}});
    databases.push_back(std::move(d));
    return *databases.back();
}

// Closes and opens the file again: SQLite's page cache is empty, the system's file cache
// (which holds only encrypted pages) is not.
void reopen(BenchDb *d) {
    conn(d).close();
    conn(d).open(d->file, db::defaultPassword());
}

void bareScan(benchmark::State &state, BenchDb *d) {
    use(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db::scalar(QStringLiteral("SELECT sum(F_Amount) FROM depotD"), {}, conn(d)));
}

void bareJoin(benchmark::State &state, BenchDb *d) {
    use(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db::scalar(QStringLiteral("SELECT sum(d.F_Amount * m.F_OperFlag) FROM depotD d "
                                      "JOIN DepotM m ON m.F_Code = d.F_Code"),
                       {}, conn(d)));
}

void allGoods(benchmark::State &state, BenchDb *d, bool firstAfterOpen) {
    use(d);
    const QString sql = stock::totalsSql({});
    const std::string wrong = compare(totalsOf(conn(d), sql), d->allGoods);
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    for (auto _ : state) {
        if (firstAfterOpen) {
            state.PauseTiming();
            reopen(d);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(readRows(conn(d), sql));
    }
    state.counters["rows"] = double(d->allGoods.size());
}

void oneYear(benchmark::State &state, BenchDb *d) {
    use(d);
    stock::RuleOptions o;
    o.fromDate = o.toDate = true;
    const QString sql = stock::totalsSql(o);
    const db::Params p{{QStringLiteral("FromDate"), yearFrom}, {QStringLiteral("ToDate"), yearTo}};
    const std::string wrong = compare(totalsOf(conn(d), sql, p), d->year);
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(readRows(conn(d), sql, p));
}

// The goods picker's stock pane of all goods: the work table filled and valued.
void pickerPane(benchmark::State &state, BenchDb *d, int costMode) {
    use(d);
    GoodsStockView::BuildStockTable(conn(d), true, QString(), costMode);
    Totals shown;
    db::Statement q(QStringLiteral("SELECT F_code, F_dept, F_amount, 0, 0 FROM tempGood"), {},
                    conn(d));
    while (q.next())
        shown[{q.value(0).toString().toLower(), q.value(1).toString().toLower()}] = {
            q.value(2).toDouble(), 0, 0};
    for (const auto &[key, sums] : d->allGoods) {
        const auto it = shown.find(key);
        const double qty = it == shown.end() ? 0 : it->second[0];
        if (!near(qty, std::fabs(sums[0]) < 5e-10 ? 0 : sums[0]))
            return state.SkipWithError("the pane's quantity differs from the join rule");
    }
    for (auto _ : state)
        GoodsStockView::BuildStockTable(conn(d), true, QString(), costMode);
    state.counters["rows"] = double(shown.size());
}

double joinSum(BenchDb *d, const Goods &g, int column) {
    stock::RuleOptions o;
    o.oneGoods = o.oneDepot = o.excludeDoc = true;
    db::Statement q(joinrule::sumSql(o),
                    {{QStringLiteral("GoodCode"), g.code},
                     {QStringLiteral("Depot"), g.depot},
                     {QStringLiteral("ExcludeDoc"), newDocument}},
                    conn(d));
    q.next();
    return q.value(column).toDouble();
}

void stockQty(benchmark::State &state, BenchDb *d, const Goods *g, bool firstAfterOpen) {
    use(d);
    if (!near(d->dm->StockQty(g->depot, g->code, newDocument), joinSum(d, *g, 0)))
        return state.SkipWithError("the stock differs from the join rule");
    for (auto _ : state) {
        if (firstAfterOpen) {
            state.PauseTiming();
            reopen(d);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(d->dm->StockQty(g->depot, g->code, newDocument));
    }
    state.counters["goods_lines"] = double(g->lines);
}

void costPrice(benchmark::State &state, BenchDb *d, const Goods *g, int costMode) {
    use(d);
    session().CostMode = costMode;
    const double qty = joinSum(d, *g, 0);
    const double expected =
        costMode == cmFixedPrice || std::fabs(qty) < 5e-10
            ? db::scalar(QStringLiteral("SELECT F_EnterPrice FROM t_goods WHERE F_Code = :G"),
                         {{QStringLiteral("G"), g->code}}, conn(d))
                  .toDouble()
            : joinSum(d, *g, costMode == cmMovingAverage ? 2 : 1) / qty;
    if (!near(d->dm->CostPrice(g->depot, g->code, newDocument), expected))
        return state.SkipWithError("the cost price differs from the join rule");
    for (auto _ : state)
        benchmark::DoNotOptimize(d->dm->CostPrice(g->depot, g->code, newDocument));
    state.counters["goods_lines"] = double(g->lines);
}

// A sales delivery of 100 lines saved as the form saves it: the stock test of each goods, the
// lines and the header in one transaction, the triggers writing the movements. Removed again
// outside the timing.
void save100(benchmark::State &state, BenchDb *d) {
    use(d);
    TDocumentDescription desc;
    desc.setKind(TDocKind::dkSalesDelivery);
    session().AllowNegativeStock = false;
    if (d->saveGoods.size() < 100)
        return state.SkipWithError("fewer than 100 goods in stock");
    db::Connection &c = conn(d);
    auto run = [&](bool timed) -> bool {
        if (timed)
            state.PauseTiming();
        db::DataSet lines;
        lines.setBatchMode(true);
        lines.setTableName(QStringLiteral("depotD"));
        lines.open(QStringLiteral("SELECT * FROM depotD WHERE F_Code = :C"),
                   {{QStringLiteral("C"), newDocument}});
        for (const QString &goods : d->saveGoods) {
            lines.append();
            lines.setValue("F_GoodCode", goods);
            lines.setValue("F_Amount", 1.0);
            lines.setValue("F_Price", 10.0);
            lines.setValue("F_TotalPrice", 10.0);
            lines.setValue("F_CBprice", 8.0);
            lines.post();
        }
        TDocumentSaver saver(desc, lines);
        saver.number = newDocument;
        saver.headerValues = {{"F_Depot", d->saveDepot},
                              {"F_Client", QStringLiteral("客户0001")},
                              {"F_MakeDate", QStringLiteral("2099-12-31")},
                              {"F_Date", QStringLiteral("2099-12-31")}};
        if (timed)
            state.ResumeTiming();
        const bool saved = saver.save() == TDocumentSaver::Result::Saved;
        if (timed)
            state.PauseTiming();
        bool right = saved;
        if (saved) {
            stock::RuleOptions o;
            o.oneGoods = o.oneDepot = true;
            const db::Params p{{QStringLiteral("GoodCode"), d->saveGoods.first()},
                               {QStringLiteral("Depot"), d->saveDepot}};
            right = near(db::scalar(stock::sumSql(o), p, c).toDouble(),
                         db::scalar(joinrule::sumSql(o), p, c).toDouble());
        }
        db::Transaction t(c);
        db::exec(QStringLiteral("DELETE FROM depotD WHERE F_Code = :C"),
                 {{QStringLiteral("C"), newDocument}}, c);
        db::exec(QStringLiteral("DELETE FROM DepotM WHERE F_Code = :C"),
                 {{QStringLiteral("C"), newDocument}}, c);
        t.commit();
        if (timed)
            state.ResumeTiming();
        return right;
    };
    if (!run(false))
        return state.SkipWithError("the save failed or its movements differ from the join rule");
    for (auto _ : state)
        run(true);
}

// The real time per iteration of every case, in seconds: the median when the cases run with
// repetitions, else the one run.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    // Every case that ran, a failed one too: the others were left out by the filter.
    std::set<std::string> ran;

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            // By the registered name alone: a fixed iteration count adds "/iterations:N" to the
            // full one, and the summary would not find the case.
            const std::string &name = r.run_name.function_name;
            ran.insert(name);
            if (r.error_occurred || r.iterations <= 0)
                continue;
            const double perIteration = r.real_accumulated_time / double(r.iterations);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                seconds[name] = perIteration;
            else if (r.run_type == Run::RT_Iteration)
                seconds.try_emplace(name, perIteration);
        }
    }
};

using bench::caseName;

template <typename F> void add(const std::string &what, int lines, F f, benchmark::TimeUnit unit) {
    benchmark::RegisterBenchmark(caseName(what, lines).c_str(), f)->Unit(unit);
}

} // namespace

int main(int argc, char **argv) {
    // Some cases run report windows: they need widgets, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    session().CostMode = cmMovingAverage;

    const auto ms = benchmark::kMillisecond;
    const auto us = benchmark::kMicrosecond;
    // DEPOT_BENCH_LINES=100000 measures one database only.
    const int onlyLines = qEnvironmentVariableIntValue("DEPOT_BENCH_LINES");
    for (int lines : lineCounts) {
        if (onlyLines && lines != onlyLines)
            continue;
        BenchDb *d = &openDatabase(lines);
        add(
            "BareScan", lines, [d](benchmark::State &s) { bareScan(s, d); }, ms);
        add(
            "BareJoin", lines, [d](benchmark::State &s) { bareJoin(s, d); }, ms);
        add(
            "AllGoods", lines, [d](benchmark::State &s) { allGoods(s, d, false); }, ms);
        benchmark::RegisterBenchmark(caseName("AllGoodsFirstAfterOpen", lines).c_str(),
                                     [d](benchmark::State &s) { allGoods(s, d, true); })
            ->Unit(ms)
            ->Iterations(5);
        add(
            "OneYear", lines, [d](benchmark::State &s) { oneYear(s, d); }, ms);
        for (int mode : {cmFixedPrice, cmMovingAverage, cmAverageCost})
            add(
                "PickerPane/costMode:" + std::to_string(mode), lines,
                [d, mode](benchmark::State &s) { pickerPane(s, d, mode); }, ms);
        add(
            "StockQtyMedian", lines,
            [d](benchmark::State &s) { stockQty(s, d, &d->median, false); }, us);
        add(
            "StockQtyBusiest", lines,
            [d](benchmark::State &s) { stockQty(s, d, &d->busiest, false); }, us);
        benchmark::RegisterBenchmark(
            caseName("StockQtyBusiestFirstAfterOpen", lines).c_str(),
            [d](benchmark::State &s) { stockQty(s, d, &d->busiest, true); })
            ->Unit(us)
            ->Iterations(5);
        for (int mode : {cmFixedPrice, cmMovingAverage, cmAverageCost}) {
            add(
                "CostPriceMedian/costMode:" + std::to_string(mode), lines,
                [d, mode](benchmark::State &s) { costPrice(s, d, &d->median, mode); }, us);
            add(
                "CostPriceBusiest/costMode:" + std::to_string(mode), lines,
                [d, mode](benchmark::State &s) { costPrice(s, d, &d->busiest, mode); }, us);
        }
        add(
            "Save100Lines", lines, [d](benchmark::State &s) { save100(s, d); }, ms);
        bench::registerProfitCases(lines, [d] { use(d); }, conn(d));
        for (const bench::Suite &suite : bench::suites())
            suite.registerCases(lines, d->dm.get());
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    auto at = [&](const std::string &what, int lines) {
        const auto it = collector.seconds.find(caseName(what, lines));
        return it == collector.seconds.end() ? -1.0 : it->second;
    };
    for (const auto &d : databases) {
        const double scan = at("BareScan", d->lines);
        std::printf("\n%d lines: bare scan %.1f ms, bare join %.1f ms; median goods %s (%lld "
                    "lines), busiest %s (%lld lines)\n",
                    d->lines, scan * 1e3, at("BareJoin", d->lines) * 1e3,
                    qPrintable(d->median.code), d->median.lines, qPrintable(d->busiest.code),
                    d->busiest.lines);
        std::printf("%-36s %12s %10s  %s\n", "case", "time", "of scan", "goal");
        const double warmAll = at("AllGoods", d->lines);
        const auto withinOfScan = [](double n) {
            return [n](double t, double scanTime) { return t <= n * scanTime; };
        };
        std::vector<bench::Goal> goals = {
            {"BareJoin", "", nullptr},
            {"AllGoods", "<= 3x scan", withinOfScan(3)},
            {"AllGoodsFirstAfterOpen", "<= 2x warm all goods",
             [&](double t, double) { return t <= 2 * warmAll; }},
            {"OneYear", "<= 3x scan", withinOfScan(3)},
            {"PickerPane/costMode:0", "", nullptr},
            {"PickerPane/costMode:1", "", nullptr},
            {"PickerPane/costMode:2", "", nullptr},
            {"StockQtyMedian", "< 0.3 ms", [](double t, double) { return t < 0.3e-3; }},
            {"StockQtyBusiest", "< 1 ms", [](double t, double) { return t < 1e-3; }},
            {"StockQtyBusiestFirstAfterOpen", "", nullptr},
            {"CostPriceMedian/costMode:1", "", nullptr},
            {"CostPriceBusiest/costMode:1", "", nullptr},
            {"CostPriceBusiest/costMode:2", "", nullptr},
            {"Save100Lines", "< 20 ms", [](double t, double) { return t < 20e-3; }},
        };
        for (const std::string &name : bench::profitCaseNames())
            goals.push_back({name, "<= 3x scan", withinOfScan(3)});
        for (const bench::Suite &suite : bench::suites())
            goals.insert(goals.end(), suite.goals.begin(), suite.goals.end());
        for (const bench::Goal &g : goals) {
            const double t = at(g.what, d->lines);
            if (t < 0) {
                std::printf("%-36s %12s\n", g.what.c_str(),
                            collector.ran.count(caseName(g.what, d->lines)) ? "failed" : "not run");
                continue;
            }
            std::printf("%-36s %9.3f ms %9.2fx  %s%s\n", g.what.c_str(), t * 1e3, t / scan, g.text,
                        g.met ? (g.met(t, scan) ? " met" : " NOT MET") : "");
        }
    }
    databases.clear();
    return 0;
}
