// Stock quantity and cost price of one goods against a bare full scan of the document lines,
// measured in the same run on generated databases of 100,000 and 1,000,000 lines. The per-goods
// services must answer by index seeks: the summary at the end gives each figure as a share of
// the scan.
#include "Generate.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

const int lineCounts[] = {100000, 1000000};

// One generated database and the goods the per-goods cases ask about: the goods with the median
// number of lines, in the depot where most of its lines count.
struct BenchDb {
    int lines = 0;
    std::unique_ptr<TdmData> dm;
    QString goods, depot;
    qint64 goodsLines = 0;
};

std::vector<std::unique_ptr<BenchDb>> databases;

BenchDb &openDatabase(int lines) {
    auto d = std::make_unique<BenchDb>();
    d->lines = lines;
    d->dm = std::make_unique<TdmData>();
    d->dm->connectTo(bench::generatedDatabaseFolder(lines));
    db::Connection &conn = d->dm->ADOcnn();
    const QString counts = QStringLiteral("SELECT F_GoodCode, count(*) AS n FROM depotD "
                                          "GROUP BY F_GoodCode ORDER BY n, F_GoodCode");
    const qint64 goodsWithLines =
        db::scalar(QStringLiteral("SELECT count(*) FROM (%1)").arg(counts), {}, conn).toLongLong();
    db::Statement median(counts + QStringLiteral(" LIMIT 1 OFFSET :Half"),
                         {{QStringLiteral("Half"), goodsWithLines / 2}}, conn);
    if (median.next()) {
        d->goods = median.value(0).toString();
        d->goodsLines = median.value(1).toLongLong();
    }
    d->depot = db::scalar(QStringLiteral("SELECT m.F_Depot FROM depotD d JOIN DepotM m "
                                         "ON m.F_Code = d.F_Code WHERE d.F_GoodCode = :G "
                                         "GROUP BY m.F_Depot ORDER BY count(*) DESC LIMIT 1"),
                          {{QStringLiteral("G"), d->goods}}, conn)
                   .toString();
    databases.push_back(std::move(d));
    return *databases.back();
}

void fullScan(benchmark::State &state, BenchDb *d) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db::scalar(QStringLiteral("select sum(F_Amount) from depotD"), {}, d->dm->ADOcnn()));
}

void stockQty(benchmark::State &state, BenchDb *d) {
    for (auto _ : state)
        benchmark::DoNotOptimize(d->dm->StockQty(d->depot, d->goods));
    state.counters["goods_lines"] = double(d->goodsLines);
}

void costPrice(benchmark::State &state, BenchDb *d) {
    session().CostMode = cmMovingAverage;
    for (auto _ : state)
        benchmark::DoNotOptimize(d->dm->CostPrice(d->depot, d->goods));
    state.counters["goods_lines"] = double(d->goodsLines);
}

// Keeps the real time per iteration of every case, in seconds, for the summary: the median when
// the cases run with repetitions, else the one run.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred || r.iterations <= 0)
                continue;
            const double perIteration = r.real_accumulated_time / double(r.iterations);
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                seconds[r.run_name.str()] = perIteration;
            else if (r.run_type == Run::RT_Iteration)
                seconds.try_emplace(r.run_name.str(), perIteration);
        }
    }
};

std::string caseName(const char *what, int lines) {
    return std::string(what) + "/lines:" + std::to_string(lines);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    for (int lines : lineCounts) {
        BenchDb &d = openDatabase(lines);
        benchmark::RegisterBenchmark(caseName("FullScan", lines).c_str(), fullScan, &d)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(caseName("StockQty", lines).c_str(), stockQty, &d)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(caseName("CostPrice", lines).c_str(), costPrice, &d)
            ->Unit(benchmark::kMicrosecond);
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\n%-9s %-8s %9s  %-10s %10s %13s %9s\n", "lines", "goods", "its lines", "case",
                "time us", "full scan ms", "of scan");
    for (const auto &d : databases) {
        const auto scan = collector.seconds.find(caseName("FullScan", d->lines));
        for (const char *what : {"StockQty", "CostPrice"}) {
            const auto it = collector.seconds.find(caseName(what, d->lines));
            if (scan == collector.seconds.end() || it == collector.seconds.end())
                continue;
            std::printf("%-9d %-8s %9lld  %-10s %10.1f %13.2f %8.3f%%\n", d->lines,
                        qPrintable(d->goods), d->goodsLines, what, it->second * 1e6,
                        scan->second * 1e3, 100.0 * it->second / scan->second);
        }
    }
    databases.clear();
    return 0;
}
