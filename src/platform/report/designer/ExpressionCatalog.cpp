/*
 * Supplies the expressions the designer offers and checks those the user has written. The lists
 * pair a caption with the text to insert and the number of characters the cursor then steps back;
 * insertExpression uses both to place an entry in a text. check parses a text and walks each
 * expression tree, testing names against the data sets, the template and the same built-in tables
 * that feed the lists, so a name added to a table is both offered and accepted.
 */
#include "platform/report/designer/ExpressionCatalog.h"

#include "platform/db/DataSet.h"
#include "platform/report/Expression.h"
#include "platform/report/ReportFunctions.h"

namespace report::designer {

namespace {

// Shared by systemValues, which pairs it by position with its captions, and by checkNode, which
// accepts these names without a declaration.
const char *const SystemNames[] = {"Page#", "TotalPages#", "Line#", "Date"};

// One built-in function: its name, the text inserted for it, and a hint whose part before the
// full-width colon also serves in the caption.
struct Builtin {
    const char *name;
    const char *insert;
    const char *hint;
};
const Builtin Builtins[] = {
    {"SUM", "SUM()", "合计：SUM(表达式[, 数据带[, 累计]])"},
    {"COUNT", "COUNT()", "行数：COUNT([数据带[, 累计]])"},
    {"AVG", "AVG()", "平均：AVG(表达式[, 数据带])"},
    {"MIN", "MIN()", "最小：MIN(表达式[, 数据带])"},
    {"MAX", "MAX()", "最大：MAX(表达式[, 数据带])"},
    {"IIF", "IIF(, , )", "条件取值：IIF(条件, 真值, 假值)"},
    {"FormatFloat", "FormatFloat('#,##0.00', )", "数字格式：FormatFloat(格式, 数值)"},
    {"FormatDateTime", "FormatDateTime('yyyy-mm-dd', )", "日期格式：FormatDateTime(格式, 日期)"},
    {"Copy", "Copy(, 1, )", "截取：Copy(文本, 起始, 长度)"},
    {"Trim", "Trim()", "去空格：Trim(文本)"},
    {"Round", "Round()", "四舍五入：Round(数值)"},
    {"Abs", "Abs()", "绝对值：Abs(数值)"},
};

// Function names match without regard to case, so sum and SUM are the same.
bool isBuiltin(const QString &name) {
    for (const auto &b : Builtins)
        if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Adds the display label after the field name unless it is empty or merely repeats the name.
QString fieldCaption(const db::Field &f) {
    return f.displayLabel.isEmpty() || f.displayLabel == f.name
               ? f.name
               : f.name + QStringLiteral("  ") + f.displayLabel;
}

} // namespace

// Both data sets are borrowed and must outlive the catalog; null means that this print does not
// have that one.
ExpressionCatalog::ExpressionCatalog(const db::DataSet *master, const db::DataSet *detail)
    : master_(master), detail_(detail) {}

// Lists the fields under their data set, skipping one that is not bound. A field Qty of the detail
// set becomes frxDD."Qty"; the quotes let field names contain spaces or other characters.
std::vector<CatalogGroup> ExpressionCatalog::fields() const {
    std::vector<CatalogGroup> out;
    const std::pair<const char *, const db::DataSet *> sets[] = {{"frxDM", master_},
                                                                 {"frxDD", detail_}};
    for (const auto &[name, ds] : sets) {
        if (!ds)
            continue;
        CatalogGroup g;
        g.caption = QString::fromLatin1(name);
        for (int i = 0; i < ds->fieldCount(); ++i) {
            const db::Field &f = ds->field(i);
            g.entries.push_back(
                {fieldCaption(f), QStringLiteral("%1.\"%2\"").arg(g.caption, f.name), 0, {}});
        }
        out.push_back(std::move(g));
    }
    return out;
}

// A variable is inserted by its bare name. Its trimmed category serves as the hint and may be
// empty.
std::vector<CatalogEntry> ExpressionCatalog::variables(const Template &t) const {
    std::vector<CatalogEntry> out;
    for (const auto &v : t.variables)
        out.push_back({v.name, v.name, 0, v.category.trimmed()});
    return out;
}

std::vector<CatalogEntry> ExpressionCatalog::systemValues() const {
    // Must keep the order and length of SystemNames, since the two are read with one index.
    const char *const captions[] = {"Page#  页码", "TotalPages#  总页数", "Line#  行号",
                                    "Date  当前日期"};
    std::vector<CatalogEntry> out;
    for (size_t i = 0; i < std::size(SystemNames); ++i)
        out.push_back({QString::fromUtf8(captions[i]), QString::fromLatin1(SystemNames[i]), 0,
                       QStringLiteral("系统变量")});
    return out;
}

// User functions come first and are inserted with empty parentheses, the cursor stepping back 1 to
// stand between them. For built-ins the step is worked out from the inserted text.
std::vector<CatalogEntry> ExpressionCatalog::functions() const {
    std::vector<CatalogEntry> out;
    for (const auto &f : userFunctions())
        out.push_back({f.name + QStringLiteral("  ") + f.description, f.name + QStringLiteral("()"),
                       1, f.declaration});
    for (const auto &b : Builtins) {
        const QString insert = QString::fromUtf8(b.insert);
        const int paren = int(insert.indexOf(QLatin1Char('(')));
        // The cursor lands where the first argument to fill in goes.
        const int firstGap =
            insert.contains(QLatin1String("', )")) ? int(insert.size()) - 1 : paren + 1;
        out.push_back({QString::fromLatin1(b.name) + QStringLiteral("  ") +
                           QString::fromUtf8(b.hint).section(QStringLiteral("："), 0, 0),
                       insert, int(insert.size()) - firstGap, QString::fromUtf8(b.hint)});
    }
    return out;
}

namespace {

// Returns the message for the first unknown name in the tree, or an empty string when there is
// none. A node is tested before its arguments, so an outer error is reported ahead of an inner
// one.
QString checkNode(const ExprNode &n, const Template &t, const db::DataSet *master,
                  const db::DataSet *detail) {
    switch (n.kind) {
    case ExprNode::Kind::Field: {
        const db::DataSet *ds = nullptr;
        if (n.dataSet.compare(QLatin1String("frxDM"), Qt::CaseInsensitive) == 0)
            ds = master;
        else if (n.dataSet.compare(QLatin1String("frxDD"), Qt::CaseInsensitive) == 0)
            ds = detail;
        else
            return QStringLiteral("数据集“%1”不存在").arg(n.dataSet);
        // The name is valid but nothing is bound to it in this print, which gets a message of its
        // own.
        if (!ds)
            return QStringLiteral("这次打印没有数据集“%1”").arg(n.dataSet);
        if (!ds->hasField(n.name))
            return QStringLiteral("数据集%1没有字段“%2”").arg(n.dataSet, n.name);
        break;
    }
    case ExprNode::Kind::Name: {
        // Variables of the template are tried first, then the system names.
        bool known = t.findVariable(n.name) != nullptr;
        for (const char *s : SystemNames)
            known = known || n.name.compare(QLatin1String(s), Qt::CaseInsensitive) == 0;
        if (!known)
            return QStringLiteral("变量“%1”没有声明").arg(n.name);
        break;
    }
    case ExprNode::Kind::Call:
        if (!isBuiltin(n.name) && !findUserFunction(n.name))
            return QStringLiteral("函数“%1”不存在").arg(n.name);
        break;
    case ExprNode::Kind::Aggregate: {
        // A total names the data band it counts; a renamed or removed band leaves it counting
        // nothing.
        bool found = n.band.isEmpty();
        for (const auto &p : t.pages)
            if (const Band *b = p.findBand(n.band))
                found = found || b->isData();
        if (!found)
            return QStringLiteral("数据带“%1”不存在").arg(n.band);
        break;
    }
    default:
        break;
    }
    // Reached by every kind that passed its own test, so names nested in calls, totals and
    // operators are checked as well.
    for (const auto &a : n.args)
        if (a) {
            const QString e = checkNode(*a, t, master, detail);
            if (!e.isEmpty())
                return e;
        }
    return {};
}

} // namespace

// Plain text between expressions is skipped. The first failing expression is reported with its
// source in brackets, and an empty result means that no error was found.
QString ExpressionCatalog::check(const QString &text, const Template &t) const {
    for (const auto &part : parseText(text)) {
        if (!part.isExpression())
            continue;
        if (!part.error.isEmpty() || !part.expr)
            return QStringLiteral("[%1]：%2").arg(part.source, part.error);
        const QString e = checkNode(*part.expr, t, master_, detail_);
        if (!e.isEmpty())
            return QStringLiteral("[%1]：%2").arg(part.source, e);
    }
    return {};
}

// Returns the text with the entry inserted and moves cursor to where typing should go on. At the
// start of an empty text, SUM() with a step back of 1 gives "[SUM()]": the cursor goes to 7, then
// back 2 to 5, between the parentheses.
QString insertExpression(const QString &text, int &cursor, const CatalogEntry &entry) {
    cursor = std::clamp(cursor, 0, int(text.size()));
    // Inside brackets when an opening bracket before the cursor is not closed yet.
    int depth = 0;
    // Brackets within a quoted string do not count. Quotes are followed just inside brackets, so
    // an apostrophe in plain text has no effect.
    bool quoted = false;
    for (int i = 0; i < cursor; ++i) {
        const QChar c = text[i];
        if (depth > 0 && c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            ++depth;
        else if (!quoted && c == QLatin1Char(']') && depth > 0)
            --depth;
    }
    // Inside an open expression the entry goes in bare, since it becomes part of that expression;
    // in plain text it needs brackets of its own.
    const QString piece =
        depth > 0 ? entry.expression : QLatin1Char('[') + entry.expression + QLatin1Char(']');
    const QString out = text.left(cursor) + piece + text.mid(cursor);
    const bool bracketed = depth == 0;
    cursor += int(piece.size());
    // The step back counts from the end of the expression, so an added closing bracket costs one
    // more. With no step back the cursor stays behind the whole piece.
    if (entry.cursorBack > 0)
        cursor -= entry.cursorBack + (bracketed ? 1 : 0);
    return out;
}

} // namespace report::designer
