/*
 * Closes a period in one transaction. Stock, partner and account figures are summed into tempDepot
 * and tempUnit, written as opening figures, and then the documents behind them are deleted. That
 * order matters, since the sums are read from the very documents the deletion removes. tempDepot
 * stays filled until the end, when the stock is counted again and compared with it; tempUnit is
 * refilled for each partner side and again for the accounts.
 */
#include "core/CarryForward.h"

#include "core/MoneyBalances.h"
#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

namespace carry {

namespace {

using balances::PartnerSide;

// Dates are compared as yyyy-MM-dd text, which sorts in the order of the days. The condition calls
// the header table m, so the movement queries it is handed to must use that alias.
const QString UpToCutOff = QStringLiteral("m.F_MakeDate <= :ToDate");

// The stock of every depot and goods at the cut-off into tempDepot: F_End the quantity,
// F_endPrice the cost value, F_outPrice the value at line amounts; then valued as the costing
// mode values stock, F_beginPrice the unit price.
void CountStock(db::Connection &c, const db::Params &p, int costMode) {
    db::exec(QStringLiteral("DELETE FROM tempDepot"), {}, c);
    stock::RuleOptions o;
    o.toDate = true;
    db::exec("INSERT INTO tempDepot (F_Depot, F_GoodCode, F_End, F_endPrice, F_Out, F_outPrice) "
             "SELECT Depot, GoodCode, Qty, Cost, Qty, Money FROM (" +
                 stock::totalsSql(o) + ")",
             p, c);
    // A quantity of 0 is divided by 1, so the price never becomes null: F_End 4 worth 50 gives
    // 12.5, F_End 0 worth 3 gives 3.
    const QString perUnit = QStringLiteral("/ (CASE WHEN F_End = 0 THEN 1 ELSE F_End END)");
    switch (costMode) {
    case cmFixedPrice:
        db::exec(QStringLiteral(
                     "UPDATE tempDepot SET F_beginPrice = coalesce((SELECT g.F_EnterPrice FROM "
                     "t_goods g WHERE g.F_Code = tempDepot.F_GoodCode), 0)"),
                 {}, c);
        // A statement of its own: within a single UPDATE this expression would still read the
        // F_beginPrice from before it.
        db::exec(QStringLiteral("UPDATE tempDepot SET F_endPrice = F_beginPrice * F_End"), {}, c);
        break;
    case cmAverageCost:
        db::exec("UPDATE tempDepot SET F_beginPrice = F_outPrice " + perUnit +
                     ", F_endPrice = F_outPrice",
                 {}, c);
        break;
    default:
        db::exec("UPDATE tempDepot SET F_beginPrice = F_endPrice " + perUnit, {}, c);
        break;
    }
}

// Depot and goods are matched as two values: joined into one text, depot "A1" with goods "23"
// would replace depot "A" with goods "123".
void ReplaceOpeningStock(db::Connection &c) {
    // IS matches a null depot or goods code with a null one, which = would not. Opening rows
    // without a counterpart in tempDepot stay; the others are replaced and not added to, as F_End
    // is the whole stock and not just a movement.
    db::exec(QStringLiteral("DELETE FROM t_begDept WHERE EXISTS (SELECT 1 FROM tempDepot k "
                            "WHERE k.F_Depot IS t_begDept.F_Depot "
                            "AND k.F_GoodCode IS t_begDept.F_GoodCode)"),
             {}, c);
    db::exec(QStringLiteral("INSERT INTO t_begDept (F_Depot, F_GoodCode, F_Amount, F_Price, "
                            "F_totalPrice) SELECT F_Depot, F_GoodCode, F_End, F_beginPrice, "
                            "F_endPrice FROM tempDepot"),
             {}, c);
}

// The side's balance changes up to the cut-off, per partner name, into tempUnit.
void CountPartnerSide(db::Connection &c, const db::Params &p, PartnerSide side) {
    db::exec(QStringLiteral("DELETE FROM tempUnit"), {}, c);
    db::exec("INSERT INTO tempUnit (F_Unit, F_Begin, F_Flag) SELECT F_Unit, F_Amount, 1 FROM (" +
                 balances::partnerMovementsSql(side, UpToCutOff) + ")",
             p, c);
}

// Less than half of 0.01 counts as a rounding remainder: 0.004 is passed over, -0.01 is not.
const QString Moved = QStringLiteral("abs(u.F_Begin) >= 0.005");

// Reads the side that CountPartnerSide last put into tempUnit. Blank names are not listed. Name
// and F_operFlag must both match, so a name held only by a row of the other kind is listed.
QStringList PartnersWithoutRow(db::Connection &c, PartnerSide side) {
    QStringList out;
    db::Statement q(QStringLiteral("SELECT u.F_Unit FROM tempUnit u WHERE %1 "
                                   "AND trim(coalesce(u.F_Unit, '')) <> '' AND NOT EXISTS "
                                   "(SELECT 1 FROM t_client t WHERE t.F_Name = u.F_Unit "
                                   "AND t.F_operFlag = :Kind) ORDER BY u.F_Unit")
                        .arg(Moved),
                    {{QStringLiteral("Kind"), balances::partnerKind(side)}}, c);
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// A name and side held by several rows shows their sum: the change goes to the first row.
void AddToPartners(db::Connection &c, PartnerSide side) {
    const QString column = balances::openingColumn(side);
    db::exec(QStringLiteral("UPDATE t_client SET %1 = %1 + (SELECT sum(u.F_Begin) FROM tempUnit u "
                            "WHERE u.F_Unit = t_client.F_Name) "
                            "WHERE F_operFlag = :Kind AND EXISTS (SELECT 1 FROM tempUnit u "
                            "WHERE u.F_Unit = t_client.F_Name) AND F_ID = (SELECT min(t.F_ID) "
                            "FROM t_client t WHERE t.F_Name = t_client.F_Name "
                            "AND t.F_operFlag = :Kind)")
                 .arg(column),
             {{QStringLiteral("Kind"), balances::partnerKind(side)}}, c);
}

void AddToAccounts(db::Connection &c, const db::Params &p) {
    db::exec(QStringLiteral("DELETE FROM tempUnit"), {}, c);
    db::exec("INSERT INTO tempUnit (F_Unit, F_Begin, F_Flag) SELECT F_Unit, F_Amount, 1 FROM (" +
                 balances::accountMovementsSql(UpToCutOff) + ")",
             p, c);
    // Only the row with the lowest F_ID among accounts of one name takes the change: an opening of
    // 100 with movements of 30 and -50 becomes 80.
    db::exec(QStringLiteral("UPDATE t_Account SET F_BegPrice = F_BegPrice + (SELECT "
                            "sum(u.F_Begin) FROM tempUnit u WHERE u.F_Unit = t_Account.F_Name) "
                            "WHERE EXISTS (SELECT 1 FROM tempUnit u "
                            "WHERE u.F_Unit = t_Account.F_Name) AND F_ID = (SELECT min(a.F_ID) "
                            "FROM t_Account a WHERE a.F_Name = t_Account.F_Name)"),
             {}, c);
}

// The lines of the headers dated up to the cut-off, then the headers.
void DeleteDocuments(db::Connection &c, const db::Params &p, const QString &head,
                     const QString &lines, const QString &headerCondition = QString()) {
    // Used for both deletions; the lines go first because they are found through their headers.
    // headerCondition has to bring its own leading AND.
    const QString which = "F_MakeDate <= :ToDate" + headerCondition;
    db::exec(QStringLiteral("DELETE FROM %1 WHERE F_Code IN (SELECT F_Code FROM %2 WHERE %3)")
                 .arg(lines, head, which),
             p, c);
    db::exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(head, which), p, c);
}

// After the deletions the stock at the cut-off must be the opening stock just written.
void CheckStock(db::Connection &c, const db::Params &p) {
    stock::RuleOptions o;
    o.toDate = true;
    // Stock without a row in tempDepot is held against 0. The 1e-6 leaves room for floating-point
    // sums: 12.5 against 12.5000004 passes, against 12.51 it does not.
    const qint64 wrong =
        db::scalar("SELECT count(*) FROM (" + stock::totalsSql(o) +
                       ") s LEFT JOIN tempDepot k ON k.F_Depot IS s.Depot AND k.F_GoodCode IS "
                       "s.GoodCode WHERE abs(s.Qty - coalesce(k.F_End, 0)) > 1e-6",
                   p, c)
            .toLongLong();
    if (wrong > 0)
        throw db::DbError(
            QStringLiteral("结转后有 %1 个仓库货品的库存与结转前不符，已撤销结转。").arg(wrong));
}

} // namespace

Result CarryForward(db::Connection &c, const QDate &cutOff, int costMode,
                    const Progress &progress) {
    auto step = [&](int stage, int position) {
        if (progress)
            progress(stage, position);
    };
    const db::Params p{{QStringLiteral("ToDate"), cutOff.toString(QStringLiteral("yyyy-MM-dd"))}};
    const PartnerSide sides[] = {PartnerSide::Payable, PartnerSide::Receivable,
                                 PartnerSide::PurchaseUninvoiced, PartnerSide::SalesUninvoiced};
    Result r;
    db::Transaction t(c);
    // A trial count before any opening figure is touched: one name without a row ends the run
    // here, with nothing committed and done still false.
    for (PartnerSide side : sides) {
        CountPartnerSide(c, p, side);
        r.partnersWithoutRecord << PartnersWithoutRow(c, side);
    }
    r.partnersWithoutRecord.removeDuplicates();
    if (!r.partnersWithoutRecord.isEmpty())
        return r;
    step(1, 1);

    CountStock(c, p, costMode);
    step(1, 9);
    ReplaceOpeningStock(c);
    step(1, 11);
    int position = 11;
    // The sides are counted again, because tempUnit holds one at a time and the trial count left
    // only the last. The position climbs from 11 to 35 in steps of 6.
    for (PartnerSide side : sides) {
        CountPartnerSide(c, p, side);
        AddToPartners(c, side);
        step(1, position += 6);
    }
    AddToAccounts(c, p);
    step(2, 37);

    // Stock documents go before the orders: lines of the closed period still in depotD would
    // otherwise keep the orders they name from being deleted.
    DeleteDocuments(c, p, QStringLiteral("DepotM"), QStringLiteral("depotD"));
    // An order named as the source of a line that stays stays with its lines.
    DeleteDocuments(c, p, QStringLiteral("ddDepotM"), QStringLiteral("ddDepotD"),
                    QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM depotD d "
                                   "WHERE d.F_JHcode = ddDepotM.F_Code)"));
    step(3, 40);
    DeleteDocuments(c, p, QStringLiteral("cashPayM"), QStringLiteral("cashPayD"));
    step(4, 41);
    DeleteDocuments(c, p, QStringLiteral("KPdepotM"), QStringLiteral("KPdepotD"));
    step(5, 43);
    // Has to run before the commit, so that its exception leaves the deletions and the new opening
    // figures uncommitted.
    CheckStock(c, p);
    t.commit();
    step(6, 44);
    r.done = true;
    return r;
}

} // namespace carry
