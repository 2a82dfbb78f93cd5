// The stock movement summary and the stock ledger on one set of documents inserted by SQL:
// opening stock, a purchase, a sale, a transfer, a stocktaking loss, an assembly from a materials
// depot into a finished-goods depot, a disassembly, and lines of a disabled goods.
#include "OpenAtDocumentFixture.h"

#include "reports/FrmDepotChangeFx.h"
#include "reports/FrmDepotDetailFx.h"
#include "reports/StockMovement.h"

#include <QCheckBox>
#include <QRegularExpression>

#include <cmath>

namespace {

QColor colour(const QVariant &brush) {
    return brush.isValid() ? brush.value<QBrush>().color() : QColor();
}

QString num(const QVariant &v) {
    const double x = v.toDouble();
    return QString::number(std::fabs(x) < 5e-10 ? 0.0 : x);
}

// The documents every test here starts from (goods G004 is the product of the assembly, G005
// never moves).
void addGoldenDocuments(ReportTest &t) {
    db::exec("delete from depotD");
    db::exec("delete from DepotM");
    db::exec("insert into T_depot(F_code,F_name,F_flag) values('003','材料库',0),"
             "('004','成品库',0)");
    db::exec("insert into t_goods(F_Code,F_Name,F_Type,F_Spec,F_Unit,F_EnterPrice,F_Flag) values"
             "('G004','装配件','\\成品','A型','套',300,0),"
             "('G005','弹簧垫','\\紧固件','Φ6','个',0.1,0)");
    db::exec("insert into t_begDept (F_Depot, F_GoodCode, F_Amount, F_totalPrice) values "
             "('总仓', 'G001', 20, 40), ('材料库', 'G002', 100, 20)");
    t.header("CGD20240110001", 1, 1, "2024-01-10", "总仓", "宏达五金厂");
    t.line("CGD20240110001", "G001", 10, 30, 30, 0, {}, 3);
    t.header("CGD20240302001", 1, 1, "2024-03-02", "总仓", "永信标准件");
    t.line("CGD20240302001", "G002", 2, 3, 3, 0, {}, 1.5);
    t.line("CGD20240302001", "G002", 3, 4.5, 4.5, 0, {}, 1.5);
    t.line("CGD20240302001", "G002", 4, 8, 8, 0, {}, 2);
    t.header("XSD20240305001", -2, -1, "2024-03-05", "总仓", "宏达五金厂");
    t.line("XSD20240305001", "G001", 4, 20, 9, 0, {}, 5);
    // 5 from 总仓 to 分仓.
    t.header("DBD20240310001", 10, 1, "2024-03-10", "分仓", "总仓");
    t.line("DBD20240310001", "G001", 5, 10, 10, 0, {}, 2);
    t.header("PDD20240315001", 11, 1, "2024-03-15", "分仓", "");
    t.line("PDD20240315001", "G001", -2, -4, -4, 0, {}, 2);
    // Materials from 材料库, the product into 成品库; the disassembly the other way.
    t.header("ZZD20240320001", 12, -1, "2024-03-20", "成品库", "材料库");
    t.line("ZZD20240320001", "G002", 6, 1.2, 1.2, 0, {}, 0.2);
    t.line("ZZD20240320001", "G004", 3, 36, 30, 1, {}, 12);
    t.header("CXD20240325001", 13, 1, "2024-03-25", "成品库", "材料库");
    t.line("CXD20240325001", "G004", 1, 12, 10, 1, {}, 12);
    t.line("CXD20240325001", "G002", 3, 0.6, 0.6, 0, {}, 0.2);
    t.header("CGD20240301001", 1, 1, "2024-03-01", "总仓", "宏达五金厂");
    t.line("CGD20240301001", "G003", 7, 63, 63, 0, {}, 9);
    t.header("XSD20240410001", -2, -1, "2024-04-10", "总仓", "宏达五金厂");
    t.line("XSD20240410001", "G001", 1, 5, 2, 0, {}, 5);
}

class StockMovementTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        addGoldenDocuments(*this);
    }
    void period(const QDate &from, const QDate &to) {
        for (auto [name, day] : {std::pair{"dtpFromDate", from}, std::pair{"dtpToDate", to}}) {
            auto *picker = w<TCheckDatePicker>(name);
            picker->setChecked(day.isValid());
            if (day.isValid())
                picker->setDate(day);
        }
    }
    void march() { period({2024, 3, 1}, {2024, 3, 31}); }
    void filter(const QString &control, const QString &text) {
        if (auto *combo = form->findChild<QComboBox *>(control))
            combo->setEditText(text);
        else
            w<QLineEdit>(control)->setText(text);
    }
    // Summary rows: "depot/goods" -> opening, received, issued, closing quantities.
    std::map<QString, QStringList> movement() {
        std::map<QString, QStringList> out;
        for (const auto &[key, values] : rows({"F_Begin", "F_Enter", "F_Out", "F_End"})) {
            QStringList figures;
            for (const QString &v : values)
                figures << num(v);
            out[key] = figures;
        }
        return out;
    }
    // Ledger rows of one goods: "kind number quantity price amount counterparty", empty texts
    // left out.
    QStringList ledger(const QString &goods) {
        QStringList out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i) {
            if (q->valueAt(i, "F_goodcode").toString() != goods)
                continue;
            QStringList parts{
                q->valueAt(i, "F_itype").toString(), q->valueAt(i, "F_code").toString(),
                num(q->valueAt(i, "F_amount")),      num(q->valueAt(i, "F_price")),
                num(q->valueAt(i, "F_totalPrice")),  q->valueAt(i, "F_client").toString()};
            parts.removeAll(QString());
            out << parts.join(' ');
        }
        return out;
    }
    // The goods' ledger rows in this order, rows of one date and number in any order.
    void expectLedger(const QString &goods, QStringList expected) {
        QStringList got = ledger(goods);
        const auto firstTwoWords = [](QStringList rows) {
            for (QString &r : rows)
                r = r.section(' ', 0, 1);
            return rows;
        };
        EXPECT_EQ(firstTwoWords(got), firstTwoWords(expected)) << goods.toStdString();
        got.sort();
        expected.sort();
        EXPECT_EQ(got, expected) << goods.toStdString();
    }
};

// Summary -----------------------------------------------------------------------------------------

TEST_F(StockMovementTest, SummaryOpeningPlusReceivedMinusIssuedIsTheClosingStock) {
    open<TFrmDepotChangeFx>();
    period({2024, 3, 1}, {});
    run();
    const auto shown = movement();
    // The disabled goods G003 is absent whatever its stock.
    const std::map<QString, QStringList> expected{
        {"总仓/G001", {"30", "0", "10", "20"}}, {"分仓/G001", {"0", "3", "0", "3"}},
        {"总仓/G002", {"0", "9", "0", "9"}},    {"材料库/G002", {"100", "3", "6", "97"}},
        {"成品库/G004", {"0", "3", "1", "2"}},
    };
    EXPECT_EQ(shown, expected);
    for (const auto &[key, f] : shown) {
        const QStringList parts = key.split('/');
        EXPECT_DOUBLE_EQ(f[0].toDouble() + f[1].toDouble() - f[2].toDouble(), f[3].toDouble())
            << key.toStdString();
        EXPECT_DOUBLE_EQ(f[3].toDouble(), module->StockQty(parts[0], parts[1]))
            << key.toStdString();
    }
}

TEST_F(StockMovementTest, SummaryPeriodsAndDepotFilter) {
    struct Case {
        const char *what;
        QDate from, to;
        QString depot;
        std::map<QString, QStringList> expected;
    };
    const Case cases[] = {
        {"unticked pickers: the opening stock opens, every line moves",
         {},
         {},
         "",
         {{"总仓/G001", {"20", "10", "10", "20"}},
          {"分仓/G001", {"0", "3", "0", "3"}},
          {"总仓/G002", {"0", "9", "0", "9"}},
          {"材料库/G002", {"100", "3", "6", "97"}},
          {"成品库/G004", {"0", "3", "1", "2"}}}},
        {"the transfer: 5 issued at 总仓, 5 received at 分仓",
         {2024, 3, 10},
         {2024, 3, 10},
         "",
         {{"总仓/G001", {"26", "0", "5", "21"}},
          {"分仓/G001", {"0", "5", "0", "5"}},
          {"总仓/G002", {"9", "0", "0", "9"}},
          {"材料库/G002", {"100", "0", "0", "100"}}}},
        {"the stocktaking loss is a negative receipt",
         {2024, 3, 15},
         {2024, 3, 15},
         "分",
         {{"分仓/G001", {"5", "-2", "0", "3"}}}},
        {"the assembly issues materials at 材料库 and receives the product at 成品库",
         {2024, 3, 20},
         {2024, 3, 20},
         "",
         {{"总仓/G001", {"21", "0", "0", "21"}},
          {"分仓/G001", {"3", "0", "0", "3"}},
          {"总仓/G002", {"9", "0", "0", "9"}},
          {"材料库/G002", {"100", "0", "6", "94"}},
          {"成品库/G004", {"0", "3", "0", "3"}}}},
        {"the disassembly the other way",
         {2024, 3, 25},
         {2024, 3, 31},
         "成品",
         {{"成品库/G004", {"3", "0", "1", "2"}}}},
        {"from after to: the closing counts up to to only",
         {2024, 4, 1},
         {2024, 3, 4},
         "总",
         {{"总仓/G001", {"21", "0", "0", "30"}}, {"总仓/G002", {"9", "0", "0", "9"}}}},
    };
    open<TFrmDepotChangeFx>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        period(c.from, c.to);
        filter("cbbDepot", c.depot);
        run();
        EXPECT_EQ(movement(), c.expected);
    }
}

TEST_F(StockMovementTest, SummaryMoneyFollowsTheCostingMode) {
    struct Case {
        int mode;
        // 成品库/G004: received, issued, closing money, closing cost column
        QStringList money;
    };
    // The average cost values by amounts, but an assembly and a disassembly move the cost their
    // lines carry (30 in, 10 out), not the product's printed amounts (36, 12).
    for (const Case &c : {Case{cmFixedPrice, {"900", "300", "600", "20"}},
                          Case{cmMovingAverage, {"30", "10", "20", "20"}},
                          Case{cmAverageCost, {"30", "10", "20", "20"}}}) {
        session().CostMode = c.mode;
        open<TFrmDepotChangeFx>();
        run();
        const auto shown = rows({"F_enterPrice", "F_outPrice", "F_endPrice", "F_end1"});
        QStringList got;
        for (const QString &v : shown.at("成品库/G004"))
            got << num(v);
        EXPECT_EQ(got, c.money) << c.mode;
    }
}

TEST_F(StockMovementTest, SummaryOwnDepotsPriceRightAndNegativeStock) {
    header("XSD20240306001", -2, -1, "2024-03-06", "分仓", "宏达五金厂");
    line("XSD20240306001", "G002", 3, 6, 3);
    open<TFrmDepotChangeFx>();
    run();
    // A closing quantity below zero is drawn on the pale orange background.
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    for (int i = 0; i < result()->recordCount(); ++i) {
        const QColor background = colour(grid->model()->index(i, 0).data(Qt::BackgroundRole));
        EXPECT_EQ(background == QColor(255, 227, 200), result()->valueAt(i, "F_End").toDouble() < 0)
            << result()->valueAt(i, "F_Depot").toString().toStdString();
    }

    ownDepots("'总仓'");
    dropPriceRight();
    open<TFrmDepotChangeFx>();
    EXPECT_EQ(w<QComboBox>("cbbDepot")->count(), 1);
    EXPECT_EQ(w<QComboBox>("cbbDepot")->itemText(0), "总仓");
    run();
    EXPECT_EQ(column("F_Depot"), (QStringList{"总仓", "总仓"}));
    EXPECT_FALSE(visibleFields().join(',').toLower().contains("price"));
    EXPECT_TRUE(visibleFields().contains("F_End"));
    EXPECT_EQ(form->templateFile(), "frDeptChangeTotal1");
    open<TFrmDepotDetailFx>();
    EXPECT_FALSE(visibleFields().contains("F_price"));
    EXPECT_FALSE(visibleFields().contains("F_totalPrice"));
    EXPECT_EQ(form->templateFile(), "frDeptChangeDetail1");
}

// A line whose copied texts differ from the goods master (here a name kept from before a
// rename) gives a row of its own, and the name filter reads the line's copy; the goods beside it
// keep one row each.
TEST_F(StockMovementTest, SummaryGivesLinesWithOtherTextsTheirOwnRow) {
    header("CGD20240312001", 1, 1, "2024-03-12", "总仓", "宏达五金厂");
    line("CGD20240312001", "G001", 6, 18, 18, 0, "旧名称", 3);
    const QString master = db::scalar("select F_Name from t_goods where F_Code = 'G001'").toString();
    struct Case {
        QString nameFilter;
        QStringList rows; // "depot/goods name opening received issued closing", sorted
    };
    for (const Case &c :
         {Case{"", {"总仓/G001 " + master + " 30 0 9 21", "总仓/G001 旧名称 0 6 0 6"}},
          Case{"旧", {"总仓/G001 旧名称 0 6 0 6"}}}) {
        SCOPED_TRACE(c.nameFilter.toStdString());
        open<TFrmDepotChangeFx>();
        march();
        filter("edtGoodName", c.nameFilter);
        run();
        QStringList got;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i) {
            const QString key = q->valueAt(i, "F_Depot").toString() + "/" +
                                q->valueAt(i, "F_GoodCode").toString();
            if (key != "总仓/G001")
                continue;
            QStringList parts{key, q->valueAt(i, "F_GoodName").toString()};
            for (const char *f : {"F_Begin", "F_Enter", "F_Out", "F_End"})
                parts << num(q->valueAt(i, f));
            got << parts.join(' ');
        }
        got.sort();
        EXPECT_EQ(got, c.rows);
        if (c.nameFilter.isEmpty()) {
            EXPECT_EQ(rows({"F_End"})["材料库/G002"], QStringList{"97"});
        }
    }
}

// The summary of goods whose lines carry the master's texts reads the movement index alone in its
// order: no line, header or opening row is fetched per movement, and only the per-depot rows
// are sorted.
TEST_F(StockMovementTest, SummaryReadsTheMovementIndexAlone) {
    std::vector<std::pair<QString, db::Params>> statements;
    BuildStockMovement({}, [&](const QString &sql, const db::Params &p) {
        statements.emplace_back(sql, p);
    });
    ASSERT_GE(statements.size(), 2u);
    QStringList steps;
    db::Statement q("explain query plan " + statements[1].first, statements[1].second);
    while (q.next())
        steps << q.value(q.columnCount() - 1).toString();
    SCOPED_TRACE(steps.join(" / ").toStdString());
    EXPECT_EQ(steps.filter("SCAN TABLE StockMove AS s USING COVERING INDEX").size(), 1);
    for (const char *table : {" AS d ", " AS b ", "TABLE DepotM"}) {
        EXPECT_TRUE(steps.filter(table).isEmpty()) << table;
    }
    EXPECT_EQ(steps.filter("TEMP B-TREE FOR GROUP BY").size(), 1);
}

// Ledger ------------------------------------------------------------------------------------------

TEST_F(StockMovementTest, LedgerRunsOpeningDocumentsClosingSeparatorPerGoods) {
    open<TFrmDepotDetailFx>();
    march();
    run();
    // Transfer: +5 received from 总仓, -5 sent to 分仓; the stocktaking loss -2. Opening and
    // closing valued at the moving average: 70 for 30, 57 for 24.
    expectLedger("G001", {"-100 30 2.3333 70", "-2 XSD20240305001 -4 5 -20 宏达五金厂",
                          "10 DBD20240310001 5 2 10 总仓", "10 DBD20240310001 -5 2 -10 分仓",
                          "11 PDD20240315001 -2 2 -4", "100 24 2.375 57", "101 0 0 0"});
    // First received inside the period: opens at 0. The product's counterparty is the
    // materials depot, the materials' the finished-goods depot.
    EXPECT_EQ(ledger("G004"),
              (QStringList{"-100 0 0 0", "12 ZZD20240320001 3 12 36 材料库",
                           "13 CXD20240325001 -1 12 -12 材料库", "100 2 10 20", "101 0 0 0"}));
    // Two lines of one document at one price make one row; another price its own.
    const QStringList g002 = ledger("G002");
    const std::string shown = g002.join(QChar(10)).toStdString();
    EXPECT_TRUE(g002.contains("1 CGD20240302001 5 1.5 7.5 永信标准件")) << shown;
    EXPECT_TRUE(g002.contains("1 CGD20240302001 4 2 8 永信标准件")) << shown;
    EXPECT_TRUE(g002.contains("12 ZZD20240320001 -6 0.2 -1.2 成品库")) << shown;
    EXPECT_TRUE(g002.contains("13 CXD20240325001 3 0.2 0.6 成品库")) << shown;
    // The ledger does not test the active flag; a goods without movement is left out.
    EXPECT_EQ(ledger("G003").size(), 4);
    EXPECT_TRUE(ledger("G005").isEmpty());
}

TEST_F(StockMovementTest, LedgerDepotFilterKeepsTheRowsCountedThere) {
    open<TFrmDepotDetailFx>();
    march();
    filter("cbbDepot", "总仓");
    run();
    EXPECT_EQ(ledger("G001"),
              (QStringList{"-100 30 2.3333 70", "-2 XSD20240305001 -4 5 -20 宏达五金厂",
                           "10 DBD20240310001 -5 2 -10 分仓", "100 21 2.4286 51", "101 0 0 0"}));

    // An operator restricted to own depots sees those and the rows without a depot.
    ownDepots("'分仓'");
    open<TFrmDepotDetailFx>();
    march();
    run();
    EXPECT_EQ(ledger("G001"), (QStringList{"-100 0 0 0", "10 DBD20240310001 5 2 10 总仓",
                                           "11 PDD20240315001 -2 2 -4", "100 3 2 6", "101 0 0 0"}));
    EXPECT_TRUE(ledger("G004").isEmpty());
}

TEST_F(StockMovementTest, LedgerZeroMovementListsEveryGoodsTheGoodsFiltersLetThrough) {
    open<TFrmDepotDetailFx>();
    march();
    filter("cbbDepot", "成品库");
    filter("cbeType", "紧固");
    run();
    EXPECT_TRUE(ledger("G005").isEmpty());
    EXPECT_TRUE(ledger("G001").isEmpty());
    // Read by the next run only.
    w<QCheckBox>("CheckBox1")->click();
    EXPECT_TRUE(ledger("G005").isEmpty());
    run();
    for (const char *goods : {"G001", "G002", "G005"})
        EXPECT_EQ(ledger(goods), (QStringList{"-100 0 0 0", "100 0 0 0", "101 0 0 0"})) << goods;
    EXPECT_TRUE(ledger("G004").isEmpty()) << "not a fastener";
}

TEST_F(StockMovementTest, LedgerClosingEqualsTheSummarysForTheSameFilters) {
    struct Case {
        QString control, text;
    };
    for (const Case &c : {Case{"cbbDepot", ""}, Case{"cbbDepot", "总仓"}, Case{"edtGoodName", "垫"},
                          Case{"cbeGoodCode", "G00"}}) {
        SCOPED_TRACE(c.text.toStdString());
        std::map<QString, std::pair<double, double>> summary, ledgerClosing;
        open<TFrmDepotChangeFx>();
        march();
        filter(c.control, c.text);
        run();
        for (int i = 0; i < result()->recordCount(); ++i) {
            auto &[qty, money] = summary[result()->valueAt(i, "F_GoodCode").toString()];
            qty += result()->valueAt(i, "F_End").toDouble();
            money += result()->valueAt(i, "F_endPrice").toDouble();
        }
        open<TFrmDepotDetailFx>();
        march();
        filter(c.control, c.text);
        run();
        for (int i = 0; i < result()->recordCount(); ++i)
            if (result()->valueAt(i, "F_itype").toInt() == lrClosing &&
                result()->valueAt(i, "F_goodcode").toString() != "G003")
                ledgerClosing[result()->valueAt(i, "F_goodcode").toString()] = {
                    result()->valueAt(i, "F_amount").toDouble(),
                    result()->valueAt(i, "F_totalPrice").toDouble()};
        ASSERT_FALSE(summary.empty());
        ASSERT_EQ(summary.size(), ledgerClosing.size());
        for (const auto &[goods, figures] : summary) {
            EXPECT_NEAR(ledgerClosing[goods].first, figures.first, 1e-9) << goods.toStdString();
            EXPECT_NEAR(ledgerClosing[goods].second, figures.second, 1e-9) << goods.toStdString();
        }
    }
}

// Lines of one document merge when alike in every key, texts compared without case and empty
// (NULL) keys alike, also with no counterparty at all; any other key keeps a line apart.
TEST_F(StockMovementTest, LedgerMergesLinesAlikeInEveryKeyOnly) {
    header("QTR20240318001", 5, 1, "2024-03-18", "总仓", "");
    db::exec("update DepotM set F_Client = null where F_Code = 'QTR20240318001'");
    struct Line {
        QString goods, zf1;
        double qty, price;
    };
    for (const Line &l : {Line{"G003", "a", 1, 9}, Line{"G003", "A", 2, 9}, Line{"G003", "b", 4, 9},
                          Line{"g003", "B", 8, 9}, Line{"G003", "", 16, 9},
                          Line{"G003", "", 32, 10}, Line{"G003", "", 0, 9}}) {
        line("QTR20240318001", "G003", l.qty, l.qty * l.price, 0, 0, {}, l.price);
        db::exec("update depotD set F_GoodCode = :g, F_ZF1 = nullif(:z, '') where F_ID = "
                 "(select max(F_ID) from depotD)",
                 {{"g", l.goods}, {"z", l.zf1}});
    }
    open<TFrmDepotDetailFx>();
    march();
    run();
    QStringList got;
    for (int i = 0; i < result()->recordCount(); ++i)
        if (result()->valueAt(i, "F_code").toString() == "QTR20240318001")
            got << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(result()->valueAt(i, "F_goodcode").toString().toUpper(),
                            result()->valueAt(i, "F_ZF1").toString().toLower(),
                            num(result()->valueAt(i, "F_amount")),
                            num(result()->valueAt(i, "F_price")),
                            num(result()->valueAt(i, "F_totalPrice")));
    got.sort();
    // The line without quantity has no price, so it stays apart from the one at 9.
    EXPECT_EQ(got, (QStringList{"G003  0 0 0", "G003  16 9 144", "G003  32 10 320",
                                "G003 a 3 9 27", "G003 b 12 9 108"}));
}

// The lines come from the movement index alone in goods order, all goods' as one goods' (a line is
// fetched for its price and custom fields, never a movement row), and the run leaves tempBill's
// order index in place for the result, which then needs no sort.
TEST_F(StockMovementTest, LedgerReadsTheMovementIndexInGoodsOrderAndKeepsItsOrderIndex) {
    const auto plan = [](const QString &sql, const db::Params &params) {
        QStringList steps;
        db::Statement q("explain query plan " + sql, params);
        while (q.next())
            steps << q.value(q.columnCount() - 1).toString();
        return steps;
    };
    QStringList lines;
    const auto build = [&](const TStockMovementFilter &f) {
        BuildStockLedger(f, [&](const QString &sql, const db::Params &p) {
            if (sql.contains("JOIN depotD d"))
                lines = plan(sql, p);
            db::exec(sql, p);
        });
        return lines.join(" / ").toStdString();
    };
    // All goods: the whole index in its order, no sort.
    SCOPED_TRACE(build({}));
    EXPECT_EQ(lines.filter("SCAN TABLE StockMove AS s USING COVERING INDEX").size(), 1);
    EXPECT_TRUE(lines.filter("TEMP B-TREE").isEmpty());
    TStockMovementFilter f;
    f.goodsCode = "G001";
    SCOPED_TRACE(build(f));
    EXPECT_EQ(lines.filter(QRegularExpression("SEARCH TABLE StockMove AS s USING COVERING INDEX "
                                              ".*F_GoodCode>\\? AND F_GoodCode<\\?"))
                  .size(),
              1);
    const TReportDescription window = TFrmDepotDetailFx::describe();
    const QStringList result = plan(window.select + window.orderBy, {});
    SCOPED_TRACE(result.join(" / ").toStdString());
    EXPECT_EQ(result.filter("USING INDEX ix_tempBill_order").size(), 1);
    EXPECT_TRUE(result.filter("TEMP B-TREE").isEmpty());
}

// A period's lines come from its headers, found by date: the ledger of all goods is, row for row
// and in the result's order, the one read from the movement index for a goods code every goods
// begins with, also in which of two lines merged into one row gives it its goods code's case.
TEST_F(StockMovementTest, LedgerOfAPeriodReadByDocumentIsTheOneReadFromTheMovementIndex) {
    header("QTR20240318001", 5, 1, "2024-03-18", "总仓", "");
    for (const auto &[goods, qty, price] :
         {std::tuple{"G003", 4.0, 9.0}, std::tuple{"G003", 1.0, 10.0},
          std::tuple{"g003", 2.0, 9.0}, std::tuple{"G003", 1.0, 7.0}})
        line("QTR20240318001", "G003", qty, qty * price, 0, 0, {}, price);
    // Issued: the movement index holds the larger quantity first, the lines' index the smaller.
    header("QTC20240318001", -5, -1, "2024-03-18", "总仓", "");
    line("QTC20240318001", "G003", 2, 18, 0, 0, {}, 9);
    line("QTC20240318001", "G003", 4, 36, 0, 0, {}, 9);
    db::exec("update depotD set F_GoodCode = 'g003' where F_Code in ('QTR20240318001', "
             "'QTC20240318001') and F_Amount = 2");
    header("DBD20240318002", 10, 1, "2024-03-18", "总仓", "分仓");
    line("DBD20240318002", "G001", 1, 2, 2, 0, {}, 2);
    line("DBD20240318002", "G001", 1, 3, 3, 0, {}, 3);
    const auto build = [](const TStockMovementFilter &f, QStringList &plan) {
        BuildStockLedger(f, [&](const QString &sql, const db::Params &p) {
            if (sql.contains("JOIN depotD d")) {
                plan.clear();
                db::Statement q("explain query plan " + sql, p);
                while (q.next())
                    plan << q.value(q.columnCount() - 1).toString();
            }
            db::exec(sql, p);
        });
        QStringList rows;
        db::Statement q("select * from tempBill order by F_goodCode, F_makeDate, F_code, "
                        "F_client, F_type, rowid");
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.columnCount(); ++i)
                values << q.value(i).toString();
            rows << values.join('|');
        }
        return rows;
    };
    for (const auto &[from, to] : {std::pair{"2024-03-01", "2024-03-31"},
                                   std::pair{"2024-03-18", "2024-03-18"},
                                   std::pair{"2024-03-01", "2024-12-31"}}) {
        SCOPED_TRACE(from + std::string(" ") + to);
        TStockMovementFilter byIndex;
        byIndex.period = {from, to};
        byIndex.goodsCode = "G";
        TStockMovementFilter byDocument = byIndex;
        byDocument.goodsCode.clear();
        QStringList indexPlan, documentPlan;
        const QStringList expected = build(byIndex, indexPlan);
        const QStringList got = build(byDocument, documentPlan);
        SCOPED_TRACE(documentPlan.join(" / ").toStdString());
        EXPECT_EQ(documentPlan.filter(QRegularExpression("SEARCH TABLE DepotM AS m USING .*"
                                                         "F_MakeDate>\\? AND F_MakeDate<\\?"))
                      .size(),
                  1);
        EXPECT_TRUE(indexPlan.filter("TABLE DepotM AS m").isEmpty());
        ASSERT_GT(expected.size(), 10);
        EXPECT_EQ(got, expected);
    }
}

TEST_F(StockMovementTest, LedgerValuesOpeningAndClosingByTheCostingMode) {
    // G005: 1 bought at cost 5, sold at cost 3: nothing left, 2 of cost.
    header("CGD20240303001", 1, 1, "2024-03-03", "总仓", "宏达五金厂");
    line("CGD20240303001", "G005", 1, 6, 5, 0, {}, 6);
    header("XSD20240304001", -2, -1, "2024-03-04", "总仓", "宏达五金厂");
    line("XSD20240304001", "G005", 1, 4, 3, 0, {}, 4);
    struct Case {
        int mode;
        QString g004Closing;
    };
    // The product's amounts (36 in, 12 out) are shown on its rows; what it moved is its cost.
    for (const Case &c : {Case{cmFixedPrice, "100 2 300 600"}, Case{cmMovingAverage, "100 2 10 20"},
                          Case{cmAverageCost, "100 2 10 20"}}) {
        session().CostMode = c.mode;
        open<TFrmDepotDetailFx>();
        run();
        EXPECT_EQ(ledger("G004").value(3), c.g004Closing) << c.mode;
        // Without quantity a row has neither unit value nor value.
        EXPECT_EQ(ledger("G005").value(3), "100 0 0 0") << c.mode;
    }
}

TEST_F(StockMovementTest, LedgerShowsOnlyWhatARowKindHasAndColoursItsKinds) {
    header("WCD20240312001", -8, -1, "2024-03-12", "总仓", "宏达五金厂");
    line("WCD20240312001", "G001", 1, 2, 2, 0, {}, 2);
    open<TFrmDepotDetailFx>();
    march();
    filter("cbeGoodCode", "G001");
    run();
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    const auto text = [&](int row, const char *field) {
        return grid->model()->index(row, grid->findColumn(field)).data().toString();
    };
    const auto colours = [&](int row) {
        const QModelIndex i = grid->model()->index(row, 0);
        return std::pair{colour(i.data(Qt::ForegroundRole)), colour(i.data(Qt::BackgroundRole))};
    };
    ASSERT_EQ(result()->recordCount(), 8);
    const QColor face = form->palette().color(QPalette::Button);
    struct Row {
        int row;
        QString goods, kind, day, quantity, price, category;
        QColor foreground, background;
    };
    const Row rows[] = {
        {0, "G001", "期初结存", "", "30", "", "", {}, {}},
        {1, "G001", "销售出库", "2024-03-05", "-4", "5.00", "\\紧固件", Qt::red, {}},
        {4, "G001", "委托出库", "2024-03-12", "-1", "2.00", "\\紧固件", {}, {}},
        {6, "G001", "期末结存", "", "23", "", "", Qt::blue, face},
        {7, "", "", "", "", "", "", {}, Qt::blue},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(text(r.row, "F_goodcode"), r.goods);
        EXPECT_EQ(text(r.row, "F_itype"), r.kind);
        EXPECT_EQ(text(r.row, "F_makeDate"), r.day);
        EXPECT_EQ(text(r.row, "F_amount"), r.quantity);
        EXPECT_EQ(text(r.row, "F_price"), r.price);
        EXPECT_EQ(text(r.row, "F_type"), r.category);
        EXPECT_EQ(text(r.row, "F_date"), r.day);
        EXPECT_EQ(colours(r.row), std::pair(r.foreground, r.background));
    }
    // The valued opening row stays in the result for the printed form.
    EXPECT_NEAR(result()->valueAt(0, "F_totalPrice").toDouble(), 70, 1e-9);
}

// Double-click ------------------------------------------------------------------------------------

class LedgerDrillDownTest : public OpenAtDocumentTest {};

// One line of G005 in a document of every stock kind; the ledger opens each at its number and
// entry day, and its other rows open nothing.
TEST_F(LedgerDrillDownTest, ARowOpensItsDocumentByKind) {
    addGoldenDocuments(*this);
    db::exec("delete from depotD");
    db::exec("delete from DepotM");
    std::map<QString, int> actionOf;
    int n = 0;
    for (const DocKindInfo &k : docKinds()) {
        if (!k.movesStock())
            continue;
        const QString number =
            QString(k.prefix) + QStringLiteral("20240320%1").arg(++n, 3, 10, QChar('0'));
        header(number, k.flag, k.operFlag, "2024-03-20", "总仓", k.flag == 10 ? "分仓" : "");
        db::exec("update DepotM set F_Date = '2024-03-21' where F_Code = :c", {{"c", number}});
        line(number, "G005", 1);
        // An assembly or disassembly shows with its product line only.
        if (k.flag == 12 || k.flag == 13)
            line(number, "G004", 1, 0, 0, 1);
        actionOf[number] = k.action;
    }
    ASSERT_EQ(actionOf.size(), 17u);
    open<TFrmDepotDetailFx>();
    w<QLineEdit>("cbeGoodCode")->setText("G005");
    click("tbQuery");
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    ASSERT_EQ(result()->recordCount(), 17 + 1 + 3); // the transfer's two rows
    const auto everyWindow = [&] {
        std::map<int, std::pair<QString, QDate>> out;
        for (const auto &[number, action] : actionOf)
            out[action] = shown(action);
        return out;
    };
    for (int i = 0; i < result()->recordCount(); ++i) {
        result()->moveTo(i);
        const QString number = result()->valueAt(i, "F_code").toString();
        SCOPED_TRACE(result()->valueAt(i, "F_itype").toString().toStdString());
        const auto before = everyWindow();
        Q_EMIT grid->doubleClicked(grid->currentIndex());
        if (number.isEmpty())
            EXPECT_EQ(everyWindow(), before) << "opening, closing and separator open nothing";
        else
            EXPECT_EQ(shown(actionOf.at(number)), std::make_pair(number, QDate(2024, 3, 21)));
    }
}

} // namespace
