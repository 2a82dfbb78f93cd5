// The stock-document query with a goods-name filter over the whole history, as the window runs
// it: its select, the operator's depots and the one sub-select over the lines. Before timing,
// the documents listed are checked against a plain join of headers and lines.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/FrmInDanjuDeptCX.h"
#include "reports/ReportConditions.h"

#include <benchmark/benchmark.h>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace docquerybench {

// The window's statement with only the goods-name box filled.
QString goodsNameStatement(const QString &name, db::Params &params) {
    const TReportDescription d = TFrmInDanjuDeptCX::describe();
    db::Condition goods;
    goods.addValue(QStringLiteral("F_GoodName"), db::Match::Contains, name);
    db::Condition c;
    c.add(depotRestrictionText(d.depotRestriction));
    c.addGroup(
        QStringLiteral("and F_code in (select F_code from %1 where (1=1) ").arg(d.goodsLineTable),
        goods, QStringLiteral(") "));
    params = c.params();
    return d.select + c.text() + d.orderBy;
}

void goodsNameQuery(benchmark::State &state, TdmData *dm) {
    db::Connection::setCurrent(&dm->ADOcnn());
    dmData = dm;
    // The name of the busiest goods, as a clerk looks for one goods' documents: every line is
    // still read, since the name is compared anywhere in the line's stored name.
    const QString fragment =
        db::scalar(QStringLiteral("select F_GoodName from depotD group by F_GoodCode order by "
                                  "count(*) desc limit 1"))
            .toString();
    db::Params params;
    const QString sql = goodsNameStatement(fragment, params);
    const auto runOnce = [&] {
        db::DataSet result;
        result.open(sql, params);
        return result.recordCount();
    };
    const int rows = runOnce();
    const int expected =
        db::scalar(QStringLiteral("select count(distinct m.F_Code) from DepotM m join depotD d on "
                                  "d.F_Code = m.F_Code where d.F_GoodName like :n"),
                   {{QStringLiteral("n"), "%" + fragment + "%"}})
            .toInt();
    if (rows != expected || rows == 0)
        return state.SkipWithError("the documents listed differ from the plain join");
    bench::timePaired(
        state, [&] { benchmark::DoNotOptimize(runOnce()); }, bench::bareScan);
    state.counters["rows"] = double(rows);
}

void registerCases(int lines, TdmData *dm) {
    bench::registerOnce(bench::caseName("StockQueryGoodsName", lines),
                        [dm](benchmark::State &s) { goodsNameQuery(s, dm); });
}

[[maybe_unused]] const bool registered =
    bench::addSuite({registerCases, {bench::withinRef("StockQueryGoodsName", 3, "<= 3x scan")}});

} // namespace docquerybench
