#include "reports/CashRuns.h"

#include "core/MoneyBalances.h"
#include "platform/db/DataSet.h"
#include "reports/ReportConditions.h"

namespace cashruns {

// One statement: the opening amounts, then one pass over the money documents per account
// column; what moved before the period rolls into the opening balance, what moved within it is
// the period's in and out. Movements count only on an active account; the parts are summed per
// account.
std::vector<Step> accountSummary(const QString &from, const QString &to, const QString &account) {
    const QString before = "m.F_MakeDate < " + from;
    const QString within = "m.F_MakeDate >= " + from + " and m.F_MakeDate <= " + to;
    const auto accountIs = [&account](const QString &column) {
        return account.isEmpty() ? QString() : QStringLiteral("and %1 = :Account ").arg(column);
    };
    const db::Params p = account.isEmpty() ? db::Params{} : db::Params{{"Account", account}};
    const QString active = "in (select F_Name from t_Account where F_Flag = 0) ";
    const QString parts =
        "select F_Name as F_Unit, Sum(F_BegPrice) as F_Begin, 0 as F_Enter, 0 as F_Out from "
        "t_Account where F_Flag = 0 " +
        accountIs("F_Name") + "group by F_Name union all " +
        QStringLiteral("select m.F_Account, Sum(case when %1 then (%3) - (%4) else 0 end), "
                       "Sum(case when %2 then %3 else 0 end), "
                       "Sum(case when %2 then %4 else 0 end) from CashPayM m where m.F_Account ")
            .arg(before, within, balances::accountInMoney(), balances::accountOutMoney()) +
        active + accountIs("m.F_Account") +
        "group by m.F_Account union all "
        // A transfer also moves its amount out of the paying account.
        + QStringLiteral("select m.F_OutAccount, Sum(case when %1 then -m.F_TotalPrice else 0 "
                         "end), 0, Sum(case when %2 then m.F_TotalPrice else 0 end) from "
                         "CashPayM m where m.F_Flag = 2 and m.F_OutAccount ")
              .arg(before, within) +
        active + accountIs("m.F_OutAccount") + "group by m.F_OutAccount";
    return {
        {"delete from tempUnit", {}},
        {"insert into tempUnit(F_Unit,F_Begin,F_Enter,F_Out,F_End,F_Flag) select F_Unit, "
         "Sum(F_Begin), Sum(F_Enter), Sum(F_Out), Sum(F_Begin) + Sum(F_Enter) - Sum(F_Out), 1 "
         "from (" +
             parts + ") group by F_Unit collate nocase order by F_Unit collate nocase",
         p},
    };
}

// Each document is read once, in the order of the date and number index, and joined to the two
// readings of it: the rows come in the order shown, so nothing is written or sorted first.
QString cashJournal(TReportConditions &c, const QString &account) {
    const auto andAccount = [&](const QString &column) {
        const QString comparison = c.comparison(column, TMatch::Prefix, account);
        return comparison.isEmpty() ? QString() : " and " + comparison;
    };
    const QString in = andAccount(QStringLiteral("m.F_Account"));
    const QString out = andAccount(QStringLiteral("m.F_outAccount"));
    return "select m.F_code, m.F_makeDate, case when r.k = 0 then m.F_account else "
           "m.F_outAccount end as F_account, m.F_empName, m.F_payType, m.F_oldcode, m.F_Mem, "
           "case when r.k = 0 then m.F_SKprice * m.F_operFlag else -m.F_SKprice end as "
           "F_totalprice, m.F_operFlag, m.F_flag from CashPayM m cross join (select 0 as k "
           "union all select 1 as k) r where ((r.k = 0 and +m.F_Flag in (3, -4, 2, 1, -1)" +
           in + ") or (r.k = 1 and +m.F_Flag = 2" + out + ")) " + c.text() +
           "order by m.F_makeDate, m.F_code";
}

void typeJournal(db::DataSet &rows) {
    rows.setFieldType(QStringLiteral("F_totalprice"), db::FieldType::Currency);
}

} // namespace cashruns
