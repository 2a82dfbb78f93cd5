#include "reports/CashRuns.h"

#include "core/MoneyBalances.h"
#include "platform/db/DataSet.h"
#include "reports/ReportConditions.h"

namespace cashruns {

// One statement: per active account its opening amount, and per way money moves through an
// account (core/MoneyBalances) the sum of its documents before the period and within it. Each
// sum is one range of an account index (account, kind, date), read from the index alone and
// summed without grouping, so a document costs what a bare sum of one column costs. The
// accounts are the active names, each once whatever its case; movements count only on them.
std::vector<Step> accountSummary(const TReportPeriod &period, const QString &account) {
    const QString named = account.isEmpty() ? QString() : QStringLiteral("and F_Name = :Account ");
    db::Params p = account.isEmpty() ? db::Params{} : db::Params{{"Account", account}};
    period.bind(p);
    const auto moved = [](const balances::AccountMovement &a, const QString &days) {
        return QStringLiteral("(select total(%1) from CashPayM m where %2 = n.F_Name and "
                              "m.F_Flag %3 and %4)")
            .arg(a.money, a.accountColumn, a.kinds, days);
    };
    const QString before = QStringLiteral("m.F_MakeDate < :FromDate");
    const QString within = QStringLiteral("m.F_MakeDate >= :FromDate and m.F_MakeDate <= :ToDate");
    QStringList begin, in, out;
    for (const balances::AccountMovement &a : balances::accountMovements()) {
        begin << (a.sign < 0 ? "- " : "+ ") + moved(a, before);
        (a.sign < 0 ? out : in) << moved(a, within);
    }
    const QString parts =
        "select F_Name as F_Unit, Sum(F_BegPrice) as F_Begin, 0 as F_Enter, 0 as F_Out from "
        "t_Account where F_Flag = 0 " +
        named + "group by F_Name union all select n.F_Name, 0 " + begin.join(' ') + ", " +
        in.join(" + ") + ", " + out.join(" + ") +
        " from (select distinct F_Name from t_Account where F_Flag = 0 " + named + ") n";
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
QString cashJournal(db::Condition &c, const QString &account) {
    const auto andAccount = [&](const QString &column) {
        const QString comparison = c.comparison(column, db::Match::Prefix, account);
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
