#pragma once

#include "core/MoneyBalances.h"
#include "reports/CashRuns.h"
#include "reports/ReportPeriod.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Connection;
class DataSet;
} // namespace db

// The receivable and payable ledgers, the partner statement and the per-partner summary worked
// out without a window: what the windows run and show, and a benchmark runs alike.

// What a ledger row is (tempLedger's F_end).
enum TPartnerRowKind { prOpening = 0, prDocument = 1, prPayment = 2 };

// One row of a ledger or statement as shown: a document or settlement of the period, with the
// balance before and after it.
struct TLedgerRow {
    QString day, number;
    double debit = 0, credit = 0;
    TPartnerRowKind kind = prOpening;
    double before = 0, after = 0;
};

namespace partnerruns {
// The statement with the values it names of :Kind (the side's partner kind), :Partner
// (partner, contained in the name), :FromDate and :ToDate (the period).
cashruns::Step step(balances::PartnerSide side, const QString &partner, const QString &sql,
                    const TReportPeriod &period);
// " and column like :Partner" when partner (the typed text) is not empty.
QString partnerCondition(const QString &column, const QString &partner);
// The same test of table m's partner column ("m.F_Client"), as index ranges of the names
// that pass it: for a ledger or statement of few partners among many documents.
QString namedPartners(const QString &table, const QString &column, const QString &partner);
// Refills tempUnit for side over the period, partners whose name contains partner (empty: every
// partner).
std::vector<cashruns::Step> changeTotal(balances::PartnerSide side, const TReportPeriod &period,
                                        const QString &partner);
// The reads of a ledger (statement: of a statement, without the processing kinds) of side
// over the period, partners whose name contains partner: each selects rows of (number, day,
// debit, credit, row kind), the opening sources as rows without number on the floor date.
std::vector<cashruns::Step> ledgerReads(balances::PartnerSide side, bool statement,
                                        const TReportPeriod &period, const QString &partner);
// What those reads select, in date, number and row-kind order, one row per number, day and row
// kind, each with the balance before and after it walked from the opening rows' sum, rounded to
// the cent's hundredth. The opening is no row of its own.
std::vector<TLedgerRow> ledgerRows(db::Connection &c, balances::PartnerSide side, bool statement,
                                   const TReportPeriod &period, const QString &partner);
inline const QString ChangeTotalResult =
    QStringLiteral("select f_Unit,F_Begin,F_Enter,F_Out,F_End from tempUnit ");
} // namespace partnerruns

namespace partnerledger {
// Opens rows on the walked ledger rows: F_makedate, F_goodcode, F_beginPrice, F_enterPrice,
// F_outPrice, F_endPrice, and for a statement (memos given, one per row) F_XSmem first and
// F_end last.
void showRows(db::DataSet &rows, const std::vector<TLedgerRow> &ledger,
              const QStringList *memos = nullptr);
} // namespace partnerledger
