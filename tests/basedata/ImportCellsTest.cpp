/*
 * Feeds a table of cell texts to excelimport::readCell, each with the field type it is read for,
 * and checks the value and the message that come back. The type decides which rule a text meets:
 * 12.5 is a number for a Double field and a refusal for an Integer one. The message tells a
 * refused cell from an empty one, since both give a null value.
 */
#include "basedata/ImportCells.h"

#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <cmath>

namespace {

using db::FieldType;

// Cells read as a clerk means them; text that means no number or date is refused, never 0, and
// no number passes the bounds the grid and the money type keep.
TEST(ImportCells, ReadAsTheClerkMeansThem) {
    // The rows pin the edges of the rules. A comma counts only before a full group of three
    // digits, so 1,250.50 is taken and 1,25 refused; a percent sign divides by 100; 3.33333333333
    // comes back with six decimals. Currency already refuses 200000000000, Double refuses
    // 1000000000000.
    struct Case {
        const char *text;
        FieldType type;
        QVariant value;  // null when refused or empty
        QString problem; // empty when taken
    } cases[] = {
        {"1,250.50", FieldType::Double, 1250.5, ""},
        {" ¥12 ", FieldType::Currency, 12.0, ""},
        {"￥1,000", FieldType::Currency, 1000.0, ""},
        {"１２．５", FieldType::Double, 12.5, ""},
        {"12%", FieldType::Double, 0.12, ""},
        {"-8.5％", FieldType::Double, -0.085, ""},
        {"3.33333333333", FieldType::Double, 3.333333, ""},
        {"2e3", FieldType::Double, 2000.0, ""},
        {"12", FieldType::Integer, qint64(12), ""},
        {"", FieldType::Double, QVariant(), ""},
        {"十二元", FieldType::Double, QVariant(), "“十二元”不是数字"},
        {"12元", FieldType::Currency, QVariant(), "“12元”不是数字"},
        {"1,25", FieldType::Double, QVariant(), "“1,25”不是数字"},
        {"inf", FieldType::Double, QVariant(), "“inf”不是数字"},
        {"-inf", FieldType::Currency, QVariant(), "“-inf”不是数字"},
        {"nan", FieldType::Double, QVariant(), "“nan”不是数字"},
        {"1e300", FieldType::Double, QVariant(), "“1e300”超出允许的范围"},
        {"1000000000000", FieldType::Double, QVariant(), "“1000000000000”超出允许的范围"},
        {"-1e18", FieldType::Currency, QVariant(), "“-1e18”超出允许的范围"},
        {"200000000000", FieldType::Currency, QVariant(), "“200000000000”超出允许的范围"},
        {"12.5", FieldType::Integer, QVariant(), "“12.5”不是整数"},
        {"2026年3月5日", FieldType::Date, "2026-03-05", ""},
        {"2026 年 03 月 05 日", FieldType::Date, "2026-03-05", ""},
        {"2026/3/5", FieldType::Date, "2026-03-05", ""},
        {"2026.03.05", FieldType::Date, "2026-03-05", ""},
        {"2026-03-05 10:30:00", FieldType::Date, "2026-03-05", ""},
        {"2026年2月30日", FieldType::Date, QVariant(), "“2026年2月30日”不是日期"},
        {"下周一", FieldType::Date, QVariant(), "“下周一”不是日期"},
        {"是", FieldType::Boolean, true, ""},
        {"也许", FieldType::Boolean, QVariant(), "“也许”应为“是”或“否”"},
        {"  华联超市 ", FieldType::Text, "华联超市", ""},
    };
    for (const Case &c : cases) {
        // The rows share the checks below, so the trace names the text that failed.
        SCOPED_TRACE(c.text);
        const excelimport::CellReading r = excelimport::readCell(QString::fromUtf8(c.text), c.type);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.value.isNull(), c.value.isNull());
        // Dividing 12 by 100 may differ in the last bit, so doubles get the tolerant comparison.
        // Dates are expected as ISO text and go through the plain one.
        if (c.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(r.value.toDouble(), c.value.toDouble());
        else
            EXPECT_EQ(r.value, c.value);
    }
}

} // namespace
