// The payment and invoice summaries and details and the uninvoiced-balance analyses over the
// whole generated history, each answer checked first against the headers and lines read row by
// row, beside a bare sum over the headers each window reads, measured in the same case.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "core/MoneyBalances.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/FrmPartnerChangeTotal.h"
#include "reports/SettlementStatistics.h"

#include <benchmark/benchmark.h>

#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>

namespace settlementbench {

namespace {

using balances::PartnerSide;
using settlementstats::Book;
using settlementstats::Source;

// b is the expected value and sets the tolerance, a millionth of it but no less than 1e-6:
// 2,000,000 allows a difference of 2, while 0.5 allows 0.000001.
bool sameAmount(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

// ---- the windows' runs ---------------------------------------------------------------------

int open(db::Connection &c, db::DataSet &result, const QString &sql) {
    // The timed runs hand in the same data set again and again, so the last result is closed
    // before the next one opens.
    result.close();
    result.setConnection(&c);
    result.open(sql);
    return result.recordCount();
}

// Groups by the first of the source's keys. checkSummary expects one group per partner name, so
// that key and partnerField must stay in step.
int summaryRun(db::Connection &c, db::DataSet &result, const Source &s) {
    return open(c, result,
                settlementstats::summaryStatement(s, settlementstats::groupKeys(s)[0], QString()));
}

int detailRun(db::Connection &c, db::DataSet &result, const Source &s) {
    return open(c, result, settlementstats::detailStatement(s, QString()));
}

// Runs the steps in their list order, then reads the result on the same connection. A timed run
// therefore includes the steps as well as the final select.
int uninvoicedRun(db::Connection &c, db::DataSet &result, PartnerSide side) {
    for (const cashruns::Step &s : partnerruns::changeTotal(side, TReportPeriod{}, {}))
        db::exec(s.sql, s.params, c);
    return open(c, result, partnerruns::ChangeTotalResult + "order by F_Unit");
}

// ---- the answers, read row by row ----------------------------------------------------------

QString moneyField(const Source &s) {
    // Names both a header column and a column of the summary's result, since checkSummary reads
    // the two under this one name.
    return s.book == Book::Payments ? QStringLiteral("F_SKprice") : QStringLiteral("F_KPprice");
}

QString partnerField(const Source &s) {
    return s.book == Book::Payments ? QStringLiteral("F_Client") : QStringLiteral("F_cltName");
}

// Returns an empty string when the answer is right, else a short text of the first difference,
// which timed passes on as the reason for stopping.
std::string checkSummary(db::Connection &c, const Source &s) {
    std::map<QString, std::pair<double, double>> expected;
    db::Statement q(QStringLiteral("select %1, %2, F_TotalPrice, F_Flag from %3")
                        .arg(partnerField(s), moneyField(s), s.header()),
                    {}, c);
    // The query takes every header and the flag is tested here, so the expected sums do not lean
    // on the filter of the statement being checked.
    while (q.next())
        if (q.value(3).toInt() == s.flag) {
            // Names that differ only in case add up in one entry, so the statement has to group
            // them together too or the counts differ.
            auto &e = expected[q.value(0).toString().toLower()];
            e.first += q.value(1).toDouble();
            e.second += q.value(2).toDouble();
        }
    db::DataSet result;
    if (summaryRun(c, result, s) != int(expected.size()))
        return "groups " + std::to_string(result.recordCount());
    for (int i = 0; i < result.recordCount(); ++i) {
        const auto it = expected.find(result.valueAt(i, "F_name").toString().toLower());
        if (it == expected.end())
            return "unexpected group";
        if (!sameAmount(result.valueAt(i, moneyField(s)).toDouble(), it->second.first) ||
            !sameAmount(result.valueAt(i, "F_totalprice").toDouble(), it->second.second))
            return "differs at " + it->first.toStdString();
    }
    return {};
}

// Expects a row for each line whose header has the source's flag, and one row for each such header
// without lines. Only the row count and the grand total are compared, not the single rows.
std::string checkDetail(db::Connection &c, const Source &s) {
    QSet<QString> headers;
    db::Statement h(QStringLiteral("select F_Code, F_Flag from %1").arg(s.header()), {}, c);
    while (h.next())
        if (h.value(1).toInt() == s.flag)
            headers.insert(h.value(0).toString().toLower());
    QSet<QString> withLines;
    int rows = 0;
    double sum = 0;
    db::Statement l(QStringLiteral("select F_Code, F_TotalPrice from %1").arg(s.lines()), {}, c);
    while (l.next()) {
        const QString code = l.value(0).toString().toLower();
        // Passes over lines of the other flag and lines that have no header at all.
        if (!headers.contains(code))
            continue;
        withLines.insert(code);
        ++rows;
        sum += l.value(1).toDouble();
    }
    // Headers without lines: of 3 headers, one with two lines, one with one and one with none, the
    // lines give 3 rows and this adds 3 - 2 = 1, so 4 are expected.
    rows += int(headers.size() - withLines.size());
    db::DataSet result;
    if (detailRun(c, result, s) != rows)
        return "rows " + std::to_string(result.recordCount()) + " != " + std::to_string(rows);
    double shown = 0;
    for (int i = 0; i < result.recordCount(); ++i)
        shown += result.valueAt(i, "F_totalprice").toDouble();
    // An absolute tolerance on the total. Rows of headers without lines must add nothing to it, as
    // they are not in sum.
    return std::fabs(shown - sum) > 0.01 ? "line sum differs" : std::string();
}

// Per partner name: the opening uninvoiced amount of the side's active partners, plus what the
// side's stock documents delivered or received, less its invoices; a name that partner rows hold
// without an active one of the side is left out.
std::string checkUninvoiced(db::Connection &c, PartnerSide side) {
    const int kind = balances::partnerKind(side);
    std::map<QString, double> end;
    QSet<QString> named, active;
    db::Statement p(QStringLiteral("select F_Name, F_operFlag, F_useFlag, F_KPprice from t_client"),
                    {}, c);
    while (p.next()) {
        const QString name = p.value(0).toString().toLower();
        // named takes in every partner row, active only those of this side with a zero F_useFlag;
        // the difference decides below which names drop out.
        named.insert(name);
        if (p.value(1).toInt() == kind && p.value(2).toInt() == 0) {
            active.insert(name);
            // Adds rather than assigns, so several active rows of one name join their opening
            // amounts.
            end[name] += p.value(3).toDouble();
        }
    }
    // The document flags that count for the side, in pairs of opposite sign; documents of other
    // flags are ignored.
    const QList<int> kinds = kind == 1 ? QList<int>{2, -2, 9, -9} : QList<int>{1, -1, 8, -8};
    db::Statement d(QStringLiteral("select F_Client, F_Flag, F_OperFlag, F_TotalPrice from DepotM"),
                    {}, c);
    // F_OperFlag carries the direction of the stock, and the factor turns it so that the side's
    // ordinary documents raise the balance. For kind 1 a delivery with F_OperFlag -1 and a total
    // of 500 adds -1 * -1 * 500 = 500, and a document with F_OperFlag 1 and 200 takes 200 off. On
    // the other side a receipt with 1 and 500 adds 500 directly.
    while (d.next())
        if (kinds.contains(d.value(1).toInt()))
            end[d.value(0).toString().toLower()] +=
                (kind == 1 ? -1 : 1) * d.value(2).toDouble() * d.value(3).toDouble();
    // Invoices come off whatever the documents left: an opening of 100, deliveries of 500, returns
    // of 200 and invoices of 300 end at 100.
    db::Statement i(QStringLiteral("select F_cltName, F_Flag, F_KPprice from KPdepotM"), {}, c);
    while (i.next())
        if (i.value(1).toInt() == (kind == 1 ? 1 : -1))
            end[i.value(0).toString().toLower()] -= i.value(2).toDouble();
    // A name found only in documents or invoices stays, as no partner row speaks against it, and
    // so does a balance of zero: the result must list both. erase returns the next iterator, which
    // is why the loop header does not advance.
    for (auto it = end.begin(); it != end.end();)
        it = named.contains(it->first) && !active.contains(it->first) ? end.erase(it)
                                                                      : std::next(it);
    db::DataSet result;
    if (uninvoicedRun(c, result, side) != int(end.size()))
        return "partners " + std::to_string(result.recordCount()) +
               " != " + std::to_string(end.size());
    for (int r = 0; r < result.recordCount(); ++r) {
        const auto it = end.find(result.valueAt(r, "F_Unit").toString().toLower());
        if (it == end.end())
            return "unexpected partner";
        if (std::fabs(result.valueAt(r, "F_End").toDouble() - it->second) > 0.01)
            return "differs at " + it->first.toStdString();
    }
    return {};
}

// ---- timing --------------------------------------------------------------------------------

// The answer checked first, then timed against a bare sum over the window's headers.
void timed(benchmark::State &state, db::Connection *c, const QStringList &headers,
           const std::function<std::string()> &check,
           const std::function<int(db::DataSet &)> &run) {
    // The check runs outside the timing, and a wrong answer returns before anything is measured.
    const std::string wrong = check();
    if (!wrong.empty())
        return state.SkipWithError(wrong.c_str());
    // With two tables, as in the uninvoiced cases, the bare time is that of both sums together.
    const auto bare = [&] {
        for (const QString &t : headers)
            benchmark::DoNotOptimize(
                db::scalar(QStringLiteral("select sum(F_TotalPrice) from %1").arg(t), {}, *c));
    };
    db::DataSet result;
    bench::timeAgainstBare(state, bare, [&] { return run(result); });
}

// Holds no connection: check and run are given one when called, so the list of cases can be built
// before a database is open.
struct Case {
    std::string name;
    QStringList headers;
    std::function<std::string(db::Connection &)> check;
    std::function<int(db::Connection &, db::DataSet &)> run;
};

// The one list behind both registerCases and goals, so a case added here gets its goal under the
// same name.
std::vector<Case> cases() {
    std::vector<Case> out;
    const std::pair<const char *, Source> sources[] = {{"Payments", {Book::Payments, -1}},
                                                       {"Receipts", {Book::Payments, 1}},
                                                       {"PurchaseInvoices", {Book::Invoices, -1}},
                                                       {"SalesInvoices", {Book::Invoices, 1}}};
    for (const auto &[name, s] : sources) {
        // A named copy, because C++17 does not let a lambda capture a structured binding. The
        // lambdas take it by value, as they outlive the loop.
        const Source src = s;
        out.push_back({std::string(name) + "Summary",
                       {src.header()},
                       [src](db::Connection &c) { return checkSummary(c, src); },
                       [src](db::Connection &c, db::DataSet &r) { return summaryRun(c, r, src); }});
        out.push_back({std::string(name) + "Detail",
                       {src.header()},
                       [src](db::Connection &c) { return checkDetail(c, src); },
                       [src](db::Connection &c, db::DataSet &r) { return detailRun(c, r, src); }});
    }
    for (const auto &[name, side] :
         {std::pair{"SalesUninvoiced", PartnerSide::SalesUninvoiced},
          std::pair{"PurchaseUninvoiced", PartnerSide::PurchaseUninvoiced}}) {
        const PartnerSide sd = side;
        out.push_back(
            {name,
             {"DepotM", "KPdepotM"},
             [sd](db::Connection &c) { return checkUninvoiced(c, sd); },
             [sd](db::Connection &c, db::DataSet &r) { return uninvoicedRun(c, r, sd); }});
    }
    return out;
}

void registerCases(int lines, TdmData *dm) {
    db::Connection *c = &dm->ADOcnn();
    // k refers into a temporary list that is gone after the loop, so the outer lambda copies it.
    // The inner ones may capture by reference, since timed finishes before they go out of scope. c
    // points into dm, which must live until the cases have run.
    for (const Case &k : cases())
        bench::registerOnce(bench::caseName(k.name, lines), [c, k](benchmark::State &s) {
            timed(
                s, c, k.headers, [&] { return k.check(*c); },
                [&](db::DataSet &r) { return k.run(*c, r); });
        });
}

// Goals carry the plain case name, without the line count that registerCases adds, and no limit is
// set here for any of them.
std::vector<bench::Goal> goals() {
    std::vector<bench::Goal> out;
    for (const Case &k : cases())
        out.push_back(bench::figure(k.name));
    return out;
}

} // namespace

// Runs while the program's static objects are initialised. goals() builds the cases then, header()
// calls included, so nothing in cases() may need an open database.
[[maybe_unused]] const bool registered = bench::addSuite({registerCases, goals()});

} // namespace settlementbench
