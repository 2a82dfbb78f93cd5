/*
 * Drives the four processing windows through their own buttons and checks the lines, tables,
 * prompts and printed pages that result. Earlier documents are written straight into the tables
 * with document, or entered through the widgets and pushed on with saveAndAudit. F_Flag tells the
 * kinds apart: -8 is the issue to a processor and 8 the receipt from it, 9 the receipt from a
 * client and -9 the delivery back. Dialog answers are set before the click that raises the dialog,
 * so a picker's list is read inside runPicker's handler. Action visibility is shared state that
 * SetUp turns on and TearDown turns off.
 */
#include "DocumentFormTest.h"

#include "core/ActionRegistry.h"
#include "core/DocumentWindows.h"
#include "core/RegisterReportFunctions.h"
#include "core/ReportServices.h"
#include "platform/report/Report.h"
#include "support/StockFixture.h"
#include "trade/FrmInDaiGongDeptGL.h"
#include "trade/FrmInWeiTuoDeptGL.h"
#include "trade/FrmOutDaiGongDeptGL.h"
#include "trade/FrmOutWeiTuoDeptGL.h"
#include "trade/LinePickerForm.h"
#include "trade/ProcessingDocument.h"
#include "trade/RegisterActions.h"

#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The four processing windows on one fixture: a processor (supplier) and a client, stock of the
// goods at both depots at different unit costs.
class ProcessingTest : public DocumentFormTest<TDocumentForm> {
protected:
    // The factory is assigned before the base SetUp runs, so the fixture has a window kind to
    // build from the start; open replaces it with the kind a test asks for.
    void SetUp() override {
        makeForm = [] { return new TfrmOutWeiTuoDeptGL; };
        DocumentFormTest::SetUp();
        registerTradeActions();
        // 310 and 311 are the processor's issue and receipt windows, 410 and 411 the client's
        // receipt and delivery. Their visibility is the right that a follow-up button checks, and
        // it lives outside the fixture, which is why TearDown puts it back.
        for (int a : {310, 311, 410, 411})
            actions::setVisible(a, true);
        // The mobile number is needed by the print test, which expects it on the client's
        // documents.
        db::exec("insert into t_client(F_Code,F_Name,F_useFlag,F_operFlag,F_handPhone) values"
                 "('C001','恒通机械',0,1,'13900001111')");
        // G001 costs 2 at 总仓 and 5 at 分仓, so an expected cost also proves which depot was used: 20
        // pieces come to 40 at the one and 100 at the other.
        receiveStock("G001", 100, "总仓", 2);
        receiveStock("G001", 100, "分仓", 5);
        receiveStock("G002", 100, "总仓", 0.2);
    }
    // The windows are deleted before the base TearDown. One that a test never opened, or has
    // deleted itself, is a null pointer by now, and delete ignores it.
    void TearDown() override {
        for (TDocumentForm *f : std::initializer_list<TDocumentForm *>{
                 frmOutWeiTuoDeptGL, frmInWeiTuoDeptGL, frmInDaiGongDeptGL, frmOutDaiGongDeptGL})
            delete f;
        for (int a : {310, 311, 410, 411})
            actions::setVisible(a, false);
        DocumentFormTest::TearDown();
    }
    // Makes F the kind that openForm builds and shows. Prompts raised while opening are dropped,
    // so later checks of the messages see only what the test itself caused.
    template <class F> void open() {
        makeForm = [] { return new F; };
        openForm();
        prompts.clear();
    }
    // A saved document of another form's kind, straight into the tables.
    static void document(const QString &code, int flag, const QString &partner,
                         const std::vector<std::tuple<QString, double, double, QString>> &rows) {
        // F_OperFlag follows the sign of the kind: -8 is stored with -1, 8 with 1. The depot is
        // fixed at 总仓, whatever depot the test later enters in a window.
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Date) "
                 "values(:C,:F,:O,'总仓',:P,'2026-01-05')",
                 {{"C", code}, {"F", flag}, {"O", flag > 0 ? 1 : -1}, {"P", partner}});
        // The last value of a row is the number of the document the line answers, empty when it
        // names none. The goods name is derived from the code, so a line with a name of its own
        // has to be inserted separately.
        for (const auto &[goods, qty, price, jh] : rows)
            db::exec("insert into depotD(F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_JHcode) "
                     "values(:C,:G,:N,:Q,:P,:J)",
                     {{"C", code},
                      {"G", goods},
                      {"N", goods == "G001" ? "六角螺栓" : "平垫圈"},
                      {"Q", qty},
                      {"P", price},
                      {"J", jh}});
    }
    // Saves the document on screen, which must happen without a prompt, and then audits it. The
    // yes is set before tbCheck is clicked because the question comes up during that click.
    // Clearing at the end lets callers assert that their own next step is silent. A failed
    // assertion here returns from this helper only, so the calling test goes on.
    void saveAndAudit() {
        click("tbSave");
        ASSERT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        prompts.answerYes();
        click("tbCheck");
        prompts.clear();
    }
    // Runs the member's picker action; inside, the handler sees the picker's list.
    void runPicker(const char *button, std::function<void(TLinePickerForm &, db::DataSet &)> f) {
        // The handler goes in first because the picker opens and closes within the click at the
        // end. That is also why f may safely write to the caller's locals by reference.
        prompts.answerDialog([f](QDialog *dialog) {
            auto *picker = qobject_cast<TLinePickerForm *>(dialog);
            // An ASSERT would expand to a plain return, which does not compile in a lambda
            // returning int; hence EXPECT and the null test after it.
            EXPECT_NE(picker, nullptr);
            if (picker)
                f(*picker, *picker->findChild<db::DataSet *>("QryTable"));
            return int(QDialog::Accepted);
        });
        w<QPushButton>(button)->click();
    }
    // Renders each row as source number, goods and then F_yinWG/F_yiWG/F_weiWG. With 100 sent, 80
    // brought back and 20 left, the end reads 100/80/20. Comparing whole strings also checks the
    // number and order of the rows.
    static QStringList rows(const db::DataSet &listed) {
        QStringList out;
        for (int i = 0; i < listed.recordCount(); ++i)
            out << QString("%1 %2 %3/%4/%5")
                       .arg(listed.valueAt(i, "F_OLDcode").toString(),
                            listed.valueAt(i, "F_code").toString())
                       .arg(listed.valueAt(i, "F_yinWG").toDouble())
                       .arg(listed.valueAt(i, "F_yiWG").toDouble())
                       .arg(listed.valueAt(i, "F_weiWG").toDouble());
        return out;
    }
};

// What an issue still has with the processor: sent less what receipts naming it brought back,
// per issue and goods, over the processor's own documents only; picking takes the rest at the
// issue's price under the issue's number, and the row leaves the list.
TEST_F(ProcessingTest, ReceiptPicksWhatIsStillWithTheProcessor) {
    // The two lines of one goods are expected as a single row of 40 + 60 = 100. The receipts'
    // price of 9 differs from the issue's 3, so the picked price shows where it was taken from.
    document("WCD20260105001", -8, "宏达五金厂", {{"G001", 40, 3, ""}, {"G001", 60, 3, ""}});
    document("WRD20260106001", 8, "宏达五金厂", {{"G001", 30, 9, "WCD20260105001"}});
    document("WRD20260107001", 8, "宏达五金厂", {{"G001", 50, 9, "WCD20260105001"}});
    // These 5 name no issue and must not lower the rest. Only 30 + 50 = 80 count as brought back,
    // which leaves 20.
    document("WRD20260107002", 8, "宏达五金厂", {{"G001", 5, 9, ""}});
    // This receipt names the issue but belongs to a partner whose name merely begins with the same
    // text, so its 7 must stay out; matching by the start of the name would give 87.
    document("WRD20260107003", 8, "宏达五金厂二厂", {{"G001", 7, 9, "WCD20260105001"}});
    open<TfrmInWeiTuoDeptGL>();
    EXPECT_FALSE(w<QPushButton>("Button4")->isEnabled()) << "only while a receipt is entered";
    click("tbNew");
    // The depot is entered before the pick because the picked line is costed at it. The issue
    // itself was stored at 总仓, so a cost of 5 can only come from this box.
    w<QComboBox>("cbbDepot")->setEditText("分仓");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    QStringList before, after;
    bool wholeShown = true;
    runPicker("Button4", [&](TLinePickerForm &picker, db::DataSet &listed) {
        before = rows(listed);
        // isVisibleTo asks whether the button would show if the picker were shown, so the result
        // does not depend on the picker being on screen.
        wholeShown = picker.findChild<QAction *>("miZDxz")->isVisible() ||
                     picker.findChild<QToolButton *>("tbQuanXuan")->isVisibleTo(&picker);
        picker.findChild<QToolButton *>("tbDanXuan")->click();
        after = rows(listed);
    });
    EXPECT_EQ(before, QStringList{"WCD20260105001 G001 100/80/20"});
    EXPECT_FALSE(wholeShown) << "a list of lines alone has no 整单";
    EXPECT_EQ(after, QStringList{});
    // The picked line is looked for at the end of the document's lines.
    lines->last();
    EXPECT_EQ(lines->asString("F_JHcode"), "WCD20260105001");
    EXPECT_EQ(lines->asString("F_GoodName"), "六角螺栓");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 20);
    // 3 is the issue's price, giving 20 × 3 = 60 for the line, while the cost below is worked out
    // separately from the depot.
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 3);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 60);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 100) << "20 at the receipt's depot's cost 5";

    // With the pick saved, the issue is done: listed only under 等于零.
    click("tbSave");
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    // The saved pick now counts as brought back: 80 + 20 = 100, nothing left. The row is therefore
    // absent at first and appears as 100/100/0 once CheckBox1 is clicked.
    runPicker("Button4", [&](TLinePickerForm &picker, db::DataSet &listed) {
        before = rows(listed);
        picker.findChild<QCheckBox *>("CheckBox1")->click();
        after = rows(listed);
    });
    EXPECT_EQ(before, QStringList{});
    EXPECT_EQ(after, QStringList{"WCD20260105001 G001 100/100/0"});
}

// What a client's receipt still has to go back: received less what deliveries naming it took.
// A delivery line described otherwise than the receipt's forms a row of its own.
TEST_F(ProcessingTest, DeliveryPicksWhatIsStillToGoBackToTheClient) {
    // 200 received less 120 + 50 delivered leaves 30 to go back.
    document("DRD20260105001", 9, "恒通机械", {{"G002", 200, 0.5, ""}});
    document("DCD20260106001", -9, "恒通机械", {{"G002", 120, 0.5, "DRD20260105001"}});
    document("DCD20260107001", -9, "恒通机械", {{"G002", 50, 0.5, "DRD20260105001"}});
    // Inserted directly because document would give G002 its usual name. With another name the 3
    // do not reduce the 30; they stand alone as 0 received, 3 delivered, -3 left.
    db::exec("insert into depotD(F_Code,F_GoodCode,F_GoodName,F_Amount,F_JHcode) "
             "values('DCD20260107001','G002','平垫圈（镀锌）',3,'DRD20260105001')");
    open<TfrmOutDaiGongDeptGL>();
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("恒通机械");
    QStringList listed;
    runPicker("Button3", [&](TLinePickerForm &picker, db::DataSet &rowsOf) {
        picker.findChild<QCheckBox *>("CheckBox2")->click();
        listed = rows(rowsOf);
        // tbDanXuan works on the current row, so the cursor is put on the row with 30 left and not
        // on the one with -3.
        rowsOf.first();
        picker.findChild<QToolButton *>("tbDanXuan")->click();
    });
    EXPECT_EQ(listed, (QStringList{"DRD20260105001 G002 200/170/30",
                                   "DRD20260105001 G002 0/3/-3"}));
    lines->last();
    EXPECT_EQ(lines->asString("F_JHcode"), "DRD20260105001");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 30);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 0.5);
    EXPECT_EQ(lines->asString("F_Address"), "");
}

// The pickers want the partner first.
TEST_F(ProcessingTest, PickersNeedThePartner) {
    open<TfrmInWeiTuoDeptGL>();
    click("tbNew");
    // Clicked directly and not through runPicker, since a message is expected here and no picker.
    // The focus must then land in the partner box, ready for the entry.
    w<QPushButton>("Button4")->click();
    EXPECT_EQ(prompts.messages(), QStringList{"加工单位不能为空，请选择！"});
    EXPECT_EQ(QApplication::focusWidget(), w("cbeClient"));
}

// The follow-up of an audited issue or client receipt: the header as the source shows it, set
// before the lines so each line is costed at that depot, then every line under the source's
// number with its quantity, price and amount. The follow-up is not saved by the hand-off.
TEST_F(ProcessingTest, FollowUpTakesHeaderAndLinesCostedAtItsDepot) {
    // The target is fetched by a function because the window's pointer is only filled once the
    // button has been pressed; a value stored in the table would still be null.
    struct Case {
        std::function<void()> openSource;
        const char *button, *partner;
        int opens;
        std::function<TDocumentForm *()> target;
        QString sourcePrefix;
    } cases[] = {
        {[this] { open<TfrmOutWeiTuoDeptGL>(); }, "btnRK", "宏达五金厂", 311,
         [] { return frmInWeiTuoDeptGL.data(); }, "WCD"},
        {[this] { open<TfrmInDaiGongDeptGL>(); }, "Button3", "恒通机械", 411,
         [] { return frmOutDaiGongDeptGL.data(); }, "DRD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button);
        c.openSource();
        click("tbNew");
        // The follow-up button stays disabled while the source is being entered and becomes
        // available after the audit.
        EXPECT_FALSE(w<QPushButton>(c.button)->isEnabled());
        w<QComboBox>("cbbDepot")->setEditText("分仓");
        w<QLineEdit>("cbeClient")->setText(c.partner);
        w<QComboBox>("cbbEmpName")->setEditText("张三");
        w<QLineEdit>("edtOLDcode")->setText("JG-9");
        w<QDateEdit>("dtpJHdate")->setDate(QDate(2030, 5, 6));
        // The first line gets a price of its own, 4 × 7.5 = 30. The second keeps the price the
        // code brought in, the cost 5 at 分仓, so it comes to 2 × 5 = 10.
        typeCell("F_GoodCode", "G001");
        editCell("F_Price", 7.5);
        typeCell("F_Amount", 4);
        typeCell("F_GoodCode", "G001");
        typeCell("F_Amount", 2);
        saveAndAudit();
        // Each source kind counts under its own prefix, so both cases expect number 1.
        const QString source = numberOf(c.sourcePrefix, 1);
        ASSERT_EQ(text("edtCode"), source);
        ASSERT_TRUE(w<QPushButton>(c.button)->isEnabled());

        w<QPushButton>(c.button)->click();
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        TDocumentForm *target = c.target();
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->inEditState());
        EXPECT_EQ(target->depotText(), "分仓");
        EXPECT_EQ(target->partnerName(), c.partner);
        EXPECT_EQ(target->headerValue(THeaderField::Employee).toString(), "张三");
        EXPECT_EQ(target->headerValue(THeaderField::PaperNumber).toString(), "JG-9");
        EXPECT_EQ(target->headerValue(THeaderField::DeliveryDate).toString(), "2030-05-06");
        db::DataSet &got = target->detailLines();
        ASSERT_EQ(got.recordCount(), 2);
        const double amounts[] = {4, 2}, totals[] = {30, 2 * 5};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(got.valueAt(i, "F_JHcode").toString(), source);
            EXPECT_EQ(got.valueAt(i, "F_GoodName").toString(), "六角螺栓");
            EXPECT_DOUBLE_EQ(got.valueAt(i, "F_Amount").toDouble(), amounts[i]);
            EXPECT_DOUBLE_EQ(got.valueAt(i, "F_TotalPrice").toDouble(), totals[i]);
            // The cost ignores the price of 7.5: the lines cost 4 × 5 = 20 and 2 × 5 = 10. At 总仓
            // they would cost 8 and 4.
            EXPECT_DOUBLE_EQ(got.valueAt(i, "F_CBprice").toDouble(), amounts[i] * 5)
                << "costed at 分仓";
        }
        // 8 and -9 are the follow-up kinds; the saved sources are -8 and 9, so they do not disturb
        // the count in either pass.
        EXPECT_EQ(count("select count(*) from DepotM where F_Flag in (8, -9)"), 0);
        // Deleting the window discards the unsaved follow-up and clears its pointer, so TearDown
        // does not delete it twice.
        delete target;
    }
}

// Without the right to the follow-up's window nothing opens and nothing is said; the new-document
// right plays no part.
TEST_F(ProcessingTest, FollowUpNeedsOnlyTheTargetsAction) {
    open<TfrmOutWeiTuoDeptGL>();
    enterDocument("宏达五金厂", {{"G001", 1}});
    saveAndAudit();
    // The right is withdrawn after the audit, with the source window already open, so it has to be
    // checked at the moment of the click.
    actions::setVisible(311, false);
    w<QPushButton>("btnRK")->click();
    EXPECT_TRUE(frmInWeiTuoDeptGL.isNull());
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    actions::setVisible(311, true);
    // CanNew is cleared only now, after the source document has been entered, so that it can
    // affect nothing but the hand-off.
    session().CanNew = false;
    w<QPushButton>("btnRK")->click();
    EXPECT_FALSE(frmInWeiTuoDeptGL.isNull());
}

// The issuing kinds refuse a shortage at their depot; the receiving kinds do not test stock.
TEST_F(ProcessingTest, IssuesRefuseAShortage) {
    struct Case {
        std::function<void()> openForm;
        const char *partner;
        bool refused;
    } cases[] = {
        {[this] { open<TfrmOutWeiTuoDeptGL>(); }, "宏达五金厂", true},
        {[this] { open<TfrmOutDaiGongDeptGL>(); }, "恒通机械", true},
        {[this] { open<TfrmInWeiTuoDeptGL>(); }, "宏达五金厂", false},
        {[this] { open<TfrmInDaiGongDeptGL>(); }, "恒通机械", false},
    };
    for (const Case &c : cases) {
        c.openForm();
        // The trace comes after openForm because form refers to this case's window only from then
        // on.
        SCOPED_TRACE(form->objectName().toStdString());
        // Neither line alone exceeds the 100 in stock, but together they take 110, hence the -10
        // in the message. The check has to add up lines of the same goods.
        enterDocument(c.partner, {{"G002", 60}, {"G002", 50}});
        click("tbSave");
        if (c.refused) {
            EXPECT_EQ(prompts.messages(),
                      QStringList{"货品 \"G002\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 "
                                  "\"-10\"，当前操作不能继续！"});
            // After a refusal the document must still be open for entry, so that it can be
            // corrected and saved again.
            EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
        } else {
            EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        }
    }
    // Both refused issues must have left no header behind, while the two receiving documents are
    // stored.
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag in (-8, -9)"), 0);
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag in (8, 9)"), 2);
}

// The member values the four share: the delivery date (tomorrow on a new document, today for one
// saved without), the required boxes, the goods word of a code typed wrong, a retyped code leaving
// the document the line answered, and an un-audit that keeps the memo.
TEST_F(ProcessingTest, SharedHeaderAndLineRules) {
    open<TfrmInWeiTuoDeptGL>();
    click("tbNew");
    EXPECT_EQ(w<QDateEdit>("dtpJHdate")->date(), QDate::currentDate().addDays(1));
    EXPECT_EQ(text("edtMaker"), "系统管理员");
    // Depot and partner are both empty at the first save, yet only the depot is reported. That
    // fixes the order of the checks, the depot before the partner.
    w<QComboBox>("cbbDepot")->setEditText("");
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{"出货仓库不能为空！"});
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    prompts.clear();
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{"销售客户不能为空！"});
    prompts.clear();

    typeCell("F_GoodCode", "G404");
    EXPECT_EQ(prompts.messages(), QStringList{"货品\"G404\"不存在，请检查输入？"});
    prompts.clear();
    // The document number is written straight into the line, as a pick would leave it, so that
    // retyping the goods code has something to clear.
    lines->edit();
    lines->setValue("F_JHcode", "WCD20260105001");
    lines->post();
    typeCell("F_GoodCode", "G001");
    EXPECT_EQ(lines->asString("F_JHcode"), "");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 2) << "the cost price at 总仓";

    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    w<QPlainTextEdit>("Mem")->setPlainText("急件");
    typeCell("F_Amount", 3);
    saveAndAudit();
    // saveAndAudit has already used up its own yes; the un-audit asks again and needs another.
    prompts.answerYes();
    click("tbFcheck");
    EXPECT_EQ(db::scalar("select F_Mem from DepotM where F_Flag = 8").toString(), "急件");

    // A stored date of 1900-08-14 stands for a document without one. The window is opened afresh
    // so that it reads the changed row, and it must show today instead of the stored date.
    db::exec("update DepotM set F_JHdate = '1900-08-14' where F_Flag = 8");
    open<TfrmInWeiTuoDeptGL>();
    EXPECT_EQ(w<QDateEdit>("dtpJHdate")->date(), QDate::currentDate());
}

// Goes through the same registry as the main window: registerTradeActions in SetUp ties each
// number to its window, and the object name proves that the right one came up.
TEST_F(ProcessingTest, MainWindowActionsOpenTheFourWindows) {
    const std::pair<int, const char *> windows[] = {{310, "frmOutWeiTuoDeptGL"},
                                                    {311, "frmInWeiTuoDeptGL"},
                                                    {410, "frmInDaiGongDeptGL"},
                                                    {411, "frmOutDaiGongDeptGL"}};
    for (const auto &[action, name] : windows) {
        SCOPED_TRACE(name);
        IDocumentSurface *shown = documents::showWindow(action, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->surfaceWidget()->objectName(), name);
    }
}

// Another workstation's picker fills its own work table: this one's list stays as it was.
TEST_F(ProcessingTest, AnotherWorkstationsPickerLeavesTheListAlone) {
    document("WCD20260105001", -8, "宏达五金厂", {{"G001", 10, 3, ""}});
    open<TfrmInWeiTuoDeptGL>();
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    // The picker is built directly and never run as a dialog, so it stays alive while the other
    // connection writes and can be queried again afterwards.
    TLinePickerForm picker(
        processingPicker("DlgWTjgXz", "委托出库货品选择", -8, 8, "dlgwtjgxz", false), *form, form);
    auto *listed = picker.findChild<db::DataSet *>("QryTable");
    ASSERT_EQ(rows(*listed), QStringList{"WCD20260105001 G001 10/0/10"});
    db::exec("delete from tempDdGood", {}, *conn);
    db::exec("insert into tempDdGood(F_OLDcode,F_code,F_yinWG,F_weiWG) values('WCDX','G002',5,5)",
             {}, *conn);
    // The value is the issue's number followed by the goods code, which is exactly the one row
    // listed here. If the work tables were shared, these writes would reach this list when tbQuery
    // fills it again.
    db::exec("insert into tempCode(F_code) values('WCD20260105001G001')", {}, *conn);
    picker.findChild<QToolButton *>("tbQuery")->click();
    EXPECT_EQ(rows(*listed), QStringList{"WCD20260105001 G001 10/0/10"});
}

// The printed forms in their three variants: the title, the partner, the delivery date, and the
// client's mobile on the client's documents.
TEST_F(ProcessingTest, PrintedFormsShowTitlePartnerAndDeliveryDate) {
    // The template names are collected from the source folder by pattern, so the variants of all
    // four forms are installed together.
    QStringList names;
    for (const QFileInfo &file : QDir(QString(DEPOT_SOURCE_DIR) + "/Qr")
                                     .entryInfoList({"*WeiTuoDeptGL*.fr3", "*DaiGongDeptGL*.fr3"}))
        names << file.completeBaseName();
    ASSERT_TRUE(installTemplates(names));
    registerReportFunctions();
    db::exec("update t_client set F_Phone = '0571-5555' where F_Name = '恒通机械'");
    struct Case {
        std::function<void()> openForm;
        QString partner, title, templateName, partnerText;
        bool client;
    } cases[] = {
        {[this] { open<TfrmOutWeiTuoDeptGL>(); }, "宏达五金厂", "委托加工出库单",
         "frOutWeiTuoDeptGL", "加工单位：宏达五金厂", false},
        {[this] { open<TfrmInWeiTuoDeptGL>(); }, "宏达五金厂", "委托加工入库单", "frInWeiTuoDeptGL",
         "加工单位：宏达五金厂", false},
        {[this] { open<TfrmInDaiGongDeptGL>(); }, "恒通机械", "外协代加工入库单",
         "frInDaiGongDeptGL", "客    户：恒通机械", true},
        {[this] { open<TfrmOutDaiGongDeptGL>(); }, "恒通机械", "外协代加工出库单",
         "frOutDaiGongDeptGL", "客    户：恒通机械", true},
    };
    // Every window prints through this one shared report, so the reference shows the latest print
    // after each trigger.
    const report::Report &r = TdmData::frxReport1();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.templateName.toStdString());
        c.openForm();
        enterDocument(c.partner, {{"G002", 1}});
        w<QDateEdit>("dtpJHdate")->setDate(QDate(2030, 5, 6));
        click("tbSave");
        for (int variant = 0; variant < 3; ++variant) {
            // An answer is set for each print, because every trigger brings up its own dialog;
            // rejecting it closes the dialog and leaves the prepared pages to be read.
            prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
            form->findChild<QAction *>(QString("nPrint%1").arg(variant + 1))->trigger();
            // The first variant has no number in its file name: nPrint1 uses frInWeiTuoDeptGL.fr3,
            // nPrint2 frInWeiTuoDeptGL1.fr3 and nPrint3 frInWeiTuoDeptGL2.fr3.
            EXPECT_EQ(r.fileName(), dataFolder() + "Qr/" + c.templateName +
                                        (variant ? QString::number(variant) : QString()) + ".fr3");
            EXPECT_TRUE(r.pages().warnings.isEmpty())
                << r.pages().warnings.join("\n").toStdString();
            ASSERT_FALSE(r.pages().pages.empty());
            const QStringList texts = r.pages().pages[0].texts();
            for (const QString &expected : {c.title, c.partnerText, QString("交货日期：2030-05-06")})
                EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
            // Comparing with c.client checks both ways: the line must be on the client's documents
            // and must be missing from the processor's.
            EXPECT_EQ(texts.contains("电    话：0571-5555    手机：13900001111"), c.client);
        }
    }
}

} // namespace
