/*
 * Turns document numbers into text and back, and draws the next counter of a day. next() lets the
 * database narrow the rows by prefix and day, then puts what it finds through parse(), so text()
 * and parse() must agree on the layout. Drawing a number stores nothing.
 */
#include "core/DocNumber.h"

#include "platform/db/Statement.h"

#include <QRegularExpression>

QString TDocNumber::text() const {
    return prefix + day.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(counter, kDigits, 10, QLatin1Char('0'));
}

std::optional<TDocNumber> TDocNumber::parse(const QString &text) {
    // Eight digits after the letters are the day and the rest the counter: CGD202403151000 gives
    // CGD, 20240315 and 1000. A counter of at most 18 digits fits a qint64.
    static const QRegularExpression shape(QStringLiteral("^([A-Za-z]*)(\\d{8})(\\d{3,18})$"));
    const QRegularExpressionMatch m = shape.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    TDocNumber n;
    n.prefix = m.captured(1);
    n.day = QDate::fromString(m.captured(2), QStringLiteral("yyyyMMdd"));
    bool ok = false;
    n.counter = m.captured(3).toLongLong(&ok);
    if (!n.day.isValid() || !ok)
        return std::nullopt;
    return n;
}

QString TDocNumber::next(const TNumberSequence &s, db::Connection &connection, const QDate &day) {
    TDocNumber number{s.prefix, day, 0};
    const QString head = number.prefix + day.toString(QStringLiteral("yyyyMMdd"));
    QString sql = QStringLiteral("Select %1 From %2 Where %1 Like :Head").arg(s.column, s.table);
    db::Params params{{QStringLiteral("Head"), head + QLatin1Char('%')}};
    if (s.kind) {
        sql += QStringLiteral(" And F_Flag = :Kind");
        params.push_back({QStringLiteral("Kind"), *s.kind});
    }
    // Read as numbers, not as texts: …1000 sorts below …999 as a text.
    db::Statement q(sql, params, connection);
    while (q.next()) {
        const std::optional<TDocNumber> n = parse(q.value(0).toString());
        // The Like pattern also matches texts such as CGD2024031512, whose counter is too short;
        // parse() drops them. Stored counters 999 and 1000 give 1001.
        if (n && n->day == day && n->prefix.compare(s.prefix, Qt::CaseInsensitive) == 0)
            number.counter = std::max(number.counter, n->counter);
    }
    ++number.counter;
    return number.text();
}
