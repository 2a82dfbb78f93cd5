#include "DocumentFormTest.h"
#include "MoneyLinesMember.h"

#include "trade/FrmInCaiGouDeptGl.h"

#include "core/ActionRegistry.h"
#include "core/DocumentWindows.h"

#include <QDoubleSpinBox>
#include <QPushButton>

namespace {

// Turns null when the window is deleted, so isNull() tells whether a hand-off opened one.
QPointer<TFrmTestPayment> Payments;

// The receipt hands what is left to pay to a payment window: here the money-line member stands
// in for the payment window as the document window of action 305.
class HandoffTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        documents::registerWindow(305, Payments);
        actions::setVisible(304, true);
        actions::setVisible(305, true);
        // An audited receipt of 12.00.
        enterDocument("宏达五金厂", {{"G001", 4}, {"G002", 10}});
        // This number must turn up as the paper number of the payment.
        w<QLineEdit>("edtOldCode")->setText("PO-7");
        click("tbSave");
        prompts.answerYes();
        click("tbCheck");
        prompts.clear();
    }
    // Registration and visibility outlive the form, so they are undone here, after the window
    // itself is deleted.
    void TearDown() override {
        delete Payments.data();
        documents::unregisterWindow(305);
        actions::setVisible(304, false);
        actions::setVisible(305, false);
        DocumentFormTest::TearDown();
    }
    void pay(const QString &number, double amount) {
        db::exec("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values('FKD1',:C,:A)",
                 {{"C", number}, {"A", amount}});
    }
};

// 5 of the 12 are already paid, so both the new line and the settled amount must be 7.
TEST_F(HandoffTest, PaymentTakesWhatIsLeftToPay) {
    pay(todayNumber(1), 5);
    w<QPushButton>("Button5")->click();
    ASSERT_FALSE(Payments.isNull());
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_TRUE(Payments->inEditState());
    db::DataSet &paid = Payments->detailLines();
    paid.last();
    EXPECT_EQ(paid.asString("F_CGDCode"), todayNumber(1));
    EXPECT_DOUBLE_EQ(paid.asFloat("F_TotalPrice"), 7);
    EXPECT_EQ(Payments->partnerName(), "宏达五金厂");
    EXPECT_EQ(Payments->headerValue(THeaderField::PaperNumber).toString(), "PO-7");
    EXPECT_DOUBLE_EQ(Payments->headerValue(THeaderField::SettledAmount).toDouble(), 7);
}

TEST_F(HandoffTest, NothingToSettleNoRightOrNoWindowStopsIt) {
    struct Case {
        const char *button;
        double paid;
        bool canNew;
        QString message; // empty: none
        bool opened;
    } cases[] = {
        {"Button5", 12, true, "当前采购单据已经付完款！", false},
        {"Button5", 0, false, "", false},
        {"Button4", 0, true, actions::NotAvailableText, false}, // no invoice window yet
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.button + std::string(" ") + std::to_string(c.paid));
        // Without this the 12 paid in the first case would leave nothing to pay in the later ones.
        db::exec("delete from cashPayD");
        if (c.paid)
            pay(todayNumber(1), c.paid);
        session().CanNew = c.canNew;
        prompts.clear();
        // Only the fully paid message waits for an answer; the other cases queue none.
        if (c.message.endsWith("！"))
            prompts.answerYes(); // said as a question, whatever the answer
        w<QPushButton>(c.button)->click();
        EXPECT_EQ(prompts.messages(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(!Payments.isNull(), c.opened);
    }
    session().CanNew = true;
    // Only an audited receipt is handed on.
    click("tbNew");
    EXPECT_FALSE(w<QPushButton>("Button5")->isEnabled());
}

} // namespace
