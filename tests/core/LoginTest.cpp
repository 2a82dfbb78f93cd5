/*
 * Drives the login window through ShowLogin with scripted input and checks the result, the
 * messages, the session fields and the actions, menus and groups that become visible. SetUp adds
 * roles and operators whose disabled flags and rights the cases rely on; code 000 is used as well
 * but is not added there. The answers have to be queued with scriptLogin or prompts.answerDialog
 * before ShowLogin is called, because the dialog is worked through inside that call. Tests that
 * look at menus create FrmMain before logging in, while the others check the session alone.
 */
#include "ShellFixture.h"

#include "core/Rights.h"
#include "core/WindowDispatch.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QMdiArea>

namespace {

const QString Retry = "用户名或密码不正确，请重新输入！";

class LoginTest : public ShellTest {
protected:
    // The two disabled cases are kept apart: 002 carries the flag itself within the good role R1,
    // while 003 is a plain operator whose role R9 carries it. Outcomes expects the same refusal
    // for both.
    void SetUp() override {
        ShellTest::SetUp();
        addRole("R1", {614});
        addRole("R9", {201}, true);
        addOperator("001", "张三", "secret", "R1");
        addOperator("002", "李四", "pw", "R1", true);
        addOperator("003", "王五", "pw", "R9");
    }
};

TEST_F(LoginTest, Outcomes) {
    struct Case {
        const char *name;
        bool reLogin;
        QString code;
        QStringList passwords; // one click of 确定 each; 取消 when the window is still open
        bool loggedIn;
        // Filled through the pointer handed to scriptLogin. The cases expect true for a failed
        // login at start-up and false for a failed re-login, where the program goes on.
        bool terminated;
        QStringList messages;
        QString operatorAfter;
    };
    const QStringList none;
    // A case whose passwords run out with the window still open ends by cancelling. "SECRET", for
    // instance, gives one Retry message, then the cancel, which at start-up terminates. An empty
    // password list cancels at once, so no message is expected.
    const Case cases[] = {
        {"super user with the empty password", false, "000", {""}, true, false, none, "000"},
        {"blanks around the password are ignored",
         false,
         "001",
         {"  secret "},
         true,
         false,
         none,
         "001"},
        {"third failure still retries, then the right one",
         false,
         "001",
         {"a", "b", "c", "secret"},
         true,
         false,
         {Retry, Retry, Retry},
         "001"},
        {"fourth failure at start-up ends the program",
         false,
         "001",
         {"a", "b", "c", "d"},
         false,
         true,
         {Retry, Retry, Retry, "非法操作员!"},
         ""},
        {"fourth failure at re-login keeps the operator",
         true,
         "001",
         {"a", "b", "c", "d"},
         false,
         false,
         {Retry, Retry, Retry, "更换操作员失败!"},
         "000"},
        {"cancel at start-up ends the program", false, "001", {}, false, true, none, ""},
        {"cancel at re-login keeps the operator", true, "001", {}, false, false, none, "000"},
        {"passwords are case-sensitive", false, "001", {"SECRET"}, false, true, {Retry}, ""},
        {"empty code", false, "", {""}, false, true, {"请选择用户！"}, ""},
        {"unknown operator",
         false,
         "999",
         {""},
         false,
         true,
         {"此操作员并不存在，请重新选择操作员！"},
         ""},
        {"disabled operator",
         false,
         "002",
         {"pw"},
         false,
         true,
         {"此操作员已被禁用，不能登录！"},
         ""},
        {"operator of a disabled role",
         false,
         "003",
         {"pw"},
         false,
         true,
         {"此操作员已被禁用，不能登录！"},
         ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the state before the login: a re-login needs an operator who can be kept, a
        // start-up has none. It also wipes what the previous case left behind.
        session().CurOperatorCode = c.reLogin ? "000" : "";
        // The recorder is shared by all cases, so without this the messages of earlier cases would
        // be compared too.
        prompts.clear();
        bool terminated = false;
        scriptLogin(c.code, c.passwords, &terminated);
        EXPECT_EQ(ShowLogin(c.reLogin), c.loggedIn);
        EXPECT_EQ(terminated, c.terminated);
        EXPECT_EQ(prompts.messages(), c.messages);
        EXPECT_EQ(session().CurOperatorCode, c.operatorAfter);
    }
}

TEST_F(LoginTest, WindowOffersTheLastOperatorAndLooksUpNames) {
    // Has to be written before the window is built: both boxes are checked straight after
    // construction, with no show or event loop in between.
    ini->writeString("Config", "CurOperCode", "001");
    TfrmOperLogin login;
    EXPECT_EQ(login.edtOperCode->text(), "001");
    EXPECT_EQ(login.edtOperName->text(), "张三");
    EXPECT_EQ(login.edtPassWord->echoMode(), QLineEdit::Password);
    EXPECT_EQ(login.windowTitle(), "登录窗口");

    login.edtOperCode->setText("000");
    // Leaving the code box is what triggers the name lookup. The event is sent directly, so the
    // window needs neither to be shown nor to hold the real focus, and the name can be checked on
    // the next line.
    QFocusEvent leave(QEvent::FocusOut);
    QCoreApplication::sendEvent(login.edtOperCode, &leave);
    EXPECT_EQ(login.edtOperName->text(), "系统管理员");
    // No operator has this code; the name must be emptied, not left at the one found before.
    login.edtOperCode->setText("998");
    QCoreApplication::sendEvent(login.edtOperCode, &leave);
    EXPECT_EQ(login.edtOperName->text(), "");

    // Esc and the window manager's close leave the window open: only its buttons close it.
    login.reject();
    EXPECT_FALSE(login.Finished());
    EXPECT_FALSE(login.close());
}

TEST_F(LoginTest, EnterWalksToThePasswordWhereItLogsIn) {
    QStringList walk;
    // The lambda runs later, inside ShowLogin, and fills walk by reference.
    prompts.answerDialog([&walk](QDialog *d) {
        auto *login = static_cast<TfrmOperLogin *>(d);
        login->show();
        login->activateWindow();
        // EXPECT, not ASSERT: a fatal assertion returns without a value, which this lambda cannot
        // do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(login));
        login->edtOperCode->setFocus();
        login->edtOperCode->setText("001");
        // One Enter for each of the three boxes. The bound ends the test even if an Enter fails to
        // move the focus or to log in.
        for (int i = 0; i < 3 && !login->Finished(); ++i) {
            walk << QApplication::focusWidget()->objectName();
            if (QApplication::focusWidget() == login->edtPassWord)
                login->edtPassWord->setText("secret");
            // The key goes to whichever widget holds the focus, so the recorded walk shows where
            // the previous Enter really led.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        return login->result();
    });
    EXPECT_TRUE(ShowLogin(false));
    EXPECT_EQ(walk, QStringList({"edtOperCode", "edtOperName", "edtPassWord"}));
    EXPECT_EQ(session().CurOperatorCode, "001");
}

TEST_F(LoginTest, ReLoginChangesOnlyTheOperator) {
    // A complete first login, so that the second one has a filled session to change.
    scriptLogin("000", {""});
    ASSERT_TRUE(ShowLogin(false));
    EXPECT_EQ(session().PriceHiddenSuffix, "");
    EXPECT_EQ(visibleActions().size(), 121u);

    // Set by hand after the first login. If the re-login loaded the settings again, these values
    // would be lost and the checks at the end would fail.
    session().QtyDecimals = 4;
    session().PageRows = 9;
    session().AutoBackupMode = abOnMondays;
    // Changed before 001 logs in, so the rights checked below must come from the database at that
    // login.
    sql("update OperList set F_new = 1, F_price = 0 where F_Code = '001'");
    scriptLogin("001", {"secret"});
    ASSERT_TRUE(ShowLogin(true));

    EXPECT_EQ(session().CurOperatorCode, "001");
    EXPECT_EQ(session().CurOperName, "张三");
    EXPECT_EQ(session().CurRoleCode, "R1");
    EXPECT_TRUE(session().CanNew);
    EXPECT_FALSE(session().CanEdit);
    EXPECT_FALSE(session().CanSeePrices);
    EXPECT_EQ(session().PriceHiddenSuffix, "1");
    // Down from 121 to the single right of R1: a re-login also hides what the previous operator
    // could see.
    EXPECT_EQ(visibleActions(), std::set<int>{614});
    EXPECT_EQ(session().QtyDecimals, 4);
    EXPECT_EQ(session().PageRows, 9);
    EXPECT_EQ(session().AutoBackupMode, int(abOnMondays));
    // A second IniFile reads the file itself, which shows that the new operator was written out.
    EXPECT_EQ(ui::IniFile(dataFolder() + "config.ini").readString("config", "CurOperCode"), "001");
}

TEST_F(LoginTest, RightsGiveTheVisibleActionsMenusAndGroups) {
    struct Case {
        const char *name;
        QString code;
        std::vector<int> rights;
        std::set<QString> menus;
        std::set<QString> groups;
        bool import;
    };
    // Menus and groups follow from the rights: 302 and 705 open mi300 and mi700 with their groups,
    // while 106 and 107 open mi100 but no group. The import menu stays hidden in each case, even
    // with 106 and 107.
    const Case cases[] = {
        {"only 614", "101", {614}, {"mi600"}, {"rzg600"}, false},
        {"only 633", "102", {633}, {"mi600"}, {"rzg600"}, false},
        {"import rights without the super user", "103", {106, 107}, {"mi100"}, {}, false},
        {"purchase and cash", "104", {302, 705}, {"mi300", "mi700"}, {"rzg300", "rzg700"}, false},
        {"no rights at all", "105", {}, {}, {}, false},
    };
    // One window serves all cases, so each login must also hide what the one before it showed; the
    // last case, without rights, has to end with nothing visible.
    FrmMain = new TFrmMain;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        addRole("P" + c.code, c.rights);
        addOperator(c.code, "操作员" + c.code, "", "P" + c.code);
        scriptLogin(c.code, {""});
        ASSERT_TRUE(ShowLogin(false));

        EXPECT_EQ(visibleActions(), std::set<int>(c.rights.begin(), c.rights.end()));
        // Compares the action in the window with the visibility kept in the actions table, so the
        // two cannot drift apart.
        for (const actions::ActionInfo &a : actions::all())
            EXPECT_EQ(FrmMain->Action(a.number)->isVisible(), actions::isVisible(a.number))
                << a.number;
        std::set<QString> menus, groups;
        for (const actions::MenuDef &m : actions::menus())
            if (FrmMain->Menu(m.objectName)->menuAction()->isVisible())
                menus.insert(m.objectName);
        // isHidden is asked because the main window is not shown here: isVisible would be false
        // for every widget inside it.
        for (const actions::GroupDef &g : actions::groups())
            if (!FrmMain->RzGroupBar1->findChild<QWidget *>(g.objectName)->isHidden())
                groups.insert(g.objectName);
        EXPECT_EQ(menus, c.menus);
        EXPECT_EQ(groups, c.groups);
        EXPECT_EQ(FrmMain->Menu("nImport")->menuAction()->isVisible(), c.import);
        EXPECT_FALSE(FrmMain->findChild<QAction *>("miSQL")->isVisible());
        // True only for the first case, whose rights are exactly 614.
        EXPECT_EQ(ActionRight(614), c.rights == std::vector<int>{614});
    }
}

TEST_F(LoginTest, SuperUserSeesEverything) {
    FrmMain = new TFrmMain;
    scriptLogin("000", {""});
    ASSERT_TRUE(ShowLogin(false));
    // No role was set up for 000 in this fixture, yet the full count is visible.
    EXPECT_EQ(visibleActions().size(), 121u);
    for (const actions::MenuDef &m : actions::menus())
        EXPECT_TRUE(FrmMain->Menu(m.objectName)->menuAction()->isVisible())
            << m.objectName.toStdString();
    EXPECT_TRUE(FrmMain->Menu("nImport")->menuAction()->isVisible());
    EXPECT_TRUE(FrmMain->findChild<QAction *>("miSQL")->isVisible());
    EXPECT_EQ(FrmMain->StatusPanel(1)->text(), " 系统管理员");
}

} // namespace
