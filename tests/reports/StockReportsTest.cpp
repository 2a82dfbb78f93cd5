// The current stock, the stock alarm and the period totals per depot and goods, on a small set of
// documents inserted by SQL.
#include "ReportTest.h"

#include "core/SessionLoad.h"
#include "reports/FrmDepotBegTj.h"
#include "reports/FrmDepotalarmTj.h"
#include "reports/FrmGoodJXCdetailTJ.h"

#include <QRadioButton>

#include <map>

namespace {

using StockReportsTest = ReportTest;

// Current stock ----------------------------------------------------------------------------------

TEST_F(StockReportsTest, CurrentStockEqualsTheStockOfEveryDepotAndGoods) {
    // The date is computed from today, so it stays in the future whenever the test runs. The 7 of
    // G002 in 总仓 come from this document alone, which shows that current stock also counts
    // documents dated ahead.
    const QString nextYear = QString::number(QDate::currentDate().year() + 1) + "-03-01";
    db::exec("insert into t_begDept (F_Depot, F_GoodCode, F_Amount, F_totalPrice) values "
             "('分仓', 'G001', 3, 6)");
    // In a transfer the fifth argument is the receiving depot and the sixth the giving one, so
    // these 2 go from 总仓 to 分仓.
    header("DBD20240301001", 10, 1, "2024-03-01", "分仓", "总仓");
    line("DBD20240301001", "G001", 2);
    header("CGD20990101001", 1, 1, nextYear, "总仓", "宏达五金厂");
    line("CGD20990101001", "G002", 7);
    header("ZZD20240302001", 12, -1, "2024-03-02", "总仓", "分仓");
    line("ZZD20240302001", "G002", 1);          // material from 分仓
    line("ZZD20240302001", "G001", 1, 0, 0, 1); // product into 总仓

    open<TfrmDepotBegTj>();
    w<QCheckBox>("CheckBox1")->click();
    run();
    const auto shown = rows({"F_End"});
    // From the fixture 总仓 holds 6 of G001 and 分仓 5 of G002. G001 in 总仓 is 6 - 2 + 1 = 5 and in 分仓
    // 3 + 2 = 5; G002 in 分仓 is 5 - 1 = 4.
    const std::map<QString, QString> expected{
        {"总仓/G001", "5"}, {"总仓/G002", "7"}, {"分仓/G001", "5"}, {"分仓/G002", "4"}};
    // Zero rows are ticked on, so equal sizes also prove that no further depot and goods pair
    // turns up, not even with quantity 0.
    ASSERT_EQ(shown.size(), expected.size());
    for (const auto &[key, qty] : expected) {
        ASSERT_TRUE(shown.count(key)) << key.toStdString();
        EXPECT_EQ(shown.at(key).front(), qty) << key.toStdString();
        const QStringList parts = key.split('/');
        // The window and StockQty must agree on each pair, otherwise a report and a stock lookup
        // would give different answers.
        EXPECT_DOUBLE_EQ(shown.at(key).front().toDouble(), module->StockQty(parts[0], parts[1]))
            << key.toStdString();
    }
}

TEST_F(StockReportsTest, ZeroStockIsHiddenUntilTickedWithoutANewRun) {
    header("XSD20240301001", -2, -1, "2024-03-01", "分仓", "宏达五金厂");
    // Takes the whole 5 of G002 out of 分仓, which leaves a row with quantity 0.
    line("XSD20240301001", "G002", 5);
    open<TfrmDepotBegTj>();
    run();
    EXPECT_EQ(column("F_GoodCode"), QStringList{"G001"});
    // The work table is gone: the toggle filters what the window holds.
    db::exec("delete from tempDepot");
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(column("F_GoodCode"), (QStringList{"G001", "G002"}));
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(column("F_GoodCode"), QStringList{"G001"});
}

TEST_F(StockReportsTest, UnitCostAndValueFollowTheCostingMode) {
    // G002 in 分仓 after the two lines: quantity 0, cost 12 and amount 15 left over.
    header("CGD20240301001", 1, 1, "2024-03-01", "分仓", "宏达五金厂");
    // The fourth argument is the amount and the fifth the cost: 20 - 5 = 15 and 17 - 5 = 12 stay
    // behind, while the quantity is 5 + 2 - 7 = 0.
    line("CGD20240301001", "G002", 2, 20, 17);
    header("XSD20240302001", -2, -1, "2024-03-02", "分仓", "宏达五金厂");
    line("XSD20240302001", "G002", 7, 5, 5);
    struct Case {
        int mode;
        QString unit, value;
    };
    // With quantity 0 there is nothing to divide by, so both averaging modes show the leftover
    // itself as the unit price; the fixed price gives 0 x 0.2 = 0. Keep cmFixedPrice last: the
    // check after the loop reads the window this case leaves open.
    for (const Case &c : {Case{cmMovingAverage, "12", "12"}, Case{cmAverageCost, "15", "15"},
                          Case{cmFixedPrice, "0.2", "0"}}) {
        session().CostMode = c.mode;
        open<TfrmDepotBegTj>();
        // Without the tick the row with quantity 0 is hidden and the lookup of 分仓/G002 below would
        // throw.
        w<QCheckBox>("CheckBox1")->click();
        run();
        const QStringList got = rows({"F_End", "F_beginPrice", "F_endPrice"}).at("分仓/G002");
        EXPECT_EQ(got, (QStringList{"0", c.unit, c.value})) << c.mode;
    }
    // The fixed price also values stock whatever the documents cost: 6 at 2.5.
    EXPECT_EQ(rows({"F_endPrice"}).at("总仓/G001"), QStringList{"15"});
}

TEST_F(StockReportsTest, FiltersNarrowEverySourceAndOwnDepotsLimitTheRows) {
    // G001 in 分仓 exists only as an opening balance and in 总仓 only through documents, so a filter
    // has to reach both sources to give the expected rows.
    db::exec("insert into t_begDept (F_Depot, F_GoodCode, F_Amount, F_totalPrice) values "
             "('分仓', 'G001', 3, 6)");
    open<TfrmDepotBegTj>();
    w<QLineEdit>("edtGoodName")->setText("螺栓");
    run();
    EXPECT_EQ(rows({"F_End"}),
              (std::map<QString, QStringList>{{"分仓/G001", {"3"}}, {"总仓/G001", {"6"}}}));
    // Part of a depot name is enough. The goods name typed before still applies, which keeps G002
    // of 分仓 out.
    w<QComboBox>("cbbDepot")->setEditText("分");
    run();
    EXPECT_EQ(rows({"F_End"}), (std::map<QString, QStringList>{{"分仓/G001", {"3"}}}));

    // The argument carries its own SQL quotes. The window opened next has empty filters, so G002
    // comes back and only 总仓 is missing.
    ownDepots("'分仓'");
    open<TfrmDepotBegTj>();
    run();
    EXPECT_EQ(rows({"F_End"}),
              (std::map<QString, QStringList>{{"分仓/G001", {"3"}}, {"分仓/G002", {"5"}}}));
}

TEST_F(StockReportsTest, DisabledGoodsAreListedNowhere) {
    header("CGD20240301001", 1, 1, "2024-03-01", "总仓", "宏达五金厂");
    line("CGD20240301001", "G003", 20);
    // A lower limit of 100 puts every goods below it, G003 with its 20 included, so only its being
    // disabled can keep it off the alarm list.
    db::exec("update t_goods set F_deptDown = 100");
    open<TfrmDepotBegTj>();
    run();
    EXPECT_FALSE(column("F_GoodCode").contains("G003"));
    open<TFrmDepotalarmTj>();
    run();
    EXPECT_EQ(column("F_GoodCode"), (QStringList{"G001", "G002"}));
}

TEST_F(StockReportsTest, WithoutThePriceRightNoPriceColumnsAndThePriceFreeTemplate) {
    dropPriceRight();
    open<TfrmDepotBegTj>();
    // Joined and lowercased, the names are searched for "price" in any case, which covers
    // F_beginPrice and F_endPrice at once.
    EXPECT_FALSE(visibleFields().join(',').toLower().contains("price"));
    EXPECT_TRUE(visibleFields().contains("F_End"));
    EXPECT_EQ(form->templateFile(), "frDepotBegTJ1");
    open<TfrmGoodJXCdetailTJ>();
    EXPECT_FALSE(visibleFields().join(',').toLower().contains("price"));
    EXPECT_EQ(form->templateFile(), "frGoodJXCdetailTJ1");
    // The alarm keeps its plain template name without the price right, unlike the two windows
    // above, which switch to the one ending in 1.
    open<TFrmDepotalarmTj>();
    EXPECT_EQ(form->templateFile(), "frDepotAlarmTJ");
}

// Stock alarm ------------------------------------------------------------------------------------

TEST_F(StockReportsTest, AlarmJudgesTheTotalOverAllDepots) {
    // G001: 总仓 10 - 4 - 2 = 4, 分仓 3 + 2 = 5, together 9 whatever the transfer.
    db::exec("insert into t_begDept (F_Depot, F_GoodCode, F_Amount, F_totalPrice) values "
             "('分仓', 'G001', 3, 6)");
    header("DBD20240301001", 10, 1, "2024-03-01", "分仓", "总仓");
    line("DBD20240301001", "G001", 2);
    struct Case {
        double down, up;
        bool all, below, above;
    };
    const Case cases[] = {
        {10, 0, true, true, false},  // below the lower limit
        {0, 8, true, false, true},   // above the upper one on the sum, below it in each depot
        {0, 0, false, false, false}, // no limits: never listed
        {9, 9, false, false, false}, // the transfer nets out
    };
    // Both limits are compared strictly: 9 against 9 and 9 is neither below nor above. A limit of
    // 0 means none, otherwise a stock of 9 would count as above an upper limit of 0.
    for (const Case &c : cases) {
        db::exec("update t_goods set F_deptDown = :d, F_deptUp = :u where F_Code = 'G001'",
                 {{"d", c.down}, {"u", c.up}});
        open<TFrmDepotalarmTj>();
        const bool expected[] = {c.all, c.below, c.above};
        for (int item = 0; item < 3; ++item) {
            // The item number is appended to the name, giving RadioGroup10 to RadioGroup12 in the
            // order of the expected array: all, below, above.
            w<QRadioButton>(QString("RadioGroup1%1").arg(item))->click();
            run();
            EXPECT_EQ(column("F_GoodCode").contains("G001"), expected[item])
                << c.down << "/" << c.up << " item " << item;
            if (expected[item]) {
                // The alarm has one row per goods over all depots, so the depot part of the key is
                // empty.
                EXPECT_EQ(rows({"F_End"}).at("/G001"), QStringList{"9"});
            }
        }
    }
}

TEST_F(StockReportsTest, AlarmGoodsFiltersNarrowTheListOnly) {
    db::exec("update t_goods set F_deptDown = 100");
    open<TFrmDepotalarmTj>();
    w<QLineEdit>("cbeGoodCode")->setText("G001");
    run();
    // F_Out shows the lower limit of 100 itself, not the shortage of 94. G002 is below its limit
    // too and is missing only because of the code filter.
    EXPECT_EQ(rows({"F_End", "F_Out"}), (std::map<QString, QStringList>{{"/G001", {"6", "100"}}}));
}

// Purchase, sales and stock totals ---------------------------------------------------------------

class StockTotalsTest : public StockReportsTest {
protected:
    // The fixture's own documents are deleted first, so the totals come from the list below alone.
    void SetUp() override {
        StockReportsTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        const auto doc = [this](const QString &code, int flag, int sign, const QString &depot,
                                const QString &client, double qty, int role = 0) {
            // A second call with the same number adds only a line; this is how ZZD001 and CXD001
            // get both material and product.
            if (!count("select count(*) from DepotM where F_Code = :c", {{"c", code}}))
                header(code, flag, sign, "2024-03-01", depot, client);
            // Amount is 10 and cost 6 per piece, so a figure that mixes up the two, or misses a
            // line, shows at once: 18 issued give 180 and 108.
            line(code, "G001", qty, qty * 10, qty * 6, role);
        };
        doc("WWF001", -8, -1, "总仓", "宏达五金厂", 3); // outsourced issue
        doc("WWS001", 8, 1, "总仓", "宏达五金厂", 3);   // outsourced receipt
        doc("JGS001", 9, 1, "总仓", "宏达五金厂", 4);   // processing receipt
        doc("JGF001", -9, -1, "总仓", "宏达五金厂", 4); // processing issue
        doc("CGT001", -1, -1, "总仓", "宏达五金厂", 2); // purchase return
        doc("XST001", 2, 1, "总仓", "宏达五金厂", 1);   // sales return
        doc("DBD001", 10, 1, "分仓", "总仓", 5);        // transfer 总仓 -> 分仓
        // The loss is a negative receipt: it lowers the 入库 figure by 2 and does not appear among
        // the issues.
        doc("PDD001", 11, 1, "总仓", "", -2);           // stocktaking loss
        doc("ZZD001", 12, -1, "分仓", "总仓", 6);       // assembly: materials from 总仓
        doc("ZZD001", 12, -1, "分仓", "总仓", 1, 1);    //   its product into 分仓
        doc("CXD001", 13, 1, "分仓", "总仓", 2, 1);     // disassembly: product out of 分仓
        doc("CXD001", 13, 1, "分仓", "总仓", 7);        //   its materials into 总仓
    }
    // The names mislead in this report: F_begin holds net purchases, F_enter net sales, F_out the
    // other issues and F_end the other receipts.
    static const inline QStringList Figures{"F_begin", "F_enter", "F_out", "F_end"};
};

TEST_F(StockTotalsTest, EveryKindLandsInItsColumns) {
    open<TfrmGoodJXCdetailTJ>();
    run();
    // 采购 -3 +3 -2; 销售 -4 +4 -1; 出库 3 + 4 + 5 + 6; 入库 3 + 4 - 2 + 7 at 总仓.
    // 分仓: the transfer in, the product made and the product taken apart.
    EXPECT_EQ(rows(Figures), (std::map<QString, QStringList>{
                                 {"总仓/G001", {"-2", "-1", "18", "12"}},
                                 {"分仓/G001", {"0", "0", "2", "6"}},
                             }));
    // Costs and amounts go with the quantities.
    EXPECT_EQ(rows({"F_out1", "F_outPrice"}).at("总仓/G001"), (QStringList{"108", "180"}));
}

TEST_F(StockTotalsTest, PickersLimitThePeriodAndOwnDepotsTheRows) {
    // Dated the day before the year starts: all of history gives -2 + 5 = 3, while a start on
    // 2024-01-01 leaves -2.
    header("CGD002", 1, 1, "2023-12-31", "总仓", "宏达五金厂");
    line("CGD002", "G001", 5);
    open<TfrmGoodJXCdetailTJ>();
    run(); // unticked pickers: all of history
    EXPECT_EQ(rows({"F_begin"}).at("总仓/G001"), QStringList{"3"});
    auto *from = w<TCheckDatePicker>("dtpFromDate");
    from->setChecked(true);
    from->setDate(QDate(2024, 1, 1));
    run();
    EXPECT_EQ(rows({"F_begin"}).at("总仓/G001"), QStringList{"-2"});

    ownDepots("'分仓'");
    open<TfrmGoodJXCdetailTJ>();
    run();
    EXPECT_EQ(column("F_Depot"), QStringList{"分仓"});
}

TEST_F(StockTotalsTest, LinesWithDifferentCopiedNamesGiveSeparateRows) {
    header("CGD003", 1, 1, "2024-03-02", "总仓", "宏达五金厂");
    // The last argument is the goods name stored on the line, here different from the name the
    // other lines carry for G001.
    line("CGD003", "G001", 1, 0, 0, 0, "旧名螺栓");
    open<TfrmGoodJXCdetailTJ>();
    run();
    QStringList names;
    for (int i = 0; i < result()->recordCount(); ++i)
        if (result()->valueAt(i, "F_Depot").toString() == "总仓")
            names << result()->valueAt(i, "F_goodName").toString();
    // Sorted so that the check does not depend on the order of the rows; a merged or repeated row
    // would still change the list.
    names.sort();
    EXPECT_EQ(names, (QStringList{"六角螺栓", "旧名螺栓"}));
}

} // namespace
