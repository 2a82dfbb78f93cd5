/*
 * Chooses the reader for a workbook by the file's first bytes, and keeps the running totals that
 * stop a read once it holds too many cells or too much text.
 */
#include "platform/excel/Workbook.h"

#include <QFile>

namespace excel {

QStringList Sheet::header() const {
    QStringList names;
    if (!rows.isEmpty()) {
        // A blank cell gives an empty string, so a name's index stays its column's index.
        for (const Cell &cell : rows.first())
            names << cell.text;
    }
    return names;
}

std::unique_ptr<Workbook> Workbook::open(const QString &path, const ReadProgress &progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ExcelError("cannot open " + path.toStdString());
    }
    // A shorter file yields fewer bytes, which can still match the four of the zip mark.
    const QByteArray magic = file.read(8);
    file.close();
    // .xls is a compound document, .xlsx a zip archive.
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    static const QByteArray zip("PK\x03\x04", 4);
    if (magic == compound)
        return detail::openXls(path, progress);
    if (magic.startsWith(zip))
        return detail::openXlsx(path, progress);
    throw ExcelError("not an Excel workbook: " + path.toStdString());
}

namespace detail {

namespace {

// What a QString's own allocation takes beyond its characters.
constexpr qsizetype kStringOverhead = 32;

} // namespace

void Budget::addCells(qsizetype count) {
    cells_ += count;
    if (cells_ > kMaxCells)
        throw ExcelError("the workbook holds too many cells");
}

void Budget::addText(qsizetype characters) {
    // Ten characters count as 2 * 10 + 32 = 52 bytes, and an empty text still costs 32.
    textBytes_ += 2 * characters + kStringOverhead;
    if (textBytes_ > kMaxTextBytes)
        throw ExcelError("the workbook holds too much text");
}

} // namespace detail

} // namespace excel
