/*
 * Works the goods editor the way an operator would and then reads the stored tables.
 * EditGoodsRecord runs the dialog, a queued function fills it in and saves, and the list behind it
 * is played by GoodsRows, which supplies the current record and notes the codes it was reopened
 * at. Mode 0 creates goods and mode 1 changes the one the list stands on, so the list has to be
 * placed before an edit in mode 1. Session settings and table rows are likewise prepared before
 * the dialog they are meant for. The tests share the depots A, B and C, and much of their checking
 * concerns the opening stock kept per depot.
 */
#include "MasterDataFixture.h"

#include "basedata/FrmGoodEdit.h"
#include "basedata/FrmTreeCodeMan.h"
#include "basedata/GoodsCodes.h"
#include "basedata/MasterRecordList.h"
#include "basedata/OptionPickers.h"
#include "core/CategoryPath.h"
#include "core/SessionLoad.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

// The list an editor works for: the goods by code, and the codes it was asked to stand on.
class GoodsRows : public IMasterRecordList {
public:
    // Sets the query without running it, so goods that a test adds before the first use are still
    // found.
    GoodsRows() { rows.setSql("select * from t_goods order by F_Code"); }
    db::DataSet &records() override {
        // An open query is handed back as it stands. Running it again is left to standOn, so the
        // editor keeps its current row.
        if (!rows.active())
            rows.open();
        return rows;
    }
    // Notes the code before moving, so a test can tell which codes were saved and in what order.
    void reopenAt(const QString &code) override {
        reopened << code;
        standOn(code);
    }
    void standOn(const QString &code) {
        // The query runs again before the search, otherwise goods saved or changed since the last
        // opening would be missed.
        rows.open();
        rows.locate("F_Code", code);
    }
    db::DataSet rows;
    QStringList reopened;
};

class GoodEdit : public MasterDataTest {
protected:
    void SetUp() override {
        MasterDataTest::SetUp();
        // Code and name are the same letter, so the expected values read alike whichever of the
        // two is stored.
        for (const char *depot : {"A", "B", "C"})
            sql("insert into T_depot(F_code, F_name) values(:c, :n)", {{"c", depot}, {"n", depot}});
    }
    // Runs the editor in a mode on the list's current row; act fills it in and saves.
    int edit(int mode, std::function<void(TFrmGoodEdit &)> act) {
        // The answer has to be queued first because the editor runs inside EditGoodsRecord, whose
        // return value is the dialog's result.
        answerWith<TFrmGoodEdit>(std::move(act));
        return EditGoodsRecord(nullptr, &list, mode);
    }
    // A negative price means that the price is left alone. Zero is a real price and is written.
    static void setOpening(TFrmGoodEdit &e, const QString &depot, double amount,
                           double price = -1) {
        // ASSERT leaves only this helper and not the calling test, but it keeps the values from
        // going into the wrong depot's row.
        ASSERT_TRUE(e.QryDetail->locate("F_Depot", depot)) << depot.toStdString();
        e.QryDetail->setValue("F_Amount", amount);
        if (price >= 0)
            e.QryDetail->setValue("F_Price", price);
        e.QryDetail->post();
    }
    static QStringList shownDepots(TFrmGoodEdit &e) {
        QStringList depots;
        // Rows are read by index, which leaves the current record where the editor has it.
        for (int i = 0; i < e.QryDetail->recordCount(); ++i)
            depots << e.QryDetail->valueAt(i, "F_Depot").toString();
        return depots;
    }
    // depot:code:amount:price:total of every opening row, by depot.
    static QString openingRows() {
        // The inner query fixes the order in which group_concat receives the rows. A null in any
        // of the columns makes r null, and group_concat skips it, so such a row would be missing
        // from the text.
        return scalarText("select group_concat(r, ' ') from (select F_Depot||':'||F_GoodCode||':'||"
                          "F_Amount||':'||F_Price||':'||F_totalPrice as r from t_begDept "
                          "order by F_Depot, F_GoodCode)");
    }
    static QString focusName() {
        // No widget may have the focus at all, so the pointer is tested before its name is read.
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "none";
    }

    GoodsRows list;
};

TEST_F(GoodEdit, AutomaticCodeFollowsTheGoodsInsertedLastAndSkipsTakenCodes) {
    struct Case {
        QStringList inserted; // in insert order
        QString next;
    };
    // The last four characters are counted up and the part before them is kept: G0009 gives G0010.
    // 9999 wraps round to 0000. A code without four digits at its end, such as AB or X-1a, starts
    // again at 0001. Taken codes are then stepped over, so after 0001, 0002 and AB the count
    // passes two codes and ends at 0003.
    const Case cases[] = {
        {{}, "0001"},
        {{"G0009"}, "G0010"},
        {{"A0099"}, "A0100"},
        {{"G0009", "A0001"}, "A0002"}, // the last inserted, not the highest
        {{"9999"}, "0000"},
        {{"AB"}, "0001"},
        {{"X-1a"}, "0001"},
        {{"G0010", "G0009"}, "G0011"}, // G0010 is taken
        {{"0001", "0002", "AB"}, "0003"},
    };
    for (const Case &c : cases) {
        // Emptied for each case, because goods left from the case before would count as inserted
        // or taken.
        sql("delete from t_goods");
        for (const QString &code : c.inserted)
            addGoods(code, "货品" + code);
        EXPECT_EQ(NextGoodsCode(), c.next) << c.inserted.join(',').toStdString();
    }
}

TEST_F(GoodEdit, NewGoodsWithAutomaticCodeTakesTheNextFreeCodeAndKeepsTheOption) {
    addGoods("G0009", "旧货");
    // The option is kept twice, in the session and in SysInfo. Both are set here since the later
    // save has to clear both.
    session().AutoGoodsCode = true;
    sql("update SysInfo set F_b2 = 1");
    int shown = 0;
    QStringList proposed;
    edit(0, [&](TFrmGoodEdit &e) {
        EXPECT_EQ(e.windowTitle(), "货品信息编辑 - 新增");
        EXPECT_TRUE(e.cbZDcode->isChecked());
        proposed << e.edtCode->text();
        // With CheckBox1 ticked the editor stays open after a save and starts the next goods.
        e.CheckBox1->setChecked(true);
        e.cbeType->setText("\\\\文具");
        e.edtName->setText("铅笔");
        // Another workstation takes the proposed code meanwhile: the save draws the next one.
        addGoods("G0010", "别处新增");
        e.Button1->click();
        ++shown;
        proposed << e.edtCode->text();
        EXPECT_EQ(e.edtName->text(), "");
        EXPECT_EQ(e.cbeType->text(), "\\\\文具"); // kept for the next goods
        e.edtName->setText("钢笔");
        e.CheckBox1->setChecked(false);
        e.Button1->click();
    });
    // G0010 was proposed at first but had been taken by the time of the save, so the goods was
    // stored as G0011 and the next proposal is G0012.
    EXPECT_EQ(proposed, QStringList({"G0010", "G0012"}));
    EXPECT_EQ(scalarText("select group_concat(F_Code||'='||F_Name, ' ') from "
                         "(select * from t_goods order by F_ID)"),
              "G0009=旧货 G0010=别处新增 G0011=铅笔 G0012=钢笔");
    // The list is reopened at the codes really stored, not at the one first proposed.
    EXPECT_EQ(list.reopened, QStringList({"G0011", "G0012"}));
    EXPECT_TRUE(prompts.messages().isEmpty());

    // A new goods saved without the automatic code turns the option off for the next one.
    edit(0, [](TFrmGoodEdit &e) {
        e.cbZDcode->setChecked(false);
        e.edtCode->setText("M1");
        e.edtName->setText("手写");
        e.Button1->click();
    });
    EXPECT_EQ(count("select F_b2 from SysInfo"), 0);
    EXPECT_FALSE(session().AutoGoodsCode);
    edit(0, [this](TFrmGoodEdit &e) {
        EXPECT_FALSE(e.cbZDcode->isChecked());
        EXPECT_EQ(e.edtCode->text(), "");
        // M1 was inserted last and does not end in four digits, so the draw starts at 0001.
        e.cbZDcode->click(); // ticking draws a code
        EXPECT_EQ(e.edtCode->text(), "0001");
        // Closing with changes asks for confirmation, so the answer has to be queued before
        // reject.
        prompts.answerYes();
        e.reject();
    });
}

// 连续新增 starts the next goods clean, code and prices included, in the category of the one
// before (the list's tree category to begin with); a category typed by its names is stored as
// the tree writes it, and a stored one the operator leaves alone is written back as it was.
TEST_F(GoodEdit, ContinuousNewStartsCleanInTheSameCategory) {
    auto run = [this](std::function<void(TFrmGoodEdit &)> act) {
        answerWith<TFrmGoodEdit>(std::move(act));
        return EditGoodsRecord(nullptr, &list, 0, "\\\\文具\\笔");
    };
    run([](TFrmGoodEdit &e) {
        // The stored category begins with two backslashes, doubled again in C++ source. The box
        // shows the path without them.
        EXPECT_EQ(e.cbeType->text(), "文具\\笔");
        e.CheckBox1->setChecked(true);
        e.edtCode->setText("P1");
        e.edtName->setText("铅笔");
        e.ceSalePrice->setValue(1.5);
        e.Button1->click();
        EXPECT_EQ(e.edtCode->text(), "");
        EXPECT_EQ(e.edtName->text(), "");
        EXPECT_EQ(e.ceSalePrice->value(), 0);
        EXPECT_EQ(e.cbeType->text(), "文具\\笔");
        e.edtCode->setText("P2");
        e.edtName->setText("钢笔");
        e.Button1->click();
        // The blanks around the name are dropped and the leading backslashes added, so it is
        // stored as a category at the top level.
        e.cbeType->setText(" 纸品 ");
        e.edtCode->setText("P3");
        e.edtName->setText("便签");
        e.CheckBox1->setChecked(false);
        e.Button1->click();
    });
    // The comparison yields 1 or 0 and makes the price easy to read: P1 has one, while P2 shows
    // that it was not carried over.
    EXPECT_EQ(scalarText("select group_concat(F_Code||'='||F_Type||'='||(F_SalePrice > 0), ' ') "
                         "from (select * from t_goods order by F_Code)"),
              "P1=\\\\文具\\笔=1 P2=\\\\文具\\笔=0 P3=\\\\纸品=0");
    sql("update t_goods set F_Type = '饮料' where F_Code = 'P3'"); // written by hand elsewhere
    // Standing on P3 runs the query again, so the editor gets the category as just changed by the
    // update.
    list.standOn("P3");
    edit(1, [](TFrmGoodEdit &e) {
        EXPECT_EQ(e.cbeType->text(), "饮料");
        e.edtName->setText("大便签");
        e.Button1->click();
    });
    EXPECT_EQ(scalarText("select F_Type from t_goods where F_Code = 'P3'"), "饮料");
}

TEST_F(GoodEdit, ValidationsStopAtTheFirstFailureWithNothingWritten) {
    addGoods("G1", "甲");
    struct Case {
        QString code, name;
        bool automatic;
        QString message, focus;
    };
    // Each case breaks one rule. In G12X4 the last four characters are 12X4, which are not all
    // digits, and g1 collides with the stored G1 because the comparison ignores case.
    const Case cases[] = {
        {" ", "乙", false, "当前货品编号不能为空！", "edtCode"},
        {"G12X4", "乙", true, "采用自动编号，货品编号最后四位必须全为数字！", "edtCode"},
        {"G2", " ", false, "当前货品名称不能为空！", "edtName"},
        {"g1", "乙", false, "货品编号重复，请重新输入！", "edtCode"},
    };
    for (const Case &c : cases) {
        prompts.clear();
        QString focused;
        const int result = edit(0, [&](TFrmGoodEdit &e) {
            // Keyboard focus needs a visible, active window, and the test checks where the focus
            // goes after a refusal.
            e.show();
            e.activateWindow();
            // The tick is set before the code is typed, so that a code drawn by ticking cannot
            // replace the one under test.
            e.cbZDcode->setChecked(c.automatic);
            e.edtCode->setText(c.code);
            e.edtName->setText(c.name);
            // An opening quantity is entered as well, so that the empty t_begDept at the end shows
            // that the refused save wrote no stock either.
            setOpening(e, "A", 3);
            e.Button1->click();
            // Lets pending focus changes take effect before the focused widget is read.
            QApplication::processEvents();
            focused = focusName();
            e.hide();
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(prompts.messages(), QStringList({c.message})) << c.message.toStdString();
        EXPECT_EQ(focused, c.focus) << c.message.toStdString();
    }
    EXPECT_EQ(count("select count(*) from t_goods"), 1);
    EXPECT_EQ(count("select count(*) from t_begDept"), 0);
}

TEST_F(GoodEdit, OpeningRowsAreStoredForQuantitiesAndRemovedAtZero) {
    edit(0, [](TFrmGoodEdit &e) {
        EXPECT_EQ(shownDepots(e), QStringList({"A", "B", "C"}));
        e.edtCode->setText("G1");
        e.edtName->setText("甲");
        e.ceEnterprice->setValue(1.5);
        setOpening(e, "A", 5, 2);
        // The total is worked out when the row is posted: 5 at a price of 2 gives 10.
        EXPECT_EQ(e.QryDetail->asFloat("F_totalPrice"), 10.0);
        setOpening(e, "B", 3); // no price: the cost price
        // Enter walks the cells that take a value: quantity, price, then the next row.
        auto *grid = e.DBGridEh1;
        // The walk starts on the quantity of the first row. Three presses of Enter lead to its
        // price, then to the quantity and the price of the second row, passing over the cells that
        // take no input.
        grid->setCurrentIndex(grid->model()->index(0, grid->findColumn("F_Amount")));
        QStringList walk;
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(grid->viewport(), Qt::Key_Return);
            walk << QString("%1:%2")
                        .arg(grid->currentIndex().row())
                        .arg(grid->column(grid->currentColumn()).fieldName);
        }
        EXPECT_EQ(walk, QStringList({"0:F_Price", "1:F_Amount", "1:F_Price"}));
        e.Button1->click();
    });
    // B took the cost price 1.5, so its total is 3 × 1.5 = 4.5. C was shown in the editor but had
    // no quantity and got no row.
    EXPECT_EQ(openingRows(), "A:G1:5.0:2.0:10.0 B:G1:3.0:1.5:4.5");
    // The goods carries the sum over its depots, 5 + 3 = 8.
    EXPECT_EQ(scalarText("select F_begAmount from t_goods"), "8");

    list.standOn("G1");
    edit(1, [](TFrmGoodEdit &e) {
        EXPECT_EQ(e.windowTitle(), "货品信息编辑 - 修改");
        EXPECT_EQ(shownDepots(e), QStringList({"A", "B", "C"}));
        // A quantity of zero removes the stored row of A, and C gets a new one. The sum becomes 3
        // + 2 = 5.
        setOpening(e, "A", 0);
        setOpening(e, "C", 2, 4);
        e.Button1->click();
    });
    EXPECT_EQ(openingRows(), "B:G1:3.0:1.5:4.5 C:G1:2.0:4.0:8.0");
    EXPECT_EQ(scalarText("select F_begAmount from t_goods"), "5");
}

TEST_F(GoodEdit, EnterInTheLastOpeningCellKeepsWhatWasTypedAndMovesOn) {
    edit(0, [](TFrmGoodEdit &e) {
        e.show();
        e.activateWindow();
        // The cell editor is found through the focus, so the test has to wait until the window is
        // active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&e));
        e.edtCode->setText("G1");
        e.edtName->setText("甲");
        auto *grid = e.DBGridEh1;
        // Typed into the cell editors of the last row, each value taken by Enter.
        for (const auto &[field, value] : {std::pair<const char *, double>{"F_Amount", 3},
                                           std::pair<const char *, double>{"F_Price", 7}}) {
            grid->setFocus();
            // Row 2 is depot C, the last one, so Enter in its price cell has no further cell to go
            // to.
            const QModelIndex cell = grid->model()->index(2, grid->findColumn(field));
            grid->setCurrentIndex(cell);
            grid->edit(cell);
            // Opening a cell for editing moves the focus into its editor. If the grid still has
            // it, no editor was opened and typing would prove nothing.
            QWidget *editor = QApplication::focusWidget();
            ASSERT_NE(editor, grid) << field;
            // The kind of editor depends on the column, so both a number box and a plain text box
            // are provided for.
            if (auto *number = qobject_cast<QDoubleSpinBox *>(editor))
                number->setValue(value);
            else if (auto *text = qobject_cast<QLineEdit *>(editor))
                text->setText(QString::number(value));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // After the last cell the focus has to leave the grid and its editors, so that Enter alone
        // leads on through the form.
        EXPECT_FALSE(grid->isAncestorOf(QApplication::focusWidget()) ||
                     QApplication::focusWidget() == grid);
        e.Button1->click();
    });
    // The quantity and the price typed last both arrived: 3 × 7 = 21.
    EXPECT_EQ(openingRows(), "C:G1:3.0:7.0:21.0");
}

TEST_F(GoodEdit, WithoutAnyDepotTheOpeningAreaPointsToTheDepotWindow) {
    // Opens the editor merely to look at the note and leaves without saving, so it can run before
    // and after the depots are removed.
    auto shown = [this] {
        bool visible = false;
        QString text;
        edit(0, [&](TFrmGoodEdit &e) {
            auto *note = e.findChild<QLabel *>("lblNoDepot");
            visible = note->isVisibleTo(&e);
            text = note->text();
        });
        return std::make_pair(visible, text);
    };
    EXPECT_FALSE(shown().first);
    sql("delete from T_depot");
    const auto [visible, text] = shown();
    EXPECT_TRUE(visible);
    EXPECT_EQ(text, "还没有仓库，期初库存无处录入：请先在“基本资料 → 仓库资料管理”中新增仓库。");
}

TEST_F(GoodEdit, CodeAndNameChangeReachLinesOpeningStockAndBillsOfMaterials) {
    addGoods("G1", "旧名", {{"F_Spec", "旧规格"}});
    // H1 is the control: its lines stand beside those of G1 and must come through unchanged.
    addGoods("H1", "别的");
    sql("insert into depotD(F_Code, F_GoodCode, F_GoodName, F_Spec) values"
        "('CGD1', 'G1', '旧名', '旧规格'), ('CGD1', 'H1', '别的', '')");
    sql("insert into ddDepotD(F_Code, F_GoodCode, F_GoodName) values('CGDD1', 'G1', '旧名')");
    sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice) "
        "values('A', 'G1', 2, 1, 2)");
    sql("insert into t_GD(F_MBcode, F_code, F_name) values('MB1', 'G1', '旧名')");
    sql("insert into t_GDdetail(F_MBcode, F_code, F_name) values('MB2', 'G1', '旧名'), "
        "('MB2', 'H1', '别的')");
    // The editor loads G1 as it is now and needs that old code to find the rows that have to
    // follow the change.
    list.standOn("G1");
    edit(1, [](TFrmGoodEdit &e) {
        // Automatic codes are for new goods, so the box is disabled when an existing one is
        // changed.
        EXPECT_FALSE(e.cbZDcode->isEnabled());
        e.edtCode->setText("G2");
        e.edtName->setText("新名");
        e.cbeSpec->setText("新规格");
        e.Button1->click();
    });
    EXPECT_EQ(scalarText("select group_concat(F_GoodCode||'='||F_GoodName||'/'||F_Spec, ' ') from "
                         "(select * from depotD order by F_ID)"),
              "G2=新名/新规格 H1=别的/");
    EXPECT_EQ(scalarText("select F_GoodCode||'='||F_GoodName from ddDepotD"), "G2=新名");
    EXPECT_EQ(openingRows(), "A:G2:2.0:1.0:2.0");
    EXPECT_EQ(scalarText("select F_code from t_GD"), "G2");
    EXPECT_EQ(scalarText("select group_concat(F_code, ' ') from "
                         "(select * from t_GDdetail order by F_ID)"),
              "G2 H1");
    // The list has to look for the new code, since the old one no longer exists after the save.
    EXPECT_EQ(list.reopened, QStringList({"G2"}));
    EXPECT_EQ(list.rows.asString("F_Code"), "G2");
}

TEST_F(GoodEdit, ASaveKeepsEveryStoredNumberThatWasNotChanged) {
    // More decimals than the boxes show.
    addGoods("G1", "笔",
             {{"F_EnterPrice", 1.2345},
              {"F_SalePrice", 0.015},
              {"F_DeptUp", 12.3456},
              {"F_DeptDown", 0.005},
              {"F_SZ1", 1.23456789}});
    sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice) "
        "values('A', 'G1', 3, 0.015, 0.045)");
    const char *const columns[] = {"F_EnterPrice", "F_SalePrice", "F_DeptUp", "F_DeptDown",
                                   "F_SZ1"};
    // A column name cannot be bound as a parameter in SQL, so it is put into the text. The names
    // come from the fixed list above.
    auto stored = [](const char *column) {
        return db::scalar(QString("select %1 from t_goods where F_Code = 'G1'").arg(column))
            .toDouble();
    };
    // The stored values are read back before the edit, so that the comparison afterwards can
    // demand exactly the same doubles.
    std::map<QString, double> before;
    for (const char *c : columns)
        before[c] = stored(c);
    list.standOn("G1");
    edit(1, [](TFrmGoodEdit &e) {
        // The box shows 1.23 for the stored 1.2345. A save that wrote back what the boxes show
        // would lose the other decimals.
        EXPECT_EQ(e.ceEnterprice->text(), "1.23");
        e.cbeSpec->setText("0.5mm");
        e.Button1->click();
    });
    EXPECT_EQ(scalarText("select F_Spec from t_goods"), "0.5mm");
    for (const char *c : columns)
        EXPECT_EQ(stored(c), before[c]) << c;
    // The opening row keeps its price of 0.015 and its total of 0.045, although the goods itself
    // was saved.
    EXPECT_EQ(openingRows(), "A:G1:3.0:0.015:0.045");

    // A number the operator types is taken as typed; the others still keep theirs.
    edit(1, [](TFrmGoodEdit &e) {
        e.ceSalePrice->setValue(2.5);
        e.Button1->click();
    });
    // The second edit needs no placing of the list, because the save before it reopened the list
    // at G1.
    EXPECT_EQ(stored("F_SalePrice"), 2.5);
    EXPECT_EQ(stored("F_EnterPrice"), 1.2345);
}

TEST_F(GoodEdit, NavigatorLoadsTheNextGoodsWithItsOpeningRows) {
    sql("insert into T_depot(F_code, F_name, F_flag) values('D', 'D', 1)"); // disabled: offered
    addGoods("G1", "甲");
    addGoods("G2", "乙");
    sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice) "
        "values('A', 'G1', 2, 1, 2), ('C', 'G2', 3, 1, 3)");
    list.standOn("G1");
    edit(1, [](TFrmGoodEdit &e) {
        // Depots that already hold an opening row come first and the others follow by code. For G1
        // that is A and then B, C, D; for G2, C moves to the front.
        EXPECT_EQ(shownDepots(e), QStringList({"A", "B", "C", "D"}));
        e.nbNext->click();
        EXPECT_EQ(e.edtCode->text(), "G2");
        EXPECT_EQ(e.LoadedCode, "G2");
        EXPECT_EQ(shownDepots(e), QStringList({"C", "A", "B", "D"}));
        EXPECT_EQ(e.QryDetail->valueAt(0, "F_Amount").toDouble(), 3.0);
        // The change after the move has to reach G2, the goods loaded now, and not G1, with which
        // the editor was opened.
        e.edtName->setText("乙二");
        e.Button1->click();
    });
    // The opening rows were inserted directly, without touching the sums in t_goods. Saving G2
    // works out its 3, while G1 was not saved and still has 0.
    EXPECT_EQ(scalarText("select group_concat(F_Code||'='||F_Name||'='||F_BegAmount, ' ') from "
                         "(select * from t_goods order by F_ID)"),
              "G1=甲=0.0 G2=乙二=3.0");
}

TEST_F(GoodEdit, CustomFieldsFollowTheirCaptionsAndAnEmptyDateIsStoredAsTheFloor) {
    // Captions and visibility share one numbering from 1: entry 1 is the first text field, 9 the
    // first date and 10 the second. The widget arrays count from 0, so entry 1 belongs to edtZF[0]
    // and entry 9 to dtpRQ[0].
    session().CustomFieldCaptions[1] = "颜色";
    session().CustomFieldVisible[1] = true;
    session().CustomFieldCaptions[9] = "到期日";
    session().CustomFieldVisible[9] = true;
    session().CustomFieldVisible[10] = true;
    edit(0, [](TFrmGoodEdit &e) {
        EXPECT_EQ(e.findChild<QLabel *>("lblZF1")->text(), "颜色：");
        EXPECT_FALSE(e.findChild<QLabel *>("lblZF2")->isVisibleTo(&e));
        EXPECT_FALSE(e.edtZF[1]->isVisibleTo(&e));
        EXPECT_TRUE(e.edtZF[0]->isVisibleTo(&e));
        EXPECT_EQ(e.findChild<QLabel *>("lblRQ1")->text(), "到期日：");
        EXPECT_TRUE(e.dtpRQ[0]->isVisibleTo(&e));
        // The third date would be entry 11, which was not made visible.
        EXPECT_FALSE(e.dtpRQ[2]->isVisibleTo(&e));
        e.edtCode->setText("G1");
        e.edtName->setText("甲");
        e.edtZF[0]->setText(" 红 ");
        e.rceSZ[0]->setValue(2.25);
        // The tick decides whether a date counts as entered. The two dates left unticked are
        // stored as 1900-08-14.
        e.cbRQ[0]->setChecked(true);
        e.dtpRQ[0]->setDate(QDate(2026, 3, 5));
        e.Button1->click();
    });
    // The blanks around the text survive, so custom text is stored as typed, unlike units and
    // categories.
    EXPECT_EQ(scalarText("select F_ZF1||'|'||F_SZ1||'|'||F_RQ1||'|'||F_RQ2||'|'||F_RQ3 "
                         "from t_goods"),
              " 红 |2.25|2026-03-05|1900-08-14|1900-08-14");

    list.standOn("G1");
    edit(1, [](TFrmGoodEdit &e) {
        EXPECT_TRUE(e.cbRQ[0]->isChecked());
        EXPECT_EQ(e.dtpRQ[0]->date(), QDate(2026, 3, 5));
        // The floor date is read back as no date: the box is unticked and the picker offers today
        // instead of 1900.
        EXPECT_FALSE(e.cbRQ[1]->isChecked());
        EXPECT_EQ(e.dtpRQ[1]->date(), QDate::currentDate());
        EXPECT_EQ(e.edtZF[0]->text(), " 红 ");
        e.reject();
    });
}

TEST_F(GoodEdit, OperatorWithoutPriceRightSeesNoPrices) {
    session().CurOperatorCode = "001";
    session().CanSeePrices = false;
    edit(0, [](TFrmGoodEdit &e) {
        EXPECT_FALSE(e.ceEnterprice->isVisibleTo(&e));
        EXPECT_FALSE(e.lblSalePrice->isVisibleTo(&e));
        // findColumn gives -1 for a column that is not there, so the price columns have to be
        // absent from the grid while the quantity remains.
        EXPECT_EQ(e.DBGridEh1->findColumn("F_Price"), -1);
        EXPECT_EQ(e.DBGridEh1->findColumn("F_totalPrice"), -1);
        EXPECT_GE(e.DBGridEh1->findColumn("F_Amount"), 0);
        e.reject();
    });
}

TEST_F(GoodEdit, FailedSaveLeavesGoodsAndOpeningStockAsTheyWere) {
    addGoods("G1", "甲", {{"F_BegAmount", 2}});
    sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice) "
        "values('A', 'G1', 2, 1, 2)");
    sql("insert into depotD(F_Code, F_GoodCode, F_GoodName) values('CGD1', 'G1', '甲')");
    // Taken before the editor opens, so the state after the failed save can be compared as a
    // whole.
    const QString goodsBefore = scalarText("select F_Code||F_Name||F_BegAmount from t_goods");
    const QString openingBefore = openingRows();
    list.standOn("G1");
    // Both start at -1, which is neither Rejected nor Accepted, so a save that was never reached
    // would show.
    int results[2] = {-1, -1};
    edit(1, [&](TFrmGoodEdit &e) {
        e.edtCode->setText("G2");
        e.edtName->setText("乙");
        setOpening(e, "A", 0);
        setOpening(e, "B", 4, 1);
        // A single statement fails, once. It is one of those that carry the new name into other
        // tables, so the changes to goods, opening stock and depotD have to be undone together
        // with it.
        dmData->ADOcnn().failNextStatementContaining("update ddDepotD set F_goodName");
        e.Button1->click();
        results[0] = e.result();
        // Read while the dialog is still open and before the second try, which would hide what the
        // first one left.
        EXPECT_EQ(scalarText("select F_Code||F_Name||F_BegAmount from t_goods"), goodsBefore);
        EXPECT_EQ(openingRows(), openingBefore);
        EXPECT_EQ(scalarText("select F_GoodCode from depotD"), "G1");
        // The entries stay; a second try writes each change once.
        e.Button1->click();
        results[1] = e.result();
    });
    EXPECT_EQ(prompts.messages(), QStringList({"保存失败，请检测数据库连接！"}));
    EXPECT_EQ(results[0], QDialog::Rejected);
    EXPECT_EQ(results[1], QDialog::Accepted);
    // The row of A with 2 is gone and B brings 4, so the sum is 4. Had the first try counted as
    // well, it would differ.
    EXPECT_EQ(scalarText("select F_Code||F_Name||F_BegAmount from t_goods"), "G2乙4.0");
    EXPECT_EQ(openingRows(), "B:G2:4.0:1.0:4.0");
    EXPECT_EQ(scalarText("select F_GoodCode from depotD"), "G2");
}

TEST_F(GoodEdit, OwnDepotOperatorEditsOnlyOwnDepotsAndTheOthersSurvive) {
    addGoods("G1", "甲", {{"F_BegAmount", 12}});
    sql("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice) "
        "values('A', 'G1', 5, 1, 5), ('B', 'G1', 7, 2, 14)");
    // The id is kept to show that the row of the hidden depot is updated in place and not deleted
    // and inserted anew.
    const qint64 hiddenId = count("select F_ID from t_begDept where F_Depot = 'B'");
    session().CurOperatorCode = "001";
    session().OwnDepotsOnly = 1;
    // The list is a ready piece of SQL with its own quotes. The filters are built from these
    // fields, so BuildDepotFilters has to run after they are set.
    session().OperDepotList = "'A','C'";
    BuildDepotFilters(session());
    list.standOn("G1");
    edit(1, [](TFrmGoodEdit &e) {
        EXPECT_EQ(shownDepots(e), QStringList({"A", "C"}));
        setOpening(e, "A", 0);
        setOpening(e, "C", 4, 3);
        e.edtCode->setText("G9");
        e.Button1->click();
    });
    // B is not offered to this operator, yet its row has to take the new code G9, or its stock
    // would lose its goods. Quantity and price stay as they were.
    EXPECT_EQ(openingRows(), "B:G9:7.0:2.0:14.0 C:G9:4.0:3.0:12.0");
    EXPECT_EQ(count("select F_ID from t_begDept where F_Depot = 'B'"), hiddenId);
    // The sum includes the depot the operator cannot see: 7 in B and 4 in C make 11.
    EXPECT_EQ(scalarText("select F_begAmount from t_goods"), "11");

    // A new goods offers only the own depots, also as its default depot.
    edit(0, [](TFrmGoodEdit &e) {
        EXPECT_EQ(shownDepots(e), QStringList({"A", "C"}));
        e.show();
        QStringList defaults;
        for (int i = 0; i < e.cbbDepot->count(); ++i)
            defaults << e.cbbDepot->itemText(i);
        EXPECT_EQ(defaults, QStringList({"A", "C"}));
        EXPECT_EQ(e.cbbDepot->currentText(), "A");
        e.reject();
    });
}

TEST_F(GoodEdit, NewUnitJoinsTheUnitListOnlyThroughASuccessfulSave) {
    sql("insert into t_code(F_name, F_type) values('个', 'goodunit')");
    auto units = [] {
        return scalarText("select group_concat(F_name, ' ') from "
                          "(select * from t_code where F_type = 'goodunit' order by F_ID)");
    };
    // The question comes when the focus leaves the unit box, so the helper enters the box, types
    // and goes on to another field. Events are processed after each move so that the editor reacts
    // before the next step.
    auto leaveUnitBox = [](TFrmGoodEdit &e, const QString &unit) {
        e.cbbUnit->setFocus();
        QApplication::processEvents();
        e.cbbUnit->setEditText(unit);
        e.edtAddress->setFocus();
        QApplication::processEvents();
    };
    edit(0, [&](TFrmGoodEdit &e) {
        e.show();
        e.activateWindow();
        e.edtCode->setText("G1");
        e.edtName->setText("甲");
        leaveUnitBox(e, "个"); // listed: no question
        prompts.answerNo();
        leaveUnitBox(e, "箱");
        // After a No the unit is cleared and the focus returns to the box, although the helper had
        // moved it to the address.
        EXPECT_EQ(e.cbbUnit->currentText(), "");
        EXPECT_EQ(focusName(), "cbbUnit");
        prompts.answerYes();
        leaveUnitBox(e, " 盒 ");
        EXPECT_EQ(focusName(), "edtBarCode");
        EXPECT_EQ(units(), "个"); // not before the save
        // The first save fails at the insert of the goods. The unit accepted earlier must not be
        // left in the list by it, while the second save adds it.
        dmData->ADOcnn().failNextStatementContaining("Insert into t_Goods");
        e.Button1->click();
        EXPECT_EQ(units(), "个");
        e.Button1->click();
        e.hide();
    });
    // Two questions for three units: the listed one raised none, and neither save asked again
    // about the accepted one.
    EXPECT_EQ(prompts.messages(), QStringList({"此货品计量单位不存在，真的要新增此单位吗？",
                                               "此货品计量单位不存在，真的要新增此单位吗？",
                                               "保存失败，请检测数据库连接！"}));
    EXPECT_EQ(units(), "个 盒");
    EXPECT_EQ(scalarText("select F_Unit from t_goods"), "盒");

    // Without the goods right the editor only shows: no question, nothing to add.
    session().CanEditGoods = false;
    prompts.clear();
    edit(0, [&](TFrmGoodEdit &e) {
        e.show();
        e.activateWindow();
        EXPECT_FALSE(e.Button1->isEnabled());
        leaveUnitBox(e, "箱");
        e.hide();
    });
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(GoodEdit, CategoryAndSpecialSymbolButtonsFillTheirBoxes) {
    sql("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
        "values('001', '文具', '\\\\文具', 'goodtype')");
    sql("insert into t_code(F_name, F_type) values('Φ', 'abSheet1'), ('×', 'abSheet1')");
    edit(0, [this](TFrmGoodEdit &e) {
        answerWith<TFrmTreeCodeMan>([](TFrmTreeCodeMan &t) {
            auto *tree = t.findChild<QTreeWidget *>("tvTree");
            // The top item is the root of the tree, so the category is its first child.
            tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            t.accept();
        });
        e.cbeTypeButton->trigger();
        EXPECT_EQ(e.cbeType->text(), "文具") << "the path as the tree names it";
        EXPECT_EQ(categorypath::path(e.cbeType), "\\\\文具");

        e.cbeSpec->setText("10mm");
        // The chosen symbol replaces the selected text: with the two characters from position 2
        // marked, 10mm becomes 10Φ.
        e.cbeSpec->setSelection(2, 2); // "mm"
        QString title;
        answerWith<TDlgCodeFuHaoXz>([&title](TDlgCodeFuHaoXz &d) {
            title = d.windowTitle();
            d.QryTable->locate("F_name", "Φ");
            d.accept();
        });
        e.cbeSpecButton->trigger();
        EXPECT_EQ(title, "特殊符号");
        EXPECT_EQ(e.cbeSpec->text(), "10Φ");
        // Leaving the symbol list without a choice must not touch the text.
        answerWith<TDlgCodeFuHaoXz>([](TDlgCodeFuHaoXz &d) { d.reject(); });
        e.cbeSpecButton->trigger();
        EXPECT_EQ(e.cbeSpec->text(), "10Φ");
        prompts.answerYes();
        e.reject();
    });
}

TEST_F(GoodEdit, FromThePickerTheNewGoodsIsFoundInThePickersList) {
    addGoods("G0001", "甲");
    session().AutoGoodsCode = true;
    // The picker passes a list of its own, and that one has to be reopened at the new goods.
    GoodsRows picker;
    answerWith<TFrmGoodEdit>([](TFrmGoodEdit &e) {
        // Opened from the picker, the editor adds a single goods, so continuous entry and the
        // record navigator are hidden.
        EXPECT_TRUE(e.FromPicker);
        EXPECT_FALSE(e.CheckBox1->isVisibleTo(&e));
        EXPECT_FALSE(e.DBNavigator1->isVisibleTo(&e));
        EXPECT_TRUE(e.edtCode->isReadOnly());
        EXPECT_EQ(e.edtCode->text(), "G0002");
        e.edtName->setText("乙");
        setOpening(e, "C", 1, 1);
        e.Button1->click();
    });
    EXPECT_EQ(AddGoodsFromPicker(nullptr, picker), QDialog::Accepted);
    EXPECT_EQ(picker.reopened, QStringList({"G0002"}));
    // The picker's list not only was told the code but also stands on the new record, ready to be
    // taken over.
    EXPECT_EQ(picker.rows.asString("F_Name"), "乙");
    EXPECT_EQ(openingRows(), "C:G0002:1.0:1.0:1.0");
}

} // namespace
