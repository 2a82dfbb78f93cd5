// Settlement on a file other workstations share: one rule for what is left, re-read by the save;
// a refund closes the return it gives back; a settled document stays as its settlement names it.
#include "trade/DocumentFormTest.h"
#include "trade/OtherWorkstation.h"

#include "core/ActionRegistry.h"
#include "core/DocumentWindows.h"
#include "core/Settlement.h"
#include "settlement/DlgCGDXZ.h"
#include "settlement/SettlementForm.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutCaigouDeptGl.h"

namespace {

void stockDocument(const QString &code, int flag, int sign, double total, bool audited = true) {
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_TotalPrice,F_MakeDate,"
             "F_date,F_CheckFlag) values(:C,:F,:O,'总仓','宏达五金厂',:T,:D,:D,:A)",
             {{"C", code},
              {"F", flag},
              {"O", sign},
              {"T", total},
              {"D", QDate::currentDate().toString("yyyy-MM-dd")},
              {"A", audited ? 1 : 0}});
}

// What the open-item picker lists for the supplier in payment mode: number -> remainder.
std::map<QString, double> openItems() {
    openitems::build(omPayment, "宏达五金厂", db::Connection::current());
    std::map<QString, double> out;
    db::Statement q("select F_code, F_Yinshou from tempZhangkuan");
    while (q.next())
        out[q.value(0).toString()] = q.value(1).toDouble();
    return out;
}

// The two rounding cases that differed between the trade documents' hand-off (half to even)
// and the open-item picker (the engine's round(), halves away from zero): what is left is now
// one figure for both, the total and the settled sum each rounded half to even at four
// decimals, then their difference.
class SettlementRuleTest : public TradeTest {};

TEST_F(SettlementRuleTest, OneRoundingForHandOffAndPicker) {
    struct Case {
        double total, settled, left;
    } cases[] = {
        {0.00005, 0, 0},    {100.00005, 0, 100},      {50.00065, 0, 50.0006},
        {100, 99.99995, 0}, {100, 40.00015, 59.9998},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QString("%1 - %2").arg(c.total, 0, 'g', 12).arg(c.settled, 0, 'g', 12).toStdString());
        db::exec("delete from DepotM");
        db::exec("delete from cashPayD");
        stockDocument("CGD1", 1, 1, c.total);
        if (c.settled)
            db::exec("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values('X1','CGD1',:S)",
                     {{"S", c.settled}});
        const settlement::TRemainder r = settlement::remainder(settlement::TBy::Money, "CGD1");
        EXPECT_TRUE(r.exists);
        EXPECT_DOUBLE_EQ(r.left, c.left);
        const std::map<QString, double> listed = openItems();
        if (c.left == 0) {
            EXPECT_TRUE(listed.empty());
        } else {
            ASSERT_EQ(listed.count("CGD1"), 1u);
            EXPECT_DOUBLE_EQ(listed.at("CGD1"), c.left);
        }
    }
    EXPECT_FALSE(settlement::remainder(settlement::TBy::Money, "CGD9").exists);
}

// The payment window of 宏达五金厂 on the settlement fixture, with an account to pay from and an
// audited purchase receipt of 250.
class PaymentOnSharedFileTest : public DocumentFormTest<TfrmFkCaiGouDeptGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        db::exec("insert into t_Account(F_Code,F_Name,F_flag) values('001','工行',0)");
        stockDocument(receipt, 1, 1, 250);
        openForm();
    }
    // A payment of the receipt begun as the picker or the hand-off begins it: its remainder.
    void beginPayment(double amount) {
        click("tbNew");
        w<QComboBox>("cbbAccount")->setEditText("工行");
        w<QLineEdit>("cbeClient")->setText("宏达五金厂");
        form->appendLine({{"F_CGDcode", receipt}, {"F_TotalPrice", amount}});
    }
    // Another workstation saves a payment of the receipt.
    void paidElsewhere(const QString &code, double amount) {
        other.write("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice) values"
                    "(:C,-1,-1,'宏达五金厂',:A)",
                    {{"C", code}, {"A", amount}});
        other.write("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values(:C,:R,:A)",
                    {{"C", code}, {"R", receipt}, {"A", amount}});
    }
    double settled() {
        return db::scalar("select sum(F_TotalPrice) from cashPayD where F_CGDCode = :R",
                          {{"R", receipt}})
            .toDouble();
    }

    const QString receipt = numberOf("CGD", 1);
    OtherWorkstation other{conn};
};

// Two workstations pay one open item: the second save is told what is left, its line takes it,
// and the item is never settled beyond its total.
TEST_F(PaymentOnSharedFileTest, TheSecondSettlementOfAnItemIsToldWhatIsLeft) {
    struct Case {
        double elsewhere;
        QString left;
    } cases[] = {{100, "150.00"}, {250, "0.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elsewhere);
        db::exec("delete from cashPayM");
        db::exec("delete from cashPayD");
        beginPayment(250);
        paidElsewhere("FKD20240101001", c.elsewhere);
        prompts.clear();
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{receipt + " 已被其他操作员结算，剩余 " + c.left});
        EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
        EXPECT_DOUBLE_EQ(settled(), c.elsewhere);
        lines->first();
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 250 - c.elsewhere)
            << "the window shows what is left";
        prompts.clear();
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_DOUBLE_EQ(settled(), 250);
    }
}

// What the clerk types knowingly beyond the remainder is saved as typed: nobody took anything.
TEST_F(PaymentOnSharedFileTest, MoreThanTheRemainderTypedKnowinglyIsKept) {
    beginPayment(250);
    lines->first();
    editCell("F_TotalPrice", 300);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(settled(), 300);
}

// A payment naming a document or an account that is gone (deleted by another workstation since
// it was picked) is refused with its name.
TEST_F(PaymentOnSharedFileTest, WhatAPaymentNamesDeletedMeanwhileIsRefused) {
    struct Case {
        const char *meanwhile;
        QString message;
    } cases[] = {
        {"delete from DepotM", "单据\"" + receipt + "\"不存在或已被删除，不能保存！"},
        {"delete from t_Account", "帐户\"工行\"不存在或已被删除，不能保存！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        db::exec("delete from t_Account");
        db::exec("insert into t_Account(F_Code,F_Name,F_flag) values('001','工行',0)");
        db::exec("delete from DepotM");
        stockDocument(receipt, 1, 1, 250);
        beginPayment(250);
        other.write(c.meanwhile);
        prompts.clear();
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(count("select count(*) from cashPayM"), 0);
        click("tbCancel");
    }
}

// A refund handed off from a purchase return names the return: saved, it closes the return's
// open item, which the picker no longer offers and which cannot be refunded twice.
class RefundTest : public DocumentFormTest<TFrmOutCaigouDeptGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        documents::registerActionWindow(305, frmFkCaiGouDeptGl);
        actions::setVisible(305, true);
        db::exec("insert into t_Account(F_Code,F_Name,F_flag) values('001','工行',0)");
        db::exec("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice) values"
                 "('FKD1',-1,-1,'宏达五金厂',500)");
        stockDocument(numberOf("CTD", 1), -1, -1, 25);
        openForm();
    }
    void TearDown() override {
        delete frmFkCaiGouDeptGl.data();
        actions::setVisible(305, false);
        documents::unregisterWindow(305);
        DocumentFormTest::TearDown();
    }
};

TEST_F(RefundTest, ARefundClosesTheReturnsOpenItem) {
    const QString ret = numberOf("CTD", 1);
    EXPECT_EQ(openItems(), (std::map<QString, double>{{ret, -25}}));
    w<QAction>("Action2")->trigger();
    ASSERT_NE(frmFkCaiGouDeptGl, nullptr);
    TfrmFkCaiGouDeptGl *refund = frmFkCaiGouDeptGl;
    refund->findChild<QComboBox *>("cbbAccount")->setEditText("工行");
    refund->findChild<QToolButton *>("tbSave")->click();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_EQ(db::scalar("select F_TotalPrice from cashPayD where F_CGDCode = :R", {{"R", ret}})
                  .toDouble(),
              -25);
    EXPECT_TRUE(openItems().empty()) << "the return is no longer offered";

    prompts.answerYes(); // said as a question, whatever the answer
    w<QAction>("Action2")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"当前退货单已经退款，不用再退款！"});
}

} // namespace
