#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <QByteArray>

#include <functional>
#include <memory>
#include <stdexcept>

namespace excel {

// A workbook that cannot be read at all: missing, not a workbook, or damaged.
class ExcelError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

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

    // Throws ExcelError when the file cannot be read as a workbook.
    static std::unique_ptr<Workbook> open(const QString &path);

    virtual QStringList sheetNames() const = 0;
    // Throws ExcelError for an index out of range or a sheet that cannot be read.
    virtual Sheet sheet(int index) const = 0;
};

namespace detail {
std::unique_ptr<Workbook> openXls(const QString &path);
std::unique_ptr<Workbook> openXlsx(const QString &path);

// Runs work(fd) in a forked child and gives back what it wrote to fd. The child ends with
// _exit as soon as work returns, so work may only do plain C work there: no Qt, nothing that
// takes a lock another thread of this program could hold at the fork. Throws ExcelError when
// work returns false, or the child crashes, is killed, writes more than maxBytes, or is still
// running after timeLimitMs (it is killed then).
QByteArray runInChild(const std::function<bool(int fd)> &work, int timeLimitMs, qsizetype maxBytes);
} // namespace detail

} // namespace excel
