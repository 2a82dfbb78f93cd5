#pragma once

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

// Workbooks the import tests build in both formats: .xlsx through libxlsxwriter, .xls through the
// system Python's xlwt, the writer the sample workbooks come from.
enum class BookFormat { Xlsx, Xls };
inline const BookFormat kBookFormats[] = {BookFormat::Xlsx, BookFormat::Xls};

inline const char *formatName(BookFormat f) {
    return f == BookFormat::Xlsx ? "xlsx" : "xls";
}

// One sheet "Sheet1" at stem + its extension: rows[0] is the header row. A cell written as a
// plain decimal number is stored as a number, any other as text; an empty text leaves the cell
// blank. Returns the path.
inline QString writeWorkbook(const QString &stem, BookFormat format,
                             const QList<QStringList> &rows) {
    static const QRegularExpression plainNumber(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString path = stem + (format == BookFormat::Xlsx ? ".xlsx" : ".xls");
    if (format == BookFormat::Xlsx) {
        lxw_workbook *book = workbook_new(path.toUtf8().constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "Sheet1");
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const QString &cell = rows[r][c];
                if (cell.isEmpty())
                    continue;
                if (plainNumber.match(cell).hasMatch())
                    worksheet_write_number(sheet, lxw_row_t(r), lxw_col_t(c), cell.toDouble(),
                                           nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c),
                                           cell.toUtf8().constData(), nullptr);
            }
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return path;
    }
    QJsonArray sheet;
    for (const QStringList &row : rows) {
        QJsonArray cells;
        for (const QString &cell : row) {
            if (cell.isEmpty())
                cells.append(QJsonValue());
            else if (plainNumber.match(cell).hasMatch())
                cells.append(cell.toDouble());
            else
                cells.append(cell);
        }
        sheet.append(cells);
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, sys, xlwt\n"
                                 "book = xlwt.Workbook(encoding='utf-8')\n"
                                 "sheet = book.add_sheet('Sheet1')\n"
                                 "for r, row in enumerate(json.load(sys.stdin)):\n"
                                 "    for c, cell in enumerate(row):\n"
                                 "        if cell is not None:\n"
                                 "            sheet.write(r, c, cell)\n"
                                 "book.save(sys.argv[1])\n"),
                  path});
    python.write(QJsonDocument(sheet).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return path;
}
