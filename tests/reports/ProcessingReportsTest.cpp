// Outsourced processing and processing for clients: summaries and details, with the delivery
// date as a second pair of bounds.
#include "TradeStatsTest.h"

#include "reports/FrmProcessingTj.h"

namespace {

class ProcessingReportsTest : public TradeStatsTest {
protected:
    void deliveryDate(const QString &code, const QString &day) {
        db::exec("update DepotM set F_JHdate = :d where F_Code = :c", {{"d", day}, {"c", code}});
    }
    void tick(const QString &picker, const QDate &day) {
        auto *p = w<TCheckDatePicker>(picker);
        p->setDate(day);
        p->setChecked(true);
    }
};

// The grid printout's page header, which the window builds from its document dates.
class GridHeaderProbe : public TfrmWeituoDetailTJ {
public:
    using TfrmWeituoDetailTJ::gridPrintHeader;
};

const QStringList ProcessingFigures = {"F_Amount", "F_totalPrice", "F_price"};

// 100 sent out and 40 received back leave 60 with the processor; a product received that was
// never sent is negative and red. For a client, 50 received and 50 delivered net to 0 at price 0.
// Neither window counts trade kinds or the other's kinds.
TEST_F(ProcessingReportsTest, SummariesNetWhatCameBack) {
    doc("WCD1", -8, "2024-03-01", "宏达五金厂", "张三", 100, 1000, "G001");
    doc("WRD1", 8, "2024-03-05", "宏达五金厂", "张三", 40, 400, "G001");
    doc("WRD2", 8, "2024-03-05", "宏达五金厂", "张三", 3, 60, "G002");
    doc("DRD1", 9, "2024-03-01", "永信标准件", "李四", 50, 500, "G001");
    doc("DCD1", -9, "2024-03-06", "永信标准件", "李四", 50, 450, "G001");
    doc("CGD1", 1, "2024-03-06", "宏达五金厂", "张三", 7, 70, "G001");

    open<TfrmWeituoTotalTJ>();
    run();
    EXPECT_EQ(
        byKey("F_client", ProcessingFigures, "F_GoodCode"),
        (Rows{{"宏达五金厂/G001", {"60", "600", "10"}}, {"宏达五金厂/G002", {"-3", "-60", "20"}}}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(red(i), result()->valueAt(i, "F_GoodCode") == "G002") << i;

    open<TfrmDaigongTotalTJ>();
    run();
    EXPECT_EQ(byKey("F_client", ProcessingFigures, "F_GoodCode"),
              (Rows{{"永信标准件/G001", {"0", "50", "0"}}}));
    EXPECT_FALSE(red(0));
}

// Delivery-date bounds alone select by the delivery date, whatever the document date; together
// with the document dates both hold. The grid printout's header names the document dates only.
TEST_F(ProcessingReportsTest, DeliveryDateBounds) {
    doc("WCD1", -8, "2023-12-01", "宏达五金厂", "张三", 10, 100);
    doc("WCD2", -8, "2024-03-01", "宏达五金厂", "张三", 20, 200);
    doc("WCD3", -8, "2024-03-02", "宏达五金厂", "张三", 40, 400);
    deliveryDate("WCD1", "2024-04-10");
    deliveryDate("WCD2", "2024-05-10");
    deliveryDate("WCD3", "2024-04-20");

    open<TfrmWeituoDetailTJ>();
    for (const char *p : {"dtpFromDate", "dtpToDate", "dtpFromDate1", "dtpToDate1"})
        EXPECT_FALSE(w<TCheckDatePicker>(p)->checked()) << p;
    tick("dtpFromDate1", QDate(2024, 4, 1));
    tick("dtpToDate1", QDate(2024, 4, 30));
    run();
    EXPECT_EQ(texts("F_Code"), (QStringList{"WCD1", "WCD3"}));
    EXPECT_EQ(texts("F_JHdate"), (QStringList{"2024-04-10", "2024-04-20"}));
    tick("dtpFromDate", QDate(2024, 1, 1));
    run();
    EXPECT_EQ(texts("F_Code"), (QStringList{"WCD3"}));

    delete form.data();
    auto *probe = new GridHeaderProbe;
    form = probe;
    tick("dtpFromDate1", QDate(2024, 4, 1));
    EXPECT_EQ(probe->gridPrintHeader(), "统计日期：自 启用系统 至 记帐最后一天");
    tick("dtpFromDate", QDate(2024, 1, 1));
    EXPECT_EQ(probe->gridPrintHeader(), "统计日期：自 2024年01月01日 至 记帐最后一天");
}

// 未开票 with 未付款 leaves the documents that neither an invoice line nor a payment line
// names; each line shows its kind in words, its stored price and its signed quantity.
TEST_F(ProcessingReportsTest, DetailRadiosAndKindTexts) {
    doc("WCD1", -8, "2024-03-01", "宏达五金厂", "张三", 10, 100);
    doc("WRD1", 8, "2024-03-02", "宏达五金厂", "张三", 4, 48);
    doc("WRD2", 8, "2024-03-03", "宏达五金厂", "张三", 1, 12);
    doc("WRD3", 8, "2024-03-04", "宏达五金厂", "张三", 1, 12);
    invoiced("WRD1", 1);
    paid("WRD2", 1);
    invoiced(QVariant());
    paid(QVariant());
    open<TfrmWeituoDetailTJ>();
    radio("rgKP", 2);
    radio("rgFK", 2);
    run();
    EXPECT_EQ(texts("F_Code"), (QStringList{"WCD1", "WRD3"}));
    const int kind = result()->fieldIndex("m_flag");
    EXPECT_EQ(result()->displayTextAt(0, kind), "委托加工出库");
    EXPECT_EQ(result()->displayTextAt(1, kind), "委托加工入库");
    EXPECT_EQ(byKey("F_Code", {"F_Amount", "F_totalPrice", "F_Price"}),
              (Rows{{"WCD1", {"10", "100", "10"}}, {"WRD3", {"-1", "-12", "12"}}}));
    EXPECT_TRUE(red(1));

    doc("DRD1", 9, "2024-03-01", "永信标准件", "李四", 5, 50);
    doc("DCD1", -9, "2024-03-02", "永信标准件", "李四", 5, 50);
    db::exec("update DepotM set F_CheckFlag = 1 where F_Code = 'DCD1'");
    open<TfrmDaigongDetailTJ>();
    run();
    EXPECT_EQ(texts("F_Code"), (QStringList{"DCD1", "DRD1"}));
    EXPECT_EQ(result()->displayTextAt(0, kind), "代加工出库");
    EXPECT_EQ(result()->displayTextAt(1, kind), "代加工入库");
    EXPECT_EQ(texts("F_Amount"), (QStringList{"-5", "5"}));
    radio("rgSH", 2);
    run();
    EXPECT_EQ(texts("F_Code"), QStringList{"DRD1"});
}

// Both print formats: the template (price-free without the price right) and the grid printout.
TEST_F(ProcessingReportsTest, TemplatesAndExport) {
    doc("WCD1", -8, "2024-03-01", "宏达五金厂", "张三", 10, 123.45);
    doc("DRD1", 9, "2024-03-01", "永信标准件", "李四", 10, 123.45);
    expectTemplatesAndExport(
        {
            {[this] { return open<TfrmWeituoTotalTJ>(); }, "frWeituoTotalTJ", "委托加工汇总统计"},
            {[this] { return open<TfrmWeituoDetailTJ>(); }, "frWeituoDetailTJ", "委托加工明细统计"},
            {[this] { return open<TfrmDaigongTotalTJ>(); }, "frDaiGongTotalTJ", "代加工汇总统计"},
            {[this] { return open<TfrmDaigongDetailTJ>(); }, "frDaiGongDetailTJ", "代加工明细统计"},
        },
        "123.45");
    EXPECT_NE(form->findChild<QAction *>("nPrint1"), nullptr);
}

} // namespace
