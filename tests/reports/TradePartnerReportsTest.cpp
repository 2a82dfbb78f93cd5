// Purchase and sales by partner and salesman: the two-sided summaries in tempDepot and the
// details per goods, day and partner or salesman.
#include "TradeStatsTest.h"

#include "reports/FrmTradePartnerTj.h"

namespace {

class TradePartnerReportsTest : public TradeStatsTest {};

const QStringList SideFigures = {"F_enter",    "F_enterPrice", "F_out",
                              "F_outPrice", "F_end",        "F_endPrice"};

// A client's delivery of 10 and return of 3 on one day net to 7 in every window of the sales
// side; a supplier with returns only is negative and red; processing kinds count nowhere.
TEST_F(TradePartnerReportsTest, SummariesAndDetailsNetTheReturns) {
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "张三", 10, 100);
    doc("XTD1", 2, "2024-03-01", "宏达五金厂", "张三", 3, 30);
    doc("CGD1", 1, "2024-03-02", "永信标准件", "李四", 5, 40);
    doc("CTD1", -1, "2024-03-03", "宏达五金厂", "李四", 4, 36);
    doc("WCD1", -8, "2024-03-03", "宏达五金厂", "张三", 50, 500);
    doc("DRD1", 9, "2024-03-03", "永信标准件", "张三", 60, 600);

    open<TFrmKHxiaoshouTotalTj>();
    run();
    EXPECT_EQ(byKey("F_depot", SideFigures),
              (Rows{{"宏达五金厂", {"10", "100", "3", "30", "7", "70"}}}));
    EXPECT_FALSE(red(0));
    EXPECT_EQ(status(2), "记录数/1");
    open<TFrmEMPxiaoshouTotalTj>();
    run();
    EXPECT_EQ(byKey("F_depot", SideFigures), (Rows{{"张三", {"10", "100", "3", "30", "7", "70"}}}));
    open<TFrmGYScaigouTotalTj>();
    run();
    EXPECT_EQ(byKey("F_depot", SideFigures),
              (Rows{{"永信标准件", {"5", "40", "0", "0", "5", "40"}},
                    {"宏达五金厂", {"0", "0", "4", "36", "-4", "-36"}}}));
    EXPECT_EQ(texts("F_depot"), (QStringList{"宏达五金厂", "永信标准件"}));
    EXPECT_TRUE(red(0));
    EXPECT_FALSE(red(1));

    const QStringList figures = {"F_Amount", "F_totalPrice", "F_price"};
    open<TfrmKHxiaoshouDetailTJ>();
    run();
    EXPECT_EQ(byKey("F_client", figures, "F_GoodCode"),
              (Rows{{"宏达五金厂/G001", {"7", "70", "10"}}}));
    open<TFrmEMPxiaoshouDetailTJ>();
    run();
    EXPECT_EQ(byKey("F_empName", figures, "F_GoodCode"), (Rows{{"张三/G001", {"7", "70", "10"}}}));
    open<TfrmGYScaigouDetailTJ>();
    run();
    // Returns only: amount and quantity both negative, the price positive.
    EXPECT_EQ(
        byKey("F_client", figures, "F_GoodCode"),
        (Rows{{"永信标准件/G001", {"5", "40", "8"}}, {"宏达五金厂/G001", {"-4", "-36", "9"}}}));
    EXPECT_EQ(texts("F_makeDate"), (QStringList{"2024-03-02", "2024-03-03"}));
    EXPECT_TRUE(red(1));
}

// Documents without a salesman are totalled apart: an empty name and a missing one each have
// their row. Lines that differ only in a custom field stay apart in the detail; a day's lines
// that cancel out have the price 0 and are not red; an unset custom date shows blank.
TEST_F(TradePartnerReportsTest, KeysWithoutNameAndRowsThatCancel) {
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "", 2, 20);
    doc("XSD2", -2, "2024-03-01", "宏达五金厂", QString(), 3, 30);
    doc("XSD3", -2, "2024-03-01", "宏达五金厂", "张三", 10, 100);
    doc("XTD3", 2, "2024-03-01", "宏达五金厂", "张三", 10, 90);
    open<TFrmEMPxiaoshouTotalTj>();
    run();
    EXPECT_EQ(result()->recordCount(), 3);
    EXPECT_EQ(byKey("F_depot", {"F_end"}).at("张三"), (QStringList{"0"}));

    db::exec("update depotD set F_RQ1 = '1900-08-14', F_ZF1 = 'A' where F_Code = 'XSD1'");
    db::exec("update depotD set F_RQ1 = '2024-05-06' where F_Code = 'XSD2'");
    open<TFrmEMPxiaoshouDetailTJ>();
    run();
    ASSERT_EQ(result()->recordCount(), 3);
    EXPECT_EQ(byKey("F_empName", {"F_Amount", "F_totalPrice", "F_price"}).at("张三"),
              (QStringList{"0", "10", "0"}));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(red(i)) << i;
        const QString rq = result()->displayTextAt(i, result()->fieldIndex("F_RQ1"));
        EXPECT_TRUE(rq.isEmpty() || rq == "2024-05-06") << rq.toStdString();
    }
    EXPECT_TRUE(texts("F_RQ1").contains("2024-05-06"));
}

// Summaries test the exact difference, details the quantity rounded to a whole number.
TEST_F(TradePartnerReportsTest, RedRows) {
    const struct {
        const char *client;
        double delivered, returned;
        bool summaryRed, detailRed;
    } cases[] = {
        {"A客户", 1, 1.4, true, false},
        {"B客户", 0, 0.6, true, true},
        {"C客户", 2, 2, false, false},
        {"D客户", 3, 1, false, false},
    };
    int n = 0;
    for (const auto &c : cases) {
        ++n;
        if (c.delivered > 0)
            doc(QString("XSD%1").arg(n), -2, "2024-03-01", c.client, "张三", c.delivered, 10);
        doc(QString("XTD%1").arg(n), 2, "2024-03-01", c.client, "张三", c.returned, 10);
    }
    for (bool detail : {false, true}) {
        if (detail)
            open<TfrmKHxiaoshouDetailTJ>();
        else
            open<TFrmKHxiaoshouTotalTj>();
        run();
        ASSERT_EQ(result()->recordCount(), 4);
        const QString key = detail ? "F_client" : "F_depot";
        for (int row = 0; row < 4; ++row) {
            const QString client = result()->valueAt(row, key).toString();
            for (const auto &c : cases) {
                if (client == c.client) {
                    EXPECT_EQ(red(row), detail ? c.detailRed : c.summaryRed)
                        << c.client << " detail " << detail;
                }
            }
        }
    }
}

// Partner contains the text; depot, goods code, salesman and category match whole values; the
// goods name drops its blanks except in the salesman summary; dates bound the document date.
TEST_F(TradePartnerReportsTest, FilterTable) {
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "张三", 1, 10, "G001", "总仓");
    doc("XSD2", -2, "2024-03-02", "永信标准件", "李四", 2, 10, "G0011", "分仓");
    doc("XSD3", -2, "2024-03-03", "永信标准件", "张三", 4, 10, "G002", "总仓");
    using Open = std::function<void(TradePartnerReportsTest &)>;
    const Open customer = [](auto &t) { t.template open<TFrmKHxiaoshouTotalTj>(); };
    const Open salesman = [](auto &t) { t.template open<TFrmEMPxiaoshouTotalTj>(); };
    const Open detail = [](auto &t) { t.template open<TfrmKHxiaoshouDetailTJ>(); };
    const struct {
        const char *what;
        Open open;
        const char *control;
        QString text;
        double quantity; // the sum of the shown quantities
    } cases[] = {
        {"partner contains", customer, "cbeClient", "信", 6},
        {"partner in detail", detail, "cbeClient", "宏", 1},
        {"depot exact", customer, "cbbDepot", "总", 0},
        {"depot", customer, "cbbDepot", "分仓", 2},
        {"goods code exact", detail, "cbeGoodCode", "G001", 1},
        {"salesman exact", salesman, "cbbempName", "张", 0},
        {"salesman", detail, "cbbempName", "张三", 5},
        {"category without sub-categories", customer, "cbeType", "\\紧固件", 5},
        {"goods name trimmed", customer, "edtGoodName", " 螺栓", 3},
        {"goods name as typed", salesman, "edtGoodName", " 螺栓", 0},
        {"goods name as typed, no blank", salesman, "edtGoodName", "螺栓 ", 0},
        {"paper number contains", detail, "edtOldcode", "SD3", 4},
        {"blank box ignored", detail, "edtOldcode", "   ", 7},
    };
    for (const auto &c : cases) {
        c.open(*this);
        setText(c.control, c.text);
        run();
        const QString field = result()->fieldIndex("F_end") >= 0 ? "F_end" : "F_Amount";
        double sum = 0;
        for (int i = 0; i < result()->recordCount(); ++i)
            sum += result()->valueAt(i, field).toDouble();
        EXPECT_EQ(sum, c.quantity) << c.what;
    }

    open<TfrmKHxiaoshouDetailTJ>();
    auto *from = w<TCheckDatePicker>("dtpFromDate");
    EXPECT_FALSE(from->checked());
    from->setDate(QDate(2024, 3, 2));
    from->setChecked(true);
    run();
    EXPECT_EQ(texts("F_makeDate"), (QStringList{"2024-03-02", "2024-03-03"}));
}

// 已开票 and 已收款 take every document that a settlement line names, also in part; 未开票 and
// 未收款 the others, whatever lines name no document at all; the audit radio the audited ones.
TEST_F(TradePartnerReportsTest, SettlementAndAuditRadios) {
    doc("XSD1", -2, "2024-03-01", "A", "张三", 1, 100);
    doc("XSD2", -2, "2024-03-01", "B", "张三", 2, 100);
    doc("XSD3", -2, "2024-03-01", "C", "张三", 4, 100);
    invoiced("XSD1", 10); // a tenth of the document
    invoiced(QVariant());
    paid("XSD2", 100);
    paid(QVariant());
    db::exec("update DepotM set F_CheckFlag = 1 where F_Code = 'XSD3'");
    const struct {
        const char *group;
        int item;
        QStringList clients;
    } cases[] = {
        {"rgKP", 1, {"A"}},      {"rgKP", 2, {"B", "C"}}, {"rgSK", 1, {"B"}},
        {"rgSK", 2, {"A", "C"}}, {"rgSH", 1, {"C"}},      {"rgSH", 2, {"A", "B"}},
    };
    for (const auto &c : cases) {
        open<TfrmKHxiaoshouDetailTJ>();
        radio(c.group, c.item);
        run();
        EXPECT_EQ(texts("F_client"), c.clients) << c.group << c.item;
    }
    open<TfrmKHxiaoshouDetailTJ>();
    radio("rgKP", 2);
    radio("rgSK", 2);
    run();
    EXPECT_EQ(texts("F_client"), QStringList{"C"});
}

// Each summary run leaves only its summed rows in the shared work table; another window's run
// replaces them while the first keeps showing what it loaded.
TEST_F(TradePartnerReportsTest, WorkTableHoldsOnlyTheLastRunsSums) {
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "张三", 10, 100);
    doc("CGD1", 1, "2024-03-02", "永信标准件", "李四", 5, 40);
    open<TFrmKHxiaoshouTotalTj>();
    run();
    run();
    EXPECT_EQ(db::scalar("select count(*) from tempDepot where F_flag = 0").toInt(), 0);
    EXPECT_EQ(db::scalar("select count(*) from tempDepot").toInt(), 1);

    TFrmGYScaigouTotalTj other;
    other.tbQueryClick();
    EXPECT_EQ(texts("F_depot"), QStringList{"宏达五金厂"});
    EXPECT_EQ(db::scalar("select group_concat(F_depot) from tempDepot").toString(), "永信标准件");
}

// The details work their rows out a day at a time; they show what the grouped statement of their
// description gives, row for row and field for field, also past the first slice of a load: days
// apart and the unset day first, partners and goods that differ in case only met, custom values
// 1 and 1.0 met, a custom date compared as written, lines that cancel (price 0, the first row
// among them), other kinds left out; and under a date range. Values are quarters, whose sums are
// exact in any order.
TEST_F(TradePartnerReportsTest, DetailsGiveTheRowsOfTheirGroupedStatement) {
    db::exec("with recursive i(x) as (select 1 union all select x + 1 from i where x < 400) "
             "insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, "
             "F_Client, F_EmpName, F_CheckFlag) select 'D' || x, case x % 5 when 0 then 1 "
             "when 1 then -1 when 2 then 2 when 3 then -2 else 8 end, case when x % 5 in (0, 2) "
             "then 1 else -1 end, case when x % 37 = 0 then '1900-08-14' else '2024-03-' || "
             "printf('%02d', 1 + x % 23) end, '2024-03-' || printf('%02d', 1 + x % 23), '总仓', "
             "case x % 4 when 0 then 'abc Co' when 1 then 'ABC co' when 2 then '宏达五金厂' "
             "else '' end, case x % 3 when 0 then '张三' when 1 then null else '李四' end, 0 "
             "from i");
    db::exec("with recursive i(x) as (select 1 union all select x + 1 from i where x < 400), "
             "j(y) as (select 1 union all select y + 1 from j where y < 3) "
             "insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Address, "
             "F_Unit, F_Amount, F_TotalPrice, F_ZF1, F_SZ1, F_RQ1) select 'D' || x, "
             "case (x + y) % 3 when 0 then 'G1' when 1 then 'g1' else 'G2' end, '螺栓', '', "
             "'M' || y, null, '个', (x % 7) * 0.5, x * y * 0.25, case y when 1 then 'a' when 2 "
             "then 'A' else null end, case y when 3 then 1.0 else 1 end, case y when 2 then "
             "'2024-05-06' else '1900-08-14' end from i, j");
    // Copies of the first documents on their day, in other case, half of them of the opposite
    // kind: they meet their originals' rows, and those of the opposite kind cancel them.
    db::exec("insert into DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, "
             "F_Client, F_EmpName, F_CheckFlag) select 'E' || substr(F_Code, 2), case when "
             "F_Code in ('D2', 'D3', 'D6', 'D7') or cast(substr(F_Code, 2) as integer) % 2 = 1 "
             "then F_Flag else -F_Flag end, case when F_Code in ('D2', 'D3', 'D6', 'D7') or "
             "cast(substr(F_Code, 2) as integer) % 2 = 1 then F_OperFlag else -F_OperFlag end, "
             "F_MakeDate, F_Date, F_Depot, upper(F_Client), upper(F_EmpName), 0 from DepotM "
             "where cast(substr(F_Code, 2) as integer) <= 80");
    db::exec("insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Address, "
             "F_Unit, F_Amount, F_TotalPrice, F_ZF1, F_SZ1, F_RQ1) select 'E' || "
             "substr(F_Code, 2), lower(F_GoodCode), F_GoodName, F_Type, F_Spec, F_Address, "
             "F_Unit, F_Amount, F_TotalPrice, upper(F_ZF1), F_SZ1, F_RQ1 from depotD where "
             "cast(substr(F_Code, 2) as integer) <= 80");
    const std::vector<std::pair<std::function<TReportForm *()>, TReportDescription>> windows = {
        {[this] { return open<TfrmGYScaigouDetailTJ>(); }, TfrmGYScaigouDetailTJ::describe()},
        {[this] { return open<TfrmKHxiaoshouDetailTJ>(); }, TfrmKHxiaoshouDetailTJ::describe()},
        {[this] { return open<TFrmEMPxiaoshouDetailTJ>(); }, TFrmEMPxiaoshouDetailTJ::describe()},
    };
    for (const auto &[openWindow, d] : windows) {
        SCOPED_TRACE(d.caption.toStdString());
        openWindow();
        run();
        ASSERT_GT(result()->recordCount(), 0);
        expectRowsOf(d.select + d.groupBy + d.orderBy);
        EXPECT_GT(result()->recordCount(), db::DataSet::FirstSliceRows);
        if (::testing::Test::HasFailure())
            return;
    }
    db::exec("with recursive i(x) as (select 1 union all select x + 1 from i where x < 2000) "
             "insert into depotD (F_Code, F_GoodCode, F_GoodName, F_Unit, F_Amount, "
             "F_TotalPrice) select 'D' || (2 + x % 5), 'G' || x, '垫片', '个', 1, x from i");
    open<TfrmKHxiaoshouDetailTJ>();
    auto *from = w<TCheckDatePicker>("dtpFromDate");
    auto *to = w<TCheckDatePicker>("dtpToDate");
    from->setDate(QDate(2024, 3, 2));
    to->setDate(QDate(2024, 3, 4));
    from->setChecked(true);
    to->setChecked(true);
    run();
    const TReportDescription d = TfrmKHxiaoshouDetailTJ::describe();
    expectRowsOf(d.select + "and m.F_makeDate >= '2024-03-02' and m.F_makeDate <= '2024-03-04' " +
                 d.groupBy + d.orderBy);
    EXPECT_GT(result()->recordCount(), db::DataSet::FirstSliceRows);
}

// Print and design use the template, with "1" for an operator without the price right, whose
// grid and print carry no money; the export proposes the window's title.
TEST_F(TradePartnerReportsTest, TemplatesAndExport) {
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "张三", 10, 123.45);
    doc("CGD1", 1, "2024-03-01", "永信标准件", "张三", 10, 123.45);
    expectTemplatesAndExport(
        {
            {[this] { return open<TFrmGYScaigouTotalTj>(); }, "frGYScaigouTotalTJ",
             "供应商供货汇总统计"},
            {[this] { return open<TfrmGYScaigouDetailTJ>(); }, "frGYScaigouDetailTJ",
             "供应商供货明细统计"},
            {[this] { return open<TFrmKHxiaoshouTotalTj>(); }, "frKHxiaoshouTotalTJ",
             "客户销售汇总统计"},
            {[this] { return open<TfrmKHxiaoshouDetailTJ>(); }, "frKHxiaoshouDetailTJ",
             "客户销售明细统计"},
            {[this] { return open<TFrmEMPxiaoshouTotalTj>(); }, "frEMPxiaoshouTotalTJ",
             "业务员销售汇总统计"},
            {[this] { return open<TFrmEMPxiaoshouDetailTJ>(); }, "frEMPxiaoshouDetailTJ",
             "业务员销售明细统计"},
        },
        "123.45");
}

} // namespace
