/*
 * Tests bills of material from both ends: exploding a bill into a document, and keeping bills in
 * the list window with its modal editor. SetUp stores two bills that the tests then vary; window
 * actions go through open() and edit(), and results are mostly read back from t_GD and t_GDdetail.
 * The editor works on the component data set of the list, reached through
 * frmGoodDetailGl->bomLines(), so a test fills in components there and not in the editor. Answers
 * to dialogs must be queued on prompts before the action that raises them.
 */
#include "GoodPickerFixture.h"
#include "MasterDataFixture.h"

#include "basedata/BomStore.h"
#include "basedata/FrmGoodDetailEdit.h"
#include "basedata/FrmGoodDetailGl.h"
#include "basedata/RegisterActions.h"
#include "core/ActionRegistry.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <map>

namespace bom_test {

// Date part of a drawn bill number: on 1 March 2026 the first new bill is MB20260301001.
QString today() {
    return QDate::currentDate().toString("yyyyMMdd");
}

class Bom : public MasterDataTest {
protected:
    // The base SetUp comes first because the inserts below need its database. The path of BC
    // starts with the text of the path of B without lying below it, so a filter by bare prefix
    // would be caught.
    void SetUp() override {
        MasterDataTest::SetUp();
        for (auto [code, name, path] :
             {std::tuple{"001", "A", "A"}, {"001001", "B", "A\\B"}, {"001002", "BC", "A\\BC"}})
            sql("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
                "values(:c, :n, :p, 'goodtype')",
                {{"c", code}, {"n", name}, {"p", CategoryRoot + path}});
        addGoods("P01", "成品桌", {{"F_EnterPrice", 100}, {"F_Type", CategoryRoot + "A\\B"}});
        // The goods cost 30 and 5 while MB1 lists them at 20 and 4, so a test can tell from a
        // price which of the two sources was used.
        addGoods("M01", "桌面", {{"F_EnterPrice", 30}, {"F_Unit", "块"}});
        addGoods("M02", "桌腿", {{"F_EnterPrice", 5}});
        // F_Flag 1 takes M09 out of the active goods; a typed code must not find it.
        addGoods("M09", "停用料", {{"F_Flag", 1}});
        // MB1 (P01, category B): 1 top at 20, 4 legs at 4; MB2 (BC) has no components.
        addBom("MB1", "P01", CategoryRoot + "A\\B",
               {{"M01", "桌面", 1, 20}, {"M02", "桌腿", 4, 4}});
        addBom("MB2", "P02", CategoryRoot + "A\\BC", {});
    }
    struct Component {
        QString code, name;
        double amount, price;
    };
    // Writes the rows directly, without the editor. The fixed texts 红 and z in the custom fields
    // let tests check that these are carried along. A line total is amount times price, so MB1
    // comes to 20 + 16 = 36.
    void addBom(const QString &number, const QString &code, const QString &type,
                const std::vector<Component> &components, bool disabled = false) {
        sql("insert into t_GD(F_MBcode, F_code, F_name, F_type, F_Address, F_barCode, F_flag, "
            "F_ZF1, F_RQ1) values(:n, :c, '成品' || :c, :t, '上海', '690', :f, '红', "
            "'2026-03-01')",
            {{"n", number}, {"c", code}, {"t", type}, {"f", disabled ? 1 : 0}});
        for (const Component &c : components)
            sql("insert into t_GDdetail(F_MBcode, F_code, F_name, F_unit, F_amount, F_price, "
                "F_totalprice, F_ZF1) values(:n, :c, :na, '个', :a, :p, :t, 'z')",
                {{"n", number},
                 {"c", c.code},
                 {"na", c.name},
                 {"a", c.amount},
                 {"p", c.price},
                 {"t", c.amount * c.price}});
    }
    // Puts the new list into window, from which list() takes it back. Data must be in the tables
    // before this call if the list is to show it at once.
    TfrmGoodDetailGl *open() {
        auto *list = new TfrmGoodDetailGl;
        window = list;
        list->show();
        return list;
    }
    TfrmGoodDetailGl *list() const { return static_cast<TfrmGoodDetailGl *>(window.data()); }
    // Runs the editor from a button of the list with act inside it.
    void edit(const char *button, std::function<void(TfrmGoodDetailEdit &)> act) {
        // The answer has to be queued first: the click opens the editor, and act runs before click
        // returns.
        answerWith<TfrmGoodDetailEdit>(std::move(act));
        click(button);
    }
    // Reads the table and not the list's data set, so unsaved rows do not appear. Two tops and
    // four legs give "M01×2", "M02×4"; sorting by code makes the comparison independent of the
    // order of entry.
    QStringList bomLines(const QString &number) const {
        QStringList out;
        db::Statement q("select F_code, F_amount from t_GDdetail where F_MBcode = :n order by "
                        "F_code",
                        {{"n", number}});
        while (q.next())
            out << q.value(0).toString() + "×" + q.value(1).toString();
        return out;
    }
};

TEST_F(Bom, ExplosionReplacesTheLinesScaledByTheProductQuantity) {
    struct Case {
        const char *bom;
        double quantity;
        bool history;
        std::vector<std::tuple<QString, double, double, double>> lines; // code, qty, price, total
    };
    // With quantity 3 the four legs become 12, at 4 each 48. With history the price is the goods'
    // cost, so the same legs cost 12 × 5 = 60. Quantity 0 keeps the lines with zero amounts, and a
    // bill without components leaves no lines.
    const Case cases[] = {
        {"MB1", 3, false, {{"M01", 3, 20, 60}, {"M02", 12, 4, 48}}},
        {"MB1", 3, true, {{"M01", 3, 30, 90}, {"M02", 12, 5, 60}}},
        {"MB1", 0, false, {{"M01", 0, 20, 0}, {"M02", 0, 4, 0}}},
        {"MB2", 5, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QString("%1 × %2 history %3").arg(c.bom).arg(c.quantity).arg(c.history).toStdString());
        db::DataSet components;
        components.open("select * from t_GDdetail where F_MBcode = :n order by F_code",
                        {{"n", c.bom}});
        FakeDocument target;
        target.header[THeaderField::ProductQuantity] = c.quantity;
        // A line from before the explosion: it must be gone afterwards, even for MB2, which puts
        // nothing in its place.
        target.appendLine({{"F_goodCode", "OLD"}});
        bom::ExplodeBom(components, target, c.history);
        db::DataSet &lines = target.lines;
        // Stops the test here on a wrong count, since the loop below indexes c.lines by row.
        ASSERT_EQ(lines.recordCount(), int(c.lines.size()));
        for (int i = 0; i < lines.recordCount(); ++i) {
            auto v = [&](const char *field) { return lines.valueAt(i, field); };
            const auto &[code, qty, price, total] = c.lines[size_t(i)];
            EXPECT_EQ(v("F_goodCode").toString(), code);
            EXPECT_DOUBLE_EQ(v("F_amount").toDouble(), qty);
            EXPECT_DOUBLE_EQ(v("F_price").toDouble(), price);
            EXPECT_DOUBLE_EQ(v("F_totalprice").toDouble(), total);
            // F_CBprice carries the line total and not a unit price: 60 for three tops at 20.
            EXPECT_DOUBLE_EQ(v("F_CBprice").toDouble(), total);
            EXPECT_DOUBLE_EQ(v("F_Rate").toDouble(), 1);
            EXPECT_EQ(v("F_ZF1").toString(), "z");
        }
    }
}

// 选定 hands the current bill with its components and the cost choice to the window that asked;
// 取消 hands nothing.
TEST_F(Bom, PickerHandsTheChosenBillToItsTaker) {
    QStringList taken;
    // Records bill, number of components and cost choice as one text; the flag prints as 1 or 0,
    // so MB1 with history cost reads "MB1/2/1".
    const TBomTaker take = [&taken](const db::DataSet &bill, const db::DataSet &components,
                                    bool historyCost) {
        taken << QString("%1/%2/%3")
                     .arg(bill.asString("F_MBcode"))
                     .arg(components.recordCount())
                     .arg(historyCost);
    };
    prompts.answerDialog([](QDialog *host) {
        host->show();
        auto *picker = host->findChild<TfrmGoodDetailGl *>();
        EXPECT_TRUE(picker->findChild<QWidget *>("pBomList")->isVisibleTo(host));
        // The bill handed over is the current record, so it is set before the button is pressed.
        picker->records().locate("F_MBcode", "MB1");
        picker->findChild<QCheckBox *>("cbLSprice")->setChecked(true);
        picker->findChild<QPushButton *>("btnOK")->click();
        return host->result();
    });
    EXPECT_TRUE(PickBom(nullptr, take));
    EXPECT_EQ(taken, QStringList{"MB1/2/1"});

    prompts.answerDialog([](QDialog *host) {
        host->findChild<QPushButton *>("btnCancel")->click();
        return host->result();
    });
    EXPECT_FALSE(PickBom(nullptr, take));
    // The single entry is the one from the first round; the cancelled picker did not call the
    // taker.
    EXPECT_EQ(taken.size(), 1);
}

// A bill taken into an assembly writes the product header as the goods picker does: the bill's
// texts and custom fields, its goods' cost price whatever the document's depot holds, the
// quantity left as it stands; then its components for that quantity.
TEST_F(Bom, TakenBillWritesTheProductHeaderAsTheGoodsPickerDoes) {
    struct Case {
        double stockedCost; // 0: none of P01 at the document's depot
        double quantity;
    };
    // The second case stocks P01 at a cost other than its goods price, and the third has a
    // quantity of zero, which must not be replaced by a default.
    for (const Case &c : {Case{0, 2}, Case{80, 2}, Case{0, 0}}) {
        SCOPED_TRACE(
            QString("cost %1 quantity %2").arg(c.stockedCost).arg(c.quantity).toStdString());
        // The cases share one database, so stock left by the case before has to go.
        sql("delete from t_begDept");
        if (c.stockedCost > 0)
            sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_totalPrice) "
                "values('总仓', 'P01', 2, :t)",
                {{"t", 2 * c.stockedCost}});
        db::DataSet bill, components;
        bill.open("select * from t_GD where F_MBcode = 'MB1'");
        components.open("select * from t_GDdetail where F_MBcode = 'MB1' order by F_code");
        FakeDocument target;
        target.header[THeaderField::ProductQuantity] = c.quantity;
        bom::TakeBom(bill, components, target, false);
        using F = THeaderField;
        EXPECT_EQ(target.header[F::BomCode].toString(), "MB1");
        EXPECT_EQ(target.header[F::ProductCode].toString(), "P01");
        EXPECT_EQ(target.header[F::ProductName].toString(), "成品P01");
        EXPECT_EQ(target.header[F::ProductAddress].toString(), "上海");
        // Index 0 of productText and productDate answers to the first custom fields, F_ZF1 and
        // F_RQ1 of the bill.
        EXPECT_EQ(target.header[productText(0)].toString(), "红");
        EXPECT_EQ(target.header[productDate(0)].toString(), "2026-03-01");
        EXPECT_DOUBLE_EQ(target.header[F::ProductPrice].toDouble(), 100);
        EXPECT_DOUBLE_EQ(target.header[F::ProductQuantity].toDouble(), c.quantity);
        ASSERT_EQ(target.lines.recordCount(), 2);
        // Row 1 is M02 because the components were opened in code order: 4 × 2 = 8 legs, or 0 for
        // the empty quantity.
        EXPECT_DOUBLE_EQ(target.lines.valueAt(1, "F_amount").toDouble(), 4 * c.quantity);
    }
}

TEST_F(Bom, ListsByCategoryAndItsDescendantsOnly) {
    addBom("MB3", "P03", CategoryRoot + "A", {});
    // MB4 is disabled, so it stays out of the list until CheckBox2 is ticked.
    addBom("MB4", "P04", CategoryRoot + "A\\B", {}, true);
    open();
    auto *tree = child<QTreeWidget>("tvTree");
    auto numbers = [this] {
        QStringList out;
        for (int i = 0; i < rows()->recordCount(); ++i)
            out << rows()->valueAt(i, "F_MBcode").toString();
        return out;
    };
    EXPECT_EQ(numbers(), (QStringList{"MB1", "MB2", "MB3"}));
    EXPECT_EQ(statusPanel(2), "记录数：3");
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (TdmData::NodeData(*it).code == "001001") {
            tree->setCurrentItem(*it);
            // The filter reacts to the double-click signal, which by itself does not move the
            // selection; hence the current item is set first.
            Q_EMIT tree->itemDoubleClicked(*it, 0);
        }
    // MB3 lies in the parent category A and MB2 in the lookalike A\BC; neither belongs to A\B.
    EXPECT_EQ(numbers(), (QStringList{"MB1"}));
    child<QCheckBox>("CheckBox2")->click();
    EXPECT_EQ(numbers(), (QStringList{"MB1", "MB4"}));
    // The components follow the current bill.
    rows()->locate("F_MBcode", "MB1");
    EXPECT_EQ(child<db::DataSet>("QryDetail")->recordCount(), 2);
    rows()->locate("F_MBcode", "MB4");
    EXPECT_EQ(child<db::DataSet>("QryDetail")->recordCount(), 0);
}

TEST_F(Bom, NewCopyAndChangeSaveWithTheirNumbers) {
    open();
    // New: the number of today, components typed by code; a row without code is dropped.
    edit("tbNew", [](TfrmGoodDetailEdit &e) {
        // The count starts at 001: MB1 and MB2 do not have today's date in their numbers.
        EXPECT_EQ(e.lblMBcode->text(), "MB" + today() + "001");
        e.cbeCode->setText("P01");
        db::DataSet &lines = frmGoodDetailGl->bomLines();
        lines.appendRecord({{"F_code", "M01"}, {"F_name", "桌面"}, {"F_amount", 2}});
        lines.appendRecord({{"F_code", ""}, {"F_name", ""}});
        lines.appendRecord({{"F_code", "M02"}, {"F_name", "桌腿"}, {"F_amount", 4}});
        e.Button1->click();
    });
    const QString first = "MB" + today() + "001";
    EXPECT_EQ(bomLines(first), (QStringList{"M01×2", "M02×4"}));
    EXPECT_EQ(
        count("select count(*) from t_GD where F_MBcode = :n and F_code = 'P01'", {{"n", first}}),
        1);

    // Copy of MB1: the next number, the named components, the source's custom fields.
    rows()->locate("F_MBcode", "MB1");
    // Slipped into the table behind the list's back, with a blank name, to see what a copy does
    // with it.
    sql("insert into t_GDdetail(F_MBcode, F_code, F_name) values('MB1', 'M05', '')");
    // Leaving MB1 and coming back makes the list read the components again; otherwise the copy
    // would start from the rows loaded before M05 was inserted.
    rows()->locate("F_MBcode", "MB2");
    rows()->locate("F_MBcode", "MB1");
    edit("tbCopy", [](TfrmGoodDetailEdit &e) {
        EXPECT_EQ(e.lblMBcode->text(), "MB" + today() + "002");
        EXPECT_EQ(e.cbeCode->text(), "P01");
        e.Button1->click();
    });
    const QString second = "MB" + today() + "002";
    // The copy leaves out M05 because it has no name, while the source bill keeps its row.
    EXPECT_EQ(bomLines(second), (QStringList{"M01×1", "M02×4"}));
    EXPECT_EQ(bomLines("MB1"), (QStringList{"M01×1", "M02×4", "M05×0"}));
    EXPECT_EQ(scalarText("select F_ZF1 from t_GD where F_MBcode = :n", {{"n", second}}), "红");

    // Change of a disabled bill: it stays disabled; its header amounts are zeroed.
    sql("update t_GD set F_flag = 1, F_price = 9 where F_MBcode = 'MB1'");
    // The bill was disabled just above, so the list must include disabled bills before MB1 can be
    // located and edited.
    child<QCheckBox>("CheckBox2")->click();
    rows()->locate("F_MBcode", "MB1");
    edit("tbEdit", [](TfrmGoodDetailEdit &e) {
        // The product code of an existing bill is fixed; only a new bill or a copy has it open.
        EXPECT_TRUE(e.cbeCode->isReadOnly());
        e.edtName->setText("新桌");
        frmGoodDetailGl->bomLines().locate("F_code", "M02");
        frmGoodDetailGl->bomLines().edit();
        frmGoodDetailGl->bomLines().setValue("F_amount", 6);
        e.Button1->click();
    });
    // Name, flag and price joined in one text: "新桌", then 1 for still disabled, then 0.0 in place
    // of the 9 set above.
    EXPECT_EQ(scalarText("select F_name || F_flag || F_price from t_GD where F_MBcode = 'MB1'"),
              "新桌10.0");
    EXPECT_EQ(bomLines("MB1"), (QStringList{"M01×1", "M02×6", "M05×0"}));
    // MB1, MB2, the new bill and the copy: changing MB1 added no row.
    EXPECT_EQ(count("select count(*) from t_GD"), 4);
}

TEST_F(Bom, FailedSaveRollsBackHeaderAndComponentsAndARetryWritesThemOnce) {
    open();
    // Makes the database refuse the header insert until the trigger is dropped, so the same editor
    // can be tried twice.
    sql("create trigger no_bom before insert on t_GD begin select raise(abort, 'refused'); end");
    edit("tbNew", [this](TfrmGoodDetailEdit &e) {
        // Shown by hand so that isVisible() below can tell an editor left open from one the save
        // has closed.
        e.show();
        e.cbeCode->setText("P01");
        frmGoodDetailGl->bomLines().appendRecord({{"F_code", "M01"}, {"F_amount", 1}});
        e.Button1->click();
        EXPECT_EQ(prompts.lastMessage(), "保存失败，数据不符合约束：refused");
        EXPECT_TRUE(e.isVisible());
        // The pattern fits the numbers drawn today, which go on with the year after MB. It also
        // fits MB2, which has no components and so does not disturb the count.
        EXPECT_EQ(count("select count(*) from t_GDdetail where F_MBcode like 'MB2%'"), 0);
        sql("drop trigger no_bom");
        // The retry saves the rows still held in the data set. They must have stayed pending
        // through the rollback, or the component would be missing.
        e.Button1->click();
    });
    const QString number = "MB" + today() + "001";
    EXPECT_EQ(count("select count(*) from t_GD where F_MBcode = :n", {{"n", number}}), 1);
    EXPECT_EQ(bomLines(number), (QStringList{"M01×1"}));
}

TEST_F(Bom, ANumberTakenMeanwhileIsDrawnAgainInTheSave) {
    open();
    edit("tbNew", [this](TfrmGoodDetailEdit &e) {
        const QString drawn = e.lblMBcode->text();
        // A second connection to the same file stands for another user who saves a bill under the
        // drawn number while this editor is open.
        db::Connection other;
        other.open(dbFile(), db::defaultPassword());
        db::exec("insert into t_GD(F_MBcode, F_code) values(:n, 'X')", {{"n", drawn}}, other);
        other.close();
        e.cbeCode->setText("P01");
        frmGoodDetailGl->bomLines().appendRecord({{"F_code", "M01"}, {"F_amount", 1}});
        e.Button1->click();
    });
    // The save moves on to the next number, and header and components must both carry it.
    const QString redrawn = "MB" + today() + "002";
    EXPECT_EQ(scalarText("select F_code from t_GD where F_MBcode = :n", {{"n", redrawn}}), "P01");
    EXPECT_EQ(bomLines(redrawn), (QStringList{"M01×1"}));
}

TEST_F(Bom, ContinuedEntryKeepsSavedBillsAndCancelDropsOnlyTheOpenOne) {
    open();
    edit("tbNew", [this](TfrmGoodDetailEdit &e) {
        e.show();
        // With CheckBox1 ticked a save leaves the editor open, clears it and draws the next
        // number, here 002.
        e.CheckBox1->setChecked(true);
        e.cbeCode->setText("P01");
        frmGoodDetailGl->bomLines().appendRecord({{"F_code", "M01"}, {"F_amount", 1}});
        e.Button1->click();
        EXPECT_TRUE(e.isVisible());
        EXPECT_EQ(e.cbeCode->text(), "");
        EXPECT_EQ(e.lblMBcode->text(), "MB" + today() + "002");
        e.cbeCode->setText("P01");
        frmGoodDetailGl->bomLines().appendRecord({{"F_code", "M02"}, {"F_amount", 1}});
        // The second bill has unsaved entries, so cancelling asks first; the answer has to be
        // waiting before Button2 is clicked.
        prompts.answerYes(); // give the open bill up
        e.Button2->click();
    });
    // MB1, MB2 and the bill saved first; the one M02 row counted next is the component of MB1.
    EXPECT_EQ(count("select count(*) from t_GD"), 3);
    EXPECT_EQ(count("select count(*) from t_GDdetail where F_code = 'M02'"), 1);
    // The dropped rows must also leave the list's data set, where a later save could still write
    // them.
    EXPECT_FALSE(child<db::DataSet>("QryDetail")->hasPendingUpdates());
}

TEST_F(Bom, TypedComponentCodesAreLookedUpAmongActiveGoods) {
    open();
    edit("tbNew", [this](TfrmGoodDetailEdit &e) {
        db::DataSet &lines = frmGoodDetailGl->bomLines();
        // componentEnter acts according to the current column, so the cursor is put on the code
        // column first.
        e.DBGridEh1->setCurrentColumn(0);
        lines.edit();
        // M09 exists but is inactive, and the lookup reports it like an unknown code.
        lines.setValue("F_code", "M09");
        e.componentEnter();
        EXPECT_EQ(prompts.lastMessage(), "商品\"M09\"不存在，请检查输入？");
        lines.edit();
        lines.setValue("F_code", "M01");
        e.componentEnter();
        EXPECT_EQ(lines.asString("F_name"), "桌面");
        EXPECT_EQ(lines.asString("F_unit"), "块");
        EXPECT_DOUBLE_EQ(lines.asFloat("F_price"), 30);
        // A code that was found moves the cursor on to the amount, so the next componentEnter
        // checks the amount and refuses it while it is zero.
        EXPECT_EQ(e.DBGridEh1->column(e.DBGridEh1->currentColumn()).fieldName, "F_amount");
        e.componentEnter();
        EXPECT_EQ(prompts.lastMessage(), "对不起，货品数量不能为零！");
        lines.edit();
        lines.setValue("F_amount", 3);
        e.componentEnter();
        EXPECT_DOUBLE_EQ(lines.value("F_totalprice").toDouble(), 0); // the new row
        // Entering a valid amount finishes the line and opens an empty one, which is now current.
        EXPECT_EQ(lines.recordCount(), 2);
        prompts.answerYes();
        e.Button2->click();
    });
}

TEST_F(Bom, NavigatingAwayFromUnsavedChangesAsksFirst) {
    open();
    rows()->locate("F_MBcode", "MB1");
    edit("tbEdit", [this](TfrmGoodDetailEdit &e) {
        e.edtName->setText("改过");
        // No keeps the editor on MB1 with the typed name intact; Yes, further down, gives the
        // change up and moves on.
        prompts.answerNo();
        e.nbNext->click();
        EXPECT_EQ(rows()->asString("F_MBcode"), "MB1");
        EXPECT_EQ(e.edtName->text(), "改过");
        prompts.answerYes();
        e.nbNext->click();
        EXPECT_EQ(rows()->asString("F_MBcode"), "MB2");
        EXPECT_EQ(e.cbeCode->text(), "P02");
        // MB2 is loaded without changes, so no answer is queued for this cancel.
        e.Button2->click();
    });
    EXPECT_EQ(scalarText("select F_name from t_GD where F_MBcode = 'MB1'"), "成品P01");
}

TEST_F(Bom, DeleteRemovesTheBillWithItsComponents) {
    open();
    rows()->locate("F_MBcode", "MB1");
    prompts.answerConfirm(true);
    click("tbDel");
    ASSERT_FALSE(prompts.shown.empty());
    // The question names the product code and not the bill number.
    EXPECT_EQ(prompts.shown.back().text, "真的要删除当前产品编号为P01产品吗？");
    EXPECT_EQ(count("select count(*) from t_GD where F_MBcode = 'MB1'"), 0);
    EXPECT_EQ(count("select count(*) from t_GDdetail where F_MBcode = 'MB1'"), 0);
    // MB2 is the bill left, and the list shows this without being reopened.
    EXPECT_EQ(rows()->recordCount(), 1);
}

TEST_F(Bom, CategoryChangeNamesTheBillsItCouldNotChange) {
    open();
    // Refuses a change of category for MB2 alone, so one of the two selected bills fails.
    sql("create trigger keep_mb2 before update of F_type on t_GD when old.F_MBcode = 'MB2' "
        "begin select raise(abort, 'locked'); end");
    grid()->selectAll();
    prompts.answerYes();
    answerWith<QDialog>([](QDialog &d) {
        d.findChild<QLineEdit *>("Edit1")->setText(CategoryRoot + "A");
        d.accept();
    });
    child<QAction>("N3")->trigger();
    // The change holds bill by bill: MB1 keeps its new category although MB2 was refused, and the
    // message lists the failures.
    EXPECT_EQ(scalarText("select F_type from t_GD where F_MBcode = 'MB1'"), CategoryRoot + "A");
    EXPECT_EQ(scalarText("select F_type from t_GD where F_MBcode = 'MB2'"), CategoryRoot + "A\\BC");
    EXPECT_EQ(prompts.lastMessage(), "以下BOM的类型未能更改：MB2");
}

TEST_F(Bom, GridsLoadTheirSeededLayouts) {
    open();
    EXPECT_EQ(count("select count(*) from cfg_Grid where F_name = 'goodDetailGL1'"), 20);
    auto *components = child<grid::DataGrid>("DBGridEh2");
    EXPECT_EQ(components->column(components->findColumn("F_totalprice")).title, "金额");
    EXPECT_EQ(components->footerText(0), "合  计");
}

TEST_F(Bom, PrintsTheCurrentBillWithItsComponents) {
    // The print template has to be in place before the print button asks for it.
    ASSERT_TRUE(installTemplates({"frGoodDetailGL"}));
    open();
    rows()->locate("F_MBcode", "MB1");
    prompts.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
    click("tbPrint");
    const report::PageList &pages = TdmData::frxReport1().pages();
    ASSERT_EQ(pages.pages.size(), 1u);
    const QStringList texts = pages.pages[0].texts();
    // 36.00 is the total of the components, 1 × 20 + 4 × 4.
    for (const char *expected : {"BOM编号：MB1", "货品编号：P01", "桌面", "桌腿", "36.00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
}

TEST_F(Bom, MainMenuOpensOneBomList) {
    registerBasedataActions();
    // The action opens only while it is visible. This setting outlasts the window, so it is taken
    // back at the end of the test.
    actions::setVisible(209, true);
    actions::open(209, nullptr);
    window = frmGoodDetailGl.data();
    ASSERT_TRUE(frmGoodDetailGl);
    EXPECT_EQ(frmGoodDetailGl->windowTitle(), "货品(BOM)资料管理");
    actions::open(209, nullptr);
    // The second call must bring back the same window and not create another list.
    EXPECT_EQ(window.data(), frmGoodDetailGl.data());
    actions::setVisible(209, false);
}

} // namespace bom_test
