#include "DocumentFormTest.h"

#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"
#include "trade/OrderLinePicker.h"

#include "core/SessionLoad.h"

#include <QCheckBox>

namespace {

// Orders and what stock documents naming them did, picked into the receipt window (the sales
// fixture below: into the delivery window).
class OrderLinePickerTest : public DocumentFormTest<TDocumentForm> {
protected:
    void SetUp() override {
        if (!makeForm)
            makeForm = [] { return new TFrmInCaiGouDeptGl; };
        DocumentFormTest::SetUp();
    }
    void order(const QString &code, const QString &supplier,
               const std::vector<std::tuple<QString, double, double>> &goods,
               const QString &depot = "") {
        db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Date,F_Client,"
                 "F_Depot) values(:C,:F,:F,'2026-11-02','2026-11-02',:S,:D)",
                 {{"C", code}, {"F", orderFlag}, {"S", supplier}, {"D", depot}});
        for (const auto &[goodsCode, qty, price] : goods)
            db::exec("insert into ddDepotD(F_Code,F_GoodCode,F_GoodName,F_Unit,F_Amount,F_Price,"
                     "F_Rate,F_TotalPrice) values(:C,:G,:G || '名','个',:Q,:P,1,:Q * :P)",
                     {{"C", code}, {"G", goodsCode}, {"Q", qty}, {"P", price}});
    }
    // A saved stock document line naming an order (F_Flag: receipt 1, purchase return -1,
    // delivery -2, sales return 2).
    void stock(int flag, const QString &supplier, const QString &orderCode,
               const QString &goodsCode, double qty) {
        const QString code = QString("S%1").arg(++stockDocs);
        db::exec("insert into depotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_MakeDate,F_Date)"
                 " values(:C,:F,:F,'总仓',:S,'2026-11-03','2026-11-03')",
                 {{"C", code}, {"F", flag}, {"S", supplier}});
        db::exec("insert into depotD(F_Code,F_GoodCode,F_GoodName,F_Amount,F_Price,F_Rate,"
                 "F_TotalPrice,F_JHcode) values(:C,:G,:G,:Q,9,1,:Q * 9,:O)",
                 {{"C", code}, {"G", goodsCode}, {"Q", qty}, {"O", orderCode}});
    }
    // A new receipt (delivery) for the partner and the picker over it.
    std::unique_ptr<TLinePickerForm> openPicker(const QString &supplier = "宏达五金厂") {
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText("总仓");
        w<QLineEdit>("cbeClient")->setText(supplier);
        lines->cancel(); // the empty line of the new receipt
        auto picker = std::make_unique<TLinePickerForm>(describe(), *form, form);
        picker->setFilterText("cbeClient", supplier);
        orders = picker->findChild<db::DataSet *>("QryMain");
        listed = picker->findChild<db::DataSet *>("QryTable");
        return picker;
    }
    // Ordered/received/returned/outstanding of the listed line.
    QString quantities() const {
        return QString("%1/%2/%3/%4")
            .arg(listed->asFloat("F_yinWG"))
            .arg(listed->asFloat("F_yiWG"))
            .arg(listed->asFloat("F_yiTH"))
            .arg(listed->asFloat("F_weiWG"));
    }
    int stockDocs = 0;
    int orderFlag = 1;
    std::function<TLinePickerDescription()> describe = purchaseOrderLines;
    db::DataSet *orders = nullptr, *listed = nullptr;
};

// Ordered 100, received 60, 10 of it returned: 50 are outstanding and picked at the order's
// price, naming the order.
TEST_F(OrderLinePickerTest, OutstandingIsOrderedLessReceivedPlusReturned) {
    order("CDD1", "宏达五金厂", {{"G001", 100, 2.4}});
    stock(1, "宏达五金厂", "CDD1", "G001", 60);
    stock(-1, "宏达五金厂", "CDD1", "G001", 10);
    stock(1, "宏达五金厂", "", "G001", 7); // received without naming an order
    auto picker = openPicker();
    EXPECT_EQ(orders->recordCount(), 0) << "nothing listed before 查询";
    picker->findChild<QToolButton *>("tbQuery")->click();
    ASSERT_EQ(column(orders, "F_Code"), QStringList{"CDD1"});
    ASSERT_EQ(listed->recordCount(), 1);
    EXPECT_EQ(quantities(), "100/60/10/50");

    picker->findChild<QToolButton *>("tbDanXuan")->click();
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(lines->asString("F_GoodCode"), "G001");
    EXPECT_EQ(lines->asString("F_JHcode"), "CDD1");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 50);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 2.4);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 120);
}

// Two lines of one goods at two prices are one line with the summed quantity and the first
// line's price; a goods renamed between order and receipt stays one line.
TEST_F(OrderLinePickerTest, OneLinePerOrderAndGoods) {
    order("CDD1", "宏达五金厂", {{"G001", 4, 2.5}, {"G001", 6, 2.0}});
    stock(1, "宏达五金厂", "CDD1", "G001", 3); // the receipt line calls the goods "G001"
    auto picker = openPicker();
    picker->findChild<QToolButton *>("tbQuery")->click();
    ASSERT_EQ(listed->recordCount(), 1);
    EXPECT_EQ(quantities(), "10/3/0/7");
    EXPECT_EQ(listed->asString("F_name"), "G001名");
    EXPECT_DOUBLE_EQ(listed->asFloat("F_price"), 2.5);
}

// The boxes choose the lines by the sign of what is outstanding; the orders listed are those with
// such a line. Lines with nothing outstanding are red.
TEST_F(OrderLinePickerTest, SignBoxesChooseTheLines) {
    order("CDD1", "宏达五金厂", {{"G001", 10, 1}}); // 4 outstanding
    order("CDD2", "宏达五金厂", {{"G001", 10, 1}}); // fully received
    order("CDD3", "宏达五金厂", {{"G001", 10, 1}}); // received more than ordered
    stock(1, "宏达五金厂", "CDD1", "G001", 6);
    stock(1, "宏达五金厂", "CDD2", "G001", 10);
    stock(1, "宏达五金厂", "CDD3", "G001", 12);
    auto picker = openPicker();
    struct Case {
        bool above, zero, below;
        QStringList orders;
    } cases[] = {
        {true, false, false, {"CDD1"}}, {true, true, false, {"CDD1", "CDD2"}},
        {false, false, true, {"CDD3"}}, {true, true, true, {"CDD1", "CDD2", "CDD3"}},
        {false, false, false, {}},
    };
    auto *above = picker->findChild<QCheckBox *>("CheckBox3");
    auto *zero = picker->findChild<QCheckBox *>("CheckBox1");
    auto *below = picker->findChild<QCheckBox *>("CheckBox2");
    EXPECT_TRUE(above->isChecked());
    EXPECT_FALSE(zero->isChecked() || below->isChecked());
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("%1%2%3").arg(c.above).arg(c.zero).arg(c.below).toStdString());
        above->setChecked(c.above);
        zero->setChecked(c.zero);
        below->setChecked(c.below);
        below->click(); // a click on a box lists again
        below->click();
        EXPECT_EQ(column(orders, "F_Code"), c.orders);
        EXPECT_EQ(listed->recordCount(), c.orders.isEmpty() ? 0 : 1);
    }
    auto *g = picker->findChild<grid::DataGrid *>("DBGridEh2");
    above->setChecked(true);
    below->setChecked(true);
    zero->click();
    ASSERT_TRUE(orders->locate("F_Code", "CDD2"));
    ASSERT_EQ(quantities(), "10/10/0/0");
    ASSERT_GE(g->findColumn("F_weiWG"), 0);
    const QModelIndex cell = g->model()->index(0, g->findColumn("F_weiWG"));
    EXPECT_EQ(g->model()->data(cell, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    ASSERT_TRUE(orders->locate("F_Code", "CDD1"));
    EXPECT_NE(g->model()->data(cell, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
}

// The supplier is matched by its whole name: ABC never sees the orders of ABCD, nor what ABCD's
// receipts did to an order.
TEST_F(OrderLinePickerTest, SupplierIsMatchedByItsWholeName) {
    order("CDD1", "ABC", {{"G001", 5, 1}});
    order("CDD2", "ABCD", {{"G002", 5, 1}});
    stock(1, "ABCD", "CDD1", "G001", 5);
    auto picker = openPicker("ABC");
    picker->findChild<QToolButton *>("tbQuery")->click();
    EXPECT_EQ(column(orders, "F_Code"), QStringList{"CDD1"});
    EXPECT_EQ(quantities(), "5/0/0/5");
}

// 单选 takes the line out of the list for this opening; 整单 takes every listed line of the order
// and closes. Reopened, the picker offers again what the unsaved receipt holds.
TEST_F(OrderLinePickerTest, SinglePickRemovesTheLineAndWholeOrderPicksAllAndCloses) {
    order("CDD1", "宏达五金厂", {{"G001", 5, 1}, {"G002", 6, 1}, {"G003", 7, 1}});
    {
        auto picker = openPicker();
        picker->show();
        picker->findChild<QToolButton *>("tbQuery")->click();
        picker->findChild<QToolButton *>("tbDanXuan")->click();
        EXPECT_EQ(column(listed, "F_code"), (QStringList{"G002", "G003"}));
        EXPECT_EQ(count("select count(*) from tempDdGood"), 2);
        picker->findChild<QToolButton *>("tbQuanXuan")->click();
        EXPECT_EQ(column(lines, "F_GoodCode"), (QStringList{"G001", "G002", "G003"}));
        EXPECT_FALSE(picker->isVisible());
        EXPECT_EQ(picker->result(), int(QDialog::Accepted));
    }
    TLinePickerForm again(purchaseOrderLines(), *form, form);
    again.setFilterText("cbeClient", "宏达五金厂");
    again.query();
    EXPECT_EQ(again.findChild<db::DataSet *>("QryTable")->recordCount(), 3);
}

// 采购订单 asks for the supplier first; the receipt's paper number starts the picker's filter.
TEST_F(OrderLinePickerTest, ReceiptOpensThePickerForItsSupplier) {
    order("CDD1", "宏达五金厂", {{"G001", 5, 1}});
    click("tbNew");
    w<QAction>("actCgd")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"采购供应商不能为空，请选择！"});
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    w<QLineEdit>("edtOldCode")->setText("HT");
    prompts.answerDialog([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), "采购订单货品选择");
        EXPECT_EQ(dialog->findChild<QLineEdit *>("edtoldcode")->text(), "HT");
        dialog->findChild<QLineEdit *>("edtoldcode")->clear();
        dialog->findChild<QToolButton *>("tbQuery")->click();
        dialog->findChild<QToolButton *>("tbQuanXuan")->click();
        return dialog->result();
    });
    w<QAction>("actCgd")->trigger();
    lines->last();
    EXPECT_EQ(lines->asString("F_JHcode"), "CDD1");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 5);
}

} // namespace

namespace {

class SalesOrderLinePickerTest : public OrderLinePickerTest {
protected:
    void SetUp() override {
        makeForm = [] { return new TFrmOutXiaoshouDeptGl; };
        orderFlag = -2;
        describe = salesOrderLines;
        OrderLinePickerTest::SetUp();
    }
};

// Ordered 10, delivered 6 on lines naming the order, 2 of it returned: 6 are outstanding; a
// delivery line typed without the order number takes nothing from it.
TEST_F(SalesOrderLinePickerTest, OutstandingIsOrderedLessDeliveredPlusReturned) {
    order("XDD1", "宏达五金厂", {{"G001", 10, 3.5}});
    stock(-2, "宏达五金厂", "XDD1", "G001", 4);
    stock(-2, "宏达五金厂", "XDD1", "G001", 2);
    stock(2, "宏达五金厂", "XDD1", "G001", 2);
    stock(-2, "宏达五金厂", "", "G001", 3);
    auto picker = openPicker();
    picker->findChild<QToolButton *>("tbQuery")->click();
    ASSERT_EQ(listed->recordCount(), 1);
    EXPECT_EQ(quantities(), "10/6/2/6");
    picker->findChild<QToolButton *>("tbDanXuan")->click();
    ASSERT_EQ(lines->recordCount(), 1);
    EXPECT_EQ(lines->asString("F_JHcode"), "XDD1");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 6);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 3.5);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 21);
}

// The client is matched by its whole name; an operator kept to 总仓 sees its orders and those
// without a depot, not those of 分仓.
TEST_F(SalesOrderLinePickerTest, ClientAndOwnDepotsChooseTheOrders) {
    order("XDD1", "ABC", {{"G001", 5, 1}}, "总仓");
    order("XDD2", "ABC", {{"G001", 5, 1}}, "");
    order("XDD3", "ABC", {{"G001", 5, 1}}, "分仓");
    order("XDD4", "ABCD", {{"G001", 5, 1}}, "总仓");
    session().OwnDepotsOnly = 1;
    session().OperDepotList = "'总仓'";
    BuildDepotFilters(session());
    auto picker = openPicker("ABC");
    picker->findChild<QToolButton *>("tbQuery")->click();
    EXPECT_EQ(column(orders, "F_Code"), (QStringList{"XDD1", "XDD2"}));
}

TEST_F(SalesOrderLinePickerTest, DeliveryOpensThePickerForItsClient) {
    click("tbNew");
    w<QAction>("actXsd")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"客户不能为空，请选择！"});
}

} // namespace
