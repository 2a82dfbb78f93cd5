/*
 * Drives the TfrmDepotYiChangCL window over a few purchase, return and sales lines, and checks
 * which it lists for odd costs, how edit mode corrects them and how a save ends. SetUp replaces
 * the stock documents and opens the window; a test then sets conditions, runs the query and reads
 * the result set. Edits stay pending there until btnSave writes them or btnCancel drops them, so
 * the tests compare the result set with the tables to tell the two states apart. The query comes
 * before btnEdit, and btnEdit before the buttons that change costs.
 */
#include "OpenAtDocumentFixture.h"

#include "reports/FrmDepotYiChangCL.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <set>

namespace {

// Purchase, return and sales lines whose costs are right or wrong by whole units.
class CostAnomalyTest : public OpenAtDocumentTest {
protected:
    void SetUp() override {
        OpenAtDocumentTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        header("CGD20240105001", 1, 1, "2024-01-05", "总仓", "宏达五金厂");
        line("CGD20240105001", "G001", 40, 100.4, 100.6); // 100 against 101: listed
        line("CGD20240105001", "G002", 10, 100.4, 99.6);  // both 100
        header("CGD20240301001", 1, 1, "2024-03-01", "总仓", "宏达五金厂");
        line("CGD20240301001", "G002", 10, 2.5, 2); // the half goes to the even 2
        header("CTD20240302001", -1, -1, "2024-03-02", "总仓", "宏达五金厂");
        // Rounds to 2 against -2, so the line is listed as a difference between amount and cost.
        line("CTD20240302001", "G001", 1, 2.5, -2.5); // a negative cost
        header("XSD20240211001", -2, -1, "2024-02-11", "总仓", "宏达五金厂");
        line("XSD20240211001", "G001", 20, 80, 95); // cost above the sale: listed
        // A cost below the sale is normal for a sales line, so this one stays out of the list,
        // whereas a purchase line with the same figures would be in it.
        line("XSD20240211001", "G002", 20, 80, 70);
        header("SCD20240212001", 3, 1, "2024-02-12", "总仓", "");
        line("SCD20240212001", "G001", 5, 1, 9); // not a purchase or sales line
        // Header totals are taken from the lines just inserted, so headersOffTheirLines() starts
        // at 0 and a later count above 0 comes from a save.
        for (const char *code : {"CGD20240105001", "CGD20240301001", "CTD20240302001",
                                 "XSD20240211001", "SCD20240212001"})
            db::exec("update DepotM set F_TotalPrice = (select sum(F_TotalPrice) from depotD "
                     "where F_Code = :c), F_Amount = (select sum(F_Amount) from depotD where "
                     "F_Code = :c) where F_Code = :c",
                     {{"c", code}});
        f = open<TfrmDepotYiChangCL>();
    }
    // Picks the kind of line to list: 0 for both, 1 for purchases and their returns, 2 for sales.
    // It takes effect at the next run().
    void choose(int item) {
        w<QRadioButton>(QString("rgDJ%1").arg(item))->setChecked(true);
    }
    // "number/goods" of every listed line.
    std::set<QString> listed() {
        // A set makes the comparison independent of row order, but two lines of one document with
        // the same goods count as one entry.
        std::set<QString> out;
        for (int i = 0; i < result()->recordCount(); ++i)
            out.insert(result()->valueAt(i, "F_Code").toString() + "/" +
                       result()->valueAt(i, "F_GoodCode").toString());
        return out;
    }
    QStringList costs() { return column("F_CBprice"); }
    void press(const QString &name) { w<QPushButton>(name)->click(); }
    // Header totals against their lines.
    int headersOffTheirLines() {
        // The coalesce matters for a header without lines: its sum would be null, the comparison
        // null too, and the header would drop out of the count. The tolerance of 0.00005 absorbs
        // floating-point noise in the sums.
        return count("select count(*) from DepotM as m where abs(F_TotalPrice - (select "
                     "coalesce(sum(F_TotalPrice), 0) from depotD where F_Code = m.F_Code)) > "
                     "0.00005 or abs(F_Amount - (select coalesce(sum(F_Amount), 0) from depotD "
                     "where F_Code = m.F_Code)) > 0.00005");
    }
    TfrmDepotYiChangCL *f = nullptr;
};

TEST_F(CostAnomalyTest, ConditionsByKindWithWholeUnitsHalfEven) {
    const std::pair<int, std::set<QString>> cases[] = {
        {0, {"CGD20240105001/G001", "CTD20240302001/G001", "XSD20240211001/G001"}},
        {1, {"CGD20240105001/G001", "CTD20240302001/G001"}},
        {2, {"XSD20240211001/G001"}},
    };
    for (const auto &[item, expected] : cases) {
        choose(item);
        run();
        EXPECT_EQ(listed(), expected) << item;
    }
    // Relies on the case for item 2 running last, since that one lists a single line.
    EXPECT_EQ(status(2), "记录数/1");
}

// Amounts and costs a unit apart may still round alike, and halves decide; a number in lower case
// is of its kind all the same.
TEST_F(CostAnomalyTest, ValuesAUnitApartDecideByTheirWholeUnits) {
    const struct {
        const char *code;
        int flag, sign;
        double money, cost;
        bool listed;
    } cases[] = {
        {"CGD20240401001", 1, 1, 2.5, 1.5, false},   // both 2
        {"CGD20240401002", 1, 1, 3.5, 2.5, true},    // 4 against 2
        {"CTD20240401003", -1, -1, 0.5, 1.5, true},  // 0 against 2
        {"XSD20240401004", -2, -1, 1.5, 2.5, false}, // both 2
        {"XSD20240401005", -2, -1, 2.5, 3.5, true},  // a cost of 4 against 2
        {"XTD20240401006", 2, 1, 3.5, 3.6, false},   // both 4
        {"cgd20240401007", 1, 1, 10, 12, true},
        {"xsd20240401008", -2, -1, 10, 12, true},
    };
    for (const auto &c : cases) {
        header(c.code, c.flag, c.sign, "2024-04-01", "总仓", "宏达五金厂");
        line(c.code, "G001", 1, c.money, c.cost);
    }
    run();
    const std::set<QString> shown = listed();
    // The fixture's own three lines are listed too, so each case is looked up by itself instead of
    // comparing whole sets.
    for (const auto &c : cases)
        EXPECT_EQ(shown.count(QString(c.code) + "/G001"), c.listed ? 1u : 0u) << c.code;
}

// The panel's goods conditions hold for the purchase and the sales lines alike.
TEST_F(CostAnomalyTest, GoodsFilterHoldsForEveryKind) {
    header("CGD20240401001", 1, 1, "2024-04-01", "总仓", "宏达五金厂");
    line("CGD20240401001", "G002", 1, 100, 105);
    header("XSD20240401002", -2, -1, "2024-04-01", "总仓", "宏达五金厂");
    line("XSD20240401002", "G002", 1, 10, 20);
    // The fixture's G002 lines have acceptable costs and its listed lines are G001, so just the
    // two lines added here can remain.
    w<QLineEdit>("cbeGoodCode")->setText("G002");
    run();
    EXPECT_EQ(listed(), (std::set<QString>{"CGD20240401001/G002", "XSD20240401002/G002"}));
}

TEST_F(CostAnomalyTest, DatesCountOnlyWhenTicked) {
    run();
    EXPECT_EQ(listed().size(), 3u);
    auto *from = w<TCheckDatePicker>("dtpFromDate");
    auto *to = w<TCheckDatePicker>("dtpToDate");
    from->setDate({2024, 2, 1});
    to->setDate({2024, 2, 29});
    from->setChecked(true);
    to->setChecked(true);
    run();
    // The SCD document of 2024-02-12 also falls in the period but is left out for its kind.
    EXPECT_EQ(listed(), (std::set<QString>{"XSD20240211001/G001"}));
}

TEST_F(CostAnomalyTest, EditModeHidesThePanelAndLocksTheIdentityColumns) {
    run();
    EXPECT_FALSE(w<QPushButton>("btnSave")->isEnabled());
    press("btnEdit");
    EXPECT_TRUE(f->editMode());
    EXPECT_FALSE(w<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_FALSE(w<QPushButton>("btnEdit")->isEnabled());
    for (const char *b : {"btnSave", "btnCancel", "Button1", "Button2"})
        EXPECT_TRUE(w<QPushButton>(b)->isEnabled()) << b;
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    EXPECT_FALSE(grid->isReadOnly());
    // The column numbers are checked before use, because a missing column would otherwise index
    // the grid with a negative number.
    const int goods = grid->findColumn("F_GoodCode"), cost = grid->findColumn("F_CBprice");
    ASSERT_GE(goods, 0);
    ASSERT_GE(cost, 0);
    EXPECT_TRUE(grid->column(goods).readOnly);
    EXPECT_FALSE(grid->column(cost).readOnly);
    // Reads the first row, so the run above must have listed at least one line.
    EXPECT_EQ(grid->model()->index(0, goods).data(Qt::BackgroundRole).value<QBrush>().color(),
              QColor(Qt::cyan));
    press("btnCancel");
    EXPECT_TRUE(w<QGroupBox>("GroupBox1")->isVisible());
    EXPECT_TRUE(grid->isReadOnly());
}

TEST_F(CostAnomalyTest, CostEqualToAmountSavedWithTheHeadersTotals) {
    choose(1);
    run();
    press("btnEdit");
    press("Button2");
    // Button2 copies each amount into the cost: 100.6 becomes 100.4 and -2.5 becomes 2.5.
    EXPECT_EQ(costs(), (QStringList{"100.4", "2.5"}));
    EXPECT_EQ(db::scalar("select F_CBprice from depotD where F_Code = 'CGD20240105001' and "
                         "F_GoodCode = 'G001'")
                  .toDouble(),
              100.6)
        << "nothing written before the save";
    press("btnSave");
    EXPECT_FALSE(f->editMode());
    run();
    EXPECT_TRUE(listed().empty());
    EXPECT_EQ(headersOffTheirLines(), 0);
}

TEST_F(CostAnomalyTest, CostPriceFromTheGoodsLeavesSalesRevenueAndCancelRestores) {
    run();
    const QStringList before = costs();
    press("btnEdit");
    press("Button1");
    ASSERT_TRUE(result()->locate("F_Code", "XSD20240211001"));
    EXPECT_DOUBLE_EQ(result()->asFloat("F_TotalPrice"), 80);
    // At a unit cost of 2.5, the 20 pieces cost 50, while the sale amount stays at 80.
    EXPECT_DOUBLE_EQ(result()->asFloat("F_CBprice"), 20 * 2.5);
    ASSERT_TRUE(result()->locate("F_Code", "CGD20240105001"));
    EXPECT_DOUBLE_EQ(result()->asFloat("F_Price"), 2.5);
    // On a purchase line the amount follows the unit cost as well: 40 pieces at 2.5 make 100 in
    // place of 100.4.
    EXPECT_DOUBLE_EQ(result()->asFloat("F_TotalPrice"), 100);
    press("btnCancel");
    EXPECT_EQ(costs(), before);
    EXPECT_FALSE(result()->hasPendingUpdates());
}

TEST_F(CostAnomalyTest, AuditedLinesAreRefusedWithNothingWritten) {
    db::exec("update DepotM set F_CheckFlag = 1 where F_Code = 'XSD20240211001'");
    run();
    press("btnEdit");
    press("Button2");
    press("btnSave");
    EXPECT_TRUE(prompts.lastMessage().contains("XSD20240211001"));
    EXPECT_TRUE(f->editMode());
    // One audited document refuses the whole save: the two purchase lines, which are not audited,
    // must still differ from their amounts in the table.
    EXPECT_EQ(count("select count(*) from depotD where F_CBprice = F_TotalPrice and F_Code in "
                    "('CGD20240105001', 'CTD20240302001') and F_GoodCode = 'G001'"),
              0);
}

TEST_F(CostAnomalyTest, AFailedSaveRollsBackAndStaysInEditMode) {
    run();
    press("btnEdit");
    press("Button2");
    // Fails the update of the header totals once, so the first save breaks there and the retry
    // below can go through.
    connection().failNextStatementContaining("update DepotM set F_TotalPrice");
    press("btnSave");
    EXPECT_FALSE(prompts.messages().isEmpty());
    EXPECT_TRUE(f->editMode());
    EXPECT_TRUE(result()->hasPendingUpdates());
    // No line may keep its new cost when the header update fails, so lines and headers have to be
    // written in one transaction.
    EXPECT_EQ(count("select count(*) from depotD where F_CBprice = F_TotalPrice and "
                    "F_GoodCode = 'G001' and F_Code <> 'SCD20240212001'"),
              0);
    // The retry writes what failed.
    prompts.clear();
    press("btnSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_FALSE(f->editMode());
    EXPECT_EQ(headersOffTheirLines(), 0);
}

TEST_F(CostAnomalyTest, QueryKeyAsksBeforeDroppingChanges) {
    run();
    press("btnEdit");
    press("Button2");
    // The answer is set before the key press, since the question comes up while the key is being
    // handled. A no keeps the pending edits.
    prompts.answerNo();
    QTest::keyClick(w<grid::DataGrid>("DBGridEh1"), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(result()->hasPendingUpdates());
    prompts.answerYes();
    QTest::keyClick(w<grid::DataGrid>("DBGridEh1"), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(result()->hasPendingUpdates());
    // The query reads the unchanged table again, so the same three lines return.
    EXPECT_EQ(listed().size(), 3u);
}

TEST_F(CostAnomalyTest, DoubleClickOpensByTheHeadersKind) {
    // The number says purchase but the header's flag is 3. The line is still listed, by its
    // number, while a double click goes by the flag.
    header("CGD20240213001", 3, 1, "2024-02-13", "总仓", "");
    line("CGD20240213001", "G001", 1, 5, 9);
    run();
    auto *grid = w<grid::DataGrid>("DBGridEh1");
    ASSERT_TRUE(result()->locate("F_Code", "CGD20240213001"));
    // The index is empty, so the document to open comes from the record that locate() made
    // current, not from the clicked cell.
    Q_EMIT grid->doubleClicked(QModelIndex());
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull()) << "kind 3 opens nothing";
    ASSERT_TRUE(result()->locate("F_Code", "XSD20240211001"));
    Q_EMIT grid->doubleClicked(QModelIndex());
    ASSERT_FALSE(FrmOutXiaoshouDeptGl.isNull());
    EXPECT_EQ(FrmOutXiaoshouDeptGl->documentNumber(), "XSD20240211001");
}

} // namespace
