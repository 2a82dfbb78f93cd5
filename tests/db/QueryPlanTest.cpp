#include "support/TestDb.h"

#include "core/StockRule.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace {

QStringList plan(const QString &sql) {
    QStringList steps;
    db::Statement q("explain query plan " + sql);
    while (q.next())
        steps << q.value(q.columnCount() - 1).toString();
    return steps;
}

class QueryPlanTest : public DbTest {};

// The stock of one goods is a seek into the movement index, that of all goods one pass over it
// in group order: neither reads a table row, joins a header or sorts.
TEST_F(QueryPlanTest, StockReadsTheMovementIndexAlone) {
    stock::RuleOptions one;
    one.oneGoods = one.oneDepot = one.excludeDoc = true;
    stock::RuleOptions year;
    year.fromDate = year.toDate = true;
    const QString statements[] = {stock::sumSql(one), stock::totalsSql({}), stock::totalsSql(year)};
    for (const QString &sql : statements) {
        const QStringList steps = plan(sql);
        SCOPED_TRACE(steps.join(" / ").toStdString());
        ASSERT_EQ(steps.size(), 1);
        EXPECT_TRUE(steps[0].contains("USING COVERING INDEX ix_StockMove_sums"));
    }
    EXPECT_TRUE(plan(stock::sumSql(one))[0].startsWith("SEARCH"));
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
        // goods, partners, depots, employees and accounts by their codes
        "select * from t_goods where F_Code = '000001'",
        "select * from t_client where F_Code = 'C0001'",
        "select * from T_depot where F_code = '001'",
        "select * from t_employee where F_Code = '001'",
        "select * from t_Account where F_Code = '001'",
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
