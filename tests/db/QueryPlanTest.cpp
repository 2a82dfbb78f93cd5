#include "support/TestDb.h"

#include "platform/db/Statement.h"

#include <QStringList>

namespace {

// The five sources of the stock of one goods at one depot, excluding one document, each with
// its quantity, amount and cost sums. Written as plain joins so that the planner is free to
// choose: it must still drive them from the goods index.
const char *const kStockSources[] = {
    "select sum(F_Amount), sum(F_totalPrice), sum(F_totalPrice) from t_begDept "
    "where F_GoodCode = :GoodCode and F_Depot = :Depot",

    "select sum(d.F_Amount * m.F_OperFlag), sum(d.F_TotalPrice * m.F_OperFlag), "
    "sum(d.F_CBprice * m.F_OperFlag) from depotD d join DepotM m on m.F_Code = d.F_Code "
    "where d.F_GoodCode = :GoodCode and m.F_Depot = :Depot and d.F_flag <> 1 "
    "and m.F_Flag <> 12 and m.F_Flag <> 13 and m.F_Code <> :Exclude",

    "select sum(d.F_Amount * m.F_OperFlag), sum(d.F_TotalPrice * m.F_OperFlag), "
    "sum(d.F_CBprice * m.F_OperFlag) from depotD d join DepotM m on m.F_Code = d.F_Code "
    "where d.F_GoodCode = :GoodCode and m.F_Client = :Depot and d.F_flag <> 1 "
    "and (m.F_Flag = 12 or m.F_Flag = 13) and m.F_Code <> :Exclude",

    "select sum(-d.F_Amount * m.F_OperFlag), sum(-d.F_TotalPrice * m.F_OperFlag), "
    "sum(-d.F_CBprice * m.F_OperFlag) from depotD d join DepotM m on m.F_Code = d.F_Code "
    "where d.F_GoodCode = :GoodCode and m.F_Depot = :Depot and d.F_flag = 1 "
    "and m.F_Code <> :Exclude",

    "select sum(-d.F_Amount), sum(-d.F_TotalPrice), sum(-d.F_CBprice) "
    "from depotD d join DepotM m on m.F_Code = d.F_Code "
    "where d.F_GoodCode = :GoodCode and m.F_Client = :Depot and m.F_Flag = 10 "
    "and m.F_Code <> :Exclude",
};

QStringList plan(const QString &sql) {
    QStringList steps;
    db::Statement q("explain query plan " + sql);
    while (q.next())
        steps << q.value(q.columnCount() - 1).toString();
    return steps;
}

class QueryPlanTest : public DbTest {};

TEST_F(QueryPlanTest, StockOfOneGoodsReadsOnlyItsIndexEntries) {
    for (const char *sql : kStockSources) {
        const QStringList steps = plan(QString::fromLatin1(sql));
        const QString shown = steps.join(" / ");
        SCOPED_TRACE(shown.toStdString());
        ASSERT_FALSE(steps.isEmpty());
        for (const QString &step : steps)
            EXPECT_FALSE(step.startsWith("SCAN")) << step.toStdString();
        if (shown.contains("depotD")) {
            EXPECT_TRUE(shown.contains("COVERING INDEX ix_depotD_good"));
            EXPECT_TRUE(shown.contains("ux_DepotM_code"));
            // The goods index drives the join: depotD is read first.
            EXPECT_TRUE(steps.first().contains("depotD"));
        } else {
            EXPECT_TRUE(shown.contains("COVERING INDEX ix_t_begDept_good"));
        }
    }
}

TEST_F(QueryPlanTest, DocumentNumberingAndDayListsUseIndexes) {
    const char *const statements[] = {
        // next number of a kind and day
        "select max(F_Code) from DepotM where F_Code like 'CGD20261217%' and F_Flag = 1",
        // the day list of an entry form
        "select * from DepotM where F_Flag = 1 and F_Date = '2026-12-17'",
        // the lines of one document, and what settles one stock document
        "select * from depotD where F_Code = 'CGD20261217001'",
        "select sum(F_TotalPrice) from cashPayD where F_CGDCode = 'CGD20261217001'",
        "select sum(F_totalprice) from KPdepotD where F_CGDcode = 'CGD20261217001'",
        // lines that fulfil one order
        "select * from depotD where F_JHcode = 'CDD20261217001'",
    };
    for (const char *sql : statements) {
        const QStringList steps = plan(QString::fromLatin1(sql));
        SCOPED_TRACE(sql);
        for (const QString &step : steps)
            EXPECT_FALSE(step.startsWith("SCAN")) << step.toStdString();
    }
}

} // namespace
