// The account summary and the cash journal over the generated money documents, each answer
// checked first against the documents booked row by row, beside a bare sum over the money headers
// measured in the same case.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/CashRuns.h"
#include "reports/ReportConditions.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>

namespace cashbench {

namespace {

// The closing balance is not kept; checkSummary works it out as begin + in - out.
struct Figures {
    double begin = 0, in = 0, out = 0;
};

bool sameAmount(double a, double b) {
    // b is the expected amount and sets the scale: 1,000,000 may differ by 1, anything up to 1 by
    // 0.000001.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// The summary over all time, the money documents read row by row and booked by their kinds.
std::map<QString, Figures> expectedSummary(db::Connection &c) {
    std::map<QString, Figures> out;
    QSet<QString> active;
    db::Statement a(QStringLiteral("select F_Name, F_BegPrice from t_Account where F_Flag = 0"), {},
                    c);
    while (a.next()) {
        // Names are lower-cased here, in book and in checkSummary, so spellings that differ only
        // in case meet in one entry. The += then adds up their opening amounts.
        active.insert(a.value(0).toString().toLower());
        out[a.value(0).toString().toLower()].begin += a.value(1).toDouble();
    }
    db::Statement m(QStringLiteral("select F_Flag, F_Account, F_OutAccount, F_TotalPrice, "
                                   "F_SKprice from cashPayM"),
                    {}, c);
    auto book = [&](const QVariant &account, double in, double outgoing) {
        const QString key = account.toString().toLower();
        // Documents on accounts outside the F_Flag = 0 set are passed over. Booking them would
        // create entries in out, and the account count in checkSummary would no longer agree.
        if (!active.contains(key))
            return;
        out[key].in += in;
        out[key].out += outgoing;
    };
    while (m.next()) {
        const int flag = m.value(0).toInt();
        const double total = m.value(3).toDouble(), money = m.value(4).toDouble();
        // Kinds 1 and -1 book F_SKprice, the other kinds listed book F_TotalPrice; a kind not
        // named here moves nothing.
        if (flag == 1)
            book(m.value(1), money, 0);
        else if (flag == -1)
            book(m.value(1), 0, money);
        else if (flag == 2 || flag == 3 || flag == 8)
            book(m.value(1), total, 0);
        else if (flag == -4 || flag == -8)
            book(m.value(1), 0, total);
        // Not part of the chain above, since kind 2 is booked twice: a total of 100 enters
        // F_Account there and leaves F_OutAccount here. Each side is dropped on its own if its
        // account is not active.
        if (flag == 2)
            book(m.value(2), 0, total);
    }
    return out;
}

void run(db::Connection &c, const std::vector<cashruns::Step> &steps) {
    // The steps run in the order given and on this connection, where summaryRun afterwards reads
    // their result.
    for (const cashruns::Step &s : steps)
        db::exec(s.sql, s.params, c);
}

// The runs as the windows do them: the summary's work table, then each result into a data set.
int summaryRun(db::Connection &c, db::DataSet &result) {
    // Part of the timed run: the work table is made afresh each time, not only read again.
    run(c, cashruns::accountSummary(TReportPeriod{}, QString()));
    // The timed runs share one data set, so the former result is closed before the next is opened.
    result.close();
    result.setConnection(&c);
    result.open(cashruns::AccountSummaryResult + "order by F_Unit");
    return result.recordCount();
}

int journalRun(db::Connection &c, db::DataSet &result) {
    db::Condition conditions;
    const QString sql = cashruns::cashJournal(conditions, QString());
    result.close();
    result.setConnection(&c);
    cashruns::typeJournal(result);
    result.open(sql, conditions.params());
    return result.recordCount();
}

std::string checkSummary(db::Connection &c) {
    db::DataSet result;
    summaryRun(c, result);
    const std::map<QString, Figures> expected = expectedSummary(c);
    // An empty string means the answer agrees; any other text becomes the case's error. The count
    // is compared first, as the loop below walks only the result's rows and would not notice an
    // account absent from it.
    if (result.recordCount() != int(expected.size()))
        return "accounts " + std::to_string(result.recordCount());
    for (int i = 0; i < result.recordCount(); ++i) {
        const auto it = expected.find(result.valueAt(i, "F_Unit").toString().toLower());
        if (it == expected.end())
            return "unexpected account";
        const Figures &f = it->second;
        if (!sameAmount(result.valueAt(i, "F_Begin").toDouble(), f.begin) ||
            !sameAmount(result.valueAt(i, "F_Enter").toDouble(), f.in) ||
            !sameAmount(result.valueAt(i, "F_Out").toDouble(), f.out) ||
            !sameAmount(result.valueAt(i, "F_End").toDouble(), f.begin + f.in - f.out))
            return "differs at " + it->first.toStdString();
    }
    return {};
}

std::string checkJournal(db::Connection &c) {
    db::DataSet result;
    const int rows = journalRun(c, result);
    double sum = 0;
    for (int i = 0; i < rows; ++i)
        sum += result.valueAt(i, "F_TotalPrice").toDouble();
    // A document of kind 2 makes two journal rows, so sum(F_Flag = 2) adds one more for each: 10
    // documents with 3 of that kind give 13. With no documents the sum is NULL, and toInt turns it
    // into 0.
    const int expectedRows =
        db::scalar(QStringLiteral("select count(*) + sum(F_Flag = 2) from cashPayM where F_Flag "
                                  "in (3, -4, 2, 1, -1)"),
                   {}, c)
            .toInt();
    // F_OperFlag multiplies each amount, and the second row of a kind 2 document takes its
    // F_SKprice off again: with a flag of 1 and 100 moved, the two rows add up to 0.
    const double expectedSum =
        db::scalar(QStringLiteral("select sum(F_SKprice * F_OperFlag) - sum(case when F_Flag = 2 "
                                  "then F_SKprice else 0 end) from cashPayM where F_Flag in (3, "
                                  "-4, 2, 1, -1)"),
                   {}, c)
            .toDouble();
    if (rows != expectedRows)
        return "rows " + std::to_string(rows) + " != " + std::to_string(expectedRows);
    // An absolute limit here, unlike sameAmount, however large the journal's sum is.
    if (std::fabs(sum - expectedSum) > 0.01)
        return "sum differs";
    return {};
}

// The bare sum, the reference timed in turn with each case.
void bareSumOnce(db::Connection &c) {
    benchmark::DoNotOptimize(
        db::scalar(QStringLiteral("select sum(F_TotalPrice) from cashPayM"), {}, c));
}

void bareSum(benchmark::State &state, db::Connection *c) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            db::scalar(QStringLiteral("select sum(F_TotalPrice) from cashPayM"), {}, *c));
    // Counted after the loop, so it adds nothing to the measured time.
    state.counters["documents"] =
        db::scalar(QStringLiteral("select count(*) from cashPayM"), {}, *c).toDouble();
}

// The run checked first, then timed; the counter xBareSum sets its time against the bare sum.
void timed(benchmark::State &state, db::Connection *c, bool summary) {
    const std::string wrong = summary ? checkSummary(*c) : checkJournal(*c);
    // Leaves before any timing, so a wrong answer never yields a figure.
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    db::DataSet result;
    bench::timeAgainstBare(
        state, [c] { bareSumOnce(*c); },
        [&] { return summary ? summaryRun(*c, result) : journalRun(*c, result); });
    // The journal's floor: only stepping its select.
    if (!summary) {
        // Built again because journalRun keeps its statement and parameters to itself.
        db::Condition conditions;
        const QString sql = cashruns::cashJournal(conditions, QString());
        int columns = 0;
        const double step = bench::stepSeconds(sql, conditions.params(), columns);
        state.counters["cols"] = columns;
        // Must follow timeAgainstBare, which sets ref_ms. The step time is in seconds and ref_ms
        // in milliseconds: 0.05 s against 20 ms gives 50 / 20 = 2.5.
        state.counters["floorX"] = step * 1e3 / state.counters["ref_ms"];
    }
}

void registerCases(int lines, TdmData *dm) {
    // The lambdas below keep this pointer and run later, so dm must outlive the benchmark run.
    db::Connection *c = &dm->ADOcnn();
    const auto add = [lines](const std::string &what, auto run) {
        benchmark::RegisterBenchmark(bench::caseName(what, lines).c_str(), run)
            ->Unit(benchmark::kMillisecond);
    };
    // Left to the library's own iteration count and clock, while the two cases below go through
    // registerOnce because timed sets its own time.
    add("CashBareSum", [c](benchmark::State &s) { bareSum(s, c); });
    bench::registerOnce(bench::caseName("AccountSummary", lines),
                        [c](benchmark::State &s) { timed(s, c, true); });
    bench::registerOnce(bench::caseName("CashJournal", lines),
                        [c](benchmark::State &s) { timed(s, c, false); });
}

} // namespace

// Nothing reads this value; its initializer is what adds the suite before main starts. The goal
// names must equal those passed to caseName above.
[[maybe_unused]] const bool registered =
    bench::addSuite({registerCases,
                     {bench::figure("CashBareSum"), bench::figure("AccountSummary"),
                      bench::figure("CashJournal")}});

} // namespace cashbench
