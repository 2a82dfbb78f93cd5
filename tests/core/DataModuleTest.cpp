/*
 * Tests the data module on real database files, in two groups. The first works on the connected
 * module of CoreTest and covers numbering, lookups, the category tree, rights and backups. The
 * second starts without a module: each test puts a good, bad or absent database into a temporary
 * program folder, queues the operator's answers, and then lets DataModuleCreate find its way to a
 * connection. Failures are judged by the messages recorded in prompts as well as by the results.
 */
#include "CoreFixture.h"

#include "core/DocNumber.h"
#include "core/StockMoves.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbBuilder.h"
#include "platform/ui/IniFile.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <chrono>
#include <future>
#include <thread>

namespace {

QString today() {
    return QDate::currentDate().toString("yyyyMMdd");
}

class DataModuleTest : public CoreTest {
protected:
    // Only proposes a number. Nothing is reserved, so calling it twice gives the same number until
    // a document with it is stored.
    QString nextCgd() { return dm->NextDocNumber({"DepotM", "CGD", 1}); }
    // Uses flag 1, the same that nextCgd() asks for; a row with another flag would not count in
    // this sequence.
    void addDoc(const QString &code) {
        sql("insert into DepotM (F_Code, F_Flag, F_OperFlag) values (:c, 1, 1)", {{"c", code}});
    }
};

// One sequence per kind and day; after 999 the counter grows a digit, and a longer number counts
// as the greater one although it sorts below as a text.
TEST_F(DataModuleTest, DocumentNumbersCountUpPerDayAndGrowADigitAfter999) {
    EXPECT_EQ(nextCgd(), "CGD" + today() + "001");
    addDoc("CGD20000101250"); // an earlier day's numbers do not carry over
    sql("insert into DepotM (F_Code, F_Flag, F_OperFlag) values (:c, -1, -1)",
        {{"c", "CGD" + today() + "500"}}); // another kind's sequence
    addDoc("CGD" + today() + "手写");      // a typed text that is no number of the day
    EXPECT_EQ(nextCgd(), "CGD" + today() + "001");
    // The counter goes on from the greatest number and does not fill gaps: 001 to 006 are free,
    // yet 008 follows 007.
    addDoc("CGD" + today() + "007");
    EXPECT_EQ(nextCgd(), "CGD" + today() + "008");
    addDoc("CGD" + today() + "999");
    EXPECT_EQ(nextCgd(), "CGD" + today() + "1000");
    // Compared as text, 1000 is below 999, and a text maximum would propose 1000 a second time;
    // 1001 shows that the counters are compared as numbers.
    addDoc("CGD" + today() + "1000");
    EXPECT_EQ(nextCgd(), "CGD" + today() + "1001");
}

// A number is a prefix, an eight-digit day that exists in the calendar, and a counter of at least
// three digits.
TEST_F(DataModuleTest, DocumentNumbersParse) {
    struct Case {
        QString text;
        bool valid;
        QString prefix;
        QDate day;
        qint64 counter;
    } cases[] = {
        {"CGD20240315007", true, "CGD", QDate(2024, 3, 15), 7},
        {"MB202403151000", true, "MB", QDate(2024, 3, 15), 1000},
        {"CGD20241305001", false, {}, {}, 0}, // no thirteenth month
        {"CGD2024031501", false, {}, {}, 0},  // two digits only
        {"手写单号", false, {}, {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const std::optional<TDocNumber> n = TDocNumber::parse(c.text);
        ASSERT_EQ(n.has_value(), c.valid);
        // The rejected cases have no parts to compare; going on would read an empty optional.
        if (!n)
            continue;
        EXPECT_EQ(n->prefix, c.prefix);
        EXPECT_EQ(n->day, c.day);
        EXPECT_EQ(n->counter, c.counter);
        // Going back to text must restore the padding: counter 7 becomes 007 again, while 1000
        // keeps its four digits.
        EXPECT_EQ(n->text(), c.text);
    }
}

// Only the last digits of the code are counted up and what stands before them is kept: AB000123
// with 6 digits splits into AB and 000123 and gives AB000124. With no row at all the count starts
// at 1.
TEST_F(DataModuleTest, PlainCodes) {
    struct Case {
        QStringList existing;
        int digits;
        QString next;
    } cases[] = {
        {{}, 3, "001"},
        {{"040", "041"}, 3, "042"},
        {{"099"}, 3, "100"},
        {{"000009"}, 6, "000010"},
        {{"AB000123"}, 6, "AB000124"},
    };
    for (const auto &c : cases) {
        // The query takes the maximum of the whole table, so codes left from the case before would
        // change the result.
        sql("delete from T_depot");
        for (const auto &code : c.existing)
            sql("insert into T_depot (F_Code, F_Name) values (:c, :c)", {{"c", code}});
        EXPECT_EQ(dm->NextPlainCode("Select Max(F_Code) As F_Code from T_depot", c.digits), c.next);
    }
    // The last three characters, A1X, are no number, so there is nothing to count up and the call
    // throws instead of inventing a code.
    sql("delete from T_depot");
    sql("insert into T_depot (F_Code, F_Name) values ('A1X', 'x')");
    EXPECT_THROW(dm->NextPlainCode("Select Max(F_Code) As F_Code from T_depot", 3), db::DbError);
}

TEST_F(DataModuleTest, TreeCodesPathsAndLoading) {
    sql("delete from t_treecode");
    // Each level adds three digits to the code of its parent, so 002001001 lies under 002001,
    // which lies under 002.
    const char *rows[][2] = {{"001", "A"},     {"001001", "A1"},     {"001002", "A2"},
                             {"001003", "A3"}, {"001004", "A4"},     {"002", "B"},
                             {"002001", "B1"}, {"002001001", "B11"}, {"007", "G"}};
    for (const auto &r : rows)
        sql("insert into t_treecode (F_code, F_name, F_flag) values (:c, :n, 'goodtype')",
            {{"c", r[0]}, {"n", r[1]}});
    // Mode 1 asks for the next sibling, mode 2 for the next child. For 001002 in mode 1 the
    // greatest code under 001 is 001004, which gives 001005; 001 in mode 2 gives the same. For 001
    // in mode 1 the greatest top code is 007, which gives 008, although 003 to 006 are free.
    struct Case {
        QString code;
        int mode;
        QString next;
    } cases[] = {
        {"001002", 1, "001005"},          {"001", 2, "001005"}, {"002001", 2, "002001002"},
        {"002001001", 2, "002001001001"}, {"", 2, "008"},       {"001", 1, "008"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dm->NextTreeCode(c.code, "goodtype", c.mode), c.next)
            << c.code.toStdString() << " mode " << c.mode;
    sql("insert into t_treecode (F_code, F_name, F_flag) values ('003', 'C', 'goodtype')");
    EXPECT_EQ(dm->NextTreeCode("003", "goodtype", 2), "003001") << "childless node";
    sql("delete from t_treecode");
    EXPECT_EQ(dm->NextTreeCode("", "goodtype", 2), "001") << "empty table";

    // The rows are put back because the empty-table check above deleted them.
    for (const auto &r : rows)
        sql("insert into t_treecode (F_code, F_name, F_flag) values (:c, :n, 'goodtype')",
            {{"c", r[0]}, {"n", r[1]}});
    QTreeWidget tree;
    dm->LoadTree(&tree, "货品类别", "goodtype");
    // The categories hang under one added root with the code 000, so 001, 002 and 007 are its
    // children and not top-level items.
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree.topLevelItem(0);
    EXPECT_EQ(TdmData::NodeData(root).code, "000");
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(root->child(0)->childCount(), 4);
    // Follows the second child, B, down to B1 and then B11; the order of the children is the order
    // of their codes.
    QTreeWidgetItem *b11 = root->child(1)->child(0)->child(0);
    EXPECT_EQ(TdmData::NodeData(b11).name, "B11");
    // The path begins with two backslashes (four in the literal) and leaves out the root. With 1
    // the node's own name closes the path; with 0 it stops at the parent.
    EXPECT_EQ(TdmData::TreePath(b11, 1), "\\\\B\\B1\\B11");
    EXPECT_EQ(TdmData::TreePath(b11, 0), "\\\\B\\B1");
    EXPECT_EQ(TdmData::TreePath(root->child(0), 1), "\\\\A");
}

TEST_F(DataModuleTest, LookupsGiveNeutralResults) {
    // No row and a NULL both count as an ordinary result with a neutral value, so neither raises a
    // message.
    EXPECT_EQ(dm->LookupString("select F_Name from T_depot where F_ID = -1"), "");
    EXPECT_EQ(dm->LookupString("select NULL"), "");
    EXPECT_EQ(dm->LookupString("select 12.5"), "12.5");
    EXPECT_EQ(dm->LookupFloat("select NULL"), 0.0);
    EXPECT_EQ(dm->LookupInt("select 7"), 7);
    EXPECT_TRUE(prompts.messages().isEmpty());

    // Here the statements themselves fail. Each of the four calls returns its neutral value or
    // false and shows one message, in the order of the list below.
    EXPECT_EQ(dm->LookupString("select nothing from nowhere"), "");
    EXPECT_FALSE(dm->ExecSql("update nowhere set x = 1"));
    EXPECT_FALSE(dm->DeleteById("nowhere", 1));
    db::DataSet q;
    EXPECT_FALSE(dm->OpenQuery("select * from nowhere", q));
    EXPECT_EQ(
        prompts.messages(),
        QStringList({"操作失败，请检查数据连接... ", "操作失败，请检查数据连接... ",
                     "删除操作失败，请检查数据连接... ", "打开操作失败，请检查数据连接... "}));
    EXPECT_TRUE(dm->ExecSql("update T_depot set F_Name = 'x' where F_ID = -1"))
        << "a statement that changes no row succeeds";

    // The window-less lookups give the same values and let a failure through, unshown.
    prompts.clear();
    EXPECT_EQ(dm->ReadString("select 12.5"), "12.5");
    EXPECT_EQ(dm->ReadFloat("select NULL"), 0.0);
    EXPECT_EQ(dm->ReadInt("select 7"), 7);
    // Same broken query as above, but the error reaches the caller, who has to catch it.
    EXPECT_THROW(dm->ReadString("select nothing from nowhere"), db::DbError);
    EXPECT_THROW(dm->ReadFloat("select nothing from nowhere"), db::DbError);
    EXPECT_THROW(dm->ReadInt("select nothing from nowhere"), db::DbError);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// The old entry is removed before filling; of the four rows the empty one and the one of blanks
// are skipped, leaving A and B in query order.
TEST_F(DataModuleTest, FillComboLeavesOutBlankValues) {
    QComboBox combo;
    combo.addItem("old");
    dm->FillCombo("select 'A' union all select '' union all select '  ' union all select 'B'",
                  &combo);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), "A");
    EXPECT_EQ(combo.itemText(1), "B");
}

TEST_F(DataModuleTest, RightsComeFromTheRole) {
    sql("insert into PartLimit (F_PartCode, F_LmtCode) values ('R9', '302')");
    // The role is set after the module was connected, so HasRight has to look at the session at
    // the time of the call.
    session().CurRoleCode = "R9";
    EXPECT_TRUE(dm->HasRight("302"));
    EXPECT_FALSE(dm->HasRight("303"));
    session().CurRoleCode = "";
    EXPECT_FALSE(dm->HasRight("302"));
}

// The folder comes from SysInfo. The first run creates it and writes the file; the second must
// find the day's file and leave it alone.
TEST_F(DataModuleTest, DailyBackupMakesOneCopyADay) {
    const QString folder = dir.path() + "/bak";
    sql("update SysInfo set F_BakPath = :p", {{"p", folder}});
    prompts.answerYes(); // create the missing folder
    dm->DailyBackup();
    const QString target = folder + "/dp" + today() + ".back";
    ASSERT_TRUE(QFile::exists(target));
    // Replaces the backup with a marker text. A second backup would overwrite it, which the mere
    // existence of the file could not show.
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("earlier today");
    f.close();
    dm->DailyBackup();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier today")) << "never overwrites the day's backup";
    // Still the one question about creating the folder: the second run neither asked nor reported
    // anything.
    EXPECT_EQ(prompts.messages().size(), 1);

    sql("update SysInfo set F_BakPath = ''");
    prompts.answerYes();
    dm->DailyBackup();
    EXPECT_EQ(prompts.lastMessage(), "目录 创建失败,请检测路径是否合法!");
}

TEST_F(DataModuleTest, BackupIsAWorkingDatabase) {
    const QString folder = dir.path() + "/bak2";
    // The folder exists already, so no answer needs to be queued for its creation.
    QDir().mkpath(folder);
    sql("update SysInfo set F_BakPath = :p", {{"p", folder}});
    sql("insert into T_depot (F_Code, F_Name) values ('001', '主仓库')");
    dm->DailyBackup();
    // The copy opens with the same password as the database, and a row written just before the
    // backup can be read from it.
    db::Connection copy;
    copy.open(folder + "/dp" + today() + ".back", db::defaultPassword());
    EXPECT_EQ(db::scalar("select F_Name from T_depot where F_Code = '001'", {}, copy).toString(),
              "主仓库");
    EXPECT_TRUE(dm->CompactDatabase());
}

// The connection recovery of the start-up: every failure explains itself and asks for the file.
class StartupTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        session() = Session();
        // Ends in a separator because the tests build their paths by appending to it. The data
        // folder is created empty; each test decides what depot.db there is, if any.
        program = dir.path() + "/prog/";
        QDir().mkpath(program + "data");
        session().ProgramFolder = program;
    }
    void TearDown() override {
        session() = Session();
        DbTest::TearDown();
    }
    QString program;
};

TEST_F(StartupTest, OpensTheProgramFolderDatabaseWhenDsIsBlank) {
    QFile::copy(dbFile(), program + "data/depot.db");
    QFile ini(program + "config.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The ds entry consists of blanks only; it must count as not set, so the data folder below the
    // program folder is used.
    ini.write("[Config]\nds=  \n");
    ini.close();
    TdmData dm;
    QStringList progress;
    // Set before DataModuleCreate, since both progress texts are reported during that call.
    dm.onProgress = [&](const QString &t) { progress << t; };
    EXPECT_TRUE(dm.DataModuleCreate());
    EXPECT_EQ(progress, QStringList({"正在连接数据库 .....", "连接成功，正在登录 ..."}));
    // Compared as QDir, not as text, so a trailing separator makes no difference.
    EXPECT_EQ(QDir(dm.DatabaseFolder()), QDir(program + "data"));
}

// Each case spoils depot.db in its own way, and the operator then picks a folder with a good one.
// One message with the fitting reason is expected, and the pick must be stored in config.ini.
TEST_F(StartupTest, EachFailureLeadsToTheRecoveryDialog) {
    struct Case {
        const char *name;
        std::function<void(const QString &file)> make;
        const char *reason;
    } cases[] = {
        {"missing", [](const QString &) {}, "数据库文件不存在"},
        {"wrong password",
         [](const QString &file) {
             db::Connection c;
             c.open(file, "another", true);
             // SQLite writes nothing to a new file until something is stored; without this table
             // the file would stay at zero length and test another case.
             c.execScript("create table t (x)");
         },
         "数据库密码不正确"},
        {"not a database",
         [](const QString &file) {
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(5000, 'z'));
         },
         "不是本系统的数据库"},
        // SQLite would take these for a new, empty database.
        {"zero-length file",
         [](const QString &file) {
             QFile f(file);
             f.open(QIODevice::WriteOnly);
         },
         "不是本系统的数据库"},
        {"a folder in its place", [](const QString &file) { QDir().mkpath(file); },
         "不是本系统的数据库"},
    };
    for (const auto &c : cases) {
        // Clears what the case before left. File and folder need different calls, as the last case
        // puts a folder in the file's place. The old config.ini would lead straight to the
        // previous good folder, and no recovery would take place.
        QFile::remove(program + "data/depot.db");
        QDir(program + "data/depot.db").removeRecursively();
        QFile::remove(program + "config.ini");
        c.make(program + "data/depot.db");
        const QString good = dir.path() + QString("/good %1/").arg(c.name);
        QDir().mkpath(good);
        QFile::copy(dbFile(), good + "depot.db");
        // No other.db exists there. Only the folder of the picked file counts, and depot.db inside
        // it is what gets opened.
        prompts.answerOpenFile(good + "other.db");
        TdmData dm;
        EXPECT_TRUE(dm.DataModuleCreate()) << c.name;
        ASSERT_EQ(prompts.messages().size(), 1) << c.name;
        EXPECT_TRUE(prompts.messages().first().contains(QString::fromUtf8(c.reason)))
            << prompts.messages().first().toStdString();
        EXPECT_EQ(ui::IniFile(program + "config.ini").readString("config", "ds"), good)
            << "the picked folder, with its trailing separator";
        EXPECT_EQ(dm.DatabaseFile(), good + "depot.db");
        prompts.clear();
    }
}

// Two messages: the first for the program folder without a database, the second for the picked
// folder that has none either. The cancel then ends the loop without a connection.
TEST_F(StartupTest, CancelEndsAndAFolderWithoutDatabaseAsksAgain) {
    const QString empty = dir.path() + "/empty/";
    QDir().mkpath(empty);
    prompts.answerOpenFile(empty + "x.db");
    prompts.answerOpenFile(QString()); // cancel
    TdmData dm;
    EXPECT_FALSE(dm.DataModuleCreate());
    EXPECT_FALSE(dm.ConnectOk());
    EXPECT_EQ(prompts.messages().size(), 2);
}

TEST_F(StartupTest, UnwritableConfigIsSaidAndThePickedFolderServesThisRun) {
    QDir().mkpath(program + "config.ini"); // a folder: not writable, whoever runs the test
    const QString good = dir.path() + "/good/";
    QDir().mkpath(good);
    QFile::copy(dbFile(), good + "depot.db");
    prompts.answerOpenFile(good + "depot.db");
    TdmData dm;
    EXPECT_TRUE(dm.DataModuleCreate());
    EXPECT_EQ(dm.DatabaseFile(), good + "depot.db");
    // The first message gives the reason for the recovery, the second says that the pick could not
    // be stored.
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_TRUE(prompts.messages()[1].startsWith("无法写入配置文件"))
        << prompts.messages()[1].toStdString();
}

// A file made before the name indexes may hold two records of one name: it opens and lists them,
// and gains the index at the first opening after one of them was renamed.
TEST_F(StartupTest, AnOlderFileWithTwiceUsedNamesOpensAndListsThem) {
    const QString file = program + "data/depot.db";
    QFile::copy(dbFile(), file);
    {
        db::Connection older;
        older.open(file, db::defaultPassword());
        // The unique indexes have to go first, or the double names could not be inserted. K2
        // differs from K1 only by a trailing blank and still counts as the same name, while S1 has
        // another F_operFlag and is not counted with them: two customers, three depots. The two
        // accounts have different names.
        older.execScript("DROP INDEX ux_t_client_name; DROP INDEX ux_T_depot_name; "
                         "DROP INDEX ux_t_Account_name;"
                         "DELETE FROM T_depot; DELETE FROM t_Account;"
                         "INSERT INTO t_client(F_Code, F_Name, F_operFlag) VALUES "
                         "('K1', '华联超市', 1), ('K2', '华联超市 ', 1), ('S1', '华联超市', 0);"
                         "INSERT INTO T_depot(F_code, F_name) VALUES ('001', '总仓'), "
                         "('002', '总仓'), ('003', '总仓');"
                         "INSERT INTO t_Account(F_Code, F_Name) VALUES ('001', '现金'), "
                         "('002', '银行');");
    }
    // Asks the connection currently open, so it can be called only while a module is connected.
    // The binary sort order puts the capital T of ux_T_depot_name before the small t of the
    // others.
    auto indexes = [] {
        QStringList names;
        db::Statement q("SELECT name FROM sqlite_master WHERE name IN ('ux_t_client_name', "
                        "'ux_T_depot_name', 'ux_t_Account_name') ORDER BY name");
        while (q.next())
            names << q.value(0).toString();
        return names;
    };
    {
        // The block ends this module before the second one opens the same file, as the indexes are
        // expected from a new opening.
        TdmData dm;
        ASSERT_TRUE(dm.DataModuleCreate());
        EXPECT_EQ(prompts.messages(),
                  QStringList{"以下名称各有不止一条资料，单据和往来按名称区分它们，会把它们当作同一个：\n"
                              "客户“华联超市”2 条\n仓库“总仓”3 条\n"
                              "请在相应的资料窗口中修改名称，使每个名称只用一次。"});
        // Only the accounts had no double name, so only their index could be created; the other
        // two tables wait.
        EXPECT_EQ(indexes(), QStringList{"ux_t_Account_name"});
        EXPECT_FALSE(stock::movementsNeedUpgrade(dm.ADOcnn()));
        db::exec("UPDATE t_client SET F_Name = '华联超市二店' WHERE F_Code = 'K2'");
        // Appends the code to all but the first depot, giving 总仓, 总仓002 and 总仓003, each used once.
        db::exec("UPDATE T_depot SET F_name = F_name || F_code WHERE F_code <> '001'");
    }
    prompts.clear();
    TdmData dm;
    ASSERT_TRUE(dm.DataModuleCreate());
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(indexes(),
              (QStringList{"ux_T_depot_name", "ux_t_Account_name", "ux_t_client_name"}));
}

// Another workstation committing holds the file for a moment; the start-up waits for it
// instead of sending the operator to look for another database.
TEST_F(StartupTest, WaitsForAnotherWorkstationsWriteTransaction) {
    QFile::copy(dbFile(), program + "data/depot.db");
    db::Connection other;
    other.open(program + "data/depot.db", db::defaultPassword());
    // Tells the main thread when the lock is really held; without it the start-up could get to the
    // file first and the test would prove nothing.
    std::promise<void> locked;
    std::thread holder([&] {
        other.execScript("BEGIN EXCLUSIVE");
        other.execScript("UPDATE SysInfo SET F_b2 = F_b2");
        locked.set_value();
        // The start-up has to be willing to wait longer than these two seconds.
        std::this_thread::sleep_for(std::chrono::seconds(2));
        other.execScript("COMMIT");
    });
    locked.get_future().wait();
    TdmData dm;
    const bool opened = dm.DataModuleCreate();
    // Joined before the checks: a thread still joinable when it is destroyed ends the program, and
    // it uses the other connection until its COMMIT.
    holder.join();
    EXPECT_TRUE(opened);
    // A message here would mean that the lock was taken for a failure and the recovery dialog came
    // up.
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('\n').toStdString();
    EXPECT_EQ(db::scalar("SELECT count(*) FROM SysInfo").toInt(), 1);
}

} // namespace
