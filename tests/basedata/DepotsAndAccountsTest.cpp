/*
 * Runs the depot list and the account list through shared tests that click buttons, send keys and
 * read back both the form and the database. A Kind carries what differs between the two lists, and
 * PanelLists turns it into an open window with helpers for its boxes, rows and button states. Rows
 * a test needs go in by SQL before open(), so the form loads them; rows changed behind an open
 * form call for another open(). Answers to questions are set before the click that raises them,
 * and prompts.clear() precedes a comparison that earlier messages would disturb.
 */
#include "MasterDataFixture.h"

#include "basedata/FrmAccountGl.h"
#include "basedata/FrmDepotGL.h"
#include "core/DocKinds.h"
#include "core/WindowDispatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>

namespace {

// Both panel lists, driven alike: which window, its table and its texts.
struct Kind {
    const char *name;
    // Joined into SQL as plain text, so it must be a bare table name. open() also picks the window
    // by it.
    QString table;
    // Compared as whole messages, so each must match the form's text to the character. question is
    // just the beginning: the delete test appends the quoted record name and the question mark.
    QString emptyCode, duplicateCode, emptyName, duplicateName, inUse, question;
};

const Kind kDepots{"depots",
                   "T_depot",
                   "仓库编号不能为空！",
                   "仓库编号重复，请重新输入！",
                   "仓库名称不能为空！",
                   "仓库名称重复，请重新输入！",
                   "此仓库资料已经使用，不能删除！",
                   "真的要删除当前仓库"};
const Kind kAccounts{"accounts",
                     "t_Account",
                     "帐户编号不能为空！",
                     "帐户编号重复，请重新输入！",
                     "帐户名称不能为空！",
                     "帐户名称重复，请重新输入！",
                     "此帐户资料已经使用，不能删除！",
                     "真的要删除当前帐户"};

// One form is under test at a time. The helpers for boxes and buttons look at the form of the last
// open(), while add() and records() touch just the database and work without a window.
class PanelLists : public MasterDataTest {
protected:
    // Gives the test a new form for the kind. The form of an earlier call is deleted first, so its
    // edit state and loaded rows don't carry over; on the first call the pointer is null and
    // delete does nothing.
    TPanelListForm *open(const Kind &k) {
        delete window.data();
        // Compares table names, not addresses, and treats whatever isn't the depot table as
        // accounts. A third Kind would need its own branch here.
        if (k.table == kDepots.table)
            window = ShowOrCreateChild(frmDepotGL, nullptr);
        else
            window = ShowOrCreateChild(FrmAccountGl, nullptr);
        return form();
    }
    // The cast is unchecked: it holds because open() puts one of the two panel lists into window.
    // After the window has closed the result may be null.
    TPanelListForm *form() const { return static_cast<TPanelListForm *>(window.data()); }
    QLineEdit *box(const char *name) const { return child<QLineEdit>(name); }
    // Fills code and name and leaves the other columns to the table. The values are bound, so they
    // may contain quotes; the table name is not.
    static void add(const Kind &k, const QString &code, const QString &name) {
        db::exec("insert into " + k.table + "(F_Code, F_Name) values(:c, :n)",
                 {{"c", code}, {"n", name}});
    }
    static int records(const Kind &k) { return count("select count(*) from " + k.table); }
    // Yields "none" when no widget has the focus, so a lost focus shows up as a failed comparison
    // instead of a null access.
    QString focusName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none";
    }
    // The enabled state of the buttons and the grid, and whether the panel shows.
    QString states() const {
        // Names are collected in the order of the array, then "grid", then "panel". Expected
        // strings must keep that order, because the tests compare the joined text.
        QStringList on;
        for (const char *b : {"tbNew", "tbEdit", "tbDel", "tbFirst", "tbPrior", "tbNext", "tbLast",
                              "tbSave", "tbCancel", "tbPrint", "tbExport", "tbExit"})
            if (child<QToolButton>(b)->isEnabled())
                on << b;
        if (grid()->isEnabled())
            on << "grid";
        // Asks whether the panel would show if the window did, so the answer doesn't depend on the
        // window itself being on screen.
        if (child<QWidget>("Panel1")->isVisibleTo(window))
            on << "panel";
        return on.join(' ');
    }
};

TEST_F(PanelLists, NewProposesTheNextThreeDigitCode) {
    struct Case {
        QStringList existing;
        QString proposal;
    };
    // The proposal is the highest code plus one, padded to three digits: 7 and 41 give 42, written
    // "042", while 99 gives "100" without padding. An empty list begins at "001".
    const Case cases[] = {
        {{}, "001"},
        {{"007", "041"}, "042"},
        {{"099"}, "100"},
        // No number follows 999: the operator types the code.
        {{"999"}, ""},
    };
    for (const Kind *k : {&kDepots, &kAccounts})
        for (const Case &c : cases) {
            // Both kinds and all cases share one database, so rows of the previous case would
            // otherwise raise the proposal.
            sql("delete from " + k->table);
            for (const QString &code : c.existing)
                add(*k, code, "名" + code);
            open(*k);
            click("tbNew");
            EXPECT_EQ(box("edtCode")->text(), c.proposal) << k->name;
            // A new record's code can be typed over, unlike that of an existing record, whose box
            // is read-only.
            EXPECT_FALSE(box("edtCode")->isReadOnly());
            EXPECT_EQ(box("edtName")->text(), "");
            click("tbCancel");
        }
}

TEST_F(PanelLists, ToolBarFollowsBrowseAndEditStates) {
    const QString browse =
        "tbNew tbEdit tbDel tbNext tbLast tbPrint tbExport tbExit grid"; // on the first row
    // While editing, moving, printing, exporting, leaving and the grid are all off, so the current
    // row can't change under the panel.
    const QString editing = "tbSave tbCancel panel";
    for (const Kind *k : {&kDepots, &kAccounts}) {
        sql("delete from " + k->table);
        add(*k, "001", "甲");
        add(*k, "002", "乙");
        open(*k);
        EXPECT_EQ(form()->windowTitle(), k == &kDepots ? "仓库资料管理" : "帐户资料管理");
        EXPECT_EQ(states(), browse) << k->name;
        EXPECT_EQ(statusPanel(2), "记录数：2");
        EXPECT_EQ(statusPanel(3), "Kestrow软件  ");
        // The hidden panel mirrors the current row.
        EXPECT_EQ(box("edtName")->text(), "甲");
        click("tbLast");
        EXPECT_EQ(box("edtName")->text(), "乙");
        // The mirror image of the first row: on the last one, next and last are off, first and
        // prior are on.
        EXPECT_EQ(states(), "tbNew tbEdit tbDel tbFirst tbPrior tbPrint tbExport tbExit grid");
        click("tbNew");
        EXPECT_EQ(states(), editing);
        click("tbCancel");
        // Cancelling a new record fills the panel again from the row that was current before, here
        // the second.
        EXPECT_EQ(box("edtName")->text(), "乙");
        click("tbEdit");
        EXPECT_EQ(states(), editing);
        // Browsing() says whether the panel is in use, EditingExisting that it holds a saved
        // record. Cancel has to reset both.
        EXPECT_FALSE(form()->Browsing());
        EXPECT_TRUE(form()->EditingExisting);
        // The code of a saved record is not written again, so it is not offered for change.
        EXPECT_TRUE(box("edtCode")->isReadOnly());
        click("tbCancel");
        EXPECT_FALSE(form()->EditingExisting);
    }
    // 修改 on an empty list.
    sql("delete from T_depot");
    open(kDepots);
    prompts.clear();
    click("tbEdit");
    EXPECT_EQ(prompts.messages(), QStringList({"此表为空，没有记录需要修改！"}));
    EXPECT_EQ(prompts.shown.back().kind, 3);
    EXPECT_TRUE(form()->Browsing());
}

TEST_F(PanelLists, KeysClickTheirButtonsWhereverTheFocusIs) {
    add(kAccounts, "001", "现金");
    add(kAccounts, "002", "银行");
    open(kAccounts);
    window->activateWindow();
    // Keyboard focus exists just in an active window. Without it the focus checks below would fail
    // for a reason unrelated to the keys, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    grid()->setFocus();
    // With two rows the next row is also the last, so this step doesn't tell the two moves apart.
    QTest::keyClick(grid(), Qt::Key_PageDown);
    EXPECT_EQ(rows()->asString("F_Name"), "银行");
    QTest::keyClick(grid(), Qt::Key_Home);
    EXPECT_EQ(rows()->asString("F_Name"), "现金");
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(form()->Browsing());
    // The cursor starts in the name box, past the code.
    EXPECT_EQ(focusName(), "edtName");
    // Enter moves on from a box; Home stays with the text.
    QTest::keyClick(box("edtName"), Qt::Key_Return);
    EXPECT_EQ(focusName(), "edtAccount");
    // Esc while editing cancels; the window stays.
    QTest::keyClick(box("edtAccount"), Qt::Key_Escape);
    EXPECT_TRUE(form()->Browsing());
    // The steps below use the window again, so a closed one has to end the test here.
    ASSERT_TRUE(window);
    QTest::keyClick(grid(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(form()->EditingExisting);
    box("edtName")->setText("现金帐");
    // Sent to the text box, not the grid, to show that the shortcut works while the operator is
    // typing.
    QTest::keyClick(box("edtName"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(form()->Browsing());
    EXPECT_EQ(scalarText("select F_Name from t_Account where F_Code = '001'"), "现金帐");
    // Esc while browsing closes the window.
    QTest::keyClick(grid(), Qt::Key_Escape);
    QApplication::processEvents();
    // Closing may delete the form or just hide it; both count. The null test comes first so that a
    // deleted form isn't accessed.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(PanelLists, SaveRefusesEmptyAndRepeatedCodesAndNames) {
    struct Case {
        QString code, name, message, focus;
    };
    for (const Kind *k : {&kDepots, &kAccounts}) {
        sql("delete from " + k->table);
        add(*k, "001", "Raw");
        open(*k);
        // Entries are trimmed before they are checked: " " counts as an empty code, and " raw "
        // becomes "raw", which equals the stored "Raw" once case is ignored. Each case has one
        // fault, so exactly one message is expected.
        const Case cases[] = {
            {" ", "新库", k->emptyCode, "edtCode"},
            {"001", "新库", k->duplicateCode, "edtCode"},
            {"002", "  ", k->emptyName, "edtName"},
            // Names compare without regard to case, as documents find them.
            {"002", " raw ", k->duplicateName, "edtName"},
        };
        for (const Case &c : cases) {
            prompts.clear();
            window->activateWindow();
            click("tbNew");
            box("edtCode")->setText(c.code);
            box("edtName")->setText(c.name);
            click("tbSave");
            // Lets pending focus events run before the focus is read.
            QApplication::processEvents();
            EXPECT_EQ(prompts.messages(), QStringList({c.message})) << k->name;
            EXPECT_EQ(prompts.shown.back().kind, 0);
            EXPECT_EQ(focusName(), c.focus) << c.message.toStdString();
            EXPECT_FALSE(form()->Browsing());
            EXPECT_EQ(records(*k), 1);
            prompts.answerYes(); // the refused entries are given up
            click("tbCancel");
        }
        // A change keeps the record's own name and refuses another record's.
        add(*k, "005", "成品库");
        // The form loaded its rows before "005" was added, so it is opened again; the last row is
        // then "005".
        open(*k);
        click("tbLast");
        click("tbEdit");
        prompts.clear();
        // Differs from the name of record "001" in case alone, which is enough to be refused.
        box("edtName")->setText("RAW");
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList({k->duplicateName}));
        // The refused save left the panel open, so the edit goes on without another click. The
        // record's own name must not count as a repetition of itself.
        box("edtName")->setText("成品库");
        box(k == &kDepots ? "edtPhone" : "edtFzr")->setText("改");
        click("tbSave");
        EXPECT_TRUE(form()->Browsing());
        EXPECT_EQ(records(*k), 2);
    }
}

TEST_F(PanelLists, SaveAddsAndChangesAndStandsOnTheRecord) {
    add(kDepots, "001", "原料库");
    add(kDepots, "003", "成品库");
    // 李四 has F_Flag 1, which marks an employee who left.
    sql("insert into t_employee(F_Code, F_Name, F_Flag) values('01','张三',0),('02','李四',1)");
    open(kDepots);
    click("tbNew");
    // Typed over the proposal so that the new record sorts between "001" and "003".
    box("edtCode")->setText(" 002 ");
    box("edtName")->setText(" 半成品库 ");
    box("edtPhone")->setText(" 123 ");
    auto *keeper = child<QComboBox>("cbbEmpName");
    // The box gets the focus before its items are read, so a list filled on entry would be
    // complete by then.
    keeper->setFocus();
    QApplication::processEvents();
    QStringList keepers;
    for (int i = 0; i < keeper->count(); ++i)
        keepers << keeper->itemText(i);
    EXPECT_EQ(keepers, QStringList({"张三"})); // those who left are not offered
    keeper->setEditText("张三");
    child<QPlainTextEdit>("memo1")->setPlainText(" 备注 ");
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty());
    // Code, name and phone are stored trimmed, but the memo keeps its outer spaces. The unchecked
    // flag is stored as 0.
    EXPECT_EQ(scalarText("select F_code||'|'||F_name||'|'||F_phone||'|'||F_empName||'|'||F_memo1"
                         "||'|'||F_flag from T_depot where F_code = '002'"),
              "002|半成品库|123|张三| 备注 |0");
    // The list stands on the new record, which sorts in the middle.
    EXPECT_EQ(listedCodes(), QStringList({"001", "002", "003"}));
    EXPECT_EQ(rows()->asString("F_code"), "002");
    EXPECT_EQ(statusPanel(2), "记录数：3");

    click("tbFirst");
    click("tbEdit");
    box("edtName")->setText("原材料库");
    child<QCheckBox>("cbFlag")->setChecked(true);
    click("tbSave");
    // Looked up by F_ID, not by code, to show that the same row was changed rather than replaced.
    EXPECT_EQ(scalarText("select F_code||'|'||F_name||'|'||F_flag from T_depot where F_ID = 1"),
              "001|原材料库|1");
    EXPECT_EQ(rows()->asString("F_code"), "001");

    // A database failure keeps the panel open with what was typed.
    click("tbNew");
    box("edtName")->setText("废品库");
    // Fails one matching statement. The second save below therefore succeeds with the same
    // entries, and the count of 1 shows that the failed attempt left no row.
    dm->ADOcnn().failNextStatementContaining("Insert into T_depot");
    click("tbSave");
    // Messages are not cleared in this test, so this also proves that the saves before it raised
    // none.
    EXPECT_EQ(prompts.messages(), QStringList({"保存失败，请检测数据库连接！"}));
    EXPECT_FALSE(form()->Browsing());
    EXPECT_EQ(box("edtName")->text(), "废品库");
    click("tbSave");
    EXPECT_EQ(count("select count(*) from T_depot where F_name = '废品库'"), 1);
}

TEST_F(PanelLists, AccountKeepsItsOpeningBalance) {
    open(kAccounts);
    click("tbNew");
    box("edtName")->setText("工商银行");
    // The outer spaces go, the one inside the number stays.
    box("edtAccount")->setText(" 6222 0001 ");
    box("edtFzr")->setText("公司");
    child<QDoubleSpinBox>("ceBegPrice")->setValue(1234.5);
    click("tbSave");
    EXPECT_EQ(scalarText("select F_Code||'|'||F_Name||'|'||F_Account||'|'||F_Fzr||'|'||"
                         "F_BegPrice from t_Account"),
              "001|工商银行|6222 0001|公司|1234.5");
    click("tbNew");
    // New starts at zero instead of taking over the current row's balance; Cancel brings that
    // balance back.
    EXPECT_EQ(child<QDoubleSpinBox>("ceBegPrice")->value(), 0.0);
    click("tbCancel");
    EXPECT_EQ(child<QDoubleSpinBox>("ceBegPrice")->value(), 1234.5);

    // A balance with more decimals than the box shows survives a change of another box.
    sql("update t_Account set F_BegPrice = 0.015");
    open(kAccounts);
    click("tbEdit");
    // As a double, 0.015 lies slightly below that value, so two decimals give 0.01 and not 0.02.
    EXPECT_EQ(child<QDoubleSpinBox>("ceBegPrice")->text(), "0.01");
    box("edtFzr")->setText("总公司");
    click("tbSave");
    // Writing the box's value back would store 0.01. The balance must stay as it was unless its
    // box is changed.
    EXPECT_EQ(db::scalar("select F_BegPrice from t_Account").toDouble(), 0.015);
}

TEST_F(PanelLists, PrintAndExportUseTheListsTitleAndFileName) {
    struct Case {
        const Kind *kind;
        QString title, exportName;
    };
    const Case cases[] = {
        {&kDepots, "仓库档案列表", "仓库资料统计列表.xlsx"},
        {&kAccounts, "帐户资料表", "帐户资料统计列表.xlsx"},
    };
    for (const Case &c : cases) {
        add(*c.kind, "001", "第一条记录");
        open(*c.kind);
        const QString pdf = dataFolder() + "print.pdf";
        // Set before the click, because the handler stands in for the operator while the preview
        // is open. It sends the preview's output to a PDF file instead of a printer.
        prompts.answerDialog([&](QDialog *d) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(d);
            EXPECT_NE(preview, nullptr);
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(pdf);
            preview->findChild<QPrintPreviewWidget *>()->print();
            return int(QDialog::Accepted);
        });
        click("tbPrint");
        // Needs pdftotext on the search path; "-" sends the text to standard output. If it can't
        // start, the text is empty and the checks below fail.
        QProcess text;
        text.start("pdftotext", {pdf, "-"});
        text.waitForFinished();
        // The PDF's CJK font maps some characters to their radical forms; NFKC folds them back.
        const QString printed = QString::fromUtf8(text.readAllStandardOutput())
                                    .normalized(QString::NormalizationForm_KC)
                                    .remove(' ');
        EXPECT_TRUE(printed.contains(c.title)) << c.kind->name;
        EXPECT_TRUE(printed.contains("第一条记录")) << c.kind->name;

        QString offered;
        prompts.answerDialog([&offered](QDialog *d) {
            auto *files = static_cast<QFileDialog *>(d);
            // value(0) gives an empty string when no file is selected, so a missing proposal fails
            // the comparison. Rejecting the dialog then ends the export after the name has been
            // seen.
            offered = QFileInfo(files->selectedFiles().value(0)).fileName();
            return int(QDialog::Rejected);
        });
        click("tbExport");
        EXPECT_EQ(offered, c.exportName);
    }
}

TEST_F(PanelLists, DeleteIsRefusedWhileAnythingNamesTheRecord) {
    // The flags come from the document kinds themselves, so the statements below follow if a
    // number changes there.
    const int transfer = docKind(TDocKind::dkTransfer).flag;
    const int assembly = docKind(TDocKind::dkAssembly).flag;
    const int receipt = docKind(TDocKind::dkPurchaseReceipt).flag;
    const int moneyTransfer = docKind(TDocKind::dkAccountTransfer).flag;
    struct Case {
        const Kind *kind;
        QString use; // a statement naming the record 'X'; empty: nothing names it
        bool refused;
    };
    // Documents refer to the record by its name, 'X', not by its code "001". On a transfer or an
    // assembly F_Client names a second depot, so it blocks deletion too; on a receipt the same
    // column names a partner. The lower-case 'x' shows that case is ignored. Likewise F_OutAccount
    // names an account on a money transfer, while F_Client never does.
    const Case cases[] = {
        {&kDepots, "insert into DepotM(F_Code,F_Flag,F_Depot) values('D1',1,'X')", true},
        {&kDepots,
         QString("insert into DepotM(F_Code,F_Flag,F_Depot,F_Client) values('D1',%1,'Y','X')")
             .arg(transfer),
         true},
        {&kDepots,
         QString("insert into DepotM(F_Code,F_Flag,F_Depot,F_Client) values('D1',%1,'Y','X')")
             .arg(assembly),
         true},
        // A partner of the depot's name on a receipt is not the depot.
        {&kDepots,
         QString("insert into DepotM(F_Code,F_Flag,F_Depot,F_Client) values('D1',%1,'Y','X')")
             .arg(receipt),
         false},
        {&kDepots, "insert into ddDepotM(F_Code,F_Flag,F_Depot) values('O1',1,'x')", true},
        {&kDepots, "insert into t_begDept(F_Depot,F_GoodCode) values('X','G1')", true},
        {&kDepots, "insert into t_goods(F_Code,F_Name,F_Depot) values('G1','货','X')", true},
        {&kDepots, "insert into t_GD(F_MBcode,F_code,F_depot) values('MB1','G1','X')", true},
        {&kDepots, "", false},
        {&kAccounts, "insert into cashPayM(F_Code,F_Flag,F_Account) values('C1',1,'X')", true},
        {&kAccounts,
         QString("insert into cashPayM(F_Code,F_Flag,F_Account,F_OutAccount) "
                 "values('C1',%1,'Y','X')")
             .arg(moneyTransfer),
         true},
        {&kAccounts, "insert into cashPayM(F_Code,F_Flag,F_Client) values('C1',1,'X')", false},
    };
    for (const Case &c : cases) {
        // Clears each table the cases write to, so that nothing but this case's statement can name
        // the record.
        for (const char *t : {"DepotM", "ddDepotM", "t_begDept", "t_goods", "t_GD", "cashPayM",
                              "T_depot", "t_Account"})
            sql(QString("delete from %1").arg(t));
        add(*c.kind, "001", "X");
        if (!c.use.isEmpty())
            sql(c.use);
        open(*c.kind);
        prompts.clear();
        // A refused delete asks nothing. Where the question does come it is answered No, so the
        // record remains in both outcomes and the count below is 1 for each case.
        if (!c.refused)
            prompts.answerNo();
        click("tbDel");
        const QString expected = c.refused ? c.kind->inUse : c.kind->question + "\"X\"？";
        EXPECT_EQ(prompts.messages(), QStringList({expected})) << c.use.toStdString();
        EXPECT_EQ(prompts.shown.back().kind, c.refused ? 3 : 1);
        EXPECT_EQ(records(*c.kind), 1);
    }
    // Any answer but No deletes.
    prompts.answerYes();
    // Works on the window and record left by the last case, which must therefore stay an account
    // that nothing names.
    click("tbDel");
    EXPECT_EQ(records(kAccounts), 0);
    EXPECT_EQ(statusPanel(2), "记录数：0");
}

} // namespace
