/*
 * Pins the expected results of three conversions by comparing them with tables of literal values:
 * amounts to fixed-point units of a ten-thousandth, numbers to patterned text, and dates to
 * patterned text. The cases need no database and share no state, so they can run in any order.
 * Amounts round ties to the even digit while displayed numbers round them away from zero, so the
 * two tables of expected values cannot be swapped.
 */
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/NumberFormat.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// A tie goes to the even unit: 0.00015 is 1.5 units and gives 2, and 0.00025 is 2.5 units and also
// gives 2.
TEST(CurrencyTest, ConversionsRoundHalfToEven) {
    struct Case {
        double in;
        qint64 units;
    } cases[] = {
        {0.00005, 0},
        {0.00015, 2},
        {0.00025, 2},
        {-0.00015, -2},
        {1.23456, 12346},
        {2.5, 25000},
        {1.005, 10050},
        {123456.78905, 1234567890},
        {-0.00005, 0},
        {0.0, 0},
        {99999999.99995, 1000000000000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::Currency::fromDouble(c.in).units(), c.units) << c.in;
    // Neither 2.345 nor 2.355 is an exact tie as a double, yet both must round as the decimals
    // they are written as, to the even hundredth.
    EXPECT_EQ(db::roundHalfEven(2.345, 2), 2.34);
    EXPECT_EQ(db::roundHalfEven(2.355, 2), 2.36);
    // Values that already have four decimals or fewer come back as they are, the others rounded.
    const std::pair<double, double> fourDecimals[] = {
        {1.2345, 1.2345}, {-7654.321, -7654.321}, {0.1 + 0.2, 0.3},  {2.00005, 2.0},
        {2.00015, 2.0002}, {123456.78905, 123456.789}, {1e12 + 0.5, 1e12 + 0.5},
        {-2345678901.25, -2345678901.25}, {1e11 + 0.1234, 1e11 + 0.1234}};
    for (const auto &[in, out] : fourDecimals)
        EXPECT_EQ(db::roundHalfEven(in, 4), out) << in;
    // -0.0 equals 0.0 in a comparison, so only the sign bit shows that the minus is gone.
    EXPECT_FALSE(std::signbit(db::roundHalfEven(-0.0, 4)));
    EXPECT_EQ((db::Currency::fromDouble(0.1) + db::Currency::fromDouble(0.2)).toString(), "0.3");
    EXPECT_EQ((db::Currency::fromDouble(2.5) * 3).toString(), "7.5");
}

TEST(CurrencyTest, AmountsOutOfRangeThrowInsteadOfWrapping) {
    const double max = double(db::Currency::kMaxUnits) / 10000.0;
    const db::Currency top = db::Currency::fromDouble(max);
    // The largest amount must survive the trip through double exactly, or the one-unit step past
    // it below would not test the limit.
    EXPECT_EQ(top.units(), db::Currency::kMaxUnits);
    const std::function<db::Currency()> faults[] = {
        [&] { return top + db::Currency::fromDouble(0.0001); },
        [&] { return -top - db::Currency::fromDouble(1); },
        [&] { return top * 2; },
        [] { return db::Currency::fromDouble(1e300); },
        [] { return db::Currency::fromDouble(std::numeric_limits<double>::infinity()); },
        [] { return db::Currency::fromDouble(std::nan("")); },
        [] {
            // A sum of many large lines, as a document footer adds them.
            db::Currency total;
            // Each line is in range, but twenty come to 1.8e11, or 1.8e15 units. That is far below
            // what 64 bits hold, so the limit on amounts itself must stop the sum.
            for (int i = 0; i < 20; ++i)
                total += db::Currency::fromDouble(9e9);
            return total;
        },
        [] {
            // Here the 64-bit sum itself would overflow, which is undefined for signed integers,
            // so the range cannot be judged from a wrapped result.
            return db::Currency::fromUnits(std::numeric_limits<std::int64_t>::max()) +
                   db::Currency::fromUnits(1);
        },
    };
    for (size_t i = 0; i < std::size(faults); ++i) {
        try {
            faults[i]();
            ADD_FAILURE() << "case " << i << " gave an amount";
        } catch (const db::DbError &e) {
            // The text is compared too, so rewording the message breaks this test.
            EXPECT_EQ(e.message(), "金额超出允许的范围") << i;
        }
    }
    EXPECT_EQ((top - top).units(), 0);
}

// A 0 always prints a digit, a # only a needed one, and a comma groups thousands. Semicolons part
// the positive, negative and zero forms, and a negative form brings its own sign, as in (2.00). A
// value that rounds to zero loses its minus: -0.001 gives 0.00.
TEST(NumberFormatTest, PatternsOfTheDisplayFormats) {
    struct Case {
        const char *pattern;
        double value;
        const char *text;
    } cases[] = {
        {"0.", 12.0, "12"},
        {"0.", 12.6, "13"},
        {"0.#", 12.0, "12"},
        {"0.#", 12.34, "12.3"},
        {"0.##", 0.5, "0.5"},
        {"0.####", 1.23456, "1.2346"},
        {",0.", 1234567.0, "1,234,567"},
        {",0.0", 1234.0, "1,234.0"},
        {",0.00", 1234.5, "1,234.50"},
        {",0.00##", 3.14159, "3.1416"},
        {",0.00##", 2.5, "2.50"},
        {",0.00", -1234.5, "-1,234.50"},
        {",0.00", -0.001, "0.00"},
        {"#", 0.0, ""},
        {"0.00;(0.00)", -2.0, "(2.00)"},
        {"0.00;;零", 0.0, "零"},
        {"#,##0.00", 1000.0, "1,000.00"},
        {"0.00元", 3.0, "3.00元"},
        {"", 2.5, "2.5"},
        {",0.00", 0.005, "0.01"},
        {"0.##", 1.005, "1.01"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(db::formatFloat(QString::fromUtf8(c.pattern), c.value).toStdString(),
                  std::string(c.text))
            << c.pattern << " " << c.value;
}

// mm means minutes after hh but the month elsewhere, while nn is minutes. Month 3 and minute 7
// differ so that a mix-up shows.
TEST(NumberFormatTest, DatePatterns) {
    const QDateTime t(QDate(2024, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(db::formatDateTime("yyyy-mm-dd", t), "2024-03-05");
    EXPECT_EQ(db::formatDateTime("yyyy-MM-dd hh:nn:ss", t), "2024-03-05 14:07:09");
    EXPECT_EQ(db::formatDateTime("hh:mm", t), "14:07");
    EXPECT_EQ(db::formatDateTime("yyyy年m月d日", t), "2024年3月5日");
}

} // namespace
