/*
 * Drives the purchase receipt window through its named controls and checks the result on screen,
 * in the line data set, in the prompts and in the DepotM and depotD tables. A typical case opens a
 * document with tbNew, fills cells through typeCell or enterDocument, presses tbSave and then
 * queries the tables. Answers to questions and dialogs are queued before the click or key that
 * raises them, because they are used while that call is still running. Operator code, price right,
 * recall mode and barcode input are session settings; a test changes them and then calls openForm,
 * so that the new window takes them up.
 */
#include "DocumentFormTest.h"

#include "trade/FrmInCaiGouDeptGl.h"

#include "basedata/DlgCltXz.h"
#include "basedata/DlgGoodXz.h"
#include "core/ReportServices.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The purchase receipt window driven by its control names.
class PurchaseReceiptTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {
protected:
    // No current column gives an empty name, so that a failed check reports a difference instead
    // of indexing the grid with a negative number.
    QString currentField() const {
        return grid->currentColumn() < 0 ? QString()
                                         : grid->column(grid->currentColumn()).fieldName;
    }
    // This one-argument form hides the two-argument one of the base class, so the call has to be
    // qualified. The supplier is fixed because a receipt without one is refused on saving.
    void enterDocument(const std::vector<std::pair<QString, double>> &goods) {
        DocumentFormTest::enterDocument("宏达五金厂", goods);
    }
    // Checks nothing itself: a refused save shows only in what the caller looks at next.
    void saveDocument(const std::vector<std::pair<QString, double>> &goods) {
        enterDocument(goods);
        click("tbSave");
    }
};

// Follows one line from its code to its amounts. The code brings the goods' data and a price, the
// quantity gives the amounts and opens the next line, and a changed price recomputes both amounts.
TEST_F(PurchaseReceiptTest, NewLineByCodeCopiesGoodsProposesPriceAndComputesAmounts) {
    click("tbNew");
    EXPECT_EQ(text("edtCode"), todayNumber(1));
    EXPECT_EQ(text("edtMaker"), "系统管理员");
    EXPECT_EQ(text("edtDate"), today());
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
    EXPECT_FALSE(w<QToolButton>("tbNew")->isEnabled());
    // A new document starts with one blank line, which the first typed code fills.
    EXPECT_EQ(lines->recordCount(), 1);

    // Typed into the cell editor as at the keyboard.
    grid->setFocus();
    // The grid has the focus before edit() is called, so a focus widget other than the grid
    // afterwards can be taken for the cell editor. Keys sent to the grid itself would not test
    // typing into the cell, hence the ASSERT.
    grid->setCurrentColumn(0);
    grid->edit(grid->model()->index(0, 0));
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid) << "the cell editor takes the keys";
    QTest::keyClicks(editor, "g001");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(lines->asString("F_GoodCode"), "G001") << "the goods' own spelling of its code";
    EXPECT_EQ(lines->asString("F_GoodName"), "六角螺栓");
    EXPECT_EQ(lines->asString("F_Spec"), "M6×30");
    EXPECT_EQ(lines->asString("F_Unit"), "个");
    EXPECT_EQ(lines->asString("F_Address"), "温州");
    EXPECT_EQ(lines->asString("F_TMcode"), "6901001");
    // The line carries the proposed document number from the moment it is filled, before anything
    // is saved.
    EXPECT_EQ(lines->asString("F_Code"), todayNumber(1));
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Rate"), 1);
    // No stock yet: the cost price falls back to the goods' purchase price.
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 2.5);
    // After the code the cursor goes straight to the quantity, past the columns the goods have
    // filled. Lower case keeps the check independent of how the layout spells the field name.
    EXPECT_EQ(currentField().toLower(), "f_amount");

    typeCell("F_Amount", 4);
    EXPECT_EQ(lines->recordCount(), 2) << "a non-zero quantity opens the next line";
    EXPECT_EQ(grid->currentColumn(), 0);
    // The quantity moved the data set on to the new blank line, so it must go back before the
    // amounts are read: 4 × 2.5 = 10.
    lines->first();
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 10);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 10);

    grid->setCurrentColumn(grid->findColumn("F_Price"));
    // The price is written through the grid's model as an edited cell would be. Both amounts
    // follow it: 4 × 3.25 = 13.
    grid->model()->setData(grid->model()->index(0, grid->findColumn("F_Price")), 3.25);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 13);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 13);
}

TEST_F(PurchaseReceiptTest, UnknownGoodsAndZeroQuantityAreRefused) {
    click("tbNew");
    typeCell("F_GoodCode", "G003"); // disabled goods
    EXPECT_EQ(prompts.lastMessage(), "商品\"G003\"不存在，请检查输入？");
    // The refused code brings no goods data, and the cursor stays in the code column to be typed
    // again.
    EXPECT_EQ(lines->asString("F_GoodName"), "");
    EXPECT_EQ(grid->currentColumn(), 0);

    typeCell("F_GoodCode", "G002");
    typeCell("F_Amount", 0);
    EXPECT_EQ(prompts.lastMessage(), "对不起，货品数量不能为零！");
    // The refusal also keeps the next line from being opened, so the count stays at one.
    EXPECT_EQ(lines->recordCount(), 1);
}

TEST_F(PurchaseReceiptTest, SaveWritesHeaderAndLinesAndStockFollows) {
    // These quantities give every total checked below: 4 + 10 = 14 units, and 4 × 2.5 + 10 × 0.2 =
    // 12 in money.
    enterDocument({{"G001", 4}, {"G002", 10}});
    w<QComboBox>("cbbEmpName")->setEditText("张三");
    w<QLineEdit>("edtOldCode")->setText("PO-77");
    w<QPlainTextEdit>("Mem")->setPlainText("月初到货");
    click("tbSave");

    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    // There is no condition in this query: the single row expected, with h.next() false after it,
    // also proves that the save wrote one header and no more.
    db::Statement h("select F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_EmpName,F_OldCode,F_Mem,"
                    "F_Maker,F_Amount,F_TotalPrice,F_Date,F_CheckFlag from DepotM");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), todayNumber(1));
    // The two flags tell the kinds of document in this table apart: a purchase receipt has 1 and
    // 1, while the returns inserted by other tests have -1 and -1.
    EXPECT_EQ(h.value(1).toInt(), 1);
    EXPECT_EQ(h.value(2).toInt(), 1);
    EXPECT_EQ(h.value(3).toString(), "总仓");
    EXPECT_EQ(h.value(4).toString(), "宏达五金厂");
    EXPECT_EQ(h.value(5).toString(), "张三");
    EXPECT_EQ(h.value(6).toString(), "PO-77");
    EXPECT_EQ(h.value(7).toString(), "月初到货");
    EXPECT_EQ(h.value(8).toString(), "系统管理员");
    EXPECT_DOUBLE_EQ(h.value(9).toDouble(), 14);
    EXPECT_DOUBLE_EQ(h.value(10).toDouble(), 12);
    EXPECT_EQ(h.value(11).toString(), today());
    // Saving does not audit: the check flag stays 0 until tbCheck is used.
    EXPECT_EQ(h.value(12).toInt(), 0);
    EXPECT_FALSE(h.next());
    // The blank line the walk opened is dropped; the others carry the number.
    EXPECT_EQ(count("select count(*) from depotD"), 2);
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", todayNumber(1)}}), 2);
    // Stock counts the receipt although it is not audited yet, and only in the depot named in its
    // header.
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 4);
    EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 0);

    // After a save the window is back in the browse state and still shows the saved document, with
    // no line left to write.
    EXPECT_TRUE(w<QToolButton>("tbNew")->isEnabled());
    EXPECT_FALSE(w<QToolButton>("tbSave")->isEnabled());
    EXPECT_EQ(text("edtCode"), todayNumber(1));
    EXPECT_EQ(w<QLabel>("Label22")->text(), "未审核");
    EXPECT_EQ(lines->recordCount(), 2);
    EXPECT_FALSE(lines->hasPendingUpdates());

    // The next number of the day follows.
    click("tbNew");
    EXPECT_EQ(text("edtCode"), todayNumber(2));
}

TEST_F(PurchaseReceiptTest, FailedSaveRollsBackKeepsLinesAndRetryWritesThemOnce) {
    enterDocument({{"G001", 4}, {"G002", 10}});
    // The fault strikes the header insert once, so the first save fails and the second can go
    // through. Empty tables after the failure show that no line was left behind without its
    // header.
    connection().failNextStatementContaining("Insert into depotM");
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{"保存失败，请检测数据库连接！"});
    EXPECT_EQ(count("select count(*) from DepotM"), 0);
    EXPECT_EQ(count("select count(*) from depotD"), 0);
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled()) << "the form stays in the edit state";
    // The blank line at the end has already been dropped by the failed attempt, so just the two
    // entered lines remain.
    EXPECT_EQ(lines->recordCount(), 2);

    // The lines must still count as unwritten after the rollback. Had the first attempt marked
    // them as saved, the retry would store a header without lines; two rows, not four, show that
    // they are written once.
    click("tbSave");
    EXPECT_EQ(count("select count(*) from DepotM"), 1);
    EXPECT_EQ(count("select count(*) from depotD"), 2);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G002"), 10);
}

// The number shown after tbNew is only a proposal. If it is in use by the time of saving, the next
// one is drawn, and the lines, which already carry the old number, must be renumbered along with
// the header.
TEST_F(PurchaseReceiptTest, NumberTakenMeanwhileIsDrawnAgain) {
    enterDocument({{"G001", 1}});
    // Another workstation saves the proposed number first.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Date) values(:C,1,1,:D)",
             {{"C", todayNumber(1)}, {"D", today()}});
    click("tbSave");
    EXPECT_EQ(text("edtCode"), todayNumber(2));
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", todayNumber(2)}}), 1);
    EXPECT_EQ(count("select count(*) from DepotM where F_Code = :C", {{"C", todayNumber(2)}}), 1);
}

TEST_F(PurchaseReceiptTest, RequiredFieldsRefuseWithMessageAndFocus) {
    // Each row spoils one field and leaves the others valid, so the message and the focus can come
    // from that field alone. Two blanks count as an empty supplier, and 2024-02-30 has the right
    // form but is no day of the calendar.
    struct Case {
        QString depot, client, entryDate, message;
        const char *focus;
    } cases[] = {
        {"", "宏达五金厂", today(), "进货仓库不能为空！", "cbbDepot"},
        {"总仓", "  ", today(), "采购供应商不能为空！", "cbeClient"},
        {"总仓", "宏达五金厂", "2024-02-30", "制单日期必须是有效的日期（yyyy-MM-dd）！", "edtDate"},
    };
    for (const Case &c : cases) {
        // A refused save leaves the window in the edit state, so each case starts from a fresh
        // window and an empty list of messages.
        openForm();
        prompts.clear();
        click("tbNew");
        typeCell("F_GoodCode", "G001");
        typeCell("F_Amount", 1);
        w<QComboBox>("cbbDepot")->setEditText(c.depot);
        w<QLineEdit>("cbeClient")->setText(c.client);
        w<QLineEdit>("edtDate")->setText(c.entryDate);
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), w(c.focus)) << c.focus;
        EXPECT_EQ(count("select count(*) from DepotM"), 0);
        EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
    }
}

TEST_F(PurchaseReceiptTest, EditCancelAndDeleteWithItsQuestion) {
    saveDocument({{"G001", 4}});
    click("tbEdit");
    EXPECT_TRUE(form->isEditing());
    EXPECT_EQ(text("edtMaker"), "系统管理员");
    // typeCell is given no row, so the data set is first put on the line to change.
    lines->first();
    typeCell("F_Amount", 9);
    click("tbCancel");
    EXPECT_FALSE(form->isEditing());
    // Cancelling brings back the stored quantity: the typed 9 is gone from the window and never
    // reached the table.
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 4);
    EXPECT_EQ(count("select count(*) from depotD where F_Amount = 4"), 1);

    // An edit saves by F_ID: still one header, the new quantity, the editing operator as maker.
    session().CurOperName = "王五";
    click("tbEdit");
    lines->first();
    typeCell("F_Amount", 6);
    click("tbSave");
    EXPECT_EQ(count("select count(*) from DepotM"), 1);
    EXPECT_EQ(db::scalar("select F_Maker from DepotM").toString(), "王五");
    EXPECT_DOUBLE_EQ(db::scalar("select F_Amount from DepotM").toDouble(), 6);
    // The edited line replaces the old one in stock: the result is 6, not 4 + 6 = 10.
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 6);

    // Deleting asks first. "No" leaves the document in place, which the second attempt needs.
    prompts.answerNo();
    click("tbDel");
    EXPECT_EQ(prompts.lastMessage(), "真的要删除当前采购入库单 " + todayNumber(1) + "吗？");
    EXPECT_EQ(count("select count(*) from DepotM"), 1);
    prompts.answerYes();
    click("tbDel");
    EXPECT_EQ(count("select count(*) from DepotM"), 0);
    EXPECT_EQ(count("select count(*) from depotD"), 0);
    // No other document is left for the day, so the window falls back to an empty header without
    // lines.
    EXPECT_EQ(text("edtCode"), "");
    EXPECT_EQ(lines->recordCount(), 0);
}

// Auditing closes a document to editing and deleting until it is reversed. Reversing leaves its
// own trace in the header and does not simply blank the audit fields.
TEST_F(PurchaseReceiptTest, AuditLocksAndOnlyOperator000Reverses) {
    saveDocument({{"G001", 4}});
    prompts.answerYes();
    click("tbCheck");
    EXPECT_EQ(prompts.lastMessage(), "审核记帐以后，单据不能再修改，真的要审核记帐吗？");
    EXPECT_EQ(w<QLabel>("Label22")->text(), "已审核");
    EXPECT_EQ(text("edtAuditer"), "系统管理员");
    EXPECT_EQ(db::scalar("select F_AudDate from DepotM").toString(), today());

    // From here each click on the audited document is turned down with a message, and the window
    // stays out of the edit state.
    click("tbCheck");
    EXPECT_EQ(prompts.lastMessage(), "此单据已经审核！");
    click("tbEdit");
    EXPECT_EQ(prompts.lastMessage(), "此单据已经审核，不能再修改！");
    EXPECT_FALSE(w<QToolButton>("tbSave")->isEnabled());
    // The list is cleared so that all of it can be compared: an audited document is refused at
    // once, without the question whether to delete it.
    prompts.clear();
    click("tbDel");
    EXPECT_EQ(prompts.messages(), QStringList{"此单据已经审核，不能再修改！"});
    EXPECT_EQ(count("select count(*) from DepotM"), 1);

    EXPECT_FALSE(w<QToolButton>("tbFcheck")->isHidden());
    // Only the operator's name changes here, not the operator code on which the button depends.
    // The new name lets the check on F_Auditer tell the one who reversed from the one who audited.
    session().CurOperName = "超级用户";
    prompts.answerYes();
    click("tbFcheck");
    EXPECT_EQ(prompts.lastMessage(), "此单据已经经过审核，真的要反审核此单吗？");
    EXPECT_EQ(w<QLabel>("Label22")->text(), "未审核");
    // Reversing records the operator in the auditor field, puts a note in the memo and sets the
    // date, while the label goes back to unaudited. The auditor field alone therefore does not say
    // that a document is audited.
    EXPECT_EQ(db::scalar("select F_Auditer from DepotM").toString(), "超级用户");
    EXPECT_EQ(db::scalar("select F_Mem from DepotM").toString(), "反审");
    EXPECT_EQ(db::scalar("select F_AudDate from DepotM").toString(), today());
    // The edit shows the auditor empty, and the next save clears it.
    click("tbEdit");
    EXPECT_EQ(text("edtAuditer"), "");
    click("tbSave");
    EXPECT_EQ(db::scalar("select F_Auditer from DepotM").toString(), "");

    // Reversing is the built-in operator's alone.
    session().CurOperatorCode = "101";
    // The window is opened again so that the button is set up for the new operator code.
    openForm();
    EXPECT_TRUE(w<QToolButton>("tbFcheck")->isHidden());
}

TEST_F(PurchaseReceiptTest, DayListShowsDocumentToShowAndNavigates) {
    const QString day = "2024-03-15";
    for (const char *code : {"CGD20240315001", "CGD20240315002", "CGD20240315003"})
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Date,F_MakeDate,F_Depot,F_Client) "
                 "values(:C,1,1,:D,:D,'总仓','宏达五金厂')",
                 {{"C", code}, {"D", day}});
    // A return on the same day, told apart by its flags, must stay out of the list: four headers
    // exist, three are shown.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Date) values('CTD20240315001',-1,-1,"
             ":D)",
             {{"D", day}});
    // Only the middle document has a line, so a count of one shows that the lines belong to the
    // header on display.
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount) values('CGD20240315002','G001',3)");

    // Today holds nothing: an empty header that keeps the depot, and nothing to edit.
    EXPECT_EQ(text("edtCode"), "");
    EXPECT_EQ(w<QComboBox>("cbbDepot")->currentText(), "总仓");
    click("tbEdit");
    EXPECT_EQ(prompts.lastMessage(), "此表为空，没有记录需要修改！");

    IDocumentSurface &surface = *form;
    surface.openAtDocument("CGD20240315002", QDate(2024, 3, 15));
    EXPECT_EQ(days->recordCount(), 3) << "only this kind's documents of the day";
    EXPECT_EQ(text("edtCode"), "CGD20240315002");
    EXPECT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(w<QDateEdit>("dtpMakeDate")->date(), QDate(2024, 3, 15));

    // Moves away from the document first, so that opening it again has something to do. The date
    // does not change this time, and a window that reacted only to a new date would stay on 003.
    click("tbLast");
    EXPECT_EQ(text("edtCode"), "CGD20240315003");
    surface.openAtDocument("CGD20240315002", QDate(2024, 3, 15)); // the day already shown
    EXPECT_EQ(text("edtCode"), "CGD20240315002");

    click("tbFirst");
    EXPECT_EQ(text("edtCode"), "CGD20240315001");
    EXPECT_FALSE(w<QToolButton>("tbPrior")->isEnabled());
    // Two steps go from 001 to 003. The third stays there, and the buttons that lead further are
    // disabled.
    click("tbNext");
    click("tbNext");
    EXPECT_EQ(text("edtCode"), "CGD20240315003");
    click("tbNext");
    EXPECT_EQ(text("edtCode"), "CGD20240315003");
    EXPECT_FALSE(w<QToolButton>("tbNext")->isEnabled());
    EXPECT_FALSE(w<QToolButton>("tbLast")->isEnabled());
    click("tbPrior");
    EXPECT_EQ(text("edtCode"), "CGD20240315002");

    // Custom dates before the display floor show blank.
    db::exec("update depotD set F_RQ1 = '1900-08-14', F_RQ2 = '2024-05-06'");
    // The dates were changed directly in the table, so the document is opened again to load them.
    surface.openAtDocument("CGD20240315002", QDate(2024, 3, 15));
    EXPECT_EQ(grid->model()->index(0, grid->findColumn("F_RQ1")).data().toString(), "");
    EXPECT_EQ(grid->model()->index(0, grid->findColumn("F_RQ2")).data().toString(), "2024-05-06");

    // Opening a document from another window while one is being entered asks first.
    click("tbNew");
    typeCell("F_GoodCode", "G001");
    // "No" makes openAtDocument return false and leaves the entry open; "yes" drops the entry,
    // shows the other document and returns true. Callers can rely on the result to know whether
    // the window moved.
    prompts.answerNo();
    EXPECT_FALSE(surface.openAtDocument("CGD20240315003", QDate(2024, 3, 15)));
    EXPECT_EQ(prompts.lastMessage(), "当前单据尚未保存，放弃修改吗？");
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
    prompts.answerYes();
    EXPECT_TRUE(surface.openAtDocument("CGD20240315003", QDate(2024, 3, 15)));
    EXPECT_EQ(text("edtCode"), "CGD20240315003");
    EXPECT_FALSE(w<QToolButton>("tbSave")->isEnabled());

    // The number to show stays: on another day it is not found and the first document shows.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Date) values('CGD20240316001',1,1,"
             "'2024-03-16'),('CGD20240316002',1,1,'2024-03-16')");
    w<QDateEdit>("dtpXzDate")->setDate(QDate(2024, 3, 16));
    EXPECT_EQ(text("edtCode"), "CGD20240316001");
}

// Keys go to different controls on purpose: the shortcuts belong to the window, not to one box.
// What Esc and Delete do depends on whether a document is being edited.
TEST_F(PurchaseReceiptTest, KeysDriveTheToolbar) {
    // Ctrl+A would ordinarily select the text of the date box; the window takes it as "new
    // document" instead.
    QTest::keyClick(w("dtpXzDate"), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
    EXPECT_EQ(text("edtCode"), todayNumber(1));
    QTest::keyClick(w("edtOldCode"), Qt::Key_Escape);
    EXPECT_FALSE(w<QToolButton>("tbSave")->isEnabled()) << "Esc cancels the edit";
    EXPECT_TRUE(form->isVisible());

    QTest::keyClick(w("dtpXzDate"), Qt::Key_A, Qt::ControlModifier);
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", 2);
    QTest::keyClick(w("edtOldCode"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(count("select count(*) from DepotM"), 1);

    // In the browse state Delete on the grid means the whole document. "No" keeps the receipt,
    // which the edit below needs.
    prompts.answerNo();
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(prompts.lastMessage(), "真的要删除当前采购入库单 " + todayNumber(1) + "吗？");

    QTest::keyClick(w("dtpXzDate"), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(form->isEditing());
    w("edtOldCode")->setFocus();
    QTest::keyClick(w("edtOldCode"), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w("edtOldCode")) << "Enter moves to the next box";
    QTest::keyClick(w("edtOldCode"), Qt::Key_F9);
    EXPECT_EQ(lines->recordCount(), 2) << "F9 adds a line";
    QTest::keyClick(w("edtOldCode"), Qt::Key_F10);
    EXPECT_EQ(lines->recordCount(), 1) << "F10 deletes the current line at once";
    // The first Esc cancels the edit, and only the second, in the browse state, closes the window.
    QTest::keyClick(w("edtOldCode"), Qt::Key_Escape);
    QTest::keyClick(w("dtpXzDate"), Qt::Key_Escape);
    // Qt holds back deferred deletion until the event loop runs or the event is sent explicitly.
    // Without this call the guarded pointer would still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull()) << "Esc in the browse state closes the form";
}

// A scan adds a whole line at once: the barcode gives the goods, the box beside it the quantity,
// and the document number and amounts are filled in as for a typed line.
TEST_F(PurchaseReceiptTest, BarcodeEntryAppendsTheScannedGoods) {
    session().BarcodeInput = true;
    openForm();
    click("tbNew");
    EXPECT_TRUE(w("pTM")->isVisible());
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    typeCell("F_GoodCode", "G001");
    // A half-typed line gives way to the scan.
    typeCell("F_Amount", 2);
    // The quantity above moved on to a blank second line, and this unfinished code goes there. The
    // scan takes its place, which is why the count below is 2 and not 3.
    lines->setValue("F_GoodCode", "G0");

    auto *tm = w<QLineEdit>("edtTM");
    // Return on an empty box and on an unknown barcode each give their own message.
    QTest::keyClick(tm, Qt::Key_Return);
    EXPECT_EQ(prompts.lastMessage(), "请输入条码！");
    tm->setText("6909999");
    QTest::keyClick(tm, Qt::Key_Return);
    EXPECT_EQ(prompts.lastMessage(), "条码\"6909999\"不存在，请检查输入？");

    form->findChild<QDoubleSpinBox *>("rceAmount")->setValue(5);
    tm->setText("6901002");
    QTest::keyClick(tm, Qt::Key_Return);
    // The box is emptied after a successful scan, ready for the next one.
    EXPECT_EQ(tm->text(), "");
    EXPECT_EQ(lines->recordCount(), 2);
    lines->last();
    EXPECT_EQ(lines->asString("F_GoodCode"), "G002");
    EXPECT_EQ(lines->asString("F_TMcode"), "6901002");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 5);
    // The price comes from the goods, as with a typed code: 5 × 0.2 = 1.
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 1);
    EXPECT_EQ(lines->asString("F_Code"), todayNumber(1));
}

// Being below zero is not enough for red: -0.6 is shown in red and -0.4 is not, as when the
// quantity is rounded to a whole number first, giving -1 and 0. A change to the colour rule has to
// keep this boundary.
TEST_F(PurchaseReceiptTest, NegativeQuantityLinesAreRed) {
    click("tbNew");
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", -0.6);
    typeCell("F_GoodCode", "G002");
    typeCell("F_Amount", -0.4);
    const int col = grid->findColumn("F_GoodName");
    EXPECT_EQ(grid->model()->index(0, col).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
    EXPECT_NE(grid->model()->index(1, col).data(Qt::ForegroundRole).value<QColor>(),
              QColor(Qt::red));
}

// The recall mode decides where a new line's price comes from.
TEST_F(PurchaseReceiptTest, ProposedPriceFollowsRecallMode) {
    // Earlier receipts: 10 units at 2.0 from this supplier, then 10 units at 3.0 from another.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Date) values"
             "('CGD20240101001',1,1,'总仓','宏达五金厂','2024-01-01'),"
             "('CGD20240102001',1,1,'总仓','别家','2024-01-02')");
    // These rows do not pass through the window, so their amounts are given ready computed: 10 × 2
    // = 20 and 10 × 3 = 30.
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_Price,F_TotalPrice,F_CBprice) values"
             "('CGD20240101001','G001',10,2,20,20),('CGD20240102001','G001',10,3,30,30)");
    struct Case {
        int mode;
        QString goods;
        double price;
    } cases[] = {
        {pmDefaultPrice, "G001", 2.5},     // moving average cost (50 / 20)
        {pmLastPrice, "G001", 3},          // the newest receipt line
        {pmLastPartnerPrice, "G001", 2},   // the newest line for this supplier
        {pmLastPartnerPrice, "G002", 0.2}, // never bought: cost price, then the goods' price
        {0, "G001", 2.5},                  // no proposal: the goods' price
    };
    for (const Case &c : cases) {
        // The mode is set before the window is opened, and each case gets a new window so that no
        // earlier line or supplier plays a part.
        session().PriceRecallMode = c.mode;
        openForm();
        click("tbNew");
        // The supplier must be there before the goods code is typed, because the code is what
        // brings the price, and one of the modes looks for receipts from this supplier.
        w<QLineEdit>("cbeClient")->setText("宏达五金厂");
        typeCell("F_GoodCode", c.goods);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), c.price) << c.mode;
    }
}

TEST_F(PurchaseReceiptTest, NewDocumentFromAnotherWindowAsksBeforeDroppingChanges) {
    IDocumentSurface &surface = *form;
    enterDocument({{"G001", 4}});
    prompts.answerNo();
    EXPECT_FALSE(surface.startNewDocument());
    EXPECT_EQ(prompts.lastMessage(), "当前单据尚未保存，放弃修改并新建单据吗？");
    // Refusing keeps everything: the entered line and the blank one after it.
    EXPECT_EQ(lines->recordCount(), 2);

    prompts.answerYes();
    EXPECT_TRUE(surface.startNewDocument());
    EXPECT_EQ(lines->recordCount(), 1);
    // Nothing was saved, so the same number is proposed again, now with a single blank line.
    EXPECT_EQ(surface.currentCode(), todayNumber(1));

    // A hand-off writes header values and lines; the operator saves.
    EXPECT_TRUE(surface.setHeaderValue(THeaderField::Partner, "宏达五金厂"));
    EXPECT_TRUE(surface.setHeaderValue(THeaderField::PaperNumber, "PO-9"));
    // False tells the caller that this window has no box for the field, so a hand-off can offer a
    // value without knowing the window.
    EXPECT_FALSE(surface.setHeaderValue(THeaderField::ProductCode, "x")) << "no product box";
    surface.appendLine({{"F_GoodCode", "G002"},
                        {"F_GoodName", "平垫圈"},
                        {"F_Amount", 100},
                        {"F_Rate", 1},
                        {"F_Price", 0.2}});
    // Neither the number nor the total was among the values handed over. The window adds them
    // itself: 100 × 0.2 = 20.
    EXPECT_EQ(lines->asString("F_Code"), todayNumber(1));
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 20);
    EXPECT_EQ(surface.partnerName(), "宏达五金厂");
    EXPECT_EQ(surface.depotText(), "总仓");
    click("tbSave");
    EXPECT_EQ(count("select count(*) from depotD where F_GoodCode = 'G002'"), 1);
    EXPECT_EQ(db::scalar("select F_OldCode from DepotM").toString(), "PO-9");

    // In the browse state nothing is pending: no question.
    EXPECT_TRUE(surface.startNewDocument());
}

// The printed receipt: one page with the company, the number, the supplier and its contact,
// the lines, and the total in figures and in capitals.
TEST_F(PurchaseReceiptTest, PrintedReceiptShowsDocumentLinesAndTotalInCapitals) {
    // Printing reads the templates from the data folder, so nothing below makes sense without
    // them.
    ASSERT_TRUE(installTemplates({"frCaigouInDept", "frCaigouInDept1", "frCaigouInDept2"}));
    registerReportFunctions(); // as the main window does when it is created
    saveDocument({{"G001", 4}, {"G002", 10}});
    // Both prints are read through this one reference, which shows the document printed last.
    const report::Report &r = TdmData::frxReport1();

    // Closes the dialog that printing opens, so that the click returns. The pages stay in the
    // report and can be read afterwards.
    prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    click("tbPrint");
    EXPECT_EQ(r.fileName(), dataFolder() + "Qr/frCaigouInDept.fr3");
    ASSERT_EQ(r.pages().count(), 1);
    const QStringList texts = r.pages().pages[0].texts();
    // Each string must equal a whole text of the page, not just a part of one. The figures follow
    // from the lines: 4 × 2.5 = 10.00, and with 10 × 0.2 the total is 12.00, written out in
    // capitals as 壹拾贰元整.
    for (const QString &expected :
         {QString("华东五金贸易有限公司"), QString("采购入库单"), "单据编号：" + todayNumber(1),
          QString("供 应 商：宏达五金厂"), QString("联 系 人：李明    电话：0571-8888"),
          QString("仓    库：总仓"), QString("G001"), QString("六角螺栓"), QString("M6×30"),
          QString("平垫圈"), QString("2.50"), QString("10.00"), QString("12.00"),
          QString("金额大写：壹拾贰元整"), QString("制 单 人：系统管理员")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
    EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();

    // Without the price right only the price-free template is offered, and the button prints it.
    session().CanSeePrices = false;
    session().CurOperatorCode = "101";
    openForm();
    EXPECT_FALSE(form->findChild<QAction *>("nPrint1")->isVisible());
    EXPECT_FALSE(form->findChild<QAction *>("nSet2")->isVisible());
    EXPECT_TRUE(form->findChild<QAction *>("nPrint3")->isVisible());
    prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    click("tbPrint");
    EXPECT_EQ(r.fileName(), dataFolder() + "Qr/frCaigouInDept2.fr3");
    const QStringList priceFree = r.pages().pages[0].texts();
    // The goods column is still printed while the unit price heading is gone, so the page is not
    // merely empty.
    EXPECT_FALSE(priceFree.contains("单价"));
    EXPECT_TRUE(priceFree.contains("货品名称"));
}

TEST_F(PurchaseReceiptTest, SupplierEllipsisPicksAPartnerName) {
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("永信");
    // The callback runs inside trigger(), while the picker is open. Locating a row makes it the
    // current one, and accepting the dialog takes that row's name into the box in place of the
    // typed text.
    prompts.answerDialog([](QDialog *dialog) {
        auto *picker = qobject_cast<TDlgCltXz *>(dialog);
        EXPECT_NE(picker, nullptr);
        EXPECT_EQ(picker->PartnerKind, pkSupplier);
        EXPECT_TRUE(picker->QryTable->locate("F_Name", "永信标准件"));
        return int(QDialog::Accepted);
    });
    form->findChild<QAction *>("cbeClientButton")->trigger();
    EXPECT_EQ(text("cbeClient"), "永信标准件");

    // The picker's own keys stay with the picker: Esc there does not cancel the document.
    prompts.answerDialog([](QDialog *dialog) {
        // The picker is a dialog of the window, whose own Esc would cancel the edit. The unsaved
        // document must therefore still be there once the dialog has closed.
        QTest::keyClick(dialog->findChild<QLineEdit *>("edtName"), Qt::Key_Escape);
        return int(QDialog::Rejected);
    });
    form->findChild<QAction *>("cbeClientButton")->trigger();
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
    EXPECT_TRUE(form->hasUnsavedChanges());
}

// F4 opens the partner box's picker as it opens the goods column's; a code or name typed into
// the box is looked up once the box is left, and Enter in the memo moves on.
TEST_F(PurchaseReceiptTest, PartnerBoxPicksByKeyAndLooksUpWhatWasTyped) {
    // The first row is a second supplier whose name holds 永信, so that text becomes ambiguous. The
    // second is a client holding 宏达, which must not make that text ambiguous.
    db::exec("insert into t_client(F_Code,F_Name,F_useFlag,F_operFlag) values"
             "('S103','永信紧固件',0,0),('C001','宏达商行',0,1)");
    click("tbNew");
    auto *client = w<QLineEdit>("cbeClient");
    QStringList opened;
    // Notes which dialog was opened and closes it without a choice, so neither F4 changes the
    // document.
    auto note = [&opened](QDialog *dialog) {
        opened << dialog->metaObject()->className();
        return int(QDialog::Rejected);
    };
    prompts.answerDialog(note);
    QTest::keyClick(client, Qt::Key_F4);
    prompts.answerDialog(note);
    grid->setCurrentColumn(grid->findColumn("F_GoodName"));
    QTest::keyClick(grid, Qt::Key_F4);
    EXPECT_EQ(opened, QStringList({"TDlgCltXz", "TDlgGoodXz"}));

    // Covers the outcomes of a lookup: a code matches whatever its case, a full name stays, a part
    // held by one supplier is completed, a part held by several opens the picker, and a text that
    // matches nothing is left as typed.
    struct Case {
        QString typed, expected;
        bool picks; // several partners hold the text: the picker lists them
    } cases[] = {
        {"s002", "永信标准件", false},       // a supplier's code
        {"宏达五金厂", "宏达五金厂", false}, // a name as it stands
        {"宏达", "宏达五金厂", false},       // the one supplier holding it (a client is not one)
        {"永信", "永信紧固件", true},        {"无此单位", "无此单位", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QStringList listed;
        if (c.picks)
            prompts.answerDialog([&listed](QDialog *dialog) {
                auto *rows = dialog->findChild<db::DataSet *>("QryTable");
                listed = column(rows, "F_Name");
                rows->locate("F_Name", "永信紧固件");
                return int(QDialog::Accepted);
            });
        // Enter moves the focus on, so each round has to bring it back for the box to be left
        // again.
        client->setFocus();
        client->setText(c.typed);
        QTest::keyClick(client, Qt::Key_Return);
        // Delivers posted events before the text is read, so that a lookup queued on leaving the
        // box has run.
        QCoreApplication::processEvents();
        EXPECT_EQ(client->text(), c.expected);
        if (c.picks) {
            EXPECT_EQ(listed, QStringList({"永信标准件", "永信紧固件"}));
        }
    }

    // 保存 straight from the box saves the partner the text stands for.
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", 1);
    // No Enter follows this text, so the save itself has to turn the code into the supplier's name
    // before writing the header.
    client->setText("S001");
    click("tbSave");
    EXPECT_EQ(db::scalar("select F_Client from DepotM").toString(), "宏达五金厂");

    click("tbNew");
    auto *memo = w<QPlainTextEdit>("Mem");
    memo->setFocus();
    memo->insertPlainText("急件");
    // Enter adds no line break to the memo: the text stays the same and the focus moves on.
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->toPlainText(), "急件");
    EXPECT_NE(QApplication::focusWidget(), memo);
}

// The grid's own layout actions: the column chooser, and saving the layout after a question.
TEST_F(PurchaseReceiptTest, GridLayoutIsLoadedChosenAndSaved) {
    EXPECT_EQ(grid->column(0).fieldName, "F_GoodCode");
    EXPECT_EQ(grid->column(0).title, "货品编号");
    EXPECT_FALSE(grid->column(grid->findColumn("F_Rate")).visible);
    EXPECT_EQ(grid->column(grid->findColumn("F_Amount")).footerType, grid::FooterType::Sum);

    click("tbNew");
    // The new title exists only in this window until it is saved: after "no" the table still holds
    // 备注, after "yes" it holds 说明.
    grid->setColumnTitle(grid->findColumn("F_Mem"), "说明");
    prompts.answerNo();
    QTest::keyClick(w("edtOldCode"), Qt::Key_F12);
    EXPECT_EQ(prompts.lastMessage(), "真的要保存当前网格设置吗？");
    EXPECT_EQ(db::scalar("select F_Caption from cfg_Grid where F_name = 'incaigoudept' and "
                         "F_fieldname = 'F_Mem'")
                  .toString(),
              "备注");
    prompts.answerYes();
    QTest::keyClick(w("edtOldCode"), Qt::Key_F12);
    EXPECT_EQ(db::scalar("select F_Caption from cfg_Grid where F_name = 'incaigoudept' and "
                         "F_fieldname = 'F_Mem'")
                  .toString(),
              "说明");

    // The callback runs only if a dialog opens, so the flag is the proof that F11 showed the
    // chooser.
    bool chooserShown = false;
    prompts.answerDialog([&](QDialog *) {
        chooserShown = true;
        return int(QDialog::Rejected);
    });
    QTest::keyClick(w("edtOldCode"), Qt::Key_F11);
    EXPECT_TRUE(chooserShown);
}

TEST_F(PurchaseReceiptTest, GoodsPickerAppendsLinesToTheReceipt) {
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    // A picked line gets what a typed one gets: number, price and amounts. Its quantity is 1
    // without being entered, so both amounts equal the price of 0.2.
    pickGoodsFromPopup(TPickMode::PurchaseReceipt, "G002");
    EXPECT_EQ(lines->asString("F_GoodCode"), "G002");
    EXPECT_EQ(lines->asString("F_GoodName"), "平垫圈");
    EXPECT_EQ(lines->asString("F_Code"), todayNumber(1));
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 0.2);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 1);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 0.2);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 0.2);
}

// After number 999 of the day the counter grows a digit: the day's thousandth receipt is
// entered like any other.
TEST_F(PurchaseReceiptTest, TheThousandthNumberOfADayGrowsADigit) {
    // The row is dated 2024-01-01 while its number carries today's date. That it still counts
    // shows that the counter goes by the number and not by F_Date.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Date) values(:C,1,1,'2024-01-01')",
             {{"C", todayNumber(999)}});
    click("tbNew");
    EXPECT_TRUE(prompts.messages().isEmpty());
    // The counter has to be read as a number of any length: taking just its last three digits
    // would give 000 after 1000.
    EXPECT_EQ(text("edtCode"), "CGD" + QDate::currentDate().toString("yyyyMMdd") + "1000");
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
}

} // namespace
