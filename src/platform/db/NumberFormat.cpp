/*
 * Turns stored values into the text shown for them. displayText chooses by the variant's type:
 * numbers go to formatFloat or, without a pattern, to plainNumber, date-times to formatDateTime,
 * other types to their own string form. formatFloat parses the pattern section that fits the
 * value's sign, then lets the rounded digits decide whether the zero section takes over.
 * Separately, presentedText passes text through a rule held in one shared pointer, which
 * setTextPresentation sets; displayText does not apply it.
 */
#include "platform/db/NumberFormat.h"

#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace db {

namespace {

// Splits a pattern into its ";" sections, ignoring separators inside quotes.
QStringList sections(const QString &pattern) {
    QStringList out;
    QString cur;
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            // The quotes stay in the section, since parseSection needs them to tell literal text
            // from placeholders.
            cur += c;
            if (c == quote)
                quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
            cur += c;
        } else if (c == ';') {
            out << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    // Added even when empty, so the list has at least one entry and formatFloat can take the first
    // unchecked.
    out << cur;
    return out;
}

// One section taken apart: #,##0.0# gives minInt 1, minFrac 1, maxFrac 2 and group set. Without
// hasDigits the section is literal text only.
struct Parsed {
    QString prefix, suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool group = false;
    bool hasDigits = false;
};

Parsed parseSection(const QString &sec) {
    Parsed p;
    bool inNumber = false, afterPoint = false, done = false;
    QChar quote;
    for (int i = 0; i < sec.size(); ++i) {
        const QChar c = sec[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (done || inNumber ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
            // Quoted text after the number closes it, so a later 0 or # is plain suffix text.
            if (inNumber)
                done = true;
            continue;
        }
        const bool placeholder = (c == '0' || c == '#');
        if (!done &&
            (placeholder || ((c == ',' || c == '.') && (inNumber || i + 1 < sec.size())))) {
            if (c == '.' || c == ',') {
                // "." or "," starts the number only when a placeholder follows somewhere.
                bool digitLater = false;
                for (int j = i + 1; j < sec.size(); ++j)
                    if (sec[j] == '0' || sec[j] == '#')
                        digitLater = true;
                if (!inNumber && !digitLater && c == ',') {
                    p.prefix += c;
                    continue;
                }
            }
            inNumber = true;
            p.hasDigits = p.hasDigits || placeholder;
            if (c == '.') {
                afterPoint = true;
            } else if (c == ',') {
                if (!afterPoint)
                    p.group = true;
            } else if (!afterPoint) {
                if (c == '0')
                    ++p.minInt;
            } else {
                ++p.maxFrac;
                // A 0 makes every decimal place up to its own compulsory, so .#0 always shows two.
                if (c == '0')
                    p.minFrac = p.maxFrac;
            }
            continue;
        }
        if (inNumber)
            done = true;
        (done ? p.suffix : p.prefix) += c;
    }
    return p;
}

QString grouped(const QString &digits) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits left are a multiple of three: 1234567 gets them
        // before the 2 and the 5.
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

QString plainNumber(double value) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 shows as 0.3.
    QString s = QString::number(value, 'g', 15);
    if (s.contains('e')) {
        s = QString::number(value, 'f', 6);
        // The test for the point stops the trimming once it is gone, so the zeros of 1e20 written
        // out survive.
        while (s.contains('.') && (s.endsWith('0') || s.endsWith('.')))
            s.chop(1);
    }
    return s;
}

} // namespace

QString formatFloat(const QString &pattern, double value) {
    if (pattern.isEmpty() || !std::isfinite(value))
        return plainNumber(value);
    const QStringList secs = sections(pattern);
    QString sec = secs[0];
    bool dropSign = false;
    // The negative section brings its own marks, such as brackets, so the minus is dropped. An
    // empty one counts as missing, and the first section serves with a minus.
    if (value < 0 && secs.size() >= 2 && !secs[1].isEmpty()) {
        sec = secs[1];
        dropSign = true;
    }
    Parsed p = parseSection(sec);
    if (!p.hasDigits)
        return p.prefix + p.suffix;

    detail::Decimal d = detail::toDecimal(value);
    QString ip, fp;
    detail::roundDecimal(d, p.maxFrac, false, ip, fp);
    // Zero is judged after rounding: with 0.00, -0.001 counts as zero and shows no minus.
    const bool isZero = ip == QLatin1String("0") && !fp.contains(QRegularExpression("[1-9]"));
    if (isZero && secs.size() >= 3 && !secs[2].isEmpty()) {
        p = parseSection(secs[2]);
        dropSign = true;
        if (!p.hasDigits)
            return p.prefix + p.suffix;
        // Rounded again from the unrounded value, because the zero section may have a different
        // number of decimals.
        detail::roundDecimal(d, p.maxFrac, false, ip, fp);
    }
    while (fp.size() > p.minFrac && fp.endsWith('0'))
        fp.chop(1);
    // With no 0 before the point, a lone zero there disappears: #.## shows 0.5 as .5 and zero as
    // an empty string.
    if (ip == QLatin1String("0") && p.minInt == 0)
        ip.clear();
    // Padding comes before grouping so that the added zeros are grouped too: 0,000 shows 7 as
    // 0,007.
    while (ip.size() < p.minInt)
        ip.prepend('0');
    QString num = p.group ? grouped(ip) : ip;
    if (!fp.isEmpty())
        num += '.' + fp;
    const bool negative = d.negative && !isZero && !dropSign;
    return (negative ? QStringLiteral("-") : QString()) + p.prefix + num + p.suffix;
}

QString formatDateTime(const QString &pattern, const QDateTime &value) {
    if (!value.isValid())
        return QString();
    QString out;
    const QDate d = value.date();
    const QTime t = value.time();
    bool lastWasHour = false;
    int i = 0;
    // Length of the run of one letter from position i, in either case; the loop then steps over
    // the whole run.
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const QChar lc = c.toLower();
        if (c == '"' || c == '\'') {
            // An unclosed quote takes the rest of the pattern as literal text.
            const int end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        int n = 0;
        if (lc == 'y') {
            n = run('y');
            out += n <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar('0'))
                          : QString::number(d.year());
            lastWasHour = false;
        } else if (lc == 'm') {
            n = run('m');
            // "mm" right after an hour means minutes, as in hh:mm.
            const int v = (c == 'm' && lastWasHour) ? t.minute() : d.month();
            out += n >= 2 ? QStringLiteral("%1").arg(v, 2, 10, QChar('0')) : QString::number(v);
            lastWasHour = false;
        } else if (lc == 'd') {
            n = run('d');
            out += n >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QChar('0'))
                          : QString::number(d.day());
            lastWasHour = false;
        } else if (lc == 'h') {
            n = run('h');
            out += n >= 2 ? QStringLiteral("%1").arg(t.hour(), 2, 10, QChar('0'))
                          : QString::number(t.hour());
            lastWasHour = true;
        } else if (lc == 'n') {
            n = run('n');
            out += QStringLiteral("%1").arg(t.minute(), 2, 10, QChar('0'));
            lastWasHour = false;
        } else if (lc == 's') {
            n = run('s');
            out += QStringLiteral("%1").arg(t.second(), 2, 10, QChar('0'));
            lastWasHour = false;
        } else {
            // Literals such as the colon leave lastWasHour alone, which is how the mm in hh:mm is
            // still read as minutes. A capital M is the month even there.
            out += c;
            n = 1;
        }
        i += n;
    }
    return out;
}

namespace {

// Null until a rule is set; presentedText then returns the text unchanged.
TextPresentation textPresentation = nullptr;

} // namespace

void setTextPresentation(TextPresentation rule) {
    textPresentation = rule;
}

QString presentedText(const QString &stored) {
    return textPresentation ? textPresentation(stored) : stored;
}

QString displayText(const QVariant &value, const QString &pattern) {
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return pattern.isEmpty() ? plainNumber(value.toDouble())
                                 : formatFloat(pattern, value.toDouble());
    // A plain date ignores the pattern and keeps this one form.
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime:
        return pattern.isEmpty()
                   ? value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                   : formatDateTime(pattern, value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace db
