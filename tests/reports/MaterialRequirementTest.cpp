/*
 * Checks the material requirement window against a small database: a bill is multiplied by a typed
 * quantity, set against stock, and the resulting list is handed to a purchase, production,
 * requisition, assembly or disassembly document. The fixture lays down goods, bill and stock by
 * SQL and registers the document windows. A test then opens the report, analyses a quantity and
 * presses a hand-off button, in that order, because the buttons work from the analysed list. The
 * opened document is read back through its document surface, while global window pointers tell
 * whether a window exists at all.
 */
#include "ReportTest.h"

#include "basedata/CheckDatePicker.h"
#include "basedata/FrmGoodDetailGl.h"
#include "core/ActionRegistry.h"
#include "core/DocumentSurface.h"
#include "core/DocumentWindows.h"
#include "inventory/FrmInShenChanDeptGl.h"
#include "inventory/FrmInZuZhuangDeptGL.h"
#include "inventory/FrmOutChaiXieDeptGL.h"
#include "inventory/FrmOutLinyongDeptGl.h"
#include "inventory/RegisterActions.h"
#include "reports/FrmWLxuqiuFXgl.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/RegisterActions.h"

#include <QAction>
#include <QBrush>
#include <QDoubleSpinBox>
#include <QPushButton>

namespace {

// Actions of the five target documents. SetUp makes them visible and TearDown hides them again; a
// new hand-off also needs a case in windowOf, whose default branch answers for 510.
const int HandOffActions[] = {302, 501, 502, 509, 510};

// A bill MB001 for the product P001 of two active components, G001 twice and G002 once, and the
// disabled G003. G001 has 15 over both depots and a transfer between them; G002 has 18 received
// and 12 made by an assembly.
class MaterialRequirementTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        // Stock is summed from the document tables, so they must hold nothing but the lines below
        // for the expected totals to come out.
        db::exec("delete from DepotM");
        db::exec("delete from depotD");
        // The price 30 is stored only here, not in the bill, and is what the assembly and
        // disassembly headers are expected to show as product price.
        db::exec("insert into t_goods(F_Code,F_Name,F_Type,F_Spec,F_Unit,F_Barcode,F_EnterPrice,"
                 "F_Address,F_Flag) values('P001','装配件','\\成品','A型','套','6909001',30,"
                 "'杭州',0)");
        db::exec("insert into t_GD(F_MBcode,F_code,F_name,F_type,F_spec,F_unit,F_Address,"
                 "F_barCode) values('MB001','P001','装配件','\\成品','A型','套','杭州','6909001')");
        // The bill's own price of 1 differs from the 2.5 and 0.2 expected on the handed-off lines,
        // so a hand-off that copied the bill price would fail.
        db::exec("insert into t_GDdetail(F_MBcode,F_code,F_name,F_amount,F_price,F_totalPrice) "
                 "values('MB001','G001','六角螺栓',2,1,2),('MB001','G002','平垫圈',1,1,1),"
                 "('MB001','G003','停用货品',1,1,1)");
        header("CGD19990101001", 1, 1, "1999-01-01", "总仓", "宏达五金厂");
        line("CGD19990101001", "G001", 10, 10, 10);
        line("CGD19990101001", "G002", 18, 18, 18);
        // G003 gets ample stock, yet it must stay out of the list because the goods record is
        // disabled.
        line("CGD19990101001", "G003", 50, 50, 50);
        header("CGD19990101002", 1, 1, "1999-01-01", "分仓", "宏达五金厂");
        line("CGD19990101002", "G001", 5, 5, 5);
        // Moves 4 between the two depots, so G001 must remain 10 + 5 = 15; counting either side of
        // the transfer would give 19 or 11.
        header("DBD19990102001", 10, 1, "1999-01-02", "分仓", "总仓");
        line("DBD19990102001", "G001", 4, 4, 4);
        header("ZZD19990103001", 12, -1, "1999-01-03", "总仓", "总仓");
        // The header's sign is -1, but this line has to raise G002 from 18 to 30.
        line("ZZD19990103001", "G002", 12, 12, 12, 1);
        registerTradeActions();
        registerInventoryActions();
        for (int action : HandOffActions)
            actions::setVisible(action, true);
    }
    // The report window goes first, while its actions are still visible and the base fixture is
    // still up.
    void TearDown() override {
        delete form.data();
        for (int action : HandOffActions)
            actions::setVisible(action, false);
        ReportTest::TearDown();
    }

    // Types the bill and product straight into the boxes, bypassing the picker. The assembly and
    // disassembly hand-offs are later checked against these texts.
    TfrmWLxuqiuFXgl *openWindow() {
        auto *f = open<TfrmWLxuqiuFXgl>();
        w<QLineEdit>("cbeMBcode")->setText("MB001");
        const std::pair<const char *, const char *> boxes[] = {
            {"edtCode", "P001"}, {"edtName", "装配件"}, {"edtType", "\\成品"},
            {"edtSpec", "A型"},  {"edtUnit", "套"},     {"edtAddress", "杭州"}};
        for (const auto &[box, text] : boxes)
            w<QLineEdit>(box)->setText(text);
        return f;
    }
    // The quantity must be set before the click, since changing it afterwards drops the list.
    void analyse(double quantity) {
        w<QDoubleSpinBox>("rceAmount")->setValue(quantity);
        w<QPushButton>("Button2")->click();
    }
    void press(const QString &button) { w<QPushButton>(button)->click(); }
    // The lines of the action's window: goods, quantity, price, amount, cost.
    static QStringList lines(int action) {
        IDocumentSurface *target = documents::showWindow(action, nullptr);
        db::DataSet &d = target->detailLines();
        QStringList out;
        for (int i = 0; i < d.recordCount(); ++i)
            if (!d.valueAt(i, "F_GoodCode").toString().isEmpty())
                out << QString("%1×%2@%3=%4/%5")
                           .arg(d.valueAt(i, "F_GoodCode").toString())
                           .arg(d.valueAt(i, "F_Amount").toDouble())
                           .arg(d.valueAt(i, "F_Price").toDouble())
                           .arg(d.valueAt(i, "F_TotalPrice").toDouble())
                           .arg(d.valueAt(i, "F_CBprice").toDouble());
        return out;
    }
    // Reads the global pointer without opening anything, so null means that the window does not
    // exist.
    static QWidget *windowOf(int action) {
        switch (action) {
        case 302: return FrmInCaiGouDeptGl.data();
        case 501: return FrmInShenChanDeptGl.data();
        case 502: return FrmOutLinyongDeptGl.data();
        case 509: return frmInZuZhuangDeptGL.data();
        default: return frmOutChaiXieDeptGL.data();
        }
    }
};

// The bill picker on cbeMBcode fills the header with the bill's product as the bill keeps it: its
// texts, barcode and custom fields, a date never set left unticked.
TEST_F(MaterialRequirementTest, PickedBillFillsTheProductBoxes) {
    // Only the first custom text and date are filled, so the second ones show how unset fields
    // arrive: an empty box and an unticked date.
    db::exec("update t_GD set F_ZF1 = '红', F_RQ1 = '2026-03-01' where F_MBcode = 'MB001'");
    open<TfrmWLxuqiuFXgl>();
    // The answer must be in place before the button's action is triggered, because the handler
    // runs while the picker is being shown.
    prompts.answerDialog([](QDialog *host) {
        host->show();
        auto *picker = host->findChild<TfrmGoodDetailGl *>();
        EXPECT_TRUE(picker->records().locate("F_MBcode", "MB001"));
        picker->findChild<QPushButton *>("btnOK")->click();
        return host->result();
    });
    form->findChild<QAction *>("cbeMBcodeButton")->trigger();
    const std::pair<const char *, QString> boxes[] = {
        {"cbeMBcode", "MB001"},    {"edtCode", "P001"}, {"edtName", "装配件"},
        {"edtSpec", "A型"},        {"edtUnit", "套"},   {"edtAddress", "杭州"},
        {"edtBarCode", "6909001"}, {"edtZF1", "红"},    {"edtZF2", ""}};
    for (const auto &[box, text] : boxes)
        EXPECT_EQ(w<QLineEdit>(box)->text(), text) << box;
    EXPECT_TRUE(w<TCheckDatePicker>("dtpRQ1")->checked());
    EXPECT_EQ(w<TCheckDatePicker>("dtpRQ1")->date(), QDate(2026, 3, 1));
    EXPECT_FALSE(w<TCheckDatePicker>("dtpRQ2")->checked());
}

TEST_F(MaterialRequirementTest, RequirementStockAndShortageOverAllDepots) {
    openWindow();
    analyse(10);
    // Requirement, stock and shortage for 10 products: G001 needs 10 × 2 = 20, has 15 and lacks 5;
    // G002 needs 10, has 30 and ends at -20, a surplus.
    EXPECT_EQ(rows({"F_Begin", "F_Enter", "F_End"}),
              (std::map<QString, QStringList>{{"/G001", {"20", "15", "5"}},
                                              {"/G002", {"10", "30", "-20"}}}));
    EXPECT_EQ(status(2), "记录数/2");
    EXPECT_TRUE(enabled("tbPrint"));
    EXPECT_EQ(count("select count(*) from tempDepot where F_flag = 0"), 0);
    // The shortage is red, the surplus is not.
    auto *g = w<grid::DataGrid>("DBGridEh1");
    // Here a positive F_End is the red one. A cell without a foreground yields a default brush,
    // which is black and so passes as not red.
    auto foreground = [&](int row) {
        return g->model()->index(row, 0).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(foreground(0), QColor(Qt::red));
    EXPECT_NE(foreground(1), QColor(Qt::red));
}

TEST_F(MaterialRequirementTest, QuantityNotAboveZeroIsRefusedBeforeAnyStatement) {
    openWindow();
    // A marker row in the work table: if the refused analysis had already cleared the table, the
    // row would be gone.
    db::exec("insert into tempDepot(F_goodcode, F_flag) values('KEEP', 1)");
    prompts.clear();
    analyse(0);
    EXPECT_EQ(prompts.messages(), QStringList{"请输入模版所需要的数量。"});
    EXPECT_EQ(count("select count(*) from tempDepot where F_goodcode = 'KEEP'"), 1);
    EXPECT_FALSE(w<QPushButton>("btnCG")->isEnabled());
    // A hand-off without a list says the same and opens nothing.
    prompts.clear();
    // A click on a disabled button does nothing, so it is enabled by force to reach the handler's
    // own check.
    w<QPushButton>("btnCG")->setEnabled(true);
    press("btnCG");
    EXPECT_EQ(prompts.messages(), QStringList{"请输入模版所需要的数量。"});
    EXPECT_TRUE(FrmInCaiGouDeptGl.isNull());
}

TEST_F(MaterialRequirementTest, ChangingTheQuantityDropsTheList) {
    openWindow();
    analyse(10);
    // Button2 is not pressed again; the change of value alone must close the result and disable
    // the buttons.
    w<QDoubleSpinBox>("rceAmount")->setValue(20);
    EXPECT_FALSE(result()->active());
    EXPECT_FALSE(w<QPushButton>("btnLY")->isEnabled());
    EXPECT_FALSE(enabled("tbPrint"));
}

struct HandOffCase {
    const char *button;
    int action;
    QStringList lines;
};

TEST_F(MaterialRequirementTest, EachHandOffStartsItsDocumentWithTheListsLines) {
    // Purchase and production take only the shortage, so G002 with its surplus is absent. The
    // other three take the full requirement, 20 and 10, whatever is in stock.
    const HandOffCase cases[] = {
        {"btnCG", 302, {"G001×5@2.5=12.5/0"}},
        {"btnSC", 501, {"G001×5@2.5=12.5/0"}},
        {"btnLY", 502, {"G001×20@2.5=50/0", "G002×10@0.2=2/0"}},
        {"btnZZ", 509, {"G001×20@2.5=50/50", "G002×10@0.2=2/2"}},
        {"btnCX", 510, {"G001×20@2.5=50/50", "G002×10@0.2=2/2"}},
    };
    openWindow();
    analyse(10);
    for (const HandOffCase &c : cases) {
        SCOPED_TRACE(c.button);
        press(c.button);
        QWidget *target = windowOf(c.action);
        ASSERT_NE(target, nullptr);
        IDocumentSurface *surface = documents::showWindow(c.action, nullptr);
        EXPECT_TRUE(surface->inEditState());
        // Cost amounts are the target's own rule on the lines that take stock out.
        QStringList got = lines(c.action);
        if (c.action < 509)
            for (QString &l : got)
                l = l.section('/', 0, 0) + "/0";
        EXPECT_EQ(got, c.lines);
        if (c.action >= 509) {
            auto h = [&](THeaderField f) { return surface->headerValue(f); };
            EXPECT_EQ(h(THeaderField::ProductCode).toString(), "P001");
            EXPECT_EQ(h(THeaderField::ProductName).toString(), "装配件");
            EXPECT_EQ(h(THeaderField::ProductAddress).toString(), "杭州");
            // The product quantity is the analysed 10, not a component quantity.
            EXPECT_DOUBLE_EQ(h(THeaderField::ProductQuantity).toDouble(), 10);
            EXPECT_EQ(h(THeaderField::BomCode).toString(), "MB001");
            EXPECT_DOUBLE_EQ(h(THeaderField::ProductPrice).toDouble(), 30);
        }
    }
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
}

TEST_F(MaterialRequirementTest, HandOffsNeedTheTargetsActionAndTheNewRight) {
    struct Case {
        bool actionVisible, canNew, opens;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    openWindow();
    analyse(10);
    for (const Case &c : cases)
        for (int action : HandOffActions) {
            SCOPED_TRACE(QString("%1 %2 %3").arg(action).arg(c.actionVisible).arg(c.canNew)
                             .toStdString());
            // Removes the window left by the previous round, so a non-null pointer below proves
            // that this press opened it. On the first round the pointer may be null, which delete
            // accepts.
            delete windowOf(action);
            session().CanNew = c.canNew;
            actions::setVisible(action, c.actionVisible);
            const QString button = std::map<int, QString>{{302, "btnCG"},
                                                          {501, "btnSC"},
                                                          {502, "btnLY"},
                                                          {509, "btnZZ"},
                                                          {510, "btnCX"}}[action];
            press(button);
            EXPECT_EQ(windowOf(action) != nullptr, c.opens);
        }
    // A hand-off blocked by a hidden action or a missing right stays silent.
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
}

TEST_F(MaterialRequirementTest, HandOffIntoAWindowWithUnsavedChangesAsks) {
    openWindow();
    analyse(10);
    press("btnLY");
    ASSERT_FALSE(FrmOutLinyongDeptGl.isNull());
    const QStringList before = lines(502);
    // The first hand-off left the document in edit state, so the second must ask exactly once, and
    // a no must leave its lines as they were.
    prompts.answerNo();
    press("btnLY");
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(lines(502), before);
}

} // namespace
