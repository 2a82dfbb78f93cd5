// The goods picker's all-goods stock build on the generated database of 1,000,000 lines, against
// a bare full scan of the document lines measured in the same run: the counter of_scan is the
// build's time as a multiple of the scan's. The build runs once per picker opening, behind a
// progress bar; it must stay a small multiple of reading the lines once.
#include "Generate.h"

#include "basedata/GoodsStockView.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Statement.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int Lines = 1000000;

TdmData &database() {
    static std::unique_ptr<TdmData> dm;
    if (!dm) {
        dm = std::make_unique<TdmData>();
        dm->connectTo(bench::generatedDatabaseFolder(Lines));
    }
    return *dm;
}

double secondsOf(const std::function<void()> &run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) * 1e-9;
}

// The median of a few runs, the first (which fills the page cache) left out.
double medianSeconds(const std::function<void()> &run, int runs) {
    run();
    std::vector<double> times;
    for (int i = 0; i < runs; ++i)
        times.push_back(secondsOf(run));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void allGoodsStockBuild(benchmark::State &state) {
    TdmData &dm = database();
    db::Connection &conn = dm.ADOcnn();
    const int costMode = int(state.range(0));
    const double scan = medianSeconds(
        [&] {
            benchmark::DoNotOptimize(
                db::scalar(QStringLiteral("select sum(F_Amount) from depotD"), {}, conn));
        },
        5);
    std::vector<double> builds;
    for (auto _ : state)
        builds.push_back(
            secondsOf([&] { GoodsStockView::BuildStockTable(conn, true, QString(), costMode); }));
    std::sort(builds.begin(), builds.end());
    const double build = builds[builds.size() / 2];
    state.counters["scan_ms"] = scan * 1e3;
    state.counters["build_ms"] = build * 1e3;
    state.counters["of_scan"] = build / scan;
    state.counters["rows"] =
        double(db::scalar(QStringLiteral("select count(*) from tempGood"), {}, conn).toLongLong());
}

} // namespace

BENCHMARK(allGoodsStockBuild)
    ->Name("GoodsPickerAllGoodsStock/lines:1000000/costMode")
    ->Arg(cmFixedPrice)
    ->Arg(cmMovingAverage)
    ->Arg(cmAverageCost)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
