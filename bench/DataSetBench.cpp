// Loading a large result into a data set, the last step of nearly every statistics window: a work
// table of up to 300,000 rows (as many as the file has lines, where it has fewer) by 20 columns of
// mixed kinds (codes, names, dates, quantities, money, flags, untyped expressions), opened whole,
// and opened into a grid with sum footers as a window shows it. Each beside a bare sum over the
// same table, measured in the same case, and beside the engine's own share of reading the rows.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

#include <sqlcipher/sqlite3.h>

namespace datasetbench {

namespace {

constexpr int kMostRows = 300000;

const QString bareSql = QStringLiteral("select sum(F_TotalPrice) from benchResultRows");
const QString openSql = QStringLiteral(
    "select F_ID, F_Code, F_MakeDate, F_Flag, F_Client, F_Depot, F_GoodCode, F_GoodName, "
    "F_Spec, F_Unit, F_Amount, F_Price, F_TotalPrice, F_CBprice, F_Mem, F_RQ1, F_CheckFlag, "
    "F_SZ1, F_Amount * F_Price / 3 as F_Share, F_Code || '/' || F_GoodCode as F_Key "
    "from benchResultRows");

// The lines of the generated documents with their headers, copied into a TEMP table of the
// connection (the shared file is not written); the rows it holds.
int fillRows(db::Connection &c) {
    db::exec(QStringLiteral("drop table if exists temp.benchResultRows"), {}, c);
    db::exec(QStringLiteral(
                 "create temp table benchResultRows (F_ID INTEGER, F_Code TEXT, F_MakeDate DATE, "
                 "F_Flag INTEGER, F_Client TEXT, F_Depot TEXT, F_GoodCode TEXT, F_GoodName TEXT, "
                 "F_Spec TEXT, F_Unit TEXT, F_Amount REAL, F_Price CURRENCY, F_TotalPrice "
                 "CURRENCY, F_CBprice REAL, F_Mem TEXT, F_RQ1 DATE, F_CheckFlag BOOLEAN, F_SZ1 "
                 "REAL)"),
             {}, c);
    db::exec(QStringLiteral(
                 "insert into benchResultRows select d.F_ID, d.F_Code, m.F_MakeDate, m.F_Flag, "
                 "m.F_Client, m.F_Depot, d.F_GoodCode, d.F_GoodName, d.F_Spec, d.F_Unit, "
                 "d.F_Amount, d.F_Price, d.F_TotalPrice, d.F_CBprice, d.F_Mem, d.F_RQ1, "
                 "m.F_CheckFlag, d.F_SZ1 from depotD d join DepotM m on m.F_Code = d.F_Code "
                 "order by m.F_MakeDate, d.F_Code limit %1")
                 .arg(kMostRows),
             {}, c);
    return db::scalar(QStringLiteral("select count(*) from benchResultRows"), {}, c).toInt();
}

std::function<void()> bare(db::Connection &c) {
    return [&c] { benchmark::DoNotOptimize(db::scalar(bareSql, {}, c)); };
}

void bareSum(benchmark::State &state, db::Connection *c) {
    fillRows(*c);
    for (auto _ : state)
        benchmark::DoNotOptimize(db::scalar(bareSql, {}, *c));
}

// The money column summed from the data set must equal the table's sum.
bool sameSum(const db::DataSet &q, db::Connection &c) {
    const int col = q.fieldIndex(QStringLiteral("F_TotalPrice"));
    double sum = 0;
    for (int i = 0; i < q.recordCount(); ++i)
        sum += q.valueAt(i, col).toDouble();
    const double expected = db::scalar(bareSql, {}, c).toDouble();
    return std::fabs(sum - expected) <= 1e-6 * std::max(1.0, std::fabs(expected));
}

void open(benchmark::State &state, db::Connection *c) {
    const int rows = fillRows(*c);
    db::DataSet q;
    q.setConnection(c);
    q.open(openSql);
    if (q.recordCount() != rows || !sameSum(q, *c))
        return state.SkipWithError("the data set's rows or money differ from the table's");
    state.counters["MB"] = double(q.memoryUse()) / (1 << 20);
    bench::timeAgainstBare(state, bare(*c), [&] {
        q.close();
        q.open(openSql);
        return q.recordCount();
    });
}

// As a window shows it: a grid over the data set with sum footers on the money columns, whose
// footers are read as the grid paints them.
void openInGrid(benchmark::State &state, db::Connection *c) {
    fillRows(*c);
    db::DataSet q;
    q.setConnection(c);
    grid::DataGrid g;
    std::vector<grid::GridColumn> columns;
    for (const char *f : {"F_Code", "F_MakeDate", "F_Client", "F_GoodCode", "F_GoodName", "F_Unit",
                          "F_Amount", "F_Price", "F_TotalPrice", "F_CBprice", "F_Share"})
        columns.emplace_back(QString::fromLatin1(f), QString::fromLatin1(f));
    for (int i : {6, 8, 9})
        columns[size_t(i)].footerType = grid::FooterType::Sum;
    g.setColumns(columns);
    g.setDataSet(&q);
    QString footers;
    bench::timeAgainstBare(state, bare(*c), [&] {
        q.close();
        q.open(openSql);
        footers.clear();
        for (int i = 0; i < g.columnCount(); ++i)
            footers += g.footerText(i);
        return q.recordCount();
    });
    benchmark::DoNotOptimize(footers);
}

// The engine's share alone: every row stepped and every value fetched in its storage class,
// nothing built from it. What a data set can never go below.
void engineOnly(benchmark::State &state, db::Connection *c) {
    fillRows(*c);
    bench::timeAgainstBare(state, bare(*c), [&] {
        db::Statement st(openSql, *c);
        sqlite3_stmt *h = st.handle();
        const int columns = st.columnCount();
        int rows = 0;
        while (st.next()) {
            ++rows;
            for (int col = 0; col < columns; ++col) {
                const int t = sqlite3_column_type(h, col);
                if (t == SQLITE_TEXT) {
                    benchmark::DoNotOptimize(sqlite3_column_text(h, col));
                    benchmark::DoNotOptimize(sqlite3_column_bytes(h, col));
                } else if (t == SQLITE_FLOAT || t == SQLITE_INTEGER) {
                    benchmark::DoNotOptimize(sqlite3_column_double(h, col));
                }
            }
        }
        return rows;
    });
}

void registerCases(int lines, TdmData *dm) {
    db::Connection *c = &dm->ADOcnn();
    const auto add = [lines](const std::string &what, auto run) {
        bench::registerOnce(bench::caseName(what, lines), run);
    };
    benchmark::RegisterBenchmark(bench::caseName("DataSetBareSum", lines).c_str(),
                                 [c](benchmark::State &s) { bareSum(s, c); })
        ->Unit(benchmark::kMillisecond);
    add("DataSetOpen", [c](benchmark::State &s) { open(s, c); });
    add("DataSetEngineOnly", [c](benchmark::State &s) { engineOnly(s, c); });
    add("DataSetOpenInGrid", [c](benchmark::State &s) { openInGrid(s, c); });
}

} // namespace

[[maybe_unused]] const bool registered =
    bench::addSuite({registerCases,
                     {bench::figure("DataSetBareSum"), bench::figure("DataSetEngineOnly"),
                      bench::figure("DataSetOpen"), bench::figure("DataSetOpenInGrid")}});

} // namespace datasetbench
