// The benchmarks on generated databases of 100,000 and 1,000,000 lines (DEPOT_BENCH_LINES picks
// one), then a summary that states each goal as met or not met from its case's own figures:
// its median and range, and where the goal names a reference, the ratio to it with the range of
// the ratios of each pair timed in turn.
#include "BenchSuites.h"
#include "Generate.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/ui/ScriptedServices.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const int lineCounts[] = {100000, 1000000};

// What every case reported: its time per run (the median it timed itself, else the real time
// per iteration) and its counters.
class Collector : public benchmark::ConsoleReporter {
public:
    std::map<std::string, bench::Figures> figures;
    // Every case that ran, a failed one too: the others were left out by the filter.
    std::set<std::string> ran;
    // Why a case that ran gave no figures.
    std::map<std::string, std::string> errors;

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            // By the registered name alone: a fixed iteration count adds "/iterations:N" to the
            // full one, and the summary would not find the case.
            const std::string &name = r.run_name.function_name;
            ran.insert(name);
            if (r.error_occurred)
                errors[name] = r.error_message;
            if (r.error_occurred || r.iterations <= 0)
                continue;
            bench::Figures &f = figures[name];
            f.seconds = r.real_accumulated_time / double(r.iterations);
            for (const auto &[counter, value] : r.counters)
                f.counters[counter] = value.value;
        }
    }
};

QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2)
                                       : QString();
}

void printSummary(const Collector &collector, int lines) {
    std::printf("\n%d lines\n", lines);
    std::printf("%-42s %10s %19s %8s %15s  %s\n", "case", "median", "range", "x ref", "x range",
                "goal");
    std::vector<bench::Goal> goals;
    for (const bench::Suite &suite : bench::suites()) {
        goals.insert(goals.end(), suite.goals.begin(), suite.goals.end());
        if (suite.laterGoals) {
            const std::vector<bench::Goal> later = suite.laterGoals();
            goals.insert(goals.end(), later.begin(), later.end());
        }
    }
    for (const bench::Goal &g : goals) {
        const std::string name = bench::caseName(g.what, lines);
        const auto it = collector.figures.find(name);
        if (it == collector.figures.end()) {
            const auto error = collector.errors.find(name);
            std::printf("%-42s %10s  %s%s\n", g.what.c_str(),
                        collector.ran.count(name) ? "failed" : "not run", g.text.c_str(),
                        error == collector.errors.end() ? "" : (": " + error->second).c_str());
            continue;
        }
        const bench::Figures &f = it->second;
        const std::string &m = g.measure;
        if (!m.empty() && m != "MB" && m != "size" && f.counter(m + "ms") < 0 &&
            f.counter(m + "x") < 0) {
            std::printf("%-42s %10s  %s\n", (g.what + " " + m).c_str(), "-", g.text.c_str());
            continue;
        }
        const char *verdict = g.met ? (g.met(f) ? " met" : " NOT MET") : "";
        const std::string label = m.empty() ? g.what : g.what + " " + m;
        if (m == "MB" || m == "size") {
            char ratio[32] = "";
            if (m == "size")
                std::snprintf(ratio, sizeof ratio, "%.2fx", f.counter("x"));
            std::printf("%-42s %7.0f MB %19s %8s %15s  %s%s\n", g.what.c_str(), f.counter("MB"), "",
                        ratio, "", g.text.c_str(), verdict);
            continue;
        }
        char range[64] = "", ratio[32] = "", ratios[64] = "";
        if (f.counter(m + "ms_lo") >= 0)
            std::snprintf(range, sizeof range, "%.3f..%.3f ms", f.counter(m + "ms_lo"),
                          f.counter(m + "ms_hi"));
        if (f.counter(m + "x") >= 0)
            std::snprintf(ratio, sizeof ratio, "%.2fx", f.counter(m + "x"));
        if (f.counter(m + "x_lo") >= 0)
            std::snprintf(ratios, sizeof ratios, "%.2f..%.2fx", f.counter(m + "x_lo"),
                          f.counter(m + "x_hi"));
        const double ms = m.empty() ? f.seconds * 1e3 : f.counter(m + "ms");
        std::printf("%-42s %7.3f ms %19s %8s %15s  %s%s\n", label.c_str(), ms, range, ratio, ratios,
                    g.text.c_str(), verdict);
    }
}

} // namespace

int main(int argc, char **argv) {
    // The window cases run the real windows: offscreen unless a screen is asked for (xcb under
    // Xvfb paints them as a clerk's screen would).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The operator of every right, as the windows see the super user.
    Session &s = session();
    s.CostMode = cmMovingAverage;
    s.CurOperatorCode = QStringLiteral("000");
    s.CanSeePrices = s.CanSet = s.CanNew = s.CanEdit = s.CanDelete = s.CanCheck = true;
    // A window's message never waits for a clerk here.
    ui::ScriptedServices prompts;
    prompts.onUnexpected = [](const QString &) {};
    ui::setServices(&prompts);

    const QString loadBefore = loadAverage();
    std::vector<std::unique_ptr<TdmData>> databases;
    std::vector<int> measured;
    // DEPOT_BENCH_LINES=100000 measures one database only.
    const int onlyLines = qEnvironmentVariableIntValue("DEPOT_BENCH_LINES");
    for (int lines : lineCounts) {
        if (onlyLines && lines != onlyLines)
            continue;
        auto dm = std::make_unique<TdmData>();
        dm->connectTo(bench::generatedDatabaseFolder(lines));
        bench::registerOnce(bench::caseName("BareScan", lines),
                            [c = &dm->ADOcnn()](benchmark::State &state) {
                                db::Connection::setCurrent(c);
                                bench::timePaired(state, bench::bareScan, nullptr);
                            });
        for (const bench::Suite &suite : bench::suites())
            suite.registerCases(lines, dm.get());
        databases.push_back(std::move(dm));
        measured.push_back(lines);
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    std::printf("\nload average before %s, after %s\n", qPrintable(loadBefore),
                qPrintable(loadAverage()));
    for (int lines : measured)
        printSummary(collector, lines);
    databases.clear();
    return 0;
}
