// Transfers, assemblies and disassemblies move stock value and never make it, in every costing
// mode: a golden fixture walked through the document windows as a clerk enters it.
#include "trade/DocumentFormTest.h"

#include "core/StockRule.h"
#include "inventory/FrmInDiaoboDeptGl.h"
#include "inventory/FrmInZuZhuangDeptGL.h"
#include "inventory/FrmOutChaiXieDeptGL.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

#include <QDoubleSpinBox>

namespace {

// G001 at 总仓 10 worth 10.00 and at 分仓 4 worth 12.00; G002 at 分仓 50 worth 20.00. The
// product P01 is made at 总仓 from materials kept at 分仓; its fixed price is that of its
// materials (2 × G001 and 5 × G002 at their fixed prices 2.50 and 0.20).
class CarriedCostTest : public DocumentFormTest<TDocumentForm> {
protected:
    void SetUp() override {
        makeForm = [] { return new TFrmInDiaoboDeptGl; };
        DocumentFormTest::SetUp();
        db::exec("insert into t_goods(F_Code,F_Name,F_Unit,F_EnterPrice,F_SalePrice,F_Flag) "
                 "values('P01','电机总成','台',6,9,0)");
        db::exec("insert into t_client(F_Code,F_Name,F_Type,F_useFlag,F_operFlag) values"
                 "('C001','恒通机电','客户',0,1)");
    }

    void openingStock() {
        for (const char *table : {"depotD", "DepotM", "t_begDept"})
            db::exec(QString("delete from %1").arg(table));
        db::exec("insert into t_begDept(F_Depot,F_GoodCode,F_Amount,F_Price,F_totalPrice) values"
                 "('总仓','G001',10,1,10),('分仓','G001',4,3,12),('分仓','G002',50,0.4,20)");
    }

    template <class Form> void use() {
        makeForm = [] { return new Form; };
        openForm();
        prompts.clear();
    }
    void save() {
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        prompts.clear();
    }
    QDoubleSpinBox *box(const char *name) { return w<QDoubleSpinBox>(name); }

    // A line whose price the clerk types (0: the price proposed stays).
    struct Line {
        QString goods;
        double quantity;
        double price = 0;
    };
    void enterLines(const std::vector<Line> &entered) {
        for (const Line &l : entered) {
            typeCell("F_GoodCode", l.goods);
            if (l.price != 0)
                editCell("F_Price", l.price);
            typeCell("F_Amount", l.quantity);
        }
    }
    void transfer(const QString &from, const QString &into, const std::vector<Line> &entered) {
        use<TFrmInDiaoboDeptGl>();
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText(into);
        w<QComboBox>("cbbDept")->setEditText(from);
        enterLines(entered);
        save();
    }
    template <class Form> void assembly(double products, const std::vector<Line> &materials) {
        use<Form>();
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText("总仓");
        w<QComboBox>("cbbDept")->setEditText("分仓");
        w<QLineEdit>("cbeGoodCode")->setText("P01");
        box("rceAmount")->setValue(products);
        enterLines(materials);
        save();
    }
    // A delivery of one unit; its unit cost as saved.
    double deliver(const QString &goods, const QString &depot) {
        use<TFrmOutXiaoshouDeptGl>();
        enterDocument("恒通机电", {{goods, 1}}, depot);
        save();
        return db::scalar("select F_CBprice from depotD where F_Code = :C",
                          {{"C", text("edtCode")}})
            .toDouble();
    }

    // What a depot's goods are worth under the costing mode, as its cost price and the stock
    // reports value them: the fixed price, the carried costs, or the amounts.
    static QString valued(int mode) {
        switch (mode) {
        case cmFixedPrice:
            return "t.Qty * coalesce((select g.F_EnterPrice from t_goods g "
                   "where g.F_Code = t.GoodCode), 0)";
        case cmMovingAverage:
            return "t.Cost";
        default:
            return "t.Money";
        }
    }
    static double totalValue(int mode) {
        return db::scalar("select coalesce(sum(" + valued(mode) + "), 0) from (" +
                          stock::totalsSql({}) + ") t")
            .toDouble();
    }
    static double carriedCost() {
        return db::scalar("select coalesce(sum(t.Cost), 0) from (" + stock::totalsSql({}) + ") t")
            .toDouble();
    }
    // Goods and depots holding a positive quantity at a negative value.
    static QStringList negativeValues(int mode) {
        QStringList out;
        db::Statement q("select t.GoodCode, t.Depot, t.Qty, " + valued(mode) + " from (" +
                        stock::totalsSql({}) + ") t");
        while (q.next())
            if (q.value(2).toDouble() > 1e-9 && q.value(3).toDouble() < -1e-9)
                out << q.value(0).toString() + "@" + q.value(1).toString() + " " +
                           q.value(2).toString() + " " + q.value(3).toString();
        return out;
    }
};

// A transfer each way, an assembly and a disassembly, each followed by a delivery from the
// depot the goods left: none changes the value of all depots together, none leaves a depot with
// stock worth less than nothing, and each delivery takes the unit cost its depot's own history
// gives (a transfer out leaves the source's unit cost as it was).
TEST_F(CarriedCostTest, MovesKeepTheValueOfAllDepotsInEveryCostingMode) {
    struct Case {
        int mode;
        double deliveries[4]; // unit costs: 总仓 G001, 分仓 G001, 总仓 P01, 分仓 G002
    } cases[] = {
        {cmFixedPrice, {2.5, 2.5, 6, 0.2}},
        // 总仓 keeps 1.00; 分仓 17 / 9 after taking 5 at 1.00; P01 made of 4 G001 at 17 / 9 and
        // 10 G002 at 0.40, two of them; G002 at 分仓: 16.00 and a quarter of the product's
        // 52 / 9 for 45.
        {cmMovingAverage, {1, 17.0 / 9, 52.0 / 9, 157.0 / 405}},
        // As above, but each delivery also takes its sales amount off its depot's amounts:
        // 分仓 G001 47 / 6 for 5 when the assembly takes 4; the product left 19 / 15 at 总仓.
        {cmAverageCost, {1, 17.0 / 9, 77.0 / 15, 979.0 / 2700}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        session().CostMode = c.mode;
        openingStock();
        double deliveries[4] = {};
        auto moves = [&](const char *what, const std::function<void()> &enter) {
            SCOPED_TRACE(what);
            const double value = totalValue(c.mode), carried = carriedCost();
            enter();
            EXPECT_NEAR(totalValue(c.mode), value, 1e-9);
            EXPECT_NEAR(carriedCost(), carried, 1e-9);
            EXPECT_EQ(negativeValues(c.mode), QStringList());
        };

        // The clerk's price is printed on the note; the goods move at what they cost at 总仓.
        moves("transfer out of 总仓", [&] { transfer("总仓", "分仓", {{"G001", 5, 9.99}}); });
        db::Statement t("select F_Price, F_TotalPrice from depotD where F_Code like 'DBD%'");
        ASSERT_TRUE(t.next());
        EXPECT_DOUBLE_EQ(t.value(0).toDouble(), 9.99);
        EXPECT_DOUBLE_EQ(t.value(1).toDouble(), 49.95);
        deliveries[0] = deliver("G001", "总仓");

        moves("transfer out of 分仓", [&] { transfer("分仓", "总仓", {{"G001", 3}}); });
        deliveries[1] = deliver("G001", "分仓");

        moves("assembly", [&] { assembly<TfrmInZuZhuangDeptGL>(2, {{"G001", 4}, {"G002", 10}}); });
        deliveries[2] = deliver("P01", "总仓");

        // The materials' prices weigh their shares 3 : 1.
        moves("disassembly", [&] {
            assembly<TfrmOutChaiXieDeptGL>(1, {{"G001", 2, 3}, {"G002", 5, 0.4}});
        });
        deliveries[3] = deliver("G002", "分仓");
        EXPECT_EQ(negativeValues(c.mode), QStringList());

        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(deliveries[i], c.deliveries[i], 1e-9) << "delivery " << i + 1;
    }
}

} // namespace
