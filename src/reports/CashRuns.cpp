#include "reports/CashRuns.h"

#include "reports/ReportConditions.h"

namespace cashruns {

namespace {

// The money a row moves into F_Account: a customer receipt counts the money received, every
// other incoming kind (transfers, other income, advance receipts) its total.
const char *const kIn = "case when m.F_Flag = 1 then m.F_SKprice "
                        "when m.F_Flag > 0 then m.F_TotalPrice else 0 end";
// The money a row moves out of F_Account: a supplier payment the money paid, other expense and
// advance payments their total.
const char *const kOut = "case when m.F_Flag = -1 then m.F_SKprice "
                         "when m.F_Flag in (-4, -8) then m.F_TotalPrice else 0 end";

const QString kJournalInsert =
    QStringLiteral("insert into tempCash(F_code,F_empName,F_payType,F_oldcode,F_account,"
                   "F_makeDate,F_totalprice,F_Mem,F_operFlag,F_flag) ");

} // namespace

// One pass over the money documents per account column: what moved before the period rolls
// into the opening balance, what moved within it is the period's in and out. Movements count
// only on an active account; the partial rows are summed per account at the end.
std::vector<Step> accountSummary(const QString &from, const QString &to, const QString &account) {
    const QString before = "m.F_MakeDate < " + from;
    const QString within = "m.F_MakeDate >= " + from + " and m.F_MakeDate <= " + to;
    const auto accountIs = [&account](const QString &column) {
        return account.isEmpty() ? QString() : QStringLiteral("and %1 = :Account ").arg(column);
    };
    const db::Params p = account.isEmpty() ? db::Params{} : db::Params{{"Account", account}};
    const QString active = "in (select F_Name from t_Account where F_Flag = 0) ";
    return {
        {"delete from tempUnit", {}},
        {"insert into tempUnit(F_Unit,F_Begin,F_Flag) select F_Name, Sum(F_BegPrice), 0 from "
         "t_Account where F_Flag = 0 " +
             accountIs("F_Name") + "group by F_Name",
         p},
        {QStringLiteral("insert into tempUnit(F_Unit,F_Begin,F_Enter,F_Out,F_Flag) select "
                        "m.F_Account, Sum(case when %1 then (%3) - (%4) else 0 end), "
                        "Sum(case when %2 then %3 else 0 end), "
                        "Sum(case when %2 then %4 else 0 end), 0 from CashPayM m where "
                        "m.F_Account ")
                 .arg(before, within, kIn, kOut) +
             active + accountIs("m.F_Account") + "group by m.F_Account",
         p},
        // A transfer also moves its amount out of the paying account.
        {QStringLiteral("insert into tempUnit(F_Unit,F_Begin,F_Out,F_Flag) select "
                        "m.F_OutAccount, Sum(case when %1 then -m.F_TotalPrice else 0 end), "
                        "Sum(case when %2 then m.F_TotalPrice else 0 end), 0 from CashPayM m "
                        "where m.F_Flag = 2 and m.F_OutAccount ")
                 .arg(before, within) +
             active + accountIs("m.F_OutAccount") + "group by m.F_OutAccount",
         p},
        {"Insert into tempUnit(F_Unit,F_Begin,F_Enter,F_Out,F_End,F_Flag) Select F_Unit,"
         "Sum(F_Begin) As F_Begin,Sum(F_Enter) As F_Enter, Sum(F_Out) As F_Out,0,1 from "
         "tempUnit Group by F_Unit",
         {}},
        {"Delete from tempUnit where F_Flag = 0", {}},
        {"Update tempUnit Set F_End = F_Begin + F_Enter - F_Out", {}},
    };
}

std::vector<Step> cashJournal(const TReportConditions &c, const TReportConditions &c2) {
    return {
        {"delete from tempCash", {}},
        {kJournalInsert +
             "select F_code,F_empName,F_payType,F_oldcode,F_account,F_makeDate,"
             "(F_SKprice * F_operFlag) as F_totalprice,F_Mem,F_operFlag,F_flag from CashPayM "
             "where (F_Flag = 3 or F_Flag = -4 or F_Flag = 2 or F_Flag = 1 or F_Flag = -1) " +
             c.text(),
         c.params()},
        // A transfer's second row: the money leaving the paying account.
        {kJournalInsert +
             "select F_code,F_empName,F_payType,F_oldcode,F_outAccount,F_makeDate,"
             "(-F_SKprice) as F_totalprice,F_Mem,F_operFlag,F_flag from CashPayM "
             "where (F_Flag = 2) " +
             c2.text(),
         c2.params()},
    };
}

} // namespace cashruns
