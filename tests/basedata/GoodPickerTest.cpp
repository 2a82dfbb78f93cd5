/*
 * Opens the goods picker in its two forms, PickGoodsCode for one code and PickGoodsLines for
 * filling a document, and checks what it lists and what it hands back. A test first queues a
 * callback with prompts.answerDialog and then makes the pick call; the callback drives the open
 * dialog through its child widgets and returns the dialog result. The order matters, since the
 * pick call comes back only after the dialog has been answered. Goods and categories come from the
 * fixture, while stock rows, session settings and documents are set up by the tests that need
 * them.
 */
#include "GoodPickerFixture.h"

#include "basedata/DlgGoodXz.h"
#include "basedata/FrmGoodEdit.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// The helpers find widgets and data sets by object name, so a rename in the dialog must be
// repeated here: findChild returns null for an unknown name and the helpers use the pointer
// directly.
class GoodPicker : public GoodPickerTest {
protected:
    void SetUp() override {
        GoodPickerTest::SetUp();
        addCategory("001", "A", Root + "A");
        addCategory("001001", "B", Root + "A\\B");
        // B is a plain text prefix of BC and both sit under A. A category match that compared bare
        // prefixes would list G02 under B.
        addCategory("001002", "BC", Root + "A\\BC");
        addCategory("002", "C", Root + "C");
        addGoods("G01", "红色水笔", {{"F_Type", Root + "A\\B"}, {"F_Spec", "0.5mm"}});
        addGoods("G02", "蓝色水笔", {{"F_Type", Root + "A\\BC"}, {"F_Spec", "0.7mm"}});
        // G10 sits on A itself, not on a subcategory, and its entry price of 3 is what the line
        // pick later expects as the line's price.
        addGoods("G10", "笔记本", {{"F_Type", Root + "A"}, {"F_EnterPrice", 3}});
        addGoods("H01", "订书机", {{"F_Type", Root + "C"}});
        // Flag 1 makes this goods inactive. Its name and category match several filters below, so
        // it would show up if the flag were ignored.
        addGoods("G05", "旧水笔", {{"F_Type", Root + "A\\B"}, {"F_Flag", 1}});
    }

    // Returns the codes in row order. A data set never opened and one opened without rows both
    // give an empty list, so callers cannot tell these apart.
    static QStringList listed(QDialog *picker) {
        auto *rows = picker->findChild<db::DataSet *>("QryTable");
        QStringList codes;
        if (rows->active())
            for (int i = 0; i < rows->recordCount(); ++i)
                codes << rows->valueAt(i, "F_code").toString();
        return codes;
    }
    static QString current(QDialog *picker) {
        return picker->findChild<db::DataSet *>("QryTable")->asString("F_code");
    }
    static void type(QDialog *picker, const char *box, const QString &text) {
        picker->findChild<QLineEdit *>(box)->setText(text);
    }
    static void click(QDialog *picker, const char *name) {
        picker->findChild<QPushButton *>(name)->click();
    }
    // A double-click on the category node whose caption is name.
    static void chooseCategory(QDialog *picker, const QString &name) {
        auto *tree = picker->findChild<QTreeWidget *>("tvTree");
        // The exact match keeps a search for B from also finding BC; the recursive flag reaches
        // nodes below the root.
        const auto found = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        // An ASSERT leaves just this helper. The calling callback carries on, with the category
        // unchosen.
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found.front());
        // The signal is emitted by hand because making an item current does not raise a
        // double-click.
        emit tree->itemDoubleClicked(found.front(), 0);
    }
    static QString stockCaption(QDialog *picker) {
        return picker->findChild<QLabel *>("lblStockGoods")->text();
    }
    static void doubleClickRow(QDialog *picker, const QString &code) {
        auto *rows = picker->findChild<db::DataSet *>("QryTable");
        // Locating the row first makes it the data set's current one, so that recNo gives the
        // zero-based grid row to double-click.
        ASSERT_TRUE(rows->locate("F_code", code));
        auto *grid = picker->findChild<grid::DataGrid *>("DBGridEh1");
        emit grid->doubleClicked(grid->model()->index(rows->recNo(), 0));
    }
};

TEST_F(GoodPicker, FiltersListActiveGoodsOnly) {
    struct Case {
        QString category; // empty: the root
        QString code, name, spec;
        QStringList listed;
    };
    // The filters combine: category C with code G is empty because C holds just H01. Blanks around
    // a name or specification are dropped, so " 0.5 " finds 0.5mm, whereas the code filter keeps
    // them and " G" finds nothing.
    const Case cases[] = {
        {"", "", "", "", {"G01", "G02", "G10", "H01"}},
        {"", "G0", "", "", {"G01", "G02"}},
        {"", "g1", "", "", {"G10"}},          // letter case does not matter
        {"", " G", "", "", {}},               // the code is taken as typed
        {"", "", "水笔", "", {"G01", "G02"}}, // never the inactive G05
        {"", "", "  ", "", {"G01", "G02", "G10", "H01"}},
        {"", "", "", " 0.5 ", {"G01"}},
        {"A", "", "", "", {"G01", "G02", "G10"}},
        {"B", "", "", "", {"G01"}}, // not BC, whose name merely begins alike
        {"A", "", "笔", "", {"G01", "G02", "G10"}},
        {"C", "G", "", "", {}},
        {"", "G_", "", "", {}}, // wildcards are taken as typed
        {"", "", "%", "", {}},
        {"", "", "", "_", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.category + "|" + c.code + "|" + c.name + "|" + c.spec).toStdString());
        // The callback captures the case by reference, which holds because the pick call below
        // runs within the same loop pass.
        prompts.answerDialog([&](QDialog *picker) {
            EXPECT_EQ(picker->windowTitle(), "货品选择");
            EXPECT_TRUE(listed(picker).isEmpty()); // nothing until the first trigger
            if (!c.category.isEmpty())
                chooseCategory(picker, c.category);
            type(picker, "edtCode", c.code);
            type(picker, "edtName", c.name);
            type(picker, "edtSpec", c.spec);
            click(picker, "BitBtn3");
            EXPECT_EQ(listed(picker), c.listed);
            // The label must report the number of rows after filtering, zero included.
            EXPECT_EQ(picker->findChild<QLabel *>("Label2")->text(),
                      QString("当前货品数量： %1 个").arg(c.listed.size()));
            return int(QDialog::Rejected);
        });
        // The callback rejected the dialog, so the caller's own text X has to come back, whatever
        // was listed.
        EXPECT_EQ(PickGoodsCode(nullptr, "X"), "X");
    }
}

TEST_F(GoodPicker, SelectionReturnsTheChosenCodeOrTheCallersText) {
    struct Case {
        QString initial;
        // Null and empty differ here: isNull decides whether the box is touched at all.
        QString filter;      // typed into edtCode; null: the list is never opened
        QString doubleClick; // the row double-clicked, or
        const char *button;  // the button pressed
        QString result;
    };
    // With filter G the rows are G01, G02 and G10 and the list stands on the first, so BitBtn1
    // returns G01. With filter Z there is no row to take and the initial H01 survives the same
    // button.
    const Case cases[] = {
        {"", "G", "G10", nullptr, "G10"},
        {"H01", "G", "", "BitBtn1", "G01"},
        {"H01", "G", "", "BitBtn2", "H01"},
        {"H01", "Z", "", "BitBtn1", "H01"}, // an empty list
        {"H01", QString(), "", "BitBtn1", "H01"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.filter + "|" + c.doubleClick).toStdString());
        prompts.answerDialog([&](QDialog *picker) {
            if (!c.filter.isNull())
                type(picker, "edtCode", c.filter);
            if (c.button)
                click(picker, c.button);
            else
                doubleClickRow(picker, c.doubleClick);
            // Passes on the result the button or double-click has already set, so the pick call
            // sees the dialog's own outcome.
            return picker->result();
        });
        EXPECT_EQ(PickGoodsCode(nullptr, c.initial), c.result);
    }
}

TEST_F(GoodPicker, SelectionIgnoresCodesAnEarlierLinePickLeftBehind) {
    // Were these rows taken as exclusions, as goods already in a document are during a line pick,
    // G01 and H01 would be missing below.
    sql("insert into tempCode(F_code) values('G01'), ('H01')");
    prompts.answerDialog([&](QDialog *picker) {
        click(picker, "BitBtn3");
        EXPECT_EQ(listed(picker), QStringList({"G01", "G02", "G10", "H01"}));
        return int(QDialog::Rejected);
    });
    PickGoodsCode(nullptr, "");
}

TEST_F(GoodPicker, LinePickAddsGoodsToTheDocumentAndListsThemNoMore) {
    FakeDocument doc;
    // G02 is in the document before the picker opens and must therefore be left out from the first
    // listing.
    doc.appendLine({{"F_GoodCode", "G02"}, {"F_Code", doc.code}});
    doc.appendLine({{"F_GoodName", "未填编码"}}); // a blank line excludes nothing else
    // Counted before the pick and compared after it: picked goods go into the document's lines in
    // memory, and no depotD row may be written.
    const qint64 savedLines = count("depotD");
    prompts.answerDialog([&](QDialog *picker) {
        click(picker, "BitBtn3");
        EXPECT_EQ(listed(picker), QStringList({"G01", "G10", "H01"}));
        doubleClickRow(picker, "G01");
        // In line mode a double-click adds the goods and leaves the dialog open, so several can be
        // taken in a row.
        EXPECT_NE(picker->result(), QDialog::Accepted);
        EXPECT_EQ(listed(picker), QStringList({"G10", "H01"}));
        EXPECT_EQ(current(picker), "G10"); // the goods that followed the picked one
        doubleClickRow(picker, "H01");     // the last row
        // No row follows H01, so the position falls back to the remaining G10.
        EXPECT_EQ(listed(picker), QStringList({"G10"}));
        EXPECT_EQ(current(picker), "G10");
        click(picker, "BitBtn1"); // adds G10 and closes
        return picker->result();
    });
    PickGoodsLines(nullptr, TPickMode::PurchaseReceipt, {&doc});
    QStringList codes;
    for (int i = 0; i < doc.lines.recordCount(); ++i)
        codes << doc.lines.valueAt(i, "F_GoodCode").toString();
    EXPECT_EQ(codes, QStringList({"G02", "", "G01", "H01", "G10"}));
    // A picked line carries the document's code, its price comes from the entry price 3, and its
    // total equals that price, as for a quantity of one.
    EXPECT_EQ(doc.lines.valueAt(4, "F_Code").toString(), doc.code);
    EXPECT_DOUBLE_EQ(doc.lines.valueAt(4, "F_Price").toDouble(), 3);
    EXPECT_DOUBLE_EQ(doc.lines.valueAt(4, "F_TotalPrice").toDouble(), 3);
    EXPECT_EQ(count("depotD"), savedLines);

    // Opened again, the picker still leaves out what the document holds.
    prompts.answerDialog([&](QDialog *picker) {
        click(picker, "BitBtn3");
        // The four active goods are now all in the document, and the inactive G05 does not fill
        // the gap.
        EXPECT_EQ(listed(picker), QStringList());
        click(picker, "BitBtn2");
        return picker->result();
    });
    PickGoodsLines(nullptr, TPickMode::PurchaseReceipt, {&doc});
    // Closing with BitBtn2 adds nothing: two original lines and three picks remain.
    EXPECT_EQ(doc.lines.recordCount(), 5);
}

TEST_F(GoodPicker, ProductHeaderModesListEveryGoodsAndCloseAfterThePick) {
    FakeDocument doc;
    // G01 is already a line, yet the product mode must still offer it, unlike the receipt mode
    // above.
    doc.appendLine({{"F_GoodCode", "G01"}});
    prompts.answerDialog([&](QDialog *picker) {
        click(picker, "BitBtn3");
        EXPECT_EQ(listed(picker), QStringList({"G01", "G02", "G10", "H01"}));
        doubleClickRow(picker, "G10");
        return picker->result();
    });
    PickGoodsLines(nullptr, TPickMode::AssemblyProduct, {&doc});
    // The pick lands in the header's product code and the line count stays at one.
    EXPECT_EQ(doc.header[THeaderField::ProductCode].toString(), "G10");
    EXPECT_EQ(doc.lines.recordCount(), 1);
}

TEST_F(GoodPicker, PricesAreHiddenFromAnOperatorWithoutThePriceRight) {
    for (bool seesPrices : {true, false}) {
        SCOPED_TRACE(seesPrices);
        // The session is set before the dialog is created, and a new dialog is opened for both
        // settings.
        session().CurOperatorCode = "001";
        session().CanSeePrices = seesPrices;
        prompts.answerDialog([&](QDialog *picker) {
            auto *goods = picker->findChild<grid::DataGrid *>("DBGridEh1");
            EXPECT_EQ(goods->findColumn("F_EnterPrice") >= 0, seesPrices);
            EXPECT_EQ(goods->findColumn("F_SalePrice") >= 0, seesPrices);
            auto *stock = picker->findChild<grid::DataGrid *>("DBGridEh2");
            for (const char *field : {"F_price", "F_totalprice"}) {
                // In the stock grid a price column may be missing or just hidden; both count as
                // unseen. Testing c first keeps column() from being called with a negative index.
                const int c = stock->findColumn(field);
                EXPECT_EQ(c >= 0 && stock->column(c).visible, seesPrices) << field;
            }
            return int(QDialog::Rejected);
        });
        PickGoodsCode(nullptr, "");
    }
}

TEST_F(GoodPicker, StockPaneShowsTheCurrentGoodsOnDemandOrFollowsTheList) {
    addOpening("总仓", "G01", 4, 40);
    addOpening("二号仓", "G01", 1, 10);
    addOpening("总仓", "G10", 2, 6);
    // Gives one "depot=amount" text per row, sorted so that the expectations do not depend on row
    // order. A row without a depot reads "=5" and sorts first.
    auto depots = [](QDialog *picker) {
        auto *rows = picker->findChild<db::DataSet *>("QryBegDepot");
        QStringList out;
        if (rows->active())
            for (int i = 0; i < rows->recordCount(); ++i)
                out << rows->valueAt(i, "F_dept").toString() + "=" +
                           rows->valueAt(i, "F_amount").toString();
        out.sort();
        return out;
    };
    // On demand: nothing is computed until 显示库存; from then on the pane follows the goods the
    // list stands on, a click on another row included, and says which goods it shows.
    session().AutoRefreshStock = false;
    prompts.answerDialog([&](QDialog *picker) {
        EXPECT_TRUE(picker->findChild<QPushButton *>("btnQR")->isVisibleTo(picker));
        // Goods must be listed first; without a current goods the button leaves both the pane and
        // its caption empty.
        click(picker, "btnQR"); // the list is not open yet: nothing
        EXPECT_EQ(depots(picker), QStringList());
        EXPECT_EQ(stockCaption(picker), "");
        click(picker, "BitBtn3");
        EXPECT_EQ(depots(picker), QStringList());
        click(picker, "btnQR");
        EXPECT_EQ(depots(picker), QStringList({"二号仓=1", "总仓=4"}));
        EXPECT_EQ(stockCaption(picker), "库存货品：G01  红色水笔");
        auto *list = picker->findChild<grid::DataGrid *>("DBGridEh1");
        auto *rows = picker->findChild<db::DataSet *>("QryTable");
        // Locating G10 serves to learn its row number. Going back to the first row then gives the
        // mouse click a real change of row to cause.
        EXPECT_TRUE(rows->locate("F_code", "G10"));
        const int row = rows->recNo();
        rows->first();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(row, 1)).center());
        EXPECT_EQ(depots(picker), QStringList({"总仓=2"}));
        EXPECT_EQ(stockCaption(picker), "库存货品：G10  笔记本");
        rows->locate("F_code", "G02");
        // G02 has no stock, so the pane must be emptied of G10's rows while the caption still
        // moves on to G02.
        EXPECT_EQ(depots(picker), QStringList());
        EXPECT_EQ(stockCaption(picker), "库存货品：G02  蓝色水笔");
        return int(QDialog::Rejected);
    });
    PickGoodsCode(nullptr, "");

    // Following: the first tree double-click builds every goods' stock once, restricted to the
    // operator's own depots (and rows without a depot).
    session().AutoRefreshStock = true;
    session().OwnDepotsOnly = 1;
    // The value holds its own single quotes around the depot name.
    session().OperDepotList = "'二号仓'";
    addOpening("", "G10", 5, 5);
    prompts.answerDialog([&](QDialog *picker) {
        EXPECT_FALSE(picker->findChild<QPushButton *>("btnQR")->isVisibleTo(picker));
        chooseCategory(picker, "商品类别");
        // G01 has 4 in 总仓 and 1 in 二号仓; the restriction leaves the second. For G10 it drops 总仓=2
        // and keeps the 5 without a depot.
        EXPECT_EQ(depots(picker), QStringList({"二号仓=1"}));
        auto *rows = picker->findChild<db::DataSet *>("QryTable");
        rows->locate("F_code", "G10");
        EXPECT_EQ(depots(picker), QStringList({"=5"}));
        EXPECT_EQ(stockCaption(picker), "库存货品：G10  笔记本");
        rows->locate("F_code", "G02");
        EXPECT_EQ(depots(picker), QStringList());
        return int(QDialog::Rejected);
    });
    PickGoodsCode(nullptr, "");

    // A pick moves the list on to the next goods: the pane follows it there.
    session().OwnDepotsOnly = 0;
    FakeDocument doc;
    prompts.answerDialog([&](QDialog *picker) {
        chooseCategory(picker, "商品类别");
        doubleClickRow(picker, "G02");
        EXPECT_EQ(current(picker), "G10");
        EXPECT_EQ(depots(picker), QStringList({"=5", "总仓=2"}));
        EXPECT_EQ(stockCaption(picker), "库存货品：G10  笔记本");
        // Every goods picked: the list is empty, and so is the pane.
        for (const char *code : {"G10", "G01", "H01"})
            doubleClickRow(picker, code);
        // An empty list has no current goods, so neither the last goods' stock nor its caption may
        // linger.
        EXPECT_EQ(listed(picker), QStringList());
        EXPECT_EQ(depots(picker), QStringList());
        EXPECT_EQ(stockCaption(picker), "");
        return int(QDialog::Rejected);
    });
    PickGoodsLines(nullptr, TPickMode::PurchaseReceipt, {&doc});
}

TEST_F(GoodPicker, NewGoodsButtonOpensTheEditorAndTheListStandsOnTheSavedGoods) {
    // Listed before or not yet, the list shows the saved goods and stands on it.
    const std::pair<bool, QString> cases[] = {{true, "G03"}, {false, "G04"}};
    // Grows from case to case, because the goods saved in the first pass is still in the database
    // in the second.
    QStringList expected{"G01", "G02", "G10", "H01"};
    for (const auto &[listedFirst, code] : cases) {
        SCOPED_TRACE(code.toStdString());
        expected << code;
        expected.sort();
        prompts.answerDialog([&](QDialog *picker) {
            if (listedFirst)
                click(picker, "BitBtn3");
            // Queued from inside the picker's own callback and before BitBtn4 is clicked, since
            // that click opens the editor and waits for it.
            prompts.answerDialog([&code](QDialog *dialog) {
                auto *editor = qobject_cast<TFrmGoodEdit *>(dialog);
                // EXPECT with an explicit return stands in for ASSERT, which cannot be used in a
                // callback that returns a value.
                EXPECT_NE(editor, nullptr);
                if (!editor)
                    return int(QDialog::Rejected);
                editor->edtCode->setText(code);
                editor->edtName->setText("新水笔");
                editor->Button1->click();
                return editor->result();
            });
            click(picker, "BitBtn4");
            EXPECT_EQ(listed(picker), expected);
            EXPECT_EQ(current(picker), code);
            click(picker, "BitBtn1");
            return picker->result();
        });
        EXPECT_EQ(PickGoodsCode(nullptr, ""), code);
    }
}

TEST_F(GoodPicker, EnterWalksTheFiltersToTheListWhereItTakesTheGoods) {
    prompts.answerDialog([&](QDialog *picker) {
        // Keyboard focus needs a shown and active window, so the picker is shown here and waited
        // for before any key is sent.
        picker->show();
        picker->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(picker));
        auto focused = [] {
            return QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                               : QString("none");
        };
        auto *tree = picker->findChild<QTreeWidget *>("tvTree");
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Return); // lists the root's goods
        EXPECT_EQ(listed(picker), QStringList({"G01", "G02", "G10", "H01"}));
        // The walk starts with where Enter in the tree left the focus, which is the first
        // DBGridEh1 in the expected list.
        QStringList walk{focused()};
        for (const char *box : {"edtCode", "edtName", "edtSpec"}) {
            picker->findChild<QLineEdit *>(box)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            walk << focused();
        }
        EXPECT_EQ(walk, QStringList({"DBGridEh1", "edtName", "edtSpec", "DBGridEh1"}));
        EXPECT_TRUE(picker->isVisible()); // no Enter so far took a goods
        picker->findChild<db::DataSet *>("QryTable")->locate("F_code", "G10");
        // The focus is still in the list after the walk, so this Enter takes the current goods,
        // G10.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        return picker->result();
    });
    EXPECT_EQ(PickGoodsCode(nullptr, ""), "G10");
}

} // namespace
