// The sales profit totals, details and ranking, the profit chart and the business dashboard,
// each over the whole history, as their windows run them. Each first checks its sales sum
// against the lines summed by a plain join; a wrong answer stops the case.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/BusinessFigures.h"
#include "reports/FrmGoodXSdetailTJ.h"
#include "reports/FrmLirunDetailTj.h"
#include "reports/FrmLirunTotalTj.h"
#include "reports/FrmSaleLiRunFx.h"
#include "reports/ProfitReportParts.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace bench {

namespace {

// Deliveries less returns, the figure every case must come to.
double salesByJoin(db::Connection &c) {
    return db::scalar("select sum(-d.F_totalPrice * m.F_OperFlag) from depotD as d join DepotM "
                      "as m on d.F_code = m.F_code where m.F_flag in (2, -2)",
                      {}, c)
        .toDouble();
}

bool near(double a, double b) {
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b));
}

double columnSum(const db::DataSet &q, const QString &field) {
    double sum = 0;
    for (int i = 0; i < q.recordCount(); ++i)
        sum += q.valueAt(i, field).toDouble();
    return sum;
}

// A window's result statement opened as the window opens it; the sales sum of the result.
double openResult(const QString &sql, const QString &field) {
    db::DataSet q;
    if (!dmData->OpenQuery(sql, q))
        return NAN;
    return columnSum(q, field);
}

double chart(db::Connection &c) {
    db::exec("delete from tempSaleLiRun", {}, c);
    db::exec(TFrmSaleLiRunFx::periodsStatement(2, QString()), {}, c);
    return openResult("select * from tempSaleLiRun order by F_tempDate", "F_totalprice");
}

double dashboard(db::Connection &c) {
    business::Conditions cond;
    business::Figures f = business::zeroFigures();
    business::compute(cond, f, c);
    return f.at("ceXS");
}

struct Case {
    std::string name;
    std::function<double(db::Connection &)> run;
};

std::vector<Case> cases() {
    const TReportDescription detail = TFrmLirunDetailTj::describe(),
                             ranking = TfrmGoodXSdetailTJ::describe();
    const QString detailSql = detail.select + detail.orderBy,
                  rankingSql = ranking.select + ranking.orderBy;
    return {
        {"ProfitTotals",
         [](db::Connection &) {
             return openResult(TFrmLirunTotalTj::statement("m.F_OLDcode", QString()),
                               "F_totalPrice");
         }},
        {"ProfitDetail",
         [detailSql](db::Connection &) { return openResult(detailSql, "F_totalprice"); }},
        {"SalesRanking",
         [rankingSql](db::Connection &c) {
             // The window sums its work table first.
             profit::sumGoodsFigures({}, {}, c);
             return openResult(rankingSql, "F_totalprice");
         }},
        {"ProfitChartByMonth", chart},
        {"Dashboard", dashboard},
    };
}

} // namespace

namespace {

void registerCases(int lines, TdmData *dm) {
    db::Connection &conn = dm->ADOcnn();
    const auto use = [dm] {
        db::Connection::setCurrent(&dm->ADOcnn());
        dmData = dm;
    };
    for (const Case &c : cases())
        registerOnce(caseName(c.name, lines), [c, use, &conn](benchmark::State &state) {
            use();
            const double expected = salesByJoin(conn);
            if (!near(c.run(conn), expected))
                return state.SkipWithError("the sales sum differs from the plain join");
            timePaired(
                state, [&] { benchmark::DoNotOptimize(c.run(conn)); }, bareScan);
        });
}

std::vector<Goal> goals() {
    std::vector<Goal> out;
    for (const Case &c : cases())
        out.push_back(figure(c.name));
    return out;
}

} // namespace

[[maybe_unused]] const bool registeredProfit = addSuite({registerCases, goals()});

} // namespace bench
