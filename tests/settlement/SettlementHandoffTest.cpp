/*
 * Drives the settlement actions of six trade windows and checks what arrives in the settlement
 * windows. A test walks a table of cases: openSource stores one stock document and shows it in its
 * window, trigger fires the window's action, and target looks up the settlement window that should
 * have opened. The settlement windows live in global pointers shared by the cases, so the looping
 * tests call closeTargets before each case. Covered are the filled document, the reasons to
 * refuse, the effect of audit and editing, and the question asked before unsaved work is dropped.
 */
#include "trade/DocumentFormTest.h"

#include "core/ActionRegistry.h"
#include "core/DocKinds.h"
#include "core/DocumentWindows.h"
#include "settlement/SettlementForm.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmInWeiTuoDeptGL.h"
#include "trade/FrmInXiaoShouDeptGl.h"
#include "trade/FrmOutCaigouDeptGl.h"
#include "trade/FrmOutDaiGongDeptGL.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

namespace {

// A trade document window that hands its documents to the settlement windows.
struct Source {
    const char *name;
    TDocKind kind;
    std::function<TDocumentForm *()> create;
};

// The tests refer to these entries by index, so the order matters: 2 and 3 must stay the two
// returns, which NothingToSettleOrNoRightStopsIt tests for by number.
const Source kSources[] = {
    {"purchase receipt", TDocKind::dkPurchaseReceipt, [] { return new TFrmInCaiGouDeptGl; }},
    {"sales delivery", TDocKind::dkSalesDelivery, [] { return new TFrmOutXiaoshouDeptGl; }},
    {"purchase return", TDocKind::dkPurchaseReturn, [] { return new TFrmOutCaigouDeptGl; }},
    {"sales return", TDocKind::dkSalesReturn, [] { return new TFrmInXiaoShouDeptGl; }},
    {"outsourced receipt", TDocKind::dkOutsourceIn, [] { return new TfrmInWeiTuoDeptGL; }},
    {"processing delivery", TDocKind::dkContractOut, [] { return new TfrmOutDaiGongDeptGL; }},
};

// The digits carry meaning the first test computes with: a first digit of 3 is the purchase side
// and 4 the sales side; a last digit of 4 is an invoice and 5 a payment or receipt.
const int kSettlementActions[] = {304, 305, 404, 405};

// The source windows on the real settlement windows, each test with an audited source document
// of 100 for 宏达五金厂 entered today.
class SettlementHandoffTest : public DocumentFormTest<TDocumentForm> {
protected:
    void SetUp() override {
        // The lambda reads source when it is called, not here, so openSource can switch to another
        // window class without setting makeForm again.
        makeForm = [this] { return source->create(); };
        DocumentFormTest::SetUp();
        documents::registerActionWindow(304, frmKPcaigouDeptGL);
        documents::registerActionWindow(305, frmFkCaiGouDeptGl);
        documents::registerActionWindow(404, frmKPxiaoshouDeptGL);
        documents::registerActionWindow(405, frmSkXiaoshouDeptGl);
        for (int action : kSettlementActions)
            actions::setVisible(action, true);
    }
    void TearDown() override {
        // The windows go first, while their actions are still registered and the base fixture is
        // still up.
        closeTargets();
        for (int action : kSettlementActions) {
            actions::setVisible(action, false);
            documents::unregisterWindow(action);
        }
        DocumentFormTest::TearDown();
    }
    // Deleting a window also clears its global pointer. The checks for null after a refused
    // hand-off rely on that, and a second call with nothing open does nothing.
    void closeTargets() {
        delete frmKPcaigouDeptGL.data();
        delete frmFkCaiGouDeptGl.data();
        delete frmKPxiaoshouDeptGL.data();
        delete frmSkXiaoshouDeptGl.data();
    }
    // The source document, shown in its window.
    QString openSource(const Source &s, double total = 100, bool audited = true) {
        // Must be set before openForm, whose window comes from source->create().
        source = &s;
        const DocKindInfo &k = docKind(s.kind);
        const QString number = numberOf(k.prefix, 1);
        // Each case reuses the first number of its kind, so the document of the previous case has
        // to go.
        db::exec("delete from DepotM");
        // Flag and sign come from docKind, which makes the row a document of the kind under test.
        // F_Auditer is filled in either way; F_CheckFlag alone tells audited from unaudited.
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_EmpName,"
                 "F_OldCode,F_TotalPrice,F_MakeDate,F_date,F_CheckFlag,F_Auditer) values(:C,:F,"
                 ":O,'总仓','宏达五金厂','张三','P-7',:T,:D,:D,:A,'系统管理员')",
                 {{"C", number},
                  {"F", k.flag},
                  {"O", k.operFlag},
                  {"T", total},
                  {"D", today()},
                  {"A", audited ? 1 : 0}});
        openForm();
        // Drops whatever opening the window said, so that a test sees the messages of its action
        // alone.
        prompts.clear();
        return number;
    }
    void trigger(const char *action) { w<QAction>(action)->trigger(); }
    static TDocumentForm *target(int action) {
        switch (action) {
        case 304:
            return frmKPcaigouDeptGL;
        case 305:
            return frmFkCaiGouDeptGl;
        case 404:
            return frmKPxiaoshouDeptGL;
        // Any number other than the three above yields the receipt window, so pass only values of
        // kSettlementActions.
        default:
            return frmSkXiaoshouDeptGl;
        }
    }
    // The target's lines that count: settled number and amount.
    static QStringList linesOf(TDocumentForm *f) {
        // Skips lines with neither number nor amount, such as the empty line of a new document. A
        // line is kept when either is present: number and 70 give "number 70". Rows are read by
        // index, without moving the cursor of the window.
        QStringList out;
        db::DataSet &l = f->detailLines();
        for (int i = 0; i < l.recordCount(); ++i)
            if (!l.valueAt(i, "F_CGDcode").toString().isEmpty() ||
                l.valueAt(i, "F_TotalPrice").toDouble() != 0)
                out << l.valueAt(i, "F_CGDcode").toString() + " " +
                           QString::number(l.valueAt(i, "F_TotalPrice").toDouble());
        return out;
    }

    const Source *source = &kSources[0];
};

TEST_F(SettlementHandoffTest, EachSourceFillsANewSettlementDocument) {
    struct Case {
        int source;
        const char *action;
        int opens;
        bool remainderLine; // else a return: one line naming it, minus the total
    } cases[] = {
        {0, "Action1", 304, true},  {0, "Action2", 305, true},  {1, "Action1", 404, true},
        {1, "Action2", 405, true},  {2, "Action1", 304, false}, {2, "Action2", 305, false},
        {3, "Action1", 404, false}, {3, "Action2", 405, false}, {4, "actKP", 304, true},
        {4, "actSK", 305, true},    {5, "actKP", 404, true},    {5, "actSK", 405, true},
    };
    for (const Case &c : cases) {
        const Source &s = kSources[c.source];
        SCOPED_TRACE(std::string(s.name) + " " + c.action);
        // A settlement window left open from the previous case would still be in edit state, and
        // the hand-off would then ask before replacing its document.
        closeTargets();
        db::exec("delete from cashPayD");
        db::exec("delete from KPdepotD");
        db::exec("delete from cashPayM");
        db::exec("delete from KPdepotM");
        const QString number = openSource(s);
        // For example 304 % 100 is 4, an invoice, and 304 / 100 is 3, the purchase side; 405 gives
        // 5 and 4, a receipt on the sales side.
        const bool invoice = c.opens % 100 == 4;
        const bool sales = c.opens / 100 == 4;
        if (c.remainderLine) {
            // 30 settled already, by an audited and an unaudited document alike.
            db::exec(QString("insert into %1(F_Code,F_CGDcode,F_TotalPrice) values('X1',:C,10),"
                             "('X2',:C,20)")
                         .arg(invoice ? "KPdepotD" : "cashPayD"),
                     {{"C", number}});
        } else if (invoice) {
            // A return is handed off only if the partner has an earlier settlement of the same
            // sort; without one the action stops with a message. The 50 does not cap the result:
            // the line still comes to -100.
            db::exec("insert into KPdepotM(F_Code,F_flag,F_cltName,F_totalprice) values("
                     "'X1',:F,'宏达五金厂',50)",
                     {{"F", sales ? 1 : -1}});
        } else {
            db::exec("insert into cashPayM(F_Code,F_Flag,F_Client,F_TotalPrice) values("
                     "'X1',:F,'宏达五金厂',50)",
                     {{"F", sales ? 1 : -1}});
        }
        trigger(c.action);
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        TDocumentForm *t = target(c.opens);
        // ASSERT rather than EXPECT, because t is dereferenced below.
        ASSERT_NE(t, nullptr);
        EXPECT_TRUE(t->inEditState());
        // 100 less the 10 and 20 settled above leaves 70; a return takes its whole total with the
        // sign reversed.
        const double amount = c.remainderLine ? 70 : -100;
        EXPECT_EQ(linesOf(t), QStringList{number + (c.remainderLine ? " 70" : " -100")});
        EXPECT_EQ(t->partnerName(), "宏达五金厂");
        EXPECT_EQ(t->headerValue(THeaderField::Employee).toString(), "张三");
        EXPECT_EQ(t->headerValue(THeaderField::PaperNumber).toString(), "P-7");
        EXPECT_DOUBLE_EQ(t->headerValue(THeaderField::TotalAmount).toDouble(), amount);
        EXPECT_DOUBLE_EQ(t->headerValue(THeaderField::SettledAmount).toDouble(), amount);
    }
}

TEST_F(SettlementHandoffTest, NothingToSettleOrNoRightStopsIt) {
    // A settled 120 against a total of 100 counts as fully settled, like 100 against 100. A total
    // of 0 is refused with its own message, for a return even when the partner has a settlement. A
    // hidden action or a missing right to create stops the hand-off without a message.
    struct Case {
        int source;
        const char *action;
        double total;
        double settled; // by lines (trade documents) or partner documents (returns)
        bool visible, canNew;
        QString message; // empty: none
    } cases[] = {
        {0, "Action2", 100, 100, true, true, "当前采购单据已经付完款！"},
        {0, "Action1", 100, 120, true, true, "当前采购单据已经开完票！"},
        {1, "Action1", 100, 100, true, true, "当前销售单据已经开完票！"},
        {1, "Action2", 100, 100, true, true, "当前销售单据已经收完款！"},
        {4, "actKP", 100, 100, true, true, "当前代加工已经开完票！"},
        {4, "actSK", 100, 100, true, true, "当前代加工已经付完款！"},
        {5, "actSK", 100, 100, true, true, "当前代加工单据已经收完款！"},
        {0, "Action2", 0, 0, true, true, "当前单据金额为0，不能付款！"},
        {1, "Action1", 0, 0, true, true, "当前单据金额为0，不能开票！"},
        {5, "actSK", 0, 0, true, true, "当前单据金额为0，不能收款！"},
        {2, "Action1", 100, 0, true, true, "当前采购单据并没有开票，不用退票！"},
        {2, "Action2", 100, 0, true, true, "当前采购单据并没有付款，不用退款！"},
        {3, "Action1", 100, 0, true, true, "当前销售单据并没有开票，不用退票！"},
        {3, "Action2", 0, 50, true, true, "当前单据金额为0，不能退款！"},
        {0, "Action2", 100, 0, false, true, ""},
        {3, "Action2", 100, 50, true, false, ""},
    };
    for (const Case &c : cases) {
        const Source &s = kSources[c.source];
        SCOPED_TRACE(std::string(s.name) + " " + c.action + " " + c.message.toStdString());
        closeTargets();
        for (const char *table : {"cashPayD", "KPdepotD", "cashPayM", "KPdepotM"})
            db::exec(QString("delete from %1").arg(table));
        const QString number = openSource(s, c.total);
        const bool isReturn = c.source == 2 || c.source == 3;
        const bool invoice = QString(c.action) == "Action1" || QString(c.action) == "actKP";
        if (c.settled && !isReturn)
            db::exec(QString("insert into %1(F_Code,F_CGDcode,F_TotalPrice) values('X1',:C,:A)")
                         .arg(invoice ? "KPdepotD" : "cashPayD"),
                     {{"C", number}, {"A", c.settled}});
        // The return cases with a settled amount are all sales returns settled in money, hence the
        // fixed table and the flag 1.
        if (c.settled && isReturn)
            db::exec("insert into cashPayM(F_Code,F_Flag,F_Client,F_TotalPrice) values("
                     "'X1',1,'宏达五金厂',:A)",
                     {{"A", c.settled}});
        // Matters for the case with visible false, a purchase receipt being paid, which opens 305.
        // In the other cases this sets true, the value SetUp gave.
        const int opens = s.kind == TDocKind::dkSalesReturn ? 405 : 305;
        actions::setVisible(opens, c.visible);
        session().CanNew = c.canNew;
        if (!c.message.isEmpty())
            prompts.answerYes(); // said as a question, whatever the answer
        trigger(c.action);
        EXPECT_EQ(prompts.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Checks all four windows, so one opened by the wrong action is noticed too.
        for (int action : kSettlementActions)
            EXPECT_EQ(target(action), nullptr) << action;
        // Put back for the next case; the EXPECT checks above do not leave the loop, so this is
        // reached after a failure as well.
        actions::setVisible(opens, true);
        session().CanNew = true;
    }
}

// The processing documents settle the saved document shown whether it is audited or not, and not
// while it is being edited or a new one entered; the trade documents wait for the audit.
TEST_F(SettlementHandoffTest, ProcessingSettlesTheSavedDocumentShownAuditedOrNot) {
    const struct {
        int source;
        const char *action;
        int opens;
        bool unaudited; // offered for an unaudited document
    } cases[] = {
        {0, "Action2", 305, false}, {1, "Action1", 404, false}, {4, "actKP", 304, true},
        {4, "actSK", 305, true},    {5, "actKP", 404, true},    {5, "actSK", 405, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(kSources[c.source].name) + " " + c.action);
        // No settlement is saved in this test, so the settlement tables need no emptying and the
        // whole 100 remains to be settled in each case.
        closeTargets();
        const QString number = openSource(kSources[c.source], 100, false);
        QAction *action = w<QAction>(c.action);
        EXPECT_EQ(action->isEnabled(), c.unaudited);
        click("tbEdit");
        EXPECT_FALSE(action->isEnabled());
        // Cancelling must bring back the state of the saved document: enabled for processing
        // documents, disabled for unaudited trade documents.
        click("tbCancel");
        EXPECT_EQ(action->isEnabled(), c.unaudited);
        click("tbNew");
        EXPECT_FALSE(action->isEnabled());
        click("tbCancel");
        EXPECT_EQ(action->isEnabled(), c.unaudited);
        // After the cancelled edit and the cancelled new document, the hand-off must still name
        // the saved number.
        trigger(c.action);
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        if (c.unaudited) {
            ASSERT_NE(target(c.opens), nullptr);
            EXPECT_EQ(linesOf(target(c.opens)), QStringList{number + " 100"});
        } else {
            EXPECT_EQ(target(c.opens), nullptr);
        }
    }
}

TEST_F(SettlementHandoffTest, WindowBeingEditedAsksFirst) {
    const QString number = openSource(kSources[0]);
    IDocumentSurface *payment = documents::showWindow(305);
    ASSERT_TRUE(payment->startNewDocument());
    // Partner and line differ from those of the source document, so the checks can tell kept work
    // from replaced work.
    payment->setHeaderValue(THeaderField::Partner, "永信标准件");
    payment->appendLine({{"F_CGDcode", "CGD1"}, {"F_TotalPrice", 5}});
    // Remembered because declining must also leave the number of the unsaved document as it was.
    const QString drawn = payment->documentNumber();

    prompts.answerNo();
    trigger("Action2");
    EXPECT_EQ(prompts.messages(), QStringList{"当前单据尚未保存，放弃修改并新建单据吗？"});
    EXPECT_EQ(payment->partnerName(), "永信标准件");
    EXPECT_EQ(linesOf(frmFkCaiGouDeptGl), QStringList{"CGD1 5"});
    EXPECT_EQ(payment->documentNumber(), drawn);

    prompts.clear();
    prompts.answerYes();
    trigger("Action2");
    EXPECT_EQ(payment->partnerName(), "宏达五金厂");
    // The line CGD1 is gone: after a yes the hand-off starts a fresh document instead of appending
    // to the open one.
    EXPECT_EQ(linesOf(frmFkCaiGouDeptGl), QStringList{number + " 100"});
}

} // namespace
