#pragma once

#include "platform/db/Connection.h"

#include <QString>

class QDate;

namespace db {

// How a filter's text is compared with its column.
enum class Match {
    Equal,    // column = text
    Prefix,   // column begins with the text
    Contains, // column contains the text
};

// The where-clause of a statement, built piece by piece: fixed fragments as they stand, every
// typed or picked value a bound parameter. Typed text is looked for as it stands: "%", "_" and
// the escape character in it match only themselves, whoever builds the condition.
class Condition {
public:
    Condition() = default;
    // With the values that the statement's own text names (":Kind").
    explicit Condition(Params params) : params_(std::move(params)) {}

    // A fixed fragment, written as it stands ("and m.F_checkFlag = 1 ").
    void add(const QString &fragment);
    // "and <column> = :pN " or the like-test of the text; nothing for an empty text.
    void addValue(const QString &column, Match match, const QString &text);
    // "and <column> <op> :pN " (op ">=", "<", …), bound to the date's 'yyyy-mm-dd' text.
    void addDate(const QString &column, const QString &op, const QDate &date);
    // The comparison "<column> like :pN" (or "= :pN") alone, its value bound but the text not
    // added, so that statements comparing different columns with one value can share it. Empty
    // for an empty text.
    QString comparison(const QString &column, Match match, const QString &text);
    // A parameter of its own for a condition written by the caller: ":pN".
    QString nextParam(const QVariant &value);
    // A parameter the statement names itself (":Kind"), bound beside the built ones.
    void bind(const QString &name, const QVariant &value);
    // Another builder's text and parameters, inside "<prefix> … <suffix>" when it holds any.
    void addGroup(const QString &prefix, const Condition &inner, const QString &suffix);
    // Another builder's parameters taken into this one's sequence, and its text naming them so,
    // not added: for a statement that places those conditions itself, in one place or several.
    QString adopt(const Condition &other);

    bool isEmpty() const { return text_.isEmpty(); }
    const QString &text() const { return text_; }
    const Params &params() const { return params_; }
    // For helpers that bind named values of their own into the statement.
    Params &params() { return params_; }

private:
    QString text_;
    Params params_;
    int counter_ = 0;
};

} // namespace db
