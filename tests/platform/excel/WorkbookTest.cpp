#include "platform/excel/Workbook.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <xlsxwriter.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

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

// The parts every .xlsx needs around one sheet.
const char *kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="xml" ContentType="application/xml"/></Types>)";
const char *kWorkbookRels =
    R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
const char *kWorkbookXml =
    R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Sheet1" sheetId="1" r:id="rId1"/></sheets></workbook>)";

// A part written in pieces, so that a huge one never stands whole in memory.
struct Part {
    std::string name;
    std::function<void(const std::function<void(const QByteArray &)> &write)> content;
};

Part fixedPart(const char *name, const QByteArray &text) {
    return {name, [text](const auto &write) { write(text); }};
}

// A hand-made .xlsx: the given parts beside the content types and the workbook of one sheet.
QString writeParts(const QString &path, const std::vector<Part> &parts) {
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    std::vector<Part> all{fixedPart("[Content_Types].xml", kContentTypes),
                          fixedPart("xl/_rels/workbook.xml.rels", kWorkbookRels),
                          fixedPart("xl/workbook.xml", kWorkbookXml)};
    all.insert(all.end(), parts.begin(), parts.end());
    for (const Part &part : all) {
        zip_fileinfo info{};
        EXPECT_EQ(zipOpenNewFileInZip64(zip, part.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                        nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 1),
                  ZIP_OK);
        part.content([zip](const QByteArray &bytes) {
            EXPECT_EQ(zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())), ZIP_OK);
        });
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    return path;
}

// A sheet part whose rows come from row(i), for i from 1 to count, written a thousand at a time.
Part sheetPart(int count, const std::function<QByteArray(int)> &row) {
    return {
        "xl/worksheets/sheet1.xml", [count, row](const auto &write) {
            write(
                R"(<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)");
            QByteArray chunk;
            for (int i = 1; i <= count; ++i) {
                chunk += row(i);
                if (i % 1000 == 0) {
                    write(chunk);
                    chunk.clear();
                }
            }
            write(chunk + "</sheetData></worksheet>");
        }};
}

// What one read of every sheet of a workbook did, measured in a child process: whether it was
// refused, and how much more memory the child held at its peak than when it began.
struct MeasuredRead {
    bool refused = false;
    long growthMb = 0;
};

MeasuredRead measureRead(const QString &path) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        rusage before{}, after{};
        ::getrusage(RUSAGE_SELF, &before);
        long refused = 0;
        try {
            const auto book = Workbook::open(path);
            for (int i = 0; i < book->sheetNames().size(); ++i)
                book->sheet(i);
        } catch (const ExcelError &) {
            refused = 1;
        }
        ::getrusage(RUSAGE_SELF, &after);
        const long out[2] = {refused, (after.ru_maxrss - before.ru_maxrss) / 1024};
        const bool written = ::write(fds[1], out, sizeof out) == sizeof out;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    long in[2] = {0, -1};
    EXPECT_EQ(::read(fds[0], in, sizeof in), ssize_t(sizeof in));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return {in[0] != 0, in[1]};
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer keeps freed memory in quarantine and pads every allocation.
constexpr long kReadBoundMb = 600;
#else
constexpr long kReadBoundMb = 200;
#endif

// Files made to take a reader's memory are refused within the read's bound: a sheet of rows that
// each reach the last column (a few kilobytes that name 49 million cells), a table of millions of
// shared texts, and a part that inflates far beyond what it could hold.
TEST_F(Workbooks, CraftedXlsxIsRefusedWithinTheMemoryBound) {
    struct Case {
        const char *what;
        std::vector<Part> parts;
    };
    const Case cases[] = {
        {"row bomb",
         {sheetPart(3000,
                    [](int i) {
                        return QStringLiteral(R"(<row r="%1"><c r="XFD%1"><v>1</v></c></row>)")
                            .arg(i)
                            .toUtf8();
                    })}},
        {"shared-text bomb",
         {sheetPart(
              1,
              [](int) { return QByteArray(R"(<row r="1"><c r="A1" t="s"><v>0</v></c></row>)"); }),
          {"xl/sharedStrings.xml",
           [](const auto &write) {
               write(
                   R"(<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
               QByteArray chunk;
               for (int i = 0; i < 2'000'000; ++i) {
                   chunk +=
                       "<si><t>" + QByteArray::number(qint64(i) * 7919 % 1000003) + "</t></si>";
                   if (chunk.size() > (1 << 20)) {
                       write(chunk);
                       chunk.clear();
                   }
               }
               write(chunk + "</sst>");
           }}}},
        {"zip bomb",
         {sheetPart(1,
                    [](int) { return QByteArray(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"); }),
          {"xl/styles.xml",
           [](const auto &write) {
               // More than a part may hold, in a few hundred kilobytes.
               const QByteArray blanks(1 << 20, ' ');
               for (int i = 0; i < 80; ++i)
                   write(blanks);
           }}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = writeParts(path("bomb.xlsx"), c.parts);
        const MeasuredRead read = measureRead(file);
        EXPECT_TRUE(read.refused);
        EXPECT_GE(read.growthMb, 0);
        EXPECT_LT(read.growthMb, kReadBoundMb);
        QFile::remove(file);
    }
    // The reader still reads an ordinary workbook.
    EXPECT_EQ(Workbook::open(writeGoodsXlsx(path("goods.xlsx")))->sheet(0).header().first(),
              "编号");
}

// A read reports its progress and stops when told to.
TEST_F(Workbooks, AReadStopsWhenItsProgressSaysSo) {
    const QString file = writeParts(
        path("long.xlsx"), {sheetPart(60000, [](int i) {
            return QStringLiteral(
                       R"(<row r="%1"><c r="A%1" t="inlineStr"><is><t>第%1行的一段文字</t></is></c></row>)")
                .arg(i)
                .toUtf8();
        })});
    const auto book = Workbook::open(file);
    qint64 last = 0, total = 0;
    EXPECT_THROW(book->sheet(0,
                             [&](qint64 done, qint64 of) {
                                 last = done;
                                 total = of;
                                 return done < (qint64(2) << 20);
                             }),
                 excel::ReadCancelled);
    EXPECT_GT(last, 0);
    EXPECT_GT(total, last);
    EXPECT_EQ(book->sheet(0).rows.size(), 60000);
}

} // namespace
