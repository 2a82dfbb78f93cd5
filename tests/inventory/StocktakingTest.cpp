#include "trade/DocumentFormTest.h"
#include "trade/ExcelLinesWorkbook.h"

#include "support/StockFixture.h"
#include "core/DocumentWindows.h"
#include "core/ReportServices.h"
#include "inventory/FrmInPandianDeptGl.h"
#include "inventory/RegisterActions.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>

namespace {

class StocktakingTest : public DocumentFormTest<TFrmInPandianDeptGl> {
protected:
    static QString number(int n) {
        return "PDD" + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    // 新增 in a depot and one line per (goods, counted quantity), each goods typed by its code.
    void enterCount(const QString &depot, const std::vector<std::pair<QString, double>> &goods) {
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText(depot);
        for (const auto &[code, counted] : goods) {
            typeCell("F_GoodCode", code);
            editCell("F_SJamount", counted);
            lines->post();
            lines->append();
        }
    }
    void expectLine(double book, double counted, double difference) {
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CurAmount"), book);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_SJamount"), counted);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), difference);
    }
};

// Book 10, counted 8: the difference −2 moves the stock, valued at the depot's cost price, and
// the depot holds 8 after the save; the header names no one. A second stocktaking starts from
// that stock; re-entering the goods of the saved one leaves the document's own difference out.
TEST_F(StocktakingTest, DifferenceOfCountAndBookMovesTheStock) {
    registerInventoryActions();
    IDocumentSurface *shown = documents::showWindow(507, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->surfaceWidget()->objectName(), "FrmInPandianDeptGl");
    EXPECT_EQ(shown->surfaceWidget()->windowTitle(), "库存盘点管理");
    delete shown->surfaceWidget();
    EXPECT_EQ(form->findChild<QWidget *>("cbbDept"), nullptr);
    EXPECT_EQ(form->findChild<QWidget *>("cbeClient"), nullptr);

    receiveStock("G001", 10, "总仓", 2.5);
    click("tbNew");
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    typeCell("F_GoodCode", "G001");
    expectLine(10, 10, 0);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 2.5);
    EXPECT_EQ(lines->asString("F_TMcode"), "") << "a typed code keeps no barcode";
    editCell("F_SJamount", 8);
    expectLine(10, 8, -2);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), -5);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), -5);
    // A value typed into the difference stands until the count changes again.
    editCell("F_Amount", -1);
    expectLine(10, 8, -1);
    editCell("F_SJamount", 8);
    expectLine(10, 8, -2);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();

    db::Statement h("select F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Amount,F_TotalPrice "
                    "from DepotM where F_Flag = 11");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), number(1));
    EXPECT_EQ(h.value(1).toInt(), 11);
    EXPECT_EQ(h.value(2).toInt(), 1);
    EXPECT_EQ(h.value(3).toString(), "总仓");
    EXPECT_TRUE(h.value(4).isValid() && h.value(4).toString().isEmpty());
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), -2);
    EXPECT_DOUBLE_EQ(h.value(6).toDouble(), -5);
    db::Statement l("select F_CurAmount,F_SJamount,F_Amount from depotD where F_Code = :C",
                    {{"C", number(1)}});
    ASSERT_TRUE(l.next());
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 8);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), -2);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 8);

    // Editing: the book quantity re-read for the line leaves this document's −2 out.
    click("tbEdit");
    lines->first();
    typeCell("F_GoodCode", "G001");
    expectLine(10, 10, 0);
    click("tbCancel");

    // A new document keeps the depot; its book quantity is the stock after the first count.
    click("tbNew");
    EXPECT_EQ(w<QComboBox>("cbbDepot")->currentText(), "总仓");
    typeCell("F_GoodCode", "G001");
    expectLine(8, 8, 0);
    click("tbSave");
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 8);
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(2)}}), 1);
}

// Two lines of one goods each carry their own difference: each is a difference, not a count.
TEST_F(StocktakingTest, LinesOfOneGoodsAddTheirDifferences) {
    receiveStock("G001", 10, "总仓");
    enterCount("总仓", {{"G001", 8}, {"G001", 8}});
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 6);
}

// The goods picker and a scan read the book stock too: a picked line starts without a
// difference; each scan adds a line whose count is the book stock plus the scanned quantity.
TEST_F(StocktakingTest, PickerAndScansReadTheBookStock) {
    receiveStock("G001", 5, "总仓");
    receiveStock("G002", 7, "总仓");
    session().BarcodeInput = true;
    openForm();
    click("tbNew");
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    lines->cancel();
    pickGoodsFromPopup(TPickMode::Stocktaking, "G002");
    expectLine(7, 7, 0);

    form->findChild<QDoubleSpinBox *>("rceAmount")->setValue(1);
    auto *tm = w<QLineEdit>("edtTM");
    for (int scan = 0; scan < 2; ++scan) {
        tm->setText("6901001");
        QTest::keyClick(tm, Qt::Key_Return);
        EXPECT_EQ(lines->asString("F_GoodCode"), "G001");
        EXPECT_EQ(lines->asString("F_TMcode"), "6901001");
        expectLine(5, 6, 1);
    }
    EXPECT_EQ(lines->recordCount(), 3) << "scans are not merged";
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 7);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G002"), 7);
}

// The save adds the difference to the stock as it is then: counted 1 of a book 5, then 3 issued
// by another document, gives (5 − 3) + (1 − 5) = −2 and is refused; a count of 0 passes while the
// stock holds.
TEST_F(StocktakingTest, StockTestAddsTheDifferenceToTheCurrentStock) {
    receiveStock("G001", 5, "总仓");
    receiveStock("G002", 5, "总仓");
    enterCount("总仓", {{"G001", 1}, {"G002", 0}});
    issueStock("G001", 3, "总仓");
    click("tbSave");
    EXPECT_EQ(prompts.messages(),
              QStringList{"货品 \"G001\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 \"-2\"，"
                          "当前操作不能继续！"});
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 11"), 0);

    prompts.clear();
    lines->first();
    editCell("F_SJamount", 3);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 0);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G002"), 0);
}

// A line is red when its difference, rounded half-even to a whole number, is below zero.
TEST_F(StocktakingTest, ShortfallLinesAreRed) {
    struct Case {
        double difference;
        bool red;
    } cases[] = {{-0.4, false}, {-0.5, false}, {-0.6, true}, {-1.5, true}, {0.6, false}};
    receiveStock("G001", 10, "总仓");
    enterCount("总仓", {});
    lines->cancel();
    for (const Case &c : cases) {
        lines->append();
        lines->setValue("F_GoodCode", "G001");
        lines->setValue("F_CurAmount", 10);
        lines->setValue("F_SJamount", 10 + c.difference);
        lines->post();
    }
    const int column = grid->findColumn("F_GoodName");
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].difference);
        const QColor shown =
            grid->model()->index(row, column).data(Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(shown == QColor(Qt::red), cases[row].red);
    }
}

// The audit date shows in its footer box once the document is audited, and not for a new one.
TEST_F(StocktakingTest, AuditDateShowsWhenAudited) {
    receiveStock("G001", 10, "总仓");
    enterCount("总仓", {{"G001", 10}});
    click("tbSave");
    EXPECT_EQ(text("edtAudDate"), "");
    prompts.answerYes();
    click("tbCheck");
    EXPECT_EQ(text("edtAudDate"), today());
    EXPECT_TRUE(w<QLineEdit>("edtAudDate")->isReadOnly());
    click("tbNew");
    EXPECT_EQ(text("edtAudDate"), "");
}

// The printed sheet lists book, counted and difference of every line; the price-free one leaves
// out prices and amounts.
TEST_F(StocktakingTest, PrintedSheetShowsBookCountedAndDifference) {
    registerReportFunctions();
    ASSERT_TRUE(installTemplates({"frPandianInDept", "frPandianInDept1", "frPandianInDept2"}));
    receiveStock("G001", 10, "总仓", 2.5);
    enterCount("总仓", {{"G001", 7}});
    click("tbSave");
    const report::Report &r = TdmData::frxReport1();
    for (const char *action : {"nPrint1", "nPrint2", "nPrint3"}) {
        SCOPED_TRACE(action);
        prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        form->findChild<QAction *>(action)->trigger();
        EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();
        ASSERT_FALSE(r.pages().pages.empty());
        const QStringList texts = r.pages().pages[0].texts();
        for (const char *expected : {"库存盘点单", "盘点仓库：总仓", "账面数量", "实盘数量",
                                     "盈亏数量", "六角螺栓", "10", "7", "-3"})
            EXPECT_TRUE(texts.contains(QString(expected))) << expected;
        const bool priced = QString(action) != "nPrint3";
        EXPECT_EQ(texts.contains("-7.50"), priced) << texts.join("|").toStdString();
    }
}

// Excel导入 into a stocktaking: the workbook's quantity is the difference found, so the line
// holds the book stock of the form's depot, counted = book + difference, and the difference.
TEST_F(StocktakingTest, ImportedRowsAreDifferencesOnTheBookStock) {
    receiveStock("G001", 10, "总仓", 2.5);
    const QString path = writeLineWorkbook(
        dataFolder() + "盘点.xlsx",
        {{{"货品编号", "G001"}, {"货品名称", "六角螺栓"}, {"数量", "-3"}, {"折扣", "0.5"}},
         {{"货品编号", "G002"}, {"货品名称", "平垫圈"}, {"数量", "4"}}});
    click("tbNew");
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    importThroughWizard(prompts, path, TImportKind::StocktakingLines);
    click("sbExcel");
    ASSERT_TRUE(lines->locate("F_GoodCode", "G001"));
    expectLine(10, 7, -3);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Rate"), 1);
    ASSERT_TRUE(lines->locate("F_GoodCode", "G002"));
    expectLine(0, 4, 4);
}

} // namespace
