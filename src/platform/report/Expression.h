#pragma once

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// Expressions of report texts: what stands between [ and ] in a text object.
//   fields       frxDM."F_Code", frxDD.F_Qty, <frxDM."F_Code"> (data set and field names in any
//   case) names        report variables (sCurKHname) and system values (Page#, TotalPages#, Line#,
//   Date) literals     12, 1.5, 'text' ('' for a quote), True, False operators    + - * / div mod,
//   = <> < > <= >=, and or not, parentheses functions    IIF, FormatFloat, FormatDateTime, Copy,
//   Trim, Round, Abs and the registered user
//                functions (ReportFunctions.h)
//   aggregates   SUM(expr[, Band[, running]]), AVG, MIN, MAX likewise, COUNT([Band[, running]])
namespace report {

enum class AggregateFunc { Sum, Count, Min, Max, Avg };

struct ExprNode {
    enum class Kind { Literal, Field, Name, Unary, Binary, Call, Aggregate };
    Kind kind = Kind::Literal;
    QVariant value;  // Literal
    QString dataSet; // Field
    QString name;    // Field: field name; Name; Call: function name; Unary/Binary: operator
    std::vector<std::unique_ptr<ExprNode>> args;
    // Aggregate: the data band it counts (empty: the first data band), running totals never
    // restart.
    AggregateFunc aggregate = AggregateFunc::Sum;
    QString band;
    bool running = false;
    int height = 1; // levels of nodes down to the deepest leaf; the parser bounds it
};

using ExprPtr = std::shared_ptr<const ExprNode>;

// A fault found while evaluating; the text prints #ERR and the message becomes a warning.
struct EvalError {
    QString message;
};

// What an expression can see. Each function throws EvalError for what it cannot answer.
class EvalContext {
public:
    virtual ~EvalContext() = default;
    virtual QVariant fieldValue(const QString &dataSet, const QString &field) = 0;
    virtual QVariant nameValue(const QString &name) = 0;
    virtual QVariant aggregateValue(const ExprNode &node) = 0;
};

// Parses one expression; null with the reason in error when it is not well formed or nested
// deeper than kMaxExpressionDepth.
constexpr int kMaxExpressionDepth = 100;
ExprPtr parseExpression(const QString &text, QString *error);
// Evaluates; throws EvalError.
QVariant evaluate(const ExprNode &node, EvalContext &context);
// The aggregate nodes of an expression, outermost first.
void collectAggregates(const ExprNode &node, std::vector<const ExprNode *> &out);
bool usesName(const ExprNode &node, const QString &name);

// A text with [expressions]: literal parts and expressions in order. A "[" opens an expression
// that ends at the matching "]" outside quotes; a part that does not parse keeps its source and
// its error.
struct TextPart {
    QString literal;
    ExprPtr expr;
    QString source;
    QString error;
    bool isExpression() const { return !source.isNull(); }
};
std::vector<TextPart> parseText(const QString &text);

// Conversions shared by the evaluator, the functions and the layout.
bool isNumeric(const QVariant &v);
double toNumber(const QVariant &v); // throws EvalError on text that is not a number
QString toText(const QVariant &v);  // null: empty; numbers: shortest exact text
bool toBool(const QVariant &v);
// A date from a date value or a 'yyyy-mm-dd' text; invalid when neither.
QDateTime toDateTime(const QVariant &v);

} // namespace report
