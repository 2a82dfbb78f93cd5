// Stock on generated databases of 100,000 and 1,000,000 lines whose goods move unevenly, beside a
// bare scan of the document lines and a bare join of them to their headers measured in the same
// run: every stock figure of one goods, of all goods, of one year, the goods picker's stock pane
// in every cost mode, the first call after opening the file, and the save of a 100-line
// document. Each case first checks its answer against the rule written as joins; a wrong answer
// stops the case.
#include "BenchSuites.h"
#include "ReferenceFile.h"

#include "../tests/core/JoinStockRule.h"
#include "basedata/GoodsStockView.h"
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "trade/DocumentDescription.h"
#include "trade/DocumentSaver.h"

#include <benchmark/benchmark.h>

#include <sqlcipher/sqlite3.h>

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace stockbench {

namespace {

const QString newDocument = QStringLiteral("XSD20991231001"); // excludes nothing, as when saving
const QString yearFrom = QStringLiteral("2024-01-01");
const QString yearTo = QStringLiteral("2024-12-31");

using Totals = std::map<std::pair<QString, QString>, std::array<double, 3>>;

struct Goods {
    QString code, depot;
    qint64 lines = 0;
};

struct BenchDb {
    int lines = 0;
    TdmData *dm = nullptr;
    QString file;
    Goods median, busiest;
    QString saveDepot;
    QStringList saveGoods;
    Totals allGoods; // by the join rule, computed once
    Totals year;
    QString referenceFile;
    std::unique_ptr<db::Connection> reference;
};

std::vector<std::unique_ptr<BenchDb>> databases;

db::Connection &conn(BenchDb *d) {
    return d->dm->ADOcnn();
}

// The services, the data sets and the saver work on the current connection and data module.
void use(BenchDb *d) {
    db::Connection::setCurrent(&conn(d));
    dmData = d->dm;
}

Totals totalsOf(db::Connection &c, const QString &sql, const db::Params &params = {}) {
    Totals t;
    db::Statement q(sql, params, c);
    while (q.next())
        t[{q.value(0).toString().toLower(), q.value(1).toString().toLower()}] = {
            q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()};
    return t;
}

// What a window does with the rows: reads every value once. The keyed map of totalsOf is only
// for checking the answer, so it stays out of the timing.
size_t readRows(db::Connection &c, const QString &sql, const db::Params &params = {}) {
    size_t rows = 0;
    db::Statement q(sql, params, c);
    while (q.next()) {
        for (int i = 0; i < 5; ++i)
            benchmark::DoNotOptimize(q.value(i));
        ++rows;
    }
    return rows;
}

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// Empty when equal, else the first difference.
std::string compare(const Totals &got, const Totals &expected) {
    if (got.size() != expected.size())
        return "rows " + std::to_string(got.size()) + " != " + std::to_string(expected.size());
    for (const auto &[key, sums] : expected) {
        const auto it = got.find(key);
        if (it == got.end())
            return "missing " + key.first.toStdString() + "/" + key.second.toStdString();
        for (int i = 0; i < 3; ++i)
            if (!near(it->second[i], sums[i]))
                return "differs at " + key.first.toStdString() + "/" + key.second.toStdString();
    }
    return {};
}

Goods goodsAt(db::Connection &c, const QString &order) {
    Goods g;
    db::Statement q(QStringLiteral("SELECT F_GoodCode, count(*) AS n FROM depotD GROUP BY "
                                   "F_GoodCode ORDER BY ") +
                        order +
                        " LIMIT 1 OFFSET (SELECT count(DISTINCT F_GoodCode) FROM "
                        "depotD) / :Div",
                    {{QStringLiteral("Div"), order.startsWith("n DESC") ? 1000000000 : 2}}, c);
    if (q.next()) {
        g.code = q.value(0).toString();
        g.lines = q.value(1).toLongLong();
    }
    g.depot = db::scalar(QStringLiteral("SELECT F_Depot FROM StockMove WHERE F_GoodCode = :G "
                                        "GROUP BY F_Depot ORDER BY count(*) DESC LIMIT 1"),
                         {{QStringLiteral("G"), g.code}}, c)
                  .toString();
    return g;
}

BenchDb &prepare(int lines, TdmData *dm) {
    auto d = std::make_unique<BenchDb>();
    d->lines = lines;
    d->dm = dm;
    d->file = d->dm->DatabaseFile();
    db::Connection &c = conn(d.get());
    d->median = goodsAt(c, QStringLiteral("n, F_GoodCode"));
    d->busiest = goodsAt(c, QStringLiteral("n DESC, F_GoodCode"));
    // A sales delivery of 100 goods of ordinary movement that the depot holds enough of.
    d->saveDepot = d->median.depot;
    db::Statement q(QStringLiteral("SELECT GoodCode FROM (%1) WHERE Qty >= 100 ORDER BY GoodCode "
                                   "LIMIT 100")
                        .arg(stock::totalsSql([] {
                            stock::RuleOptions o;
                            o.oneDepot = true;
                            return o;
                        }())),
                    {{QStringLiteral("Depot"), d->saveDepot}}, c);
    while (q.next())
        d->saveGoods << q.value(0).toString();
    std::fprintf(stderr, "checking answers against the join rule on %d lines ...\n", lines);
    d->allGoods = totalsOf(c, joinrule::totalsSql({}));
    stock::RuleOptions year;
    year.fromDate = year.toDate = true;
    d->year =
        totalsOf(c, joinrule::totalsSql(year),
                 {{QStringLiteral("FromDate"), yearFrom}, {QStringLiteral("ToDate"), yearTo}});
    databases.push_back(std::move(d));
    return *databases.back();
}

// Closes and opens the file again: SQLite's page cache is empty, the system's file cache
// (which holds only encrypted pages) is not.
void reopen(BenchDb *d) {
    conn(d).close();
    conn(d).open(d->file, db::defaultPassword());
}

void bareJoin(benchmark::State &state, BenchDb *d) {
    use(d);
    bench::timePaired(
        state,
        [d] {
            benchmark::DoNotOptimize(
                db::scalar(QStringLiteral("SELECT sum(d.F_Amount * m.F_OperFlag) FROM depotD d "
                                          "JOIN DepotM m ON m.F_Code = d.F_Code"),
                           {}, conn(d)));
        },
        bench::bareScan);
}

// A run timed alone, after the file was closed and opened again where firstAfterOpen.
std::function<double()> timedRun(BenchDb *d, bool firstAfterOpen, const std::function<void()> &f) {
    return [=] {
        if (firstAfterOpen)
            reopen(d);
        const double t = bench::now();
        f();
        return bench::now() - t;
    };
}

// All goods: the first run after opening the file in turn with a warm one (its reference).
void allGoods(benchmark::State &state, BenchDb *d, bool firstAfterOpen) {
    use(d);
    const QString sql = stock::totalsSql({});
    const std::string wrong = compare(totalsOf(conn(d), sql), d->allGoods);
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    const auto run = [d, sql] { benchmark::DoNotOptimize(readRows(conn(d), sql)); };
    bench::timePairedRuns(state, timedRun(d, firstAfterOpen, run),
                          firstAfterOpen ? timedRun(d, false, run) : nullptr);
    state.counters["rows"] = double(d->allGoods.size());
}

void oneYear(benchmark::State &state, BenchDb *d) {
    use(d);
    stock::RuleOptions o;
    o.fromDate = o.toDate = true;
    const QString sql = stock::totalsSql(o);
    const db::Params p{{QStringLiteral("FromDate"), yearFrom}, {QStringLiteral("ToDate"), yearTo}};
    const std::string wrong = compare(totalsOf(conn(d), sql, p), d->year);
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    bench::timePaired(
        state, [&] { benchmark::DoNotOptimize(readRows(conn(d), sql, p)); }, bench::bareScan);
}

// The goods picker's stock pane of all goods: the work table filled and valued.
void pickerPane(benchmark::State &state, BenchDb *d, int costMode) {
    use(d);
    GoodsStockView::BuildStockTable(conn(d), true, QString(), costMode);
    Totals shown;
    db::Statement q(QStringLiteral("SELECT F_code, F_dept, F_amount, 0, 0 FROM tempGood"), {},
                    conn(d));
    while (q.next())
        shown[{q.value(0).toString().toLower(), q.value(1).toString().toLower()}] = {
            q.value(2).toDouble(), 0, 0};
    for (const auto &[key, sums] : d->allGoods) {
        const auto it = shown.find(key);
        const double qty = it == shown.end() ? 0 : it->second[0];
        if (!near(qty, std::fabs(sums[0]) < 5e-10 ? 0 : sums[0]))
            return state.SkipWithError("the pane's quantity differs from the join rule");
    }
    bench::timePaired(
        state, [&] { GoodsStockView::BuildStockTable(conn(d), true, QString(), costMode); },
        nullptr);
    state.counters["rows"] = double(shown.size());
}

double joinSum(BenchDb *d, const Goods &g, int column) {
    stock::RuleOptions o;
    o.oneGoods = o.oneDepot = o.excludeDoc = true;
    db::Statement q(joinrule::sumSql(o),
                    {{QStringLiteral("GoodCode"), g.code},
                     {QStringLiteral("Depot"), g.depot},
                     {QStringLiteral("ExcludeDoc"), newDocument}},
                    conn(d));
    q.next();
    return q.value(column).toDouble();
}

// One goods' stock: a short call, timed often for a steady median.
constexpr int kShortRuns = 51;

void stockQty(benchmark::State &state, BenchDb *d, const Goods *g, bool firstAfterOpen) {
    use(d);
    if (!near(d->dm->StockQty(g->depot, g->code, newDocument), joinSum(d, *g, 0)))
        return state.SkipWithError("the stock differs from the join rule");
    const auto run = [d, g] {
        benchmark::DoNotOptimize(d->dm->StockQty(g->depot, g->code, newDocument));
    };
    bench::timePairedRuns(state, timedRun(d, firstAfterOpen, run),
                          firstAfterOpen ? timedRun(d, false, run) : nullptr,
                          firstAfterOpen ? 5 : kShortRuns);
    state.counters["goods_lines"] = double(g->lines);
}

void costPrice(benchmark::State &state, BenchDb *d, const Goods *g, int costMode) {
    use(d);
    session().CostMode = costMode;
    const double qty = joinSum(d, *g, 0);
    const double expected =
        costMode == cmFixedPrice || std::fabs(qty) < 5e-10
            ? db::scalar(QStringLiteral("SELECT F_EnterPrice FROM t_goods WHERE F_Code = :G"),
                         {{QStringLiteral("G"), g->code}}, conn(d))
                  .toDouble()
            : joinSum(d, *g, costMode == cmMovingAverage ? 2 : 1) / qty;
    if (!near(d->dm->CostPrice(g->depot, g->code, newDocument), expected))
        return state.SkipWithError("the cost price differs from the join rule");
    bench::timePaired(
        state,
        [d, g] { benchmark::DoNotOptimize(d->dm->CostPrice(g->depot, g->code, newDocument)); },
        nullptr, kShortRuns);
    state.counters["goods_lines"] = double(g->lines);
    session().CostMode = cmMovingAverage;
}

const QString saveDay = QStringLiteral("2099-12-31");

double cpuNow() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void removeSaved(db::Connection &c, const QString &number) {
    db::Transaction t(c);
    db::exec(QStringLiteral("DELETE FROM depotD WHERE F_Code = :C"),
             {{QStringLiteral("C"), number}}, c);
    db::exec(QStringLiteral("DELETE FROM DepotM WHERE F_Code = :C"),
             {{QStringLiteral("C"), number}}, c);
    t.commit();
}

// The rows the save of the document writes, written by plain inserts in one transaction: what the
// file's triggers and indexes cost without the form's checks. Timed alone.
double plainWrites(db::Connection &c, const QStringList &goods, const QString &depot, int flag,
                   int sign, const QString &number) {
    const double t = bench::now();
    db::Transaction tx(c);
    db::Statement line(QStringLiteral("INSERT INTO depotD (F_Code, F_GoodCode, F_GoodName, F_Type, "
                                      "F_Spec, F_Unit, F_Amount, F_Price, F_TotalPrice, F_CBprice) "
                                      "SELECT :C, F_Code, F_Name, F_Type, F_Spec, F_Unit, 1, 10, "
                                      "10, 8 FROM t_goods WHERE F_Code = :G"),
                       c);
    for (const QString &g : goods) {
        line.bind(QStringLiteral("C"), number).bind(QStringLiteral("G"), g);
        line.exec();
        sqlite3_reset(line.handle());
    }
    db::exec(QStringLiteral("INSERT INTO DepotM (F_Code, F_Flag, F_OperFlag, F_Depot, F_Client, "
                            "F_MakeDate, F_Date, F_TotalPrice, F_Amount) VALUES (:C, :F, :S, :D, "
                            "'客户0001', :M, :M, :T, :A)"),
             {{QStringLiteral("C"), number},
              {QStringLiteral("F"), flag},
              {QStringLiteral("S"), sign},
              {QStringLiteral("D"), depot},
              {QStringLiteral("M"), saveDay},
              {QStringLiteral("T"), 10.0 * goods.size()},
              {QStringLiteral("A"), double(goods.size())}},
             c);
    tx.commit();
    const double seconds = bench::now() - t;
    removeSaved(c, number);
    return seconds;
}

// A 100-line document saved as the form saves it (the stock test of each goods where it issues,
// the lines and the header in one durable transaction, the triggers writing the movements),
// timed in turn with the same rows written on the reference file (without the movement table
// and the covering indexes added since it). Removed again outside the timing.
void save100(benchmark::State &state, BenchDb *d, TDocKind kind) {
    use(d);
    TDocumentDescription desc;
    desc.setKind(kind);
    session().AllowNegativeStock = false;
    if (d->saveGoods.size() < 100)
        return state.SkipWithError("fewer than 100 goods in stock");
    db::Connection &c = conn(d);
    const QString number = desc.prefix + QStringLiteral("20991231001");
    bool right = true;
    std::string failure;
    std::vector<double> cpu, pages;
    const auto save = [&]() -> double {
        db::DataSet lines;
        lines.setBatchMode(true);
        lines.setTableName(QStringLiteral("depotD"));
        lines.open(QStringLiteral("SELECT * FROM depotD WHERE F_Code = :C"),
                   {{QStringLiteral("C"), number}});
        for (const QString &goods : d->saveGoods) {
            lines.append();
            lines.setValue("F_GoodCode", goods);
            lines.setValue("F_Amount", 1.0);
            lines.setValue("F_Price", 10.0);
            lines.setValue("F_TotalPrice", 10.0);
            lines.setValue("F_CBprice", 8.0);
            lines.post();
        }
        TDocumentSaver saver(desc, lines);
        saver.number = number;
        saver.headerValues = {{"F_Depot", d->saveDepot},
                              {"F_Client", QStringLiteral("客户0001")},
                              {"F_MakeDate", saveDay},
                              {"F_Date", saveDay}};
        int written = 0, highwater = 0;
        sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_WRITE, &written, &highwater, 1);
        const double t = bench::now(), cpuStart = cpuNow();
        const TDocumentSaver::Result result = saver.save();
        const bool saved = result == TDocumentSaver::Result::Saved;
        if (!saved && failure.empty())
            failure = QStringLiteral(" (result %1: %2)")
                          .arg(int(result))
                          .arg(saver.error().message())
                          .toStdString();
        const double seconds = bench::now() - t;
        cpu.push_back(cpuNow() - cpuStart);
        sqlite3_db_status(c.handle(), SQLITE_DBSTATUS_CACHE_WRITE, &written, &highwater, 1);
        pages.push_back(written);
        if (saved) {
            stock::RuleOptions o;
            o.oneGoods = o.oneDepot = true;
            const db::Params p{{QStringLiteral("GoodCode"), d->saveGoods.first()},
                               {QStringLiteral("Depot"), d->saveDepot}};
            right = right && near(db::scalar(stock::sumSql(o), p, c).toDouble(),
                                  db::scalar(joinrule::sumSql(o), p, c).toDouble());
        }
        right = right && saved;
        removeSaved(c, number);
        return seconds;
    };
    const int flag = kind == TDocKind::dkSalesDelivery ? -2 : 1;
    const int sign = kind == TDocKind::dkSalesDelivery ? -1 : 1;
    db::Connection &reference = *d->reference;
    bench::timePairedRuns(state, save, [&] {
        return plainWrites(reference, d->saveGoods, d->saveDepot, flag, sign, number);
    });
    if (!right)
        return state.SkipWithError(
            ("the save failed or its movements differ from the join rule" + failure).c_str());
    std::vector<double> writes;
    for (int i = 0; i < 5; ++i)
        writes.push_back(plainWrites(c, d->saveGoods, d->saveDepot, flag, sign, number));
    std::sort(writes.begin(), writes.end());
    state.counters["writes_ms"] = writes[2] * 1e3;
    // What the save took of the processor and how many pages it wrote: apart from the disk's
    // waits, which a shared machine makes uneven.
    std::sort(cpu.begin(), cpu.end());
    std::sort(pages.begin(), pages.end());
    state.counters["cpu_ms"] = cpu[cpu.size() / 2] * 1e3;
    state.counters["pages"] = pages[pages.size() / 2];
    // The same save when the commit does not wait for the disk: the rest of its time is what a
    // durable commit costs on this machine's disk.
    c.execScript(QStringLiteral("PRAGMA synchronous = OFF"));
    std::vector<double> undurable;
    for (int i = 0; i < 5; ++i)
        undurable.push_back(save());
    c.execScript(QStringLiteral("PRAGMA synchronous = FULL"));
    std::sort(undurable.begin(), undurable.end());
    state.counters["nosync_ms"] = undurable[2] * 1e3;
}

// The file against the same data without the movement table and the covering indexes.
void fileSize(benchmark::State &state, BenchDb *d) {
    const double own = double(QFileInfo(d->file).size()) / (1 << 20);
    const double ref = double(QFileInfo(d->referenceFile).size()) / (1 << 20);
    state.counters["MB"] = own;
    state.counters["ref_MB"] = ref;
    state.counters["x"] = own / ref;
    state.SetIterationTime(1e-9);
}

} // namespace

void registerCases(int lines, TdmData *dm) {
    BenchDb *d = &prepare(lines, dm);
    d->referenceFile = bench::referenceFile(d->file);
    d->reference = std::make_unique<db::Connection>();
    d->reference->open(d->referenceFile, db::defaultPassword());
    const auto add = [lines](const std::string &what, auto f) {
        bench::registerOnce(bench::caseName(what, lines), f);
    };
    add("BareJoin", [d](benchmark::State &s) { bareJoin(s, d); });
    add("AllGoods", [d](benchmark::State &s) { allGoods(s, d, false); });
    add("AllGoodsFirstAfterOpen", [d](benchmark::State &s) { allGoods(s, d, true); });
    add("OneYear", [d](benchmark::State &s) { oneYear(s, d); });
    for (int mode : {cmFixedPrice, cmMovingAverage, cmAverageCost})
        add("PickerPane/costMode:" + std::to_string(mode),
            [d, mode](benchmark::State &s) { pickerPane(s, d, mode); });
    add("StockQtyMedian", [d](benchmark::State &s) { stockQty(s, d, &d->median, false); });
    add("StockQtyBusiest", [d](benchmark::State &s) { stockQty(s, d, &d->busiest, false); });
    add("StockQtyBusiestFirstAfterOpen",
        [d](benchmark::State &s) { stockQty(s, d, &d->busiest, true); });
    for (int mode : {cmFixedPrice, cmMovingAverage, cmAverageCost}) {
        add("CostPriceMedian/costMode:" + std::to_string(mode),
            [d, mode](benchmark::State &s) { costPrice(s, d, &d->median, mode); });
        add("CostPriceBusiest/costMode:" + std::to_string(mode),
            [d, mode](benchmark::State &s) { costPrice(s, d, &d->busiest, mode); });
    }
    add("SaveReceipt100Lines",
        [d](benchmark::State &s) { save100(s, d, TDocKind::dkPurchaseReceipt); });
    add("SaveDelivery100Lines",
        [d](benchmark::State &s) { save100(s, d, TDocKind::dkSalesDelivery); });
    add("FileSize", [d](benchmark::State &s) { fileSize(s, d); });
}

std::vector<bench::Goal> goals() {
    using bench::figure;
    return {
        figure("BareJoin"),
        bench::atMost("AllGoods", 0.25, "<= 250 ms"),
        bench::withinRef("AllGoodsFirstAfterOpen", 2, "<= 2x a warm run"),
        figure("OneYear"),
        figure("PickerPane/costMode:0"),
        figure("PickerPane/costMode:1"),
        figure("PickerPane/costMode:2"),
        bench::atMost("StockQtyMedian", 0.3e-3, "<= 0.3 ms"),
        bench::atMost("StockQtyBusiest", 1e-3, "<= 1 ms"),
        figure("StockQtyBusiestFirstAfterOpen"),
        figure("CostPriceMedian/costMode:1"),
        figure("CostPriceBusiest/costMode:1"),
        figure("CostPriceBusiest/costMode:2"),
        bench::atMost("SaveReceipt100Lines", 20e-3, "<= 20 ms"),
        bench::atMost("SaveDelivery100Lines", 20e-3, "<= 20 ms"),
        {"FileSize", "<= 1.5x the file without movements",
         [](const bench::Figures &f) { return f.counter("x") <= 1.5; }, "size"},
    };
}

[[maybe_unused]] const bool registered = bench::addSuite({registerCases, goals()});

} // namespace stockbench
