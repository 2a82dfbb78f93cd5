// The receivable and payable summaries on documents inserted by SQL: every kind that moves a
// partner's balance, before and inside a period, and the rules of who is listed.
#include "ReportTest.h"

#include "reports/FrmPartnerChangeTotal.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

class PartnerBalanceTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("insert into t_client (F_Name, F_operFlag, F_useFlag, F_BegPrice) values "
                 "('甲客户', 1, 0, 1000), ('乙供应商', 0, 0, 800), ('丙停用', 1, 1, 10), "
                 "('双方', 0, 0, 5), ('双方', 1, 0, 7), ('零客户', 1, 0, 0)");
        stock("XSD1", -2, -1, "2024-03-05", "甲客户", 500);
        stock("XTD1", 2, 1, "2024-03-10", "甲客户", 100);
        stock("DCD1", -9, -1, "2024-03-12", "甲客户", 50);
        cash("SKD1", 1, 1, "2024-03-15", "甲客户", 280, 300);
        cash("YSD1", 8, 1, "2024-03-20", "甲客户", 40, 40);
        stock("CGD1", 1, 1, "2024-03-05", "乙供应商", 600);
        stock("CTD1", -1, -1, "2024-03-10", "乙供应商", 50);
        stock("WRD1", 8, 1, "2024-03-12", "乙供应商", 70);
        cash("FKD1", -1, -1, "2024-03-15", "乙供应商", 210, 200);
        cash("YFD1", -8, -1, "2024-03-20", "乙供应商", 30, 30);
        // Membership: a disabled client, a supplier's name on a delivery, a name without any
        // partner row (its kind -9 document needs an active client), a name on both sides.
        stock("XSD2", -2, -1, "2024-03-06", "丙停用", 60);
        stock("XSD3", -2, -1, "2024-03-06", "乙供应商", 70);
        stock("XSD4", -2, -1, "2024-03-06", "无档客户", 100);
        stock("DCD4", -9, -1, "2024-03-06", "无档客户", 20);
        stock("XSD5", -2, -1, "2024-03-06", "双方", 3);
        stock("CGD5", 1, 1, "2024-03-06", "双方", 4);
    }
    void stock(const QString &code, int kind, int sign, const QString &day,
               const QString &partner, double total) {
        header(code, kind, sign, day, "总仓", partner);
        db::exec("update DepotM set F_TotalPrice = :t where F_Code = :c",
                 {{"t", total}, {"c", code}});
    }
    void cash(const QString &code, int kind, int sign, const QString &day,
              const QString &partner, double total, double received) {
        db::exec("insert into cashPayM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, "
                 "F_Client, F_TotalPrice, F_SKprice) values (:c, :f, :o, :d, :d, :p, :t, :s)",
                 {{"c", code},
                  {"f", kind},
                  {"o", sign},
                  {"d", day},
                  {"p", partner},
                  {"t", total},
                  {"s", received}});
    }
    // Partner -> "begin/enter/out/end" of the shown rows.
    std::map<QString, QString> figures() {
        std::map<QString, QString> out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i) {
            QStringList v;
            for (const char *f : {"F_Begin", "F_Enter", "F_Out", "F_End"})
                v << QString::number(q->valueAt(i, f).toDouble());
            out[q->valueAt(i, "F_Unit").toString()] = v.join('/');
        }
        return out;
    }
    void from(const QDate &day) { pick("dtpFromDate", day); }
    void to(const QDate &day) { pick("dtpToDate", day); }
    void pick(const QString &name, const QDate &day) {
        auto *picker = w<TCheckDatePicker>(name);
        picker->setChecked(day.isValid());
        if (day.isValid())
            picker->setDate(day);
    }
};

TEST_F(PartnerBalanceTest, ReceivablesPerKindBeforeAndInThePeriodAndWhoIsListed) {
    open<TfrmSKchangeTotalFx>();
    EXPECT_EQ(form->windowTitle(), "本期应收帐款汇总统计");
    run();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join("\n").toStdString();
    // Unticked pickers: the opening is the master amount, every document is in the period.
    // Deliveries 500 and −9 50 add, the return 100 lowers; receipts 300 (the money, not the 280
    // allocated) and the advance 40 settle.
    std::map<QString, QString> shown = figures();
    EXPECT_EQ(shown["甲客户"], "1000/450/340/1110");
    EXPECT_EQ(shown["无档客户"], "0/100/0/100") << "its −9 document needs an active client";
    EXPECT_EQ(shown["双方"], "7/3/0/10");
    EXPECT_FALSE(shown.count("丙停用"));
    EXPECT_FALSE(shown.count("乙供应商")) << "a supplier's name on a delivery";
    EXPECT_FALSE(shown.count("零客户")) << "all four zero: hidden";
    EXPECT_EQ(status(2), "记录数/3");

    // The zero filter toggles without a new run.
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(figures()["零客户"], "0/0/0/0");
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_FALSE(figures().count("零客户"));

    // A from-date moves what lies before it into the opening, document by document.
    const std::pair<QDate, const char *> cases[] = {
        {{2024, 3, 5}, "1000/450/340/1110"},  {{2024, 3, 6}, "1500/-50/340/1110"},
        {{2024, 3, 11}, "1400/50/340/1110"},  {{2024, 3, 13}, "1450/0/340/1110"},
        {{2024, 3, 16}, "1150/0/40/1110"},    {{2024, 3, 21}, "1110/0/0/1110"},
    };
    for (const auto &[day, expected] : cases) {
        from(day);
        run();
        EXPECT_EQ(figures()["甲客户"], expected) << day.toString(Qt::ISODate).toStdString();
    }
    // A to-date leaves out what comes after it, also when it lies before the from-date.
    const struct {
        QDate from, to;
        const char *expected;
    } periods[] = {
        {{2024, 3, 6}, {2024, 3, 12}, "1500/-50/0/1450"},
        {{2024, 3, 11}, {2024, 3, 4}, "1400/0/0/1400"},
    };
    for (const auto &p : periods) {
        from(p.from);
        to(p.to);
        run();
        EXPECT_EQ(figures()["甲客户"], p.expected) << p.to.toString(Qt::ISODate).toStdString();
    }
    to({});

    // The partner text is contained in the names, of the master rows and the documents alike.
    from({});
    w<QLineEdit>("cbeClient")->setText(" 客户 ");
    run();
    shown = figures();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown.count("甲客户") && shown.count("无档客户"));
}

TEST_F(PartnerBalanceTest, PayablesCountPaymentsUnsignedInThePeriodAndSignedBefore) {
    open<TFrmFKchangeTotalFx>();
    w<QLineEdit>("cbeClient")->setText("乙供应商");
    run();
    // Receipts 600 and processed goods 70 add, the return 50 lowers; payments 200 (money moved)
    // and the advance 30 settle.
    EXPECT_EQ(figures()["乙供应商"], "800/620/230/1190");
    from({2024, 3, 16});
    run();
    EXPECT_EQ(figures()["乙供应商"], "1220/0/30/1190");

    from({});
    w<QLineEdit>("cbeClient")->clear();
    run();
    const std::map<QString, QString> shown = figures();
    EXPECT_EQ(shown.at("双方"), "5/4/0/9");
    EXPECT_FALSE(shown.count("甲客户"));
}

// The ledger's rows: "number begin/enter/out/end" in the order shown.
QStringList ledger(db::DataSet *q) {
    QStringList out;
    for (int i = 0; i < q->recordCount(); ++i)
        out << q->valueAt(i, "F_GoodCode").toString() + " " +
                   QString::number(q->valueAt(i, "F_beginPrice").toDouble()) + "/" +
                   QString::number(q->valueAt(i, "F_enterPrice").toDouble()) + "/" +
                   QString::number(q->valueAt(i, "F_outPrice").toDouble()) + "/" +
                   QString::number(q->valueAt(i, "F_endPrice").toDouble());
    return out;
}

TEST_F(PartnerBalanceTest, LedgerWalksTheBalanceFromWhatCameBeforeThePeriod) {
    open<TfrmSKchangeDetailFx>();
    EXPECT_EQ(form->windowTitle(), "本期应收帐款明细统计");
    w<QLineEdit>("cbeClient")->setText("甲客户");
    from({2024, 3, 13});
    run();
    // 1000 + 500 − 100 + 50 before the period; the receipt of 300 and the advance of 40 in it.
    EXPECT_EQ(ledger(result()), QStringList({"SKD1 1450/0/300/1150", "YSD1 1150/0/40/1110"}));
    EXPECT_EQ(status(2), "记录数/2");

    // Unticked: every document is a row; two of one day chain.
    stock("XSD9", -2, -1, "2024-03-15", "甲客户", 10);
    from({});
    run();
    const QStringList rows = ledger(result());
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows.mid(0, 3), QStringList({"XSD1 1000/500/0/1500", "XTD1 1500/-100/0/1400",
                                           "DCD1 1400/50/0/1450"}));
    // The receipt and the delivery of 3-15 in either order, each starting where the other ends.
    const QStringList sameDay{rows[3], rows[4]};
    EXPECT_TRUE(sameDay == QStringList({"SKD1 1450/0/300/1150", "XSD9 1150/10/0/1160"}) ||
                sameDay == QStringList({"XSD9 1450/10/0/1460", "SKD1 1460/0/300/1160"}))
        << sameDay.join(", ").toStdString();
    EXPECT_EQ(rows[5], "YSD1 1160/0/40/1120");

    // A period without documents: the opening alone, removed.
    w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
    w<TCheckDatePicker>("dtpFromDate")->setDate({2025, 1, 1});
    run();
    EXPECT_EQ(result()->recordCount(), 0);
    EXPECT_EQ(status(2), "记录数/0");

    // No partner text: one balance over every client's opening and all documents, disabled
    // partners' documents too (the −9 of a name without row as well).
    w<QLineEdit>("cbeClient")->clear();
    from({2024, 3, 7});
    run();
    double before = 0;
    ASSERT_GT(result()->recordCount(), 0);
    before = result()->valueAt(0, "F_beginPrice").toDouble();
    // Opening rows 1000 + 7 + 0 (active clients) and everything dated before 3-07: XSD1 500,
    // XSD2 60 (disabled), XSD3 70, XSD4 100, DCD4 20, XSD5 3; the payables' delivery of the
    // supplier's name counts too.
    EXPECT_DOUBLE_EQ(before, 1007 + 500 + 60 + 70 + 100 + 20 + 3 + 40);
}

// The text is contained in the names of the documents themselves, whatever their case, also
// where no partner row holds the name; a document without partner never matches.
TEST_F(PartnerBalanceTest, LedgerOfATextTakesEveryDocumentWhoseNameContainsIt) {
    stock("XSD61", -2, -1, "2024-05-01", "Abc商行", 10);
    stock("XSD62", -2, -1, "2024-05-02", "ABC商行", 20);
    stock("XSD63", -2, -1, "2024-05-03", "老abc", 30);
    stock("XSD64", -2, -1, "2024-05-03", "AB商行", 40);
    db::exec("insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_TotalPrice) values "
             "('XSD65', -2, -1, '2024-05-03', 50)");
    cash("SKD61", 1, 1, "2024-05-04", "abc商行", 5, 5);
    open<TfrmSKchangeDetailFx>();
    w<QLineEdit>("cbeClient")->setText("abc");
    from({});
    run();
    EXPECT_EQ(ledger(result()), QStringList({"XSD61 0/10/0/10", "XSD62 10/20/0/30",
                                             "XSD63 30/30/0/60", "SKD61 60/0/5/55"}));
}

// Rows of one day follow their numbers without regard to case, whichever table holds them, and a
// balance on a half of the cent's hundredth rounds away from zero, below zero as well.
TEST_F(PartnerBalanceTest, LedgerOrdersADayByNumberIgnoringCaseAndRoundsBalancesHalfAway) {
    db::exec("insert into t_client (F_Name, F_operFlag, F_useFlag, F_BegPrice) values "
             "('丁客户', 1, 0, 0)");
    stock("XSD8", -2, -1, "2024-06-01", "丁客户", 1);
    stock("xsd7", -2, -1, "2024-06-01", "丁客户", 0.0025);
    cash("SKD9", 1, 1, "2024-05-31", "丁客户", 0.00125, 0.00125);
    open<TfrmSKchangeDetailFx>();
    w<QLineEdit>("cbeClient")->setText("丁客户");
    run();
    QStringList balances;
    for (int i = 0; i < result()->recordCount(); ++i)
        balances << result()->valueAt(i, "F_GoodCode").toString() + " " +
                        QString::number(result()->valueAt(i, "F_beginPrice").toDouble()) + "/" +
                        QString::number(result()->valueAt(i, "F_endPrice").toDouble());
    EXPECT_EQ(balances,
              QStringList({"SKD9 0/-0.0013", "xsd7 -0.0013/0.0013", "XSD8 0.0013/1.0013"}));
}

TEST_F(PartnerBalanceTest, PayablesLedgerPaymentsSettleByTheirMoney) {
    open<TFrmFKchangeDetailFx>();
    w<QLineEdit>("cbeClient")->setText("乙供应商");
    run();
    EXPECT_EQ(ledger(result()), QStringList({"CGD1 800/600/0/1400", "CTD1 1400/-50/0/1350",
                                             "WRD1 1350/70/0/1420", "FKD1 1420/0/200/1220",
                                             "YFD1 1220/0/30/1190"}));
}

TEST_F(PartnerBalanceTest, StatementOfOneSupplierWithWhatEachRowHeld) {
    db::exec("insert into t_client (F_Name, F_operFlag, F_useFlag, F_BegPrice) values "
             "('丁五金', 0, 0, 1000)");
    stock("CGD20240402001", 1, 1, "2024-04-02", "丁五金", 400);
    for (const char *goods : {"G001", "G002", "G001"})
        line("CGD20240402001", goods, 2);
    stock("CGD20240403001", 1, 1, "2024-04-03", "丁五金", 0);
    cash("FKD20240405001", -1, -1, "2024-04-05", "丁五金", 300, 300);
    for (const char *settled : {"CGD20240402001", "CGD20240403001"})
        db::exec("insert into cashPayD (F_Code, F_CGDcode) values ('FKD20240405001', :s)",
                 {{"s", settled}});
    stock("WRD20240406001", 8, 1, "2024-04-06", "丁五金", 99);
    open<TfrmCltDZdetailTJ>();
    EXPECT_EQ(form->windowTitle(), "往来单位对帐单统计");

    // No partner: the message, and no statement.
    run();
    EXPECT_EQ(prompts.lastMessage(), "请输入供应商名称！");
    EXPECT_EQ(result()->recordCount(), 0);

    w<QLineEdit>("cbeClient")->setText("丁五金");
    run();
    // The outsourced receipt (kind 8) is not on a statement; the opening row is not shown.
    EXPECT_EQ(ledger(result()), QStringList({"CGD20240402001 1000/400/0/1400",
                                             "CGD20240403001 1400/0/0/1400",
                                             "FKD20240405001 1400/0/300/1100"}));
    EXPECT_EQ(result()->valueAt(0, "F_XSmem").toString(),
              "六角螺栓-M6×30--2-个; 平垫圈-Φ6--2-个; 六角螺栓-M6×30--2-个; ");
    EXPECT_EQ(result()->valueAt(2, "F_XSmem").toString(), "CGD20240402001; CGD20240403001; ");

    // A switch of the radio after the run: the rows and a double-click stay with the run's side.
    auto *form2 = static_cast<TfrmCltDZdetailTJ *>(form.data());
    w<QRadioButton>("RadioGroup11")->click();
    EXPECT_EQ(form2->reportValue("memoCaption").toString(), "供应商");
}

} // namespace
