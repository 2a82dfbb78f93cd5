#pragma once

#include "platform/db/Connection.h"
#include "reports/ReportDescription.h"

#include <QDate>
#include <QString>

// The where-clause of a report statement, built piece by piece: fixed fragments as they stand,
// every typed or picked value as a bound parameter (wildcards go into the value), dates as
// 'yyyy-mm-dd' text. No window is needed, so members and tests build statements with it alone.
class TReportConditions {
public:
    // A fixed fragment, written as it stands ("and m.F_checkFlag = 1 ").
    void add(const QString &fragment);
    // "and <column> = :pN", "like :pN" with value% or %value%. Nothing for an empty value. A
    // contained value without wildcards and ASCII letters is the same test as instr > 0.
    void addValue(const QString &column, TMatch match, const QString &value);
    // "and <column> >= 'yyyy-mm-dd' " (op ">=", "<=", …).
    void addDate(const QString &column, const QString &op, const QDate &date);
    // The comparison "<column> like :pN" (or "= :pN") alone, its value bound but the text not
    // added, so that statements comparing different columns with one value can share it. Empty
    // for an empty value.
    QString comparison(const QString &column, TMatch match, const QString &value);
    // A condition with parameters of its own: the text names them as :pN (see nextParam).
    QString nextParam(const QVariant &value);
    // Another builder's text and parameters, inside "<prefix> … <suffix>" when it holds any.
    void addGroup(const QString &prefix, const TReportConditions &inner, const QString &suffix);

    bool isEmpty() const { return text_.isEmpty(); }
    const QString &text() const { return text_; }
    const db::Params &params() const { return params_; }

private:
    QString text_;
    db::Params params_;
    int counter_ = 0;
};

// The 'yyyy-mm-dd' text of a date for a statement.
QString dateLiteral(const QDate &date);

// The session's depot restriction of that kind, as the fragment to append (empty for an
// operator who sees every depot).
QString depotRestrictionText(TDepotRestriction restriction);

// For an operator restricted to own depots, the condition that column names one of them or no
// depot at all: "((<column> in (…))Or(<column> = '')or(<column> is Null))". Empty otherwise.
QString ownDepotCondition(const QString &column);

// The value a filter control contributes: the trimmed or untrimmed text. Empty: none.
QString filterValue(const TFilterControl &control, const QString &text);
