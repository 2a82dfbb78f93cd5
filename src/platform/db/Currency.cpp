#include "platform/db/Currency.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"

#include <cmath>

namespace db {

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    if (value == 0)
        return 0;
    // Most values (every stored amount) already have no more decimals than asked: the double
    // nearest to a whole number of units is its own rounding, and the text route below is slow.
    // The test is exact while the scaled value stays below 2^52, where doubles still hold every
    // whole number and half; balances summed over all partners reach well past a billion.
    static constexpr double scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimals >= 0 && decimals <= 8) {
        const double scale = scales[decimals];
        if (std::fabs(value) * scale < 4.5e15 && std::nearbyint(value * scale) / scale == value)
            return value;
    }
    QString ip, fp;
    const detail::Decimal d = detail::toDecimal(value);
    detail::roundDecimal(d, decimals, true, ip, fp);
    const double r = (ip + '.' + fp).toDouble();
    return (d.negative && r != 0) ? -r : r;
}

namespace {

[[noreturn]] void outOfRange() {
    throw DbError(QStringLiteral("金额超出允许的范围"), DbError::kOutOfRange);
}

Currency checked(std::int64_t units) {
    if (units > Currency::kMaxUnits || units < -Currency::kMaxUnits)
        outOfRange();
    return Currency::fromUnits(units);
}

} // namespace

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value) || std::fabs(value) > double(kMaxUnits) / 10000.0 + 1)
        outOfRange();
    QString ip, fp;
    const detail::Decimal d = detail::toDecimal(value);
    detail::roundDecimal(d, 4, true, ip, fp);
    const std::int64_t units = (ip + fp).toLongLong();
    return checked(d.negative ? -units : units);
}

Currency &Currency::operator+=(Currency o) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(units_, o.units_, &sum))
        outOfRange();
    *this = checked(sum);
    return *this;
}

Currency &Currency::operator-=(Currency o) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(units_, o.units_, &difference))
        outOfRange();
    *this = checked(difference);
    return *this;
}

bool Currency::parse(const QString &text, Currency &out) {
    QString t = text.trimmed();
    t.remove(',');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return false;
    out = fromDouble(v);
    return true;
}

QString Currency::toString() const {
    const std::int64_t a = units_ < 0 ? -units_ : units_;
    QString s = QString::number(a / 10000);
    QString frac = QStringLiteral("%1").arg(a % 10000, 4, 10, QChar('0'));
    while (frac.endsWith('0'))
        frac.chop(1);
    if (!frac.isEmpty())
        s += '.' + frac;
    return units_ < 0 ? '-' + s : s;
}

Currency Currency::operator*(double factor) const {
    // Multiply in decimal terms: the product of a money value and a quantity, rounded once.
    return fromDouble(toDouble() * factor);
}

} // namespace db
