#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QByteArray>

#include <functional>
#include <memory>
#include <stdexcept>

namespace excel {

// A workbook that cannot be read at all: missing, not a workbook, damaged, or holding more than
// a read may keep.
class ExcelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A read stopped because its progress callback answered false.
class ReadCancelled : public ExcelError {
public:
    ReadCancelled() : ExcelError("reading the workbook was cancelled") {}
};

// Told how far a read has come (total 0 when it is not known); answering false stops the read,
// which then throws ReadCancelled. It is called on the thread that reads.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// What one read may keep, so that any file, however it was made, is read in bounded memory: the
// cells of the sheet (a row and every blank cell before a used one count as one each) and the
// texts held, counted as the bytes they take (the shared texts of an .xlsx once). Beyond them the
// read throws ExcelError. Together they keep a read under about 150 MB.
inline constexpr qsizetype kMaxCells = 1'000'000;
inline constexpr qsizetype kMaxTextBytes = qsizetype(64) << 20;
// An .xlsx part is inflated to at most this many bytes, and to at most kMaxRatio times its
// compressed size beyond its first megabyte: a zip bomb is refused early, whatever its header
// claims.
inline constexpr qint64 kMaxPartBytes = qint64(64) << 20;
inline constexpr qint64 kMaxRatio = 250;

struct Cell {
    enum class Kind { Empty, Text, Number, Error };
    Kind kind = Kind::Empty;
    // What a clerk would read in the cell: the text itself, a number in its shortest form, a date
    // as yyyy-mm-dd (with hh:mm:ss when it carries a time), an error as Excel shows it ("#N/A").
    QString text;
    double number = 0; // set for numbers only; dates are text

    bool isEmpty() const { return kind == Kind::Empty; }
};

using Row = QList<Cell>;

struct Sheet {
    QString name;
    // Every row from the first to the last one used, blank rows included; a row holds cells up to
    // its last used column only.
    QList<Row> rows;

    // The texts of the first row, which names the columns; empty for an empty sheet.
    QStringList header() const;
};

// Reads the sheets of an Excel workbook, .xls or .xlsx, told apart by the file's content, not
// its name.
class Workbook {
public:
    virtual ~Workbook() = default;

    // Throws ExcelError when the file cannot be read as a workbook. May be called on any thread;
    // one workbook is read by one thread at a time.
    static std::unique_ptr<Workbook> open(const QString &path, const ReadProgress &progress = {});

    virtual QStringList sheetNames() const = 0;
    // Throws ExcelError for an index out of range or a sheet that cannot be read.
    virtual Sheet sheet(int index, const ReadProgress &progress = {}) const = 0;
};

namespace detail {
std::unique_ptr<Workbook> openXls(const QString &path, const ReadProgress &progress = {});
std::unique_ptr<Workbook> openXlsx(const QString &path, const ReadProgress &progress = {});

// Counts what a read keeps against kMaxCells and kMaxTextBytes; throws ExcelError past them.
class Budget {
public:
    void addCells(qsizetype count);
    void addText(qsizetype characters);

private:
    qsizetype cells_ = 0;
    qsizetype textBytes_ = 0;
};

// Runs work(fd) in a forked child and gives back what it wrote to fd. The child ends with
// _exit as soon as work returns, so work may only do plain C work there: no Qt, nothing that
// takes a lock another thread of this program could hold at the fork. Throws ExcelError when
// work returns false, or the child crashes, is killed, writes more than maxBytes, or is still
// running after timeLimitMs (it is killed then); ReadCancelled when keepGoing, asked about every
// tenth of a second, answers false (the child is killed then too).
QByteArray runInChild(const std::function<bool(int fd)> &work, int timeLimitMs, qsizetype maxBytes,
                      const std::function<bool()> &keepGoing = {});
} // namespace detail

} // namespace excel
