#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// A document number: the kind's prefix, the day it was drawn as yyyyMMdd and a counter of at
// least three digits ("CGD20240315007"). One sequence per table, prefix, kind and day. After
// the 999th number of a day the counter grows a digit (…999, …1000) rather than failing, which
// would stop every clerk of that kind for the rest of the day, or wrapping to 000, which would
// repeat numbers in use.
struct TDocNumber {
    static constexpr int kDigits = 3;

    QString prefix;
    QDate day;
    qint64 counter = 0;

    QString text() const;
    // A text of letters, eight digits of a valid day and at least three digits; none otherwise
    // (a number typed in another form, or one of another system).
    static std::optional<TDocNumber> parse(const QString &text);

    // The next number of the sequence on day: one above the greatest counter of that day's
    // numbers (texts that are not numbers of the day count nowhere), 001 for the first.
    static QString next(const struct TNumberSequence &sequence, db::Connection &connection,
                        const QDate &day = QDate::currentDate());
};

// Where a kind's numbers are kept: the column of a table, and the kind (F_Flag) when the table
// holds several kinds.
struct TNumberSequence {
    QString table;
    QString prefix;
    std::optional<int> kind; // none: the prefix alone tells the kind
    QString column = QStringLiteral("F_Code");
};
