// Stock quantity, cost price and the last prices of the data module. Nothing is cached: every
// call reads the saved documents as they are now.
#include "core/DataModule.h"

#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace {

struct StockTotals {
    double qty = 0;
    double money = 0;
    double cost = 0;
};

// The rule's three totals (or, qtyOnly, the quantity alone) for one goods in one depot, in one
// statement. A document number that is blank after trimming excludes nothing: a new document is
// not saved yet.
StockTotals stockTotals(db::Connection &conn, const QString &depot, const QString &goodCode,
                        const QString &excludeDocCode, bool qtyOnly = false) {
    static const auto sqlFor = [](bool exclude, bool qty) {
        stock::RuleOptions o;
        o.oneGoods = true;
        o.oneDepot = true;
        o.excludeDoc = exclude;
        return qty ? stock::qtySql(o) : stock::sumSql(o);
    };
    // By whether a number is excluded, then whether the quantity alone is read.
    static const QString sqls[2][2] = {{sqlFor(false, false), sqlFor(false, true)},
                                       {sqlFor(true, false), sqlFor(true, true)}};

    const QString exclude = excludeDocCode.trimmed();
    db::Params params{{QStringLiteral("GoodCode"), goodCode}, {QStringLiteral("Depot"), depot}};
    if (!exclude.isEmpty())
        params.emplace_back(QStringLiteral("ExcludeDoc"), exclude);
    db::Statement q(sqls[!exclude.isEmpty()][qtyOnly], params, conn);
    StockTotals t;
    if (q.next()) {
        t.qty = q.value(0).toDouble();
        if (!qtyOnly) {
            t.money = q.value(1).toDouble();
            t.cost = q.value(2).toDouble();
        }
    }
    return t;
}

// The sums add doubles in no fixed order, so a stock that came back to zero may keep a residue
// such as 1e-17; dividing by it would give an absurd cost. Quantities carry far fewer decimals.
bool isZeroQty(double qty) {
    return std::fabs(qty) < 5e-10;
}

// The price of the newest line (greatest F_ID) of a document kind for a goods, optionally only
// from one partner; lines of every depot and date count. 0 without an earlier line.
double newestLinePrice(TdmData &dm, const QString &header, const QString &lines,
                       const QString &goodCode, const QString &partnerName, int docFlag) {
    const int mode = session().PriceRecallMode;
    if (mode != pmLastPrice && mode != pmLastPartnerPrice)
        return 0;
    const bool byPartner = mode == pmLastPartnerPrice;
    const QString sql =
        QStringLiteral("SELECT d.F_Price FROM %1 m JOIN %2 d ON m.F_Code = d.F_Code "
                       "WHERE m.F_Flag = :DocFlag%3 AND d.F_GoodCode = :GoodCode "
                       "ORDER BY d.F_ID DESC LIMIT 1")
            .arg(header, lines,
                 byPartner ? QStringLiteral(" AND m.F_Client = :PartnerName") : QString());
    db::Params params{{QStringLiteral("DocFlag"), docFlag}, {QStringLiteral("GoodCode"), goodCode}};
    if (byPartner)
        params.emplace_back(QStringLiteral("PartnerName"), partnerName);
    return dm.LookupFloat(sql, params);
}

} // namespace

double TdmData::StockQty(const QString &depot, const QString &goodCode,
                         const QString &excludeDocCode) {
    return stockTotals(ADOcnn(), depot, goodCode, excludeDocCode, true).qty;
}

// Fixed price: the goods' purchase price. Moving weighted average: the cost amounts fixed on the
// lines over the quantity. Average cost: the line amounts over the quantity. Without stock the
// goods' purchase price serves in every mode; a negative stock divides as it is.
double TdmData::CostPrice(const QString &depot, const QString &goodCode,
                          const QString &excludeDocCode) {
    const int mode = session().CostMode;
    StockTotals t;
    if (mode != cmFixedPrice)
        t = stockTotals(ADOcnn(), depot, goodCode, excludeDocCode);
    if (isZeroQty(t.qty)) {
        const QVariant price =
            db::scalar(QStringLiteral("SELECT F_EnterPrice FROM t_goods WHERE F_Code = :GoodCode"),
                       {{QStringLiteral("GoodCode"), goodCode}}, ADOcnn());
        return price.toDouble();
    }
    return mode == cmMovingAverage ? t.cost / t.qty : t.money / t.qty;
}

double TdmData::LastPrice(const QString &goodCode, const QString &partnerName, int docFlag) {
    return newestLinePrice(*this, QStringLiteral("DepotM"), QStringLiteral("depotD"), goodCode,
                           partnerName, docFlag);
}

double TdmData::LastOrderPrice(const QString &goodCode, const QString &partnerName, int docFlag) {
    return newestLinePrice(*this, QStringLiteral("ddDepotM"), QStringLiteral("ddDepotD"), goodCode,
                           partnerName, docFlag);
}
