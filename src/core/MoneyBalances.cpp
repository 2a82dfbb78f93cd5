/*
 * Describes as data which saved documents change a partner's or an account's balance, and turns
 * these tables into SQL. Each table entry becomes one SELECT of a name and a signed amount;
 * grouped joins them and sums per name. The opening amount is not part of the result:
 * openingColumn and partnerKind tell the caller where to find it. The tables are static and built
 * on first use, so the references returned stay valid.
 */
#include "core/MoneyBalances.h"

#include "core/Settlement.h"

#include <QStringList>

namespace balances {

int partnerKind(PartnerSide side) {
    return side == PartnerSide::Receivable || side == PartnerSide::SalesUninvoiced ? 1 : 0;
}

QString openingColumn(PartnerSide side) {
    return side == PartnerSide::Receivable || side == PartnerSide::Payable
               ? QStringLiteral("F_BegPrice")
               : QStringLiteral("F_KPprice");
}

const std::vector<PartnerMovement> &partnerMovements(PartnerSide side) {
    // Deliveries (-2) raise what a client owes and returns (2) lower it, as the header's sign
    // says; receipts lower it by the money received. On the supplier side receipts of goods
    // (1) raise it, returns (-1) and payments lower it.
    // The stock documents are those that customer receipts and supplier payments settle.
    using settlement::TSide;
    // Stock entries keep credit false and money entries set it, which decides how periodFigure
    // reads them. The processing kinds have an entry of their own because they alone need
    // activePartnerOnly set and onStatement cleared.
    static const std::vector<PartnerMovement> receivable{
        {"DepotM", "m.F_Client", settlement::tradeKinds(TSide::Sales),
         settlement::signedTotalSql(TSide::Sales), false, false},
        {"DepotM",
         "m.F_Client",
         {settlement::processingKind(TSide::Sales)},
         settlement::signedTotalSql(TSide::Sales),
         false,
         true,
         {},
         false},
        {"cashPayM", "m.F_Client", {1, 8}, "-m.F_SKprice * m.F_OperFlag", true, false},
    };
    // A payment of 80 stored with F_OperFlag -1 changes the balance by -80. Its period figure is
    // F_SKprice as stored, 80, because periodCredit is given.
    static const std::vector<PartnerMovement> payable{
        {"DepotM", "m.F_Client", settlement::tradeKinds(TSide::Purchase),
         settlement::signedTotalSql(TSide::Purchase), false, false},
        {"DepotM",
         "m.F_Client",
         {settlement::processingKind(TSide::Purchase)},
         settlement::signedTotalSql(TSide::Purchase),
         false,
         true,
         {},
         false},
        {"cashPayM",
         "m.F_Client",
         {-1, -8},
         "m.F_SKprice * m.F_OperFlag",
         true,
         false,
         "m.F_SKprice"},
    };
    // The leading minus turns the header's sign round for sales: a total of 100 with F_OperFlag -1
    // adds 100 to what is still to be invoiced. An invoice of 60 then takes 60 off, leaving 40.
    static const std::vector<PartnerMovement> salesUninvoiced{
        {"DepotM", "m.F_Client", {2, -2, 9, -9}, "-m.F_TotalPrice * m.F_OperFlag", false, false},
        {"KPdepotM", "m.F_cltName", {1}, "-m.F_KPprice", true, false},
    };
    static const std::vector<PartnerMovement> purchaseUninvoiced{
        {"DepotM", "m.F_Client", {1, -1, 8, -8}, "m.F_TotalPrice * m.F_OperFlag", false, false},
        {"KPdepotM", "m.F_cltName", {-1}, "-m.F_KPprice", true, false},
    };
    switch (side) {
    case PartnerSide::Receivable:
        return receivable;
    case PartnerSide::Payable:
        return payable;
    case PartnerSide::SalesUninvoiced:
        return salesUninvoiced;
    case PartnerSide::PurchaseUninvoiced:
        break;
    }
    return purchaseUninvoiced;
}

// The brackets are needed: "-" put directly before "-m.F_KPprice" would give "--", which starts an
// SQL comment. They also make the minus cover the whole expression.
QString periodFigure(const PartnerMovement &movement) {
    if (!movement.credit)
        return movement.amount;
    return movement.periodCredit.isEmpty() ? "-(" + movement.amount + ")" : movement.periodCredit;
}

QString kindList(const QList<int> &kinds) {
    QStringList out;
    for (int k : kinds)
        out << QString::number(k);
    return out.join(", ");
}

namespace {

// UNION ALL keeps equal rows. With a plain UNION, two receipts of 100 from the same partner would
// count once.
QString grouped(const QStringList &parts) {
    return "SELECT F_Unit, sum(F_Amount) AS F_Amount FROM (" + parts.join(" UNION ALL ") +
           ") GROUP BY F_Unit";
}

} // namespace

QString partnerMovementsSql(PartnerSide side, const QString &condition) {
    // The brackets keep an OR inside the condition from reaching past the test of F_Flag that it
    // is joined to.
    const QString extra = condition.isEmpty() ? QString() : " AND (" + condition + ")";
    QStringList parts;
    // One arg call fills the five places in a single pass, so a "%1" inside the condition stays as
    // it is. The flags activePartnerOnly and onStatement are not applied here; the caller's
    // condition and the kinds choose the rows.
    for (const PartnerMovement &p : partnerMovements(side))
        parts << QStringLiteral("SELECT %1 AS F_Unit, %2 AS F_Amount FROM %3 m "
                                "WHERE m.F_Flag IN (%4)%5")
                     .arg(p.partnerColumn, p.amount, p.table, kindList(p.kinds), extra);
    return grouped(parts);
}

const std::vector<AccountMovement> &accountMovements() {
    // A transfer matches two entries: 500 moved adds 500 to F_Account through "> 1" and takes 500
    // from F_OutAccount through "= 2". The tests on F_Account must not overlap, or a document
    // would count twice for that account.
    static const std::vector<AccountMovement> movements{
        {"m.F_Account", "= 1", "m.F_SKprice", +1},
        // Transfers in, other income and advance receipts.
        {"m.F_Account", "> 1", "m.F_TotalPrice", +1},
        {"m.F_Account", "= -1", "m.F_SKprice", -1},
        // Other expense and advance payments.
        {"m.F_Account", "IN (-4, -8)", "m.F_TotalPrice", -1},
        {"m.F_OutAccount", "= 2", "m.F_TotalPrice", -1},
    };
    return movements;
}

QString accountMovementsSql(const QString &condition) {
    const QString extra = condition.isEmpty() ? QString() : " AND (" + condition + ")";
    QStringList parts;
    // The sign is pasted in front of money as text without brackets, so money must stay a single
    // column; of a sum only the first term would be negated.
    for (const AccountMovement &a : accountMovements())
        parts << QStringLiteral("SELECT %1 AS F_Unit, %2%3 AS F_Amount FROM cashPayM m "
                                "WHERE m.F_Flag %4%5")
                     .arg(a.accountColumn, a.sign < 0 ? "-" : "", a.money, a.kinds, extra);
    return grouped(parts);
}

} // namespace balances
