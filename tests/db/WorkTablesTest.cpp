/*
 * Checks that the work tables are temporary tables private to each connection. After
 * registerWorkTables() has run, a connection opened later has the tables without a further call,
 * and they start empty. The tests use the fixture's connection, a second one on the same file, and
 * the first again after it was closed.
 */
#include "support/TestDb.h"

#include "core/WorkTables.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace {

const QStringList kWorkTables{"tempDepot", "tempUnit",      "tempDdGood", "tempGood",
                              "tempCode",  "tempZhangkuan", "tempBill",   "tempSaleLiRun",
                              "tempCash",  "tempLedger", "tempSaleProfit"};

// The connection has no default here, so each caller must say whose rows it counts.
int count(const QString &sql, db::Connection &c) {
    return db::scalar(sql, {}, c).toInt();
}

class WorkTablesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        registerWorkTables();
    }
};

TEST_F(WorkTablesTest, EachConnectionHasItsOwnRows) {
    for (const QString &t : kWorkTables) {
        // sqlite_temp_master lists the temporary objects of the asking connection only, while
        // sqlite_master lists those stored in the file.
        EXPECT_EQ(count("select count(*) from sqlite_temp_master where type = 'table' and "
                        "name = '" +
                            t + "'",
                        *conn),
                  1)
            << t.toStdString();
        // The shipped file holds none of them.
        EXPECT_EQ(count("select count(*) from sqlite_master where name = '" + t + "'", *conn), 0)
            << t.toStdString();
    }
    db::exec("insert into tempDepot(F_Depot, F_GoodCode, F_Begin) values('A', 'G1', 5)");
    db::exec("insert into tempCode(F_code) values('CGD20261217001')");

    db::Connection second;
    second.open(dbFile(), db::defaultPassword());
    EXPECT_EQ(count("select count(*) from tempDepot", second), 0);
    EXPECT_EQ(count("select count(*) from tempCode", second), 0);
    // Goes to the second connection only, so the first must still count 1 row, with depot A.
    db::exec("insert into tempDepot(F_Depot, F_GoodCode) values('B', 'G2')", {}, second);

    EXPECT_EQ(count("select count(*) from tempDepot", *conn), 1);
    EXPECT_EQ(db::scalar("select F_Depot from tempDepot").toString(), "A");
    // Money and quantities an insert leaves out read as 0, flags as false.
    db::Statement row("select F_Enter, F_Out, F_End, F_endPrice, F_flag from tempDepot", {},
                      second);
    ASSERT_TRUE(row.next());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(row.value(i).toDouble(), 0.0) << "column " << i;
}

TEST_F(WorkTablesTest, ReopenedConnectionStartsEmpty) {
    db::exec("insert into tempUnit(F_Unit, F_Begin, F_Flag) values('现金', 100, 1)");
    // Closing drops the temporary tables with their rows. The next statement opens the connection
    // again, and tempUnit must then exist and be empty.
    conn->close();
    EXPECT_EQ(db::scalar("select count(*) from tempUnit").toInt(), 0);
    registerWorkTables(); // a second call neither fails nor duplicates anything
    EXPECT_EQ(db::scalar("select count(*) from tempUnit").toInt(), 0);
}

} // namespace
