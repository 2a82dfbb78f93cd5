/*
 * Turns the text of a report expression into a tree of ExprNode and computes its value. Parser
 * reads one token ahead and descends through one method per precedence level, from "or" down to
 * single operands; evaluate then walks the finished tree and asks the EvalContext for fields,
 * names and aggregates. Faults in both phases are thrown as EvalError: parseExpression catches
 * those of parsing and returns null, while those of evaluation reach the caller. parseText splits
 * a mixed text into literal parts and bracketed expressions, and the conversions at the end define
 * how nulls, numbers, texts and dates turn into one another.
 */
#include "platform/report/Expression.h"

#include "platform/report/ReportFunctions.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// String is a text in single quotes, Quoted one in double quotes. They are kept apart because only
// the double-quoted kind can name a field after a dot.
struct Token {
    enum Kind { End, Number, String, Ident, Quoted, Op } kind = End;
    QString text;
    double number = 0;
    int pos = 0;
};

bool identStart(QChar c) {
    return c.isLetter() || c == QLatin1Char('_');
}
bool identChar(QChar c) {
    // The # is allowed after the first character so that Page# and TotalPages# are read as one
    // name.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == '#';
}

// Recursive descent with one token of lookahead: tok_ is the token not yet consumed and i_ the
// position just behind it. Each parse method starts on the first token of its construct and leaves
// tok_ on the first token after it.
class Parser {
public:
    explicit Parser(const QString &text, int depth = 0) : s_(text), depth_(depth) { advance(); }

    std::unique_ptr<ExprNode> parseAll() {
        auto n = parseOr();
        // Text left over after a complete expression is an error: "1 2" parses the 1 and then
        // fails on the 2.
        if (tok_.kind != Token::End)
            fail(QStringLiteral("多余的“%1”").arg(tok_.text));
        return n;
    }

private:
    [[noreturn]] void fail(const QString &why) { throw EvalError{why}; }
    [[noreturn]] void failTooDeep() {
        fail(QStringLiteral("表达式嵌套太深（超过 %1 层）").arg(kMaxExpressionDepth));
    }

    // One level of nesting (a bracket, a sign, a NOT, an argument): the parser recurses on it
    // and evaluation would too, so the depth is bounded before the stack is.
    struct Nest {
        // A plain operand already takes one level and each bracket around it one more, so 99
        // brackets around a number pass and 100 fail. When the constructor throws, the destructor
        // does not run and depth_ stays raised, which no longer matters because the exception ends
        // the parse.
        explicit Nest(Parser &p) : parser(p) {
            if (++parser.depth_ > kMaxExpressionDepth)
                parser.failTooDeep();
        }
        ~Nest() { --parser.depth_; }
        Parser &parser;
    };

    // A node with its operands: a long chain of operators grows the tree without nesting.
    std::unique_ptr<ExprNode> withHeight(std::unique_ptr<ExprNode> n) {
        // The arguments must be in place before this is called. In 1+2+3 the inner sum has height
        // 2 and the outer one 3, so a chain of 100 terms just fits and one of 101 is refused.
        // Evaluation and the other tree walks recurse to this height.
        for (const auto &a : n->args)
            n->height = std::max(n->height, a->height + 1);
        if (n->height > kMaxExpressionDepth)
            failTooDeep();
        return n;
    }

    void advance() {
        while (i_ < s_.size() && s_[i_].isSpace())
            ++i_;
        tok_ = Token{};
        tok_.pos = i_;
        if (i_ >= s_.size())
            return;
        const QChar c = s_[i_];
        if (c.isDigit() || (c == QLatin1Char('.') && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            int j = i_;
            // Takes all digits and dots together, so 1.2.3 is reported as one bad number instead
            // of being split. A sign is never part of the number; parseUnary handles it.
            while (j < s_.size() && (s_[j].isDigit() || s_[j] == QLatin1Char('.')))
                ++j;
            bool ok = false;
            tok_ = {Token::Number, s_.mid(i_, j - i_), s_.mid(i_, j - i_).toDouble(&ok), i_};
            if (!ok)
                fail(QStringLiteral("数字“%1”不正确").arg(tok_.text));
            i_ = j;
            return;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString v;
            int j = i_ + 1;
            for (;;) {
                if (j >= s_.size())
                    fail(QStringLiteral("引号没有结束"));
                // A doubled quote stands for one quote character: 'It''s' gives It's. The other
                // kind of quote needs no doubling and is taken as it is.
                if (s_[j] == c) {
                    if (j + 1 < s_.size() && s_[j + 1] == c) {
                        v += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                v += s_[j++];
            }
            tok_ = {c == QLatin1Char('\'') ? Token::String : Token::Quoted, v, 0, i_};
            i_ = j + 1;
            return;
        }
        if (identStart(c)) {
            int j = i_;
            while (j < s_.size() && identChar(s_[j]))
                ++j;
            tok_ = {Token::Ident, s_.mid(i_, j - i_), 0, i_};
            i_ = j;
            return;
        }
        static const char *twoChar[] = {"<>", "<=", ">="};
        // Two-character operators are tried before single ones; otherwise <= would come out as <
        // followed by =.
        for (const char *op : twoChar)
            if (s_.mid(i_, 2) == QLatin1String(op)) {
                tok_ = {Token::Op, QString::fromLatin1(op), 0, i_};
                i_ += 2;
                return;
            }
        if (QStringLiteral("+-*/=<>(),.").contains(c)) {
            tok_ = {Token::Op, QString(c), 0, i_};
            ++i_;
            return;
        }
        fail(QStringLiteral("不认识的字符“%1”").arg(c));
    }

    bool isOp(const char *op) const {
        return tok_.kind == Token::Op && tok_.text == QLatin1String(op);
    }
    // Keywords are ordinary identifiers to the tokenizer and gain their meaning only where a parse
    // method asks for them, in any letter case.
    bool isWord(const char *w) const {
        return tok_.kind == Token::Ident &&
               tok_.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void expect(const char *op) {
        if (!isOp(op))
            fail(QStringLiteral("缺少“%1”").arg(QLatin1String(op)));
        advance();
    }

    std::unique_ptr<ExprNode> binary(const QString &op, std::unique_ptr<ExprNode> l,
                                     std::unique_ptr<ExprNode> r) {
        auto n = std::make_unique<ExprNode>();
        n->kind = ExprNode::Kind::Binary;
        n->name = op;
        n->args.push_back(std::move(l));
        n->args.push_back(std::move(r));
        return withHeight(std::move(n));
    }

    // Weakest level. Like the other binary levels it loops instead of recursing, which groups
    // operators from the left: 10-4-3 in parseAdd becomes (10-4)-3 = 3.
    std::unique_ptr<ExprNode> parseOr() {
        auto l = parseAnd();
        while (isWord("or")) {
            advance();
            l = binary(QStringLiteral("or"), std::move(l), parseAnd());
        }
        return l;
    }
    std::unique_ptr<ExprNode> parseAnd() {
        auto l = parseNot();
        while (isWord("and")) {
            advance();
            l = binary(QStringLiteral("and"), std::move(l), parseNot());
        }
        return l;
    }
    // Binds more loosely than a comparison, so "not a = b" means not (a = b). It calls itself for
    // a repeated "not", hence the Nest.
    std::unique_ptr<ExprNode> parseNot() {
        if (isWord("not")) {
            Nest nest(*this);
            advance();
            auto n = std::make_unique<ExprNode>();
            n->kind = ExprNode::Kind::Unary;
            n->name = QStringLiteral("not");
            n->args.push_back(parseNot());
            return withHeight(std::move(n));
        }
        return parseCompare();
    }
    std::unique_ptr<ExprNode> parseCompare() {
        auto l = parseAdd();
        // Chained comparisons also group from the left: 3>2>1 first gives True, which counts as 1,
        // and 1>1 is False.
        while (isOp("=") || isOp("<>") || isOp("<") || isOp(">") || isOp("<=") || isOp(">=")) {
            const QString op = tok_.text;
            advance();
            l = binary(op, std::move(l), parseAdd());
        }
        return l;
    }
    std::unique_ptr<ExprNode> parseAdd() {
        auto l = parseMul();
        while (isOp("+") || isOp("-")) {
            const QString op = tok_.text;
            advance();
            l = binary(op, std::move(l), parseMul());
        }
        return l;
    }
    std::unique_ptr<ExprNode> parseMul() {
        auto l = parseUnary();
        while (isOp("*") || isOp("/") || isWord("div") || isWord("mod")) {
            // Lower case because evalBinary compares operator names exactly, while DIV and Mod are
            // accepted here in any case.
            const QString op = tok_.text.toLower();
            advance();
            l = binary(op, std::move(l), parseUnary());
        }
        return l;
    }
    std::unique_ptr<ExprNode> parseUnary() {
        // Every operand passes through here, so this Nest also counts brackets and call arguments,
        // which come back by way of parsePrimary and parseOr. A sign binds tighter than * and may
        // be repeated.
        Nest nest(*this);
        if (isOp("-") || isOp("+")) {
            const QString op = tok_.text;
            advance();
            auto n = std::make_unique<ExprNode>();
            n->kind = ExprNode::Kind::Unary;
            n->name = op;
            n->args.push_back(parseUnary());
            return withHeight(std::move(n));
        }
        return parsePrimary();
    }

    std::unique_ptr<ExprNode> literal(const QVariant &v) {
        auto n = std::make_unique<ExprNode>();
        n->value = v;
        return n;
    }

    // <frxDM."F_Code"> and <Variable>: a reference in angle brackets.
    std::unique_ptr<ExprNode> parseAngleReference() {
        // i_ already stands behind the "<". The end is searched in the raw text, not by tokens,
        // because in <Qty>=5 the tokenizer would join > and = into one operator. A ">" inside
        // double quotes does not end the reference.
        const int start = i_;
        int depthQuote = 0;
        int j = start;
        for (; j < s_.size(); ++j) {
            if (s_[j] == QLatin1Char('"'))
                depthQuote ^= 1;
            else if (s_[j] == QLatin1Char('>') && !depthQuote)
                break;
        }
        if (j >= s_.size())
            fail(QStringLiteral("“<”没有对应的“>”"));
        // The inner parser starts at the current depth, so nesting inside the reference counts
        // towards the same limit. It must use up the whole text between the brackets.
        Parser inner(s_.mid(start, j - start), depth_);
        auto n = inner.parsePrimary();
        if (inner.tok_.kind != Token::End)
            fail(QStringLiteral("“<%1>”不是字段或变量").arg(s_.mid(start, j - start)));
        // Resumes right behind the ">", dropping the token state from before the search.
        i_ = j + 1;
        advance();
        return n;
    }

    std::unique_ptr<ExprNode> parsePrimary() {
        if (tok_.kind == Token::Number) {
            auto n = literal(tok_.number);
            advance();
            return n;
        }
        // Where an operand is expected, a double-quoted text is a plain string just like a
        // single-quoted one.
        if (tok_.kind == Token::String || tok_.kind == Token::Quoted) {
            auto n = literal(tok_.text);
            advance();
            return n;
        }
        if (isOp("(")) {
            advance();
            auto n = parseOr();
            expect(")");
            return n;
        }
        if (isOp("<"))
            return parseAngleReference();
        if (tok_.kind != Token::Ident)
            fail(tok_.kind == Token::End ? QStringLiteral("表达式不完整")
                                         : QStringLiteral("多余的“%1”").arg(tok_.text));
        // The token after the identifier decides: a dot makes it a field, an opening bracket a
        // call, anything else a name for the context to resolve. True and False are taken out
        // first.
        const QString ident = tok_.text;
        advance();
        if (ident.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return literal(true);
        if (ident.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return literal(false);
        if (isOp("."))
            return parseField(ident);
        if (isOp("("))
            return parseCall(ident);
        auto n = std::make_unique<ExprNode>();
        n->kind = ExprNode::Kind::Name;
        n->name = ident;
        return n;
    }

    // Entered with tok_ on the dot. A field name with spaces or a leading digit has to be in
    // double quotes, since it would not be read as an identifier.
    std::unique_ptr<ExprNode> parseField(const QString &dataSet) {
        advance();
        if (tok_.kind != Token::Quoted && tok_.kind != Token::Ident)
            fail(QStringLiteral("“%1.”后缺少字段名").arg(dataSet));
        auto n = std::make_unique<ExprNode>();
        n->kind = ExprNode::Kind::Field;
        n->dataSet = dataSet;
        n->name = tok_.text;
        advance();
        return n;
    }

    // Entered with tok_ on the opening bracket. An empty list is fine, but a comma must be
    // followed by another argument. Aggregate names are matched before other functions, so a
    // function of the same name can't be reached.
    std::unique_ptr<ExprNode> parseCall(const QString &name) {
        advance();
        std::vector<std::unique_ptr<ExprNode>> args;
        if (!isOp(")")) {
            for (;;) {
                args.push_back(parseOr());
                if (!isOp(","))
                    break;
                advance();
            }
        }
        expect(")");
        static const std::pair<const char *, AggregateFunc> aggs[] = {
            {"sum", AggregateFunc::Sum},
            {"count", AggregateFunc::Count},
            {"min", AggregateFunc::Min},
            {"max", AggregateFunc::Max},
            {"avg", AggregateFunc::Avg}};
        for (const auto &[aggName, func] : aggs) {
            if (name.compare(QLatin1String(aggName), Qt::CaseInsensitive) != 0)
                continue;
            return makeAggregate(name, func, std::move(args));
        }
        auto n = std::make_unique<ExprNode>();
        n->kind = ExprNode::Kind::Call;
        n->name = name;
        n->args = std::move(args);
        return withHeight(std::move(n));
    }

    // Sorts the parsed arguments into the node's members. SUM(frxDD.F_Qty, Detail, 1) keeps the
    // field in args, stores "Detail" as band and sets running to true. COUNT has no expression, so
    // its first argument is already the band and its args stay empty.
    std::unique_ptr<ExprNode> makeAggregate(const QString &name, AggregateFunc func,
                                            std::vector<std::unique_ptr<ExprNode>> args) {
        auto n = std::make_unique<ExprNode>();
        n->kind = ExprNode::Kind::Aggregate;
        n->name = name.toUpper();
        n->aggregate = func;
        size_t next = 0;
        if (func != AggregateFunc::Count) {
            if (args.empty())
                fail(QStringLiteral("%1 缺少要统计的表达式").arg(n->name));
            n->args.push_back(std::move(args[0]));
            next = 1;
        }
        if (args.size() > next) {
            const auto &b = args[next];
            if (b->kind != ExprNode::Kind::Name)
                fail(
                    QStringLiteral("%1 的第 %2 个参数应是数据带的名称").arg(n->name).arg(next + 1));
            n->band = b->name;
            ++next;
        }
        if (args.size() > next) {
            const auto &r = args[next];
            // Only a literal will do, as the flag is fixed while parsing; a signed number such as
            // -1 is a Unary node and is refused.
            if (r->kind != ExprNode::Kind::Literal)
                fail(QStringLiteral("%1 的累计标志应是常数").arg(n->name));
            n->running = toBool(r->value);
            ++next;
        }
        if (args.size() > next)
            fail(QStringLiteral("函数 %1 的参数个数不对").arg(n->name));
        return withHeight(std::move(n));
    }

    QString s_;
    int depth_ = 0;
    int i_ = 0;
    Token tok_;
};

// Returns a negative number, zero or a positive number. A null next to a number counts as 0; two
// nulls compare as empty texts and are equal. Any other pair is compared as text,
// case-sensitively: 10 against '9' puts 10 first, as "1" sorts before "9". Dates still order
// correctly because their text begins with the year.
int compareValues(const QVariant &a, const QVariant &b) {
    const bool numeric =
        (isNumeric(a) || a.isNull()) && (isNumeric(b) || b.isNull()) && !(a.isNull() && b.isNull());
    if (numeric) {
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    return QString::compare(toText(a), toText(b));
}

// Dates count as text here, so + appends to a date instead of adding days.
bool isTextValue(const QVariant &v) {
    const int t = v.typeId();
    return t == QMetaType::QString || t == QMetaType::QDate || t == QMetaType::QDateTime;
}

QVariant evalBinary(const ExprNode &n, EvalContext &c) {
    const QString &op = n.name;
    if (op == QLatin1String("and")) {
        // The right side is evaluated only when needed, so in "Qty <> 0 and Amt / Qty > 5" a zero
        // Qty never reaches the division. "or" works likewise.
        if (!toBool(evaluate(*n.args[0], c)))
            return false;
        return toBool(evaluate(*n.args[1], c));
    }
    if (op == QLatin1String("or")) {
        if (toBool(evaluate(*n.args[0], c)))
            return true;
        return toBool(evaluate(*n.args[1], c));
    }
    const QVariant a = evaluate(*n.args[0], c);
    const QVariant b = evaluate(*n.args[1], c);
    // One text operand is enough to join: '1' + 2 gives "12". The remaining arithmetic converts
    // text to numbers, so '3' * 2 gives 6.
    if (op == QLatin1String("+") && (isTextValue(a) || isTextValue(b)))
        return toText(a) + toText(b);
    if (op == QLatin1String("="))
        return compareValues(a, b) == 0;
    if (op == QLatin1String("<>"))
        return compareValues(a, b) != 0;
    if (op == QLatin1String("<"))
        return compareValues(a, b) < 0;
    if (op == QLatin1String(">"))
        return compareValues(a, b) > 0;
    if (op == QLatin1String("<="))
        return compareValues(a, b) <= 0;
    if (op == QLatin1String(">="))
        return compareValues(a, b) >= 0;
    const double x = toNumber(a), y = toNumber(b);
    if (op == QLatin1String("+"))
        return x + y;
    if (op == QLatin1String("-"))
        return x - y;
    if (op == QLatin1String("*"))
        return x * y;
    // Only the three dividing operators get this far, so one check covers them all.
    if (y == 0)
        throw EvalError{QStringLiteral("除数为零")};
    if (op == QLatin1String("/"))
        return x / y;
    // Cuts towards zero: -7 div 2 is -3.
    if (op == QLatin1String("div"))
        return std::trunc(x / y);
    // Both operands lose their fractions first, and the result takes the sign of the left one: -7
    // mod 2 is -1.
    return std::fmod(std::trunc(x), std::trunc(y)); // mod
}

QVariant evalCall(const ExprNode &n, EvalContext &c) {
    // Handled apart from other functions because only the chosen branch may be evaluated: IIF(Qty
    // = 0, 0, Amt / Qty) must not divide when Qty is 0.
    if (n.name.compare(QLatin1String("IIF"), Qt::CaseInsensitive) == 0) {
        if (n.args.size() != 3)
            throw EvalError{QStringLiteral("函数 IIF 的参数个数不对")};
        return evaluate(*n.args[toBool(evaluate(*n.args[0], c)) ? 1 : 2], c);
    }
    // Arguments are evaluated before the function is looked up, so a fault in one is reported
    // ahead of an unknown name. Built-in functions take precedence over registered ones.
    QVariantList args;
    for (const auto &a : n.args)
        args.append(evaluate(*a, c));
    bool found = false;
    QVariant v = callBuiltin(n.name, args, found);
    if (found)
        return v;
    if (const UserFunction *f = findUserFunction(n.name))
        return f->call(args);
    throw EvalError{QStringLiteral("未知的函数 %1").arg(n.name)};
}

} // namespace

ExprPtr parseExpression(const QString &text, QString *error) {
    try {
        Parser p(text);
        // The tree becomes shared and const here; parsed expressions are not changed afterwards.
        return ExprPtr(p.parseAll().release());
    } catch (const EvalError &e) {
        if (error)
            *error = e.message;
        return nullptr;
    }
}

QVariant evaluate(const ExprNode &n, EvalContext &c) {
    switch (n.kind) {
    case ExprNode::Kind::Literal:
        return n.value;
    case ExprNode::Kind::Field:
        return c.fieldValue(n.dataSet, n.name);
    case ExprNode::Kind::Name:
        return c.nameValue(n.name);
    case ExprNode::Kind::Unary: {
        const QVariant v = evaluate(*n.args[0], c);
        if (n.name == QLatin1String("not"))
            return !toBool(v);
        return n.name == QLatin1String("-") ? -toNumber(v) : toNumber(v);
    }
    case ExprNode::Kind::Binary:
        return evalBinary(n, c);
    case ExprNode::Kind::Call:
        return evalCall(n, c);
    case ExprNode::Kind::Aggregate:
        // The argument is not evaluated here. The context receives the whole node and works out
        // the total from its expression, band and running flag.
        return c.aggregateValue(n);
    }
    return {};
}

// Also descends into an aggregate's own argument, so nested ones follow their outer one. The
// pointers refer into the tree and are valid only as long as it lives.
void collectAggregates(const ExprNode &node, std::vector<const ExprNode *> &out) {
    if (node.kind == ExprNode::Kind::Aggregate)
        out.push_back(&node);
    for (const auto &a : node.args)
        collectAggregates(*a, out);
}

// Looks at Name nodes only: field names, function names and the band of an aggregate do not count
// as a use.
bool usesName(const ExprNode &node, const QString &name) {
    if (node.kind == ExprNode::Kind::Name && node.name.compare(name, Qt::CaseInsensitive) == 0)
        return true;
    for (const auto &a : node.args)
        if (usesName(*a, name))
            return true;
    return false;
}

// "No. [Page#] of [TotalPages#]" gives four parts: "No. ", the expression Page#, " of " and the
// expression TotalPages#. Quotes matter only inside brackets, and a lone "]" outside them is
// ordinary text.
std::vector<TextPart> parseText(const QString &text) {
    std::vector<TextPart> parts;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            literal += text[i++];
            continue;
        }
        // Find the matching "]", skipping brackets inside quotes and nested ones.
        int depth = 0;
        // Null outside quotes, otherwise the quote character that will close the text. A doubled
        // quote closes and reopens at once, so it needs no case of its own.
        QChar quote;
        int j = i;
        for (; j < text.size(); ++j) {
            const QChar c = text[j];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
            } else if (c == QLatin1Char('[')) {
                ++depth;
            } else if (c == QLatin1Char(']') && --depth == 0) {
                break;
            }
        }
        // The text collected so far goes out before the expression, which keeps the parts in
        // order.
        if (!literal.isEmpty()) {
            parts.push_back({literal, nullptr, QString(), QString()});
            literal.clear();
        }
        TextPart part;
        if (j >= text.size()) {
            // Without a closing bracket the entire rest, including the "[", becomes one faulty
            // part and the scan ends.
            part.source = text.mid(i);
            part.error = QStringLiteral("“[”没有对应的“]”");
            parts.push_back(part);
            return parts;
        }
        part.source = text.mid(i + 1, j - i - 1);
        part.expr = parseExpression(part.source, &part.error);
        parts.push_back(part);
        i = j + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({literal, nullptr, QString(), QString()});
    return parts;
}

// Booleans count as numbers, with True as 1, so they can be compared and added like any other
// number.
bool isNumeric(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Null and blank text give 0. A date goes through its text form, which is no number, and therefore
// throws.
double toNumber(const QVariant &v) {
    if (v.isNull())
        return 0;
    if (isNumeric(v))
        return v.toDouble();
    const QString s = toText(v).trimmed();
    if (s.isEmpty())
        return 0;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok)
        throw EvalError{QStringLiteral("“%1”不是数字").arg(s)};
    return d;
}

QString toText(const QVariant &v) {
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3. Testing for zero turns a
        // negative zero into a plain one, so "-0" never appears.
        return QString::number(d == 0 ? 0.0 : d, 'g', 15);
    }
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    default:
        return v.toString();
    }
}

// For text only "true" in any case and "1" are true; all other text, "2" included, is false
// without an error. Other values go through toNumber, so a date throws.
bool toBool(const QVariant &v) {
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == "1";
    }
    return toNumber(v) != 0;
}

QDateTime toDateTime(const QVariant &v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = toText(v).trimmed();
    // Cutting at 19 characters drops fractions of a second. If no date and time can be read, the
    // first 10 characters are tried as a date alone, giving the start of that day.
    QDateTime dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")).startOfDay();
    return dt;
}

} // namespace report
