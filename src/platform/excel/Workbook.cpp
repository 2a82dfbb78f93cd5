#include "platform/excel/Workbook.h"

#include <QFile>

namespace excel {

QStringList Sheet::header() const {
    QStringList names;
    if (!rows.isEmpty()) {
        for (const Cell &cell : rows.first())
            names << cell.text;
    }
    return names;
}

std::unique_ptr<Workbook> Workbook::open(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ExcelError("cannot open " + path.toStdString());
    }
    const QByteArray magic = file.read(8);
    file.close();
    // .xls is a compound document, .xlsx a zip archive.
    static const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    static const QByteArray zip("PK\x03\x04", 4);
    if (magic == compound)
        return detail::openXls(path);
    if (magic.startsWith(zip))
        return detail::openXlsx(path);
    throw ExcelError("not an Excel workbook: " + path.toStdString());
}

} // namespace excel
