#pragma once

#include <functional>
#include <string>
#include <vector>

class TdmData;

// Cases that other files add to the benchmark of every generated database, and the goals the
// summary sets their figures against. A file registers its suite from a static initializer:
//   const bool registered = bench::addSuite({...});
namespace bench {

struct Goal {
    std::string what; // the case name without its "/lines:N"
    const char *text; // "<= 3x scan", "< 50 ms"; empty: a figure without a goal
    std::function<bool(double seconds, double scanSeconds)> met; // empty: no goal
};

struct Suite {
    // Registers the cases on the database of that many lines, opened in dm (the data module and
    // connection are made current before each case runs).
    std::function<void(int lines, TdmData *dm)> registerCases;
    std::vector<Goal> goals;
};

bool addSuite(Suite suite);
const std::vector<Suite> &suites();

// The name a case is registered under: what + "/lines:" + lines.
std::string caseName(const std::string &what, int lines);

} // namespace bench
