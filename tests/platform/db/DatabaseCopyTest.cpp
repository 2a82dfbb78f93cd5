/*
 * Checks copying an encrypted database to a file and putting such a copy back, using real files in
 * a temporary directory. Each test starts from a fresh live database holding the goods A and B,
 * and compares content through the goods helper, which takes the connection to read so that the
 * live file, a copy and a second connection are checked alike. The export test needs no import;
 * the import tests end by reading the live file again.
 */
#include "platform/db/Connection.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// A small encrypted database of its own, copied and put back through the engine.
class DatabaseCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn.open(file("live.db"), "pw", true);
        // Kept in the database header, not in a table, so a copy that carried over only tables and
        // rows would lose it.
        conn.execScript("PRAGMA user_version = 7");
        conn.execScript("CREATE TABLE SysInfo (F_ID INTEGER PRIMARY KEY AUTOINCREMENT, F_Code "
                        "TEXT); CREATE TABLE t_goods (F_ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "F_Code TEXT); CREATE INDEX ix_goods ON t_goods(F_Code);"
                        "INSERT INTO SysInfo (F_Code) VALUES ('公司');"
                        "INSERT INTO t_goods (F_Code) VALUES ('A'), ('B');");
    }
    QString file(const QString &name) const { return dir.path() + "/" + name; }
    static QStringList goods(db::Connection &c) {
        QStringList out;
        db::Statement st("SELECT F_Code FROM t_goods ORDER BY F_ID", c);
        while (st.next())
            out << st.value(0).toString();
        return out;
    }

    // Declared before conn, so conn is destroyed first and the directory is removed after it.
    QTemporaryDir dir;
    db::Connection conn;
};

TEST_F(DatabaseCopyTest, CopyOpensWithThePasswordAndHoldsTheSameRows) {
    // The target already exists and is no database, so the export has to replace it.
    QFile old(file("copy.back"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older backup");
    old.close();

    db::exportCopy(conn, file("copy.back"), "pw");

    EXPECT_FALSE(QFile::exists(file("copy.back.part")));
    db::Connection copy;
    copy.open(file("copy.back"), "pw");
    EXPECT_EQ(goods(copy), QStringList({"A", "B"}));
    EXPECT_EQ(db::scalar("PRAGMA user_version", {}, copy).toInt(), 7);
    EXPECT_EQ(
        db::scalar("SELECT count(*) FROM sqlite_master WHERE name = 'ix_goods'", {}, copy).toInt(),
        1);
    db::Connection wrong;
    EXPECT_THROW(wrong.open(file("copy.back"), "other"), db::DbError);
    // Table names match whatever their case; below, one absent table, a wrong password or a
    // missing file each give false, not an exception.
    EXPECT_TRUE(db::holdsTables(file("copy.back"), "pw", {"sysinfo", "T_GOODS"}));
    EXPECT_FALSE(db::holdsTables(file("copy.back"), "pw", {"SysInfo", "DepotM"}));
    EXPECT_FALSE(db::holdsTables(file("copy.back"), "other", {"SysInfo"}));
    EXPECT_FALSE(db::holdsTables(file("nothing.back"), "pw", {"SysInfo"}));
}

TEST_F(DatabaseCopyTest, ImportReplacesTheContentForEveryConnectionOnTheFile) {
    db::exportCopy(conn, file("copy.back"), "pw");
    // Live now holds B, C and the table extra, so the import must bring back A and drop both C and
    // extra.
    conn.execScript("INSERT INTO t_goods (F_Code) VALUES ('C'); DELETE FROM t_goods WHERE "
                    "F_Code = 'A'; CREATE TABLE extra (x)");
    db::Connection other;
    other.open(file("live.db"), "pw");
    // This read makes the second connection see the old content before the import, so the later
    // one proves it doesn't keep stale rows.
    EXPECT_EQ(goods(other), QStringList({"B", "C"}));

    db::importCopy(conn, file("copy.back"), "pw");

    EXPECT_EQ(goods(conn), QStringList({"A", "B"}));
    EXPECT_EQ(goods(other), QStringList({"A", "B"})) << "a second workstation sees the restore";
    EXPECT_EQ(
        db::scalar("SELECT count(*) FROM sqlite_master WHERE name = 'extra'", {}, other).toInt(),
        0);
}

TEST_F(DatabaseCopyTest, ImportOfAFileThatIsNoDatabaseChangesNothing) {
    QFile junk(file("junk.back"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    EXPECT_THROW(db::importCopy(conn, file("junk.back"), "pw"), db::DbError);
    EXPECT_EQ(goods(conn), QStringList({"A", "B"}));
}

} // namespace
