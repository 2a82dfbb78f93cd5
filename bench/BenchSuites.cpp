#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace bench {

namespace {
std::vector<Suite> &registry() {
    static std::vector<Suite> all;
    return all;
}
} // namespace

bool addSuite(Suite suite) {
    registry().push_back(std::move(suite));
    return true;
}

const std::vector<Suite> &suites() {
    return registry();
}

std::string caseName(const std::string &what, int lines) {
    return what + "/lines:" + std::to_string(lines);
}

void registerChecked(const std::vector<CheckedCase> &cases, int lines, TdmData *dm,
                     const char *wrong) {
    for (const CheckedCase &c : cases)
        benchmark::RegisterBenchmark(caseName(c.name, lines).c_str(), [c, dm, wrong](
                                                                          benchmark::State &state) {
            db::Connection::setCurrent(&dm->ADOcnn());
            dmData = dm;
            const double got = c.run(), expected = c.expected();
            if (std::fabs(got - expected) > 1e-6 * std::max(1.0, std::fabs(expected)))
                return state.SkipWithError(wrong);
            for (auto _ : state)
                benchmark::DoNotOptimize(c.run());
        })->Unit(benchmark::kMillisecond);
}

std::vector<Goal> checkedGoals(const std::vector<CheckedCase> &cases) {
    std::vector<Goal> out;
    for (const CheckedCase &c : cases)
        out.push_back({c.name, c.withinScans == 5 ? "<= 5x scan" : "<= 3x scan",
                       [n = c.withinScans](double t, double scan) { return t <= n * scan; }});
    return out;
}

namespace {
// The thread's processor time: on a machine that other work shares, wall time would measure
// the neighbours as much as the run.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
} // namespace

double bareSeconds(const std::function<void()> &once) {
    once();
    constexpr int runs = 20;
    const double start = cpuSeconds();
    for (int i = 0; i < runs; ++i)
        once();
    return (cpuSeconds() - start) / runs;
}

double stepSeconds(const QString &sql, const db::Params &params, int &columns) {
    const auto once = [&] {
        db::Statement q(sql, params);
        sqlite3_stmt *s = q.handle();
        columns = sqlite3_column_count(s);
        std::int64_t bytes = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                switch (sqlite3_column_type(s, i)) {
                case SQLITE_INTEGER:
                    benchmark::DoNotOptimize(sqlite3_column_int64(s, i));
                    break;
                case SQLITE_FLOAT:
                    benchmark::DoNotOptimize(sqlite3_column_double(s, i));
                    break;
                case SQLITE_TEXT:
                    benchmark::DoNotOptimize(sqlite3_column_text(s, i));
                    bytes += sqlite3_column_bytes(s, i);
                    break;
                case SQLITE_BLOB:
                    benchmark::DoNotOptimize(sqlite3_column_blob(s, i));
                    bytes += sqlite3_column_bytes(s, i);
                    break;
                default:
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    };
    once();
    constexpr int runs = 3;
    const double start = cpuSeconds();
    for (int i = 0; i < runs; ++i)
        once();
    return (cpuSeconds() - start) / runs;
}

void timeAgainstBare(benchmark::State &state, double bare, const std::function<int()> &run) {
    int rows = 0;
    std::int64_t runs = 0;
    const double start = cpuSeconds();
    for (auto _ : state) {
        rows = run();
        ++runs;
    }
    const double each = (cpuSeconds() - start) / double(std::max<std::int64_t>(runs, 1));
    state.counters["rows"] = double(rows);
    state.counters["xBareSum"] = each / bare;
}

double resultSum(const QString &sql, const QString &field) {
    db::DataSet q;
    q.open(sql);
    return fieldSum(q, field);
}

double fieldSum(const db::DataSet &q, const QString &field) {
    double sum = 0;
    for (int i = 0; i < q.recordCount(); ++i)
        sum += q.valueAt(i, field).toDouble();
    return sum;
}

} // namespace bench
