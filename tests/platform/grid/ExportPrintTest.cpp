/*
 * Exports a three-line grid to text, CSV, HTML, RTF and XLSX, prints grids to PDF, and reads the
 * files back to compare their content. The export tests run on ExportTest, which fills the grid,
 * hides one column and swaps two before each test, so the expected strings follow that
 * arrangement. The print tests start from the bare GridFixture and add their own rows. XLSX and
 * PDF content is read through the external commands unzip, pdfinfo and pdftotext, which have to be
 * on the path. All output goes to temporary directories that vanish with the test.
 */
#include "support/TestDb.h"
#include "GridFixture.h"

#include "platform/grid/GridExport.h"
#include "platform/grid/GridPrinter.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using grid::ExportKind;

// Waits up to 60 seconds and returns standard output alone. A program that is missing or fails
// gives an empty or partial string, so callers need at least one check that expects text.
QString run(const QString &program, const QStringList &args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// RTF's \uN? escapes back to text, everything else of the control words dropped.
QString rtfPlain(const QString &rtf) {
    QString out;
    // The question mark is the fallback character for readers without Unicode; it is matched as a
    // literal so that it disappears together with its escape.
    static const QRegularExpression re(R"(\\u(-?\d+)\?)");
    int pos = 0;
    auto it = re.globalMatch(rtf);
    while (it.hasNext()) {
        auto m = it.next();
        out += rtf.mid(pos, m.capturedStart() - pos);
        // The escape holds a signed 16-bit number: -30790 becomes 34746 through the unsigned cast,
        // which is 0x87BA, 螺.
        out += QChar(ushort(short(m.captured(1).toInt())));
        pos = int(m.capturedEnd());
    }
    // Adds the tail after the last escape, or the whole input when there was none.
    return out + rtf.mid(pos);
}

class ExportTest : public GridFixture {
protected:
    void SetUp() override {
        // The base set-up creates the data set and the grid that the following calls use.
        GridFixture::SetUp();
        addThree();
        // Index 5 is F_Flag, which leaves five fields in each exported row.
        grid->setColumnVisible(5, false); // hidden columns are not exported
        // The name column now stands before the code column. The footer label belongs to the code
        // column and moves with it, so the footer row begins with an empty cell.
        grid->moveColumn(1, 0);           // exports follow the screen order
    }
    QString file(const QString &name) const { return dir.path() + "/" + name; }
    QTemporaryDir dir;
};

TEST_F(ExportTest, TextIsTabSeparatedUtf8WithTitlesAndFooters) {
    grid::exportGrid(*grid, ExportKind::Text, file("a.txt"));
    const QString text = QString::fromUtf8(readFile(file("a.txt")));
    // Quantities follow "0.##", hence 1234.5 without grouping, and amounts follow ",0.00", hence
    // 2,469.00. The footer is 62.50 + 2,469.00 + 1.00 = 2,532.50. With tabs as separators, the
    // comma and the quotes in the names stay as they are.
    EXPECT_EQ("货品名称\t编号\t数量\t单价\t金额\r\n"
              "螺丝钉\tG001\t5\t12.50\t62.50\r\n"
              "Bolt, large\tG002\t1234.5\t2.00\t2,469.00\r\n"
              "垫片\"A\"\tG003\t0.25\t4.00\t1.00\r\n"
              "\t合 计\t\t\t2,532.50\r\n",
              text);
    // The second kind differs in file name but must give the same bytes.
    grid::exportGrid(*grid, ExportKind::TextAsXls, file("b.xls"));
    EXPECT_EQ(readFile(file("a.txt")), readFile(file("b.xls")));
}

TEST_F(ExportTest, CsvHasABomAndQuotesWhereNeeded) {
    grid::exportGrid(*grid, ExportKind::Csv, file("a.csv"));
    const QByteArray bytes = readFile(file("a.csv"));
    // Has to hold before the comparison below, which cuts off these three bytes.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // A field with a comma or a quote is wrapped in quotes and its inner quotes are doubled, so
    // 垫片"A" becomes "垫片""A""". The grouping comma makes the formatted amounts need quotes too.
    EXPECT_EQ("货品名称,编号,数量,单价,金额\r\n"
              "螺丝钉,G001,5,12.50,62.50\r\n"
              "\"Bolt, large\",G002,1234.5,2.00,\"2,469.00\"\r\n"
              "\"垫片\"\"A\"\"\",G003,0.25,4.00,1.00\r\n"
              ",合 计,,,\"2,532.50\"\r\n",
              QString::fromUtf8(bytes.mid(3)));
}

TEST_F(ExportTest, HtmlIsAUtf8TableWithTheFooterRow) {
    grid::exportGrid(*grid, ExportKind::Html, file("a.htm"));
    const QString html = QString::fromUtf8(readFile(file("a.htm")));
    EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">"));
    EXPECT_TRUE(html.contains("<tr><th>货品名称</th><th>编号</th><th>数量</th><th>单价</th>"
                              "<th>金额</th></tr>"));
    EXPECT_TRUE(html.contains("<td align=\"left\">垫片&quot;A&quot;</td>"));
    EXPECT_TRUE(html.contains("<td align=\"right\">2,469.00</td>"));
    EXPECT_TRUE(html.contains("<tfoot>\n<tr><td align=\"left\">&nbsp;</td><td align=\"left\">合 "
                              "计</td>"));
    // One title row, three lines and the footer row.
    EXPECT_EQ(5, html.count("<tr>"));
}

TEST_F(ExportTest, RtfIsATableWithChineseAsUnicodeEscapes) {
    grid::exportGrid(*grid, ExportKind::Rtf, file("a.rtf"));
    const QByteArray bytes = readFile(file("a.rtf"));
    for (char c : bytes)
        ASSERT_GE(uchar(c), 0) << "RTF must be 7-bit";
    const QString rtf = QString::fromLatin1(bytes);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_EQ(5, rtf.count("\\row"));
    // Five rows of five visible columns. The newline in the pattern keeps longer control words
    // such as \cellx out of the count.
    EXPECT_EQ(25, rtf.count("\\cell\n"));
    EXPECT_TRUE(rtf.contains("\\u-30790?")) << "螺 is U+87BA, above 0x7FFF: a negative escape";
    const QString plain = rtfPlain(rtf);
    // Checked on the decoded text: titles are centred and bold, names stand left and amounts
    // right.
    EXPECT_TRUE(plain.contains("\\qc\\b 货品名称\\b0\\cell"));
    EXPECT_TRUE(plain.contains("\\ql 螺丝钉\\cell"));
    EXPECT_TRUE(plain.contains("\\qr 2,532.50\\cell"));
}

TEST_F(ExportTest, XlsxKeepsNumbersAsNumbersWithTheirFormat) {
    grid::exportGrid(*grid, ExportKind::Excel, file("a.xlsx"));
    // An xlsx file is a zip archive, and -p writes the named member to standard output.
    const QString sheet = run("unzip", {"-p", file("a.xlsx"), "xl/worksheets/sheet1.xml"});
    const QString styles = run("unzip", {"-p", file("a.xlsx"), "xl/styles.xml"});
    const QString shared = run("unzip", {"-p", file("a.xlsx"), "xl/sharedStrings.xml"});
    // Cell texts may stand in the sheet itself or in the shared table, so both are searched.
    const QString strings = sheet + shared;
    for (const char *s : {"货品名称", "螺丝钉", "Bolt, large", "合 计", "金额"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(s))) << s;
    // Row 3 (Bolt): quantity 1234.5 and amount 2469 as numbers.
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="C3"[^>]*><v>1234.5</v></c>)")));
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="E3"[^>]*><v>2469</v></c>)")));
    // Row 1 holds the titles and rows 2 to 4 the lines, so E5 is the footer sum.
    EXPECT_TRUE(sheet.contains(QRegularExpression(R"(<c r="E5"[^>]*><v>2532.5</v></c>)")));
    EXPECT_TRUE(styles.contains("formatCode=\"#,##0.00\""));
    // No text cell holds a formatted amount.
    EXPECT_FALSE(strings.contains("2,469.00"));
}

// A pattern becomes either a spreadsheet format or a number of decimals to round to, with -1 for
// no rounding. "0.##" takes the second way, because a spreadsheet would show 5 as "5." under it;
// ",0.00##" has fixed decimals and keeps its format.
TEST(SheetNumberFormat, PatternsOfTheSystemBecomeSpreadsheetFormats) {
    struct Case {
        const char *pattern;
        const char *format;
        int round;
    } cases[] = {{",0.00", "#,##0.00", -1},
                 {",0.00##", "#,##0.00##", -1},
                 {",0.", "#,##0", -1},
                 {"0.", "0", -1},
                 {"0.##", "", 2},
                 {"0.####", "", 4},
                 {"", "", -1},
                 {"0.0", "0.0", -1}};
    for (const auto &c : cases) {
        const grid::SheetNumberFormat f = grid::sheetNumberFormat(c.pattern);
        EXPECT_EQ(QString(c.format), f.format) << c.pattern;
        EXPECT_EQ(c.round, f.roundDecimals) << c.pattern;
    }
}

TEST_F(GridFixture, PrintedGridOfTwoHundredRowsPaginatesWithTitlesAndSums) {
    // Quantity 1 and price i make the sum 200 × 201 / 2 = 20,100. Codes are padded to three digits
    // so that none is part of another when they are counted below.
    for (int i = 1; i <= 200; ++i)
        addLine(QString("G%1").arg(i, 3, 10, QChar('0')), QString("货品%1").arg(i), 1, i);
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/grid.pdf";
    grid::GridPrinter printer;
    printer.titleLines = {"", "采购进货列表", ""};
    printer.headerLeft = "2026-01-01 至 2026-01-31";
    printer.footerRight = "打印日期：2026年01月31日";
    QPrinter out(QPrinter::HighResolution);
    out.setOutputFormat(QPrinter::PdfFormat);
    out.setOutputFileName(pdf);
    out.setPageSize(QPageSize(QPageSize::A4));
    out.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    const int pages = printer.print(*grid, &out);

    const QString info = run("pdfinfo", {pdf});
    const QRegularExpression pagesRe(R"(Pages:\s+(\d+))");
    // Checks the returned count against the file itself; without a match the captured text is
    // empty and converts to 0.
    ASSERT_EQ(pages, pagesRe.match(info).captured(1).toInt());
    // A4 less 15 mm margins holds 44 rows under the title and 47 on later pages (rows of
    // 12-pixel type, header and footer lines): 200 rows and the sum row take five pages.
    EXPECT_EQ(5, pages);

    // Qt's PDF maps some ideographs to the look-alike Kangxi radicals (U+2F00…) in its text
    // layer, and pdftotext drops the blank inside "合 计": compare in compatibility form
    // without blanks.
    const QString text = run("pdftotext", {"-layout", pdf, "-"})
                             .normalized(QString::NormalizationForm_KC)
                             .remove(' ');
    // Keeps a copy for viewing, since the temporary directory is deleted at the end. QFile::copy
    // does not replace an existing file.
    if (qEnvironmentVariableIsSet("DEPOT_GRID_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("DEPOT_GRID_PDF"));
    // pdftotext ends each page with a form feed, so the empty part after the last one is skipped.
    const QStringList pageTexts = text.split(QChar('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages, pageTexts.size());
    EXPECT_EQ(1, text.count("采购进货列表")) << "the title is printed once";
    EXPECT_EQ(pages, text.count("货品名称")) << "column titles on every page";
    EXPECT_EQ(pages, text.count("2026-01-01至2026-01-31"));
    // The compatibility form turns the full-width colon into a plain one, so the expected text has
    // to be normalized as well.
    EXPECT_EQ(
        pages,
        text.count(QString("打印日期：2026年01月31日").normalized(QString::NormalizationForm_KC)));
    for (int i = 1; i <= 200; ++i) // no row lost or repeated at a page break
        ASSERT_EQ(1, text.count(QString("G%1").arg(i, 3, 10, QChar('0')))) << i;
    // Page one ends with row 44 and page two with row 44 + 47 = 91; pages three and four end with
    // 138 and 185, leaving 15 rows and the sum for page five.
    EXPECT_TRUE(pageTexts[0].contains("G044"));
    EXPECT_TRUE(pageTexts[1].contains("G045"));
    EXPECT_TRUE(pageTexts[1].contains("G091"));
    EXPECT_TRUE(pageTexts[2].contains("G092"));
    EXPECT_TRUE(pageTexts.last().contains("20,100.00")) << "the sum after the last row";
    EXPECT_TRUE(pageTexts.last().contains("合计"));
    EXPECT_FALSE(pageTexts.first().contains("20,100.00"));
}

TEST_F(GridFixture, APrintWithoutHeaderOrFooterTextsShowsNone) {
    addThree();
    QTemporaryDir dir;
    const QString pdf = dir.path() + "/plain.pdf";
    grid::GridPrinter printer;
    printer.titleLines = {"", "列表", ""};
    QPrinter out(QPrinter::HighResolution);
    out.setOutputFormat(QPrinter::PdfFormat);
    out.setOutputFileName(pdf);
    ASSERT_EQ(1, printer.print(*grid, &out));
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    // Proves that text was extracted at all; on empty output the absence check below would pass by
    // itself.
    EXPECT_TRUE(text.contains("螺丝钉"));
    EXPECT_FALSE(text.contains("打印日期"));
}

} // namespace
