#include "platform/excel/Workbook.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <signal.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <stdexcept>

namespace {

using excel::Cell;
using excel::ExcelError;
using excel::Workbook;

QString fixture(const char *name) {
    return QStringLiteral(DEPOT_SOURCE_DIR "/tests/platform/excel/fixtures/") + name;
}

QStringList texts(const excel::Row &row) {
    QStringList out;
    for (const Cell &cell : row)
        out << cell.text;
    return out;
}

// The same goods sheet the .xls generator writes, as .xlsx, plus a formula and a time of day.
QString writeGoodsXlsx(const QString &path) {
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    lxw_worksheet *sheet = workbook_add_worksheet(book, "商品");
    lxw_format *date = workbook_add_format(book);
    format_set_num_format(date, "yyyy\"年\"m\"月\"d\"日\"");
    lxw_format *dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy-mm-dd hh:mm");
    lxw_format *money = workbook_add_format(book);
    format_set_num_format(money, "[Red]#,##0.00");
    const char *titles[] = {"编号", "名称", "数量", "单价", "日期"};
    for (lxw_col_t c = 0; c < 5; ++c)
        worksheet_write_string(sheet, 0, c, titles[c], nullptr);
    worksheet_write_string(sheet, 1, 0, "A001", nullptr);
    worksheet_write_string(sheet, 1, 1, "红富士苹果", nullptr);
    worksheet_write_number(sheet, 1, 2, 12, nullptr);
    worksheet_write_number(sheet, 1, 3, 3.75, money);
    lxw_datetime day{2024, 3, 1, 0, 0, 0};
    worksheet_write_datetime(sheet, 1, 4, &day, date);
    worksheet_write_string(sheet, 3, 0, "A002", nullptr);
    worksheet_write_string(sheet, 3, 1, "面粉（25kg）", nullptr);
    worksheet_write_number(sheet, 3, 2, -4, nullptr);
    worksheet_write_number(sheet, 3, 3, 0.1, nullptr);
    lxw_datetime noon{2024, 12, 31, 12, 30, 0};
    worksheet_write_datetime(sheet, 3, 4, &noon, dateTime);
    worksheet_write_formula_str(sheet, 4, 1, "=1/0", nullptr, "#DIV/0!");
    workbook_add_worksheet(book, "空表");
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return path;
}

struct Workbooks : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
};

// Both formats read the same sheet the same way: Chinese text, integers, decimals, a date in its
// own number format, and the blank row between the lines kept.
TEST_F(Workbooks, BothFormatsReadTheGoodsSheet) {
    const QString xlsx = writeGoodsXlsx(path("goods.xlsx"));
    for (const QString &file : {fixture("goods.xls"), xlsx}) {
        SCOPED_TRACE(file.toStdString());
        const auto book = Workbook::open(file);
        EXPECT_EQ(book->sheetNames(), (QStringList{"商品", "空表"}));
        const excel::Sheet sheet = book->sheet(0);
        EXPECT_EQ(sheet.name, "商品");
        EXPECT_EQ(sheet.header(), (QStringList{"编号", "名称", "数量", "单价", "日期"}));
        ASSERT_GE(sheet.rows.size(), 4);
        EXPECT_EQ(texts(sheet.rows[1]),
                  (QStringList{"A001", "红富士苹果", "12", "3.75", "2024-03-01"}));
        EXPECT_TRUE(sheet.rows[2].isEmpty());
        EXPECT_EQ(texts(sheet.rows[3]).mid(0, 4),
                  (QStringList{"A002", "面粉（25kg）", "-4", "0.1"}));
        EXPECT_EQ(sheet.rows[1][2].kind, Cell::Kind::Number);
        EXPECT_EQ(sheet.rows[1][2].number, 12.0);
        EXPECT_EQ(sheet.rows[3][3].number, 0.1);
        EXPECT_EQ(sheet.rows[1][4].kind, Cell::Kind::Text);
        EXPECT_EQ(sheet.rows[1][1].kind, Cell::Kind::Text);

        const excel::Sheet empty = book->sheet(1);
        EXPECT_TRUE(empty.rows.isEmpty());
        EXPECT_TRUE(empty.header().isEmpty());
    }
}

TEST_F(Workbooks, XlsxKeepsTimesAndFormulaResults) {
    const excel::Sheet sheet = Workbook::open(writeGoodsXlsx(path("goods.xlsx")))->sheet(0);
    ASSERT_EQ(sheet.rows.size(), 5);
    EXPECT_EQ(sheet.rows[3][4].text, "2024-12-31 12:30:00");
    ASSERT_EQ(sheet.rows[4].size(), 2);
    EXPECT_TRUE(sheet.rows[4][0].isEmpty());
    EXPECT_EQ(sheet.rows[4][1].text, "#DIV/0!");
}

// The content decides the format: a workbook under the other extension still reads, and a file
// that is no workbook is refused whatever its name.
TEST_F(Workbooks, FormatComesFromTheContent) {
    const QString xlsxAsXls = path("renamed.xls");
    ASSERT_TRUE(QFile::rename(writeGoodsXlsx(path("a.xlsx")), xlsxAsXls));
    EXPECT_EQ(Workbook::open(xlsxAsXls)->sheet(0).header().first(), "编号");
    const QString xlsAsXlsx = path("renamed.xlsx");
    ASSERT_TRUE(QFile::copy(fixture("goods.xls"), xlsAsXlsx));
    EXPECT_EQ(Workbook::open(xlsAsXlsx)->sheet(0).header().first(), "编号");

    struct Case {
        const char *name;
        QByteArray content;
    };
    const Case refused[] = {
        {"text.xls", "编号,名称\nA001,苹果\n"},
        {"empty.xlsx", ""},
        {"broken.xlsx", QByteArray("PK\x03\x04", 4) + QByteArray(200, 'x')},
        {"broken.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.name);
        QFile file(path(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        EXPECT_THROW(Workbook::open(file.fileName()), ExcelError);
    }
    EXPECT_THROW(Workbook::open(path("missing.xls")), ExcelError);
    EXPECT_THROW(Workbook::open(fixture("goods.xls"))->sheet(2), ExcelError);
}

// A damaged .xls that makes FreeXL read past its buffers (a fuzzer's find, and a directory entry
// claiming a 65535-byte name) is refused like any unreadable file, and the program reads the
// next workbook as usual.
TEST_F(Workbooks, DamagedXlsIsRefusedAndReadingGoesOn) {
    for (const char *name : {"damaged.xls", "long-entry-name.xls"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(Workbook::open(fixture(name)), ExcelError);
        EXPECT_EQ(Workbook::open(fixture("goods.xls"))->sheet(0).header().first(), "编号");
    }
}

bool writeAll(int fd, const QByteArray &data) {
    for (qsizetype done = 0; done < data.size();) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Whatever becomes of the child, the parent gets its data or ExcelError, and in time.
TEST(ChildProcess, ParentGetsTheDataOrAnError) {
    const QByteArray big(3 << 20, 'x'); // far more than a pipe holds: both sides must run at once
    struct Case {
        const char *what;
        std::function<bool(int)> work;
        std::optional<QByteArray> expected; // nullopt: ExcelError
    };
    const Case cases[] = {
        {"writes and succeeds", [](int fd) { return writeAll(fd, "abc"); }, QByteArray("abc")},
        {"writes more than a pipe holds", [&big](int fd) { return writeAll(fd, big); }, big},
        {"writes nothing", [](int) { return true; }, QByteArray()},
        {"reports failure", [](int fd) { return !writeAll(fd, "abc"); }, std::nullopt},
        {"throws", [](int) -> bool { throw std::runtime_error("x"); }, std::nullopt},
        {"crashes after writing",
         [](int fd) { return writeAll(fd, "abc") && ::raise(SIGSEGV) == 0; }, std::nullopt},
        {"is killed", [](int) { return ::raise(SIGKILL) == 0; }, std::nullopt},
        {"hangs", [](int) { return ::sleep(60) == 0; }, std::nullopt},
        {"writes too much", [&big](int fd) { return writeAll(fd, big + big); }, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        try {
            const QByteArray got = excel::detail::runInChild(c.work, 1500, 4 << 20);
            ASSERT_TRUE(c.expected.has_value());
            EXPECT_EQ(got, *c.expected);
        } catch (const ExcelError &) {
            EXPECT_FALSE(c.expected.has_value());
        }
        EXPECT_LT(clock.elapsed(), 10000);
    }
}

} // namespace
