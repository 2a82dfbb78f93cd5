// A document print keeps a fixed number of rows on each page, repeats its column titles, fills
// the last page with blank framed rows and sums each page and the whole document.
#include "ReportFixtures.h"

#include "platform/report/Layout.h"
#include "platform/report/TemplateXml.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace report;

namespace {

// A number of document lines and the pages they should take at eight rows a page.
struct DocCase {
    int lines;
    int pages;
};

class DocumentPages : public ::testing::TestWithParam<DocCase> {};

// Answers two of the template's variables by changing value in place and leaves it alone for other
// names. The callers use the changed reference and ignore the returned copy.
QVariant pageRows8(const QString &name, QVariant &value) {
    if (name == "PageMaxRow")
        value = 8;
    else if (name == "sCurKHname")
        value = QStringLiteral("星河公司");
    return value;
}

// Matches by prefix, so "ColTitle" gathers all column titles. "Cell1" occurs once in each row,
// printed or blank, and so gives the number of rows.
int countItems(const Page &page, const QString &prefix) {
    int n = 0;
    for (const auto &it : page.items)
        if (it.name.startsWith(prefix))
            ++n;
    return n;
}

// Recalculates each page's numbers and sums from the line index alone and compares them with the
// placed texts, so an error in the layout's running totals shows on the page where it happens.
TEST_P(DocumentPages, EightRowsOnEveryPageWithBlankFillAndSums) {
    const DocCase c = GetParam();
    const Template t = fixtures::documentTemplate();
    auto head = fixtures::documentHeader();
    auto lines = fixtures::documentLines(c.lines);
    const PageList pages = fixtures::layout(t, head.get(), lines.get(),
                                            [](const QString &n, QVariant &v) { pageRows8(n, v); });
    ASSERT_TRUE(pages.warnings.isEmpty()) << pages.warnings.join("\n").toStdString();
    ASSERT_EQ(pages.count(), c.pages);

    double total = 0;
    for (int p = 0; p < pages.count(); ++p) {
        const Page &page = pages.pages[size_t(p)];
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(page.find("Title")->text(), QStringLiteral("星河公司采购入库单"));
        EXPECT_EQ(page.find("DocCode")->text(), QStringLiteral("单号：CGD20240105001"));
        EXPECT_EQ(page.find("Client")->text(), QStringLiteral("供应商：东方商贸"));
        EXPECT_EQ(countItems(page, "ColTitle"), 4);
        // Eight rows, each with its four framed cells, printed or blank.
        EXPECT_EQ(countItems(page, "Cell1"), 8);
        double pageSum = 0;
        for (int r = 0; r < 8; ++r) {
            // The second argument selects the occurrence of the name on the page, counted from
            // zero, which here is the row.
            const PlacedItem *no = page.find("Cell1", r);
            const PlacedItem *amount = page.find("Cell4", r);
            // Line numbers run on across pages: the first row of the second page is 1 × 8 + 0 + 1
            // = 9.
            const int line = p * 8 + r + 1;
            EXPECT_EQ(no->frame, FrameAll);
            if (line <= c.lines) {
                EXPECT_EQ(no->text(), QString::number(line));
                // Line n of the fixture is worth n × 2.5. Nine lines therefore give 90.00 on page
                // one, 22.50 on page two and 112.50 in all.
                EXPECT_EQ(amount->text(), QString::number(line * 2.5, 'f', 2));
                pageSum += line * 2.5;
            } else {
                EXPECT_EQ(no->text(), QString()) << "blank rows carry no line number";
                EXPECT_EQ(page.find("Cell2", r)->text(), QString());
            }
            if (r > 0) { // rows stand one under the other
                EXPECT_NEAR(no->rect.top() - page.find("Cell1", r - 1)->rect.top(), 6, 1e-9);
            }
        }
        total += pageSum;
        EXPECT_EQ(page.find("PageSum")->text(),
                  QStringLiteral("本页小计：") + QString::number(pageSum, 'f', 2));
        EXPECT_EQ(page.find("PageNo")->text(),
                  QStringLiteral("第%1页 共%2页").arg(p + 1).arg(c.pages));
        // The report total stands on the last page only.
        EXPECT_EQ(page.find("ReportTotal") != nullptr, p == c.pages - 1);
    }
    EXPECT_EQ(pages.pages.back().find("ReportTotal")->text(),
              QStringLiteral("合计：") + QString::number(total, 'f', 2));
}

// The cases sit on the page limits. No lines still give one page of blank rows, 8 and 16 fill
// their pages without opening another, and 9 puts a single line on a second page.
INSTANTIATE_TEST_SUITE_P(Lines, DocumentPages,
                         ::testing::Values(DocCase{0, 1}, DocCase{1, 1}, DocCase{8, 1},
                                           DocCase{9, 2}, DocCase{16, 2}));

TEST(DocumentLayout, DeclaredRowCountServesWhenTheWindowDoesNotAnswer) {
    const Template t = fixtures::documentTemplate();
    auto head = fixtures::documentHeader();
    auto lines = fixtures::documentLines(6);
    // No callback is passed, so the row count comes from the template's own declaration.
    const PageList pages = fixtures::layout(t, head.get(), lines.get());
    ASSERT_EQ(pages.count(), 2); // PageMaxRow declared as 5
    EXPECT_EQ(countItems(pages.pages[0], "Cell1"), 5);
    EXPECT_EQ(pages.pages[1].find("Cell1", 0)->text(), "6");
    EXPECT_EQ(pages.pages[1].find("Cell1", 1)->text(), "");
}

// A footer asked to reprint closes every page of the lines with the total carried so far.
TEST(DocumentLayout, ReprintedFooterCarriesTheTotalOnEveryPage) {
    Template t = fixtures::documentTemplate();
    // Changes this test's own template object, so the other tests keep a footer that prints once.
    t.pages[0].findBand("Footer1")->reprintOnNewPage = true;
    auto head = fixtures::documentHeader();
    auto lines = fixtures::documentLines(20);
    const PageList pages = fixtures::layout(t, head.get(), lines.get(),
                                            [](const QString &n, QVariant &v) { pageRows8(n, v); });
    // Twenty lines at eight a page make 8 + 8 + 4.
    ASSERT_EQ(pages.count(), 3);
    const double carried[] = {90, 340, 525}; // 2.5 * (1+…+8), … (1+…+16), … (1+…+20)
    for (int p = 0; p < 3; ++p) {
        const Page &page = pages.pages[size_t(p)];
        const PlacedItem *total = page.find("ReportTotal");
        ASSERT_NE(total, nullptr) << p + 1;
        EXPECT_EQ(total->text(), QStringLiteral("合计：") + QString::number(carried[p], 'f', 2));
        // On the third page the eighth row is a blank one, so the footer keeps the same place on
        // every page although only four lines are printed there.
        EXPECT_NEAR(total->rect.top(), page.find("Cell1", 7)->rect.bottom(), 1e-9)
            << "right under the eighth row";
    }
}

TEST(DocumentLayout, MoreRowsThanThePaperHoldsBreakByHeightAndFillOnlyTheLastPage) {
    const Template t = fixtures::documentTemplate();
    auto head = fixtures::documentHeader();
    auto lines = fixtures::documentLines(25);
    const PageList pages =
        fixtures::layout(t, head.get(), lines.get(), [](const QString &name, QVariant &v) {
            // Fifty rows are more than the sheet can take, which leaves the page break to the
            // paper height.
            if (name == "PageMaxRow")
                v = 50;
        });
    ASSERT_EQ(pages.count(), 2);
    // Measured rather than fixed, so the checks below hold for whatever number of rows the sheet
    // takes.
    const int perPage = countItems(pages.pages[0], "Cell1");
    EXPECT_LT(perPage, 25);
    const Page &second = pages.pages[1];
    EXPECT_EQ(second.find("Cell1", 0)->text(), QString::number(perPage + 1));
    EXPECT_EQ(second.find("Cell1", 25 - perPage - 1)->text(), "25");
    // Blank rows stop where the total still fits under them on the same sheet.
    const int onSecond = countItems(second, "Cell1");
    EXPECT_GT(onSecond, 25 - perPage) << "the last page is filled";
    EXPECT_LT(onSecond, perPage) << "but leaves the total its room";
    // The last row is a blank one, and the total has to touch its lower edge.
    EXPECT_EQ(second.find("Cell1", onSecond - 1)->text(), QString());
    const PlacedItem *total = second.find("ReportTotal");
    ASSERT_NE(total, nullptr);
    EXPECT_NEAR(total->rect.top(), second.find("Cell1", onSecond - 1)->rect.bottom(), 1e-9);
}

// Every shipped document template prints a short document on one sheet whatever the rows per
// page: the blank rows give way to the totals and the amount in capitals.
TEST(DocumentLayout, ShippedDocumentTemplatesKeepAShortDocumentOnOneSheet) {
    const QDir dir(QStringLiteral(DEPOT_SOURCE_DIR "/Qr"));
    int checked = 0;
    for (const QString &file : dir.entryList({"*.fr3"}, QDir::Files, QDir::Name)) {
        Template t;
        ASSERT_EQ(loadTemplate(dir.filePath(file), t).status, LoadStatus::Ok) << file.toStdString();
        // Ends up with the first object of the last footer band that has any objects; it is used
        // below to see whether the footer was printed.
        QString footerName;
        for (const auto &page : t.pages)
            for (const auto &b : page.bands)
                if (b.type == BandType::Footer && !b.objects.empty())
                    footerName = b.objects.front().name;
        // Set when at least one band takes its row count from PageMaxRow. Templates without such a
        // band, or without a footer object, do not answer to the row setting and are passed over.
        bool byPageRows = false;
        for (const auto &page : t.pages)
            for (const auto &b : page.bands)
                byPageRows |= b.rowsPerPage.contains("PageMaxRow");
        if (!byPageRows || footerName.isEmpty())
            continue;
        ++checked;
        auto head = fixtures::documentHeader();
        auto lines = fixtures::documentLines(1);
        // With one line, a setting of 12 asks for eleven blank rows, which some sheets may be
        // unable to hold beside the totals.
        for (int rows = 5; rows <= 12; ++rows) {
            const PageList pages =
                fixtures::layout(t, head.get(), lines.get(), [&](const QString &name, QVariant &v) {
                    if (name == "PageMaxRow")
                        v = rows;
                });
            EXPECT_EQ(pages.count(), 1) << file.toStdString() << " at " << rows << " rows";
            // The count check above lets the test go on after a failure, so the first page is
            // touched only if it exists.
            if (pages.count() >= 1) {
                EXPECT_NE(pages.pages[0].find(footerName), nullptr)
                    << file.toStdString() << " at " << rows << " rows";
            }
        }
    }
    // Without this the test would pass when the directory is empty or no template qualifies.
    EXPECT_GT(checked, 0) << "no document template found";
}

TEST(DocumentLayout, OnlyTheCurrentDocumentOfTheListPrints) {
    Template t = fixtures::documentTemplate();
    auto head = fixtures::documentHeader();
    head->appendRecord({{"F_Code", "CGD20240105002"}, {"F_Client", "西城"}});
    // Positions count from zero, so this selects the record just added. The single page below
    // shows that the first document was not printed along with it.
    head->moveTo(1);
    auto lines = fixtures::documentLines(2);
    const PageList pages = fixtures::layout(t, head.get(), lines.get());
    ASSERT_EQ(pages.count(), 1);
    EXPECT_EQ(pages.pages[0].find("DocCode")->text(), QStringLiteral("单号：CGD20240105002"));
}

TEST(DocumentLayout, AHugeRowCountIsBoundedWithAWarning) {
    const Template t = fixtures::documentTemplate();
    auto head = fixtures::documentHeader();
    auto lines = fixtures::documentLines(1);
    // 1e6 still fits an int but 1e300 does not, and converting that directly is undefined in C++,
    // so the limit must be applied before the conversion.
    for (const double asked : {1e6, 1e300}) {
        const PageList pages =
            fixtures::layout(t, head.get(), lines.get(), [&](const QString &name, QVariant &v) {
                if (name == "PageMaxRow")
                    v = asked;
            });
        // One warning for the whole layout, not one for each page or row.
        ASSERT_EQ(pages.warnings.size(), 1) << asked;
        EXPECT_TRUE(pages.warnings[0].contains("超过 100 行")) << pages.warnings[0].toStdString();
        // Adds up the rows of all pages, the one printed line included, since it carries a Cell1
        // as well.
        int blankRows = 0;
        for (const Page &page : pages.pages)
            blankRows += countItems(page, "Cell1");
        EXPECT_LE(blankRows, 100) << asked;
    }
}

} // namespace
