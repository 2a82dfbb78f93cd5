// The order line listings: every order line, or the lines of orders that a receipt or delivery
// does (已发) or does not yet (未发) name.
#include "ReportTest.h"

#include "reports/FrmDDDetailTJ.h"

#include <functional>

namespace {

class OrderLinesTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        // DD1: two goods, one of them received; DD2: not received; DD3: no lines; DD4: a sales
        // order; DD5: no depot.
        order("DD1", 1, "2024-03-01", "宏达五金厂", "张三", "总仓", "P-001", {"G001", "G002"});
        order("DD2", 1, "2024-03-05", "永信标准件", "李四", "分仓", "Q-002", {"G002"});
        order("DD3", 1, "2024-03-05", "永信标准件", "李四", "分仓", "", {});
        order("DD4", -2, "2024-03-05", "永信标准件", "李四", "分仓", "", {"G001"});
        order("DD5", 1, "2024-03-06", "宏达五金厂", "张三", "", "", {"G001"});
        receiptLine("CGD20240310001", "DD1", "G001");
    }
    void order(const QString &code, int flag, const QString &day, const QString &client,
               const QString &emp, const QString &depot, const QString &oldCode,
               const QStringList &goods) {
        db::exec("insert into ddDepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, F_Depot, "
                 "F_Client, F_EmpName, F_OldCode, F_CheckFlag) values (:c, :f, 1, :d, :d, :dp, "
                 ":cl, :e, :o, 0)",
                 {{"c", code},
                  {"f", flag},
                  {"d", day},
                  {"dp", depot},
                  {"cl", client},
                  {"e", emp},
                  {"o", oldCode}});
        for (const QString &g : goods)
            db::exec("insert into ddDepotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Amount, "
                     "F_RQ1) select :c, F_Code, F_Name, F_Type, 1, '1900-08-14' from t_goods "
                     "where F_Code = :g",
                     {{"c", code}, {"g", g}});
    }
    // A line of a stock document (its kind told by the number's prefix) naming jh.
    void receiptLine(const QString &code, const QString &jh, const QString &goods) {
        db::exec("insert into depotD (F_Code, F_GoodCode, F_Amount, F_JHcode) values (:c, :g, 1, "
                 ":j)",
                 {{"c", code}, {"g", goods}, {"j", jh}});
    }
    // order/goods of every listed line.
    QStringList lines() {
        QStringList out;
        for (int i = 0; i < result()->recordCount(); ++i)
            out << result()->valueAt(i, "F_Code").toString() + "/" +
                       result()->valueAt(i, "F_GoodCode").toString();
        return out;
    }
    void followed(int item) { w<QRadioButton>(QString("RadioGroup1%1").arg(item))->click(); }
};

// 已发 is decided per order: DD1 had one of its two goods received and lists both lines under
// 已发. A receipt line without a source number or a return naming an order marks nothing; a
// receipt of any date and audit state marks its order.
TEST_F(OrderLinesTest, FollowedIsDecidedPerOrder) {
    receiptLine("CGD20240310002", "", "G002");
    receiptLine("CTD20240310001", "DD2", "G002");
    open<TFrmDDcaigouDetailTJ>();
    run();
    EXPECT_EQ(lines(), (QStringList{"DD1/G001", "DD1/G002", "DD2/G002", "DD5/G001"}));
    EXPECT_EQ(result()->displayTextAt(0, result()->fieldIndex("F_RQ1")), "");
    followed(1);
    run();
    EXPECT_EQ(lines(), (QStringList{"DD2/G002", "DD5/G001"}));
    followed(2);
    run();
    EXPECT_EQ(lines(), (QStringList{"DD1/G001", "DD1/G002"}));
    // The receipt is unaudited and dated after the orders' period: it still marks DD1.
    addDocument("CGD20240310001", 1, 1, "2030-01-01", "总仓", "宏达五金厂", "张三", "", 1, 0, {});
    w<TCheckDatePicker>("dtpFromDate")->setDate({2024, 3, 1});
    w<TCheckDatePicker>("dtpFromDate")->setChecked(true);
    w<TCheckDatePicker>("dtpToDate")->setDate({2024, 3, 31});
    w<TCheckDatePicker>("dtpToDate")->setChecked(true);
    run();
    EXPECT_EQ(lines(), (QStringList{"DD1/G001", "DD1/G002"}));

    // A delivery names a sales order; a receipt naming it does not count for the sales side.
    receiptLine("CGD20240311001", "DD4", "G001");
    open<TfrmDDxiaoshouDetailTJ>();
    followed(2);
    run();
    EXPECT_EQ(lines(), QStringList());
    receiptLine("XSD20300101001", "DD4", "G001");
    run();
    EXPECT_EQ(lines(), QStringList{"DD4/G001"});
}

// Partner and goods code match exactly; handler, depot and category from the start; 原始单号
// and goods name anywhere.
TEST_F(OrderLinesTest, ControlsMatchTheirColumns) {
    const struct {
        const char *control;
        QString text;
        QStringList lines;
    } cases[] = {
        {"cbeClient", "永信标准件", {"DD2/G002"}},
        {"cbeClient", "永信", {}},
        {"cbeGoodCode", "G002", {"DD1/G002", "DD2/G002"}},
        {"cbeGoodCode", "G00", {}},
        {"cbbempName", "李", {"DD2/G002"}},
        {"cbbDepot", "总", {"DD1/G001", "DD1/G002"}},
        {"cbeType", "\\紧固", {"DD1/G001", "DD1/G002", "DD2/G002", "DD5/G001"}},
        {"cbeType", "紧固", {}},
        {"edtOldcode", "-00", {"DD1/G001", "DD1/G002", "DD2/G002"}},
        {"edtGoodName", "垫", {"DD1/G002", "DD2/G002"}},
    };
    for (const auto &c : cases) {
        open<TFrmDDcaigouDetailTJ>();
        if (auto *combo = form->findChild<QComboBox *>(c.control))
            combo->setEditText(c.text);
        else
            w<QLineEdit>(c.control)->setText(c.text);
        run();
        EXPECT_EQ(lines(), c.lines) << c.control << " " << c.text.toStdString();
    }
}

// An operator kept to his own depots sees their orders and the orders without a depot.
TEST_F(OrderLinesTest, OwnDepotsKeepOrdersWithoutDepot) {
    ownDepots("'分仓'");
    open<TFrmDDcaigouDetailTJ>();
    run();
    EXPECT_EQ(lines(), (QStringList{"DD2/G002", "DD5/G001"}));
}

} // namespace
