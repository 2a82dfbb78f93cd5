#include "DocumentFormTest.h"

#include "trade/FrmInXiaoShouDeptGl.h"
#include "trade/FrmOutCaigouDeptGl.h"
#include "trade/LinePickerForm.h"
#include "trade/RegisterActions.h"

#include "core/ActionRegistry.h"

#include <QCheckBox>
#include <QDialog>

namespace {

// The purchase return and the sales return over one fixture: for each, two source documents of
// 宏达五金厂 (the first naming order CDD001 on one line) and one of 宏达五金厂二厂, whose name
// holds the first partner's.
class ReturnsTest : public DocumentFormTest<TDocumentForm> {
protected:
    struct Member {
        std::function<TDocumentForm *()> make;
        QString prefix;
        int sourceFlag;
        QString sourcePrefix;
        const char *pickerName;
    };
    static std::vector<Member> members() {
        return {{[] { return new TFrmOutCaigouDeptGl; }, "CTD", 1, "CGD", "DLGcgthXZ"},
                {[] { return new TFrmInXiaoShouDeptGl; }, "XTD", -2, "XSD", "DLGxsthXZ"}};
    }

    void SetUp() override {
        makeForm = [this] { return current.make(); };
        current = members()[0];
        TradeTest::SetUp();
        db::exec("insert into t_client(F_Code,F_Name,F_Type,F_useFlag,F_operFlag) values"
                 "('S003','宏达五金厂二厂','供应商',0,0)");
        db::exec("insert into t_begDept(F_Depot,F_GoodCode,F_Amount,F_totalPrice) values"
                 "('总仓','G001',10,25),('总仓','G002',100,20)");
    }

    // The member's source documents: A (two lines, the second from order CDD001), B (one line)
    // of 宏达五金厂, C of 宏达五金厂二厂.
    void addSources(const Member &m) {
        const QString a = m.sourcePrefix + "20260105001", b = m.sourcePrefix + "20260106001",
                      c = m.sourcePrefix + "20260106002";
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_MakeDate,F_Date)"
                 " values(:A,:F,:S,'总仓','宏达五金厂','2026-01-05','2026-01-05'),"
                 "(:B,:F,:S,'总仓','宏达五金厂','2026-01-06','2026-01-06'),"
                 "(:C,:F,:S,'总仓','宏达五金厂二厂','2026-01-06','2026-01-06')",
                 {{"A", a}, {"B", b}, {"C", c}, {"F", m.sourceFlag},
                  {"S", m.sourceFlag > 0 ? 1 : -1}});
        db::exec("insert into depotD(F_Code,F_GoodCode,F_GoodName,F_Unit,F_Amount,F_Price,F_Rate,"
                 "F_TotalPrice,F_JHcode) values"
                 "(:A,'G001','六角螺栓','个',4,2.5,0.8,8,''),"
                 "(:A,'G002','平垫圈','个',10,0.2,1,2,'CDD001'),"
                 "(:B,'G001','六角螺栓','个',1,3,1,3,''),"
                 "(:C,'G002','平垫圈','个',7,0.3,1,2.1,'')",
                 {{"A", a}, {"B", b}, {"C", c}});
    }

    void open(const Member &m) {
        current = m;
        openForm();
    }

    // 新增 in the member's window over its source documents alone.
    void newReturnOverSources(const Member &m) {
        db::exec("delete from DepotM");
        db::exec("delete from depotD");
        addSources(m);
        open(m);
        click("tbNew");
    }

    // Opens the picker with actBill and runs body while it is shown; returns what it said.
    void withPicker(const std::function<void(TLinePickerForm &)> &body) {
        prompts.answerDialog([this, body](QDialog *dialog) {
            auto *picker = qobject_cast<TLinePickerForm *>(dialog);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(QDialog::Rejected);
            EXPECT_EQ(picker->objectName(), current.pickerName);
            sources = picker->findChild<db::DataSet *>("QryMain");
            listed = picker->findChild<db::DataSet *>("QryTable");
            body(*picker);
            return picker->result();
        });
        form->findChild<QAction *>("actBill")->trigger();
    }
    static void press(TLinePickerForm &picker, const char *button) {
        picker.findChild<QToolButton *>(button)->click();
    }

    Member current;
    db::DataSet *sources = nullptr, *listed = nullptr;
};

// 采购退货管理 and 销售退货入库管理 open from their menu entries as the one window of their kind.
TEST_F(ReturnsTest, MenuEntriesOpenTheReturnWindows) {
    registerTradeActions();
    struct Case {
        int action;
        std::function<QWidget *()> window;
        QString caption;
    } cases[] = {{303, [] { return FrmOutCaigouDeptGl.data(); }, "采购退货管理"},
                 {403, [] { return FrmInXiaoShouDeptGl.data(); }, "销售退货入库管理"}};
    for (const Case &c : cases) {
        actions::setVisible(c.action, true);
        actions::open(c.action, nullptr);
        QPointer<QWidget> opened = c.window();
        ASSERT_FALSE(opened.isNull()) << c.action;
        EXPECT_EQ(opened->windowTitle(), c.caption);
        actions::open(c.action, nullptr);
        EXPECT_EQ(c.window(), opened.data()) << "the one window of its kind";
        actions::setVisible(c.action, false);
        delete opened.data();
    }
}

// With negative stock not allowed, a return of more than the depot holds is refused with the
// stock message alone, and nothing is written; the sales return adds stock and is never asked.
TEST_F(ReturnsTest, PurchaseReturnAboveStockIsRefused) {
    open(members()[0]);
    prompts.clear();
    enterDocument("宏达五金厂", {{"G001", 12}});
    click("tbSave");
    EXPECT_EQ(prompts.messages(),
              QStringList{"货品 \"G001\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 \"-2\""
                          "，当前操作不能继续！"});
    EXPECT_EQ(count("select count(*) from DepotM"), 0);
    EXPECT_EQ(count("select count(*) from depotD"), 0);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 10);

    lines->first();
    typeCell("F_Amount", 10);
    click("tbSave");
    EXPECT_EQ(prompts.messages().size(), 1) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 0);
    EXPECT_EQ(count("select F_OperFlag from DepotM where F_Flag = -1"), -1);

    open(members()[1]);
    prompts.clear();
    enterDocument("宏达五金厂", {{"G001", 12}});
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 12);
}

// The picker lists the partner's source documents and, under each, its lines; 单选 appends a
// return line with the source's order number, quantity and price (rate 1) and takes the line out
// of the list; 整单 takes the rest of the document and closes.
TEST_F(ReturnsTest, PickersListLinesPerDocumentAndPickSingleOrWhole) {
    for (const Member &m : members()) {
        SCOPED_TRACE(m.prefix.toStdString());
        newReturnOverSources(m);
        w<QComboBox>("cbbDepot")->setEditText("总仓");
        w<QLineEdit>("cbeClient")->setText("宏达五金厂");
        lines->cancel();
        withPicker([&](TLinePickerForm &picker) {
            EXPECT_FALSE(sources->active() && !sources->isEmpty()) << "empty until 查询";
            press(picker, "tbQuery");
            EXPECT_EQ(column(sources, "F_Code"),
                      (QStringList{m.sourcePrefix + "20260105001", m.sourcePrefix + "20260106001"}));
            EXPECT_EQ(column(listed, "F_code"), (QStringList{"G001", "G002"}));
            sources->next();
            EXPECT_EQ(column(listed, "F_code"), QStringList{"G001"});
            sources->first();

            listed->moveTo(1);
            press(picker, "tbDanXuan");
            EXPECT_EQ(column(listed, "F_code"), QStringList{"G001"}) << "picked lines leave";
            EXPECT_EQ(picker.result(), 0) << "单选 keeps the picker open";
            press(picker, "tbQuanXuan");
            EXPECT_EQ(picker.result(), int(QDialog::Accepted));
        });
        ASSERT_EQ(lines->recordCount(), 2);
        lines->first();
        EXPECT_EQ(lines->asString("F_GoodCode"), "G002");
        EXPECT_EQ(lines->asString("F_JHcode"), "CDD001");
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 10);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 0.2);
        EXPECT_EQ(lines->asString("F_Code"), numberOf(m.prefix, 1));
        lines->next();
        EXPECT_EQ(lines->asString("F_GoodCode"), "G001");
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 4);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Rate"), 1) << "the source's rate stays behind";
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 10) << "the return's own formula";

        click("tbSave");
        EXPECT_EQ(count("select count(*) from depotD where F_Code = :C and F_JHcode = 'CDD001'",
                        {{"C", numberOf(m.prefix, 1)}}),
                  1);
        delete form.data();
    }
}

// The partner is matched by its whole name: 宏达五金厂 never sees the documents of 宏达五金厂二厂
// nor the other way round, and a partner changed inside the picker gets its own lines.
TEST_F(ReturnsTest, PartnersSharingPartOfTheirNameNeverSeeEachOther) {
    for (const Member &m : members()) {
        SCOPED_TRACE(m.prefix.toStdString());
        newReturnOverSources(m);
        w<QLineEdit>("cbeClient")->setText("宏达");
        withPicker([&](TLinePickerForm &picker) {
            press(picker, "tbQuery");
            EXPECT_EQ(sources->recordCount(), 0) << "a part of a name is nobody";
            EXPECT_EQ(listed->recordCount(), 0);
            picker.setFilterText("cbeClient", "宏达五金厂二厂");
            press(picker, "tbQuery");
            EXPECT_EQ(column(sources, "F_Code"), QStringList{m.sourcePrefix + "20260106002"});
            EXPECT_EQ(column(listed, "F_amount"), QStringList{"7"});
            picker.setFilterText("cbeClient", "宏达五金厂");
            press(picker, "tbQuery");
            EXPECT_EQ(sources->recordCount(), 2);
            EXPECT_EQ(column(listed, "F_code"), (QStringList{"G001", "G002"}));
        });
        delete form.data();
    }
}

// Without a partner the picker does not open; an audited return of a partner who was neither
// invoiced nor paid has nothing to refund; prices stay out of sight of an operator without the
// price right.
TEST_F(ReturnsTest, PickerNeedsThePartnerAndHidesPrices) {
    struct Case {
        Member member;
        QString message;
        QStringList refunds; // what Button4 and Button5 say
    } cases[] = {{members()[0],
                  "采购供应商不能为空，请选择！",
                  {"当前采购单据并没有开票，不用退票！", "当前采购单据并没有付款，不用退款！"}},
                 {members()[1],
                  "客户不能为空，请选择！",
                  {"当前销售单据并没有开票，不用退票！", "当前销售单据并没有收款，不用退款！"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.member.prefix.toStdString());
        open(c.member);
        prompts.clear();
        click("tbNew");
        form->findChild<QAction *>("actBill")->trigger();
        EXPECT_EQ(prompts.messages(), QStringList{c.message});

        session().CanSeePrices = false;
        session().CurOperatorCode = "101";
        w<QLineEdit>("cbeClient")->setText("宏达五金厂");
        withPicker([&](TLinePickerForm &picker) {
            auto *g = picker.findChild<grid::DataGrid *>("DBGridEh2");
            for (const char *field : {"F_price", "F_totalprice"})
                EXPECT_FALSE(g->column(g->findColumn(field)).visible) << field;
            EXPECT_TRUE(g->column(g->findColumn("F_amount")).visible);
        });
        session().CanSeePrices = true;
        session().CurOperatorCode = "000";

        enterDocument("宏达五金厂", {{"G002", 1}});
        click("tbSave");
        prompts.answerYes();
        click("tbCheck");
        for (int i : {0, 1}) {
            prompts.clear();
            prompts.answerYes(); // said as a question, whatever the answer
            w<QPushButton>(i == 0 ? "Button4" : "Button5")->click();
            EXPECT_EQ(prompts.messages(), QStringList{c.refunds[i]}) << i;
        }
        delete form.data();
    }
}

// A sales-return line refunds quantity × price whatever its rate, where the delivery discounts;
// the cost follows the quantity at the depot's unit cost (2.50 a bolt).
TEST_F(ReturnsTest, SalesReturnAmountLeavesTheRateOut) {
    open(members()[1]);
    struct Case {
        double quantity, price, rate, amount, cost;
    } cases[] = {
        {2, 10, 0.8, 20, 5},
        {3, 1.5, 1, 4.5, 7.5},
        {0, 10, 0.5, 0, 0},
    };
    click("tbNew");
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quantity);
        lines->cancel();
        lines->append();
        lines->setValue("F_GoodCode", "G001");
        lines->setValue("F_Price", c.price);
        lines->setValue("F_Amount", c.quantity);
        lines->setValue("F_Rate", c.rate);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), c.amount);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), c.cost);
    }
}

// A line taken from a delivery line of a sales order carries the order; retyping its goods code
// makes it a line of its own, off that order.
TEST_F(ReturnsTest, RetypedGoodsCodeTakesASalesReturnLineOffItsOrder) {
    const Member m = members()[1];
    newReturnOverSources(m);
    w<QComboBox>("cbbDepot")->setEditText("总仓");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    lines->cancel();
    withPicker([&](TLinePickerForm &picker) {
        press(picker, "tbQuery");
        listed->moveTo(1);
        press(picker, "tbDanXuan");
    });
    ASSERT_EQ(lines->recordCount(), 1);
    lines->first();
    EXPECT_EQ(lines->asString("F_JHcode"), "CDD001");
    typeCell("F_GoodCode", "G001");
    EXPECT_EQ(lines->asString("F_GoodCode"), "G001");
    EXPECT_EQ(lines->asString("F_JHcode"), "");
}

} // namespace
