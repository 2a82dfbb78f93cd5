// The cash and sales statistics read their documents in the order and from the indexes that keep
// them fast on a large file: the cash journal is never sorted, and neither the account sums nor
// the sales figures read a table row of the lines or money documents.
#include "ReportTest.h"

#include "reports/CashRuns.h"
#include "reports/FrmLirunTotalTj.h"
#include "reports/ReportConditions.h"

namespace {

class MoneyPlansTest : public ReportTest {
protected:
    static std::string plan(const QString &sql) { return queryPlan(sql); }
};

TEST_F(MoneyPlansTest, JournalAccountSumsAndSalesFiguresReadTheirIndexes) {
    const auto has = [](const std::string &plan, const char *step) {
        return plan.find(step) != std::string::npos;
    };
    TReportConditions journal;
    const std::string journalPlan = plan(cashruns::cashJournal(journal, QString()));
    EXPECT_TRUE(has(journalPlan, "USING INDEX ix_cashPayM_makedate_code")) << journalPlan;
    EXPECT_FALSE(has(journalPlan, "TEMP B-TREE")) << journalPlan;

    std::string accountPlan;
    for (const cashruns::Step &s :
         cashruns::accountSummary("'1900-08-14'", "'3000-08-14'", QString()))
        if (s.sql.contains("from CashPayM m where m.F_Account"))
            accountPlan = plan(s.sql);
    EXPECT_TRUE(has(accountPlan, "COVERING INDEX ix_cashPayM_account_money")) << accountPlan;

    const std::string salesPlan = plan(TFrmLirunTotalTj::statement("m.F_OLDcode", QString()));
    EXPECT_TRUE(has(salesPlan, "COVERING INDEX ix_depotD_code_money")) << salesPlan;
}

} // namespace
