// Owed lines met in memory with the lines naming their documents give the rows, the order and
// the groups that the engine's GROUP BY and ORDER BY give over the union of both.
#include "support/TestDb.h"

#include "platform/db/DueLines.h"
#include "platform/db/Statement.h"

namespace {

class DueLinesTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        // n and g compare without case, as document numbers and goods codes do; d is a date.
        db::exec("create temp table owed (n text collate nocase, g text collate nocase, id "
                 "integer, q real, d text, t text collate nocase)");
        db::exec("create temp table naming (n text collate nocase, g text collate nocase, b "
                 "real, c real)");
    }
    void fill() {
        const char *owed[] = {
            "'K2', 'a', 5, 1, '2024-03-01', 'x'",    "'k2', 'A', 3, 2, '2024-02-01', 'X'",
            "'K2', 'b', 9, 0.1, '2024-03-01', 'y'",  "'K1', null, 7, 4, null, 'x'",
            "'K3', 'a', 1, 0.2, '2024-03-01', 'x'",  "'K0', 'a', 2, 8, '2024-03-01', null",
            "'K3', 'a', 11, 0.1, '2023-01-01', 'Y'",
        };
        for (const char *v : owed)
            db::exec(QStringLiteral("insert into owed values (%1)").arg(QLatin1String(v)));
        const char *naming[] = {
            "'k2', 'a', 1, 0",     "'K2', 'A', 0.5, 0.25", "'K2', 'c', 2, 0", // c: no owed line
            "'K1', null, 1, null", "'J9', 'a', 3, 1", // J9: no owed document
            "'K3', 'a', 0.1, 0.2", "'k3', 'A', 0.2, 0",    "'L0', null, 1, 1",
        };
        for (const char *v : naming)
            db::exec(QStringLiteral("insert into naming values (%1)").arg(QLatin1String(v)));
    }
    static db::groupsums::DueLines select(bool keepUnmet) {
        db::groupsums::DueLines s;
        s.due = "select n, g, id, q, n, g, d, t from owed order by n";
        s.done = "select n, g, b, c from naming";
        s.keepUnmet = keepUnmet;
        return s;
    }
    // What the engine makes of both: per number and goods, the first owed line's columns and
    // the sums, in GROUP BY order.
    static QString engineRows(bool keepUnmet) {
        return QStringLiteral(
                   "select min(id) as i, n2, g2, d, t, sum(q) as q, sum(b) as b, sum(c) as c "
                   "from (select n, g, id, q, n as n2, g as g2, d, t, 0.0 as b, 0.0 as c from "
                   "owed union all select n, g, null, 0.0, null, null, null, null, b, coalesce(c, "
                   "0.0) from naming) group by n collate nocase, g collate nocase") +
               (keepUnmet ? QString() : QStringLiteral(" having min(id) is not null"));
    }
    static void expectRows(const db::groupsums::DueRows &got, const QString &sql) {
        db::Statement want(sql);
        int at = 0;
        for (; want.next(); ++at) {
            SCOPED_TRACE(at);
            ASSERT_LT(at, got.count());
            EXPECT_EQ(got.hasDue(at), !want.value(0).isNull());
            for (int c = 0; c < 4; ++c)
                EXPECT_EQ(got.carried(at, c), want.value(1 + c));
            EXPECT_DOUBLE_EQ(got.due(at), want.value(5).toDouble());
            EXPECT_DOUBLE_EQ(got.done(at), want.value(6).toDouble());
            EXPECT_DOUBLE_EQ(got.givenBack(at), want.value(7).toDouble());
        }
        EXPECT_EQ(at, got.count());
    }
};

TEST_F(DueLinesTest, RowsAreThoseOfGroupByOverBothSides) {
    for (bool keepUnmet : {true, false}) {
        SCOPED_TRACE(keepUnmet);
        const db::groupsums::DueRows none(select(keepUnmet));
        EXPECT_EQ(none.count(), 0);
        fill();
        const db::groupsums::DueRows rows(select(keepUnmet));
        expectRows(rows, engineRows(keepUnmet));
        db::exec("delete from owed");
        db::exec("delete from naming");
    }
}

// Ordered by a carried date, equal dates (and NULLs, first) keep the GROUP BY order, as the
// engine's sort of the grouped rows keeps them; grouped by a carried text without case, each
// group shows its last row and sums with NULLs skipped.
TEST_F(DueLinesTest, OrderAndGroupsAreThoseOfTheEngine) {
    fill();
    db::groupsums::DueRows rows(select(true));
    rows.orderBy(2, false);
    expectRows(rows, "select * from (" + engineRows(true) + ") order by d");

    const auto groups = rows.groupBy({3}, 2, [&rows](int at, std::optional<double> *sums) {
        sums[0] = rows.due(at);
        if (rows.hasDue(at))
            sums[1] = rows.done(at);
    });
    db::Statement want("select t, sum(q), sum(case when i is null then null else b end) from (" +
                       engineRows(true) + " order by d) group by t");
    size_t g = 0;
    for (; want.next(); ++g) {
        SCOPED_TRACE(g);
        ASSERT_LT(g, groups.size());
        EXPECT_EQ(rows.carried(groups[g].last, 3), want.value(0));
        EXPECT_DOUBLE_EQ(groups[g].sums[0].value_or(-1), want.value(1).toDouble());
        EXPECT_EQ(groups[g].sums[1].has_value(), !want.value(2).isNull());
        EXPECT_DOUBLE_EQ(groups[g].sums[1].value_or(0), want.value(2).toDouble());
    }
    EXPECT_EQ(g, groups.size());
}

} // namespace
