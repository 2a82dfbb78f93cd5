// Purchase and sales by goods: the summaries with their grouping and second grid, and the line
// details with their settlement and audit radios.
#include "TradeStatsTest.h"

#include "core/Session.h"
#include "reports/FrmTradeGoodsTj.h"
#include "reports/TradeReportParts.h"

#include <QHeaderView>
#include <QStackedWidget>

namespace {

class TradeGoodsReportsTest : public TradeStatsTest {
protected:
    void group(int item) { radio("rgList", item); }
    void clickTitle(const QString &field, const QString &gridName = "DBGridEh1") {
        auto *g = w<grid::DataGrid>(gridName);
        Q_EMIT g->horizontalHeader()->sectionClicked(g->findColumn(field));
    }
    db::DataSet *second() { return w<db::DataSet>("QryTable1"); }
};

const QStringList GoodsFigures = {"F_amount", "F_totalprice", "F_price"};

// Received 10 and returned 4 leaves 6 at the amount's average; a goods with returns only is
// negative, red and priced positive; quantities that cancel are priced 0. Sales count the other
// way round, and neither counts the other's kinds nor processing.
TEST_F(TradeGoodsReportsTest, SummaryPerGoodsNetsTheReturns) {
    doc("CGD1", 1, "2024-03-01", "宏达五金厂", "张三", 10, 100, "G001");
    doc("CTD1", -1, "2024-03-02", "宏达五金厂", "张三", 4, 46, "G001");
    doc("CTD2", -1, "2024-03-02", "永信标准件", "张三", 2, 5, "G002");
    doc("CGD3", 1, "2024-03-03", "永信标准件", "李四", 3, 30, "G0011");
    doc("CTD3", -1, "2024-03-04", "永信标准件", "李四", 3, 27, "G0011");
    doc("XSD1", -2, "2024-03-05", "宏达五金厂", "张三", 7, 70, "G001");
    doc("XTD1", 2, "2024-03-05", "宏达五金厂", "张三", 2, 20, "G001");
    doc("WRD1", 8, "2024-03-05", "宏达五金厂", "张三", 9, 90, "G001");

    open<TFrmHPcaigouTotalTj>();
    run();
    EXPECT_EQ(byKey("F_goodcode", GoodsFigures), (Rows{{"G001", {"6", "54", "9"}},
                                                       {"G002", {"-2", "-5", "2.5"}},
                                                       {"G0011", {"0", "3", "0"}}}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(red(i), result()->valueAt(i, "F_goodcode") == "G002") << i;
    EXPECT_EQ(status(2), "记录数/3");

    open<TfrmHPxiaoshouTotalTJ>();
    run();
    EXPECT_EQ(byKey("F_goodcode", GoodsFigures), (Rows{{"G001", {"5", "50", "10"}}}));
}

// Partner and date choose documents, goods codes choose lines within them: a document of two
// goods filtered by one counts that goods' line only; a line whose number differs from its
// document's in case belongs to it.
TEST_F(TradeGoodsReportsTest, SummaryPerGoodsFiltersDocumentsAndLinesApart) {
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "张三", 10, 100, "G001");
    line("XSD1", "G002", 5, 50);
    doc("XTD1", 2, "2024-03-02", "宏达五金厂", "张三", 2, 20, "G001");
    doc("XSD2", -2, "2024-03-03", "永信标准件", "李四", 7, 70, "G001");
    header("XSD3", -2, -1, "2024-03-04", "总仓", "永信标准件");
    line("xsd3", "G002", 1, 10);
    const struct {
        const char *what;
        QString client, goods;
        QDate from;
        Rows want;
    } cases[] = {
        {"none", "", "", {}, {{"G001", {"15", "150"}}, {"G002", {"6", "60"}}}},
        {"partner", "宏达", "", {}, {{"G001", {"8", "80"}}, {"G002", {"5", "50"}}}},
        {"goods", "", "G002", {}, {{"G002", {"6", "60"}}}},
        {"partner and goods", "宏达", "G001", {}, {{"G001", {"8", "80"}}}},
        {"from a day", "", "", {2024, 3, 2}, {{"G001", {"5", "50"}}, {"G002", {"1", "10"}}}},
        {"nothing in the period", "", "", {2024, 4, 1}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        open<TfrmHPxiaoshouTotalTJ>();
        setText("cbeClient", c.client);
        setText("cbeGoodCode", c.goods);
        if (c.from.isValid()) {
            auto *from = w<TCheckDatePicker>("dtpFromDate");
            from->setDate(c.from);
            from->setChecked(true);
        }
        run();
        EXPECT_EQ(byKey("F_goodcode", {"F_amount", "F_totalprice"}), c.want);
    }
}

// Lines whose goods texts differ in case only make one row, a null text and an empty one two,
// as grouping the lines themselves does: the same rows in the same order with the same figures.
TEST_F(TradeGoodsReportsTest, SummaryPerGoodsGroupsTextsAsTheLinesWould) {
    const struct {
        const char *code, *goods, *name, *spec;
        double qty, money;
    } lines[] = {
        {"CGD1", "G001", "螺栓a", "M8", 10, 100},  {"CGD2", "G001", "螺栓A", "m8", 2, 30},
        {"CGD3", "G001", "螺栓a", nullptr, 1, 7},   {"CGD4", "G001", "螺栓a", "", 4, 9},
        {"CGD5", "g001", "螺栓A", "M8", 3, 33},     {"CGD6", "G002", nullptr, nullptr, 5, 50},
        {"CGD7", "G002", "垫圈", nullptr, 6, 60},   {"CGD8", "G002", nullptr, nullptr, 1, 20},
    };
    for (const auto &l : lines) {
        doc(l.code, 1, "2024-03-01", "宏达五金厂", "张三", l.qty, l.money, "G001");
        db::exec("update depotD set F_GoodCode = :g, F_GoodName = :n, F_Spec = :s where F_Code = :c",
                 {{"g", l.goods},
                  {"n", l.name ? QVariant(QString::fromUtf8(l.name)) : QVariant()},
                  {"s", l.spec ? QVariant(QString::fromUtf8(l.spec)) : QVariant()},
                  {"c", l.code}});
    }
    doc("XSD1", -2, "2024-03-05", "宏达五金厂", "张三", 7, 70, "G001");

    open<TFrmHPcaigouTotalTj>();
    run();
    const QString keys = "d.F_GoodCode, d.F_GoodName, d.F_Type, d.F_Spec, d.F_address, d.F_Unit";
    db::DataSet lineGroups;
    lineGroups.open(tradereports::totalsSelect(keys, tradereports::InwardSign,
                                               tradereports::PurchaseKinds) +
                    "group by " + keys);
    ASSERT_EQ(result()->recordCount(), lineGroups.recordCount());
    EXPECT_EQ(result()->recordCount(), 5);
    for (int i = 0; i < lineGroups.recordCount(); ++i)
        for (const char *f : {"F_goodcode", "F_goodname", "F_type", "F_spec", "F_address",
                              "F_unit", "F_amount", "F_totalprice", "F_price"}) {
            const QVariant got = result()->valueAt(i, f), want = lineGroups.valueAt(i, f);
            EXPECT_EQ(got.isNull(), want.isNull()) << i << f;
            EXPECT_EQ(got.toString().toLower(), want.toString().toLower()) << i << f;
        }
}

// Grouped by partner or salesman the totals go to the second grid, captioned with the grouping;
// documents without a salesman have a row of their own. A grouping change empties both grids
// and disables the buttons until the next run; export and print follow the grouping.
TEST_F(TradeGoodsReportsTest, GroupingsUseTheSecondGrid) {
    doc("CGD1", 1, "2024-03-01", "宏达五金厂", "张三", 10, 100, "G001");
    doc("CGD2", 1, "2024-03-01", "宏达五金厂", "", 5, 10, "G002");
    doc("CTD1", -1, "2024-03-02", "永信标准件", "张三", 4, 40, "G001");
    TReportForm *f = open<TFrmHPcaigouTotalTj>();
    auto *pages = w<QStackedWidget>("rpcList");
    run();
    ASSERT_EQ(result()->recordCount(), 2);

    group(1);
    EXPECT_FALSE(result()->active());
    EXPECT_FALSE(second()->active());
    EXPECT_EQ(pages->currentIndex(), 1);
    for (const char *b : {"tbFirst", "tbPrior", "tbNext", "tbLast", "tbPrint", "tbExport"})
        EXPECT_FALSE(enabled(b)) << b;
    auto *g2 = w<grid::DataGrid>("DBGridEh2");
    EXPECT_EQ(g2->column(g2->findColumn("F_name")).title, "供应商");
    run();
    EXPECT_EQ(byKey("F_name", {"F_amount", "F_totalprice"}, {}, second()),
              (Rows{{"宏达五金厂", {"15", "110"}}, {"永信标准件", {"-4", "-40"}}}));
    EXPECT_TRUE(enabled("tbExport"));
    EXPECT_EQ(status(2), "记录数/2");
    EXPECT_EQ(proposedExport(), "供应商货品采购汇总统计");
    EXPECT_EQ(f->reportValue("memoCaption").toString(), "供应商");
    EXPECT_EQ(f->templateFile(), "frHPcaigouTotalTJA");
    EXPECT_TRUE(printedTexts("frHPcaigouTotalTJA").contains("永信标准件"));

    group(2);
    EXPECT_EQ(g2->column(g2->findColumn("F_name")).title, "业务员");
    run();
    EXPECT_EQ(byKey("F_name", {"F_amount"}, {}, second()), (Rows{{"张三", {"6"}}, {"", {"5"}}}));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(red(i, "DBGridEh2"), false);

    group(0);
    EXPECT_FALSE(second()->active());
    EXPECT_EQ(pages->currentIndex(), 0);
    run();
    EXPECT_EQ(proposedExport(), "货品采购汇总统计");
    EXPECT_EQ(f->templateFile(), "frHPcaigouTotalTJ");

    // Without the price right: the price-free templates, the "A" one included.
    dropPriceRight();
    f = open<TfrmHPxiaoshouTotalTJ>();
    EXPECT_EQ(f->templateFile(), "frHPxiaoshouTotalTJ1");
    group(1);
    EXPECT_EQ(f->templateFile(), "frHPxiaoshouTotalTJA1");
    EXPECT_EQ(w<grid::DataGrid>("DBGridEh2")->findColumn("F_totalprice"), -1);
    doc("XSD1", -2, "2024-03-05", "宏达五金厂", "张三", 7, 70.5, "G001");
    run();
    EXPECT_EQ(proposedExport(), "客  户货品销售汇总统计");
    const QStringList printed = printedTexts("frHPxiaoshouTotalTJA1");
    EXPECT_TRUE(printed.contains("宏达五金厂"));
    EXPECT_FALSE(printed.join('|').contains("70.5"));
}

// A stored layout of the second grid without the name column switches the page and keeps its
// captions.
TEST_F(TradeGoodsReportsTest, SecondGridLayoutWithoutTheNameColumn) {
    db::exec("delete from cfg_Grid where F_name = 'hpcaigoutotaltj1' and F_fieldname = 'F_name'");
    open<TFrmHPcaigouTotalTj>();
    group(2);
    EXPECT_EQ(w<QStackedWidget>("rpcList")->currentIndex(), 1);
    EXPECT_EQ(w<grid::DataGrid>("DBGridEh2")->findColumn("F_name"), -1);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// The first title click sorts the sales summary up and the purchase summary down, on either grid
// and on the calculated price too.
TEST_F(TradeGoodsReportsTest, SortDirectionPerWindow) {
    doc("CGD1", 1, "2024-03-01", "宏达五金厂", "张三", 10, 100, "G001");
    doc("CGD2", 1, "2024-03-01", "永信标准件", "李四", 5, 10, "G002");
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "张三", 10, 100, "G001");
    doc("XSD2", -2, "2024-03-01", "永信标准件", "李四", 5, 10, "G002");
    open<TFrmHPcaigouTotalTj>();
    run();
    clickTitle("F_price");
    EXPECT_EQ(texts("F_goodcode"), (QStringList{"G001", "G002"}));
    clickTitle("F_price");
    EXPECT_EQ(texts("F_goodcode"), (QStringList{"G002", "G001"}));
    open<TfrmHPxiaoshouTotalTJ>();
    run();
    clickTitle("F_price");
    EXPECT_EQ(texts("F_goodcode"), (QStringList{"G002", "G001"}));
    group(1);
    run();
    clickTitle("F_amount", "DBGridEh2");
    EXPECT_EQ(texts("F_name", second()), (QStringList{"永信标准件", "宏达五金厂"}));
}

// Each line with its kind in words, on screen and in print; a document paid or invoiced in part
// counts as paid or invoiced with all its lines, whatever settlement lines name no document.
TEST_F(TradeGoodsReportsTest, DetailRadiosAndKindTexts) {
    doc("CGD1", 1, "2024-03-01", "宏达五金厂", "张三", 10, 100);
    line("CGD1", "G002", 1, 1, 0, 0, {}, 1);
    doc("CGD2", 1, "2024-03-02", "宏达五金厂", "张三", 5, 50);
    doc("CTD1", -1, "2024-03-03", "永信标准件", "张三", 2, 20);
    paid("CGD1", 30);
    paid(QVariant());
    invoiced("CGD2", 5);
    invoiced(QVariant());
    db::exec("update DepotM set F_CheckFlag = 1 where F_Code = 'CTD1'");
    const struct {
        const char *group;
        int item;
        QStringList codes;
    } cases[] = {
        {"rgFK", 0, {"CGD1", "CGD1", "CGD2", "CTD1"}},
        {"rgFK", 1, {"CGD1", "CGD1"}},
        {"rgFK", 2, {"CGD2", "CTD1"}},
        {"rgKP", 1, {"CGD2"}},
        {"rgKP", 2, {"CGD1", "CGD1", "CTD1"}},
        {"rgSH", 1, {"CTD1"}},
        {"rgSH", 2, {"CGD1", "CGD1", "CGD2"}},
    };
    for (const auto &c : cases) {
        open<TfrmHPcaigouDetailTJ>();
        radio(c.group, c.item);
        run();
        EXPECT_EQ(texts("F_Code"), c.codes) << c.group << c.item;
    }
    open<TfrmHPcaigouDetailTJ>();
    run();
    const int kind = result()->fieldIndex("m_flag");
    EXPECT_EQ(result()->displayTextAt(0, kind), "采购进货");
    EXPECT_EQ(result()->displayTextAt(3, kind), "采购退货");
    EXPECT_TRUE(printedTexts("frHPcaigouDetailTJ").contains("采购退货"));
    EXPECT_EQ(result()->valueAt(3, "F_Amount").toDouble(), -2);
    EXPECT_EQ(result()->valueAt(3, "F_Price").toDouble(), 10);
    EXPECT_TRUE(red(3));

    doc("XSD1", -2, "2024-03-05", "宏达五金厂", "张三", 7, 70);
    doc("XTD1", 2, "2024-03-05", "宏达五金厂", "张三", 2, 20);
    paid("XSD1");
    open<TfrmHPxiaoshouDetailTJ>();
    radio("rgSK", 2);
    run();
    EXPECT_EQ(texts("F_Code"), QStringList{"XTD1"});
    EXPECT_EQ(result()->displayTextAt(0, result()->fieldIndex("m_flag")), "销售退货");
    EXPECT_EQ(result()->valueAt(0, "F_Amount").toDouble(), -2);
}

// The purchase detail captions its custom fields from the settings; the sales detail keeps the
// captions of its stored layout.
TEST_F(TradeGoodsReportsTest, CustomFieldCaptions) {
    db::exec("update KeyValue set F_Value = '颜色', F_Flag = 1 where F_ID = 1");
    db::exec("update cfg_Grid set F_Caption = '备用一' where F_fieldname = 'F_ZF1' and F_name in "
             "('hpcaigoudetailtj', 'hpxiaoshoudetailtj')");
    LoadCustomFields();
    for (bool sales : {false, true}) {
        if (sales)
            open<TfrmHPxiaoshouDetailTJ>();
        else
            open<TfrmHPcaigouDetailTJ>();
        auto *g = w<grid::DataGrid>("DBGridEh1");
        EXPECT_EQ(g->column(g->findColumn("F_ZF1")).title, sales ? "备用一" : "颜色");
    }
}

// The goods grouping and the details print their own templates, price-free without the price
// right; the sales summary's export keeps the goods title of the purchase side.
TEST_F(TradeGoodsReportsTest, TemplatesAndExport) {
    doc("CGD1", 1, "2024-03-01", "永信标准件", "张三", 10, 123.45);
    doc("XSD1", -2, "2024-03-01", "宏达五金厂", "张三", 10, 123.45);
    expectTemplatesAndExport(
        {
            {[this] { return open<TFrmHPcaigouTotalTj>(); }, "frHPcaigouTotalTJ",
             "货品采购汇总统计"},
            {[this] { return open<TfrmHPcaigouDetailTJ>(); }, "frHPcaigouDetailTJ",
             "货品采购明细统计"},
            {[this] { return open<TfrmHPxiaoshouTotalTJ>(); }, "frHPxiaoshouTotalTJ",
             "商品销售汇总统计", "货品销售汇总统计"},
            {[this] { return open<TfrmHPxiaoshouDetailTJ>(); }, "frHPxiaoshouDetailTJ",
             "货品销售明细统计"},
        },
        "123.45");
}

} // namespace
