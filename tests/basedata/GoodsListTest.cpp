/*
 * Runs the goods management window against test data: listing by category, searching, moving,
 * sorting, deleting, changing category, editing and printing. A test adds its goods, calls open()
 * and then works the window's buttons, keys and actions through helpers that find widgets by name.
 * The list stays closed until a category is chosen or a goods is saved, so most tests choose the
 * root first. Answers to questions and dialogs are queued before the click that raises them and
 * are used up in order. Results are read from the list, the recorded prompts and the database,
 * which have to agree.
 */
#include "MasterDataFixture.h"

#include "basedata/DlgEditGoodType.h"
#include "basedata/FrmGoodEdit.h"
#include "basedata/FrmGoodGl.h"
#include "basedata/FrmTreeCodeMan.h"
#include "basedata/RegisterActions.h"
#include "core/ActionRegistry.h"
#include "core/CategoryPath.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Adds the category tree to the base fixture. Goods are left to the tests, because some need an
// empty table or rows of their own.
class GoodsList : public MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        addCategory("001", "A", CategoryRoot + "A");
        addCategory("001001", "B", CategoryRoot + "A\\B");
        // BC begins with the name of its sibling B, so choosing B shows whether categories are
        // matched by whole path parts.
        addCategory("001002", "BC", CategoryRoot + "A\\BC");
        addCategory("002", "C", CategoryRoot + "C");
    }
    // A child's code extends its parent's by three digits, 001 to 001001, while the path carries
    // the names. The goodtype flag marks the rows as goods categories.
    static void addCategory(const QString &code, const QString &name, const QString &path) {
        db::exec("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
                 "values(:c, :n, :p, 'goodtype')",
                 {{"c", code}, {"n", name}, {"p", path}});
    }
    // Five goods over the categories; G05 is inactive.
    static void addSampleGoods() {
        // The texts are chosen to tell search rules apart: 上海 opens this origin but only ends that
        // of G02, and 畅销 is the whole memo here but sits in the middle of that of H01.
        addGoods("G01", "红色水笔",
                 {{"F_Type", CategoryRoot + "A\\B"},
                  {"F_Spec", "0.5mm"},
                  {"F_Address", "上海"},
                  {"F_Mem", "畅销"},
                  {"F_ZF1", "蓝盒"}});
        addGoods("G02", "蓝色水笔",
                 {{"F_Type", CategoryRoot + "A\\BC"},
                  {"F_Spec", "0.7mm"},
                  {"F_Address", "北京上海"},
                  {"F_Mem", ""}});
        addGoods("G10", "笔记本", {{"F_Type", CategoryRoot + "A"}, {"F_Address", "广州"}});
        addGoods("H01", "订书机", {{"F_Type", CategoryRoot + "C"}, {"F_Mem", "库存畅销品"}});
        addGoods("G05", "旧水笔", {{"F_Type", CategoryRoot + "A\\B"}, {"F_Flag", 1}});
    }
    TFrmGoodGl *open() {
        auto *list = new TFrmGoodGl;
        // The window is recorded before use, so that the fixture's helpers and later checks refer
        // to this list.
        window = list;
        list->show();
        return list;
    }
    // An empty code means the root. An unknown code gives null, which the tree tests use to show
    // that a category has gone.
    QTreeWidgetItem *node(const QString &code) const {
        auto *tree = child<QTreeWidget>("tvTree");
        if (code.isEmpty())
            return tree->topLevelItem(0);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (TdmData::NodeData(*it).code == code)
                return *it;
        return nullptr;
    }
    // Chooses a category as a double-click on its node does.
    void chooseCategory(const QString &code) {
        auto *tree = child<QTreeWidget>("tvTree");
        // Emitting the signal alone would not move the tree's current item, and new goods take
        // their category from the tree.
        tree->setCurrentItem(node(code));
        Q_EMIT tree->itemDoubleClicked(node(code), 0);
    }
    void search(int column, const QString &text, bool inactive) {
        child<QComboBox>("ComboBox1")->setCurrentIndex(column);
        child<QLineEdit>("Edit1")->setText(text);
        // The box is set on each search, so a case never inherits the inactive setting of the one
        // before.
        child<QCheckBox>("CheckBox2")->setChecked(inactive);
        click("SpeedButton1");
    }
    void selectRows(std::initializer_list<int> positions) {
        // Select adds to what is already selected, so the old selection is cleared first; rows
        // that are not adjacent, such as 0 and 2, can then be combined.
        grid()->clearSelection();
        for (int pos : positions)
            grid()->selectionModel()->select(grid()->model()->index(pos, 0),
                                             QItemSelectionModel::Select |
                                                 QItemSelectionModel::Rows);
    }
};

TEST_F(GoodsList, SearchesByColumnTextAndInactiveBox) {
    addSampleGoods();
    open();
    // Without a chosen category a search lists nothing, so the root is opened before the first
    // case.
    chooseCategory("");
    struct Case {
        int column;
        QString text;
        bool inactive;
        QStringList codes;
    };
    // Trace of " g0 ": trimmed to g0, it matches G01, G02 and G05 whatever the case; G05 falls out
    // because the inactive box is off, and G10 begins with g1.
    const Case cases[] = {
        {0, "", false, {"G01", "G02", "G10", "H01"}},
        {0, "", true, {"G01", "G02", "G05", "G10", "H01"}},
        {0, " g0 ", false, {"G01", "G02"}}, // code: a prefix, trimmed, any letter case
        {0, "01", false, {}},               // not a substring of the code
        {1, "水笔", false, {"G01", "G02"}}, // name: contains
        {1, "水笔", true, {"G01", "G02", "G05"}},
        {2, "0.7", false, {"G02"}},
        {3, "上海", false, {"G01"}}, // origin: starts with (北京上海 does not)
        {4, "畅销", false, {"G01", "H01"}},
        {5, "蓝", false, {"G01"}}, // first custom text field
        // Wildcards and the escape character are taken as typed.
        {0, "G_1", false, {}},
        {0, "%", false, {}},
        {1, "%", false, {}},
        {1, "_", false, {}},
        {1, "\\", false, {}},
    };
    for (const Case &c : cases) {
        search(c.column, c.text, c.inactive);
        EXPECT_EQ(listedCodes(), c.codes) << c.column << " " << c.text.toStdString();
        // The record count in the status bar must follow each search, also down to zero.
        EXPECT_EQ(statusPanel(2), "记录数：" + QString::number(c.codes.size()));
    }
    // A search that finds nothing is a normal result and raises no message.
    EXPECT_TRUE(prompts.messages().isEmpty());

    // A search longer than a search takes says so and keeps the list.
    search(1, "水笔", false);
    // One character over the limit of 100. The search before it narrowed the list to two rows, so
    // a list that was re-read or emptied would be noticed.
    search(1, QString(101, QChar(u'笔')), false);
    EXPECT_EQ(prompts.messages(), QStringList{"查询内容太长，最多 100 个字符。"});
    EXPECT_EQ(listedCodes(), QStringList({"G01", "G02"}));
}

TEST_F(GoodsList, ListsNothingUntilACategoryIsChosenThenItAndItsSubcategories) {
    addSampleGoods();
    open();
    click("SpeedButton1");
    // A search click before any category leaves the data set unopened, which is more than merely
    // having no rows.
    EXPECT_FALSE(rows()->active());
    EXPECT_EQ(statusPanel(3), "Kestrow软件  ");

    chooseCategory("001001"); // \\A\B: not the sibling \\A\BC
    EXPECT_EQ(listedCodes(), QStringList({"G01"}));
    chooseCategory("001");
    // Category A gives its own G10 as well as G01 from B and G02 from BC; H01 belongs to C and
    // appears only from the root.
    EXPECT_EQ(listedCodes(), QStringList({"G01", "G02", "G10"}));
    chooseCategory("");
    EXPECT_EQ(listedCodes(), QStringList({"G01", "G02", "G10", "H01"}));
}

TEST_F(GoodsList, NavigationButtonsFollowThePosition) {
    addSampleGoods();
    open();
    chooseCategory("");
    // One digit per button in the order first, prior, next, last: 0011 means that only moving
    // forward is possible.
    auto enabled = [this] {
        QString s;
        for (const char *b : {"tbFirst", "tbPrior", "tbNext", "tbLast"})
            s += child<QToolButton>(b)->isEnabled() ? "1" : "0";
        return s;
    };
    EXPECT_EQ(rows()->recNo(), 0);
    EXPECT_EQ(enabled(), "0011");
    click("tbNext");
    EXPECT_EQ(rows()->recNo(), 1);
    EXPECT_EQ(enabled(), "1111");
    click("tbLast");
    // Four active goods are listed, so the positions run from 0 to 3 and the last one disables the
    // two forward buttons.
    EXPECT_EQ(rows()->recNo(), 3);
    EXPECT_EQ(enabled(), "1100");
    click("tbPrior");
    click("tbFirst");
    EXPECT_EQ(rows()->recNo(), 0);
    EXPECT_EQ(enabled(), "0011");
    // Keys click the buttons, only while these are enabled.
    QTest::keyClick(grid(), Qt::Key_PageUp);
    // The list already stands on its first row, where the backward buttons are disabled, so the
    // key has nothing to click.
    EXPECT_EQ(rows()->recNo(), 0);
    QTest::keyClick(grid(), Qt::Key_End);
    EXPECT_EQ(rows()->recNo(), 3);
    QTest::keyClick(grid(), Qt::Key_Home);
    EXPECT_EQ(rows()->recNo(), 0);
    // In the search box Home and End move the caret, not the list.
    QTest::keyClick(child<QLineEdit>("Edit1"), Qt::Key_End);
    // The same End key sent to the grid moved to row 3 above; here the position has to stay at 0.
    EXPECT_EQ(rows()->recNo(), 0);
}

TEST_F(GoodsList, EnterInTheSearchBoxMovesOnWithoutSearching) {
    addSampleGoods();
    auto *list = open();
    // Focus can only move within an active window, and the check below depends on that move.
    list->activateWindow();
    chooseCategory("");
    auto *box = child<QLineEdit>("Edit1");
    box->setFocus();
    box->setText("H");
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), box);
    // A search for H would have left H01 alone, so four rows prove that neither the typed text nor
    // Enter started one.
    EXPECT_EQ(listedCodes().size(), 4);
}

TEST_F(GoodsList, CustomDatesNeverSetShowBlank) {
    // The first value is a stored date that stands for "not set"; the second is a real one and
    // must still be displayed.
    addGoods("G1", "甲", {{"F_RQ1", "1900-08-14"}, {"F_RQ2", "2026-03-05"}});
    open();
    chooseCategory("");
    const int rq1 = rows()->fieldIndex("F_RQ1"), rq2 = rows()->fieldIndex("F_RQ2");
    EXPECT_EQ(rows()->displayTextAt(0, rq1), "");
    EXPECT_EQ(rows()->displayTextAt(0, rq2), "2026-03-05");
}

TEST_F(GoodsList, TitleClickTogglesTheSortAndMarksMemoColumnsWithoutSorting) {
    addSampleGoods();
    open();
    chooseCategory("");
    const int name = grid()->findColumn("F_Name");
    const int memo = grid()->findColumn("F_Mem");
    QHeaderView *header = grid()->horizontalHeader();
    Q_EMIT header->sectionClicked(name);
    // The characters sort by code point: 7B14, 7EA2, 84DD, 8BA2. A pinyin order would put 订 (ding)
    // between 笔 (bi) and 红 (hong).
    EXPECT_EQ(listedCodes(), QStringList({"G10", "G01", "G02", "H01"})); // 笔 < 红 < 蓝 < 订
    EXPECT_EQ(header->sortIndicatorSection(), name);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    Q_EMIT header->sectionClicked(name);
    EXPECT_EQ(listedCodes(), QStringList({"H01", "G02", "G01", "G10"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    const QStringList before = listedCodes();
    // The memo column takes over the sort mark, starting again at ascending although the name
    // column was descending, while the rows keep the order they had.
    Q_EMIT header->sectionClicked(memo);
    EXPECT_EQ(listedCodes(), before);
    EXPECT_EQ(header->sortIndicatorSection(), memo);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    Q_EMIT header->sectionClicked(memo);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(listedCodes(), before);
}

TEST_F(GoodsList, DeleteAsksRefusesGoodsInUseAndTakesOpeningStock) {
    addSampleGoods();
    // The documents below tie up G02, G10, H01 and G05 in different tables. G01 gets opening stock
    // alone, which does not count as use.
    sql("insert into DepotM(F_Code, F_Flag, F_OperFlag, F_Depot) values('CGD1', 1, 1, '总仓')");
    sql("insert into DepotD(F_Code, F_GoodCode, F_Amount) values('CGD1', 'G02', 1)");
    sql("insert into ddDepotM(F_Code, F_Flag, F_OperFlag) values('CDD1', 1, 1)");
    sql("insert into ddDepotD(F_Code, F_GoodCode, F_Amount) values('CDD1', 'G10', 2)");
    // A line whose header is gone still holds its goods.
    sql("insert into ddDepotD(F_Code, F_GoodCode, F_Amount) values('XDD9', 'H01', 2)");
    // G05 is both a product in MB1 and a material in MB2. MB1 is reported as long as it exists;
    // once t_GD is emptied, MB2 takes its place.
    sql("insert into t_GD(F_MBcode, F_code) values('MB1', 'G05')");
    sql("insert into t_GDdetail(F_MBcode, F_code) values('MB2', 'G05')");
    sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount) values('总仓', 'G01', 5)");
    open();
    // With inactive goods included G05 is row 2, and the row numbers in the cases count on it.
    child<QCheckBox>("CheckBox2")->setChecked(true);
    chooseCategory("");
    ASSERT_EQ(listedCodes(), QStringList({"G01", "G02", "G05", "G10", "H01"}));

    // Cancelled: nothing happens.
    prompts.answerConfirm(false);
    click("tbDel");
    EXPECT_EQ(prompts.shown.back().text, "真的要删除货品红色水笔吗？");
    EXPECT_EQ(count("select count(*) from t_goods where F_Code='G01'"), 1);

    // In use: refused before any question, naming the document that uses it.
    struct Case {
        int row;
        QString message;
    };
    // Rows 1 to 4 are G02, G05, G10 and H01. For H01 the message says just 单据, because a line
    // without its header does not tell what kind of document it was.
    const Case cases[] = {
        {1, "该货品资料已经被采购进货“CGD1”使用，不能被删除！"},
        {2, "该货品资料已经被物料清单“MB1”使用，不能被删除！"},
        {3, "该货品资料已经被采购订单“CDD1”使用，不能被删除！"},
        {4, "该货品资料已经被单据“XDD9”使用，不能被删除！"},
    };
    for (const Case &c : cases) {
        rows()->moveTo(c.row);
        // Old prompts are cleared so that the exact comparison sees this refusal alone. No
        // confirmation is queued, as none may be asked.
        prompts.clear();
        click("tbDel");
        EXPECT_EQ(prompts.messages(), QStringList({c.message}));
        EXPECT_EQ(prompts.shown.back().kind, 2);
        EXPECT_EQ(count("select count(*) from t_goods"), 5);
    }
    // A material of a bill of materials only.
    sql("delete from t_GD");
    rows()->moveTo(2);
    click("tbDel");
    EXPECT_EQ(prompts.lastMessage(), "该货品资料已经被物料清单“MB2”使用，不能被删除！");

    // Unused but for its opening stock: deleted with it, the list re-opened.
    click("tbFirst");
    prompts.answerConfirm(true);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(count("select count(*) from t_goods where F_Code='G01'"), 0);
    // The opening stock must go with its goods, or rows for a code that no longer exists would
    // remain.
    EXPECT_EQ(count("select count(*) from t_begDept where F_GoodCode='G01'"), 0);
    EXPECT_EQ(listedCodes(), QStringList({"G02", "G05", "G10", "H01"}));

    // Delete typed in the search box stays in the box.
    QTest::keyClick(child<QLineEdit>("Edit1"), Qt::Key_Delete);
    EXPECT_FALSE(prompts.pendingAnswers());
    // The grid still has a current row that could be deleted, so an unchanged count shows that the
    // key did not reach the list.
    EXPECT_EQ(count("select count(*) from t_goods"), 4);
}

TEST_F(GoodsList, AFailedOpeningStockDeleteKeepsTheGoodsAndItsStock) {
    addSampleGoods();
    sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_totalPrice) "
        "values('总仓', 'G01', 5, 50)");
    open();
    chooseCategory("");
    // Read before the failure as well as after it, so the later 5 is known to be unchanged.
    ASSERT_EQ(dm->StockQty("总仓", "G01"), 5);
    prompts.answerConfirm(true);
    // Set after the list is open and right before the click, so that the deletion meets the
    // failure.
    dm->ADOcnn().failNextStatementContaining("delete from t_begDept");
    click("tbDel");
    EXPECT_EQ(prompts.lastMessage(), "删除操作失败，请检查数据连接... ");
    // The goods and its stock go together or not at all: when the stock delete fails, the goods
    // row has to be there still.
    EXPECT_EQ(count("select count(*) from t_goods where F_Code='G01'"), 1);
    EXPECT_EQ(dm->StockQty("总仓", "G01"), 5);
    // A transaction left open here would take later statements into it, so it has to be closed on
    // the failing path too.
    EXPECT_FALSE(dm->ADOcnn().inTransaction());
    EXPECT_EQ(listedCodes(), QStringList({"G01", "G02", "G10", "H01"}));
}

TEST_F(GoodsList, DeleteAndDesignNeedTheirRights) {
    // Both rights are withdrawn before the window is created, since the buttons are checked as
    // soon as it is open.
    session().CanEditGoods = false;
    session().CanSet = false;
    addSampleGoods();
    open();
    chooseCategory("");
    // The list has a current row, so the button is disabled for want of the right and not for want
    // of a goods.
    EXPECT_FALSE(child<QToolButton>("tbDel")->isEnabled());
    EXPECT_FALSE(child<QToolButton>("tbset")->isEnabled());
    EXPECT_FALSE(child<QAction>("N4")->isEnabled());
    QTest::keyClick(grid(), Qt::Key_Delete);
    // Five includes the inactive G05, which is in the table though not in the list.
    EXPECT_EQ(count("select count(*) from t_goods"), 5);
}

TEST_F(GoodsList, MovesTheSelectedGoodsToAnotherCategory) {
    addSampleGoods();
    open();
    chooseCategory("001");
    ASSERT_EQ(listedCodes(), QStringList({"G01", "G02", "G10"}));
    // Positions 0 and 2 are G01 and G10; G02 between them stays unselected and must keep its
    // category.
    selectRows({0, 2});
    prompts.answerYes();
    answerWith<TDlgEditGoodType>([](TDlgEditGoodType &d) {
        // The box takes no typing; the picker beside it fills it.
        EXPECT_TRUE(d.Edit1->isReadOnly());
        // The first press comes with an empty box: it is refused with a message and the dialog
        // stays open, so its result is still the initial Rejected.
        d.BitBtn1->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Read-only stops typing but not setText, so the test can fill the box without the picker.
        d.Edit1->setText(CategoryRoot + "C");
        d.BitBtn1->click();
    });
    child<QAction>("N4")->trigger();
    EXPECT_EQ(prompts.messages(),
              QStringList({"真的要改变当前所选货品的类型吗？", "商品类型名称不能为空！"}));
    // H01 was in C from the start, so the two moved goods join it there.
    EXPECT_EQ(scalarText("select group_concat(F_Code) from (select F_Code from t_goods "
                         "where F_Type = :t order by F_Code)",
                         {{"t", CategoryRoot + "C"}}),
              "G01,G10,H01");
    EXPECT_EQ(scalarText("select F_Type from t_goods where F_Code='G02'"), CategoryRoot + "A\\BC");
    // The list is not rebuilt: moved goods stay in view with their new category.
    EXPECT_EQ(listedCodes(), QStringList({"G01", "G02", "G10"}));
    // The row shown must carry the new path as well, or the list would contradict the table until
    // it is read again.
    EXPECT_EQ(rows()->valueAt(0, "F_Type").toString(), CategoryRoot + "C");
}

TEST_F(GoodsList, CategoryChangePassesOverARowThatFailsAndNamesIt) {
    addSampleGoods();
    open();
    chooseCategory("001");
    selectRows({0, 1});
    prompts.answerYes();
    answerWith<TDlgEditGoodType>([](TDlgEditGoodType &d) {
        d.Edit1->setText(CategoryRoot + "C");
        d.BitBtn1->click();
    });
    // Only the next matching statement fails. Rows are handled from the top, so G01 meets the
    // failure and G02 goes through.
    dm->ADOcnn().failNextStatementContaining("UPDATE t_goods");
    child<QAction>("N4")->trigger();
    // The operator learns which goods kept their category.
    EXPECT_EQ(prompts.lastMessage(), "下列货品的类型未能更改，请检查数据连接：G01");
    EXPECT_EQ(prompts.shown.back().kind, 3);
    EXPECT_EQ(scalarText("select F_Type from t_goods where F_Code='G01'"), CategoryRoot + "A\\B");
    // The displayed row keeps the old category along with the table; it may not show a change that
    // was never stored.
    EXPECT_EQ(rows()->valueAt(0, "F_Type").toString(), CategoryRoot + "A\\B");
    EXPECT_EQ(scalarText("select F_Type from t_goods where F_Code='G02'"), CategoryRoot + "C");
}

TEST_F(GoodsList, CategoryChangeStopsOnNoOnACancelAndWithoutSelection) {
    addSampleGoods();
    open();
    chooseCategory("");
    // No dialog answer is queued here, because answering no has to end the action before the
    // category dialog opens.
    prompts.answerNo();
    child<QAction>("N4")->trigger();

    prompts.answerYes();
    answerWith<TDlgEditGoodType>([](TDlgEditGoodType &d) {
        d.Edit1->setText(CategoryRoot + "C");
        // The category is filled in and then cancelled, so the target is known and still must not
        // be used.
        d.BitBtn2->click();
    });
    child<QAction>("N4")->trigger();

    // With nothing selected the action may not fall back on the current row; it asks the operator
    // to select goods.
    grid()->clearSelection();
    prompts.answerYes();
    answerWith<TDlgEditGoodType>([](TDlgEditGoodType &d) {
        d.Edit1->setText(CategoryRoot + "C");
        d.BitBtn1->click();
    });
    child<QAction>("N4")->trigger();
    EXPECT_EQ(prompts.lastMessage(), "请选择需要更改类型的货品资料！");
    // The one goods in C is H01, which belonged there all along, so none of the three attempts
    // moved anything.
    EXPECT_EQ(count("select count(*) from t_goods where F_Type = :t", {{"t", CategoryRoot + "C"}}),
              1);
}

TEST_F(GoodsList, OperatorWithoutPriceRightSeesNoPricesAndPrintsThePriceFreeTemplate) {
    session().CurOperatorCode = "001";
    session().CanSeePrices = false;
    // The suffix is appended to the template name for operators who may not see prices, giving
    // frGoodMan1 here.
    session().PriceHiddenSuffix = "1";
    auto *list = open();
    EXPECT_EQ(grid()->findColumn("F_EnterPrice"), -1);
    EXPECT_EQ(grid()->findColumn("F_SalePrice"), -1);
    EXPECT_EQ(list->templateFile(), "frGoodMan1");

    // CanSeePrices is still false, so operator 000 sees the price columns without needing that
    // right.
    session().CurOperatorCode = "000";
    // The old window is deleted and a new one opened, as the columns are checked on a window
    // created for the changed operator.
    delete window.data();
    open();
    EXPECT_GE(grid()->findColumn("F_EnterPrice"), 0);
}

TEST_F(GoodsList, NewAndChangeOpenTheGoodsEditorInTheirModes) {
    addSampleGoods();
    open();
    // Nothing is listed yet, so there is no goods to change and the button answers with a message
    // in place of the editor.
    click("tbEdit");
    EXPECT_EQ(prompts.lastMessage(), "此表为空，没有记录需要修改！");

    chooseCategory("");
    rows()->locate("F_Code", "G02");
    std::vector<std::pair<int, QString>> opened;
    // One answer for each key below, used in the order queued: Ctrl+A opens mode 0 with an empty
    // code, Ctrl+E opens mode 1 with G02.
    for (int i = 0; i < 2; ++i)
        answerWith<TFrmGoodEdit>([&opened](TFrmGoodEdit &e) {
            opened.emplace_back(e.EditMode, e.edtCode->text());
            e.reject();
        });
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_E, Qt::ControlModifier);
    const std::vector<std::pair<int, QString>> expected{{0, ""}, {1, "G02"}};
    EXPECT_EQ(opened, expected);
}

// A category path reads as the tree names it, in the list's cells (which the export and the
// grid printout take as they are) and in the editor; a new goods starts in the tree's category.
TEST_F(GoodsList, CategoriesReadByTheirNamesAndNewGoodsTakesTheTreesCategory) {
    addSampleGoods();
    open();
    chooseCategory("001001");
    ASSERT_TRUE(rows()->locate("F_Code", "G01"));
    const int type = grid()->findColumn("F_Type");
    EXPECT_EQ(grid()->model()->index(rows()->recNo(), type).data().toString(), "A\\B");

    QStringList shown, stored;
    for (int i = 0; i < 2; ++i)
        answerWith<TFrmGoodEdit>([&](TFrmGoodEdit &e) {
            shown << e.cbeType->text();
            // The box shows the short name, while categorypath::path gives the full path with its
            // root. Storing the visible text would lose the root.
            stored << categorypath::path(e.cbeType);
            e.reject();
        });
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(grid(), Qt::Key_E, Qt::ControlModifier);
    // The two openings agree for different reasons: the new goods takes B from the tree, the
    // changed one has it from G01's own record.
    EXPECT_EQ(shown, QStringList({"A\\B", "A\\B"}));
    EXPECT_EQ(stored, QStringList({CategoryRoot + "A\\B", CategoryRoot + "A\\B"}));

    // At the root a new goods has no category.
    chooseCategory("");
    answerWith<TFrmGoodEdit>([](TFrmGoodEdit &e) {
        EXPECT_EQ(e.cbeType->text(), "");
        e.reject();
    });
    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
}

TEST_F(GoodsList, GoodsSavedFromNewIsTheCurrentRowAtOnce) {
    addSampleGoods();
    auto *list = open();
    // Never listed yet: the save lists every category and stands on the new goods.
    answerWith<TFrmGoodEdit>([](TFrmGoodEdit &e) {
        e.edtCode->setText("G03");
        e.edtName->setText("新水笔");
        e.Button1->click();
    });
    click("tbNew");
    // All four active goods and the new one are listed, without G05, although no category was
    // chosen beforehand.
    EXPECT_EQ(listedCodes(), QStringList({"G01", "G02", "G03", "G10", "H01"}));
    EXPECT_EQ(rows()->asString("F_Code"), "G03");
    // Data set position, grid cell and selection are separate states and must meet on the new row;
    // the category change, for one, works on the selection.
    EXPECT_EQ(grid()->currentIndex().row(), rows()->recNo());
    EXPECT_TRUE(grid()->selectionModel()->isRowSelected(rows()->recNo(), QModelIndex()));
    EXPECT_EQ(list->tvTree->currentItem(), node(""));
    EXPECT_EQ(statusPanel(2), "记录数：5");

    // Listed already: the list is read again with its statement and stands on the new goods.
    chooseCategory("002");
    answerWith<TFrmGoodEdit>([](TFrmGoodEdit &e) {
        e.edtCode->setText("H02");
        e.edtName->setText("回形针");
        // The goods has to belong to the chosen category C, or re-reading that list would not find
        // it.
        e.cbeType->setText(CategoryRoot + "C");
        e.Button1->click();
    });
    click("tbNew");
    // The list stays limited to category C; saving did not widen it to the root as it did when
    // nothing was listed.
    EXPECT_EQ(listedCodes(), QStringList({"H01", "H02"}));
    EXPECT_EQ(rows()->asString("F_Code"), "H02");
}

TEST_F(GoodsList, CategoriesWrittenInTheTreeEditorShowInTheOpenTree) {
    auto *list = open();
    chooseCategory("001001");
    // The category editor of the main menu, on category B, runs one of its buttons.
    auto inEditorOnB = [](const char *button) {
        TFrmTreeCodeMan editor;
        editor.InitCategoryTree(1);
        auto *tree = editor.findChild<QTreeWidget *>("tvTree");
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (TdmData::NodeData(*it).code == "001001")
                tree->setCurrentItem(*it);
        editor.findChild<QPushButton *>(button)->click();
    };
    // The name dialog opens while the add button is being clicked, so its answer has to be waiting
    // beforehand.
    prompts.answerDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>("edtCurValue")->setText("细笔");
        dialog->findChild<QPushButton *>("btnOk")->click();
        return dialog->result();
    });
    inEditorOnB("btnAddChild");
    // The child's code is its parent's 001001 followed by 001. ASSERT stops the test here, as the
    // next lines use the node's pointer.
    ASSERT_NE(node("001001001"), nullptr);
    EXPECT_EQ(node("001001001")->text(0), "细笔");
    EXPECT_EQ(node("001001001")->parent(), node("001001"));
    EXPECT_TRUE(node("001001")->isExpanded());
    EXPECT_EQ(list->tvTree->currentItem(), node("001001")); // the chosen category stays chosen

    prompts.answerYes();
    inEditorOnB("btnDelete");
    EXPECT_EQ(node("001001"), nullptr);
    // Deleting B also takes the child just added below it.
    EXPECT_EQ(node("001001001"), nullptr);
    EXPECT_EQ(list->tvTree->currentItem(), node("")); // its category gone: all categories
}

TEST_F(GoodsList, PrintsThroughTheListTemplateAndDesignsEvenAnEmptyList) {
    // Both templates are put in place, so the file name at the end shows which one was chosen and
    // not which one happened to exist.
    ASSERT_TRUE(installTemplates({"frGoodMan", "frGoodMan1"}));
    addSampleGoods();
    session().CompanyName = "测试公司";
    open();
    click("tbPrint"); // nothing listed yet: no preview
    prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    click("tbset"); // the designer opens also on an empty list
    // One prompt in all: the designer. The print click on the unopened list showed nothing.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown.back().what, "dialog");

    chooseCategory("001");
    prompts.answerDialog([](QDialog *) { return int(QDialog::Accepted); });
    click("tbPrint");
    // The report object is shared and keeps its pages after the preview has closed, which is why
    // they can be read here.
    const report::PageList &pages = TdmData::frxReport1().pages();
    ASSERT_EQ(pages.pages.size(), 1u);
    const QStringList texts = pages.pages[0].texts();
    for (const char *expected :
         {"货品资料列表", "红色水笔", "蓝色水笔", "笔记本", "成本单价", "A\\B", "A\\BC"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    // 订书机 belongs to category C, so the printout covers what is listed and not the whole table.
    EXPECT_FALSE(texts.contains("订书机"));
    EXPECT_FALSE(texts.contains(CategoryRoot + "A\\B")) << "a category prints as the tree names it";
    EXPECT_EQ(TdmData::frxReport1().fileName(), dataFolder() + "Qr/frGoodMan.fr3");
}

TEST_F(GoodsList, MainMenuOpensOneGoodsList) {
    registerBasedataActions();
    // Switched on for this test and off again at its end, so that later tests do not find entry
    // 204 visible.
    actions::setVisible(204, true);
    actions::open(204, nullptr);
    window = FrmGoodGl.data();
    ASSERT_TRUE(FrmGoodGl);
    EXPECT_EQ(FrmGoodGl->windowTitle(), "货品资料管理");
    // The second opening must reuse the existing window; the comparison below would show a new
    // object.
    actions::open(204, nullptr);
    EXPECT_EQ(window.data(), FrmGoodGl.data());
    actions::setVisible(204, false);
}

// Inactive goods are drawn red; the picture is kept when DEPOT_SCREENSHOTS names a folder.
TEST_F(GoodsList, DrawsInactiveRowsRed) {
    addSampleGoods();
    auto *list = open();
    list->resize(1000, 480);
    // Checked before the category is chosen, so the inactive goods is in the very first listing.
    child<QCheckBox>("CheckBox2")->setChecked(true);
    chooseCategory("");
    grid()->clearSelection();
    // Pending layout and paint events are handled first, so that the picture shows the finished
    // window.
    QApplication::processEvents();
    const QImage picture = list->grab().toImage();
    if (const QString folder = qEnvironmentVariable("DEPOT_SCREENSHOTS"); !folder.isEmpty())
        picture.save(folder + "/goods-list.png");

    // Codes are in order G01, G02, G05, which puts the inactive goods at row 2; the next line
    // stops the test if that no longer holds.
    const QModelIndex inactive = grid()->model()->index(2, grid()->findColumn("F_Code"));
    ASSERT_EQ(rows()->valueAt(2, "F_Code").toString(), "G05");
    // The colour is read from the model and not from the picture, so the check does not depend on
    // fonts or the display.
    EXPECT_EQ(grid()->model()->data(inactive, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    const QModelIndex active = grid()->model()->index(0, grid()->findColumn("F_Code"));
    EXPECT_NE(grid()->model()->data(active, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

} // namespace
