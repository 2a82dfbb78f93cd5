#pragma once

#include <QString>

#include <cstdint>

namespace db::detail {

// The decimal digits of a double as its shortest round-trip text shows them, so that rounding
// works on the number a person typed (1.005 rounds up, not down as its binary value would).
struct Decimal {
    bool negative = false;
    QString digits;   // no leading zeros except a lone "0"
    int pointPos = 0; // digits before the decimal point (may be <= 0 or > digits.size())
};

Decimal toDecimal(double value);
// Rounds to the given number of decimals; halfEven false rounds half away from zero. Returns
// the integer and fraction digit strings (fraction exactly `decimals` long).
void roundDecimal(const Decimal &d, int decimals, bool halfEven, QString &intPart,
                  QString &fracPart);

} // namespace db::detail
