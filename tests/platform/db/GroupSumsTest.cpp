// Summing in groups outside SQLite's sorter gives the groups, the sums and the order that
// GROUP BY gives over the same rows.
#include "support/TestDb.h"

#include "platform/db/Statement.h"
#include "platform/db/GroupSums.h"

namespace {

class GroupSumsTest : public DbTest {
protected:
    struct Row {
        QVariant k1, k2, s1, s2;
    };
    static std::vector<Row> rows(const QString &sql) {
        std::vector<Row> out;
        db::Statement q(sql);
        while (q.next())
            out.push_back({q.value(0), q.value(1), q.value(2), q.value(3)});
        return out;
    }
    // A group's key as GROUP BY compares it: numbers by value, texts without the case of
    // ASCII letters (either text of a group is the group's).
    static QString key(const QVariant &v) {
        if (v.isNull())
            return QStringLiteral("<null>");
        if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double)
            return "n:" + QString::number(v.toDouble() + 0.0);
        QString t = v.toString();
        for (QChar &c : t)
            if (c >= 'A' && c <= 'Z')
                c = c.toLower();
        return "t:" + t;
    }
    // The groups written, in order, against GROUP BY's.
    static void expectGroups(int groups, const std::vector<Row> &got,
                             const std::vector<Row> &want) {
        ASSERT_EQ(groups, int(want.size()));
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE((key(want[i].k1) + " / " + key(want[i].k2)).toStdString());
            EXPECT_EQ(key(got[i].k1), key(want[i].k1));
            EXPECT_EQ(key(got[i].k2), key(want[i].k2));
            EXPECT_EQ(got[i].s1.isNull(), want[i].s1.isNull());
            EXPECT_DOUBLE_EQ(got[i].s1.toDouble(), want[i].s1.toDouble());
            EXPECT_EQ(got[i].s2.isNull(), want[i].s2.isNull());
            EXPECT_DOUBLE_EQ(got[i].s2.toDouble(), want[i].s2.toDouble());
        }
    }
};

TEST_F(GroupSumsTest, GroupsSumsAndOrderAreThoseOfGroupBy) {
    // k1 is a NOCASE text; k2 keeps its values' storage classes, texts compared without case.
    db::exec("create temp table gsIn (k1 text collate nocase, k2 collate nocase, v1, v2)");
    db::exec("create temp table gsOut (k1, k2, s1, s2)");
    const char *values[] = {
        "'a', 1, 1.5, null",   "'A', 1.0, 2, null", // case and 1 = 1.0 meet
        "'b', null, 1, 3",     "'B', '', 2, null",  // NULL and '' stay apart
        "null, 'x', 4, 1",     "null, 'X', -4, 1",  // NULL keys meet; the sum cancels
        "'ab', 'y', 1, 1",     "'a b', 'y', 1, 1",  // a shorter text first; a blank sorts low
        "'Z', 0, 1, 1",        "'_', 0, 1, 1",      // 'Z' sorts as 'z', after '_'
        "'Z', -0.0, 1, 1",     "'z', -1, 1, 1",     // -0 meets 0; numbers before texts
        "'z', 'm', 1, 1",      "'É', 0, 1, 1",      // case folding is ASCII only
        "'é', 0, 1, 1",        "'一号仓', 2, 7, 8", //
        "'一号仓', 2, 1, 'x'", "'a', 1, null, 5",   // a text sums as 0; NULL is skipped
        "'A'||char(1), 1, 1, 1", "'a'||char(1), 1, 2, 2", "'a'||char(2), 1, 1, 1", // escaped
    };
    for (const char *v : values)
        db::exec(QStringLiteral("insert into gsIn values (%1)").arg(QString::fromUtf8(v)));

    const int groups = db::groupsums::sumInto("select k1, k2, v1, v2 from gsIn", {}, 2,
                                          "insert into gsOut values (?1, ?2, ?3, ?4)");
    const std::vector<Row> got = rows("select k1, k2, s1, s2 from gsOut order by rowid");
    const std::vector<Row> want = rows("select k1, k2, sum(v1), sum(v2) from gsIn group by k1, k2");
    expectGroups(groups, got, want);

    // The same groups taken directly, as a result handed to the grid takes them.
    const db::groupsums::Groups direct("select k1, k2, v1, v2 from gsIn", {}, 2);
    ASSERT_EQ(direct.count(), int(want.size()));
    for (int i = 0; i < direct.count(); ++i) {
        const Row &w = want[size_t(i)];
        SCOPED_TRACE((key(w.k1) + " / " + key(w.k2)).toStdString());
        EXPECT_EQ(key(direct.key(i, 0)), key(w.k1));
        EXPECT_EQ(key(direct.key(i, 1)), key(w.k2));
        bool summed1 = false, summed2 = false;
        EXPECT_DOUBLE_EQ(direct.sum(i, 0, &summed1), w.s1.toDouble());
        EXPECT_DOUBLE_EQ(direct.sum(i, 1, &summed2), w.s2.toDouble());
        EXPECT_EQ(summed1, !w.s1.isNull());
        EXPECT_EQ(summed2, !w.s2.isNull());
    }
}

// Thousands of groups, met again and again in scattered order, in texts whose case differs and
// that share long beginnings: every row finds its own group and no other.
TEST_F(GroupSumsTest, ManyGroupsMetInAnyOrderAndCase) {
    db::exec("create temp table gsIn (k1 text collate nocase, k2 text collate nocase, v1, v2)");
    db::exec("create temp table gsOut (k1, k2, s1, s2)");
    db::exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
             "insert into gsIn select case when i % 3 = 0 then 'LONG-SHARED-BEGINNING-' "
             "else 'long-shared-beginning-' end || ((i * 7919) % 2503), "
             "case when i % 5 = 0 then null when i % 2 = 0 then 'Ab' || (i % 4) "
             "else 'aB' || (i % 4) end, i, i % 7 from n");
    const int groups = db::groupsums::sumInto("select k1, k2, v1, v2 from gsIn", {}, 2,
                                          "insert into gsOut values (?1, ?2, ?3, ?4)");
    const std::vector<Row> got = rows("select k1, k2, s1, s2 from gsOut order by rowid");
    const std::vector<Row> want = rows("select k1, k2, sum(v1), sum(v2) from gsIn group by k1, k2");
    ASSERT_GT(want.size(), 5000u);
    ASSERT_EQ(groups, int(want.size()));
    ASSERT_EQ(got.size(), want.size());
    int wrong = 0;
    for (size_t i = 0; i < want.size(); ++i)
        if (key(got[i].k1) != key(want[i].k1) || key(got[i].k2) != key(want[i].k2) ||
            got[i].s1.toDouble() != want[i].s1.toDouble() ||
            got[i].s2.toDouble() != want[i].s2.toDouble())
            ++wrong;
    EXPECT_EQ(wrong, 0);
}

// Lines met with their headers in number order give what GROUP BY over the join gives: numbers
// meet without case, headers without lines, lines without a chosen header and NULL numbers
// count nowhere, a NULL value or factor is skipped; headers chosen far apart (every fortieth)
// make the lines be sought again rather than read past; no header chosen, no group. Values
// are quarters, whose sums are exact in any order.
TEST_F(GroupSumsTest, LinesMetWithTheirHeadersSumAsTheJoinGroups) {
    db::exec("create temp table gsHead (n text collate nocase unique, k text collate nocase, "
             "f, s)");
    db::exec("create temp table gsLine (n text collate nocase, g text collate nocase, v1, v2)");
    db::exec("create index temp.ix_gsLine_n on gsLine(n)");
    db::exec("create temp table gsOut (k, g, s1, s2)");
    db::exec("with recursive h(i) as (select 1 union all select i + 1 from h where i < 400) "
             "insert into gsHead select case when i % 7 = 0 then 'd' else 'D' end || "
             "printf('%04d', i), case i % 4 when 0 then 'Ann' when 1 then 'ann' when 2 then "
             "'Bob' end, i % 3, case when i % 11 = 0 then null else (i % 2) * 2 - 1 end from h");
    db::exec("with recursive h(i) as (select 1 union all select i + 1 from h where i < 400), "
             "l(j) as (select 1 union all select j + 1 from l where j < 6) "
             "insert into gsLine select case when i % 7 = 3 then 'd' else 'D' end || "
             "printf('%04d', i), case j % 3 when 0 then 'g' when 1 then 'G' else 'h' end, "
             "case when (i + j) % 13 = 0 then null else i * j * 0.25 end, j from h, l "
             "where j <= i % 6");
    db::exec("insert into gsLine values ('C0001', 'g', 1, 1), ('D0000', 'g', 1, 1), "
             "('D9999', 'g', 1, 1), (null, 'g', 1, 1), ('D0001', null, 2, 2)");
    db::exec("insert into gsHead values (null, 'Ann', 0, 1)");

    // Keys from the line and the header, or from the header alone (one group per header).
    for (const bool lineKey : {true, false})
        for (const char *chosen :
             {"h.f < 2", "cast(substr(h.n, 2) as integer) % 40 = 5", "h.f = 5"}) {
            SCOPED_TRACE(std::string(chosen) + (lineKey ? " / line key" : " / header keys"));
            db::exec("delete from gsOut");
            db::groupsums::HeaderLines s;
            // In two passes, as the kinds of a summary are read.
            for (const char *part : {"h.f = 0", "h.f <> 0"})
                s.headers << QStringLiteral("select n, k, s from gsHead as h where (%1) and %2 "
                                            "order by n")
                                 .arg(chosen, part);
            s.lines = "select n, g, v1, v2 from gsLine where n >= :FromNumber order by n";
            s.keys = {{true, 1}, {!lineKey, 1}};
            s.sums = {{2, 2}, {3, -1}};
            const int groups =
                db::groupsums::sumInto(s, "insert into gsOut values (?1, ?2, ?3, ?4)");
            const std::vector<Row> got = rows("select k, g, s1, s2 from gsOut order by rowid");
            const std::vector<Row> want =
                rows(QStringLiteral("select h.k, %2, sum(l.v1 * h.s), sum(l.v2) from gsLine l join "
                                    "gsHead h on l.n = h.n where %1 group by h.k, %2")
                         .arg(chosen, lineKey ? "l.g" : "h.k"));
            expectGroups(groups, got, want);
        }
}

// Groups handed out one first key at a time, from rows read in that key's order alone, are
// GROUP BY's with its ORDER BY: the first key compared as written (upper case apart from and
// before lower), NULL keys first and together, the later keys without case and by value, a sum
// of NULLs NULL; no rows, no groups. Values are quarters, whose sums are exact in any order.
TEST_F(GroupSumsTest, GroupsInTheOrderOfTheirFirstKeyAreThoseOfGroupBy) {
    db::exec("create temp table gsIn (d text, k text collate nocase, n real, v1, v2)");
    const auto groupsOf = [](const QString &select) {
        std::vector<std::vector<QVariant>> out;
        db::groupsums::GroupsInOrder groups(select, {}, 3, {true, false, false});
        std::vector<QVariant> values;
        while (groups.next(values))
            out.push_back(values);
        return out;
    };
    const QString byDay = QStringLiteral("select d, k, n, v1, v2 from gsIn order by d");
    const QString grouped = QStringLiteral(
        "select d, k, n, sum(v1), sum(v2) from gsIn group by d, k, n order by d, k, n");
    EXPECT_TRUE(groupsOf(byDay).empty());

    db::exec("with recursive i(x) as (select 1 union all select x + 1 from i where x < 600) "
             "insert into gsIn select case x % 9 when 0 then null when 1 then 'D' || (x % 4) "
             "else 'd' || (x % 5) end, case x % 6 when 0 then 'Ann' when 1 then 'aNN' "
             "when 2 then 'bob' when 3 then null else '' end, case x % 4 when 0 then 1 when 1 "
             "then 1.0 when 2 then -0.0 else 2.5 end, case when x % 13 = 0 then null else "
             "x * 0.25 end, case when x % 3 = 0 then null else -x * 0.75 end from i");
    // A group whose every value is NULL sums to NULL.
    db::exec("insert into gsIn values ('d9', 'z', 1, null, null)");
    const std::vector<std::vector<QVariant>> got = groupsOf(byDay);
    db::Statement want(grouped);
    size_t at = 0;
    for (; want.next(); ++at) {
        ASSERT_LT(at, got.size());
        const std::vector<QVariant> &g = got[at];
        ASSERT_EQ(g.size(), 5u);
        SCOPED_TRACE((key(want.value(0)) + " / " + key(want.value(1)) + " / " +
                      key(want.value(2)))
                         .toStdString());
        // The first key is compared as written: its text exactly.
        EXPECT_EQ(g[0].isNull(), want.value(0).isNull());
        EXPECT_EQ(g[0].toString(), want.value(0).toString());
        EXPECT_EQ(key(g[1]), key(want.value(1)));
        EXPECT_EQ(key(g[2]), key(want.value(2)));
        for (int s : {3, 4}) {
            EXPECT_EQ(g[size_t(s)].isNull(), want.value(s).isNull());
            EXPECT_EQ(g[size_t(s)].toDouble(), want.value(s).toDouble());
        }
    }
    EXPECT_EQ(at, got.size());

    // Rows out of the first key's order are refused rather than grouped wrongly.
    EXPECT_THROW(groupsOf("select d, k, n, v1, v2 from gsIn order by d desc"), db::DbError);
}

// Lines read in the table's order (or, for few headers against many lines, sought header by
// header) and met with their headers give what GROUP BY over the join gives: numbers meet
// without case, lines without a chosen header and NULL numbers count nowhere, a NULL value or
// factor is skipped, a key compared as written keeps its cases apart, a line condition narrows
// the lines; no header chosen, no group. Values are quarters, whose sums are exact in any order.
TEST_F(GroupSumsTest, LinesScannedForTheirHeadersSumAsTheJoinGroups) {
    db::exec("create temp table gsHead (n text collate nocase unique, f, s)");
    db::exec("create temp table gsLine (n text collate nocase, g text collate nocase, w text, "
             "v1, v2)");
    db::exec("create index temp.ix_gsLine_n on gsLine(n)");
    db::exec("create temp table gsOut (g, w, s1, s2)");
    db::exec("with recursive h(i) as (select 1 union all select i + 1 from h where i < 400) "
             "insert into gsHead select case when i % 7 = 0 then 'd' else 'D' end || "
             "printf('%04d', i), i % 3, case when i % 11 = 0 then null else (i % 2) * 2 - 1 end "
             "from h");
    db::exec("with recursive h(i) as (select 1 union all select i + 1 from h where i < 400), "
             "l(j) as (select 1 union all select j + 1 from l where j < 6) "
             "insert into gsLine select case when i % 7 = 3 then 'd' else 'D' end || "
             "printf('%04d', i), case j % 3 when 0 then 'g' when 1 then 'G' else null end, "
             "case (i + j) % 4 when 0 then 'x' when 1 then 'X' when 2 then null else 'y' end, "
             "case when (i + j) % 13 = 0 then null else i * j * 0.25 end, j from h, l "
             "where j <= i % 6");
    db::exec("insert into gsLine values ('C0001', 'g', 'x', 1, 1), ('D0000', 'g', 'x', 1, 1), "
             "(null, 'g', 'x', 1, 1), ('D0001', null, null, 2, 2), (5, 'g', 'x', 1, 1)");
    db::exec("insert into gsHead values (null, 0, 1), (5, 0, 1)");
    // Many lines against few headers make the lines be sought rather than the table read.
    db::exec("with recursive k(i) as (select 1 union all select i + 1 from k where i < 3000) "
             "insert into gsLine select 'E' || i, 'g', 'x', 1, 1 from k");

    for (const char *chosen : {"h.f < 2", "h.n in ('D0005', 'd0014', 'D0300', 5)", "h.f = 5"})
        for (const char *lineCondition : {"", "and l.v2 > 1 "}) {
            SCOPED_TRACE(std::string(chosen) + " / " + lineCondition);
            db::exec("delete from gsOut");
            db::groupsums::HeaderScan s;
            for (const char *part : {"h.f = 0", "h.f <> 0"})
                s.headers << QStringLiteral("select n, s from gsHead as h where (%1) and %2")
                                 .arg(chosen, part);
            s.number = "l.n";
            s.lineColumns = "l.g, l.w, l.v1, l.v2";
            s.lineTable = "gsLine as l";
            s.lineConditions = lineCondition;
            s.keys = 2;
            s.asWritten = {false, true};
            s.sums = {{3, 1}, {4, -1}};
            const int groups =
                db::groupsums::sumInto(s, "insert into gsOut values (?1, ?2, ?3, ?4)");
            const std::vector<Row> got = rows("select g, w, s1, s2 from gsOut order by rowid");
            const std::vector<Row> want = rows(
                QStringLiteral("select l.g, l.w, sum(l.v1 * h.s), sum(l.v2) from gsLine l join "
                               "gsHead h on l.n = h.n where %1 %2group by l.g, l.w")
                    .arg(chosen, lineCondition));
            expectGroups(groups, got, want);
            // The key compared as written keeps 'x' and 'X' apart.
            if (std::string(chosen) == "h.f < 2" && !*lineCondition) {
                EXPECT_GT(db::scalar("select count(*) from gsOut where w = 'X'").toInt(), 0);
            }
        }
}

// A row the work table refuses leaves none of the run's rows behind.
TEST_F(GroupSumsTest, AFailedWriteLeavesNoRows) {
    db::exec("create temp table gsOut (k unique, s)");
    db::exec("insert into gsOut values ('b', 0)");
    EXPECT_THROW(db::groupsums::sumInto("select 'a', 1 union all select 'b', 2", {}, 1,
                                    "insert into gsOut values (?1, ?2)"),
                 db::DbError);
    EXPECT_EQ(db::scalar("select count(*) from gsOut").toInt(), 1);
}

} // namespace
