#pragma once

#include <QList>
#include <QString>

#include <vector>

// What moves the money balances: of a partner (owed by a client, owed to a supplier, goods not
// yet invoiced) and of a money account. Balances are never stored; they are the opening amount of
// the master row plus these movements of the saved documents, audited or not. One table per
// balance, read by every window and service that shows or carries a balance.
namespace balances {

enum class PartnerSide {
    Receivable,         // clients (t_client F_operFlag 1), opening F_BegPrice
    Payable,            // suppliers (F_operFlag 0), opening F_BegPrice
    SalesUninvoiced,    // clients, opening F_KPprice
    PurchaseUninvoiced, // suppliers, opening F_KPprice
};

// t_client F_operFlag of the side's partners.
int partnerKind(PartnerSide side);
// The t_client column holding the side's opening amount.
QString openingColumn(PartnerSide side);

// One source of movements of a side: the documents of some kinds of one header table m, the
// partner they name, and the signed amount each adds to the balance.
struct PartnerMovement {
    QString table;         // DepotM, cashPayM or KPdepotM
    QString partnerColumn; // m.F_Client or m.F_cltName
    QList<int> kinds;      // m.F_Flag
    QString amount;        // the balance change, an expression over m
    // A debit raises the balance in the period view, a credit (a payment, a receipt, an
    // invoice) settles it: its period figure is -amount.
    bool credit = false;
    // Counted in the summaries only for an active partner of the side (the kinds that a
    // processing partner of the other side may carry too).
    bool activePartnerOnly = false;
    // The period figure of a credit when it is not -amount (a supplier's payments count their
    // money unsigned, whatever sign is stored).
    QString periodCredit = {};
    // On a partner's account statement: the processing kinds are left to the ledgers.
    bool onStatement = true;
};
const std::vector<PartnerMovement> &partnerMovements(PartnerSide side);

// SELECT F_Unit (the partner name), F_Amount (the summed balance change) of the side's
// documents meeting condition (over m; empty = all), grouped by partner.
QString partnerMovementsSql(PartnerSide side, const QString &condition);
// "2, -2": the kinds as an SQL list.
QString kindList(const QList<int> &kinds);
// The figure a movement adds to its period column: the amount for a debit (F_Enter), the
// settled sum for a credit (F_Out).
QString periodFigure(const PartnerMovement &movement);

// One way money documents (cashPayM m) move an account's balance: the documents whose F_Flag
// passes kinds move their money column into (+1) or out of (-1) the account accountColumn
// names. A customer receipt (1) and a supplier payment (-1) move the money actually moved
// (F_SKprice), every other kind its total; a transfer (2) moves its total out of its paying
// F_OutAccount as well.
struct AccountMovement {
    QString accountColumn; // m.F_Account or m.F_OutAccount
    QString kinds;         // a test of m.F_Flag: "= 1", "> 1", "IN (-4, -8)"
    QString money;         // m.F_SKprice or m.F_TotalPrice
    int sign;              // +1 into the account, -1 out of it
};
const std::vector<AccountMovement> &accountMovements();

// SELECT F_Unit (the account name), F_Amount (the summed balance change) of the money
// documents (cashPayM m) meeting condition, grouped by account.
QString accountMovementsSql(const QString &condition);

} // namespace balances
