/*
 * Tests the partner list window and its editor, which serve suppliers and clients alike: the kind
 * decides captions, layout key, listed rows, uniqueness and which documents block a delete. A test
 * opens the list for a kind, queues the editor's steps with answerEditor and presses a toolbar
 * button, during which those steps run. Outcomes are read from the list, from the recorded prompts
 * and by SQL from t_client, so a screen that looks right cannot hide a wrong write. The order
 * matters throughout: seed rows, open the list, queue the answers, then click.
 */
#include "MasterDataFixture.h"

#include "basedata/FrmCltEdit.h"
#include "basedata/FrmCltMan.h"
#include "basedata/RegisterActions.h"
#include "core/ActionRegistry.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

class Partners : public MasterDataTest {
protected:
    // OpenPartnerList turns the one existing window to the given kind, so a pointer kept from an
    // earlier call shows the new kind afterwards. The window is also noted in the fixture for
    // tests that drop the return value.
    TfrmCltMan *open(int kind) {
        OpenPartnerList(kind, nullptr);
        window = frmCltMan.data();
        return frmCltMan.data();
    }
    TfrmCltMan *list() const { return static_cast<TfrmCltMan *>(window.data()); }
    // Answers the editor: fill in, press 确定 (as often as steps says), report the result.
    void answerEditor(std::function<void(TfrmCltEdit &)> act) {
        // The steps run later, inside the click that opens the editor, so whatever they capture by
        // reference must live until that click returns.
        answerWith<TfrmCltEdit>(std::move(act));
    }
    static void fill(TfrmCltEdit &e, const QString &code, const QString &name) {
        e.edtcode->setText(code);
        e.edtName->setText(name);
    }
    // Asks the window rather than the application: QWidget::focusWidget gives the child last
    // focused in that window, even if the window is not the active one.
    static QString focusName(QWidget *window) {
        return window->focusWidget() ? window->focusWidget()->objectName() : "none";
    }
    // Counts disabled partners as well, unlike the list, which hides them until the inactive box
    // is ticked.
    static int partners(int kind) {
        return count("select count(*) from t_client where F_operFlag = :k", {{"k", kind}});
    }
};

TEST_F(Partners, KindSwitchSetsLayoutTemplateExportNameAndCaptions) {
    addPartner(pkSupplier, "S1", "供应甲");
    addPartner(pkClient, "C1", "客户甲");
    struct Case {
        int kind;
        QString caption, layout, tmpl, exportName, editCaption, codes;
    };
    // The supplier case returns as the third, so the round trip shows that each switch replaces
    // what the other kind had set, in both directions.
    const Case cases[] = {
        {pkSupplier, "供应商资料管理", "supman", "frSupMan", "供应商资料列表", "供应商资料 - 新增",
         "S1"},
        {pkClient, "客户资料管理", "cltman", "frcltMan", "客户资料列表", "客户资料 - 新增", "C1"},
        {pkSupplier, "供应商资料管理", "supman", "frSupMan", "供应商资料列表", "供应商资料 - 新增",
         "S1"},
    };
    for (const Case &c : cases) {
        TfrmCltMan *w = open(c.kind);
        EXPECT_EQ(w->windowTitle(), c.caption);
        EXPECT_EQ(w->description().layoutKey, c.layout);
        EXPECT_EQ(w->templateFile(), c.tmpl);
        EXPECT_EQ(w->description().exportName, c.exportName);
        EXPECT_EQ(listedCodes().join(','), c.codes);
        QString caption;
        // Reads the caption and leaves without pressing Button1, so nothing is saved and the
        // listed codes stay right for the next case.
        answerEditor([&caption](TfrmCltEdit &e) { caption = e.windowTitle(); });
        click("tbNew");
        EXPECT_EQ(caption, c.editCaption);
    }
    // One window serves both kinds.
    EXPECT_EQ(window.data(), frmCltMan.data());
}

TEST_F(Partners, MainMenuTurnsTheOneWindowToEachKind) {
    registerBasedataActions();
    // 202 opens the list for suppliers and 203 for clients. Their visibility is kept in the action
    // registry and not in the fixture, so the test hides them again at its end.
    actions::setVisible(202, true);
    actions::setVisible(203, true);
    addPartner(pkSupplier, "S1", "供应甲");
    addPartner(pkClient, "C1", "客户甲");
    actions::open(203, nullptr);
    // The menu action goes past the fixture's own open, so the window has to be noted by hand
    // before the list is read.
    window = frmCltMan.data();
    EXPECT_EQ(window->windowTitle(), "客户资料管理");
    EXPECT_EQ(listedCodes(), QStringList({"C1"}));
    actions::open(202, nullptr);
    EXPECT_EQ(window.data(), frmCltMan.data());
    EXPECT_EQ(window->windowTitle(), "供应商资料管理");
    EXPECT_EQ(listedCodes(), QStringList({"S1"}));
    actions::setVisible(202, false);
    actions::setVisible(203, false);
}

TEST_F(Partners, SearchSideListAndInactiveBox) {
    addPartner(pkClient, "C01", "东方商行",
               {{"F_LinkMan", "王五"},
                {"F_empName", "张三"},
                {"F_Type", "批发"},
                {"F_Address", "上海南路"}});
    addPartner(
        pkClient, "C02", "西方商店",
        {{"F_LinkMan", "李四"}, {"F_empName", "李四"}, {"F_Type", "零售"}, {"F_Mem", "老客户"}});
    // D01 shares 方 and 张三 with other rows but is disabled, so it may appear only while the
    // inactive box is ticked. C03 below matches the search C0, yet as a supplier it must never
    // appear among the clients.
    addPartner(pkClient, "D01", "南方公司", {{"F_useFlag", 1}, {"F_empName", "张三"}});
    addPartner(pkSupplier, "C03", "北方工厂");
    sql("insert into t_employee(F_Code, F_Name) values('01','张三'),('02','李四')");
    sql("insert into t_code(F_type, F_name) values('clttype','批发'),('clttype','零售'),"
        "('suptype','原料')");
    open(pkClient);
    EXPECT_EQ(listedCodes(), QStringList({"C01", "C02"}));

    struct Case {
        int column;
        QString text;
        bool inactive;
        QStringList codes;
    };
    // Column 0, the code, matches from its start: C0 finds C01 and C02, but 0 finds nothing
    // although it occurs in each code. The others match anywhere, as 方商 does inside 东方商行; columns
    // 2, 3 and 4 look in contact, address and memo. An empty text sets no limit, so the last case
    // lists every client once the box is ticked.
    const Case cases[] = {
        {0, "C0", false, {"C01", "C02"}},   {0, "0", false, {}},
        {1, "方商", false, {"C01", "C02"}}, {1, "方", true, {"C01", "C02", "D01"}},
        {2, "四", false, {"C02"}},          {3, "南路", false, {"C01"}},
        {4, "客户", false, {"C02"}},        {0, "", true, {"C01", "C02", "D01"}},
    };
    for (const Case &c : cases) {
        // The column has to be chosen before the text is typed, since a change of column empties
        // Edit1 and the search would then run without a text.
        child<QComboBox>("ComboBox1")->setCurrentIndex(c.column);
        child<QLineEdit>("Edit1")->setText(c.text);
        child<QCheckBox>("CheckBox2")->setChecked(c.inactive);
        click("SpeedButton1");
        EXPECT_EQ(listedCodes(), c.codes) << c.column << " " << c.text.toStdString();
    }
    // Changing the search column empties the text.
    child<QComboBox>("ComboBox1")->setCurrentIndex(1);
    EXPECT_EQ(child<QLineEdit>("Edit1")->text(), "");

    auto *side = child<QTableWidget>("vleList");
    ASSERT_EQ(side->rowCount(), 3);
    EXPECT_EQ(side->item(0, 1)->text(), "全部");
    EXPECT_EQ(side->horizontalHeaderItem(1)->text(), "业务员");
    side->setCurrentCell(1, 1); // 张三 (with the inactive box still ticked)
    EXPECT_EQ(listedCodes(), QStringList({"C01", "D01"}));
    side->setCurrentCell(0, 1);
    EXPECT_EQ(listedCodes(), QStringList({"C01", "C02", "D01"}));

    child<QComboBox>("cbbListType")->setCurrentIndex(1);
    EXPECT_EQ(side->horizontalHeaderItem(1)->text(), "类  型");
    ASSERT_EQ(side->rowCount(), 3); // the client types only
    side->setCurrentCell(2, 1);
    EXPECT_EQ(side->item(2, 1)->text(), "零售");
    EXPECT_EQ(listedCodes(), QStringList({"C02"}));
}

TEST_F(Partners, SavesANewPartnerAndStandsOnIt) {
    addPartner(pkSupplier, "S2", "乙");
    open(pkSupplier);
    answerEditor([](TfrmCltEdit &e) {
        // isVisibleTo tells whether a widget would show if the editor did, so it gives an answer
        // even while the editor itself is not on screen.
        EXPECT_TRUE(e.CheckBox1->isVisibleTo(&e));
        EXPECT_FALSE(e.DBNavigator1->isVisibleTo(&e));
        fill(e, " S1 ", " 甲供应商 ");
        e.edtLinkman->setText(" 王 ");
        e.ceBegPrice->setValue(12.5);
        e.Mem->setPlainText(" 备注 ");
        e.Button1->click();
    });
    click("tbNew");
    // Code and name are stored without their outer blanks, while contact and memo keep theirs. The
    // closing 0 is the supplier kind, which no box of the editor sets.
    EXPECT_EQ(scalarText("select F_Code||'|'||F_Name||'|'||F_LinkMan||'|'||F_BegPrice||'|'||"
                         "F_Mem||'|'||F_operFlag from t_client where F_Code = 'S1'"),
              "S1|甲供应商| 王 |12.5| 备注 |0");
    EXPECT_EQ(listedCodes(), QStringList({"S1", "S2"}));
    // S1 sorts before the older S2, so standing on it means the list looked for the saved code and
    // did not simply go to the last row.
    EXPECT_EQ(rows()->asString("F_Code"), "S1");
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(Partners, ValidationsStopAtTheFirstFailureWithNothingWritten) {
    addPartner(pkClient, "C1", "客户甲");
    addPartner(pkSupplier, "S1", "供应甲");
    // Written by an import before names were trimmed.
    addPartner(pkClient, "C3", "Acme ");
    open(pkClient);
    struct Case {
        QString code, name, message, focus;
    };
    // The blank code and c1 cases also have an empty name, yet only the code is reported: the code
    // checks finish before the name is looked at. c1 counts as a repeat of C1 because case is
    // ignored, and ACME as a repeat of the stored "Acme " with its trailing blank.
    const Case cases[] = {
        {" ", "", "当前客户编号不能为空！", "edtcode"},
        {"c1", "", "客户编号重复，请重新输入！", "edtcode"},
        {"C2", " ", "当前客户名称不能为空！", "edtName"},
        {"C2", "客户甲", "客户名称重复，请重新输入！", "edtName"},
        // Names compare as the unique index does: without the blanks around them or case.
        {"C2", "ACME", "客户名称重复，请重新输入！", "edtName"},
    };
    for (const Case &c : cases) {
        prompts.clear();
        QString focused;
        // Neither Rejected nor Accepted, so the check after the click fails if the steps never
        // ran.
        int result = -1;
        answerEditor([&](TfrmCltEdit &e) {
            // QApplication::focusWidget gives a widget only while a window of the program is
            // active, so the editor is shown and activated first; processEvents below lets pending
            // focus changes arrive before the focus is read.
            e.show();
            e.activateWindow();
            fill(e, c.code, c.name);
            e.Button1->click();
            QApplication::processEvents();
            focused =
                QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
            result = e.result();
            e.hide();
        });
        click("tbNew");
        EXPECT_EQ(prompts.messages(), QStringList({c.message})) << c.code.toStdString();
        EXPECT_EQ(prompts.shown.back().kind, 0);
        EXPECT_EQ(focused, c.focus) << c.message.toStdString();
        EXPECT_EQ(result, QDialog::Rejected);
        // The two are the seeded C1 and C3; any row a refused save had written would raise the
        // count.
        EXPECT_EQ(partners(pkClient), 2);
    }
}

TEST_F(Partners, PartnerCodesAndNamesAreUniqueWithinAKindOnly) {
    addPartner(pkSupplier, "P1", "同名公司");
    addPartner(pkClient, "P2", "另一公司");
    open(pkClient);
    // A client may share a supplier's code and name.
    answerEditor([](TfrmCltEdit &e) {
        fill(e, "P1", "同名公司");
        e.Button1->click();
    });
    click("tbNew");
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(partners(pkClient), 2);

    // Change mode: the row's own code and name pass, another row's code or name is refused.
    ASSERT_EQ(rows()->asString("F_Code"), "P1");
    answerEditor([](TfrmCltEdit &e) {
        EXPECT_TRUE(e.edtcode->isReadOnly());
        EXPECT_EQ(e.edtcode->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(e.windowTitle(), "客户资料 - 修改");
        // A read-only QLineEdit holds back typing but not setText, which lets the test put another
        // row's code into the box and reach the duplicate check.
        e.edtcode->setText("P2");
        e.Button1->click();
        EXPECT_EQ(e.result(), QDialog::Rejected);
        // The code is put right before the name is made wrong, because the code is checked first
        // and would hide the name message.
        e.edtcode->setText("P1");
        e.edtName->setText("另一公司");
        e.Button1->click();
        EXPECT_EQ(e.result(), QDialog::Rejected);
        e.edtName->setText("同名公司");
        e.edtphone->setText("123");
        e.Button1->click();
    });
    click("tbEdit");
    EXPECT_EQ(prompts.messages(),
              QStringList({"客户编号重复，请重新输入！", "客户名称重复，请重新输入！"}));
    EXPECT_EQ(scalarText("select F_Phone from t_client where F_Code='P1' and F_operFlag=1"), "123");
    // The supplier with the same code P1 must keep its empty phone: the update has to pick its row
    // by kind as well as by code. coalesce turns a phone that was never set into an empty text.
    EXPECT_EQ(scalarText("select coalesce(F_Phone,'') from t_client where F_operFlag=0"), "");
}

TEST_F(Partners, DuplicateCodeFromAnotherWorkstationIsRefusedByTheIndex) {
    open(pkClient);
    // The other workstation's insert lands between the check and this save.
    sql("create temp trigger other_station before insert on t_client "
        "when new.F_Name = '本站' begin "
        "insert into t_client(F_Code, F_Name, F_operFlag) values(new.F_Code, '他站', 1); end");
    // The trigger fires during this save, after the editor's own check found C9 free, and puts in
    // the same code under 他站. That name does not meet the trigger's condition, so it does not set
    // itself off again. The editor must then turn the refusal by the index into the ordinary
    // duplicate message and keep what was typed.
    answerEditor([](TfrmCltEdit &e) {
        fill(e, "C9", "本站");
        e.Button1->click();
        EXPECT_EQ(e.result(), QDialog::Rejected);
        EXPECT_EQ(e.edtcode->text(), "C9");
    });
    click("tbNew");
    sql("drop trigger other_station");
    EXPECT_EQ(prompts.messages(), QStringList({"客户编号重复，请重新输入！"}));
    // The row added by the trigger belongs to the failed save and goes with its rollback, so the
    // table is empty and group_concat has nothing to join.
    EXPECT_EQ(scalarText("select group_concat(F_Name) from t_client"), "");
}

TEST_F(Partners, DatabaseFailureRollsBackAndKeepsTheEntries) {
    open(pkSupplier);
    answerEditor([this](TfrmCltEdit &e) {
        fill(e, "S1", "甲");
        e.edtAddress->setText("长街1号");
        // The failure strikes once, so the first press on Button1 fails and the second, with the
        // same entries still in the boxes, goes through.
        dm->ADOcnn().failNextStatementContaining("Insert into t_client");
        e.Button1->click();
        EXPECT_EQ(e.result(), QDialog::Rejected);
        EXPECT_EQ(e.edtcode->text(), "S1");
        EXPECT_EQ(e.edtAddress->text(), "长街1号");
        EXPECT_EQ(partners(pkSupplier), 0);
        // The rollback must be complete before the user gets the editor back; otherwise the retry
        // would run inside the transaction of the failed save.
        EXPECT_FALSE(dm->ADOcnn().inTransaction());
        e.Button1->click(); // the retry saves
    });
    click("tbNew");
    EXPECT_EQ(prompts.messages(), QStringList({"保存失败，请检测数据库连接！"}));
    // prompts.shown also records entries that messages() leaves out, which is why the only message
    // is found at index 1.
    EXPECT_EQ(prompts.shown.at(1).kind, 3);
    EXPECT_EQ(partners(pkSupplier), 1);
}

TEST_F(Partners, ContinuousEntryKeepsTheDialogOpenAndTypeAndSalesman) {
    open(pkClient);
    answerEditor([](TfrmCltEdit &e) {
        // While the box is ticked a save empties the entries for the next partner and leaves the
        // result at 0, the dialog still running. Type and salesman stay: the steps set them once,
        // for C1, and never again, so finding them stored with C2 and C3 shows that the kept
        // values are saved and not merely displayed.
        e.CheckBox1->setChecked(true);
        fill(e, "C1", "一号");
        e.cbbType->setEditText("批发");
        e.cbbEmpName->setEditText("张三");
        e.edtphone->setText("555");
        e.Button1->click();
        EXPECT_EQ(e.result(), 0);
        EXPECT_EQ(e.edtcode->text(), "");
        EXPECT_EQ(e.edtphone->text(), "");
        EXPECT_EQ(e.cbbType->currentText(), "批发");
        fill(e, "C2", "二号");
        e.Button1->click();
        EXPECT_EQ(e.result(), 0);
        // Unticking the box before the third save turns it into an ordinary one, which closes the
        // editor with Accepted.
        e.CheckBox1->setChecked(false);
        fill(e, "C3", "三号");
        e.Button1->click();
        EXPECT_EQ(e.result(), QDialog::Accepted);
    });
    click("tbNew");
    // group_concat joins rows in the order they reach it, so the inner select sorts them by code
    // first.
    EXPECT_EQ(scalarText("select group_concat(F_Code||':'||F_Type||':'||F_empName) from "
                         "(select * from t_client order by F_Code)"),
              "C1:批发:张三,C2:批发:张三,C3:批发:张三");
    EXPECT_EQ(rows()->asString("F_Code"), "C3");
}

TEST_F(Partners, EditorKeysEnterMovesOnCtrlSSavesEscCancels) {
    open(pkClient);
    QString afterEnter, afterMemoEnter;
    answerEditor([&](TfrmCltEdit &e) {
        e.show();
        e.activateWindow();
        e.edtcode->setFocus();
        QTest::keyClick(e.edtcode, Qt::Key_Return);
        afterEnter = focusName(&e);
        // Enter moves on from an ordinary box but must stay in the memo, where it starts a new
        // line; moving on there would make a second line impossible to type.
        e.Mem->setFocus();
        QTest::keyClick(e.Mem, Qt::Key_Return);
        afterMemoEnter = focusName(&e);
        fill(e, "C1", "一号");
        // Sent to the name box and not to the dialog, since the shortcut has to work while a box
        // holds the focus.
        QTest::keyClick(e.edtName, Qt::Key_S, Qt::ControlModifier);
        e.hide();
    });
    click("tbNew");
    EXPECT_EQ(afterEnter, "edtName");
    EXPECT_EQ(afterMemoEnter, "Mem");
    EXPECT_EQ(partners(pkClient), 1);

    answerEditor([this](TfrmCltEdit &e) {
        e.edtName->setText("改名");
        prompts.answerYes(); // give the change up
        QTest::keyClick(e.edtName, Qt::Key_Escape);
        EXPECT_EQ(e.result(), QDialog::Rejected);
    });
    // Raises the grid's double-click signal directly, which opens the editor on the current row
    // just as tbEdit does. The queued steps run inside this line, and the name read after it shows
    // that Escape dropped the change.
    Q_EMIT grid()->doubleClicked(grid()->model()->index(0, 1));
    EXPECT_EQ(scalarText("select F_Name from t_client"), "一号");
}

TEST_F(Partners, LayoutIsSavedUnderTheKindsKeyAndExportRunsOnAnEmptyList) {
    open(pkClient);
    // Moves the name from place 1 to place 0, so a layout that was saved can be told from one that
    // was not: 1 must remain after the no, and 0 must be stored after the yes.
    grid()->moveColumn(grid()->findColumn("F_Name"), 0);
    prompts.answerNo();
    child<QAction>("N2")->trigger();
    EXPECT_EQ(count("select F_Order from cfg_Grid where F_name='cltman' and F_fieldname='F_Name'"),
              1);
    prompts.answerYes();
    child<QAction>("N2")->trigger();
    EXPECT_EQ(prompts.messages().last(), "真的要保存当前网格设置吗？");
    EXPECT_EQ(count("select F_Order from cfg_Grid where F_name='cltman' and F_fieldname='F_Name'"),
              0);
    // The same field under the supplier key keeps its place 1, so the save wrote only the layout
    // of the kind on display.
    EXPECT_EQ(count("select F_Order from cfg_Grid where F_name='supman' and F_fieldname='F_Name'"),
              1);

    ASSERT_EQ(rows()->recordCount(), 0);
    QString offered;
    prompts.answerDialog([&offered, this](QDialog *d) {
        auto *fd = static_cast<QFileDialog *>(d);
        offered = QFileInfo(fd->selectedFiles().value(0)).fileName();
        // The name is chosen without an ending, and the file looked for afterwards is
        // clients.xlsx, so the ending has to be added on the way.
        fd->selectFile(dataFolder() + "clients");
        return int(QDialog::Accepted);
    });
    prompts.answerNo();
    click("tbExport");
    EXPECT_EQ(offered, "客户资料列表.xlsx");
    EXPECT_TRUE(QFile::exists(dataFolder() + "clients.xlsx"));
}

TEST_F(Partners, SalesmanAndTypeListsAreReadWhenTheirBoxIsEntered) {
    sql("insert into t_employee(F_Code, F_Name, F_Flag) values('01','张三',0),('02','离职者',1)");
    sql("insert into t_code(F_type, F_name) values('suptype','原料'),('clttype','批发')");
    open(pkSupplier);
    QStringList salesmen, types;
    answerEditor([&](TfrmCltEdit &e) {
        // Typed before the list is read, to show that filling the box leaves the user's own text
        // alone, even one the list does not contain.
        e.cbbType->setEditText("自填");
        // The lists are read on focus-in, so that event is sent by hand to each box; sent
        // directly, it needs no visible or active window.
        for (QComboBox *box : {e.cbbEmpName, e.cbbType}) {
            QFocusEvent in(QEvent::FocusIn);
            QApplication::sendEvent(box, &in);
        }
        for (int i = 0; i < e.cbbEmpName->count(); ++i)
            salesmen << e.cbbEmpName->itemText(i);
        for (int i = 0; i < e.cbbType->count(); ++i)
            types << e.cbbType->itemText(i);
        EXPECT_EQ(e.cbbType->currentText(), "自填");
    });
    click("tbNew");
    // 离职者 carries F_Flag 1 and is not offered, and the supplier editor gets the suptype entry
    // alone.
    EXPECT_EQ(salesmen, QStringList({"张三"}));
    EXPECT_EQ(types, QStringList({"原料"}));
}

TEST_F(Partners, AChangeKeepsTheStoredOpeningAmounts) {
    // Three and four decimals are more than a spin box with two could hold. A save that wrote back
    // such rounded amounts would alter them although only the address was changed, so the values
    // are compared exactly below.
    addPartner(pkClient, "C1", "一号", {{"F_BegPrice", 0.015}, {"F_KPprice", 1.2345}});
    open(pkClient);
    answerEditor([](TfrmCltEdit &e) {
        e.edtAddress->setText("长街1号");
        e.Button1->click();
    });
    click("tbEdit");
    EXPECT_EQ(scalarText("select F_Address from t_client"), "长街1号");
    EXPECT_EQ(db::scalar("select F_BegPrice from t_client").toDouble(), 0.015);
    EXPECT_EQ(db::scalar("select F_KPprice from t_client").toDouble(), 1.2345);
}

// Every box reaches its own column, by the insert and by the change alike; a blank around a
// typed value is dropped but for the contact and the memo; the code and the kind stay as inserted.
TEST_F(Partners, EveryBoxIsStoredInItsColumnByTheInsertAndTheChange) {
    // Joins the columns into one text, so a value stored in the wrong column changes the
    // comparison. In SQLite a NULL makes the whole joined text NULL, so a column left unwritten
    // shows up as well.
    const char *columns = "F_Code||'|'||F_Name||'|'||F_Type||'|'||F_empName||'|'||F_LinkMan||'|'||"
                          "F_Phone||'|'||F_handPhone||'|'||F_fax||'|'||F_Postcode||'|'||F_Enrol||"
                          "'|'||F_Address||'|'||F_BegPrice||'|'||F_KPprice||'|'||F_bank||'|'||"
                          "F_account||'|'||F_ratecode||'|'||F_Email||'|'||F_homepage||'|'||F_Mem||"
                          "'|'||F_useFlag||'|'||F_operFlag";
    // Gives each box a value of its own: v tells the steps apart and n numbers the line edits from
    // 1 to 12. With v = 1 the contact gets 11, the phone 12 and the home page 112, while the
    // amounts become 1.5 and 1.25.
    auto fillAll = [](TfrmCltEdit &e, const QString &v) {
        e.edtcode->setText(" C" + v + " ");
        e.edtName->setText(" 名" + v + " ");
        e.cbbType->setEditText(" 类" + v + " ");
        e.cbbEmpName->setEditText(" 员" + v + " ");
        int n = 0;
        for (QLineEdit *box :
             {e.edtLinkman, e.edtphone, e.edthandphone, e.edtFax, e.edtPostcode, e.edtEnrol,
              e.edtAddress, e.edtbank, e.edtAccount, e.edtRateCode, e.edtEmail, e.edthomePage})
            box->setText(QStringLiteral(" %1%2 ").arg(v).arg(++n));
        e.ceBegPrice->setValue(v.toDouble() + 0.5);
        e.ceKPprice->setValue(v.toDouble() + 0.25);
        e.Mem->setPlainText(" 备注" + v + " ");
        e.cbUseFlag->setChecked(v == "2"); // a disabled partner leaves the list
    };
    open(pkClient);
    struct Step {
        QString value;
        const char *button;
        QString stored;
    } steps[] = {
        {"1", "tbNew",
         "C1|名1|类1|员1| 11 |12|13|14|15|16|17|1.5|1.25|18|19|110|111|112| 备注1 |0|1"},
        {"2", "tbEdit",
         "C1|名2|类2|员2| 21 |22|23|24|25|26|27|2.5|2.25|28|29|210|211|212| 备注2 |1|1"},
    };
    // The order of the steps counts. The change works on the row the insert left current, and it
    // is the change that disables the partner; disabled by the insert, the partner would be
    // missing from the list and tbEdit would have no row.
    for (const Step &step : steps) {
        answerEditor([&](TfrmCltEdit &e) {
            fillAll(e, step.value);
            e.Button1->click();
        });
        click(step.button);
        EXPECT_EQ(scalarText(QString("select %1 from t_client").arg(columns)), step.stored);
    }
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('/').toStdString();
}

TEST_F(Partners, ChangeModeNavigatorMovesTheListAndTheSaveReFinds) {
    addPartner(pkClient, "C1", "一号");
    addPartner(pkClient, "C2", "二号");
    addPartner(pkClient, "C3", "三号");
    open(pkClient);
    // Leaves the first row, so the editor opening on C2 shows that it takes the list's current
    // row.
    click("tbNext");
    answerEditor([](TfrmCltEdit &e) {
        EXPECT_FALSE(e.CheckBox1->isVisibleTo(&e));
        EXPECT_TRUE(e.DBNavigator1->isVisibleTo(&e));
        EXPECT_EQ(e.edtcode->text(), "C2");
        // The navigator moves the list's row and refills the boxes from it. The save further down
        // must therefore write to C1, the row reached last, and not to C2, with which the editor
        // was opened.
        e.nbLast->click();
        EXPECT_EQ(e.edtcode->text(), "C3");
        e.nbFirst->click();
        EXPECT_EQ(e.edtName->text(), "一号");
        e.edtName->setText("首号");
        e.Button1->click();
    });
    click("tbEdit");
    EXPECT_EQ(scalarText("select F_Name from t_client where F_Code='C1'"), "首号");
    // The list is read again after the save and has to find its place by code; the count of 3
    // shows that the change added no row.
    EXPECT_EQ(rows()->asString("F_Code"), "C1");
    EXPECT_EQ(rows()->recordCount(), 3);
}

TEST_F(Partners, WithoutTheRightTheEditorOnlyShowsAndNothingIsDeleted) {
    // Taken away before the list opens, so that both the window and the editor meet a session
    // without the right.
    session().CanEditPartners = false;
    addPartner(pkClient, "C1", "一号");
    open(pkClient);
    // Starts as true, so the check fails if the editor never opened.
    bool enabled = true;
    answerEditor([&enabled](TfrmCltEdit &e) { enabled = e.Button1->isEnabled(); });
    click("tbEdit");
    EXPECT_FALSE(enabled);
    EXPECT_FALSE(child<QToolButton>("tbDel")->isEnabled());
}

TEST_F(Partners, DeleteAsksWithTheKind) {
    addPartner(pkSupplier, "S1", "甲厂");
    addPartner(pkSupplier, "S2", "乙厂");
    open(pkSupplier);
    // Refused first and then confirmed. The question must name 甲厂, the current row, and of the two
    // suppliers only that one may go.
    prompts.answerConfirm(false);
    click("tbDel");
    EXPECT_EQ(prompts.shown.back().text, "真的要删除当前供应商名称为：“甲厂”的资料吗？");
    EXPECT_EQ(partners(pkSupplier), 2);
    prompts.answerConfirm(true);
    click("tbDel");
    EXPECT_EQ(listedCodes(), QStringList({"S2"}));

    open(pkClient);
    addPartner(pkClient, "C1", "丙店");
    // C1 was added after the list had been read, so the search is run again; without it tbDel
    // would have no current row to ask about.
    click("SpeedButton1");
    prompts.answerConfirm(false);
    click("tbDel");
    EXPECT_EQ(prompts.shown.back().text, "真的要删除当前客户名称为：“丙店”的资料吗？");
}

TEST_F(Partners, DeleteIsRefusedWhileADocumentOfItsKindNamesThePartner) {
    struct Case {
        int kind;
        QString use;     // a statement naming the partner 'X'
        QString message; // empty: deleted
    };
    // Whether a document blocks a delete depends on its table and flag as well as on the name: the
    // same DepotM row CGD1 holds back the supplier X but not the client X. The sign is read per
    // table, since flag 1 is a purchase in DepotM while in KPdepotM the purchase side is -1. The
    // lower-case x of CKP1 must still match the partner X.
    const Case cases[] = {
        {pkSupplier, "insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('CGD1',1,1,'X')",
         "此供应商资料已经被采购进货“CGD1”使用，不能删除！"},
        {pkSupplier, "insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('WRD1',8,1,'X')",
         "此供应商资料已经被委托加工入库“WRD1”使用，不能删除！"},
        {pkSupplier,
         "insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('CDD1',1,1,'X')",
         "此供应商资料已经被采购订单“CDD1”使用，不能删除！"},
        {pkSupplier, "insert into KPdepotM(F_code,F_flag,F_cltName) values('CKP1',-1,'x')",
         "此供应商资料已经被采购开票“CKP1”使用，不能删除！"},
        {pkSupplier,
         "insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_Client) values('FKD1',-1,-1,'X')",
         "此供应商资料已经被采购付款“FKD1”使用，不能删除！"},
        {pkClient, "insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('JCD1',-5,-1,'X')",
         "此客户资料已经被其他出库“JCD1”使用，不能删除！"},
        {pkClient,
         "insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('XDD1',-2,-1,'X')",
         "此客户资料已经被销售订单“XDD1”使用，不能删除！"},
        {pkClient, "insert into KPdepotM(F_code,F_flag,F_cltName) values('XKP1',1,'X')",
         "此客户资料已经被销售开票“XKP1”使用，不能删除！"},
        {pkClient, "insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_Client) values('YS1',8,1,'X')",
         "此客户资料已经被预收“YS1”使用，不能删除！"},
        // Documents of the other kind name another partner of the same name; a department or
        // the source depot of a transfer is no partner at all.
        {pkClient, "insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('CGD1',1,1,'X')",
         ""},
        {pkSupplier,
         "insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('XSD1',-2,-1,'X')", ""},
        {pkSupplier,
         "insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('LCD1',-3,-1,'X')", ""},
        {pkClient, "insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client) values('DBD1',10,1,'X')",
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.use.toStdString());
        // All five tables are emptied for each case, so one document and one partner remain and no
        // earlier row can cause the refusal.
        for (const char *t : {"DepotM", "ddDepotM", "KPdepotM", "cashPayM", "t_client"})
            sql(QString("delete from %1").arg(t));
        addPartner(c.kind, "P1", "X");
        sql(c.use);
        open(c.kind);
        prompts.clear();
        // A confirmation is queued only where the delete should go through. A refusal comes in
        // place of the question, so an answer queued for it would never be used up.
        if (c.message.isEmpty())
            prompts.answerConfirm(true);
        click("tbDel");
        if (c.message.isEmpty()) {
            EXPECT_EQ(partners(c.kind), 0);
            continue;
        }
        EXPECT_EQ(prompts.messages(), QStringList({c.message}));
        EXPECT_EQ(prompts.shown.back().kind, 3);
        EXPECT_EQ(partners(c.kind), 1);
    }
}

TEST_F(Partners, EditorFromThePickerSavesAndReopensThePickerList) {
    addPartner(pkClient, "C1", "一号");
    TDlgCltXz picker;
    picker.PartnerKind = pkClient;
    // The test builds the picker itself, so it also sets the global that names the picker in use.
    // Listing once beforehand gives the count of 1 against which the 2 after the save is measured.
    DlgCltXz = &picker;
    picker.ListPartners();
    ASSERT_EQ(picker.QryTable->recordCount(), 1);
    answerEditor([](TfrmCltEdit &e) {
        EXPECT_TRUE(e.FromPicker);
        EXPECT_FALSE(e.CheckBox1->isVisibleTo(&e));
        EXPECT_FALSE(e.DBNavigator1->isVisibleTo(&e));
        fill(e, "C2", "二号");
        e.Button1->click();
    });
    // The kind is passed in by the caller, and the last argument shows up in the editor as
    // FromPicker. No list window is open here, so the save has to manage with the picker alone and
    // read its list again.
    EXPECT_EQ(EditPartnerRecord(&picker, nullptr, pkClient, 0, true), QDialog::Accepted);
    EXPECT_EQ(picker.QryTable->recordCount(), 2);
}

} // namespace
