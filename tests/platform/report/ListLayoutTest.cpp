// Lists break by height: as many rows as fit between the column titles and the page footer.
#include "ReportFixtures.h"

#include "platform/report/Layout.h"
#include "platform/report/ListTemplate.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Each entry gives field, title, width, format, alignment and whether the list footer sums the
// column. The widths add up to 340 and matter only as proportions, since the template scales them
// to the paper.
std::vector<ListColumn> goodsColumns() {
    return {{"F_GoodsCode", "编码", 60, {}, HAlign::Left, false},
            {"F_GoodsName", "名称", 140, {}, HAlign::Left, false},
            {"F_Qty", "数量", 60, "0.00", HAlign::Right, true},
            {"F_Amount", "金额", 80, ",0.00", HAlign::Right, true}};
}

TEST(ListLayout, TwoHundredRowsBreakByHeight) {
    const Template t = makeListTemplate(goodsColumns());
    auto rows = fixtures::documentLines(200);
    LayoutInput in;
    in.tpl = &t;
    in.dataSets["frxdm"] = {rows.get(), false};
    in.values = [](const QString &name, QVariant &v) {
        if (name == "memoCaption")
            v = QStringLiteral("商品列表");
    };
    const PageList pages = layoutReport(in);
    ASSERT_TRUE(pages.warnings.isEmpty()) << pages.warnings.join("\n").toStdString();

    const TemplatePage &tp = t.pages[0];
    // The 8 here and the 6 added to lastBottom below restate the heights of the page footer and of
    // a row as makeListTemplate sets them. If those change, these numbers must follow.
    const double footerTop = tp.height() - tp.marginBottom - 8;
    int printed = 0;
    // Runs on from page to page, so a row lost or printed twice at a page break shows up as a
    // wrong code.
    int expectedLine = 1;
    for (int p = 0; p < pages.count(); ++p) {
        const Page &page = pages.pages[size_t(p)];
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(page.find("Title1")->text(), QStringLiteral("编码"));
        EXPECT_EQ(page.find("Caption") != nullptr, p == 0) << "the title prints once";
        double lastBottom = 0;
        int onPage = 0;
        // find takes the index among items of the same name and gives null past the last one,
        // which ends the loop. onPage then equals the number of rows: with three rows, indexes 0
        // to 2 are found, 3 is not, and onPage is 3.
        for (const PlacedItem *c = page.find("Cell1", 0); c; c = page.find("Cell1", ++onPage)) {
            EXPECT_EQ(c->text(), QStringLiteral("G%1").arg(expectedLine++, 3, 10, QChar('0')));
            lastBottom = c->rect.bottom();
        }
        // The small tolerance allows for rounding in positions added up from many row heights.
        EXPECT_LE(lastBottom, footerTop + 1e-6);
        // A page that is not the last is full: one more row would cross the footer.
        if (p + 1 < pages.count()) {
            EXPECT_GT(lastBottom + 6, footerTop);
        }
        printed += onPage;
        EXPECT_EQ(page.find("PageNo")->text(),
                  QStringLiteral("第%1页 共%2页").arg(p + 1).arg(pages.count()));
    }
    EXPECT_EQ(printed, 200);
    // A lower bound only, so that small changes to the layout do not break the test.
    EXPECT_GE(pages.count(), 4);
    const Page &last = pages.pages.back();
    EXPECT_EQ(last.find("Total1")->text(), QStringLiteral("合计"));
    // Quantities 1 to 200 add up to 200 * 201 / 2 = 20100, and at a price of 2.5 the amounts make
    // 50250. Only the amount column's format has the comma, so only its total shows a thousands
    // separator.
    EXPECT_EQ(last.find("Total3")->text(), "20100.00");
    EXPECT_EQ(last.find("Total4")->text(), "50,250.00");
}

TEST(ListLayout, ColumnsFillThePrintableWidthInProportion) {
    const Template t = makeListTemplate(goodsColumns(), Orientation::Landscape);
    const Band *data = t.pages[0].findBand("MasterData1");
    ASSERT_EQ(data->objects.size(), 4u);
    // The right edge of the last column must meet the printable width, so the scaled widths leave
    // no gap and do not overrun.
    EXPECT_NEAR(data->objects[3].left + data->objects[3].width, 277, 1e-9);
    // Scaling keeps the ratio of the requested widths, 140 to 60.
    EXPECT_NEAR(data->objects[1].width / data->objects[0].width, 140.0 / 60.0, 1e-9);
    EXPECT_EQ(data->objects[3].format, ",0.00");
    EXPECT_FALSE(isGenericListTemplate(t));
}

TEST(ListLayout, VisibleGridColumnsBecomeListColumns) {
    std::vector<grid::GridColumn> cols(4);
    cols[0] = grid::GridColumn("F_Code", "编码", 70);
    cols[1] = grid::GridColumn("F_Hidden", "隐藏", 50);
    cols[1].visible = false;
    cols[2] = grid::GridColumn("F_Amount", "", 90);
    cols[2].displayFormat = ",0.00";
    cols[2].footerType = grid::FooterType::Sum;
    cols[3] = grid::GridColumn("F_Date", "日期", 80);
    cols[3].displayFormat = "yyyy-mm-dd";
    cols[3].alignment = grid::Align::Center;
    const std::vector<ListColumn> list = listColumns(cols);
    // The hidden column is dropped, so the indexes shift: cols[2] becomes list[1] and cols[3]
    // becomes list[2].
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].field, "F_Code");
    EXPECT_EQ(list[0].alignment, HAlign::Left);
    EXPECT_FALSE(list[0].footerSum);
    EXPECT_EQ(list[1].title, "F_Amount") << "a column without a title shows its field";
    // No alignment was set for this column, and F_Code, equally without one, stays left. The right
    // alignment is therefore worked out from what else the column carries, such as its number
    // format and sum.
    EXPECT_EQ(list[1].alignment, HAlign::Right);
    EXPECT_TRUE(list[1].footerSum);
    EXPECT_DOUBLE_EQ(list[1].width, 90);
    EXPECT_EQ(list[2].alignment, HAlign::Center);
    EXPECT_EQ(list[2].format, "yyyy-mm-dd");
    const Template t = makeListTemplate(list);
    // A ListColumn carries only the pattern and no kind, so the template builder has to tell from
    // "yyyy-mm-dd" that this is a date.
    EXPECT_EQ(t.pages[0].findBand("MasterData1")->objects[2].formatKind, FormatKind::Date);
}

// Groups print a header when their value changes and a footer with the group's own sums;
// a running total goes on across groups while the group sum restarts.
TEST(ListLayout, GroupsSumTheirOwnRowsAndRunningTotalsGoOn) {
    auto rows = fixtures::documentLines(5); // amounts 2.5 5 7.5 10 12.5
    Template t;
    TemplatePage p;
    Band gh = fixtures::band(BandType::GroupHeader, "GroupHeader1", 6);
    // The group breaks when the value of this expression changes: it is false for quantities 1 and
    // 2 and true for 3 to 5, which gives two groups.
    gh.condition = "frxDM.F_Qty > 2";
    gh.objects.push_back(
        fixtures::text("GroupTitle", "[IIF(frxDM.F_Qty > 2, '大', '小')]", 0, 0, 50, 6));
    // No data set is named on this band, yet its rows still come from the only one supplied.
    Band data = fixtures::band(BandType::MasterData, "MasterData1", 6);
    // The second number is the running total: the form of SUM with 1 as third argument carries on
    // past the group break, giving 2.5, 7.5, 15, 25 and 37.5.
    data.objects.push_back(fixtures::text("Row",
                                          "[frxDM.F_Amount] [SUM(frxDM.F_Amount, "
                                          "MasterData1, 1)]",
                                          0, 0, 80, 6));
    Band gf = fixtures::band(BandType::GroupFooter, "GroupFooter1", 6);
    // With no band named, the functions cover the rows of the group just ended. The first group
    // has 2.5 and 5: sum 7.5, count 2, average 3.75, smallest 2.5, largest 5. The second has 7.5,
    // 10 and 12.5: sum 30, count 3, average 10.
    gf.objects.push_back(fixtures::text("GroupSum",
                                        "[SUM(frxDM.F_Amount)] [COUNT()] [AVG(frxDM.F_Amount)] "
                                        "[MIN(frxDM.F_Amount)] [MAX(frxDM.F_Amount)]",
                                        0, 0, 150, 6));
    Band summary = fixtures::band(BandType::ReportSummary, "Summary", 6);
    summary.objects.push_back(fixtures::text("All", "[SUM(frxDM.F_Amount)]", 0, 0, 50, 6));
    p.bands = {gh, data, gf, summary};
    t.pages.push_back(p);

    LayoutInput in;
    in.tpl = &t;
    in.dataSets["frxdm"] = {rows.get(), false};
    const PageList pages = layoutReport(in);
    ASSERT_TRUE(pages.warnings.isEmpty()) << pages.warnings.join("\n").toStdString();
    ASSERT_EQ(pages.count(), 1);
    // The texts come in print order, so this also checks that each group's footer precedes the
    // next group's header.
    EXPECT_EQ(pages.pages[0].texts(),
              QStringList({"小", "2.5 2.5", "5 7.5", "7.5 2 3.75 2.5 5", "大", "7.5 15", "10 25",
                           "12.5 37.5", "30 3 10 7.5 12.5", "37.5"}));
}

TEST(ListLayout, AThirdDataBandIsReportedNotPrinted) {
    auto rows = fixtures::documentLines(1);
    Template t;
    TemplatePage p;
    // The band type is taken from the start of the name, giving two master bands with a detail
    // band between them. All three read the same one-row data set, so each band that prints adds
    // one G001.
    for (const char *name : {"MasterData1", "DetailData1", "MasterData2"}) {
        Band b = fixtures::band(QByteArray(name).startsWith("Detail") ? BandType::DetailData
                                                                      : BandType::MasterData,
                                name, 6);
        b.dataSet = "frxDM";
        b.objects.push_back(
            fixtures::text(QStringLiteral("In") + name, "[frxDM.F_GoodsCode]", 0, 0, 30, 6));
        p.bands.push_back(b);
    }
    t.pages.push_back(p);
    LayoutInput in;
    in.tpl = &t;
    in.dataSets["frxdm"] = {rows.get(), false};
    const PageList pages = layoutReport(in);
    // Two texts and not three: the first master and its detail print, and the second master
    // appears only in the warning.
    EXPECT_EQ(pages.pages[0].texts(), QStringList({"G001", "G001"}));
    ASSERT_EQ(pages.warnings.size(), 1);
    EXPECT_TRUE(pages.warnings[0].contains("MasterData2"));
}

TEST(ListLayout, CanGrowTextPushesTheNextRowDown) {
    auto rows = fixtures::documentLines(2);
    rows->moveTo(0);
    // Six times seven characters is far too much for one line in a box 30 wide, so the text has to
    // wrap.
    rows->setValue("F_GoodsName", QStringLiteral("很长的商品名称").repeated(6));
    // Ends the edit, so that the layout reads the new name from the record.
    rows->post();
    Template t;
    TemplatePage p;
    Band data = fixtures::band(BandType::MasterData, "MasterData1", 6);
    ReportObject name = fixtures::text("Name", "[frxDM.F_GoodsName]", 0, 0, 30, 6);
    name.canGrow = true;
    data.objects.push_back(name);
    p.bands = {data};
    t.pages.push_back(p);
    LayoutInput in;
    in.tpl = &t;
    in.dataSets["frxdm"] = {rows.get(), false};
    const PageList pages = layoutReport(in);
    const PlacedItem *first = pages.pages[0].find("Name", 0);
    const PlacedItem *second = pages.pages[0].find("Name", 1);
    EXPECT_GT(first->lines.size(), 3u);
    // text() puts a line break between wrapped lines; with those removed, the whole name must be
    // there, so wrapping lost nothing.
    EXPECT_EQ(first->text().remove('\n'), QStringLiteral("很长的商品名称").repeated(6));
    // The second row starts exactly where the grown text ends, which shows that the band stretched
    // with its object instead of keeping its height of 6.
    EXPECT_NEAR(second->rect.top(), first->rect.bottom(), 1e-9);
    EXPECT_EQ(second->lines.size(), 1u);
}

} // namespace
