/*
 * Builds the in-memory data sets and the document template that the report tests lay out, and runs
 * the layout on them. The text and band helpers fill in only name, place and size and leave the
 * rest at the model's defaults, so callers set fonts, frames and formats afterwards.
 * documentTemplate puts these pieces together into one page that reads its header from frxDM and
 * its lines from frxDD, the names under which layout registers its two data sets. Values follow
 * from the row number, so tests can work out expected sums by hand.
 */
#include "ReportFixtures.h"

using namespace report;

namespace fixtures {

std::unique_ptr<db::DataSet> documentLines(int n) {
    auto ds = std::make_unique<db::DataSet>();
    ds->createInMemory({{"F_GoodsCode", db::FieldType::Text},
                        {"F_GoodsName", db::FieldType::Text},
                        {"F_Qty", db::FieldType::Double},
                        {"F_Price", db::FieldType::Double},
                        {"F_Amount", db::FieldType::Double}});
    // Counts from 1 so that row i has quantity i and amount i * 2.5. Codes are padded to three
    // digits: row 7 is G007.
    for (int i = 1; i <= n; ++i)
        ds->appendRecord({{"F_GoodsCode", QStringLiteral("G%1").arg(i, 3, 10, QLatin1Char('0'))},
                          {"F_GoodsName", QStringLiteral("商品%1").arg(i)},
                          {"F_Qty", double(i)},
                          {"F_Price", 2.5},
                          {"F_Amount", i * 2.5}});
    // Appending moves through the set, so it is put back on its first row for the reader.
    ds->first();
    return ds;
}

std::unique_ptr<db::DataSet> documentHeader() {
    auto ds = std::make_unique<db::DataSet>();
    ds->createInMemory({{"F_Code", db::FieldType::Text},
                        {"F_Date", db::FieldType::Date},
                        {"F_Client", db::FieldType::Text}});
    ds->appendRecord(
        {{"F_Code", "CGD20240105001"}, {"F_Date", "2024-01-05"}, {"F_Client", "东方商贸"}});
    ds->first();
    return ds;
}

ReportObject text(const QString &name, const QString &content, double left, double top,
                  double width, double height) {
    ReportObject o;
    o.name = name;
    o.text = content;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    return o;
}

Band band(BandType type, const QString &name, double height) {
    Band b;
    b.type = type;
    b.name = name;
    b.height = height;
    return b;
}

Template documentTemplate() {
    Template t;
    t.categories.push_back(" 自定义变量");
    // The 5 holds only when the caller's value handler gives no answer for PageMaxRow; the preview
    // tests answer 8 and get 8 rows per page.
    t.variables.push_back({"PageMaxRow", " 自定义变量", "5"});
    t.variables.push_back({"sCurKHname", " 自定义变量", ""});
    TemplatePage p;
    p.name = "Page1";
    p.paperWidth = 241;
    p.paperHeight = 140;
    p.marginTop = p.marginBottom = 5;

    Band head = band(BandType::PageHeader, "PageHeader1", 16);
    ReportObject title = text("Title", "[sCurKHname]采购入库单", 0, 0, 221, 8);
    title.font.size = 14;
    title.hAlign = HAlign::Center;
    head.objects.push_back(title);
    head.objects.push_back(text("DocCode", "单号：[frxDM.\"F_Code\"]", 0, 9, 110, 6));
    // The field is written in lower case although the data set calls it F_Client, so each layout
    // also relies on field names matching in any case.
    head.objects.push_back(text("Client", "供应商：[frxDM.\"f_client\"]", 110, 9, 111, 6));

    Band cols = band(BandType::Header, "Header1", 6);
    cols.reprintOnNewPage = true;
    const char *titles[] = {"序号", "商品名称", "数量", "金额"};
    // Shared by the column titles and the data cells, so the two always line up. Each left edge is
    // the sum of the widths before it: 15, 15 + 105 = 120, 120 + 50 = 170. The last column ends at
    // 170 + 51 = 221, the width of the title.
    const double lefts[] = {0, 15, 120, 170};
    const double widths[] = {15, 105, 50, 51};
    for (int i = 0; i < 4; ++i) {
        ReportObject o =
            text(QStringLiteral("ColTitle%1").arg(i + 1), titles[i], lefts[i], 0, widths[i], 6);
        o.frame = FrameAll;
        o.hAlign = HAlign::Center;
        cols.objects.push_back(o);
    }

    Band rows = band(BandType::MasterData, "MasterData1", 6);
    rows.dataSet = "frxDD";
    rows.rowsPerPage = "[PageMaxRow]";
    const char *cells[] = {"[Line#]", "[frxDD.\"F_GoodsName\"]", "[frxDD.\"F_Qty\"]",
                           "[frxDD.\"F_Amount\"]"};
    for (int i = 0; i < 4; ++i) {
        ReportObject o =
            text(QStringLiteral("Cell%1").arg(i + 1), cells[i], lefts[i], 0, widths[i], 6);
        o.frame = FrameAll;
        // Only quantity and amount are formatted as numbers; the line number would otherwise print
        // as 1.00.
        if (i >= 2) {
            o.hAlign = HAlign::Right;
            o.formatKind = FormatKind::Number;
            o.format = "0.00";
        }
        rows.objects.push_back(o);
    }

    Band totals = band(BandType::Footer, "Footer1", 6);
    // The same SUM stands in the page footer below, and the band it sits in decides what it
    // covers. For 20 lines at 8 per page the page sums are 90, 250 and 185, and the total here is
    // 525.
    ReportObject total =
        text("ReportTotal", "合计：[SUM(<frxDD.\"F_Amount\">, MasterData1)]", 0, 0, 221, 6);
    total.formatKind = FormatKind::Number;
    total.format = "0.00";
    totals.objects.push_back(total);

    Band foot = band(BandType::PageFooter, "PageFooter1", 12);
    ReportObject pageSum =
        text("PageSum", "本页小计：[SUM(<frxDD.\"F_Amount\">, MasterData1)]", 0, 0, 120, 6);
    pageSum.formatKind = FormatKind::Number;
    pageSum.format = "0.00";
    foot.objects.push_back(pageSum);
    ReportObject pageNo = text("PageNo", "第[Page#]页 共[TotalPages#]页", 120, 6, 101, 6);
    pageNo.hAlign = HAlign::Right;
    foot.objects.push_back(pageNo);

    p.bands = {head, cols, rows, totals, foot};
    t.pages.push_back(p);
    return t;
}

PageList layout(const Template &t, const db::DataSet *master, const db::DataSet *detail,
                ValueHandler values) {
    LayoutInput in;
    in.tpl = &t;
    // The keys are in lower case, whatever the spelling in the template, as names are looked up
    // that way.
    in.dataSets["frxdm"] = {master, true};
    // Without detail lines the name is not registered at all, so a template used this way must not
    // refer to frxDD.
    if (detail)
        in.dataSets["frxdd"] = {detail, false};
    in.values = std::move(values);
    return layoutReport(in);
}

} // namespace fixtures
