#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class TdmData;

namespace db {
class DataSet;
}

namespace benchmark {
class State;
}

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

// A case whose answer is compared with a plain computation before it is timed.
struct CheckedCase {
    std::string name;
    std::function<double()> run, expected;
    int withinScans = 3; // the goal: at most this many bare scans (3 or 5)
};
// Registers the cases on the database opened in dm; a case whose answer differs from the
// expected one by more than a millionth is skipped with the error text wrong.
void registerChecked(const std::vector<CheckedCase> &cases, int lines, TdmData *dm,
                     const char *wrong);
std::vector<Goal> checkedGoals(const std::vector<CheckedCase> &cases);

// The processor time of one bare run (once, warmed up first), averaged over a few runs.
double bareSeconds(const std::function<void()> &once);
// Runs the case's loop of run (returning its result's rows) and sets the counters rows and
// xBareSum: its processor time per run over bare (seconds per bare run, measured in the same
// case).
void timeAgainstBare(benchmark::State &state, double bare, const std::function<int()> &run);

// The floor of a window whose result has many rows: the time of only stepping its final select
// (every column of every row read, nothing kept), averaged over a few runs. columns gets the
// select's column count.
double stepSeconds(const QString &sql, const db::Params &params, int &columns);

// The sum of one field over the rows of a select, as a case's answer.
double resultSum(const QString &sql, const QString &field);
// The sum of one field over the rows of a result already open.
double fieldSum(const db::DataSet &q, const QString &field);

} // namespace bench
