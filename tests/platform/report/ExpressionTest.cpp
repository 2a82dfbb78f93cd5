// What a text object prints for its [expressions]: fields, variables, operators, functions,
// display formats and the faults that print #ERR with a warning.
#include "ReportFixtures.h"

#include "platform/report/Expression.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportFunctions.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace report;

namespace {

// What one layout run gave: the object's text and the warnings of the whole run. Tests check both,
// so a value that looks right but came with a warning still fails.
struct Printed {
    QString text;
    QStringList warnings;
};

// Prints one text object in the report title, over a one-row data set with a text, a number,
// a date and a NULL.
Printed print(const QString &content, FormatKind kind = FormatKind::None,
              const QString &format = {}, bool hideZeros = false) {
    // Built on the first call and kept for the rest of the process, so every test here reads the
    // same row. A test that edited the data set or moved its cursor would change the results of
    // the tests after it.
    static db::DataSet *data = [] {
        auto *ds = new db::DataSet;
        ds->createInMemory({{"F_Code", db::FieldType::Text},
                            {"F_Name", db::FieldType::Text},
                            {"F_Amount", db::FieldType::Double},
                            {"F_Zero", db::FieldType::Double},
                            {"F_Date", db::FieldType::Date},
                            {"F_Null", db::FieldType::Double},
                            {"F_NullText", db::FieldType::Text}});
        // F_Null and F_NullText are left out of the record, which is what makes them NULL. The
        // code holds a "]" to show that a bracket in a value is printed as data and does not end
        // the expression that fetched it.
        ds->appendRecord({{"F_Code", "A]1"},
                          {"F_Name", "  螺丝 M3  "},
                          {"F_Amount", 1234.5},
                          {"F_Zero", 0.0},
                          {"F_Date", "2024-03-09"}});
        ds->first();
        return ds;
    }();
    Template t;
    // The declared value is only a fallback: PageMaxRow is declared as 5, but the handler below
    // answers 8, so [PageMaxRow * 2] prints 16. Declared gets no answer, so its own expression is
    // evaluated and prints 默认x.
    t.variables.push_back({"sCurKHname", " 自定义变量", ""});
    t.variables.push_back({"PageMaxRow", " 自定义变量", "5"});
    t.variables.push_back({"Declared", " 自定义变量", "'默认' + 'x'"});
    TemplatePage p;
    Band b = fixtures::band(BandType::ReportTitle, "ReportTitle1", 10);
    ReportObject o = fixtures::text("Memo1", content, 0, 0, 190, 10);
    // Without wrapping, no line breaks get into the text that the cases compare.
    o.wordWrap = false;
    o.formatKind = kind;
    o.format = format;
    o.hideZeros = hideZeros;
    b.objects.push_back(o);
    p.bands.push_back(b);
    t.pages.push_back(p);
    LayoutInput in;
    in.tpl = &t;
    // The key is in lower case, while the expressions write frxDM, FRXDM or frxdm and all reach
    // this entry.
    in.dataSets["frxdm"] = {data, false};
    // A name the handler does not know leaves v untouched. That is how Declared falls back to its
    // expression and how [Unknown] becomes a fault.
    in.values = [](const QString &name, QVariant &v) {
        if (name == "sCurKHname")
            v = QStringLiteral("星河公司");
        else if (name == "PageMaxRow")
            v = 8;
        else if (name == "Answered") // not declared, but the window answers it
            v = QStringLiteral("窗口");
    };
    const PageList pages = layoutReport(in);
    return {pages.pages[0].find("Memo1")->text(), pages.warnings};
}

// The expected text is the whole printed result in the first test, but only a fragment of the
// warning in the test of faults.
struct Case {
    const char *text;
    const char *expected;
};

TEST(Expressions, PrintWhatTheyEvaluateTo) {
    // Some cases pin a choice. Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. In
    // doubles 0.1 + 0.2 is slightly more than 0.3, yet 0.3 is printed. Comparisons bind tighter
    // than the logic words, so "1 <> 1 or 2 = 2 and not (1 = 2)" reads as False or (True and
    // True).
    const Case cases[] = {
        // fields: data set and field names in any case, quoted or bare, in angle brackets
        {"[frxDM.\"F_Code\"]", "A]1"},
        {"[FRXDM.\"f_code\"]", "A]1"},
        {"[frxdm.F_CODE]", "A]1"},
        {"[<frxDM.\"F_Code\">]", "A]1"},
        {"编号：[frxDM.\"F_Code\"]。", "编号：A]1。"},
        {"[frxDM.\"F_Amount\"]", "1234.5"},
        {"[frxDM.\"F_Date\"]", "2024-03-09"},
        // NULLs print empty and count as zero or empty text
        {"[frxDM.\"F_Null\"]", ""},
        {"[frxDM.\"F_Null\" + 1]", "1"},
        {"[frxDM.\"F_NullText\" + 'x']", "x"},
        {"[IIF(frxDM.\"F_Null\" = 0, 'zero', 'not')]", "zero"},
        // variables, declared and answered, and the system values
        {"[sCurKHname]", "星河公司"},
        {"[<sCurKHname>]", "星河公司"},
        {"[PageMaxRow * 2]", "16"},
        {"[Declared]", "默认x"},
        {"[Answered]", "窗口"},
        {"[Page#]/[TotalPages#]", "1/1"},
        // strings and numbers
        {"['it''s']", "it's"},
        {"['a]b' + \"c\"]", "a]bc"},
        {"['[x]']", "[x]"},
        {"[1 + 2 * 3]", "7"},
        {"[(1 + 2) * 3]", "9"},
        {"[7 / 2]", "3.5"},
        {"[7 div 2] [7 mod 2]", "3 1"},
        {"[-frxDM.F_Amount]", "-1234.5"},
        {"[0.1 + 0.2]", "0.3"},
        {"['No.' + 5]", "No.5"},
        // comparison and logic
        {"[3 > 2]", "True"},
        {"[2 >= 3]", "False"},
        {"['abc' < 'abd']", "True"},
        {"[1 <> 1 or 2 = 2 and not (1 = 2)]", "True"},
        {"[frxDM.F_Amount = 1234.5]", "True"},
        // functions
        {"[IIF(frxDM.F_Amount > 1000, '大额', '小额')]", "大额"},
        {"[FormatFloat(',0.00', frxDM.F_Amount)]", "1,234.50"},
        {"[FormatFloat('0.##', 2.5)]", "2.5"},
        {"[FormatDateTime('yyyy年mm月dd日', frxDM.F_Date)]", "2024年03月09日"},
        {"[Copy('进销存管理', 2, 2)]", "销存"},
        {"[Copy('abc', 5, 2)]", ""},
        {"[Trim(frxDM.F_Name)]", "螺丝 M3"},
        {"[Round(2.5)] [Round(-2.5)] [Round(1.005 * 1000) / 1000]", "3 -3 1.005"},
        {"[Round(3.14159, 2)]", "3.14"},
        {"[Abs(-4)]", "4"},
        {"[iif(1=1,'y','n')]", "y"},
    };
    for (const auto &c : cases) {
        const Printed p = print(QString::fromUtf8(c.text));
        EXPECT_EQ(p.text, QString::fromUtf8(c.expected)) << c.text;
        // The text alone is not enough: a NULL that prints empty must also do so without a
        // warning.
        EXPECT_TRUE(p.warnings.isEmpty()) << c.text << ": " << p.warnings.join("; ").toStdString();
    }
}

TEST(Expressions, FaultsPrintErrAndWarnWithoutStopping) {
    const Case cases[] = {
        {"[Unknown]", "未知的名称 Unknown"},
        {"a[frxDM.F_Missing]b", "没有字段 F_Missing"},
        {"[frxXX.F_Code]", "未知的数据集 frxXX"},
        {"[1 +]", "表达式不完整"},
        {"[1 / 0]", "除数为零"},
        {"['abc' * 2]", "不是数字"},
        {"[NoSuchFunction(1)]", "未知的函数 NoSuchFunction"},
        {"[Copy('a')]", "参数个数不对"},
        {"[frxDM.F_Code", "没有对应的“]”"},
        {"[1 2]", "多余的“2”"},
        {"[SUM(frxDM.F_Amount, NoBand)]", "找不到数据带 NoBand"},
    };
    for (const auto &c : cases) {
        const Printed p = print(QString::fromUtf8(c.text));
        EXPECT_TRUE(p.text.contains("#ERR")) << c.text << " printed " << p.text.toStdString();
        // Stops the test here, because the next checks read warnings[0] and the list could be
        // empty. One fault must give exactly one warning.
        ASSERT_EQ(p.warnings.size(), 1) << c.text;
        EXPECT_TRUE(p.warnings[0].contains(QString::fromUtf8(c.expected)))
            << c.text << ": " << p.warnings[0].toStdString();
        // The warning opens with the name of the object, so the faulty text can be found in the
        // template.
        EXPECT_TRUE(p.warnings[0].startsWith(QStringLiteral("“Memo1”"))) << c.text;
    }
    // Only the bracketed part turns into #ERR; the literal text on both sides still prints.
    EXPECT_EQ(print("a[frxDM.F_Missing]b").text, "a#ERRb");
}

TEST(Expressions, NestingIsBoundedWithItsOwnMessage) {
    const int n = 10000;
    // Five ways to go deep: brackets, unary minus, not, a chain of plus signs, and nested calls.
    // The chain has no brackets at all, yet it is refused too, so each further operator in a row
    // counts towards the depth.
    const QString tooDeep[] = {
        QString(n, '(') + "1" + QString(n, ')'),
        QString(n, '-') + "1",
        QString("not ").repeated(n) + "true",
        "1" + QString("+1").repeated(n),
        QString("Abs(").repeated(n) + "1" + QString(n, ')'),
    };
    for (const QString &text : tooDeep) {
        QString error;
        EXPECT_EQ(parseExpression(text, &error), nullptr) << text.left(12).toStdString();
        EXPECT_EQ(error, "表达式嵌套太深（超过 100 层）") << text.left(12).toStdString();
    }
    // Stays two below the limit, so the test does not depend on how the outermost levels are
    // counted. With the limit of 100 that the message names, this is 98 brackets, or a chain of 97
    // plus signs joining 98 operands.
    const int fits = kMaxExpressionDepth - 2;
    QString error;
    EXPECT_NE(parseExpression(QString(fits, '(') + "1" + QString(fits, ')'), &error), nullptr)
        << error.toStdString();
    EXPECT_NE(parseExpression("1" + QString("+1").repeated(fits - 1), &error), nullptr)
        << error.toStdString();
}

TEST(Expressions, DisplayFormatsApplyToEachValue) {
    struct FormatCase {
        const char *text;
        FormatKind kind;
        const char *format;
        bool hideZeros;
        const char *expected;
    };
    // The format works on the value and not on the text around it, so 金额： and 元 stay as they are.
    // Text that reads as a number is formatted ('12.5' gives 12.50), while text that does not,
    // such as A]1, prints unchanged even under a number or date format. A NULL stays empty instead
    // of becoming 0.00, and hideZeros works without any format.
    const FormatCase cases[] = {
        {"[frxDM.F_Amount]", FormatKind::Number, ",0.00", false, "1,234.50"},
        {"金额：[frxDM.F_Amount]元", FormatKind::Number, "0.0", false, "金额：1234.5元"},
        {"[frxDM.F_Amount]", FormatKind::Number, "#,##0", false, "1,235"},
        {"[frxDM.F_Zero]", FormatKind::Number, "0.00", false, "0.00"},
        {"[frxDM.F_Zero]", FormatKind::Number, "0.00", true, ""},
        {"[frxDM.F_Zero]", FormatKind::None, "", true, ""},
        {"[frxDM.F_Null]", FormatKind::Number, "0.00", false, ""},
        {"[frxDM.F_Code]", FormatKind::Number, "0.00", false, "A]1"},
        {"['12.5']", FormatKind::Number, "0.00", false, "12.50"},
        {"[frxDM.F_Date]", FormatKind::Date, "yyyy年mm月dd日", false, "2024年03月09日"},
        {"[frxDM.F_Code]", FormatKind::Date, "yyyy", false, "A]1"},
    };
    for (const auto &c : cases) {
        const Printed p =
            print(QString::fromUtf8(c.text), c.kind, QString::fromUtf8(c.format), c.hideZeros);
        EXPECT_EQ(p.text, QString::fromUtf8(c.expected)) << c.text << " " << c.format;
        EXPECT_TRUE(p.warnings.isEmpty()) << c.text;
    }
}

TEST(Expressions, DateIsToday) {
    // Display formats write the month as mm, but QDate takes MM, where mm would mean minutes;
    // hence the two spellings.
    EXPECT_EQ(print("[Date]", FormatKind::Date, "yyyy-mm-dd").text,
              QDate::currentDate().toString("yyyy-MM-dd"));
}

TEST(Expressions, RegisteredFunctionsAreCalledByNameInAnyCase) {
    // The registered function stays known beyond this test until it is unregistered below.
    // a.value(0) gives an empty QVariant when the argument is missing, where a[0] would read out
    // of range.
    registerFunction({"Twice", "function Twice(x: real): real;", "test", "两倍",
                      [](const QVariantList &a) { return QVariant(toNumber(a.value(0)) * 2); }});
    EXPECT_EQ(print("[twice(frxDM.F_Amount)]").text, "2469");
    EXPECT_EQ(findUserFunction("TWICE")->description, QStringLiteral("两倍"));
    unregisterFunction("Twice");
    // After removal the name is unknown again and prints as a fault.
    EXPECT_EQ(print("[Twice(1)]").text, "#ERR");
}

TEST(Expressions, TextSplitsAtBracketsOutsideQuotes) {
    // Literals and expressions alternate here, and an expression's source comes without its outer
    // brackets. The quoted ']' must not end the third expression early, nor the quoted '[' open a
    // new one.
    const auto parts = parseText("第[Page#]页[IIF(1=1, ']', '[')]尾");
    // Must hold before the parts are read by index.
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[0].literal, QStringLiteral("第"));
    EXPECT_EQ(parts[1].source, "Page#");
    EXPECT_EQ(parts[2].literal, QStringLiteral("页"));
    EXPECT_EQ(parts[3].source, "IIF(1=1, ']', '[')");
    EXPECT_TRUE(parts[3].error.isEmpty());
    EXPECT_EQ(parts[4].literal, QStringLiteral("尾"));
    EXPECT_EQ(print("[IIF(1=1, ']', '[')]").text, "]");
}

} // namespace
