/*
 * Holds the one Session object, created at the first call of session(), and derives display
 * formats, the price-recall mode and picture kinds.
 */
#include "core/Session.h"

#include <QFileInfo>

Session &session() {
    static Session s;
    return s;
}

namespace {
// Prices and amounts always show two decimals and then as many as are significant.
QString moneyFormat(int decimals) {
    QString f = QStringLiteral(",0.");
    // Four decimals give ",0.00##".
    for (int i = 1; i <= decimals; ++i)
        f += i <= 2 ? '0' : '#';
    return f;
}
} // namespace

void BuildDisplayFormats() {
    Session &s = session();
    // A negative count is taken as 0; three decimals give "0.###".
    s.QtyFormat = QStringLiteral("0.") + QString(std::max(0, s.QtyDecimals), '#');
    s.PriceFormat = moneyFormat(s.PriceDecimals);
    s.AmountFormat = moneyFormat(s.AmountDecimals);
}

int DerivePriceRecallMode(bool showLastPrice, bool showLastClientPrice) {
    // The last price wins when both options are on.
    if (showLastPrice)
        return pmLastPrice;
    if (showLastClientPrice)
        return pmLastPartnerPrice;
    return pmDefaultPrice;
}

int ImageKind(const QString &fileName) {
    // The part after the last dot counts, in either case: "a.b.JPG" gives 2.
    const QString ext = QFileInfo(fileName).suffix().toLower();
    if (ext == QLatin1String("bmp"))
        return 1;
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return 2;
    if (ext == QLatin1String("gif"))
        return 3;
    return 0;
}
