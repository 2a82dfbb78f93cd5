/*
 * Keeps the one list of benchmark suites and does the timing and checking that their cases share.
 * Suites are appended through addSuite and handed out read-only by suites. A case registered with
 * registerOnce has its body run once; the body calls timePaired or timePairedRuns, which alternate
 * subject and reference and leave medians and ranges in the counters. The predicates built by
 * atMost and withinRef read those counters back by name, so a counter renamed on one side must be
 * renamed on the other.
 */
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/ReportForm.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace bench {

namespace {
std::vector<Suite> &registry() {
    // Built on the first call, so static initializers in other files can add suites whatever order
    // the files are initialized in.
    static std::vector<Suite> all;
    return all;
}

// Takes a copy, so sorting leaves the caller's runs in measured order. An even count averages the
// middle two: 4, 1, 3, 2 gives 2.5.
double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}
} // namespace

double Figures::counter(const std::string &name, double otherwise) const {
    const auto it = counters.find(name);
    return it == counters.end() ? otherwise : it->second;
}

Goal atMost(const std::string &what, double seconds, const std::string &text,
            const std::string &measure) {
    return {what, text,
            [seconds, measure](const Figures &f) {
                // Counters are in milliseconds and the goal in seconds, so 20 becomes 0.02. A
                // missing counter comes back as -1 and fails the t >= 0 test instead of passing as
                // very fast.
                const double t = measure.empty() ? f.seconds : f.counter(measure + "ms") / 1e3;
                return t >= 0 && t <= seconds;
            },
            measure};
}

Goal withinRef(const std::string &what, double n, const std::string &text,
               const std::string &measure) {
    return {what, text,
            [n, measure](const Figures &f) {
                // A case that had no reference has no "x"; the default of -1 then leaves the goal
                // unmet.
                const double x = f.counter(measure + "x");
                return x >= 0 && x <= n;
            },
            measure};
}

Goal figure(const std::string &what) {
    return {what, {}, nullptr};
}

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

double now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void timePaired(benchmark::State &state, const std::function<void()> &subject,
                const std::function<void()> &reference, int runs) {
    const auto timed = [](const std::function<void()> &f) -> std::function<double()> {
        // An empty function stays empty rather than being wrapped, because timePairedRuns tells by
        // that whether there is a reference.
        if (!f)
            return nullptr;
        return [f] {
            const double t = now();
            f();
            return now() - t;
        };
    };
    timePairedRuns(state, timed(subject), timed(reference), runs);
}

void timePairedRuns(benchmark::State &state, const std::function<double()> &subject,
                    const std::function<double()> &reference, int runs) {
    // Fewer than three runs would give a median that one disturbed run could move at will.
    runs = std::max(runs, 3);
    // Once each untimed: the pages they read are in the cache for both alike.
    subject();
    if (reference)
        reference();
    std::vector<double> own, ref, ratios;
    for (int i = 0; i < runs; ++i) {
        own.push_back(subject());
        if (!reference)
            continue;
        ref.push_back(reference());
        // Each ratio pairs neighbouring runs, so both felt much the same load. The floor of 1e-9
        // keeps a reference too short for the clock from dividing by zero.
        ratios.push_back(own.back() / std::max(ref.back(), 1e-9));
    }
    const double m = median(own);
    state.counters["ms"] = m * 1e3;
    state.counters["ms_lo"] = *std::min_element(own.begin(), own.end()) * 1e3;
    state.counters["ms_hi"] = *std::max_element(own.begin(), own.end()) * 1e3;
    if (reference) {
        const double r = median(ref);
        state.counters["ref_ms"] = r * 1e3;
        // The ratio of the medians, not the median of the ratios: runs 2, 4, 9 against 1, 4, 3
        // give 4 / 3 = 1.33, with x_lo 1 and x_hi 3.
        state.counters["x"] = m / std::max(r, 1e-9);
        state.counters["x_lo"] = *std::min_element(ratios.begin(), ratios.end());
        state.counters["x_hi"] = *std::max_element(ratios.begin(), ratios.end());
    }
    // In seconds, unlike the counters; it is used because registerOnce asks for manual time, so
    // warm-up and reference runs stay out of the reported time.
    state.SetIterationTime(m);
}

void registerOnce(const std::string &name, const std::function<void(benchmark::State &)> &run) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [run](benchmark::State &state) {
                                     for (auto _ : state)
                                         run(state);
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->UseManualTime();
}

void bareScan() {
    benchmark::DoNotOptimize(db::scalar(QStringLiteral("SELECT sum(F_Amount) FROM depotD")));
}

void registerChecked(const std::vector<CheckedCase> &cases, int lines, TdmData *dm,
                     const char *wrong) {
    // Each case is copied into its lambda, which runs after this function has returned. Of wrong
    // only the pointer is kept, so the text must live as long, as a literal does.
    for (const CheckedCase &c : cases)
        registerOnce(caseName(c.name, lines), [c, dm, wrong](benchmark::State &state) {
            // bareScan names no connection and reads the current one, so both globals are set in
            // each case, not once at registration.
            db::Connection::setCurrent(&dm->ADOcnn());
            dmData = dm;
            const double got = c.run(), expected = c.expected();
            // Relative for large answers, absolute below 1: an expected 2,000,000 may be off by 2,
            // an expected 0 by 0.000001.
            if (std::fabs(got - expected) > 1e-6 * std::max(1.0, std::fabs(expected)))
                return state.SkipWithError(wrong);
            timePaired(
                state, [&] { benchmark::DoNotOptimize(c.run()); }, bareScan);
        });
}

std::vector<Goal> checkedGoals(const std::vector<CheckedCase> &cases, bool withGoals) {
    std::vector<Goal> out;
    for (const CheckedCase &c : cases)
        out.push_back(c.withinScans == 0 || !withGoals
                          ? figure(c.name)
                          : withinRef(c.name, c.withinScans,
                                      "<= " + std::to_string(c.withinScans) + "x scan"));
    return out;
}

double stepSeconds(const QString &sql, const db::Params &params, int &columns) {
    const auto once = [&] {
        // The statement is built anew in every pass, so that cost is part of the time.
        db::Statement q(sql, params);
        sqlite3_stmt *s = q.handle();
        columns = sqlite3_column_count(s);
        std::int64_t bytes = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i) {
                // Each value is fetched in its own storage class, so the engine has nothing to
                // convert; a NULL falls to default and is not read.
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
    // The untimed pass warms the cache and already sets columns.
    once();
    std::vector<double> t;
    for (int i = 0; i < 3; ++i) {
        const double start = now();
        once();
        t.push_back(now() - start);
    }
    return median(t);
}

void timeAgainstBare(benchmark::State &state, const std::function<void()> &bare,
                     const std::function<int()> &run) {
    // Overwritten by every run, the warm-up included, so the counter shows the last run's rows.
    int rows = 0;
    timePaired(
        state, [&] { rows = run(); }, bare);
    state.counters["rows"] = double(rows);
}

void runWindow(TReportForm &window) {
    window.tbQueryClick();
    window.currentQuery()->finishLoad();
}

double resultSum(const QString &sql, const QString &field) {
    db::DataSet q;
    q.open(sql);
    return fieldSum(q, field);
}

double fieldSum(const db::DataSet &q, const QString &field) {
    // No rows give 0, and a value that is null or not a number adds 0.
    double sum = 0;
    for (int i = 0; i < q.recordCount(); ++i)
        sum += q.valueAt(i, field).toDouble();
    return sum;
}

} // namespace bench
