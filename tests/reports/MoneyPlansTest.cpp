// The cash and sales statistics read their documents in the order and from the indexes that keep
// them fast on a large file: the cash journal and the payment and invoice details are never
// sorted, and neither the account sums, the partner summaries nor the sales figures read a table
// row of the lines or documents.
#include "ReportTest.h"

#include "reports/CashRuns.h"
#include "reports/FrmPartnerChangeTotal.h"
#include "reports/FrmLirunTotalTj.h"
#include "reports/FrmSaleLiRunFx.h"
#include "reports/ReportConditions.h"
#include "reports/SettlementStatistics.h"

namespace {

class MoneyPlansTest : public ReportTest {
protected:
    static std::string plan(const QString &sql) { return queryPlan(sql); }
};

TEST_F(MoneyPlansTest, JournalAccountSumsAndSalesFiguresReadTheirIndexes) {
    const auto has = [](const std::string &plan, const char *step) {
        return plan.find(step) != std::string::npos;
    };
    db::Condition journal;
    const std::string journalPlan = plan(cashruns::cashJournal(journal, QString()));
    EXPECT_TRUE(has(journalPlan, "USING INDEX ix_cashPayM_makedate_code")) << journalPlan;
    EXPECT_FALSE(has(journalPlan, "TEMP B-TREE")) << journalPlan;

    // Every sum of the account summary is a range of an account index, read from it alone.
    std::string accountPlan;
    for (const cashruns::Step &s :
         cashruns::accountSummary({"2024-01-01", "2024-12-31"}, QString()))
        if (s.sql.startsWith("insert"))
            accountPlan = plan(s.sql);
    int accountSums = 0;
    for (const QString &step : QString::fromStdString(accountPlan).split(" / ")) {
        if (!step.contains("cashPayM AS m", Qt::CaseInsensitive))
            continue;
        ++accountSums;
        EXPECT_TRUE((step.contains("COVERING INDEX ix_cashPayM_account_money (F_Account=? AND") ||
                     step.contains("COVERING INDEX ix_cashPayM_outaccount_money (F_OutAccount=? "
                                   "AND")) &&
                    step.contains("F_Flag"))
            << step.toStdString();
    }
    EXPECT_EQ(accountSums, 2 * int(balances::accountMovements().size())) << accountPlan;

    const std::string salesPlan = plan(TFrmLirunTotalTj::statement("m.F_OLDcode", QString()));
    EXPECT_TRUE(has(salesPlan, "COVERING INDEX ix_depotD_code_lines")) << salesPlan;

    // Each kind of a partner summary is summed per partner from its index alone, in its order.
    for (const auto side : {balances::PartnerSide::Receivable, balances::PartnerSide::Payable}) {
        std::string partnerPlan;
        for (const cashruns::Step &s : partnerruns::changeTotal(side, TReportPeriod{}, QString()))
            if (s.sql.startsWith("insert"))
                partnerPlan = plan(s.sql);
        for (const char *index : {"ix_DepotM_flag_client_money", "ix_cashPayM_flag_client_dated"})
            EXPECT_TRUE(has(partnerPlan, (std::string("COVERING INDEX ") + index).c_str()))
                << partnerPlan;
        EXPECT_FALSE(has(partnerPlan, "SEARCH TABLE DepotM AS m USING INDEX")) << partnerPlan;
        EXPECT_FALSE(has(partnerPlan, "SEARCH TABLE cashPayM AS m USING INDEX")) << partnerPlan;
    }
}

// A statement or ledger of a partner text reads the documents of the names that contain it as
// index ranges of the partner index, never every document of a kind.
TEST_F(MoneyPlansTest, PartnerLedgersReadTheirPartnersDocumentsByName) {
    for (const auto side : {balances::PartnerSide::Receivable, balances::PartnerSide::Payable}) {
        for (const bool statement : {true, false}) {
            std::string ledgerPlan;
            for (const cashruns::Step &s :
                 partnerruns::ledgerReads(side, statement, {"2024-01-01", "2024-12-31"}, "供应商"))
                ledgerPlan += plan(s.sql) + " / ";
            int documentSteps = 0;
            for (const QString &step : QString::fromStdString(ledgerPlan).split(" / ")) {
                if (!step.contains(" AS m "))
                    continue;
                ++documentSteps;
                EXPECT_TRUE(step.contains("USING COVERING INDEX") &&
                            step.contains("(F_Flag=? AND F_Client=?)"))
                    << step.toStdString();
            }
            // Before and within the period, per source of movements.
            EXPECT_EQ(documentSteps, statement ? 4 : 6) << ledgerPlan;
        }
    }
}

// The payment and invoice details list every line of a kind's headers: the headers come from the
// kind's date index in their order, the lines from their covering code index, and nothing is
// sorted, with or without a date range.
TEST_F(MoneyPlansTest, SettlementDetailsReadHeadersAndLinesInOrderWithoutASort) {
    using settlementstats::Book;
    const struct {
        settlementstats::Source source;
        const char *headerIndex;
        const char *lineIndex;
    } cases[] = {{{Book::Payments, -1}, "ix_cashPayM_flag_makedate", "ix_cashPayD_code_line"},
                 {{Book::Payments, 1}, "ix_cashPayM_flag_makedate", "ix_cashPayD_code_line"},
                 {{Book::Invoices, -1}, "ix_KPdepotM_flag_makedate", "ix_KPdepotD_code_line"},
                 {{Book::Invoices, 1}, "ix_KPdepotM_flag_makedate", "ix_KPdepotD_code_line"}};
    for (const auto &c : cases) {
        for (const QString &range :
             {QString(), QString("and m.F_makeDate >= '2024-01-01' and m.F_makeDate <= "
                                 "'2024-12-31' ")}) {
            const std::string p = plan(settlementstats::detailStatement(c.source, range));
            SCOPED_TRACE(p);
            EXPECT_NE(p.find(std::string("INDEX ") + c.headerIndex), std::string::npos);
            EXPECT_NE(p.find(std::string("COVERING INDEX ") + c.lineIndex), std::string::npos);
            EXPECT_EQ(p.find("TEMP B-TREE"), std::string::npos);
        }
    }
}

// The sales summary sums each document's lines as the table brings the headers, and the profit
// chart each day's as the kind index brings them: the only sort is that of the documents (days)
// into their groups.
TEST_F(MoneyPlansTest, SalesSummaryAndChartSortTheirDocumentsNotTheLines) {
    for (const auto &[sql, headers] :
         {std::pair{TFrmLirunTotalTj::statement("m.F_client", QString()), "SCAN TABLE DepotM AS m"},
          std::pair{TFrmSaleLiRunFx::periodsStatement(2, QString()),
                    "USING INDEX ix_DepotM_flag_makedate"}}) {
        const std::string p = plan(sql);
        EXPECT_NE(p.find(headers), std::string::npos) << p;
        // One sort, and it reads the summed rows, not the lines.
        const size_t sums = p.find("SCAN SUBQUERY"), sort = p.find("TEMP B-TREE");
        EXPECT_NE(sums, std::string::npos) << p;
        EXPECT_NE(sort, std::string::npos) << p;
        EXPECT_GT(sort, sums) << p;
        EXPECT_EQ(sort, p.rfind("TEMP B-TREE")) << p;
    }
}

} // namespace
