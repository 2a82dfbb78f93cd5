#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <vector>

class TReportConditions;

// The work-table runs of the account summary and the cash journal, without a window: each is a
// list of statements that the window runs one by one (and a benchmark alike).
namespace cashruns {

struct Step {
    QString sql;
    db::Params params;
};

// Refills tempUnit with one row per active account: F_Begin the opening amount and what moved
// before the period, F_Enter and F_Out what moved into and out of it within the period, F_End
// the balance after it. from and to are date literals ('yyyy-mm-dd', the floor and ceiling
// dates for no bound); account, when not empty, is the one account's exact name.
std::vector<Step> accountSummary(const QString &from, const QString &to, const QString &account);

// Refills tempCash with every movement of money, signed: c narrows the documents and compares
// the account moved into (F_Account), c2 narrows the transfers' second rows and compares the
// paying account (F_outAccount).
std::vector<Step> cashJournal(const TReportConditions &c, const TReportConditions &c2);

// The statements that show the results.
inline const QString AccountSummaryResult =
    QStringLiteral("select f_Unit,F_Begin,F_Enter,F_Out,F_End from tempUnit ");
inline const QString CashJournalResult = QStringLiteral("select * from tempCash ");

} // namespace cashruns
