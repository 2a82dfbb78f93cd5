#include "platform/db/Currency.h"

#include "platform/db/Decimal.h"

#include <cmath>

namespace db {

double roundHalfEven(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    QString ip, fp;
    const detail::Decimal d = detail::toDecimal(value);
    detail::roundDecimal(d, decimals, true, ip, fp);
    const double r = (ip + '.' + fp).toDouble();
    return (d.negative && r != 0) ? -r : r;
}

Currency Currency::fromDouble(double value) {
    if (!std::isfinite(value))
        return Currency();
    QString ip, fp;
    const detail::Decimal d = detail::toDecimal(value);
    detail::roundDecimal(d, 4, true, ip, fp);
    const std::int64_t units = (ip + fp).toLongLong();
    return fromUnits(d.negative ? -units : units);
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
