/*
 * Drives the backup, restore and clearing dialogs against a real database and checks the messages,
 * files and rows they leave. Answers are queued in prompts before the click that uses them, so
 * their order has to follow the order in which a dialog asks. The backup and restore tests use the
 * number of depots to tell one state of the data from another, read through whichever connection
 * is under test. The clearing tests seed labelled rows and compare the set of labels before and
 * after.
 */
#include "ShellFixture.h"

#include "core/DataMaintenance.h"
#include "core/FrmDataBack.h"
#include "core/FrmDataClear.h"
#include "core/RadioGroup.h"
#include "core/StockMoves.h"
#include "core/WindowDispatch.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

#include <sqlcipher/sqlite3.h>

#include <set>

namespace {

class DataMaintenanceTest : public ShellTest {
protected:
    // Counts through the given connection, so the same check serves the live database, a second
    // connection to it and a backup file.
    qint64 depots(db::Connection &c) {
        return db::scalar("select count(*) from T_depot", {}, c).toLongLong();
    }
    void addDepot(const QString &name) {
        sql("insert into T_depot (F_Name) values (:n)", {{"n", name}});
    }
    // A backup folder whose good.back holds one depot, while the database has gone on to two.
    QString folderWithABackup() {
        const QString folder = dir.path() + "/bak";
        QDir().mkpath(folder);
        addDepot("主仓库");
        // Written between the two inserts: a count of 1 later means the backup's data, 2 the live
        // data.
        WriteBackup(folder + "/good.back");
        addDepot("后来的仓库");
        return folder;
    }
};

// Three clicks: the first creates the folder and the file, the second is refused at the overwrite
// question, the third replaces the file.
TEST_F(DataMaintenanceTest, BackupIsNamedByTheDayAndAsksBeforeOverwriting) {
    addDepot("主仓库");
    const QString folder = dir.path() + "/备份/新";
    const QString target = folder + "/dp20260305.back";
    runDialog<TFrmDataBack>(FrmDataBack, [&](TFrmDataBack &w) {
        // The file name comes from this date, so it is fixed here: 5 March 2026 gives
        // dp20260305.back.
        w.Today = [] { return QDate(2026, 3, 5); };
        // The blanks around the path have to be trimmed, since the file is expected in the folder
        // without them.
        w.edtBackPath->setText(" " + folder + " ");
        prompts.answerYes(); // create the folder
        prompts.answerNo();  // no compaction
        w.btnBackup->click();
        // A failing ASSERT leaves only this lambda; the checks after runDialog still run.
        ASSERT_TRUE(QFile::exists(target));
        // Makes the later copy differ from the first: two depots in the file prove that the third
        // click really wrote it.
        addDepot("二号库");
        prompts.answerNo(); // keep the earlier backup
        w.btnBackup->click();
        prompts.answerYes(); // overwrite
        prompts.answerYes(); // compact
        w.btnBackup->click();
    });
    // Seven messages: three from the first click (folder, compaction, success), one from the
    // second, which ends at the refused overwrite without asking about compaction, and three from
    // the third.
    EXPECT_EQ(prompts.messages(),
              QStringList({"当前目录" + folder + " 不存在，是否创建！", "是否需要压缩当前数据库！",
                           "数据备份成功！",
                           "备份文件 \"" + target + "\" 已经存在，\n真的要复盖当前备份吗？",
                           "备份文件 \"" + target + "\" 已经存在，\n真的要复盖当前备份吗？",
                           "是否需要压缩当前数据库！", "数据备份成功！"}));
    db::Connection copy;
    copy.open(target, db::defaultPassword());
    EXPECT_EQ(depots(copy), 2);
    // Limits holds rows this test never touches, so equal counts show that the copy carries more
    // than the depots added here.
    EXPECT_EQ(db::scalar("select count(*) from Limits", {}, copy).toLongLong(),
              db::scalar("select count(*) from Limits").toLongLong());
}

// One click on OK stores the settings in three places: the folder in SysInfo, the mode in the
// session and its index in config.ini.
TEST_F(DataMaintenanceTest, SettingsStoreFolderAndAutomaticMode) {
    const QString folder = dir.path() + "/bak";
    QDir().mkpath(folder);
    runDialog<TFrmDataBack>(FrmDataBack, [&](TFrmDataBack &w) {
        EXPECT_EQ(w.rgAutoBackup->itemIndex(), 0);
        w.edtBackPath->setText(folder);
        // Item 2 is the Monday mode; the same 2 is expected in config.ini below.
        w.rgAutoBackup->item(2)->click();
        w.btnOk->click();
    });
    EXPECT_EQ(prompts.messages(), QStringList{"当前软件设置更改成功！"});
    EXPECT_EQ(db::scalar("select F_BakPath from SysInfo").toString(), folder);
    EXPECT_EQ(session().AutoBackupMode, abOnMondays);
    EXPECT_EQ(ui::IniFile(dataFolder() + "config.ini").readInteger("config", "ibak"), 2);
}

TEST_F(DataMaintenanceTest, ABackupMadeBeforeTheStockMovementsIsRestoredWithThem) {
    const QString folder = dir.path() + "/bak";
    QDir().mkpath(folder);
    // Inserted before the backup is written, so the file contains the opening amount from which
    // the stock of 7 must come after the restore.
    sql("insert into t_begDept (F_Depot, F_GoodCode, F_Amount) values ('主仓库', 'G1', 7)");
    WriteBackup(folder + "/old.back");
    {
        // The block closes this connection before the dialog opens the file. Dropping the view and
        // the table gives the file the shape of a backup from before the stock movements.
        db::Connection old;
        old.open(folder + "/old.back", db::defaultPassword());
        old.execScript("DROP VIEW StockMoveRefresh; DROP TABLE StockMove;");
    }
    runDialog<TFrmDataBack>(FrmDataBack, [&](TFrmDataBack &w) {
        w.Restart = [] {};
        w.edtBackPath->setText(folder);
        prompts.answerInput("592836");
        prompts.answerOpenFile(folder + "/old.back");
        prompts.answerYes();
        prompts.answerNo(); // no restart
        w.btnRestore->click();
    });
    EXPECT_TRUE(prompts.lastMessage().startsWith("数据恢复成功,恢复前的数据已另存为："));
    EXPECT_FALSE(stock::movementsNeedUpgrade(dm->ADOcnn()));
    // The restored file had no StockMove table, so this quantity can be right only if the restore
    // built the movements again from the opening row.
    EXPECT_EQ(dm->StockQty("主仓库", "G1"), 7);
}

// Six clicks, each getting one step further: code cancelled, code wrong, unreadable file, the
// database in use, final question declined, and at last a restore that goes through.
TEST_F(DataMaintenanceTest, RestoreChecksCodeAndFileFirst) {
    const QString folder = folderWithABackup();
    QFile junk(folder + "/junk.back");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // 4096 bytes of one letter under a backup's name: the content has to be checked, not just the
    // extension.
    junk.write(QByteArray(4096, 'j'));
    junk.close();
    int restarts = 0;
    runDialog<TFrmDataBack>(FrmDataBack, [&](TFrmDataBack &w) {
        w.Restart = [&] { ++restarts; };
        w.edtBackPath->setText(folder);
        // The false stands for a cancelled input box. This click adds nothing to the message list
        // below, unlike the wrong code after it.
        prompts.answerInput("", false);
        w.btnRestore->click();
        prompts.answerInput("123456");
        w.btnRestore->click();
        prompts.answerInput("592836");
        prompts.answerOpenFile(folder + "/junk.back");
        w.btnRestore->click();
        prompts.answerInput("592836");
        prompts.answerOpenFile(dbFile());
        w.btnRestore->click();
        prompts.answerInput("592836");
        prompts.answerOpenFile(folder + "/good.back");
        prompts.answerNo(); // keep the data after all
        w.btnRestore->click();
        // Checked before the one click that may change data; after it the count would be 1 and a
        // wrongly accepted earlier attempt could no longer be seen.
        EXPECT_EQ(depots(dm->ADOcnn()), 2) << "nothing restored so far";
        prompts.answerInput("592836");
        prompts.answerOpenFile(folder + "/good.back");
        prompts.answerYes();
        prompts.answerNo(); // no restart
        w.btnRestore->click();
        // When the restart is declined the dialog stays in use, so its button and title must be
        // back in their normal state.
        EXPECT_TRUE(w.btnRestore->isEnabled());
        EXPECT_EQ(w.windowTitle(), "系统备份及恢复");
    });
    const QString question = "此操作将使上次备份以来的所有数据丢失，是否继续？";
    // The name of the kept copy varies, so it is found by pattern. Exactly one match after six
    // clicks shows that the five attempts that stopped early left no copy.
    const QStringList kept = QDir(dir.path()).entryList({"depot-恢复前-*.db"});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(
        prompts.messages(),
        QStringList(
            {"对不起,恢复密码错误，你没有恢复数据的权限！", "备份文件已损坏或不是本系统的备份",
             "所选文件就是当前使用的数据库，不能用它恢复！", question, question,
             "数据恢复成功,恢复前的数据已另存为：\n" +
                 QDir::toNativeSeparators(dir.path() + "/" + kept[0]) + "\n重新启动当前程序吗？"}));
    // Restart is replaced by a counter, so a call despite the declined question would show up here
    // instead of ending the test run.
    EXPECT_EQ(restarts, 0);
    // Read through the module's own connection, which has to serve the restored data without the
    // restart.
    EXPECT_EQ(depots(dm->ADOcnn()), 1);
    db::Connection second;
    second.open(dbFile(), db::defaultPassword());
    EXPECT_EQ(depots(second), 1) << "another workstation sees the restored file";
    db::Connection before;
    before.open(dir.path() + "/" + kept[0], db::defaultPassword());
    EXPECT_EQ(depots(before), 2) << "the replaced data is kept beside it";
}

// Another workstation reading (a report open in a read transaction) does not stop a backup: the
// copy is taken beside the read.
TEST_F(DataMaintenanceTest, ABackupIsTakenWhileAnotherWorkstationReads) {
    addDepot("主仓库");
    const QString folder = dir.path() + "/bak";
    QDir().mkpath(folder);
    db::Connection other;
    other.open(dbFile(), db::defaultPassword());
    other.execScript("BEGIN");
    // A plain BEGIN takes no lock in SQLite; this first read is what opens the read transaction
    // that lasts through the backup.
    EXPECT_EQ(depots(other), 1);
    runDialog<TFrmDataBack>(FrmDataBack, [&](TFrmDataBack &w) {
        w.Today = [] { return QDate(2026, 3, 5); };
        w.edtBackPath->setText(folder);
        prompts.answerNo(); // no compaction
        w.btnBackup->click();
    });
    // Ends the read only after the dialog has closed, so the whole backup ran beside it.
    other.execScript("COMMIT");
    EXPECT_EQ(prompts.messages(), QStringList({"是否需要压缩当前数据库！", "数据备份成功！"}));
    db::Connection copy;
    copy.open(folder + "/dp20260305.back", db::defaultPassword());
    EXPECT_EQ(depots(copy), 1);
}

// A damaged backup is named as such before anything changes; a restore that another workstation
// keeps from going ahead says so and leaves no copy of the data behind; the next one, once the
// file is free, keeps the data it replaced and says where.
TEST_F(DataMaintenanceTest, ARestoreNamesWhatStoppedItAndKeepsACopyOnlyWhenItGoesAhead) {
    const QString folder = folderWithABackup();
    // A page in the middle of a copy overwritten: the file still opens and lists its tables.
    QFile::copy(folder + "/good.back", folder + "/damaged.back");
    {
        QFile damaged(folder + "/damaged.back");
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_GT(damaged.size(), 3 * 4096);
        // The integer divisions round down to the start of a page: with ten pages, 10 / 2 * 4096 +
        // 100 = 20580, which is 100 bytes into the sixth page. The size check above keeps the
        // result out of the first page, whose damage would already stop the file from opening.
        damaged.seek(damaged.size() / 4096 / 2 * 4096 + 100);
        damaged.write(QByteArray(512, 'x'));
    }
    db::Connection other;
    other.open(dbFile(), db::defaultPassword());
    // Queues the answers for a complete restore every time; a restore that stops early leaves some
    // of them unused.
    auto restore = [&](const QString &file) {
        runDialog<TFrmDataBack>(FrmDataBack, [&](TFrmDataBack &w) {
            w.Restart = [] {};
            w.edtBackPath->setText(folder);
            prompts.answerInput("592836");
            prompts.answerOpenFile(file);
            prompts.answerYes();
            prompts.answerNo(); // no restart
            w.btnRestore->click();
        });
    };
    auto keptCopies = [&] { return QDir(dir.path()).entryList({"depot-恢复前-*.db"}); };

    restore(folder + "/damaged.back");
    // The single message shows that the damage is found before the question about losing data is
    // asked.
    EXPECT_EQ(prompts.messages(), QStringList{"备份文件已损坏或不是本系统的备份"});

    // Drops the earlier message, and has to drop the yes and no that the damaged file never used;
    // left in the queue they would answer the questions of the next restores.
    prompts.clear();
    other.execScript("BEGIN");
    // This read makes the transaction hold the file; BEGIN alone would not stand in the way of the
    // restore.
    EXPECT_EQ(depots(other), 2);
    // Waiting for the other workstation is the connection's; this one gives up soon.
    sqlite3_busy_timeout(dm->ADOcnn().handle(), 200);
    restore(folder + "/good.back");
    // Frees the file for the third attempt, which uses the same backup and differs only in this.
    other.execScript("COMMIT");
    EXPECT_EQ(prompts.messages(),
              QStringList({"此操作将使上次备份以来的所有数据丢失，是否继续？",
                           "数据库正在被使用！请确定已关闭其它使用该数据库程序！", "恢复失败！"}));
    EXPECT_TRUE(keptCopies().isEmpty());
    EXPECT_EQ(depots(dm->ADOcnn()), 2);

    prompts.clear();
    restore(folder + "/good.back");
    ASSERT_EQ(keptCopies().size(), 1);
    EXPECT_TRUE(prompts.messages().last().contains(keptCopies()[0]));
    // This connection was opened before the restore and is not reopened, yet it has to read the
    // restored data: one depot instead of two.
    EXPECT_EQ(depots(other), 1);
}

// One document of every kind and one row of every master table, each known by a label.
class ClearingTest : public DataMaintenanceTest {
protected:
    // Labels must stay distinct, since rows() collects them in a set. The method also counts on
    // the listed tables being empty when it is called again, which the loop over the boxes
    // arranges by clearing everything after each case.
    void seed() {
        // Detail rows carry no flag here, so a clearing step can tell their kind only through the
        // header with the same F_Code.
        for (const char *d : {"CGD1", "XSD1", "DBD1", "PDD1", "ZZD1", "CXD1"})
            sql("insert into depotD (F_Code) values (:c)", {{"c", d}});
        // The kinds share one table and differ by flag: box 1 is to take 1 and -2, box 3 takes 10
        // and 11, box 6 takes 12 and 13.
        const std::pair<const char *, int> heads[] = {{"CGD1", 1},  {"XSD1", -2}, {"DBD1", 10},
                                                      {"PDD1", 11}, {"ZZD1", 12}, {"CXD1", 13}};
        for (const auto &[code, flag] : heads)
            sql("insert into DepotM (F_Code, F_Flag) values (:c, :f)", {{"c", code}, {"f", flag}});
        // Split by flag as well: box 2 takes 1 and -1, box 4 takes 2, 3, -4 and 8.
        const std::pair<const char *, int> cash[] = {{"SKD1", 1}, {"FKD1", -1}, {"ZZD9", 2},
                                                     {"SRD1", 3}, {"ZCD1", -4}, {"WXD1", 8}};
        for (const auto &[code, flag] : cash) {
            sql("insert into cashPayM (F_Code, F_Flag) values (:c, :f)",
                {{"c", code}, {"f", flag}});
            sql("insert into cashPayD (F_Code) values (:c)", {{"c", code}});
        }
        sql("insert into ddDepotM (F_Code) values ('CDD1')");
        sql("insert into ddDepotD (F_Code) values ('CDD1')");
        sql("insert into t_GD (F_code) values ('GD1')");
        sql("insert into t_GDdetail (F_code) values ('GD1')");
        sql("insert into KPdepotM (F_code) values ('CKP1')");
        sql("insert into KPdepotD (F_code) values ('CKP1')");
        sql("insert into t_employee (F_Name) values ('员工')");
        // Suppliers and customers share t_client, and F_operFlag alone separates box 12 (0) from
        // box 13 (1).
        sql("insert into t_client (F_Name, F_operFlag) values ('供应商', 0), ('客户', 1)");
        // The amount of 5 stands both here and in t_begDept, so the zeroing test can see that the
        // one is set to 0 and the other deleted.
        sql("insert into t_goods (F_Code, F_BegAmount) values ('G1', 5)");
        sql("insert into t_begDept (F_GoodCode, F_Amount) values ('G1', 5)");
        sql("insert into t_code (F_name) values ('选项')");
        sql("insert into t_treecode (F_name) values ('类型')");
        sql("insert into t_Account (F_Name) values ('现金')");
        addDepot("仓库");
    }
    // The prefixes keep the header and the detail of one code apart, such as M:CGD1 and D:CGD1. A
    // table not listed in this query is invisible to the clearing tests, so a new clearing group
    // needs its tables added here.
    std::set<QString> rows() {
        std::set<QString> out;
        db::Statement st(
            "select 'M:' || F_Code from DepotM union all select 'D:' || F_Code from depotD "
            "union all select 'CM:' || F_Code from cashPayM union all select 'CD:' || F_Code "
            "from cashPayD union all select 'OM:' || F_Code from ddDepotM union all select "
            "'OD:' || F_Code from ddDepotD union all select 'BOM:' || F_code from t_GD union "
            "all select 'BOMD:' || F_code from t_GDdetail union all select 'KM:' || F_code from "
            "KPdepotM union all select 'KD:' || F_code from KPdepotD union all select F_Name "
            "from t_employee union all select F_Name from t_client union all select F_Code "
            "from t_goods union all select 'BEG:' || F_GoodCode from t_begDept union all "
            "select F_name from t_code union all select F_name from t_treecode union all "
            "select F_Name from t_Account union all select F_Name from T_depot");
        while (st.next())
            out.insert(st.value(0).toString());
        return out;
    }
    // Looks in one direction only: labels that disappeared are returned, while labels that newly
    // appeared go unnoticed.
    std::set<QString> vanished(const std::set<QString> &before) {
        const std::set<QString> after = rows();
        std::set<QString> out;
        for (const QString &r : before)
            if (!after.count(r))
                out.insert(r);
        return out;
    }
};

TEST_F(ClearingTest, EachBoxDeletesExactlyItsRows) {
    const std::pair<const char *, std::set<QString>> cases[] = {
        {"CheckBox1", {"M:CGD1", "M:XSD1", "D:CGD1", "D:XSD1"}},
        {"CheckBox2", {"CM:SKD1", "CM:FKD1", "CD:SKD1", "CD:FKD1"}},
        {"CheckBox3", {"M:DBD1", "M:PDD1", "D:DBD1", "D:PDD1"}},
        {"CheckBox4",
         {"CM:ZZD9", "CM:SRD1", "CM:ZCD1", "CM:WXD1", "CD:ZZD9", "CD:SRD1", "CD:ZCD1", "CD:WXD1"}},
        {"CheckBox5", {"OM:CDD1", "OD:CDD1"}},
        {"CheckBox6", {"M:ZZD1", "M:CXD1", "D:ZZD1", "D:CXD1"}},
        {"CheckBox7", {"BOM:GD1", "BOMD:GD1"}},
        {"CheckBox8", {"KM:CKP1", "KD:CKP1"}},
        {"CheckBox11", {"员工"}},
        {"CheckBox12", {"供应商"}},
        {"CheckBox13", {"客户"}},
        {"CheckBox14", {"G1", "BEG:G1"}},
        {"CheckBox15", {"选项"}},
        {"CheckBox16", {"类型"}},
        {"CheckBox17", {"现金"}},
        {"CheckBox18", {"仓库"}},
    };
    // A clearing group added without a case here fails at once instead of staying untested.
    ASSERT_EQ(ClearGroups().size(), std::size(cases));
    for (const auto &[box, expected] : cases) {
        SCOPED_TRACE(box);
        seed();
        const std::set<QString> before = rows();
        runDialog<TFrmDataClear>(FrmDataClear, [&](TFrmDataClear &w) {
            // Boxes are found by object name, so the names in the table above must match those in
            // the dialog.
            w.findChild<QCheckBox *>(box)->setChecked(true);
            prompts.answerYes();
            w.btnOk->click();
        });
        EXPECT_EQ(vanished(before), expected);
        EXPECT_EQ(prompts.lastMessage(), "数据清理成功！");
        // Clear the rest for the next case.
        ASSERT_TRUE(ClearData([] {
            std::vector<size_t> all(ClearGroups().size());
            for (size_t i = 0; i < all.size(); ++i)
                all[i] = i;
            return all;
        }()));
        // Also proves that the groups together cover each table that rows() reads.
        EXPECT_TRUE(rows().empty());
    }
}

// Three clicks on OK: nothing checked, all boxes checked with one delete made to fail, and the
// question declined. The rows must be the same after all of them.
TEST_F(ClearingTest, AFailureKeepsEverythingAndNoBoxStillAsks) {
    seed();
    const std::set<QString> before = rows();
    runDialog<TFrmDataClear>(FrmDataClear, [&](TFrmDataClear &w) {
        prompts.answerYes();
        w.btnOk->click(); // nothing checked
        w.btnAll->click();
        // Only one statement fails, while all groups are checked; whatever was deleted before it
        // has to come back, so the clearing must run as one transaction.
        dm->ADOcnn().failNextStatementContaining("delete from t_depot");
        prompts.answerYes();
        w.btnOk->click();
        prompts.answerNo();
        w.btnOk->click();
    });
    const QString question = "数据清理，将删除所有列表框所选中的所有数据表的数据，\n"
                             "建议您在清理之前，备份当前数据，真的要清除当前数据吗？";
    EXPECT_EQ(prompts.messages(), QStringList({question, "数据清理成功！", question,
                                               "操作失败，请检查连接...", question}));
    EXPECT_EQ(rows(), before);
}

// Runs the dialog twice, for an ordinary operator and for operator 000, because the button's
// visibility depends on who is logged in.
TEST_F(ClearingTest, StockZeroingNeedsTheSuperUserAndItsCode) {
    seed();
    const std::set<QString> before = rows();
    session().CurOperatorCode = "001";
    runDialog<TFrmDataClear>(FrmDataClear, [](TFrmDataClear &w) {
        EXPECT_TRUE(w.btnZero->isHidden());
        // Qt's click() works on a hidden button as long as it is enabled, so this tests what the
        // handler does, not just what is shown.
        w.btnZero->click();
    });
    session().CurOperatorCode = "000";
    runDialog<TFrmDataClear>(FrmDataClear, [&](TFrmDataClear &w) {
        EXPECT_FALSE(w.btnZero->isHidden());
        prompts.answerInput("592836");
        w.btnZero->click();
        EXPECT_EQ(rows(), before) << "a wrong code changes nothing";
        prompts.answerInput("374625");
        prompts.answerYes();
        w.btnZero->click();
    });
    // The first message is already the one about the wrong code, so the click on the hidden button
    // raised none.
    EXPECT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages()[0], "对不起,清零密码错误，你没有清零库存的权限！");
    // Stock and cash documents, orders and opening amounts go; the t_GD and KP documents and the
    // master rows stay. Since startsWith is used, M: does not also match CM:, OM: or BOM:.
    std::set<QString> expected;
    for (const QString &r : before)
        if (r.startsWith("M:") || r.startsWith("D:") || r.startsWith("CM:") ||
            r.startsWith("CD:") || r.startsWith("OM:") || r.startsWith("OD:") ||
            r.startsWith("BEG:"))
            expected.insert(r);
    EXPECT_EQ(vanished(before), expected);
    // The goods row itself survives; its opening amount falls from 5 to 0.
    EXPECT_EQ(db::scalar("select F_BegAmount from t_goods").toDouble(), 0.0);
}

} // namespace
