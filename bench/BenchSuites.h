#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <map>
#include <string>
#include <vector>

class TdmData;
class TReportForm;

namespace db {
class DataSet;
}

namespace benchmark {
class State;
}

// Cases that other files add to the benchmark of every generated database, and the goals the
// summary sets their figures against. A file registers its suite from a static initializer:
//   const bool registered = bench::addSuite({...});
//
// A case with a reference times the two in turn (case, reference, case, …), at least three
// times each, and reports the medians and ranges as counters (see timePaired): a reference timed
// once minutes before would measure another load of the machine. The summary decides each
// verdict from the figures of the case itself.
namespace bench {

// What a case reported: its time per run (the median where it timed pairs) and its counters.
struct Figures {
    double seconds = -1;
    std::map<std::string, double> counters;
    // A counter's value; otherwise when the case has none of that name.
    double counter(const std::string &name, double otherwise = -1) const;
};

struct Goal {
    std::string what; // the case name without its "/lines:N"
    std::string text; // "<= 3x scan", "<= 20 ms"; empty: a figure without a goal
    std::function<bool(const Figures &)> met; // empty: no goal
    // Which of the case's figures the goal is about: the counters named with this in front
    // ("first_" for first_ms, first_ms_lo, …; empty for the case's own ms and x), or "MB" for
    // its memory.
    std::string measure;
};

// The median time (of the measure) at most that many seconds.
Goal atMost(const std::string &what, double seconds, const std::string &text,
            const std::string &measure = {});
// The median at most n times its own reference's median, timed in turn with it (counter "x").
Goal withinRef(const std::string &what, double n, const std::string &text,
               const std::string &measure = {});
// A figure without a goal.
Goal figure(const std::string &what);

struct Suite {
    // Registers the cases on the database of that many lines, opened in dm (the data module and
    // connection are made current before each case runs).
    std::function<void(int lines, TdmData *dm)> registerCases;
    std::vector<Goal> goals;
    // Goals known only once the program's parts are set up (the windows of the menu).
    std::function<std::vector<Goal>()> laterGoals = nullptr;
};

bool addSuite(Suite suite);
const std::vector<Suite> &suites();

// The name a case is registered under: what + "/lines:" + lines.
std::string caseName(const std::string &what, int lines);

// The wall clock, in seconds.
double now();

// Times subject and reference in turn, runs times each, and sets the case's counters: "ms" and
// "ms_lo".."ms_hi" (its median and range), "ref_ms" (the reference's median) and "x",
// "x_lo".."x_hi" (the ratio of the medians, and the range of the ratios of each pair). The case's
// own time is its median. Without a reference only the first three. The case must be registered
// to run once (registerOnce).
void timePaired(benchmark::State &state, const std::function<void()> &subject,
                const std::function<void()> &reference, int runs = 5);
// The same for runs that time themselves: each returns the seconds of what it measures, its
// preparation and clean-up left out.
void timePairedRuns(benchmark::State &state, const std::function<double()> &subject,
                    const std::function<double()> &reference, int runs = 5);
// Registers a case that runs once and reports what it measured itself (timePaired).
void registerOnce(const std::string &name, const std::function<void(benchmark::State &)> &run);

// The bare scan of the stock document lines, the reference of the ×scan goals.
void bareScan();

// A case whose answer is compared with a plain computation before it is timed in turn with the
// bare scan.
struct CheckedCase {
    std::string name;
    std::function<double()> run, expected;
    int withinScans = 3; // the goal: at most this many bare scans (3 or 5); 0 for none
};
// Registers the cases on the database opened in dm; a case whose answer differs from the
// expected one by more than a millionth is skipped with the error text wrong.
void registerChecked(const std::vector<CheckedCase> &cases, int lines, TdmData *dm,
                     const char *wrong);
// Their goals; figures only where the ×scan goals gave way to the statistics windows' goals.
std::vector<Goal> checkedGoals(const std::vector<CheckedCase> &cases, bool withGoals = true);

// Times run (returning its result's rows) in turn with bare, its reference, and sets the
// counters of timePaired and rows.
void timeAgainstBare(benchmark::State &state, const std::function<void()> &bare,
                     const std::function<int()> &run);

// The floor of a window whose result has many rows: the time of only stepping its final select
// (every column of every row read, nothing kept), averaged over a few runs. columns gets the
// select's column count.
double stepSeconds(const QString &sql, const db::Params &params, int &columns);

// Runs a report window as a clerk does, its whole result in: 查询, then the rest of the rows.
void runWindow(TReportForm &window);

// The sum of one field over the rows of a select, as a case's answer.
double resultSum(const QString &sql, const QString &field);
// The sum of one field over the rows of a result already open.
double fieldSum(const db::DataSet &q, const QString &field);

} // namespace bench
