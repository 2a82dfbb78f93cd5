/*
 * Checks the stock table that BuildStockTable leaves in tempGood, built for all goods or for one.
 * The fixture seeds goods, opening stock and documents of many kinds, then build() runs the
 * builder and reads the rows back into a map keyed by goods and depot. The cases hold those rows
 * against StockQty and CostPrice, against quantities worked out by hand, and against the progress
 * positions reported. build() takes the costing mode from the session, so a case sets the mode
 * first.
 */
#include "GoodPickerFixture.h"

#include "basedata/GoodsStockView.h"

#include <map>
#include <tuple>

namespace {

struct StockRow {
    double qty = 0, price = 0, value = 0;
};
using StockRows = std::map<std::pair<QString, QString>, StockRow>; // (goods, depot)

class GoodPickerStock : public GoodPickerTest {
protected:
    void SetUp() override {
        GoodPickerTest::SetUp();
        addGoods("X", "材料", {{"F_EnterPrice", 4}});
        addGoods("Y", "成品", {{"F_EnterPrice", 6}});
        addGoods("Z", "配件", {{"F_EnterPrice", 2}});
        addGoods("W", "尾货", {{"F_EnterPrice", 3}});
        addGoods("V", "清完", {{"F_EnterPrice", 1}});
        addOpening("A", "X", 10, 100);
        addOpening("B", "Y", 5, 30);
        addOpening("A", "W", 1, 50);
        // Every kind of stock document (price, then the cost amount of the line).
        addDocument("CGD1", 1, 1, "A", "供", {{"X", 5, 12, 60}, {"V", 2, 3, 6}});
        // The price 12 and the cost 10 differ on purpose, so a value built from the wrong column
        // would show.
        addDocument("CTD1", -1, -1, "A", "供", {{"X", 1, 12, 10}});
        addDocument("XTD1", 2, 1, "A", "客", {{"Y", 2, 9, 12}});
        // W leaves at cost 0, so its opening value of 50 remains with no quantity. V leaves with
        // the same 2 units and cost 6 that came in, so nothing remains.
        addDocument("XSD1", -2, -1, "A", "客", {{"X", 3, 15, 30}, {"W", 1, 0, 0}, {"V", 2, 3, 6}});
        addDocument("SCD1", 3, 1, "B", "", {{"Z", 4, 2, 8}});
        addDocument("LCD1", -3, -1, "B", "", {{"Y", 1, 6, 6}});
        addDocument("LTD1", 4, 1, "B", "", {{"Y", 1, 6, 6}});
        addDocument("JRD1", 5, 1, "A", "", {{"Z", 2, 2, 4}});
        addDocument("JCD1", -5, -1, "A", "", {{"Z", 1, 2, 2}});
        addDocument("WCD1", -8, -1, "B", "加工", {{"Z", 1, 2, 2}});
        addDocument("WRD1", 8, 1, "B", "加工", {{"Z", 3, 5, 15}});
        addDocument("DCD1", -9, -1, "B", "客", {{"Z", 1, 2, 2}});
        addDocument("DRD1", 9, 1, "B", "客", {{"Z", 1, 7, 7}});
        addDocument("DBD1", 10, 1, "B", "A", {{"X", 2, 10, 20}}); // from A to B
        addDocument("PDD1", 11, 1, "B", "", {{"Y", -1, 6, -6}});  // a stocktaking loss
        // Role 1 marks the product: two X leave M and one Y enters P. The disassembly below runs
        // the other way.
        addDocument("ZZD1", 12, -1, "P", "M", {{"X", 2, 10, 20}, {"Y", 1, 20, 20, 1}});
        addDocument("CXD1", 13, 1, "P", "M", {{"Y", 1, 20, 20, 1}, {"Z", 3, 4, 12}});
        // Were orders counted, X at A would be 109 instead of 9.
        addDocument("CDD1", 1, 1, "A", "供", {{"X", 100, 1, 0}}, "ddDepotM"); // no stock effect
    }

    // Returns a copy of the rows, so a later build that refills tempGood does not disturb an
    // earlier result.
    StockRows build(bool allGoods, const QString &goods = QString()) {
        GoodsStockView::BuildStockTable(dm->ADOcnn(), allGoods, goods, session().CostMode);
        StockRows rows;
        db::Statement q("select F_code, F_dept, F_amount, F_price, F_totalprice, F_flag "
                        "from tempGood");
        while (q.next()) {
            EXPECT_EQ(q.value(5).toInt(), 1);
            rows[{q.value(0).toString(), q.value(1).toString()}] = {
                q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()};
        }
        return rows;
    }

    // The comparison loops run over these two lists, so goods or depots added to the seed data
    // belong here too.
    const QStringList goods{"X", "Y", "Z", "W", "V"};
    const QStringList depots{"A", "B", "M", "P"};
};

TEST_F(GoodPickerStock, MatchesStockQtyAndCostPriceInEveryCostingMode) {
    for (int mode : {cmFixedPrice, cmMovingAverage, cmAverageCost}) {
        SCOPED_TRACE(mode);
        session().CostMode = mode;
        const StockRows rows = build(true);
        for (const QString &g : goods) {
            // Matched rows are erased from this map below; whatever is left at the end is a row
            // the build should not have produced.
            StockRows one = build(false, g);
            for (const QString &d : depots) {
                SCOPED_TRACE((g + "@" + d).toStdString());
                const double qty = dm->StockQty(d, g);
                const auto it = rows.find({g, d});
                // A zero quantity may have no row, but if a row exists it is still checked. A
                // nonzero quantity without a row fails below.
                if (qty == 0 && it == rows.end())
                    continue; // nothing left there
                ASSERT_NE(it, rows.end());
                const StockRow &r = it->second;
                EXPECT_DOUBLE_EQ(r.qty, qty);
                // At quantity 0 the row's price follows a rule of its own, which a separate case
                // covers.
                if (qty != 0) {
                    EXPECT_NEAR(r.price, dm->CostPrice(d, g), 1e-9);
                    EXPECT_NEAR(r.value, r.price * r.qty, 1e-9);
                }
                // The one-goods build gives the same row.
                const auto same = one.find({g, d});
                ASSERT_NE(same, one.end());
                EXPECT_DOUBLE_EQ(same->second.qty, r.qty);
                EXPECT_DOUBLE_EQ(same->second.price, r.price);
                EXPECT_DOUBLE_EQ(same->second.value, r.value);
                one.erase(same);
            }
            EXPECT_TRUE(one.empty()) << "rows of other goods or depots";
        }
    }
}

// Expected quantities are written as sums, one term per opening or document. Y at B is 5 opening,
// 1 issued, 1 returned and 1 lost in stocktaking, which leaves 4.
TEST_F(GoodPickerStock, DocumentKindsMoveStockWhereTheyShould) {
    session().CostMode = cmMovingAverage;
    const StockRows rows = build(true);
    const std::tuple<const char *, const char *, double> expected[] = {
        {"X", "A", 10 + 5 - 1 - 3 - 2}, // the transfer leaves A
        {"X", "B", 2},                  // and enters B
        {"X", "M", -2},                 // assembly materials leave the materials depot
        {"Y", "P", 1 - 1},              // assembly product in, disassembly product out
        {"Y", "A", 2},
        {"Y", "B", 5 - 1 + 1 - 1},
        {"Z", "M", 3}, // disassembly materials enter the materials depot
        {"Z", "A", 2 - 1},
        {"Z", "B", 4 - 1 + 3 - 1 + 1},
    };
    for (const auto &[g, d, qty] : expected) {
        SCOPED_TRACE(std::string(g) + "@" + d);
        const auto it = rows.find({g, d});
        // A balance of zero may show as a row or as none, since a row can remain for its value
        // alone.
        if (qty == 0)
            EXPECT_TRUE(it == rows.end() || it->second.qty == 0);
        else {
            ASSERT_NE(it, rows.end());
            EXPECT_DOUBLE_EQ(it->second.qty, qty);
        }
    }
}

// For W the quantity is 1 - 1 = 0 and the value 50 - 0 = 50. The averaging modes divide by 1
// instead of 0 and give price 50; the fixed mode takes the purchase price 3, and 3 * 0 gives value
// 0.
TEST_F(GoodPickerStock, AQuantityOfZeroKeepsARemainingValueAndDividesByOne) {
    struct Case {
        int mode;
        double price, value;
    };
    // W: one unit worth 50 in, delivered at cost 0 and price 0; V: in and out at the same cost.
    const Case cases[] = {{cmFixedPrice, 3, 0}, {cmMovingAverage, 50, 50}, {cmAverageCost, 50, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        session().CostMode = c.mode;
        const StockRows rows = build(true);
        // Must stop the case here, because at() throws when the key is missing.
        ASSERT_EQ(rows.count({"W", "A"}), 1u);
        EXPECT_DOUBLE_EQ(rows.at({"W", "A"}).qty, 0);
        EXPECT_DOUBLE_EQ(rows.at({"W", "A"}).price, c.price);
        EXPECT_DOUBLE_EQ(rows.at({"W", "A"}).value, c.value);
        // Both quantity and value of V come to 0, so no row is kept.
        EXPECT_EQ(rows.count({"V", "A"}), 0u);
    }
    session().CostMode = cmFixedPrice; // a negative quantity gives a negative value
    // The assembly took 2 units of X from M, which had none, and the purchase price of X is 4.
    EXPECT_DOUBLE_EQ(build(true).at({"X", "M"}).value, -2 * 4);
}

TEST_F(GoodPickerStock, OneGoodsBuildOfAnEmptyCodeOrAGoodsWithoutStockIsEmpty) {
    addGoods("N", "无库存");
    for (const QString &code : {QString(), QString("N")}) {
        // Fills the table first, so an empty result proves that the one-goods build clears earlier
        // rows.
        build(true);
        EXPECT_TRUE(build(false, code).empty());
    }
}

TEST_F(GoodPickerStock, ProgressRunsFromOneToEleven) {
    QList<int> positions;
    GoodsStockView::BuildStockTable(dm->ADOcnn(), true, QString(), cmMovingAverage,
                                    [&](int p) { positions << p; });
    // front() and back() need at least one element, so an empty list ends the case here.
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.front(), 1);
    EXPECT_EQ(positions.back(), GoodsStockView::ProgressSteps);
    // Positions may repeat but must not go back.
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
}

} // namespace
