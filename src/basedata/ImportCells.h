#pragma once

#include <QString>
#include <QVariant>

namespace db {
enum class FieldType;
}

// How the text of a workbook cell reads in a column of the target table, as a clerk means it:
// "1,250.50", "¥12", "１２" (full-width) and "12%" (0.12) are numbers; "2026-3-5", "2026/03/05",
// "2026.3.5" and "2026年3月5日" are dates. Numbers stay within what the grid and the money type
// keep: finite, at most 12 digits before the point (15 for whole numbers, 11 for money), rounded to
// 6 decimals (money to 4). Text that means no number or date is refused, never taken as 0.
namespace excelimport {

struct CellReading {
    QVariant value; // null for an empty cell; a double, a whole number, a date text
                    // 'yyyy-MM-dd', a Boolean or the trimmed text
    QString problem; // why the cell cannot be taken ("“十二元”不是数字"); empty when it can
    bool ok() const { return problem.isEmpty(); }
};

CellReading readCell(const QString &text, db::FieldType type);

// The value as the preview shows it after reading: "12.5", "0.12", "2026-03-05".
QString shownText(const QVariant &value);

} // namespace excelimport
