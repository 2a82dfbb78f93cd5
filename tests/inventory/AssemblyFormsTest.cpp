#include "trade/DocumentFormTest.h"

#include "basedata/FrmGoodDetailGl.h"
#include "core/DocumentWindows.h"
#include "core/RegisterReportFunctions.h"
#include "core/ReportServices.h"
#include "inventory/FrmInZuZhuangDeptGL.h"
#include "inventory/FrmOutChaiXieDeptGL.h"
#include "inventory/RegisterActions.h"
#include "platform/report/Report.h"
#include "support/StockFixture.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPushButton>

#include <tuple>

namespace {

// The two forms, each as its window shows it. The finished-goods depot is 总仓, the materials
// depot 分仓.
struct AssemblyMember {
    const char *name;
    std::function<TDocumentForm *()> make;
    int action, flag;
    TPickMode productMode; // the goods picker's on the product box
    QString prefix;
    int materialSign; // how a material line moves the materials depot's stock
    const char *copyButton;
    QString word; // of the delete question
};

const AssemblyMember kAssembly{"frmInZuZhuangDeptGL",
                               [] { return new TfrmInZuZhuangDeptGL; },
                               509,
                               12,
                               TPickMode::AssemblyProduct,
                               "ZZD",
                               -1,
                               "tbcopy",
                               "货品组装单"};
const AssemblyMember kDisassembly{"frmOutChaiXieDeptGL",
                                  [] { return new TfrmOutChaiXieDeptGL; },
                                  510,
                                  13,
                                  TPickMode::DisassemblyProduct,
                                  "CXD",
                                  +1,
                                  "tbCopy",
                                  "货品拆卸单"};
const AssemblyMember *const kMembers[] = {&kAssembly, &kDisassembly};

class AssemblyFormsTest : public DocumentFormTest<TDocumentForm> {
protected:
    void SetUp() override {
        makeForm = kAssembly.make;
        DocumentFormTest::SetUp();
        // The product P01 is made of 2 × G001 and 5 × G002; the bill's own prices differ from
        // the goods' cost prices (G001 2.5, G002 0.2).
        db::exec("insert into t_goods(F_Code,F_Name,F_Type,F_Spec,F_Unit,F_EnterPrice,F_Address,"
                 "F_ZF1,F_Flag) values('P01','电机总成','\\成品','Y-90','台',100,'上海','红',0)");
        db::exec("insert into t_treecode(F_code,F_name,F_likecode,F_flag) "
                 "values('001','成品','\\\\成品','goodtype')");
        db::exec("insert into t_GD(F_MBcode,F_code,F_name,F_type,F_unit,F_Address,F_flag) "
                 "values('MB1','P01','电机总成','\\\\成品','台','上海',0)");
        db::exec("insert into t_GDdetail(F_MBcode,F_code,F_name,F_unit,F_amount,F_price,"
                 "F_totalprice) values('MB1','G001','六角螺栓','个',2,3,6),"
                 "('MB1','G002','平垫圈','个',5,1,5)");
    }

    void open(const AssemblyMember &m) {
        makeForm = m.make;
        openForm();
        prompts.clear();
    }
    static QString number(const AssemblyMember &m, int n) {
        return m.prefix + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    QDoubleSpinBox *number(const char *name) { return w<QDoubleSpinBox>(name); }
    // 新增 with both depots and the product typed in.
    void start(const QString &product = "P01", double quantity = 0) {
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText("总仓");
        w<QComboBox>("cbbDept")->setEditText("分仓");
        w<QLineEdit>("cbeGoodCode")->setText(product);
        number("cePrice")->setValue(30);
        number("rceAmount")->setValue(quantity);
    }
    // The bill-of-materials picker on cbeMBcode, taking MB1 at the bill's own prices.
    void chooseBill() {
        prompts.answerDialog([](QDialog *host) {
            host->show(); // lists the bills
            auto *picker = host->findChild<TfrmGoodDetailGl *>();
            EXPECT_TRUE(picker->records().locate("F_MBcode", "MB1"));
            picker->findChild<QPushButton *>("btnOK")->click();
            return host->result();
        });
        form->findChild<QAction *>("cbeMBcodeButton")->trigger();
    }
    // The material lines as (goods, quantity, amount, cost).
    std::vector<std::tuple<QString, double, double, double>> materials() {
        std::vector<std::tuple<QString, double, double, double>> out;
        for (int pos = 0; pos < lines->recordCount(); ++pos)
            out.emplace_back(lines->valueAt(pos, "F_GoodCode").toString(),
                             lines->valueAt(pos, "F_Amount").toDouble(),
                             lines->valueAt(pos, "F_TotalPrice").toDouble(),
                             lines->valueAt(pos, "F_CBprice").toDouble());
        return out;
    }
    static QString shortage(const QString &goods, const QString &depot, const QString &rest,
                            bool question) {
        return QString("货品 \"%1\" 在仓库 \"%2\" 中已经不足，操作会造成库存为 \"%3\"")
                   .arg(goods, depot, rest) +
               (question ? "，当前操作继续吗？" : "，当前操作不能继续！");
    }
};

using MaterialLines = std::vector<std::tuple<QString, double, double, double>>;

// The bill chosen with quantity 0 gives its components at 0; every later change of the product
// quantity rebuilds them for that quantity at the goods' cost prices; without a bill typed lines
// stay; showing or editing a saved document rebuilds nothing.
TEST_F(AssemblyFormsTest, BillOfMaterialsDrivesTheMaterialLines) {
    start();
    chooseBill();
    EXPECT_EQ(text("cbeMBcode"), "MB1");
    EXPECT_EQ(text("edtGoodName"), "电机总成");
    EXPECT_EQ(materials(), (MaterialLines{{"G001", 0, 0, 0}, {"G002", 0, 0, 0}}));

    number("rceAmount")->setValue(10);
    EXPECT_EQ(materials(), (MaterialLines{{"G001", 20, 50, 50}, {"G002", 50, 10, 10}}));
    EXPECT_DOUBLE_EQ(number("ceTotalPrice")->value(), 100 * 10) << "the bill's product price";

    receiveStock("G001", 100, "分仓");
    receiveStock("G002", 100, "分仓");
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();

    // The bill changes afterwards: the saved document keeps its lines when shown and edited,
    // each carrying what it cost at the materials depot (bought there at 1.00).
    db::exec("update t_GDdetail set F_amount = 3 where F_code = 'G001'");
    click("tbFirst");
    EXPECT_EQ(materials(), (MaterialLines{{"G001", 20, 50, 20}, {"G002", 50, 10, 50}}));
    click("tbEdit");
    EXPECT_EQ(materials(), (MaterialLines{{"G001", 20, 50, 20}, {"G002", 50, 10, 50}}));
    // Editing the quantity rebuilds from the bill as it now stands.
    number("rceAmount")->setValue(2);
    EXPECT_EQ(materials(), (MaterialLines{{"G001", 6, 15, 15}, {"G002", 10, 2, 2}}));
    click("tbCancel");

    // Without a bill the typed lines follow no quantity.
    start();
    typeCell("F_GoodCode", "G002");
    typeCell("F_Amount", 4);
    number("rceAmount")->setValue(7);
    EXPECT_EQ(lines->recordCount(), 2); // the line opened by Enter on the quantity
    EXPECT_EQ(lines->valueAt(0, "F_GoodCode").toString(), "G002");
    EXPECT_DOUBLE_EQ(lines->valueAt(0, "F_Amount").toDouble(), 4);
}

// A save stores the header (F_Amount the materials' quantity, F_TotalPrice their amount), the
// materials and one product line, and moves both depots' stock by the kind; editing it again
// updates the one product line in place.
TEST_F(AssemblyFormsTest, SaveWritesProductLineAndMovesBothDepots) {
    for (const AssemblyMember *m : kMembers) {
        SCOPED_TRACE(m->name);
        db::exec("delete from DepotM");
        db::exec("delete from depotD");
        receiveStock("G001", 100, "分仓");
        receiveStock("G002", 100, "分仓");
        receiveStock("P01", 30, "总仓");
        open(*m);
        start();
        chooseBill();
        number("rceAmount")->setValue(10);
        w<QLineEdit>("edtOldCode")->setText("PO-7");
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();

        db::Statement h("select F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_MBcode,F_Amount,"
                        "F_TotalPrice,F_OldCode from DepotM where F_Flag = :F",
                        {{"F", m->flag}});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toString(), number(*m, 1));
        EXPECT_EQ(h.value(2).toInt(), m->materialSign);
        EXPECT_EQ(h.value(3).toString(), "总仓");
        EXPECT_EQ(h.value(4).toString(), "分仓");
        EXPECT_EQ(h.value(5).toString(), "MB1");
        EXPECT_DOUBLE_EQ(h.value(6).toDouble(), 70);
        EXPECT_DOUBLE_EQ(h.value(7).toDouble(), 60);
        EXPECT_EQ(h.value(8).toString(), "PO-7");
        db::Statement p("select F_GoodCode,F_GoodName,F_Unit,F_Address,F_Price,F_Amount,"
                        "F_TotalPrice,F_CBprice from depotD where F_flag = 1");
        ASSERT_TRUE(p.next());
        EXPECT_EQ(p.value(0).toString(), "P01");
        EXPECT_EQ(p.value(1).toString(), "电机总成");
        EXPECT_EQ(p.value(2).toString(), "台");
        EXPECT_EQ(p.value(3).toString(), "上海");
        EXPECT_DOUBLE_EQ(p.value(4).toDouble(), 100);
        EXPECT_DOUBLE_EQ(p.value(5).toDouble(), 10);
        EXPECT_DOUBLE_EQ(p.value(6).toDouble(), 1000);
        // The assembly's product carries what its materials cost at 分仓 (20 + 50); the
        // disassembly's leaves 总仓 at its cost there (10 × 1.00) and its materials share that.
        const double moved = m == &kAssembly ? 70 : 10;
        EXPECT_DOUBLE_EQ(p.value(7).toDouble(), moved);
        EXPECT_FALSE(p.next());
        EXPECT_NEAR(db::scalar("select sum(F_CBprice) from depotD where F_flag = 0 and F_Code = :C",
                               {{"C", number(*m, 1)}})
                        .toDouble(),
                    moved, 1e-9);
        EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 100 + m->materialSign * 20);
        EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G002"), 100 + m->materialSign * 50);
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "P01"), 30 - m->materialSign * 10);
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 0);

        // The window shows the product from its line and only the materials in the grid.
        EXPECT_EQ(text("cbeGoodCode"), "P01");
        EXPECT_DOUBLE_EQ(number("rceAmount")->value(), 10);
        EXPECT_EQ(lines->recordCount(), 2);

        click("tbEdit");
        number("rceAmount")->setValue(4);
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(count("select count(*) from depotD where F_flag = 1"), 1);
        EXPECT_DOUBLE_EQ(db::scalar("select F_Amount from depotD where F_flag = 1").toDouble(), 4);
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "P01"), 30 - m->materialSign * 4);
        EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 100 + m->materialSign * 8);

        // 删除 takes the product line with the materials.
        prompts.answerYes();
        click("tbDel");
        EXPECT_EQ(prompts.lastMessage(), "真的要删除当前" + m->word + " " + number(*m, 1) + "吗？");
        EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(*m, 1)}}),
                  0);
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "P01"), 30);
    }
}

// The assembly tests each material's stock at the materials depot, all its lines together; the
// disassembly tests the product's stock at the finished-goods depot. A refusal or "no" writes
// nothing.
TEST_F(AssemblyFormsTest, ShortagesAreRefusedWhereTheGoodsLeave) {
    receiveStock("G001", 10, "分仓");
    receiveStock("G001", 100, "总仓");
    open(kAssembly);
    start("P01", 1);
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", 6);
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", 6);
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("G001", "分仓", "-2", false)});
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 12"), 0);
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());

    receiveStock("P01", 3, "总仓");
    receiveStock("P01", 50, "分仓");
    open(kDisassembly);
    start("P01", 5);
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", 2);
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("P01", "总仓", "-2", false)});
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 13"), 0);
    EXPECT_EQ(count("select count(*) from depotD where F_Code like 'CXD%'"), 0);

    session().AllowNegativeStock = true;
    prompts.clear();
    prompts.answerNo();
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("P01", "总仓", "-2", true)});
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 13"), 0);
    prompts.clear();
    prompts.answerYes();
    click("tbSave");
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 13"), 1);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "P01"), -2);
}

// A material's cost on a quantity change is the quantity times its unit cost at the materials
// depot, where it is stocked (bought there at 4, cost price 2.5), by the costing mode; the
// disassembly's cost also takes the rate. The save fixes the cost again from the stock then.
TEST_F(AssemblyFormsTest, MaterialCostFollowsTheMaterialsDepot) {
    receiveStock("G001", 10, "分仓", 4);
    struct Case {
        int mode;
        double unitCost;
    } cases[] = {{cmFixedPrice, 2.5}, {cmMovingAverage, 4}, {cmAverageCost, 4}};
    for (const AssemblyMember *m : kMembers)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(m->name) + " mode " + std::to_string(c.mode));
            session().CostMode = c.mode;
            open(*m);
            start("P01", 1);
            typeCell("F_GoodCode", "G001");
            // The assembly proposes a material at its cost where it leaves; the disassembly's
            // proposal, at the finished-goods depot (which holds none: the purchase price), only
            // weighs its share of the product's cost.
            EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), m == &kAssembly ? c.unitCost : 2.5);
            lines->edit();
            lines->setValue("F_Rate", 2);
            editCell("F_Price", 1.5);
            editCell("F_Amount", 3);
            const double rate = m == &kDisassembly ? 2 : 1;
            EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 3 * c.unitCost * rate);
            EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 4.5);
            // A price change leaves the cost alone.
            editCell("F_Price", 2);
            EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 6);
            EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 3 * c.unitCost * rate);
            click("tbCancel");
        }
}

// A save needs an active product: an empty, unknown or disabled code is refused with the focus on
// the product box and nothing written; a known one is taken in the goods' own spelling.
TEST_F(AssemblyFormsTest, ProductMustBeAnActiveGoods) {
    receiveStock("G001", 100, "分仓");
    for (const AssemblyMember *m : kMembers)
        for (const QString code : {"", "  ", "X99", "G003"}) {
            SCOPED_TRACE(std::string(m->name) + " '" + code.toStdString() + "'");
            open(*m);
            start(code, 1);
            typeCell("F_GoodCode", "G001");
            typeCell("F_Amount", 1);
            click("tbSave");
            EXPECT_EQ(prompts.messages(),
                      QStringList{"此货品并不存在，请检查重新录入，保存失败！"});
            EXPECT_EQ(QApplication::focusWidget(), w("cbeGoodCode"));
            EXPECT_EQ(count("select count(*) from DepotM where F_Flag in (12, 13)"), 0);
            EXPECT_EQ(count("select count(*) from depotD where F_Code not like 'CGD%'"), 0);
        }
    open(kAssembly);
    start("p01", 1);
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", 1);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_EQ(db::scalar("select F_GoodCode from depotD where F_flag = 1").toString(), "P01");
    EXPECT_EQ(text("edtGoodName"), "电机总成");

    // Both depot boxes are required; the same depot twice is accepted.
    for (const char *box : {"cbbDepot", "cbbDept"}) {
        start("P01", 1);
        w<QComboBox>(box)->setEditText(" ");
        click("tbSave");
        EXPECT_EQ(prompts.lastMessage(),
                  QString(box) == "cbbDepot" ? "成品仓库不能为空！" : "物料仓库不能为空！");
        EXPECT_EQ(QApplication::focusWidget(), w(box));
        click("tbCancel");
    }
}

// Audit and un-audit move the document to today's list; un-audit of an unaudited document does
// nothing; neither writes the audit day or a remark.
TEST_F(AssemblyFormsTest, AuditMovesTheDocumentToToday) {
    const QDate yesterday = QDate::currentDate().addDays(-1);
    receiveStock("G001", 100, "分仓");
    open(kAssembly);
    start("P01", 1);
    typeCell("F_GoodCode", "G001");
    typeCell("F_Amount", 2);
    click("tbSave");
    db::exec("update DepotM set F_Date = :D where F_Flag = 12",
             {{"D", yesterday.toString("yyyy-MM-dd")}});
    w<QDateEdit>("dtpXzDate")->setDate(yesterday);
    ASSERT_EQ(text("edtCode"), number(kAssembly, 1));

    click("tbFcheck");
    EXPECT_TRUE(prompts.messages().isEmpty()) << "nothing to un-audit";
    EXPECT_EQ(db::scalar("select F_Date from DepotM where F_Flag = 12").toString(),
              yesterday.toString("yyyy-MM-dd"));

    prompts.answerYes();
    click("tbCheck");
    db::Statement a("select F_Date,F_CheckFlag,F_Auditer,F_AudDate from DepotM where F_Flag = 12");
    ASSERT_TRUE(a.next());
    EXPECT_EQ(a.value(0).toString(), today());
    EXPECT_EQ(a.value(1).toInt(), 1);
    EXPECT_EQ(a.value(2).toString(), "系统管理员");
    EXPECT_TRUE(a.value(3).isNull());
    EXPECT_EQ(days->recordCount(), 0) << "the document left the shown day";
    EXPECT_EQ(text("edtCode"), "");

    w<QDateEdit>("dtpXzDate")->setDate(QDate::currentDate());
    EXPECT_EQ(w<QLabel>("Label22")->text(), "已审核");
    db::exec("update DepotM set F_Date = :D where F_Flag = 12",
             {{"D", yesterday.toString("yyyy-MM-dd")}});
    w<QDateEdit>("dtpXzDate")->setDate(yesterday);
    prompts.clear();
    prompts.answerYes();
    click("tbFcheck");
    db::Statement u("select F_Date,F_CheckFlag,COALESCE(F_Mem,'') from DepotM where F_Flag = 12");
    ASSERT_TRUE(u.next());
    EXPECT_EQ(u.value(0).toString(), today());
    EXPECT_EQ(u.value(1).toInt(), 0);
    EXPECT_EQ(u.value(2).toString(), "");
}

// 复制: the shown document as a new one under the next number, with its depots, bill and product
// and its materials' goods, quantities, prices and amounts (not their barcodes or custom fields).
TEST_F(AssemblyFormsTest, CopyMakesANewDocumentWithProductAndMaterials) {
    receiveStock("G001", 100, "分仓");
    receiveStock("G002", 100, "分仓");
    db::exec("update t_GDdetail set F_ZF1 = 'z'");
    for (const AssemblyMember *m : kMembers) {
        SCOPED_TRACE(m->name);
        open(*m);
        click(m->copyButton);
        EXPECT_EQ(prompts.messages(), QStringList{"此表为空，没有记录需要修改！"});
        prompts.clear();
        receiveStock("P01", 10, "总仓");
        start("P01", 0);
        chooseBill();
        number("rceAmount")->setValue(2);
        EXPECT_EQ(lines->valueAt(0, "F_ZF1").toString(), "z");
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();

        click(m->copyButton);
        EXPECT_EQ(text("edtCode"), number(*m, 2));
        EXPECT_EQ(text("cbeGoodCode"), "P01");
        EXPECT_DOUBLE_EQ(number("rceAmount")->value(), 2);
        EXPECT_EQ(text("cbeMBcode"), "MB1");
        EXPECT_EQ(w<QComboBox>("cbbDept")->currentText(), "分仓");
        // The copied quantity costs what the materials depot's stock costs now.
        auto cost = [&](const char *goods) {
            return dmData->CostPrice("分仓", goods, number(*m, 2));
        };
        EXPECT_EQ(materials(), (MaterialLines{{"G001", 4, 10, 4 * cost("G001")},
                                              {"G002", 10, 2, 10 * cost("G002")}}));
        EXPECT_EQ(lines->valueAt(0, "F_ZF1").toString(), "");
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(count("select count(*) from depotD where F_flag = 1 and F_Code = :C",
                        {{"C", number(*m, 2)}}),
                  1);
        EXPECT_EQ(count("select count(*) from depotD where F_flag = 0 and F_Code = :C",
                        {{"C", number(*m, 2)}}),
                  2);
    }
}

// The day list joins each header with its product line: a document without one is not listed.
TEST_F(AssemblyFormsTest, DocumentWithoutProductLineIsNotListed) {
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Date) values"
             "('ZZD-A',12,-1,'总仓','分仓',:D),('ZZD-B',12,-1,'总仓','分仓',:D)",
             {{"D", today()}});
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_flag) values"
             "('ZZD-A','G001',2,0),('ZZD-A','P01',1,1),('ZZD-B','G001',3,0)");
    open(kAssembly);
    EXPECT_EQ(days->recordCount(), 1);
    EXPECT_EQ(text("edtCode"), "ZZD-A");
    EXPECT_EQ(text("cbeGoodCode"), "P01");
    EXPECT_EQ(materials(), (MaterialLines{{"G001", 2, 0, 0}}));
}

// Enter walks the material line by field name, wherever a saved layout put the quantity; the
// barcode panel's own quantity box gives a scanned line its quantity; the product picker fills
// the product boxes; the main-window actions open both forms.
TEST_F(AssemblyFormsTest, LineEntryPickersAndActions) {
    registerInventoryActions();
    for (const AssemblyMember *m : kMembers) {
        SCOPED_TRACE(m->name);
        IDocumentSurface *shown = documents::showWindow(m->action, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->surfaceWidget()->objectName(), m->name);
        delete shown->surfaceWidget();

        open(*m);
        start("", 0);
        grid->moveColumn(grid->findColumn("F_Amount"), 1);
        typeCell("F_GoodCode", "G001");
        EXPECT_EQ(grid->currentColumn(), grid->findColumn("F_Amount"));
        typeCell("F_Amount", 3);
        EXPECT_EQ(lines->recordCount(), 2);
        EXPECT_EQ(grid->currentColumn(), 0);
        lines->cancel();

        w<QToolButton>("sbTM")->click();
        w<QDoubleSpinBox>("RxCalcEdit1")->setValue(3);
        w<QLineEdit>("edtTM")->setText("6901002");
        QTest::keyClick(w<QLineEdit>("edtTM"), Qt::Key_Return);
        lines->last();
        EXPECT_EQ(lines->asString("F_GoodCode"), "G002");
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 3);
        EXPECT_DOUBLE_EQ(number("rceAmount")->value(), 0);

        prompts.answerDialog([m](QDialog *dialog) {
            auto *picker = qobject_cast<TDlgGoodXz *>(dialog);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(QDialog::Rejected);
            EXPECT_EQ(picker->PickMode, m->productMode);
            picker->findChild<QPushButton *>("BitBtn3")->click();
            EXPECT_TRUE(picker->QryTable->locate("F_Code", "P01"));
            picker->findChild<QPushButton *>("BitBtn1")->click();
            return int(QDialog::Accepted);
        });
        form->findChild<QAction *>("cbeGoodCodeButton")->trigger();
        EXPECT_EQ(text("cbeGoodCode"), "P01");
        EXPECT_EQ(text("edtUnit"), "台");
        EXPECT_EQ(text("ProductAddress"), "上海");
        EXPECT_EQ(text("edtZF1"), "红");
        EXPECT_DOUBLE_EQ(number("cePrice")->value(), 100);
        EXPECT_DOUBLE_EQ(number("rceAmount")->value(), 1);
        click("tbCancel");
    }
}

// The printed page shows the header, the product with its quantity and then the materials.
TEST_F(AssemblyFormsTest, PrintedDocumentShowsProductAndMaterials) {
    QDir().mkpath(dataFolder() + "Qr");
    registerReportFunctions();
    receiveStock("G001", 100, "分仓");
    receiveStock("G002", 100, "分仓");
    receiveStock("P01", 50, "总仓");
    const report::Report &r = TdmData::frxReport1();
    const std::pair<const AssemblyMember *, const char *> templates[] = {
        {&kAssembly, "frZuZhuangInDept"}, {&kDisassembly, "frChaiXieOutDept"}};
    for (const auto &[m, name] : templates) {
        SCOPED_TRACE(m->name);
        ASSERT_TRUE(installTemplates({name, name + QString("1"), name + QString("2")}));
        open(*m);
        start("P01", 0);
        chooseBill();
        number("rceAmount")->setValue(3);
        click("tbSave");
        for (const char *action : {"nPrint1", "nPrint2", "nPrint3"}) {
            SCOPED_TRACE(action);
            prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
            form->findChild<QAction *>(action)->trigger();
            EXPECT_TRUE(r.pages().warnings.isEmpty())
                << r.pages().warnings.join("\n").toStdString();
            ASSERT_FALSE(r.pages().pages.empty());
            const QStringList texts = r.pages().pages[0].texts();
            const QString all = texts.join("|");
            for (const QString &expected : {"单据编号：" + number(*m, 1), QString("成品仓库：总仓"),
                                            QString("物料仓库：分仓"), QString("电机总成"),
                                            QString("六角螺栓"), QString("平垫圈")})
                EXPECT_TRUE(all.contains(expected)) << expected.toStdString();
            EXPECT_LT(texts.indexOf("电机总成"), texts.indexOf("六角螺栓"));
            const bool priced = QString(action) != "nPrint3";
            EXPECT_EQ(all.contains("300.00"), priced) << all.toStdString();
        }
    }
}

} // namespace
