// The engine's rules that code does again, each set against the engine itself: the order and
// equality of values (ORDER BY, DISTINCT) and round(). The grouping built on them has its own
// test (GroupSumsTest).
#include "platform/db/Connection.h"
#include "platform/db/EngineRules.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sqlcipher/sqlite3.h>

#include <cmath>
#include <iomanip>
#include <random>

namespace {

class EngineRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn.open(dir.path() + "/t.db", "pw", true);
        db::Connection::setCurrent(&conn);
    }
    void TearDown() override { db::Connection::setCurrent(nullptr); }

    QTemporaryDir dir;
    db::Connection conn;
};

// Keys of a NOCASE and a BINARY column, sorted in code, give the rows in the order ORDER BY gives
// them (ties in the order read), and are equal exactly where DISTINCT finds rows alike.
TEST_F(EngineRulesTest, KeysOrderAndMeetAsTheEngineOrdersAndGroups) {
    conn.execScript("CREATE TABLE t (a COLLATE NOCASE, b COLLATE BINARY)");
    db::Transaction rows(conn);
    const QStringList fixed = {
        "null",
        "0",
        "-0.0",
        "1",
        "1.0",
        "-1",
        "2.5",
        "-2.5",
        "1e300",
        "-1e300",
        "9007199254740993",
        "''",
        "'a'",
        "'A'",
        "'ab'",
        "'a b'",
        "'Ab'",
        "'_'",
        "'Z'",
        "'z'",
        "'É'",
        "'é'",
        "'一号仓'",
        "'a'||char(1)",
        "'A'||char(2)",
        "'a'||char(0)||'b'",
        "x'00'",
        "x'41'",
        "x'61'",
        "'10'",
        "'9'",
        "'1'",
    };
    for (const QString &a : fixed)
        for (const QString &b : {QStringLiteral("'k'"), QStringLiteral("'K'"),
                                 QStringLiteral("null"), QStringLiteral("3")})
            conn.execScript(QStringLiteral("INSERT INTO t VALUES (%1, %2)").arg(a, b));
    // And many of random case and length.
    std::mt19937 random(7);
    const char letters[] = "aAbBzZ_ 0";
    for (int i = 0; i < 3000; ++i) {
        QString s;
        for (int n = int(random() % 5); n > 0; --n)
            s += QChar(letters[random() % 9]);
        db::exec("INSERT INTO t VALUES (:a, :b)",
                 {{"a", s},
                  {"b", random() % 3 ? QVariant(s.toUpper()) : QVariant(qlonglong(random() % 5))}});
    }

    rows.commit();
    db::engine::SortKeys keys;
    std::vector<qint64> read;
    db::Statement q("SELECT a, b, rowid FROM t ORDER BY rowid");
    while (q.next()) {
        std::string &key = keys.begin();
        db::engine::appendKey(key, q.handle(), 0, true);
        db::engine::appendKey(key, q.handle(), 1, false);
        read.push_back(q.value(2).toLongLong());
    }
    const std::vector<std::uint32_t> order = keys.sorted();
    std::vector<qint64> engine;
    db::Statement o("SELECT rowid FROM t ORDER BY a, b, rowid");
    while (o.next())
        engine.push_back(o.value(0).toLongLong());
    ASSERT_EQ(order.size(), engine.size());
    for (size_t i = 0; i < order.size(); ++i)
        ASSERT_EQ(read[order[i]], engine[i]) << "at " << i;

    int distinct = order.empty() ? 0 : 1;
    for (size_t i = 1; i < order.size(); ++i)
        distinct += !keys.same(order[i - 1], order[i]);
    EXPECT_EQ(distinct, db::scalar("SELECT count(*) FROM (SELECT DISTINCT a, b FROM t)").toInt());
}

// round(x) in code equals the engine's round(x): halves away from zero, on both sides of zero,
// near the ends of what a 64-bit integer holds and past them, and the money amounts the ledgers
// round to a hundredth of a cent.
TEST_F(EngineRulesTest, RoundIsTheEnginesRound) {
    std::vector<double> values = {0.5,
                                  -0.5,
                                  1.5,
                                  -1.5,
                                  2.5,
                                  -2.5,
                                  0.49999999999999994,
                                  -0.49999999999999994,
                                  4503599627370495.5,
                                  -4503599627370495.5,
                                  9.2e18,
                                  -9.2e18,
                                  1e19,
                                  -1e19,
                                  0.0,
                                  -0.0};
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> money(-1e7, 1e7);
    for (int i = 0; i < 5000; ++i) {
        const double m = money(random);
        values.push_back(m * 10000);
        values.push_back(std::round(m * 100) / 100 * 10000 + 0.5);
    }
    db::Statement q("SELECT round(:x)");
    for (double x : values) {
        q.bind("x", x);
        ASSERT_TRUE(q.next());
        const double engine = q.value(0).toDouble();
        ASSERT_EQ(db::engine::round(x), engine) << std::setprecision(17) << x;
        sqlite3_reset(q.handle());
    }
}

} // namespace
