/*
 * Tests the purchase order window: entering and saving an order, copying one, and handing an
 * audited one to a new purchase receipt. storeOrder writes a finished order straight into ddDepotM
 * and ddDepotD and then shows it, so copy and hand-off start from known lines. OrderToReceiptTest
 * adds the receipt window under action 302, which must be both registered and visible for the
 * hand-off to work. The receipt is then read through its global window pointer.
 */
#include "DocumentFormTest.h"

#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmInCaigouDdGl.h"

#include "core/ActionRegistry.h"
#include "core/DocumentWindows.h"

#include <QPushButton>

namespace {

// The stored order always takes number 1 of the day, so the next number the window draws is 2,
// which the copy test relies on.
class PurchaseOrderTest : public DocumentFormTest<TFrmInCaigouDdGl> {
protected:
    static QString orderNumber(int n) { return numberOf("CDD", n); }
    // A saved order of today with the given lines (goods, name, quantity, price, rate),
    // audited or not, shown in the window.
    void storeOrder(const std::vector<std::tuple<QString, QString, double, double, double>> &goods,
                    bool audited) {
        // The audited argument sets the auditor and F_CheckFlag together, so the stored header is
        // consistent either way.
        db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Date,F_JHdate,"
                 "F_Depot,F_Client,F_EmpName,F_OldCode,F_Mem,F_Maker,F_Auditer,F_CheckFlag) "
                 "values(:C,1,1,:D,:D,'2026-12-31','总仓','宏达五金厂','张三','HT-9','急','张三',"
                 ":A,:F)",
                 {{"C", orderNumber(1)},
                  {"D", today()},
                  {"A", audited ? "李四" : ""},
                  {"F", audited ? 1 : 0}});
        // Amount and cost are both quantity × price × rate, so 3 at 2.5 with rate 0.9 is stored as
        // 6.75 in each column.
        for (const auto &[code, name, qty, price, rate] : goods)
            db::exec("insert into ddDepotD(F_Code,F_GoodCode,F_GoodName,F_Unit,F_Amount,F_Price,"
                     "F_Rate,F_TotalPrice,F_CBprice) values(:C,:G,:N,'个',:Q,:P,:R,:T,:T)",
                     {{"C", orderNumber(1)},
                      {"G", code},
                      {"N", name},
                      {"Q", qty},
                      {"P", price},
                      {"R", rate},
                      {"T", qty * price * rate}});
        // The window is pointed at the order only after its lines exist, since it has to load them
        // from the tables.
        form->openAtDocument(orderNumber(1), QDate::currentDate());
    }
};

// 10 pieces of G001 come to 25, and the cost column takes that same order amount. The joined
// string checks the header in one go; its last part, 0, means not audited.
TEST_F(PurchaseOrderTest, NewOrderStartsEmptyAndSavesItsFilledLinesAtTheOrderAmount) {
    enterDocument("宏达五金厂", {{"G001", 10}});
    w<QLineEdit>("edtOldCode")->setText("HT-1");
    w<QDateEdit>("dtpJHdate")->setDate(QDate(2026, 12, 31));
    click("tbSave");
    EXPECT_EQ(db::scalar("select F_Flag || '/' || F_OperFlag || '/' || F_JHdate || '/' || "
                         "F_Depot || '/' || F_CheckFlag from ddDepotM where F_Code = :C",
                         {{"C", orderNumber(1)}})
                  .toString(),
              "1/1/2026-12-31/总仓/0");
    EXPECT_EQ(count("select count(*) from ddDepotD"), 1) << "the empty line Enter opened";
    EXPECT_DOUBLE_EQ(db::scalar("select F_TotalPrice from ddDepotD").toDouble(), 25);
    EXPECT_DOUBLE_EQ(db::scalar("select F_CBprice from ddDepotD").toDouble(), 25);

    // A new order leaves the depot open as well, and delivers today unless told otherwise.
    click("tbNew");
    EXPECT_EQ(w<QComboBox>("cbbDepot")->currentText(), "");
    EXPECT_EQ(text("cbeClient"), "");
    EXPECT_EQ(text("edtOldCode"), "");
    EXPECT_EQ(text("edtMaker"), "系统管理员");
    EXPECT_EQ(w<QDateEdit>("dtpJHdate")->date(), QDate::currentDate());
    click("tbSave");
    EXPECT_EQ(prompts.lastMessage(), "采购供应商不能为空！");
}

// The copy leaves out the blank line, draws a fresh number and stays unsaved and unaudited
// until saved; the source order keeps its lines.
TEST_F(PurchaseOrderTest, CopyIsANewUnauditedOrderWithoutBlankLines) {
    // Five lines, one of them blank, so the copy must have four. G001 and G002 each appear twice
    // at different prices, which shows that lines of the same goods are copied one by one and not
    // merged.
    storeOrder({{"G001", "六角螺栓", 4, 2.5, 1},
                {"G002", "平垫圈", 10, 0.2, 1},
                {"", "", 0, 0, 1},
                {"G001", "六角螺栓", 1, 2.4, 1},
                {"G002", "平垫圈", 5, 0.25, 0.8}},
               true);
    ASSERT_TRUE(w<QAction>("actBill")->isEnabled());
    click("tbCopy");
    EXPECT_EQ(text("edtCode"), orderNumber(2));
    EXPECT_EQ(lines->recordCount(), 4);
    EXPECT_EQ(text("cbeClient"), "宏达五金厂");
    EXPECT_EQ(w<QDateEdit>("dtpJHdate")->date(), QDate(2026, 12, 31));
    EXPECT_EQ(w<QLabel>("Label22")->text(), "未审核");
    EXPECT_EQ(text("edtAuditer"), "");
    // The source was audited and could be billed; the copy must not inherit that, neither now nor
    // after it is saved.
    EXPECT_FALSE(w<QAction>("actBill")->isEnabled());
    EXPECT_EQ(count("select count(*) from ddDepotM"), 1) << "nothing saved yet";

    click("tbSave");
    EXPECT_EQ(count("select count(*) from ddDepotD where F_Code = :C", {{"C", orderNumber(2)}}), 4);
    EXPECT_EQ(count("select F_CheckFlag from ddDepotM where F_Code = :C", {{"C", orderNumber(2)}}),
              0);
    // The source still has all five lines, the blank one included: leaving it out applies to the
    // copy alone.
    EXPECT_EQ(count("select count(*) from ddDepotD where F_Code = :C", {{"C", orderNumber(1)}}), 5);
    EXPECT_FALSE(w<QAction>("actBill")->isEnabled()) << "saved, not yet audited";
}

class OrderToReceiptTest : public PurchaseOrderTest {
protected:
    // Registration lets action 302 open the receipt window, and visibility grants the right to it.
    // Both are global and are undone in TearDown.
    void SetUp() override {
        PurchaseOrderTest::SetUp();
        documents::registerWindow(302, FrmInCaiGouDeptGl);
        actions::setVisible(302, true);
    }
    void TearDown() override {
        // The receipt window goes first, while its action is still registered; if no test step
        // opened it, the pointer is null and delete does nothing.
        delete FrmInCaiGouDeptGl.data();
        documents::unregisterWindow(302);
        actions::setVisible(302, false);
        PurchaseOrderTest::TearDown();
    }
};

// 采购入库 hands the whole order to a new receipt: every line with its quantity, price, rate
// and amount, naming the order, and the receipt's own cost rule.
TEST_F(OrderToReceiptTest, BillHandsTheAuditedOrderToANewReceipt) {
    storeOrder({{"G001", "六角螺栓", 3, 2.5, 0.9},
                {"G002", "平垫圈", 10, 0.2, 1},
                {"G001", "六角螺栓", 2, 2.4, 1}},
               true);
    w<QPushButton>("Button3")->click();
    ASSERT_FALSE(FrmInCaiGouDeptGl.isNull());
    EXPECT_TRUE(FrmInCaiGouDeptGl->inEditState());
    db::DataSet &receipt = FrmInCaiGouDeptGl->detailLines();
    QStringList got;
    for (int pos = 0; pos < receipt.recordCount(); ++pos) {
        // Lines without goods are passed over, so only what the order handed on is compared.
        if (receipt.valueAt(pos, "F_GoodCode").toString().isEmpty())
            continue;
        // Numbers are formatted to six significant digits, which hides rounding noise: 3 × 2.5 ×
        // 0.9 reads 6.75 and 2 × 2.4 reads 4.8. The cost equals the line amount, and the two G001
        // lines stay separate.
        got << QString("%1 %2×%3×%4=%5 cost %6 %7")
                   .arg(receipt.valueAt(pos, "F_GoodCode").toString())
                   .arg(receipt.valueAt(pos, "F_Amount").toDouble())
                   .arg(receipt.valueAt(pos, "F_Price").toDouble())
                   .arg(receipt.valueAt(pos, "F_Rate").toDouble())
                   .arg(receipt.valueAt(pos, "F_TotalPrice").toDouble())
                   .arg(receipt.valueAt(pos, "F_CBprice").toDouble())
                   .arg(receipt.valueAt(pos, "F_JHcode").toString());
    }
    const QString o = orderNumber(1);
    EXPECT_EQ(got, (QStringList{"G001 3×2.5×0.9=6.75 cost 6.75 " + o, "G002 10×0.2×1=2 cost 2 " + o,
                                "G001 2×2.4×1=4.8 cost 4.8 " + o}));
    EXPECT_EQ(FrmInCaiGouDeptGl->partnerName(), "宏达五金厂");
    EXPECT_EQ(FrmInCaiGouDeptGl->headerValue(THeaderField::PaperNumber).toString(), "HT-9");
    EXPECT_EQ(FrmInCaiGouDeptGl->headerValue(THeaderField::Employee).toString(), "张三");
}

TEST_F(OrderToReceiptTest, BillNeedsTheReceiptRightAnAuditedOrderAndTheBrowseState) {
    storeOrder({{"G001", "六角螺栓", 3, 2.5, 1}}, true);
    // The right is taken away with the order already on screen, so the action itself has to check
    // it, and it does so without a message.
    actions::setVisible(302, false);
    w<QAction>("actBill")->trigger();
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull());
    EXPECT_TRUE(prompts.messages().isEmpty());

    actions::setVisible(302, true);
    db::exec("update ddDepotM set F_CheckFlag = 0");
    // The flag was changed behind the window's back; opening the order again makes the window read
    // it and update the action.
    form->openAtDocument(orderNumber(1), QDate::currentDate());
    EXPECT_FALSE(w<QAction>("actBill")->isEnabled()) << "unaudited";
    click("tbEdit");
    EXPECT_FALSE(w<QAction>("actBill")->isEnabled()) << "editing";
}

} // namespace
