// The account summary and the cash journal over money documents of every kind.
#include "ReportTest.h"

#include "core/RegisterReportFunctions.h"
#include "platform/report/Report.h"
#include "reports/FrmCashChangeFx.h"
#include "reports/FrmCashDetailTj.h"

#include <QDir>
#include <QFile>

#include <map>

namespace {

class CashReportsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("insert into t_Account(F_Code,F_Name,F_BegPrice,F_Flag) values "
                 "('001','现金',100,0),('002','工行',1000,0),('003','工行二部',0,0),"
                 "('004','旧户',50,1)");
        // A transfer of 500.00 from 工行 to 现金, a receipt that allocates more than it received,
        // a payment that paid more than it allocates, other income and expense, advances both
        // ways, and expenses on a disabled account and on one that no longer exists.
        cash("ZZD1", 2, 1, "2026-03-10", "现金", "工行", 500, 500);
        cash("SKD1", 1, 1, "2026-03-12", "工行", "", 300, 280);
        cash("FKD1", -1, -1, "2026-02-20", "现金", "", 90, 100);
        cash("SRD1", 3, 1, "2026-02-01", "工行二部", "", 40, 40);
        cash("ZCD1", -4, -1, "2026-03-15", "现金", "", 30, 30);
        cash("YSD1", 8, 1, "2026-03-05", "现金", "", 70, 70);
        cash("YFD1", -8, -1, "2026-03-06", "工行", "", 20, 20);
        cash("ZCD2", -4, -1, "2026-03-08", "旧户", "", 10, 10);
        cash("ZCD3", -4, -1, "2026-03-09", "撤销户", "", 5, 5);
        db::exec("update cashPayM set F_OldCode = 'PZ-9', F_PayType = '房租', F_EmpName = '李四' "
                 "where F_Code = 'ZCD1'");
    }
    static void cash(const QString &code, int flag, int sign, const QString &day,
                     const QString &account, const QString &outAccount, double total,
                     double received) {
        db::exec("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Account,"
                 "F_OutAccount,F_TotalPrice,F_SKprice,F_EmpName) "
                 "values(:c,:f,:s,:d,:a,:o,:t,:k,'张三')",
                 {{"c", code},
                  {"f", flag},
                  {"s", sign},
                  {"d", day},
                  {"a", account},
                  {"o", outAccount},
                  {"t", total},
                  {"k", received}});
    }
    void dates(const QString &from, const QString &to) {
        auto *f = w<TCheckDatePicker>("dtpFromDate");
        auto *t = w<TCheckDatePicker>("dtpToDate");
        f->setChecked(!from.isEmpty());
        t->setChecked(!to.isEmpty());
        if (!from.isEmpty())
            f->setDate(QDate::fromString(from, "yyyy-MM-dd"));
        if (!to.isEmpty())
            t->setDate(QDate::fromString(to, "yyyy-MM-dd"));
    }
    // The summary's rows: account -> "begin/in/out/end".
    std::map<QString, QString> summary() {
        std::map<QString, QString> out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i)
            out[q->valueAt(i, "F_Unit").toString()] =
                QStringList{q->valueAt(i, "F_Begin").toString(),
                            q->valueAt(i, "F_Enter").toString(), q->valueAt(i, "F_Out").toString(),
                            q->valueAt(i, "F_End").toString()}
                    .join('/');
        return out;
    }
    // The journal's rows in their order: "number account amount".
    QStringList journal() {
        QStringList out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i)
            out << QString("%1 %2 %3")
                       .arg(q->valueAt(i, "F_Code").toString(),
                            q->valueAt(i, "F_Account").toString(),
                            q->valueAt(i, "F_TotalPrice").toString());
        return out;
    }
};

TEST_F(CashReportsTest, SummaryRollsEarlierMovementsIntoTheOpeningOfActiveAccounts) {
    struct Case {
        QString from, to, account;
        std::map<QString, QString> rows;
    };
    const Case cases[] = {
        // Unticked pickers: the opening is the accounts' own; the transfer is in for 现金 and out
        // for 工行; the receipt counts the money received, the payment the money paid.
        {"",
         "",
         "",
         {{"现金", "100/570/130/540"}, {"工行", "1000/280/520/760"}, {"工行二部", "0/40/0/40"}}},
        // Everything before the period rolls into the opening, kind by kind.
        {"2026-04-01",
         "",
         "",
         {{"现金", "540/0/0/540"}, {"工行", "760/0/0/760"}, {"工行二部", "40/0/0/40"}}},
        {"2026-03-01",
         "",
         "",
         {{"现金", "0/570/30/540"}, {"工行", "1000/280/520/760"}, {"工行二部", "40/0/0/40"}}},
        // What moves after the period counts nowhere.
        {"",
         "2026-03-10",
         "",
         {{"现金", "100/570/100/570"}, {"工行", "1000/0/520/480"}, {"工行二部", "0/40/0/40"}}},
        // The account is the one of exactly that name.
        {"", "", "工行", {{"工行", "1000/280/520/760"}}},
        {"", "", "旧户", {}},
    };
    open<TFrmCashChangeFx>();
    EXPECT_EQ(form->windowTitle(), "帐户本期发生汇总");
    EXPECT_FALSE(w<TCheckDatePicker>("dtpFromDate")->checked());
    for (const Case &c : cases) {
        dates(c.from, c.to);
        w<QComboBox>("cbbAccount")->setEditText(c.account);
        click("tbQuery");
        EXPECT_EQ(summary(), c.rows)
            << c.from.toStdString() << "-" << c.to.toStdString() << " " << c.account.toStdString();
    }
}

TEST_F(CashReportsTest, JournalListsEveryMovementSignedAndTransfersTwice) {
    open<TFrmCashDetailTj>();
    EXPECT_EQ(form->windowTitle(), "现金日常发生明细统计");
    click("tbQuery");
    // Advances are not listed; disabled and unknown accounts are.
    EXPECT_EQ(journal(),
              QStringList({"SRD1 工行二部 40", "FKD1 现金 -100", "ZCD2 旧户 -10", "ZCD3 撤销户 -5",
                           "ZZD1 现金 500", "ZZD1 工行 -500", "SKD1 工行 280", "ZCD1 现金 -30"}));
    EXPECT_EQ(status(2), "记录数/8");

    struct Case {
        const char *control;
        QString text;
        QStringList rows;
    };
    const Case cases[] = {
        // The account matches from the start: 工行 takes 工行二部 along.
        {"cbbAccount", "工行", {"SRD1 工行二部 40", "ZZD1 工行 -500", "SKD1 工行 280"}},
        {"cbbAccount", "现金", {"FKD1 现金 -100", "ZZD1 现金 500", "ZCD1 现金 -30"}},
        {"cbbPaytype", "房", {"ZCD1 现金 -30"}},
        {"cbbClient", "李", {"ZCD1 现金 -30"}},
        // The number box finds the document number or the voucher number.
        {"edtOldcode", "PZ-9", {"ZCD1 现金 -30"}},
        {"edtOldcode", "zzd", {"ZZD1 现金 500", "ZZD1 工行 -500"}},
    };
    for (const Case &c : cases) {
        for (const char *name : {"cbbAccount", "cbbPaytype", "cbbClient"})
            w<QComboBox>(name)->setEditText(name == QString(c.control) ? c.text : "");
        w<QLineEdit>("edtOldcode")->setText(c.control == QString("edtOldcode") ? c.text : "");
        click("tbQuery");
        EXPECT_EQ(journal(), c.rows) << c.control << " " << c.text.toStdString();
    }

    w<QLineEdit>("edtOldcode")->clear();
    dates("2026-03-09", "2026-03-12");
    click("tbQuery");
    EXPECT_EQ(journal(),
              QStringList({"ZCD3 撤销户 -5", "ZZD1 现金 500", "ZZD1 工行 -500", "SKD1 工行 280"}));
}

TEST_F(CashReportsTest, PrintedSummaryShowsTheAccountsAndTheirTotals) {
    ASSERT_TRUE(installTemplates({"frCashChangeFx", "frCashDetailTJ"}));
    registerReportFunctions();
    const report::Report &r = TdmData::frxReport1();
    struct Case {
        bool summary;
        QStringList expected;
    };
    const Case cases[] = {
        {true,
         {"帐户本期发生汇总", "统计日期：自 启用系统 至 记帐最后一天", "现金", "工行二部",
          "1,100.00", "1,340.00"}},
        {false, {"现金日常发生明细统计", "ZZD1", "撤销户", "-500.00", "175.00"}},
    };
    for (const Case &c : cases) {
        if (c.summary)
            open<TFrmCashChangeFx>();
        else
            open<TFrmCashDetailTj>();
        click("tbQuery");
        prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        click("tbPrint");
        ASSERT_EQ(r.pages().count(), 1);
        const QStringList texts = r.pages().pages[0].texts();
        for (const QString &e : c.expected)
            EXPECT_TRUE(texts.contains(e))
                << e.toStdString() << " in " << texts.join('|').toStdString();
        EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();
    }
}

} // namespace
