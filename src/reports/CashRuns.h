#pragma once

#include "platform/db/Connection.h"
#include "reports/ReportPeriod.h"

#include <QString>

#include <vector>

namespace db {
class Condition;
class DataSet;
} // namespace db

// The runs of the account summary and the cash journal without a window, for the windows and a
// benchmark alike: the summary's work-table statements, run one by one, and the journal's select.
namespace cashruns {

struct Step {
    QString sql;
    db::Params params;
};

// Refills tempUnit with one row per active account: F_Begin the opening amount and what moved
// before the period, F_Enter and F_Out what moved into and out of it within the period, F_End
// the balance after it. account, when not empty, is the one account's exact name.
std::vector<Step> accountSummary(const TReportPeriod &period, const QString &account);

// The cash journal's select: every movement of money, signed, in date and number order, a
// transfer twice: into its receiving account (F_Account), then out of its paying one. c narrows
// the documents (over their unqualified columns) and holds the statement's parameters; account,
// when not empty, is a prefix of the account moved.
QString cashJournal(db::Condition &c, const QString &account);
// Types the journal's result: the signed amount is money, as the documents hold it.
void typeJournal(db::DataSet &rows);

// The statement that shows the summary's result.
inline const QString AccountSummaryResult =
    QStringLiteral("select f_Unit,F_Begin,F_Enter,F_Out,F_End from tempUnit ");

} // namespace cashruns
