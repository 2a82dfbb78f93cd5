// The purchase and sales statistics read their documents from the indexes that keep them fast on
// a large file: the summaries per partner and salesman take each kind's headers in key order
// from an index and the lines' money from another, the summaries that read headers and lines
// apart read the lines in number order from the lines' index without a sort, and the details
// per day and partner are sorted once.
#include "ReportTest.h"

#include "reports/ExecutionReportParts.h"
#include "reports/FrmDDDetailTJ.h"
#include "reports/FrmTradeGoodsTj.h"
#include "reports/FrmTradePartnerTj.h"
#include "reports/InventoryReportParts.h"
#include "reports/ProfitReportParts.h"
#include "reports/TradeReportParts.h"

namespace {

class TradePlansTest : public ReportTest {
protected:
    static std::string plan(const QString &sql) { return queryPlan(sql); }
    static bool has(const std::string &plan, const char *step) {
        return plan.find(step) != std::string::npos;
    }
};

TEST_F(TradePlansTest, SummariesPerPartnerReadHeaderAndLineIndexesInKeyOrder) {
    using namespace tradereports;
    const struct {
        QString sql;
        const char *headerIndex;
    } cases[] = {
        {TGoodsTotalForm::statement(1, PurchaseKinds, InwardSign, QString()),
         "COVERING INDEX ix_DepotM_flag_client_money"},
        {TGoodsTotalForm::statement(2, SalesKinds, OutwardSign, QString()),
         "COVERING INDEX ix_DepotM_flag_emp_code"},
    };
    for (const auto &c : cases) {
        const std::string p = plan(c.sql);
        EXPECT_TRUE(has(p, c.headerIndex)) << p;
        EXPECT_TRUE(has(p, "COVERING INDEX ix_depotD_code_lines")) << p;
        // Only the few per-kind sums are grouped again, never the lines.
        EXPECT_EQ(p.find("TEMP B-TREE"), p.rfind("TEMP B-TREE")) << p;
    }
}

TEST_F(TradePlansTest, HeadersAndLinesReadApartTakeTheLinesInNumberOrder) {
    using namespace tradereports;
    db::Condition lines;
    lines.addValue(QStringLiteral("d.F_GoodName"), db::Match::Contains, QStringLiteral("螺"));
    for (const db::Condition &onLines : {db::Condition(), lines}) {
        const db::groupsums::HeaderLines s = invreports::headerLines(
            SalesFlags, OutwardSign, {}, GoodsKeys + ", d.F_Amount, d.F_TotalPrice", onLines);
        const std::string p = plan(s.lines);
        EXPECT_TRUE(has(p, "COVERING INDEX ix_depotD_code_lines (F_Code>?)")) << p;
        EXPECT_FALSE(has(p, "TEMP B-TREE")) << p;
        for (const QString &headers : s.headers) {
            const std::string h = plan(headers);
            EXPECT_TRUE(has(h, "COVERING INDEX ix_DepotM_flag_code_header (F_Flag=?)")) << h;
            EXPECT_FALSE(has(h, "TEMP B-TREE")) << h;
        }
    }
}

TEST_F(TradePlansTest, PartnerDetailsSortTheirGroupsOnce) {
    for (const TReportDescription &d :
         {TfrmGYScaigouDetailTJ::describe(), TfrmKHxiaoshouDetailTJ::describe(),
          TFrmEMPxiaoshouDetailTJ::describe()}) {
        const std::string p = plan(d.select + d.groupBy + d.orderBy);
        EXPECT_FALSE(has(p, "TEMP B-TREE FOR ORDER BY")) << p;
    }
}

// The windows themselves read the lines day by day from the headers' date index, unsorted.
TEST_F(TradePlansTest, PartnerDetailsReadTheirLinesInDateOrder) {
    using tradereports::TSideDetailForm;
    for (const QString &conditions :
         {QString(), QStringLiteral("and m.F_client like '%a%' "),
          QStringLiteral("and m.F_depot = 'x' and m.F_makeDate >= '2024-01-01' ")})
        for (const QString &lines :
             {TSideDetailForm::linesStatement(tradereports::PurchaseKinds,
                                              tradereports::InwardSign, "m.F_client", conditions),
              TSideDetailForm::linesStatement(tradereports::SalesKinds, tradereports::OutwardSign,
                                              "m.F_empName", conditions)}) {
            const std::string p = plan(lines);
            EXPECT_TRUE(has(p, "USING INDEX ix_DepotM_makedate")) << p;
            EXPECT_FALSE(has(p, "TEMP B-TREE")) << p;
        }
}

// The sales profit detail reads its lines client by client, each kind from its client index.
TEST_F(TradePlansTest, ProfitDetailReadsItsLinesInClientOrder) {
    for (const QString &conditions :
         {QString(), QStringLiteral("and m.F_client like '%a%' "),
          QStringLiteral("and m.F_Depot like 'x%' and m.F_makeDate >= '2024-01-01' ")}) {
        const std::string p = plan(profit::partnerGoodsLines(conditions));
        EXPECT_TRUE(has(p, "USING INDEX ix_DepotM_flag_client_money")) << p;
        EXPECT_FALSE(has(p, "TEMP B-TREE")) << p;
    }
}

TEST_F(TradePlansTest, GoodsDetailsReadEveryHeaderInNumberOrder) {
    for (const TReportDescription &d :
         {TfrmHPcaigouDetailTJ::describe(), TfrmHPxiaoshouDetailTJ::describe()}) {
        const std::string p = plan(d.select + d.orderBy);
        EXPECT_TRUE(has(p, "SCAN TABLE depotM AS M USING COVERING INDEX ix_DepotM_code_kind_date") ||
                    has(p, "SCAN TABLE depotM AS M USING INDEX ix_DepotM_code_kind_date"))
            << p;
        EXPECT_FALSE(has(p, "TEMP B-TREE")) << p;
    }
}

TEST_F(TradePlansTest, OrderLineListingsReadOrdersInNumberOrder) {
    for (const bool purchase : {true, false}) {
        const TReportDescription d = TOrderLinesForm::describe(purchase);
        for (const TFilterControl &f : d.filters)
            if (f.control == QLatin1String("RadioGroup1"))
                for (const QString &followed : f.fragments) {
                    const std::string p = plan(d.select + followed + d.orderBy);
                    EXPECT_TRUE(has(p, "INDEX ix_ddDepotM_flag_code")) << p;
                    EXPECT_FALSE(has(p, "TEMP B-TREE")) << p;
                }
    }
}

// Order execution and processing completion: the completing lines are summed from the line
// index alone, in the totals and in the detail.
TEST_F(TradePlansTest, ExecutionReadsCompletingLinesFromTheIndex) {
    using execreports::TExecutionSides;
    for (const TExecutionSides &s :
         {TExecutionSides{"ddDepotM", "ddDepotD", 1, 1, -1},
          TExecutionSides{"ddDepotM", "ddDepotD", -2, -2, 2},
          TExecutionSides{"DepotM", "depotD", -8, 8, std::nullopt},
          TExecutionSides{"DepotM", "depotD", 9, -9, std::nullopt}}) {
        SCOPED_TRACE(s.dueKind);
        const QString rows = execreports::rowsStatement(s, "", "", "");
        for (const QString &sql : {execreports::totalsStatement(s, rows, "m.F_Client", false, ""),
                                   execreports::detailStatement(s, rows, "")}) {
            const std::string p = plan(sql);
            EXPECT_TRUE(has(p, "COVERING INDEX ix_depotD_code_lines")) << p;
        }
    }
}

} // namespace
