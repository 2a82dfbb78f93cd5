/*
 * Splits a double into decimal digits and a point position, and rounds those digits as text, so no
 * binary arithmetic disturbs the result. toDecimal() produces the digits and roundDecimal() cuts
 * them into integer and fraction strings. The sign stays in Decimal, and the caller has to add it.
 */
#include "platform/db/Decimal.h"

#include <QLocale>

namespace db::detail {

Decimal toDecimal(double value) {
    Decimal d;
    if (value < 0) {
        d.negative = true;
        value = -value;
    }
    // Scientific shortest form: d.ddddde±x
    QString s = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const int e = s.indexOf('e');
    QString mant = s.left(e);
    const int exp = s.mid(e + 1).toInt();
    mant.remove('.');
    d.digits = mant;
    // 150 is written 1.5e+02, which gives digits "15" and pointPos 3; 0.05 gives "5" and -1.
    d.pointPos = exp + 1;
    if (value == 0) {
        d.digits = QStringLiteral("0");
        d.pointPos = 1;
    }
    return d;
}

void roundDecimal(const Decimal &d, int decimals, bool halfEven, QString &intPart,
                  QString &fracPart) {
    // Lay the digits out on a fixed grid: integer digits, then `decimals` fraction digits, then
    // the rest that decides the rounding.
    QString all = d.digits;
    int point = d.pointPos;
    // Puts zeros in front until one integer digit exists: "5" with point -1 becomes "005" with
    // point 1.
    if (point <= 0) {
        all = QString(-point + 1, '0') + all;
        point = 1;
    }
    if (all.size() < point)
        all += QString(point - all.size(), '0');
    const int keep = point + decimals;
    QString kept = all.left(keep);
    if (kept.size() < keep)
        kept += QString(keep - kept.size(), '0');
    const QString rest = all.mid(keep);
    bool roundUp = false;
    if (!rest.isEmpty()) {
        const QChar first = rest.at(0);
        if (first > '5') {
            roundUp = true;
        } else if (first == '5') {
            bool beyond = false;
            for (int i = 1; i < rest.size(); ++i)
                if (rest.at(i) != '0')
                    beyond = true;
            // An exact half goes to the even neighbour or up: 2.5 without decimals gives 2 with
            // halfEven, otherwise 3.
            if (beyond || !halfEven)
                roundUp = true;
            else
                roundUp = kept.isEmpty() ? false : ((kept.back().digitValue() % 2) == 1);
        }
    }
    if (roundUp) {
        int i = kept.size() - 1;
        while (i >= 0) {
            if (kept[i] == '9') {
                kept[i] = '0';
                --i;
            } else {
                kept[i] = QChar(kept[i].unicode() + 1);
                break;
            }
        }
        // The carry ran past the first digit: 9.99 to one decimal goes from "99" to "100", and the
        // point moves to 2.
        if (i < 0) {
            kept.prepend('1');
            ++point;
        }
    }
    intPart = kept.left(point);
    fracPart = kept.mid(point);
    int nz = 0;
    while (nz < intPart.size() - 1 && intPart[nz] == '0')
        ++nz;
    intPart = intPart.mid(nz);
    if (intPart.isEmpty())
        intPart = QStringLiteral("0");
}

} // namespace db::detail
