/*
 * Runs a document window against a second workstation writing to the same database, and closes
 * windows that hold unsaved work. The two-workstation tests enter or open a document in the form,
 * let the other workstation change the stored rows, then click a button. They compare the prompts,
 * the window's state and the rows left behind. Figures depend on the fixture's starting rows and
 * on the unfiltered statements finding a single document. The closing tests queue answers before
 * each close and then flush deferred deletions, because a closed window may be destroyed only at
 * that point.
 */
#include "DocumentFormTest.h"
#include "OtherWorkstation.h"

#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

#include "core/FrmMain.h"
#include "core/WindowDispatch.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>

namespace {

// A stock document written by another program: header and one line.
void writeDocument(db::Connection &c, const QString &code, int flag, int operFlag,
                   const QString &goods, double quantity) {
    // Both inserts run on the connection passed in, so inside writeAndHold they belong to the
    // other workstation's write and not to the form's.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date) "
             "values(:C,:F,:O,'总仓',:D)",
             {{"C", code},
              {"F", flag},
              {"O", operFlag},
              {"D", QDate::currentDate().toString("yyyy-MM-dd")}},
             c);
    // The quantity is stored positive; the header's F_OperFlag carries the direction. With -1, a
    // line of 8 lowers a stock of 10 to 2.
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount) values(:C,:G,:A)",
             {{"C", code}, {"G", goods}, {"A", quantity}}, c);
}

class SalesAtTwoWorkstationsTest : public DocumentFormTest<TFrmOutXiaoshouDeptGl> {
protected:
    // Calls TradeTest::SetUp directly, because the form is opened here only after the customer and
    // the opening stock exist.
    void SetUp() override {
        TradeTest::SetUp();
        db::exec("insert into t_client(F_Code,F_Name,F_Type,F_useFlag,F_operFlag) values"
                 "('C001','恒通机电','客户',0,1)");
        // Every stock figure below starts from these 10 pieces of G001.
        db::exec("insert into t_begDept(F_Depot,F_GoodCode,F_Amount,F_totalPrice) values"
                 "('总仓','G001',10,25)");
        openForm();
    }
    // Must match the number the form itself proposes: prefix, today's date and a counter padded to
    // three digits, so 1 gives 001. It is static, which lets the captureless lambda below call it.
    static QString number(int n) {
        return "XSD" + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    OtherWorkstation other{conn};
};

// Two issues of different kinds with stock for one of them: the second to take the write lock
// sees the first one's issue and is refused.
TEST_F(SalesAtTwoWorkstationsTest, TwoIssuersWithStockForOneOfThem) {
    enterDocument("恒通机电", {{"G001", 8}});
    // The purchase return has its own prefix and flag, so the two documents collide over stock and
    // not over a number. It takes 8 of the 10, leaving 2; the delivery's 8 would then bring the
    // stock to -6, the figure in the message.
    other.writeAndHold([](db::Connection &c) {
        writeDocument(c, "CTD20240101001", -1, -1, "G001", 8); // a purchase return
    });
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{"货品 \"G001\" 在仓库 \"总仓\" 中已经不足，操作会造成"
                                              "库存为 \"-6\"，当前操作不能继续！"});
    // Filtered by flag because the other workstation's return is stored and would be counted too.
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = -2"), 0);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 2);
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled()) << "the delivery stays for a correction";
}

// Two savers of one kind propose the same number; the one that waits for the other's lock
// takes the next number, and nobody is told of a failure.
TEST_F(SalesAtTwoWorkstationsTest, TwoSaversOfOneKindGetTwoNumbers) {
    enterDocument("恒通机电", {{"G001", 1}});
    // The form has to hold this number before the other workstation stores it, otherwise there is
    // no collision to resolve.
    ASSERT_EQ(text("edtCode"), number(1));
    other.writeAndHold([](db::Connection &c) { writeDocument(c, number(1), -2, -1, "G001", 2); });
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_EQ(text("edtCode"), number(2));
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(1)}}), 1);
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(2)}}), 1);
    // Both documents count: 10 - 2 - 1 = 7.
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 7);
}

// Lines left under a number whose header is gone do not join the next document of that number.
TEST_F(SalesAtTwoWorkstationsTest, LinesWithoutTheirHeaderAreRemovedByTheNextSaveOfTheNumber) {
    // A line of 3 with no header, under the number the next delivery will get.
    other.write("insert into depotD(F_Code,F_GoodCode,F_Amount) values(:C,'G001',3)",
                {{"C", number(1)}});
    enterDocument("恒通机电", {{"G001", 1}});
    click("tbSave");
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(1)}}), 1);
    EXPECT_DOUBLE_EQ(db::scalar("select F_Amount from DepotM").toDouble(), 1);
    // 10 - 1 = 9; if the stray line had joined the delivery, the stock would be 6.
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 9);
}

class ReceiptAtTwoWorkstationsTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {
protected:
    // A saved receipt of 4 bolts, shown in the window.
    void saveReceipt() {
        prompts.clear();
        enterDocument("宏达五金厂", {{"G001", 4}});
        click("tbSave");
        // A fatal assertion in a helper ends only the helper, so the calling test carries on after
        // a failure here.
        ASSERT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    }
    // There is no where clause: it changes every header, so callers clear the tables and keep one
    // document.
    void auditElsewhere(bool audited) {
        other.write("update DepotM set F_CheckFlag = :A", {{"A", audited ? 1 : 0}});
    }
    // Removes header and lines together, so any line found afterwards was written by the window.
    void deleteElsewhere() {
        other.write("delete from DepotM");
        other.write("delete from depotD");
    }
    OtherWorkstation other{conn};
};

const QString kChangedElsewhere = "单据已被其他操作员审核或删除";

// A window editing a document that another workstation audited or deleted meanwhile writes
// nothing: the save is refused, the edits are dropped and the window shows what is stored now.
TEST_F(ReceiptAtTwoWorkstationsTest, SaveAfterAuditOrDeleteElsewhereIsRefused) {
    for (bool deleted : {false, true}) {
        SCOPED_TRACE(deleted ? "deleted" : "audited");
        // The second pass starts from empty tables, since the unfiltered updates and queries must
        // meet only its own receipt.
        db::exec("delete from DepotM");
        db::exec("delete from depotD");
        saveReceipt();
        click("tbEdit");
        lines->first();
        // 9 differs from the saved 4, so the checks below can tell a dropped edit from a written
        // one.
        editCell("F_Amount", 9);
        if (deleted)
            deleteElsewhere();
        else
            auditElsewhere(true);
        prompts.clear();
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{kChangedElsewhere});
        EXPECT_FALSE(w<QToolButton>("tbSave")->isEnabled()) << "the window left the edit state";
        if (deleted) {
            EXPECT_EQ(count("select count(*) from depotD"), 0) << "no orphan line";
            EXPECT_EQ(text("edtCode"), "");
            EXPECT_EQ(lines->recordCount(), 0);
        } else {
            // Still the saved 4, not the 9 typed into the window.
            EXPECT_DOUBLE_EQ(db::scalar("select F_Amount from depotD").toDouble(), 4);
            EXPECT_EQ(count("select F_CheckFlag from DepotM"), 1);
            EXPECT_EQ(w<QLabel>("Label22")->text(), "已审核");
            EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 4);
        }
    }
}

// Edit, delete, audit and un-audit read the stored state first: a window showing an old state
// says so and shows the new one instead of acting on it.
TEST_F(ReceiptAtTwoWorkstationsTest, ActionsOnAnOldViewReloadInstead) {
    // The trace prints these as numbers: Audit 0, Unaudit 1, Delete 2.
    enum class Change { Audit, Unaudit, Delete };
    struct Case {
        const char *button;
        Change change;
        bool auditedBefore;
    } cases[] = {
        {"tbEdit", Change::Audit, false},   {"tbDel", Change::Audit, false},
        {"tbEdit", Change::Delete, false},  {"tbCheck", Change::Delete, false},
        {"tbCheck", Change::Audit, false},  {"tbFcheck", Change::Unaudit, true},
        {"tbFcheck", Change::Delete, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + std::to_string(int(c.change)));
        db::exec("delete from DepotM");
        db::exec("delete from depotD");
        saveReceipt();
        // The audit goes through the window, so that it shows an audited document before the other
        // workstation changes it. The queued yes answers its question.
        if (c.auditedBefore) {
            prompts.answerYes();
            click("tbCheck");
        }
        switch (c.change) {
        case Change::Audit:
            auditElsewhere(true);
            break;
        case Change::Unaudit:
            auditElsewhere(false);
            break;
        case Change::Delete:
            deleteElsewhere();
            break;
        }
        prompts.clear();
        click(c.button);
        // The list must match exactly, so a confirmation asked before the stored state was read
        // would fail here.
        EXPECT_EQ(prompts.messages(), QStringList{kChangedElsewhere}) << "asked nothing else";
        EXPECT_TRUE(w<QToolButton>("tbNew")->isEnabled()) << "still browsing";
        if (c.change == Change::Delete)
            EXPECT_EQ(text("edtCode"), "");
        else
            EXPECT_EQ(w<QLabel>("Label22")->text(),
                      c.change == Change::Audit ? "已审核" : "未审核");
        // An audited receipt survives even the click on tbDel.
        EXPECT_EQ(count("select count(*) from DepotM"), c.change == Change::Delete ? 0 : 1);
    }
}

// Unsaved work is never dropped by closing: every way of closing asks, and no keeps the window.
class ClosingTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        FrmMain = new TFrmMain;
        FrmMain->show();
    }
    // The child goes first, through its MDI frame, then the main window. Deferred deletions are
    // flushed before TradeTest::TearDown releases the data module, so that no window outlives it.
    void TearDown() override {
        if (FrmInCaiGouDeptGl)
            if (QMdiSubWindow *sub =
                    qobject_cast<QMdiSubWindow *>(FrmInCaiGouDeptGl->parentWidget()))
                delete sub;
        delete FrmMain.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TradeTest::TearDown();
    }
    TFrmInCaiGouDeptGl *open() {
        TFrmInCaiGouDeptGl *f = ShowOrCreateChild(FrmInCaiGouDeptGl);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f;
    }
    // Finds the widgets by object name and writes the cell through the grid's model with the edit
    // role, as a cell editor does.
    void typeALine(TFrmInCaiGouDeptGl *f) {
        f->findChild<QToolButton *>("tbNew")->click();
        auto *g = f->findChild<grid::DataGrid *>("DBGridEh1");
        const int column = g->findColumn("F_GoodCode");
        g->setCurrentColumn(column);
        g->model()->setData(g->model()->index(0, column), "G001", Qt::EditRole);
    }
};

// Each path runs twice on the same window: first the form's question is answered no, then yes.
TEST_F(ClosingTest, EveryClosePathAsksBeforeDroppingUnsavedWork) {
    const QString question = "当前单据尚未保存，放弃修改吗？";
    const QString exitQuestion = "真的要退出“" + ProductTitle + "”吗？";
    struct Path {
        const char *name;
        std::function<void(TFrmInCaiGouDeptGl *)> close;
        QStringList asked; // before the form's own question
    } paths[] = {
        {"title bar", [](TFrmInCaiGouDeptGl *f) { f->parentWidget()->close(); }, {}},
        {"全部关闭", [](TFrmInCaiGouDeptGl *) { CloseAllMdiChildren(); }, {}},
        {"program exit", [](TFrmInCaiGouDeptGl *) { FrmMain->close(); }, {exitQuestion}},
        {"Esc", [](TFrmInCaiGouDeptGl *f) { QTest::keyClick(f, Qt::Key_Escape); }, {}},
    };
    for (const Path &p : paths) {
        SCOPED_TRACE(p.name);
        TFrmInCaiGouDeptGl *f = open();
        typeALine(f);
        prompts.clear();
        // Answers are queued in the order the questions come. Program exit needs a yes to its own
        // question first; the other paths go straight to the form's question.
        for (int i = 0; i < p.asked.size(); ++i)
            prompts.answerYes();
        prompts.answerNo();
        p.close(f);
        // Without this flush, a window already scheduled for deletion would still look alive to
        // the check below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(prompts.messages(), p.asked + QStringList{question});
        // Fatal, because the lines after it use f, which would dangle if the window were gone.
        ASSERT_FALSE(FrmInCaiGouDeptGl.isNull()) << "no keeps the window";
        EXPECT_TRUE(f->findChild<QToolButton *>("tbSave")->isEnabled()) << "and the document";

        prompts.clear();
        for (int i = 0; i < p.asked.size(); ++i)
            prompts.answerYes();
        prompts.answerYes();
        p.close(f);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(prompts.messages(), p.asked + QStringList{question});
        // Esc cancels the document but leaves the window open, so it is deleted by hand and the
        // last block begins with a new one.
        if (std::string(p.name) == "Esc") {
            EXPECT_FALSE(f->findChild<QToolButton *>("tbSave")->isEnabled()) << "cancelled";
            delete f->parentWidget();
        } else {
            EXPECT_TRUE(FrmInCaiGouDeptGl.isNull()) << "yes closes it";
        }
        // The exit path destroys the main window, and the paths after it need one.
        if (!FrmMain) {
            FrmMain = new TFrmMain;
            FrmMain->show();
        }
    }
    // Nothing typed: closing asks nothing.
    TFrmInCaiGouDeptGl *f = open();
    // A new document without typed data does not count as unsaved work.
    f->findChild<QToolButton *>("tbNew")->click();
    prompts.clear();
    f->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull());
}

} // namespace
