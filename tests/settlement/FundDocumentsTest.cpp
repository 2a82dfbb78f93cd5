/*
 * Drives the list and editor windows for account transfers (701), other incomes (702) and expenses
 * (703), and checks both the prompts shown and the rows left in cashPayM. A test stores documents
 * with addDocument, opens a list with openList, queues the steps for the next editor with
 * inEditor, and then clicks a toolbar button that opens that editor and runs them. Steps and
 * prompt answers therefore have to be queued before the click that needs them. The three kinds
 * share one table and are told apart by F_Flag: 2 for transfers, 3 for incomes and -4 for
 * expenses.
 */
#include "../basedata/MasterDataFixture.h"

#include "basedata/CheckDatePicker.h"
#include "core/ActionRegistry.h"
#include "core/NumberBox.h"
#include "settlement/FrmFundDocEdit.h"
#include "settlement/FrmFundDocMan.h"
#include "settlement/RegisterActions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

// Asked when an editor holding a refused change is closed.
const QString kDiscard = QStringLiteral("当前资料尚未保存，放弃修改吗？");

// The dashed form is what the date columns hold, the compact form is what document numbers
// contain: on 2026-03-10 the first income is SRD20260310001. Both are computed once, when the test
// program starts.
const QString today = QDate::currentDate().toString("yyyy-MM-dd");
const QString day = QDate::currentDate().toString("yyyyMMdd");

// Fixture shared by the tests below. The window member always points at the list opened last, and
// a test that needs a freshly built list deletes it before calling openList again.
class FundDocuments : public MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // The names matter more than the codes here: documents store the handler and the account
        // by name, so the tests type and compare these texts.
        sql("insert into t_employee(F_Code,F_Name,F_Flag) values('01','张三',0),('02','李四',0)");
        sql("insert into t_Account(F_Code,F_Name,F_Flag) values('001','现金',0),"
            "('002','工行',0),('003','农行',0)");
    }

    // The list of action 701 (transfer), 702 (income) or 703 (expense), as the menu opens it.
    void openList(int action) {
        // The action is made visible just for the open call and hidden again afterwards, so the
        // change does not linger in the registry for later code.
        registerSettlementActions();
        actions::setVisible(action, true);
        actions::open(action, nullptr);
        actions::setVisible(action, false);
        // The three window pointers have different types, so each is cast to QWidget to give the
        // conditional one common type. Any action other than 701 and 702 ends up at the expense
        // list.
        window = action == 701   ? static_cast<QWidget *>(frmAccountMoveMan.data())
                 : action == 702 ? static_cast<QWidget *>(frmOtherEnterMan.data())
                                 : static_cast<QWidget *>(frmOtherOutMan.data());
    }
    // The next editor runs act.
    void inEditor(std::function<void(TfrmFundDocEdit &)> act) {
        // The steps run later, while the click that opens the editor is still in progress.
        // Variables they capture by reference therefore hold their results once that click
        // returns.
        answerWith<TfrmFundDocEdit>(std::move(act));
    }
    // Sets the handler, account and amount without saving, so a caller can change further fields
    // before it clicks Button1. The handler is entered untrimmed, which lets a test pass blanks on
    // purpose.
    static void fill(TfrmFundDocEdit &e, const QString &handler, double amount,
                     const QString &account = "现金") {
        e.cbbEmpName->setEditText(handler);
        e.cbbAccount->setEditText(account);
        e.ceTotalPrice->setValue(amount);
    }
    // A stored money document of any kind.
    void addDocument(const QString &code, int flag, int sign, double amount, bool audited = false,
                     const QString &account = "现金") {
        // The amount is bound to both F_TotalPrice and F_SKprice, and the sign goes separately
        // into F_OperFlag. An unaudited document gets an empty auditor and a NULL audit day, an
        // audited one the fixed day 2026-01-05, which cannot be mistaken for a stamp of today.
        sql("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_EmpName,F_Account,"
            "F_TotalPrice,F_SKprice,F_CheckFlag,F_Auditer,F_Date) "
            "values(:c,:f,:s,:d,'张三',:a,:t,:t,:k,:u,:day)",
            {{"c", code},
             {"f", flag},
             {"s", sign},
             {"d", today},
             {"a", account},
             {"t", amount},
             {"k", audited ? 1 : 0},
             {"u", audited ? "王五" : ""},
             {"day", audited ? "2026-01-05" : QVariant()}});
    }
    // A widget placed on a QToolBar is shown and hidden through the QAction that wraps it, so the
    // action is asked rather than the button.
    bool visibleOnBar(const char *name) const {
        auto *bar = child<QToolBar>("ToolBar1");
        for (QAction *a : bar->actions())
            if (bar->widgetForAction(a) == child<QToolButton>(name))
                return a->isVisible();
        // A button that has no action on the bar counts as hidden too.
        return false;
    }
};

// With CheckBox1 ticked the editor stays open after a save and proposes the next number, so one
// click on tbNew yields two documents. The number has to be read before each save, because the
// save replaces it in the edit box.
TEST_F(FundDocuments, TwoSavesFromOneEditorGetConsecutiveNumbersAndTheListSitsOnTheSecond) {
    session().CurOperName = "赵六";
    openList(702);
    EXPECT_EQ(window->windowTitle(), "其他收入管理");
    QStringList numbers;
    QString afterSecond;
    inEditor([&](TfrmFundDocEdit &e) {
        EXPECT_EQ(e.windowTitle(), "其他收入记录 - 新增");
        EXPECT_TRUE(e.CheckBox1->isVisibleTo(&e));
        EXPECT_FALSE(e.DBNavigator1->isVisibleTo(&e));
        e.CheckBox1->setChecked(true);
        // The blanks around the first handler are there to prove trimming: the stored name is
        // compared without them further down, while the memo must keep its blanks.
        for (const char *handler : {" 张三 ", "李四"}) {
            numbers << e.edtCode->text();
            fill(e, handler, 100.5);
            e.cbbPayMode->setEditText("现金");
            e.Mem->setPlainText(" 利息 ");
            e.Button1->click();
        }
        // The third number is merely proposed. Closing with Button2 stores nothing for it, and as
        // no values were entered since the last save, no discard question appears.
        afterSecond = e.edtCode->text();
        e.Button2->click();
    });
    click("tbNew");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
    EXPECT_EQ(numbers, QStringList({"SRD" + day + "001", "SRD" + day + "002"}));
    EXPECT_EQ(afterSecond, "SRD" + day + "003");
    EXPECT_EQ(listedCodes(), numbers);
    // The list must have been reloaded and moved to the document saved last, not left on the first
    // row.
    EXPECT_EQ(rows()->asString("F_Code"), numbers[1]);
    EXPECT_EQ(statusPanel(2), "记录数：2");

    // Stored as the income kind, handler trimmed, memo as typed, no audit day until audited.
    db::Statement q("select F_Flag,F_OperFlag,F_EmpName,F_Maker,F_TotalPrice,F_SKprice,F_Mem,"
                    "F_client,F_MakeDate,F_Date is null,F_CheckFlag from cashPayM where F_Code = "
                    ":c");
    q.bind("c", numbers[0]);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString(), "张三");
    EXPECT_EQ(q.value(3).toString(), "赵六");
    EXPECT_EQ(q.value(4).toDouble(), 100.5);
    EXPECT_EQ(q.value(5).toDouble(), 100.5);
    EXPECT_EQ(q.value(6).toString(), " 利息 ");
    EXPECT_EQ(q.value(7).toString(), "");
    EXPECT_EQ(q.value(8).toString(), today);
    // The query selects "F_Date is null", so 1 means that no audit day is stored yet.
    EXPECT_EQ(q.value(9).toInt(), 1);
    EXPECT_EQ(q.value(10).toInt(), 0);

    // Without 连续新增 the editor closes after the save.
    int result = -1;
    // The result starts at -1, which is no dialog result, so the check after the click also fails
    // if the editor never ran.
    inEditor([&](TfrmFundDocEdit &e) {
        fill(e, "张三", 1);
        e.Button1->click();
        result = e.result();
    });
    click("tbNew");
    EXPECT_EQ(result, QDialog::Accepted);
    // Two documents from the first editor and one from this one.
    EXPECT_EQ(count("select count(*) from cashPayM"), 3);
}

// Numbers must be unique across all kinds in cashPayM, not just within the kind being edited. A
// collision is resolved silently by taking the next free number of the document's own kind.
TEST_F(FundDocuments, ATypedNumberThatAnyMoneyDocumentCarriesGivesWayToTheNextOfItsKind) {
    addDocument("SKD" + day + "001", 1, 1, 10);   // a customer receipt
    // Just one expense exists, yet the proposal is 005: numbering continues from the highest
    // number of the day, 004, and does not count rows.
    addDocument("ZCD" + day + "004", -4, -1, 10); // an expense of today
    openList(703);
    inEditor([&](TfrmFundDocEdit &e) {
        EXPECT_EQ(e.edtCode->text(), "ZCD" + day + "005");
        // This number belongs to a receipt with F_Flag 1, so a check limited to expenses would
        // miss it and store a duplicate.
        e.edtCode->setText("SKD" + day + "001");
        fill(e, "张三", 20);
        e.Button1->click();
    });
    click("tbNew");
    EXPECT_EQ(count("select count(*) from cashPayM where F_Flag = -4 and F_Code = :c",
                    {{"c", "ZCD" + day + "005"}}),
              1);
    EXPECT_EQ(rows()->asString("F_Code"), "ZCD" + day + "005");

    // A number nobody carries is kept as typed.
    inEditor([&](TfrmFundDocEdit &e) {
        // The typed text does not follow the usual prefix, day and counter pattern, which shows
        // that a free number is not forced into it.
        e.edtCode->setText("ZCD-手工-1");
        fill(e, "张三", 20);
        e.Button1->click();
    });
    click("tbNew");
    EXPECT_EQ(count("select count(*) from cashPayM where F_Code = 'ZCD-手工-1'"), 1);
}

// Runs one save per case and compares the exact list of prompts. The last three cases pin down
// what is allowed: a negative amount, a missing account, and a transfer from an account to itself.
TEST_F(FundDocuments, SaveRefusesABlankHandlerAndAZeroAmountOnly) {
    struct Case {
        int action;
        QString handler;
        double amount;
        QString account, outAccount;
        QString message; // empty: saved
    };
    const Case cases[] = {
        {702, "  ", 10, "现金", "", "帐户经手人不能为空！"},
        {702, "张三", 0, "现金", "", "金额不能为零！"},
        {703, "张三", -50, "现金", "", ""},
        {701, "张三", 500, "", "", ""},
        {701, "张三", 30, "工行", "工行", ""},
    };
    for (const Case &c : cases) {
        // Each case starts from an empty table and a newly built list, so the count of 0 or 1
        // afterwards comes from this case alone.
        sql("delete from cashPayM");
        delete window.data();
        openList(c.action);
        prompts.clear();
        QWidget *focused = nullptr;
        inEditor([&](TfrmFundDocEdit &e) {
            e.show();
            fill(e, c.handler, c.amount, c.account);
            // The box is tested for null first, since the same steps also run for kinds whose
            // editor may not have an outgoing account.
            if (e.cbbOutAccount)
                e.cbbOutAccount->setEditText(c.outAccount);
            e.Button1->click();
            focused = e.focusWidget();
            if (!c.message.isEmpty()) {
                // A refusal must put the focus on the field to correct: the handler box when the
                // handler is blank after trimming, otherwise the amount.
                EXPECT_EQ(focused, c.handler.trimmed().isEmpty()
                                       ? static_cast<QWidget *>(e.cbbEmpName)
                                       : static_cast<QWidget *>(e.ceTotalPrice));
                // The answer is queued before Button2 is clicked, because closing an editor with
                // unsaved values asks the discard question at once.
                prompts.answerYes(); // give the refused document up
                e.Button2->click();
            }
        });
        click("tbNew");
        const std::string label = c.message.isEmpty() ? "saved" : c.message.toStdString();
        // A refused save leaves two prompts, the refusal and the discard question from closing; a
        // successful one leaves none.
        const QStringList expected =
            c.message.isEmpty() ? QStringList() : QStringList{c.message, kDiscard};
        EXPECT_EQ(prompts.messages(), expected) << label;
        EXPECT_EQ(count("select count(*) from cashPayM"), c.message.isEmpty() ? 1 : 0) << label;
        if (c.message.isEmpty()) {
            // The amount is stored with the sign it was typed with, so -50 comes back as -50.
            EXPECT_EQ(db::scalar("select F_TotalPrice from cashPayM").toDouble(), c.amount);
            EXPECT_EQ(scalarText("select coalesce(F_OutAccount,'') from cashPayM"), c.outAccount);
        }
    }
}

// Walks one transfer through its whole life: refused unaudit, audit declined and accepted,
// refusals while audited, unaudit, and deletion. The steps build on each other, so their order
// matters.
TEST_F(FundDocuments, AuditStampsTheDayAndAuditorAndUnauditKeepsTheDay) {
    addDocument("ZZD" + day + "001", 2, 1, 500);
    openList(701);
    click("tbFcheck");
    EXPECT_EQ(prompts.lastMessage(), "此单据不需要反审核！");

    // Declining the question must leave the flag at 0; only the second click, answered with yes,
    // writes the audit.
    prompts.answerNo();
    click("tbCheck");
    EXPECT_EQ(count("select F_CheckFlag from cashPayM"), 0);
    prompts.answerYes();
    click("tbCheck");
    EXPECT_EQ(prompts.messages().last(), "审核记帐以后，单据不能再修改，真的要审核记帐吗？");
    EXPECT_EQ(count("select F_CheckFlag from cashPayM"), 1);
    EXPECT_EQ(scalarText("select F_Auditer from cashPayM"), "系统管理员");
    EXPECT_EQ(scalarText("select F_Date from cashPayM"), today);
    const int dayColumn = rows()->fieldIndex("F_Date");
    EXPECT_EQ(rows()->displayTextAt(0, dayColumn), today);

    // Audited: no second audit, no change, no delete.
    const struct {
        const char *button;
        QString message;
    } refusals[] = {{"tbCheck", "此单据已经审核！"},
                    {"tbEdit", "此单据已经审核，不能再修改！"},
                    {"tbDel", "此单据已经审核，不能再删除！"}};
    // Comparing the whole prompt list with a single message shows that each button refuses
    // straight away, without first asking its confirmation question or opening an editor.
    for (const auto &r : refusals) {
        prompts.clear();
        click(r.button);
        EXPECT_EQ(prompts.messages(), QStringList{r.message}) << r.button;
        EXPECT_EQ(prompts.shown.back().kind, 2) << r.button;
    }
    EXPECT_EQ(count("select count(*) from cashPayM"), 1);

    prompts.answerYes();
    click("tbFcheck");
    EXPECT_EQ(prompts.messages().last(), "此单据已经经过审核，真的要反审核此单吗？");
    EXPECT_EQ(count("select F_CheckFlag from cashPayM"), 0);
    // Unaudit resets the flag and empties the auditor but leaves F_Date alone, so the day stays
    // visible in the list although the document is unaudited again.
    EXPECT_EQ(scalarText("select F_Auditer from cashPayM"), "");
    EXPECT_EQ(scalarText("select F_Date from cashPayM"), today);
    EXPECT_EQ(rows()->displayTextAt(0, dayColumn), today);

    // Unaudited again: deleted after the question.
    prompts.answerNo();
    // The question names the document, so the operator sees which one would go. The row must
    // survive a no and disappear after a yes.
    click("tbDel");
    EXPECT_EQ(prompts.messages().last(), "真的要删除当前帐户转帐单 ZZD" + day + "001吗？");
    EXPECT_EQ(count("select count(*) from cashPayM"), 1);
    prompts.answerYes();
    click("tbDel");
    EXPECT_EQ(count("select count(*) from cashPayM"), 0);
    EXPECT_EQ(statusPanel(2), "记录数：0");
}

// Two stored values have to look the same in the list: a NULL audit day from the first document
// and the date 1900-08-14 from the second.
TEST_F(FundDocuments, AnUnauditedDayShowsBlank) {
    addDocument("ZZD" + day + "001", 2, 1, 500);
    sql("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_Date) values('ZZD2',2,1,'1900-08-14')");
    openList(701);
    const int dayColumn = rows()->fieldIndex("F_Date");
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(rows()->displayTextAt(row, dayColumn), "") << row;
}

// Another workstation audits or deletes a document after this list showed it unaudited.
TEST_F(FundDocuments, ChangesOfAnotherWorkstationAreSeenWhenWriting) {
    addDocument("SRD" + day + "001", 3, 1, 80);
    openList(702);
    // The row is changed directly in the database without a refresh, so the list still holds it as
    // unaudited. The refusals can only come from reading the stored flag again at the moment of
    // writing.
    sql("update cashPayM set F_CheckFlag = 1");
    click("tbDel");
    EXPECT_EQ(prompts.lastMessage(), "此单据已经审核，不能再删除！");
    // Going by its stale row, the list may still ask the audit question; the queued yes lets it go
    // on to the check that refuses.
    prompts.answerYes();
    click("tbCheck");
    EXPECT_EQ(prompts.lastMessage(), "此单据已经审核！");

    // The editor opened before the audit refuses its save.
    sql("update cashPayM set F_CheckFlag = 0");
    // Button1 reloads the list, so it shows the document as unaudited and lets the editor open.
    click("Button1");
    prompts.clear();
    inEditor([&](TfrmFundDocEdit &e) {
        // The audit lands while the editor is already open, so a check made at opening is not
        // enough. The new amount 90 must be refused and 80 must remain.
        sql("update cashPayM set F_CheckFlag = 1");
        e.ceTotalPrice->setValue(90);
        e.Button1->click();
        prompts.answerYes();
        e.Button2->click();
    });
    click("tbEdit");
    EXPECT_EQ(prompts.messages(), (QStringList{"此单据已经审核，不能再修改！", kDiscard}));
    EXPECT_EQ(db::scalar("select F_TotalPrice from cashPayM").toDouble(), 80);
}

// The editor opens on the first document, moves on to the second and saves there. The save must
// hit the document currently shown, not the one it was opened with.
TEST_F(FundDocuments, ChangeModeKeepsTheNumberAndStampsTheMaker) {
    addDocument("ZZD" + day + "001", 2, 1, 500);
    addDocument("ZZD" + day + "002", 2, 1, 70);
    session().CurOperName = "赵六";
    openList(701);
    int result = -1;
    inEditor([&](TfrmFundDocEdit &e) {
        EXPECT_EQ(e.windowTitle(), "帐户转帐记录 - 修改");
        EXPECT_TRUE(e.edtCode->isReadOnly());
        EXPECT_FALSE(e.CheckBox1->isVisibleTo(&e));
        EXPECT_TRUE(e.DBNavigator1->isVisibleTo(&e));
        EXPECT_EQ(e.edtCode->text(), "ZZD" + day + "001");
        e.nbNext->click();
        EXPECT_EQ(e.edtCode->text(), "ZZD" + day + "002");
        EXPECT_EQ(e.ceTotalPrice->value(), 70);
        e.cbbOutAccount->setEditText("工行");
        e.ceTotalPrice->setValue(75);
        e.Button1->click();
        result = e.result();
    });
    click("tbEdit");
    EXPECT_EQ(result, QDialog::Accepted);
    // addDocument leaves F_Maker unset, so the name found here comes from the save. F_SKprice has
    // to follow the total from 70 to 75, and as a real number it joins the text as 75.0.
    EXPECT_EQ(scalarText("select F_Maker||'/'||F_OutAccount||'/'||F_SKprice from cashPayM "
                         "where F_Code = :c",
                         {{"c", "ZZD" + day + "002"}}),
              "赵六/工行/75.0");
    EXPECT_EQ(rows()->asString("F_Code"), "ZZD" + day + "002");
}

// The list's own check on tbEdit sees only the row it stands on, so an audited document reached
// from inside the editor has to be caught when saving.
TEST_F(FundDocuments, TheNavigatorOntoAnAuditedDocumentRefusesTheSave) {
    addDocument("SRD" + day + "001", 3, 1, 50, true);
    addDocument("SRD" + day + "002", 3, 1, 60);
    openList(702);
    // Moves to the unaudited second document, since tbEdit would refuse the audited first one
    // before an editor opens.
    click("tbLast");
    inEditor([&](TfrmFundDocEdit &e) {
        e.nbFirst->click();
        EXPECT_EQ(e.edtCode->text(), "SRD" + day + "001");
        e.ceTotalPrice->setValue(55);
        e.Button1->click();
        prompts.answerYes();
        e.Button2->click();
    });
    click("tbEdit");
    EXPECT_EQ(prompts.messages(), (QStringList{"此单据已经审核，不能再修改！", kDiscard}));
    EXPECT_EQ(db::scalar("select F_TotalPrice from cashPayM where F_CheckFlag = 1").toDouble(), 50);
}

TEST_F(FundDocuments, AFailedSaveRollsBackAndKeepsTheEditorsValues) {
    openList(702);
    inEditor([&](TfrmFundDocEdit &e) {
        fill(e, "张三", 12.34, "工行");
        e.Mem->setPlainText("房租");
        // The failure hits just the next matching statement, so the first click on Button1 fails
        // and the second goes through with the same values.
        dm->ADOcnn().failNextStatementContaining("Insert into CashPayM");
        e.Button1->click();
        EXPECT_NE(e.result(), QDialog::Accepted);
        EXPECT_EQ(e.cbbEmpName->currentText(), "张三");
        EXPECT_EQ(e.cbbAccount->currentText(), "工行");
        EXPECT_EQ(e.ceTotalPrice->value(), 12.34);
        EXPECT_EQ(e.Mem->toPlainText(), "房租");
        // Saved on the second try.
        e.Button1->click();
    });
    click("tbNew");
    // One message for two saves proves that the retry raised no prompt, and one row below proves
    // that the failed attempt left nothing behind.
    EXPECT_EQ(prompts.messages(), QStringList{"保存失败，请检测数据库连接！"});
    EXPECT_EQ(count("select count(*) from cashPayM"), 1);
}

// Checks each query type with and without a text, then the date range. The rows are built so that
// a match in the wrong column or at the wrong place in the text changes the listed codes.
TEST_F(FundDocuments, QueryTypesNarrowTheListAndAChosenTypeWithoutTextKeepsFilledColumns) {
    auto add = [this](const QString &code, const QString &made, const QString &handler,
                      const QVariant &account, const QVariant &outAccount, const QVariant &mem) {
        // Only ZZD3 gets an F_OldCode. Missing values are bound as NULL, which is what the cases
        // with an empty text rely on.
        sql("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_EmpName,F_Account,"
            "F_OutAccount,F_OldCode,F_Mem) values(:c,2,1,:d,:e,:a,:o,:v,:m)",
            {{"c", code},
             {"d", made},
             {"e", handler},
             {"a", account},
             {"o", outAccount},
             {"v", code == "ZZD3" ? QVariant("PZ-77") : QVariant()},
             {"m", mem}});
    };
    add("ZZD1", "2026-03-01", "张三", "现金", "工行", "房租");
    add("ZZD2", "2026-03-15", "李四", "工行", QVariant(), QVariant());
    add("ZZD3", "2026-04-02", "张三丰", QVariant(), "现金", "押金退回");
    // An income lying within the same days; it must never turn up in the transfer list, whatever
    // the filter.
    sql("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_MakeDate) "
        "values('SRD1',3,1,'2026-03-01')");
    openList(701);
    EXPECT_EQ(listedCodes(), QStringList({"ZZD1", "ZZD2", "ZZD3"}));
    EXPECT_EQ(child<QComboBox>("ComboBox1")->currentIndex(), -1);

    // With type 2, "工行" finds ZZD2 but not ZZD1, where that name is the outgoing account. With an
    // empty text the same type drops ZZD3, whose account is NULL.
    struct Case {
        int type;
        QString text;
        QStringList codes;
    };
    // Handler and accounts are picked from lists; the handler and the accounts match from the
    // start, the other columns anywhere.
    const Case cases[] = {
        {0, "2", {"ZZD2"}},        {1, "张三", {"ZZD1", "ZZD3"}}, {2, "工行", {"ZZD2"}},
        {3, "现金", {"ZZD3"}},     {4, "77", {"ZZD3"}},           {5, "押金", {"ZZD3"}},
        {2, "", {"ZZD1", "ZZD2"}}, {3, "", {"ZZD1", "ZZD3"}},     {5, "", {"ZZD1", "ZZD3"}},
    };
    auto *type = child<QComboBox>("ComboBox1");
    for (const Case &c : cases) {
        type->setCurrentIndex(c.type);
        auto *values = child<QComboBox>("ComboBox2");
        // Types with a fixed set of values show ComboBox2, the others are typed into Edit1, so the
        // visible control decides where the text goes.
        if (values->isVisibleTo(window)) {
            // A text missing from the list gives index -1 and an empty box; the next check turns
            // that into a failure instead of an unnoticed query without text.
            values->setCurrentIndex(values->findText(c.text));
            EXPECT_EQ(values->currentText(), c.text);
        } else {
            child<QLineEdit>("Edit1")->setText(c.text);
        }
        click("Button1");
        EXPECT_EQ(listedCodes(), c.codes) << c.type << " " << c.text.toStdString();
    }

    // The pickers narrow by the making day once ticked.
    type->setCurrentIndex(0);
    auto *from = child<TCheckDatePicker>("dtpFromDate");
    auto *to = child<TCheckDatePicker>("dtpToDate");
    // Setting a date does not tick its picker. With just the from day ticked, ZZD1 of 1 March
    // drops out while ZZD3 of 2 April stays; ticking the to day of 1 April removes ZZD3 as well.
    from->setDate(QDate(2026, 3, 10));
    to->setDate(QDate(2026, 4, 1));
    from->setChecked(true);
    click("Button1");
    EXPECT_EQ(listedCodes(), QStringList({"ZZD2", "ZZD3"}));
    to->setChecked(true);
    click("Button1");
    EXPECT_EQ(listedCodes(), QStringList({"ZZD2"}));
}

TEST_F(FundDocuments, ButtonsFollowTheOperatorsDocumentRights) {
    addDocument("SRD" + day + "001", 3, 1, 50);
    struct Case {
        QString operatorCode;
        bool canNew, canEdit, canDelete, canCheck;
    };
    const Case cases[] = {
        {"000", true, true, true, true},
        {"001", true, false, false, false},
        {"001", false, true, true, false},
        {"001", false, false, false, true},
    };
    for (const Case &c : cases) {
        // The list is rebuilt after the rights change, so the buttons are checked as they are set
        // up for this operator.
        delete window.data();
        session().CurOperatorCode = c.operatorCode;
        session().CanNew = c.canNew;
        session().CanEdit = c.canEdit;
        session().CanDelete = c.canDelete;
        session().CanCheck = c.canCheck;
        openList(702);
        const std::string label = c.operatorCode.toStdString() + " " + std::to_string(c.canNew) +
                                  std::to_string(c.canEdit) + std::to_string(c.canDelete) +
                                  std::to_string(c.canCheck);
        EXPECT_EQ(child<QToolButton>("tbNew")->isEnabled(), c.canNew) << label;
        EXPECT_EQ(child<QToolButton>("tbEdit")->isEnabled(), c.canEdit) << label;
        EXPECT_EQ(child<QToolButton>("tbDel")->isEnabled(), c.canDelete) << label;
        EXPECT_EQ(child<QToolButton>("tbCheck")->isEnabled(), c.canCheck) << label;
        // Unaudit hangs on the operator code alone: operator 001 does not see the button even in
        // the case that grants the audit right.
        EXPECT_EQ(visibleOnBar("tbFcheck"), c.operatorCode == "000") << label;
        EXPECT_FALSE(visibleOnBar("tbset")) << label;
    }

    // Without the right the handler does nothing either, whatever reaches it.
    sql("update cashPayM set F_CheckFlag = 1");
    click("Button1");
    auto *unaudit = child<QToolButton>("tbFcheck");
    unaudit->click();
    EXPECT_EQ(count("select F_CheckFlag from cashPayM"), 1);

    // Keys reach only enabled buttons: Delete with no delete right asks nothing.
    prompts.clear();
    // Delete is sent to the grid itself, where the key would normally start a deletion; no prompt
    // at all means the disabled button was not triggered.
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_TRUE(prompts.shown.empty());
}

} // namespace
