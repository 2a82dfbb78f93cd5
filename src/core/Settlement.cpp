/*
 * Works out what is left to settle of a stock document. The kinds of each side decide which DepotM
 * rows count, the sign makes goods moved add and returns subtract, and itemsSql joins both with
 * the settlement lines into one query. openItemsSql and remainder share that query, so a list of
 * open items and a check of a single document round alike.
 */
#include "core/Settlement.h"

#include "core/DocKinds.h"
#include "platform/db/Statement.h"

#include <QStringList>

namespace settlement {

const QList<int> &tradeKinds(TSide side) {
    static const QList<int> purchase{1, -1}, sales{2, -2};
    return side == TSide::Purchase ? purchase : sales;
}

int processingKind(TSide side) {
    return side == TSide::Purchase ? 8 : -9;
}

// Gives 1, -1, 8 for purchases and 2, -2, -9 for sales. No kind is in both lists, so sideOf finds
// at most one side.
QList<int> settledKinds(TSide side) {
    return tradeKinds(side) + QList<int>{processingKind(side)};
}

// Leaves side untouched when it returns false, so callers must test the result first.
bool sideOf(int flag, TSide &side) {
    for (TSide s : {TSide::Purchase, TSide::Sales})
        if (settledKinds(s).contains(flag)) {
            side = s;
            return true;
        }
    return false;
}

// Sales flip the sign of F_OperFlag: with alias m the text is "m.F_TotalPrice * -m.F_OperFlag".
QString signedTotalSql(TSide side, const QString &alias) {
    return QStringLiteral("%1.F_TotalPrice * %2%1.F_OperFlag")
        .arg(alias, side == TSide::Purchase ? QString() : QStringLiteral("-"));
}

QString lineTable(TBy by) {
    return by == TBy::Money ? QStringLiteral("cashPayD") : QStringLiteral("KPdepotD");
}

bool settles(TDocKind kind, TSide &side, TBy &by) {
    static const struct {
        TDocKind kind;
        TSide side;
        TBy by;
    } kinds[] = {{TDocKind::dkSupplierPayment, TSide::Purchase, TBy::Money},
                 {TDocKind::dkPurchaseInvoice, TSide::Purchase, TBy::Invoice},
                 {TDocKind::dkCustomerReceipt, TSide::Sales, TBy::Money},
                 {TDocKind::dkSalesInvoice, TSide::Sales, TBy::Invoice}};
    for (const auto &k : kinds)
        if (k.kind == kind) {
            side = k.side;
            by = k.by;
            return true;
        }
    return false;
}

namespace {

QString kindList(const QList<int> &kinds) {
    QStringList out;
    for (int k : kinds)
        out << QString::number(k);
    return out.join(QStringLiteral(", "));
}

// Per document of the side meeting condition: its signed total and, by the settlement lines'
// index, what they settle of it; rounded once, the remainder from the rounded figures.
QString itemsSql(TSide side, TBy by, const QString &condition, const QString &excluding) {
    // The coalesce makes a document without settlement lines count as 0 settled instead of giving
    // a null remainder. With a total of 100 and lines of 30.5, the remainder is 69.5.
    return QStringLiteral("select d.F_Code as F_Code, d.Total as Total, d.Settled as Settled, "
                          "round_even(d.Total - d.Settled, 4) as Remainder from ("
                          "select m.F_Code as F_Code, round_even(Sum(%1), 4) as Total, "
                          "round_even(coalesce((select Sum(s.F_TotalPrice) from %2 s "
                          "where s.F_CGDCode = m.F_Code%5), 0), 4) as Settled "
                          "from DepotM m where m.F_Flag in (%3) and (%4) group by m.F_Code) d")
        .arg(signedTotalSql(side), lineTable(by), kindList(settledKinds(side)), condition,
             excluding);
}

} // namespace

QString openItemsSql(TSide side, TBy by, const QString &condition) {
    // Remainder is a computed column, so it is filtered from outside. Negative remainders are
    // kept.
    return QStringLiteral("select * from (%1) where Remainder <> 0")
        .arg(itemsSql(side, by, condition, QString()));
}

TRemainder remainder(TBy by, const QString &code, const QString &excluded) {
    const QVariant flag =
        db::scalar(QStringLiteral("select F_Flag from DepotM where F_Code = :Code"),
                   {{QStringLiteral("Code"), code}});
    TSide side;
    if (!flag.isValid() || !sideOf(flag.toInt(), side))
        return {};
    db::Params params{{QStringLiteral("Code"), code}};
    QString excluding;
    // When a payment that settles 40 of 100 is edited, leaving out its own lines gives 100 left
    // instead of 60. The parameter is added only together with the text that names it.
    if (!excluded.isEmpty()) {
        excluding = QStringLiteral(" and s.F_Code <> :Excluded");
        params.push_back({QStringLiteral("Excluded"), excluded});
    }
    db::Statement q(itemsSql(side, by, QStringLiteral("m.F_Code = :Code"), excluding), params);
    // Column 3 is Remainder, so the column order in itemsSql must stay as it is.
    return {true, q.next() ? q.value(3).toDouble() : 0.0};
}

} // namespace settlement
