// The receivable and payable summaries and ledgers over the whole history and the partner
// statement of the supplier with the most payments, each run as its window runs it, beside a
// bare aggregate scan of the stock and money document headers measured in the same case.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/FrmPartnerChangeTotal.h"

#include <benchmark/benchmark.h>

#include <QLineEdit>

#include <cmath>
#include <memory>

namespace partnerbench {

namespace {

const QString bareSql = QStringLiteral(
    "select (select sum(F_TotalPrice) from DepotM) + (select sum(F_TotalPrice) from cashPayM)");

db::DataSet &resultOf(TReportForm &w) {
    return *w.findChild<db::DataSet *>(QStringLiteral("QryTable"));
}

// A summary: every row ends where its figures take it.
std::string checkSummary(const db::DataSet &q) {
    if (q.recordCount() == 0)
        return "no partner listed";
    for (int i = 0; i < q.recordCount(); ++i) {
        const double end = q.valueAt(i, "F_Begin").toDouble() + q.valueAt(i, "F_Enter").toDouble() -
                           q.valueAt(i, "F_Out").toDouble();
        if (std::fabs(end - q.valueAt(i, "F_End").toDouble()) > 0.01)
            return "a row does not end at its figures";
    }
    return {};
}

// A ledger or statement: each row starts where the one before ended.
std::string checkChain(const db::DataSet &q) {
    if (q.recordCount() == 0)
        return "no document listed";
    for (int i = 0; i < q.recordCount(); ++i) {
        const double begin = q.valueAt(i, "F_beginPrice").toDouble();
        const double end =
            begin + q.valueAt(i, "F_enterPrice").toDouble() - q.valueAt(i, "F_outPrice").toDouble();
        if (std::fabs(end - q.valueAt(i, "F_endPrice").toDouble()) > 0.01 ||
            (i > 0 && std::fabs(begin - q.valueAt(i - 1, "F_endPrice").toDouble()) > 0.01))
            return "the balance does not chain";
    }
    return {};
}

// The floors of a result of many rows, against which a run is set: the window's rows written
// once into a work table, then only stepping it (engine: every column read, nothing kept) and
// loading it whole into a data set (load, what any window pays to hand its rows to the grid).
void finishedFloors(db::Connection &c, const db::DataSet &rows, double &engine, double &load,
                    int &columns) {
    QStringList names, marks;
    for (int i = 0; i < rows.fieldCount(); ++i) {
        const db::Field &f = rows.field(i);
        const bool money = f.type == db::FieldType::Currency || f.type == db::FieldType::Double;
        names << f.name + (money                           ? " REAL"
                           : f.type == db::FieldType::Date ? " DATE TEXT"
                                                           : " TEXT");
        marks << ":" + f.name;
    }
    db::exec(QStringLiteral("drop table if exists temp.benchFinished"), {}, c);
    db::exec("create temp table benchFinished (" + names.join(',') + ")", {}, c);
    db::exec(QStringLiteral("savepoint bench_finished"), {}, c);
    const QString insert = "insert into benchFinished values (" + marks.join(',') + ")";
    for (int r = 0; r < rows.recordCount(); ++r) {
        db::Params p;
        for (int i = 0; i < rows.fieldCount(); ++i)
            p.emplace_back(rows.field(i).name, rows.valueAt(r, i));
        db::exec(insert, p, c);
    }
    db::exec(QStringLiteral("release bench_finished"), {}, c);
    const QString all = QStringLiteral("select * from benchFinished");
    engine = bench::stepSeconds(all, {}, columns);
    constexpr int runs = 3;
    db::DataSet warm;
    warm.open(all);
    const double start = bench::now();
    for (int i = 0; i < runs; ++i) {
        db::DataSet d;
        d.open(all);
        benchmark::DoNotOptimize(d.recordCount());
    }
    load = (bench::now() - start) / runs;
    db::exec(QStringLiteral("drop table temp.benchFinished"), {}, c);
}

struct Case {
    std::string name;
    std::function<std::unique_ptr<TReportForm>()> make;
    bool summary;
};

// The window made once, checked after its first run, then timed run by run in turn with the
// bare scan.
void timed(benchmark::State &state, db::Connection *c, const Case &k) {
    std::unique_ptr<TReportForm> w = k.make();
    bench::runWindow(*w);
    const std::string wrong = k.summary ? checkSummary(resultOf(*w)) : checkChain(resultOf(*w));
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    bench::timePaired(
        state, [&] { bench::runWindow(*w); },
        [c] { benchmark::DoNotOptimize(db::scalar(bareSql, {}, *c)); });
    state.counters["rows"] = double(resultOf(*w).recordCount());
    // A ledger's floors, over the rows of the last run.
    if (!k.summary) {
        double engine = 0, load = 0;
        int columns = 0;
        finishedFloors(*c, resultOf(*w), engine, load, columns);
        state.counters["cols"] = columns;
        const double ref = state.counters["ref_ms"] / 1e3;
        state.counters["engineX"] = engine / ref;
        state.counters["loadX"] = load / ref;
    }
}

template <typename W> std::unique_ptr<TReportForm> window() {
    return std::make_unique<W>();
}

std::vector<Case> cases(db::Connection &c) {
    const QString supplier =
        db::scalar(QStringLiteral("select F_Client from cashPayM where F_Flag = -1 group by "
                                  "F_Client order by count(*) desc limit 1"),
                   {}, c)
            .toString();
    return {
        {"ReceivableSummary", window<TfrmSKchangeTotalFx>, true},
        {"PayableSummary", window<TFrmFKchangeTotalFx>, true},
        {"ReceivableLedger", window<TfrmSKchangeDetailFx>, false},
        {"PayableLedger", window<TFrmFKchangeDetailFx>, false},
        {"PartnerStatement",
         [supplier]() -> std::unique_ptr<TReportForm> {
             auto w = std::make_unique<TfrmCltDZdetailTJ>();
             w->findChild<QLineEdit *>(QStringLiteral("cbeClient"))->setText(supplier);
             return w;
         },
         false},
    };
}

void bareScan(benchmark::State &state, db::Connection *c) {
    for (auto _ : state)
        benchmark::DoNotOptimize(db::scalar(bareSql, {}, *c));
}

void registerCases(int lines, TdmData *dm) {
    db::Connection *c = &dm->ADOcnn();
    benchmark::RegisterBenchmark(bench::caseName("PartnerBareScan", lines).c_str(),
                                 [c](benchmark::State &s) { bareScan(s, c); })
        ->Unit(benchmark::kMillisecond);
    for (const Case &k : cases(*c))
        bench::registerOnce(bench::caseName(k.name, lines),
                            [c, k](benchmark::State &s) { timed(s, c, k); });
}

std::vector<bench::Goal> goals() {
    std::vector<bench::Goal> out = {bench::figure("PartnerBareScan")};
    for (const char *name : {"ReceivableSummary", "PayableSummary", "ReceivableLedger",
                             "PayableLedger", "PartnerStatement"})
        out.push_back(bench::figure(name));
    return out;
}

} // namespace

[[maybe_unused]] const bool registered = bench::addSuite({registerCases, goals()});

} // namespace partnerbench
