// Outputs read the laid-out pages: PDF, pictures, text, HTML and RTF show what the layout placed.
#include "ReportFixtures.h"
#include "support/TestDb.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportExport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace report;

namespace {

// Sixteen lines at eight a page fill two pages exactly. The data sets and the template are static,
// so they are built on the first call and shared by later ones, while the layout itself runs anew
// each time; a test must not change them.
PageList sixteenLineDocument() {
    static auto head = fixtures::documentHeader();
    static auto lines = fixtures::documentLines(16);
    static const Template t = fixtures::documentTemplate();
    return fixtures::layout(t, head.get(), lines.get(), [](const QString &name, QVariant &v) {
        if (name == "PageMaxRow")
            v = 8;
        else if (name == "sCurKHname")
            v = QStringLiteral("星河公司");
    });
}

// Waits up to 30 seconds. If pdftotext is missing the result is empty, which the page count check
// of the caller reports.
QString pdfText(const QString &pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST(Export, PdfHoldsTheChineseHeaderOnEveryPage) {
    QTemporaryDir dir;
    const PageList pages = sixteenLineDocument();
    ASSERT_EQ(pages.count(), 2);
    const QString pdf = dir.filePath("doc.pdf");
    ASSERT_TRUE(exportPdf(pages, pdf));
    const QStringList texts = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    // Both pages are indexed below, so the test has to stop here if one is missing.
    ASSERT_GE(texts.size(), 2);
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(texts[p].contains(QStringLiteral("星河公司采购入库单")))
            << texts[p].toStdString();
        EXPECT_TRUE(texts[p].contains(QStringLiteral("供应商：东方商贸")));
        EXPECT_TRUE(texts[p].contains(QStringLiteral("商品名称")));
        EXPECT_TRUE(texts[p].contains(QStringLiteral("第%1页 共2页").arg(p + 1)));
    }
    // Item 16 is the last line of the document; its absence from the first text shows that the
    // pages were kept apart.
    EXPECT_TRUE(texts[1].contains(QStringLiteral("商品16")));
    EXPECT_FALSE(texts[0].contains(QStringLiteral("商品16")));
}

// The ink of a picture in millimetres: the box of its non-white pixels.
QRectF inkMm(const QImage &img, double dpi) {
    // Starts with an inside-out box, so the first dark pixel sets all four sides. A picture
    // without ink leaves the right and bottom at -1.
    int l = img.width(), t = img.height(), r = -1, b = -1;
    for (int y = 0; y < img.height(); ++y) {
        // Reads each pixel as a 32-bit QRgb, so the picture must be in a 32-bit format.
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (qGray(line[x]) < 128) {
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
    }
    // An inch is 25.4 mm, which makes a pixel about 0.17 mm at 150 dpi.
    const double k = 25.4 / dpi;
    // r and b are the last inked pixels; one is added to reach their far edges.
    return QRectF(QPointF(l * k, t * k), QPointF((r + 1) * k, (b + 1) * k));
}

TEST(Export, ResolutionDoesNotMoveAnything) {
    // One page, three things apart: a framed box, a line of text, a diagonal line.
    Page page;
    page.size = QSizeF(100, 80);
    PlacedItem box;
    box.kind = PlacedItem::Kind::Rect;
    box.rect = QRectF(10, 10, 30, 20);
    box.frameWidth = 0.3;
    PlacedItem text;
    text.kind = PlacedItem::Kind::Text;
    text.rect = QRectF(50, 10, 45, 8);
    // The line ends at 50.5 + 44 = 94.5 mm, where the right edge of the ink is expected below.
    text.lines.push_back({QStringLiteral("合计金额 1,234.50"), QRectF(50.5, 10.3, 44, 6)});
    text.hAlign = HAlign::Right;
    PlacedItem line;
    line.kind = PlacedItem::Kind::Line;
    line.rect = QRectF(10, 50, 80, 20);
    line.frameWidth = 0.3;
    const std::vector<PlacedItem> items{box, text, line};
    for (const auto &it : items) {
        // Each item is drawn alone, so the measured box belongs to that item and not to its
        // neighbours.
        Page single = page;
        single.items = {it};
        const QRectF at150 = inkMm(renderPage(single, 150), 150);
        const QRectF at300 = inkMm(renderPage(single, 300), 300);
        SCOPED_TRACE(int(it.kind));
        // Within a pixel of the coarser picture (0.17 mm).
        EXPECT_NEAR(at150.left(), at300.left(), 0.2);
        EXPECT_NEAR(at150.top(), at300.top(), 0.2);
        EXPECT_NEAR(at150.right(), at300.right(), 0.2);
        EXPECT_NEAR(at150.bottom(), at300.bottom(), 0.2);
        if (it.kind == PlacedItem::Kind::Rect) {
            // The box starts at 10 mm and ends at 10 + 20 = 30 mm down; the tolerance leaves room
            // for the 0.3 mm frame around those edges.
            EXPECT_NEAR(at300.left(), 10, 0.3);
            EXPECT_NEAR(at300.bottom(), 30, 0.3);
        }
        if (it.kind == PlacedItem::Kind::Text) {
            EXPECT_NEAR(at300.right(), 94.5, 0.5) << "right-aligned to the line's end";
        }
    }
}

TEST(Export, PictureObjectsPrintTheirImage) {
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buf(&png);
    // The buffer has to be open for writing before the image can be saved into it.
    buf.open(QIODevice::WriteOnly);
    red.save(&buf, "PNG");
    Template t;
    TemplatePage p;
    p.paperWidth = 100;
    p.paperHeight = 60;
    Band b = fixtures::band(BandType::ReportTitle, "ReportTitle1", 30);
    ReportObject pic;
    pic.kind = ObjectKind::Picture;
    pic.name = "Logo";
    pic.left = 10;
    pic.width = 40;
    pic.height = 40; // wider than high: kept in proportion, centred
    pic.picture = png;
    b.objects.push_back(pic);
    // A copy at the same place with unreadable data. It should leave a warning with its name and,
    // as the pixel checks show, not cover the good picture.
    ReportObject broken = pic;
    broken.name = "Broken";
    broken.picture = "not a picture";
    b.objects.push_back(broken);
    p.bands.push_back(b);
    t.pages.push_back(p);
    // A report title needs no records, so the layout runs without a data set.
    const PageList pages = fixtures::layout(t, nullptr);
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.warnings, QStringList({QStringLiteral("图片“Broken”无法读取")}));
    const QImage img = renderPage(pages.pages[0], 254); // ten pixels a millimetre
    // The object spans 20..60 mm across and 10..50 mm down; the picture keeps 2:1.
    EXPECT_EQ(img.pixelColor(400, 300), QColor(Qt::red));
    // At 2:1 the 40 mm wide picture is 20 mm high and is centred between 20 and 40 mm down. Rows
    // 210 and 390 lie just inside it; 150 and 450 are within the object but outside the picture.
    EXPECT_EQ(img.pixelColor(400, 150), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(400, 210), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(400, 390), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(400, 450), QColor(Qt::white));
}

TEST(Export, PicturesOnePerPage) {
    QTemporaryDir dir;
    QStringList written;
    ASSERT_TRUE(exportImages(sixteenLineDocument(), dir.filePath("doc.png"), 100, &written));
    // The page number goes before the suffix and starts at 1.
    EXPECT_EQ(written, QStringList({dir.filePath("doc-1.png"), dir.filePath("doc-2.png")}));
    QImage img(written[1]);
    // The paper is 241 mm wide: 241 × 100 / 25.4 is about 948.8, rounded up to 949 pixels so that
    // no part of the page is cut off.
    EXPECT_EQ(img.width(), int(std::ceil(241 * 100 / 25.4)));
}

TEST(Export, TextHtmlAndRtfCarryEveryPage) {
    QTemporaryDir dir;
    const PageList pages = sixteenLineDocument();
    ASSERT_TRUE(exportText(pages, dir.filePath("doc.txt")));
    const QString txt = QString::fromUtf8(readFile(dir.filePath("doc.txt")));
    // Empty parts are kept here, so a form feed after the last page would make three parts and
    // fail the check.
    const QStringList txtPages = txt.split('\f');
    ASSERT_EQ(txtPages.size(), 2);
    EXPECT_TRUE(txtPages[1].contains(QStringLiteral("第2页 共2页")));
    // Columns keep their order and stand apart on each row.
    const QString row = txtPages[0].split('\n').filter(QStringLiteral("商品3")).value(0);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\s*3\\s+商品3\\s+3\\.00\\s+7\\.50$"))
                    .match(row)
                    .hasMatch())
        << row.toStdString();

    ASSERT_TRUE(exportHtml(pages, dir.filePath("doc.htm")));
    const QString htm = QString::fromUtf8(readFile(dir.filePath("doc.htm")));
    EXPECT_EQ(htm.count("class=\"page\""), 2);
    EXPECT_EQ(htm.count(QStringLiteral("星河公司采购入库单")), 2);
    EXPECT_TRUE(htm.contains(QStringLiteral("单号：CGD20240105001")));

    ASSERT_TRUE(exportRtf(pages, dir.filePath("doc.rtf")));
    const QString rtf = QString::fromLatin1(readFile(dir.filePath("doc.rtf")));
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    // Two pages need one break between them and none at the end.
    EXPECT_EQ(rtf.count("\\page\n"), 1);
    // 星 is U+661F.
    EXPECT_EQ(rtf.count(QStringLiteral("\\u%1?").arg(short(0x661F))), 2);
}

TEST(Export, UnwritableFileGivesAMessage) {
    QString error;
    // The directory does not exist, so the file cannot be created, and the message must name the
    // path that was asked for.
    EXPECT_FALSE(exportText(sixteenLineDocument(), "/nonexistent/dir/x.txt", &error));
    EXPECT_TRUE(error.contains("/nonexistent/dir/x.txt"));
}

} // namespace
