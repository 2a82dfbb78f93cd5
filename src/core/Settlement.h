#pragma once

#include <QList>
#include <QString>

enum class TDocKind;

// Settlement: which stock documents a payment, a receipt or an invoice settles, and what is left
// to settle of one. One rule with one rounding (half to even at four decimals, in the engine's
// round_even) for the trade documents' hand-offs, the open-item picker, the saves that re-read
// what they settle, and the partner balances.
namespace settlement {

// Purchases are settled by supplier payments and purchase invoices, sales by customer receipts
// and sales invoices.
enum class TSide { Purchase, Sales };

// The stock documents a side settles: the trade kinds (receipts and returns of goods, or
// deliveries and returns) and the processing kind (the outsourced-processing receipt, or the
// delivery to a processing client).
const QList<int> &tradeKinds(TSide side);
int processingKind(TSide side);
QList<int> settledKinds(TSide side);
// The side that settles a stock document of F_Flag flag; none for the kinds nobody settles.
bool sideOf(int flag, TSide &side);

// What a stock document (header alias m) adds to what is to be settled: receipts and
// deliveries count positive, returns negative, on both sides.
QString signedTotalSql(TSide side, const QString &alias = QStringLiteral("m"));

// Which lines settle: cashPayD for payments and receipts, KPdepotD for invoices.
enum class TBy { Money, Invoice };
QString lineTable(TBy by);
// A settlement document kind's side and lines; false for the kinds that settle nothing.
bool settles(TDocKind kind, TSide &side, TBy &by);

// The open items of a side: one row per stock document of the side meeting condition (over m,
// its parameters bound by the caller) with F_Code, Total (signed), Settled (what every
// settlement line of by settles of it, audited or not, of any partner) and Remainder, both
// rounded; documents with nothing left are left out.
QString openItemsSql(TSide side, TBy by, const QString &condition);

// What is left to settle of the stock document numbered code by lines of by, leaving out the
// lines of the settlement document numbered excluded (one being edited). Exists tells whether
// the document is there and of a settled kind; the remainder is 0 otherwise.
struct TRemainder {
    bool exists = false;
    double left = 0;
};
TRemainder remainder(TBy by, const QString &code, const QString &excluded = {});

} // namespace settlement
