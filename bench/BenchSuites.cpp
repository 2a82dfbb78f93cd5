#include "BenchSuites.h"

#include "core/DataModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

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

} // namespace bench
