/*
 * Checks the seeded database against what the program expects to find in it: password, settings,
 * rights, import mapping, unique keys, column defaults and grid layouts. The first tests read seed
 * rows only, while later ones insert rows of their own and watch the schema refuse duplicates or
 * fill in defaults. db::exec throws db::DbError when a statement is refused, so a bare call in a
 * test also checks that its row is accepted. Statements run on the fixture's connection unless
 * another is passed. The last test compares the seed with the program's sources, so it needs the
 * source tree at run time.
 */
#include "support/TestDb.h"

#include "core/DocKinds.h"
#include "platform/db/Connection.h"
#include "platform/db/Password.h"
#include "platform/db/Statement.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

// Every action of the main window; a right is the number of the action it makes visible.
const QStringList kActionCodes =
    QStringLiteral(
        "101 102 103 104 105 106 107 108 109 110 111 112 "
        "201 202 203 204 205 206 207 208 209 210 "
        "301 302 303 304 305 306 307 308 309 310 311 "
        "401 402 403 404 405 406 407 408 409 410 411 "
        "501 502 503 504 505 506 507 508 509 510 "
        "601 602 603 604 605 606 607 608 609 610 611 612 613 614 615 616 617 618 619 620 "
        "621 622 623 624 625 626 627 628 629 630 631 632 633 634 635 636 637 638 639 640 "
        "641 642 643 644 645 646 647 648 "
        "701 702 703 704 705 "
        "801 802 803 804 805 806 807 808 809 810 811 812 813 814")
        .split(' ', Qt::SkipEmptyParts);

class SeedTest : public DbTest {};

TEST_F(SeedTest, OpensOnlyWithThePassword) {
    conn->close();
    db::Connection other;
    // The same object is refused twice before it is opened with the right password, so a failed
    // open must leave it usable.
    EXPECT_THROW(other.open(dbFile(), QStringLiteral("wrong")), db::DbError);
    EXPECT_THROW(other.open(dbFile(), QString()), db::DbError);
    other.open(dbFile(), db::defaultPassword());
    EXPECT_EQ(db::scalar("select count(*) from SysInfo", {}, other).toInt(), 1);
}

TEST_F(SeedTest, SettingsRowAndCustomFieldCaptions) {
    EXPECT_EQ(db::scalar("select count(*) from SysInfo").toInt(), 1);
    db::Statement s("select F_iAmount, F_iPrice, F_iTotal, F_iMode, F_b1, F_b2, F_b3, F_b4 "
                    "from SysInfo");
    ASSERT_TRUE(s.next());
    // The order follows the select list: 2 for F_iAmount, F_iPrice and F_iTotal, 1 for F_iMode,
    // then 0 for F_b1 to F_b4.
    const QList<int> expected{2, 2, 2, 1, 0, 0, 0, 0};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(s.value(i).toInt(), expected[i]) << "column " << i;

    // The order must be numeric: sorted as text, 10 and 11 would come before 2.
    EXPECT_EQ(column("select F_ID from KeyValue order by F_ID"),
              QString("1 2 3 4 5 6 7 8 9 10 11").split(' '));
    EXPECT_EQ(column("select F_Value from KeyValue order by F_ID").first(), "字符项一");
}

TEST_F(SeedTest, SuperUserHasTheEmptyPasswordAndARole) {
    const QString stored =
        db::scalar("select F_PassWord from OperList where F_Code = '000'").toString();
    // Even the empty password is stored as a non-empty text, and a blank column ends the test
    // before anything is verified.
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_TRUE(db::VerifyPassword(stored, QString()));
    EXPECT_FALSE(db::VerifyPassword(stored, QStringLiteral("000")));
    // The inner join gives 0 if the user's F_PartCode matches no role, so 1 proves that the role
    // exists.
    EXPECT_EQ(db::scalar("select count(*) from OperList o join PartList p "
                         "on p.F_Code = o.F_PartCode where o.F_Code = '000'")
                  .toInt(),
              1);
}

TEST_F(SeedTest, RightsAreExactlyTheActions) {
    QStringList codes = column("select F_Code from Limits order by F_Code");
    // Comparing whole lists catches a missing, an extra and a repeated code alike. The codes all
    // have three digits, so text order is also the numeric order of kActionCodes, which must stay
    // ascending.
    EXPECT_EQ(codes, kActionCodes);
    // With exactly 121 rows in Limits, 121 distinct names among those with F_Flag = 1 means that
    // every right is flagged and no two share a name.
    EXPECT_EQ(db::scalar("select count(distinct F_Name) from Limits where F_Flag = 1").toInt(),
              kActionCodes.size());
    // The administrators' role holds every right.
    EXPECT_EQ(column("select l.F_LmtCode from PartLimit l join OperList o "
                     "on o.F_PartCode = l.F_PartCode where o.F_Code = '000' order by 1"),
              kActionCodes);
}

TEST_F(SeedTest, ImportMappingNamesRealColumns) {
    db::Statement rows("select F_tablename, S_Field from cfg_import where F_iFlag = 1");
    QSet<QString> tables;
    int n = 0;
    while (rows.next()) {
        const QString table = rows.value(0).toString(), field = rows.value(1).toString();
        tables << table.toLower();
        ++n;
        // Each row of table_info describes one column, with its name at index 1. A table that does
        // not exist gives no rows, so a wrong table name fails the check below as well.
        const QStringList columns = column("pragma table_info(" + table + ")", 1);
        const bool found = columns.contains(field, Qt::CaseInsensitive);
        EXPECT_TRUE(found) << table.toStdString() << "." << field.toStdString();
    }
    // With no mapping rows the loop above would check nothing and still pass.
    EXPECT_GT(n, 0);
    EXPECT_EQ(tables, (QSet<QString>{"t_client", "t_goods", "depotd"}));
}

TEST_F(SeedTest, DuplicateKeysFailWhileBlankImportRowsPass) {
    db::exec("insert into DepotM(F_Code, F_Flag, F_OperFlag) values('CGD20260101001', 1, 1)");
    // The number differs from the stored one only in case, so the key has to ignore case.
    EXPECT_THROW(db::exec("insert into DepotM(F_Code, F_Flag, F_OperFlag) "
                          "values('cgd20260101001', 1, 1)"),
                 db::DbError);
    db::exec("insert into t_goods(F_Code, F_Name) values('G1', 'A')");
    EXPECT_THROW(db::exec("insert into t_goods(F_Code, F_Name) values('G1', 'B')"), db::DbError);
    // Rows without a code wait for the import's clean-up; they are no duplicates.
    db::exec("insert into t_goods(F_Code, F_Name) values('', 'C')");
    db::exec("insert into t_goods(F_Name) values('D')");
    // This second empty code is the one a plain unique index would refuse; NULL codes never
    // collide in SQLite.
    db::exec("insert into t_goods(F_Code, F_Name) values('', 'E')");
    // Supplier and client codes are separate series.
    db::exec("insert into t_client(F_Code, F_Name, F_operFlag) values('001', 'S', 0)");
    db::exec("insert into t_client(F_Code, F_Name, F_operFlag) values('001', 'K', 1)");
    EXPECT_THROW(db::exec("insert into t_client(F_Code, F_Name, F_operFlag) "
                          "values('001', 'S2', 0)"),
                 db::DbError);
    // Code 999 is not among the seeded rights, so the refusal has to come from the name, which a
    // seeded right already bears.
    EXPECT_THROW(db::exec("insert into Limits(F_Code, F_Name) values('999', '公司信息资料')"),
                 db::DbError);
}

// Partners of a kind, depots and accounts are named once, compared as their columns compare and
// without the blanks around the name; empty names of rows awaiting the clean-up are no
// duplicates.
TEST_F(SeedTest, NamesThatDocumentsKeyOnAreUnique) {
    db::exec("insert into t_client(F_Code, F_Name, F_operFlag) values('S1', '华联超市', 0)");
    db::exec("insert into t_client(F_Code, F_Name, F_operFlag) values('K1', 'Acme', 1)");
    db::exec("insert into T_depot(F_code, F_name) values('901', '总仓')");
    db::exec("insert into t_Account(F_Code, F_Name) values('901', 'Cash')");
    // Every code below is new, so only the name can cause a refusal. ' 华联超市 ' meets S1 once its
    // blanks are gone and 'ACME' meets K1 without regard to case, but K3 may repeat the name of S1
    // because its F_operFlag is 1, not 0. Accepted rows stay for the cases after them: K5 is tried
    // while the empty name of K4 is already there.
    struct Case {
        const char *insert;
        bool refused;
    } cases[] = {
        {"insert into t_client(F_Code, F_Name, F_operFlag) values('S2', ' 华联超市 ', 0)", true},
        {"insert into t_client(F_Code, F_Name, F_operFlag) values('K2', 'ACME', 1)", true},
        {"insert into t_client(F_Code, F_Name, F_operFlag) values('K3', '华联超市', 1)", false},
        {"insert into t_client(F_Code, F_Name, F_operFlag) values('K4', '', 1)", false},
        {"insert into t_client(F_Code, F_Name, F_operFlag) values('K5', '', 1)", false},
        {"insert into t_client(F_Code, F_operFlag) values('K6', 1)", false},
        {"insert into T_depot(F_code, F_name) values('902', '总仓 ')", true},
        {"insert into T_depot(F_code, F_name) values('903', '分仓')", false},
        {"insert into t_Account(F_Code, F_Name) values('902', 'cash')", true},
        {"insert into t_Account(F_Code, F_Name) values('903', 'Bank')", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.insert);
        // A plain EXPECT_THROW could not look at the error, which must be a unique violation and
        // not, say, a mistake in the SQL.
        try {
            db::exec(c.insert);
            EXPECT_FALSE(c.refused);
        } catch (const db::DbError &e) {
            EXPECT_TRUE(c.refused);
            EXPECT_TRUE(e.isUniqueViolation()) << e.message().toStdString();
        }
    }
}

// The data sets write every field of a new row, NULL where nothing was set: the schema turns
// such NULLs into the defaults, so an ordinary line never drops out of the stock rule.
TEST_F(SeedTest, NullsWrittenIntoDefaultedColumnsBecomeTheDefault) {
    db::exec("insert into t_client(F_Code, F_Name, F_operFlag, F_useFlag, F_BegPrice) "
             "values('001', 'S', 0, NULL, NULL)");
    db::Statement partner("select F_useFlag, F_BegPrice from t_client");
    ASSERT_TRUE(partner.next());
    // Compared as QVariant, because toInt() would read a NULL as 0 too.
    EXPECT_EQ(partner.value(0), QVariant(qlonglong(0)));
    EXPECT_EQ(partner.value(1), QVariant(0.0));

    db::exec("insert into depotD(F_Code, F_GoodCode, F_Amount, F_flag, F_Rate, F_Price, "
             "F_TotalPrice, F_CBprice, F_JHcode) values('X', 'G', 2, NULL, NULL, NULL, NULL, "
             "NULL, NULL)");
    // The second line leaves the columns out instead of writing NULL; both ways must end in the
    // same values.
    db::exec("insert into depotD(F_Code, F_GoodCode, F_Amount) values('X', 'H', 3)");
    db::Statement lines("select F_flag, F_Rate, F_Price, F_TotalPrice, F_CBprice, F_JHcode "
                        "from depotD order by F_ID");
    for (int n = 0; n < 2; ++n) {
        ASSERT_TRUE(lines.next());
        EXPECT_EQ(lines.value(0), QVariant(qlonglong(lkNormal)));
        EXPECT_EQ(lines.value(1), QVariant(1.0));
        for (int i = 2; i < 5; ++i)
            EXPECT_EQ(lines.value(i), QVariant(0.0)) << "column " << i;
        EXPECT_TRUE(lines.value(5).isNull()); // texts keep their NULL
    }
    db::exec("update depotD set F_flag = NULL");
    // In SQL NULL <> 1 is not true, so a line whose flag stayed NULL would not be counted. A
    // result of 2 shows that an update to NULL is turned into the default just as an insert is.
    EXPECT_EQ(db::scalar("select count(*) from depotD where F_flag <> 1").toInt(), 2);
}

// 保存当前设置 of a grid updates its rows in cfg_Grid: every layout key a window loads must have
// seed rows, or the grid's settings could never be kept. The keys are read from the sources, so
// a new window's key is checked without being listed here.
TEST_F(SeedTest, EveryLayoutKeyAWindowUsesHasSeedRows) {
    // The first alternative captures in group 1 a literal assigned to a name ending in LayoutKey,
    // layoutKey, gridKey or Layout; the second captures in group 2 the literal passed as second
    // argument to LoadGridLayout. Empty literals do not match.
    const QRegularExpression key(
        R"re((?:[lL]ayoutKey|gridKey|Layout)\s*=\s*(?:QStringLiteral\()?"([^"]+)"|)re"
        R"re(LoadGridLayout\([^,;]+,\s*(?:QStringLiteral\()?"([^"]+)")re");
    QSet<QString> keys;
    QDirIterator it(QStringLiteral(DEPOT_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString text = QString::fromUtf8(readFile(it.next()));
        for (auto m = key.globalMatch(text); m.hasNext();) {
            const auto found = m.next();
            // Only the alternative that matched fills its group, so the key is in whichever of the
            // two is not empty.
            keys.insert(found.captured(1).isEmpty() ? found.captured(2) : found.captured(1));
        }
    }
    // One known key guards the scan: if the folder or the pattern stopped matching, the set would
    // be empty and the loop below would pass unchecked.
    EXPECT_TRUE(keys.contains("dlgcltxz"));
    for (const QString &k : keys)
        EXPECT_GT(db::scalar("select count(*) from cfg_Grid where F_name = :K", {{"K", k}}).toInt(), 0)
            << k.toStdString();
}

} // namespace
