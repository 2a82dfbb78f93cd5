#include "DocumentFormTest.h"

#include "trade/FrmOutXiaoshouDdGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

#include "core/ActionRegistry.h"
#include "core/DocumentWindows.h"

#include <QPushButton>

namespace {

class SalesOrderTest : public DocumentFormTest<TFrmOutXiaoshouDdGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        // 总仓 holds G001 at a unit cost of 2.
        db::exec("insert into depotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_MakeDate,F_Date)"
                 " values('CGD1',1,1,'总仓','宏达五金厂','2026-01-02','2026-01-02')");
        db::exec("insert into depotD(F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_Rate,"
                 "F_TotalPrice,F_CBprice) values('CGD1','G001','六角螺栓',100,2,1,200,200)");
        documents::registerWindow(402, FrmOutXiaoshouDeptGl);
        actions::setVisible(402, true);
    }
    void TearDown() override {
        delete FrmOutXiaoshouDeptGl.data();
        documents::unregisterWindow(402);
        actions::setVisible(402, false);
        DocumentFormTest::TearDown();
    }
    static QString orderNumber(int n) { return numberOf("XDD", n); }
    // A saved, audited order of today: 3 × G001 at 3.5 with rate 0.9, 10 × G002 at 0.35.
    void storeAuditedOrder() {
        db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Date,F_JHdate,"
                 "F_Depot,F_Client,F_EmpName,F_OldCode,F_Auditer,F_CheckFlag) values(:C,-2,-1,"
                 ":D,:D,'2026-12-31','','永信标准件','张三','HT-9','李四',1)",
                 {{"C", orderNumber(1)}, {"D", today()}});
        db::exec("insert into ddDepotD(F_Code,F_GoodCode,F_GoodName,F_Unit,F_Amount,F_Price,"
                 "F_Rate,F_TotalPrice) values(:C,'G001','六角螺栓','个',3,3.5,0.9,9.45),"
                 "(:C,'G002','平垫圈','个',10,0.35,1,3.5),(:C,'','','',0,0,1,0)",
                 {{"C", orderNumber(1)}});
        form->openAtDocument(orderNumber(1), QDate::currentDate());
    }
};

// A new order may leave the depot empty and is saved unaudited; the rate changes the amount
// and leaves the cost fixed at entry.
TEST_F(SalesOrderTest, NewOrderSavesWithoutDepotAndKeepsTheCostWhenTheRateChanges) {
    click("tbNew");
    EXPECT_EQ(w<QComboBox>("cbbDepot")->currentText(), "");
    w<QLineEdit>("cbeClient")->setText("永信标准件");
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    typeCell("F_GoodCode", "G001");
    editCell("F_Amount", 4);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 3.5) << "the goods' sales price";
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 8) << "4 at the depot's unit cost";
    editCell("F_Rate", 0.5);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 7);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 8);
    w<QComboBox>("cbbDepot")->setEditText("");
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_EQ(db::scalar("select F_Flag || '/' || F_OperFlag || '/' || coalesce(F_Depot,'') || "
                         "'/' || F_CheckFlag from ddDepotM")
                  .toString(),
              "-2/-1//0");
}

// 增行 and its key open the goods picker in the order's mode instead of an empty line.
TEST_F(SalesOrderTest, AddLineOpensTheGoodsPicker) {
    click("tbNew");
    lines->cancel();
    int opened = 0;
    prompts.answerDialog([&opened](QDialog *dialog) {
        auto *picker = qobject_cast<TDlgGoodXz *>(dialog);
        EXPECT_NE(picker, nullptr);
        if (picker) {
            EXPECT_EQ(picker->PickMode, TPickMode::SalesOrder);
        }
        ++opened;
        return int(QDialog::Rejected);
    });
    w<QPushButton>("Button1")->click();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(lines->recordCount(), 0);
}

// A copy of an audited order is a new unaudited one without the blank line, and 销售出库 waits
// for it to be saved and audited.
TEST_F(SalesOrderTest, CopyIsUnauditedAndHasNoBlankLines) {
    storeAuditedOrder();
    click("tbCopy");
    EXPECT_EQ(text("edtCode"), orderNumber(2));
    EXPECT_EQ(lines->recordCount(), 2);
    EXPECT_EQ(w<QLabel>("Label22")->text(), "未审核");
    EXPECT_EQ(text("edtAuditer"), "");
    EXPECT_FALSE(w<QAction>("actBill")->isEnabled());
    click("tbSave");
    EXPECT_EQ(count("select F_CheckFlag from ddDepotM where F_Code = :C", {{"C", orderNumber(2)}}),
              0);
}

// 销售出库 hands every line to a new delivery naming the order, at the order's amounts, with the
// cost of the delivery's own depot (G002, not in stock there, at its purchase price); without
// the delivery right nothing opens.
TEST_F(SalesOrderTest, BillHandsTheOrderToANewDelivery) {
    storeAuditedOrder();
    actions::setVisible(402, false);
    w<QAction>("actBill")->trigger();
    EXPECT_TRUE(FrmOutXiaoshouDeptGl.isNull());
    actions::setVisible(402, true);

    w<QPushButton>("Button3")->click();
    ASSERT_FALSE(FrmOutXiaoshouDeptGl.isNull());
    EXPECT_EQ(FrmOutXiaoshouDeptGl->depotText(), "总仓");
    db::DataSet &delivery = FrmOutXiaoshouDeptGl->detailLines();
    QStringList got;
    for (int pos = 0; pos < delivery.recordCount(); ++pos)
        got << QString("%1 %2 %3 cost %4 %5")
                   .arg(delivery.valueAt(pos, "F_GoodCode").toString())
                   .arg(delivery.valueAt(pos, "F_Amount").toDouble())
                   .arg(delivery.valueAt(pos, "F_TotalPrice").toDouble())
                   .arg(delivery.valueAt(pos, "F_CBprice").toDouble())
                   .arg(delivery.valueAt(pos, "F_JHcode").toString());
    const QString o = orderNumber(1);
    EXPECT_EQ(got, (QStringList{"G001 3 9.45 cost 6 " + o, "G002 10 3.5 cost 2 " + o}));
    EXPECT_EQ(FrmOutXiaoshouDeptGl->partnerName(), "永信标准件");
    EXPECT_EQ(FrmOutXiaoshouDeptGl->headerValue(THeaderField::PaperNumber).toString(), "HT-9");
}

} // namespace
