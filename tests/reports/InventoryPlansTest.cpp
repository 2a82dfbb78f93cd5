// The inventory details and the cost-anomaly list read their lines in the order they show, so
// that a large file never sorts its wide rows; the stocktaking summary sorts once, to group.
#include "ReportTest.h"

#include "reports/FrmDepotYiChangCL.h"
#include "reports/FrmDiaoboTj.h"
#include "reports/FrmJieHuoTj.h"
#include "reports/FrmLingyongTj.h"
#include "reports/FrmPandianTj.h"
#include "reports/FrmProcessingTj.h"
#include "reports/FrmShengChanTj.h"
#include "reports/FrmZzcxDetailTJ.h"
#include "reports/InventoryReportParts.h"

namespace {

class InventoryPlansTest : public ReportTest {
protected:
    static QStringList plan(const QString &sql) {
        QStringList steps;
        db::Statement q("explain query plan " + sql);
        while (q.next())
            steps << q.value(q.columnCount() - 1).toString();
        return steps;
    }
    static int stepsWith(const QStringList &steps, const QString &text) {
        return int(steps.filter(text).size());
    }
};

TEST_F(InventoryPlansTest, DetailsAndAnomaliesReadTheirLinesInTheShownOrder) {
    for (const TReportDescription &d :
         {TFrmShengChanDetailTj::describe(), TfrmDiaoboDetailTJ::describe(),
          TfrmPandianDetailTJ::describe()}) {
        const QStringList steps = plan(d.select + d.orderBy);
        EXPECT_EQ(stepsWith(steps, "ix_DepotM_flag_code"), 1)
            << d.formName.toStdString() << steps.join(" / ").toStdString();
        EXPECT_EQ(stepsWith(steps, "TEMP B-TREE"), 0)
            << d.formName.toStdString() << steps.join(" / ").toStdString();
    }

    // Two kinds: every header in number order, its kind read from the index.
    for (const TReportDescription &d :
         {TFrmLingyongDetailTj::describe(), TFrmJieHuoDetailTj::describe(),
          TfrmWeituoDetailTJ::describe(), TfrmDaigongDetailTJ::describe()}) {
        const QStringList steps = plan(d.select + d.orderBy);
        EXPECT_EQ(stepsWith(steps, "ix_DepotM_code_kind_date"), 1)
            << d.formName.toStdString() << steps.join(" / ").toStdString();
        EXPECT_EQ(stepsWith(steps, "TEMP B-TREE"), 0)
            << d.formName.toStdString() << steps.join(" / ").toStdString();
    }

    // The assembly detail reads each kind's documents in date order and sorts only the lines of
    // one date; it finds each document's product line among the product lines alone, before
    // the document's lines.
    const TReportDescription assembly = TfrmZzcxDetailTJ::describe();
    const QStringList products = plan(assembly.select + assembly.orderBy);
    const std::string shown = products.join(" / ").toStdString();
    EXPECT_EQ(stepsWith(products, "TABLE depotD AS x USING INDEX ix_depotD_products"), 2) << shown;
    EXPECT_EQ(stepsWith(products, "TABLE DepotM AS m USING INDEX ix_DepotM_flag_makedate"), 2)
        << shown;
    EXPECT_EQ(stepsWith(products, "TEMP B-TREE FOR RIGHT PART OF ORDER BY"), 2) << shown;
    EXPECT_EQ(stepsWith(products, "TEMP B-TREE"), 2) << shown;
    for (const char *kind : {"12", "13"}) {
        const QStringList one = plan(assembly.select + "and (F_flag0 = " + kind + ") " +
                                     assembly.orderBy);
        EXPECT_EQ(stepsWith(one, "TEMP B-TREE FOR ORDER BY"), 0) << one.join(" / ").toStdString();
    }
    int product = -1, lines = -1;
    for (int i = 0; i < int(products.size()) && lines < 0; ++i) {
        if (products[i].contains("TABLE depotD AS p"))
            product = i;
        else if (products[i].contains("TABLE depotD AS d"))
            lines = i;
    }
    EXPECT_TRUE(product >= 0 && product < lines) << shown;

    const TReportDescription stocktaking = TfrmPandianTotalTJ::describe();
    const QStringList grouped = plan(stocktaking.select + stocktaking.orderBy);
    EXPECT_EQ(stepsWith(grouped, "TEMP B-TREE"), 1) << grouped.join(" / ").toStdString();

    // The summaries read a kind's headers and their lines from indexes alone, whichever key
    // they group by.
    QStringList summaries = {stocktaking.select + stocktaking.orderBy};
    for (const QString &key : TFrmShengChanTotalTj::describe().statistics.groupKeys)
        summaries << invreports::groupedLines(key, "m.F_flag = 3", "")
                  << invreports::twoSidedLines(key, -3, 4, "");
    for (const QString &sql : summaries) {
        const QStringList steps = plan(sql);
        const std::string shown = steps.join(" / ").toStdString();
        EXPECT_EQ(steps.filter("AS M USING COVERING INDEX", Qt::CaseInsensitive).size(), 1)
            << shown;
        EXPECT_EQ(steps.filter("AS D USING COVERING INDEX ix_depotD_code_lines").size(), 1)
            << shown;
    }

    // Every choice reads only the lines of the anomaly index, in the shown order and from the
    // index alone, and each line's header date from an index.
    for (int kind : {0, 1, 2}) {
        const QStringList anomalies = plan(TfrmDepotYiChangCL::anomalyStatement(kind, "") +
                                           TfrmDepotYiChangCL::describe().orderBy);
        const std::string shown = std::to_string(kind) + ": " + anomalies.join(" / ").toStdString();
        EXPECT_EQ(stepsWith(anomalies, "TABLE depotD USING COVERING INDEX ix_depotD_cost_anomaly"),
                  1)
            << shown;
        EXPECT_EQ(stepsWith(anomalies, "TABLE depotD"), 1) << shown;
        EXPECT_EQ(stepsWith(anomalies, "TABLE depotM AS h USING COVERING INDEX"), 1) << shown;
        EXPECT_EQ(stepsWith(anomalies, "TEMP B-TREE"), 0) << shown;
    }
}

} // namespace
