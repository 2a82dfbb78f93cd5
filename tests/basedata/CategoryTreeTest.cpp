/*
 * Tests the category tree in its two roles, as editor (InitCategoryTree(1)) and as picker
 * (PickCategory, mode 2), and the goods filter built on its paths. A category has a code, which
 * grows by three digits per level and fixes its place in the tree, and a path of names, which
 * other tables store as plain text. Renaming therefore has to rewrite those tables together with
 * the tree, which the CategoryRename tests compare through snapshots of the stored paths. Dialog
 * answers are queued on prompts before the command that asks, and results are checked both in the
 * database and on the tree nodes.
 */
#include "PickersFixture.h"
#include "basedata/CategoryFilter.h"
#include "basedata/FrmTreeCodeMan.h"
#include "basedata/RegisterActions.h"
#include "core/ActionRegistry.h"
#include "core/Session.h"
#include "platform/db/Statement.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

QString path(const QString &names) {
    return CategoryRoot + names;
} // path("A\\B") = \\A\B

class CategoryTree : public PickersTest {
protected:
    // Operator 000 may edit without holding the right of the editor action, so most tests need not
    // grant it.
    void SetUp() override {
        PickersTest::SetUp();
        session().CurOperatorCode = "000";
    }
    // The session and the visibility of the action outlive a test; left as they are, they would
    // give the next one rights it did not ask for.
    void TearDown() override {
        session().CurOperatorCode.clear();
        actions::setVisible(CategoryEditorAction, false);
        PickersTest::TearDown();
    }

    // Inserts the path as given and does not derive it from the name, so the caller has to keep
    // the two in step.
    static void addCategory(const QString &code, const QString &name, const QString &likeCode) {
        db::exec("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
                 "values(:c, :n, :p, 'goodtype')",
                 {{"c", code}, {"n", name}, {"p", likeCode}});
    }
    // A: B, BC, 001003, 001004; C (no children); top categories up to 007.
    static void fillTree() {
        // Twelve rows in all. BC is the lookalike of B: its path starts with the same text but is
        // not below it. X gives the tree a third level.
        addCategory("001", "A", path("A"));
        addCategory("001001", "B", path("A\\B"));
        addCategory("001001001", "X", path("A\\B\\X"));
        addCategory("001002", "BC", path("A\\BC"));
        addCategory("001003", "D", path("A\\D"));
        addCategory("001004", "E", path("A\\E"));
        addCategory("002", "C", path("C"));
        for (int i = 3; i <= 7; ++i)
            addCategory(QString("00%1").arg(i), QString("T%1").arg(i), path(QString("T%1").arg(i)));
    }

    static QTreeWidget *tree(QWidget *form) { return form->findChild<QTreeWidget *>("tvTree"); }
    // Finds a node by its code; an empty code stands for the root. A null result means the node is
    // not in the tree, which the delete test relies on.
    static QTreeWidgetItem *node(QWidget *form, const QString &code) {
        if (code.isEmpty())
            return tree(form)->topLevelItem(0);
        for (QTreeWidgetItemIterator it(tree(form)); *it; ++it) {
            if (TdmData::NodeData(*it).code == code)
                return *it;
        }
        return nullptr;
    }
    static void click(QWidget *form, const char *button) {
        form->findChild<QPushButton *>(button)->click();
    }
    // Answers the name dialog by typing a name and pressing 确定.
    void answerName(const QString &name) {
        // The name is captured by value because the handler runs after this function has returned.
        prompts.answerDialog([name](QDialog *dialog) {
            dialog->findChild<QLineEdit *>("edtCurValue")->setText(name);
            dialog->findChild<QPushButton *>("btnOk")->click();
            return dialog->result();
        });
    }
    // The arguments go into the SQL text unchanged, so an expression such as count(*) works as the
    // column. With several matching rows this gives the first.
    static QString stored(const char *table, const char *column, const QString &where) {
        return db::scalar(QString("select %1 from %2 where %3").arg(column, table, where))
            .toString();
    }
};

TEST_F(CategoryTree, LoadsTheTreeByCodeLengthUnderTheRoot) {
    fillTree();
    TFrmTreeCodeMan form;
    // Mode 1 is the editor: Panel4, which the picker shows, stays hidden.
    form.InitCategoryTree(1);
    ASSERT_EQ(tree(&form)->topLevelItemCount(), 1);
    QTreeWidgetItem *root = tree(&form)->topLevelItem(0);
    EXPECT_EQ(root->text(0), "商品类型");
    EXPECT_EQ(TdmData::NodeData(root).code, "000");
    EXPECT_EQ(root->childCount(), 7);
    QTreeWidgetItem *a = node(&form, "001");
    ASSERT_EQ(a->childCount(), 4);
    // Children stand in the order of their codes, so BC (001002) comes second.
    EXPECT_EQ(a->child(1)->text(0), "BC");
    // The parent follows from the code: 001001001 without its last three digits is 001001.
    EXPECT_EQ(node(&form, "001001001")->parent(), node(&form, "001001"));
    EXPECT_EQ(form.windowTitle(), "商品类型资料");
    EXPECT_TRUE(form.editingAllowed());
    EXPECT_FALSE(form.findChild<QWidget *>("Panel4")->isVisibleTo(&form));
}

TEST_F(CategoryTree, TheMainMenuActionOpensTheEditorOnlyWithItsRight) {
    fillTree();
    registerBasedataActions();
    // An operator other than 000, so that the visibility of the action decides.
    session().CurOperatorCode = "001";
    actions::setVisible(CategoryEditorAction, false);
    actions::open(CategoryEditorAction, nullptr);
    // Without the right no dialog is raised, not even a refusal.
    EXPECT_TRUE(prompts.shown.empty());

    actions::setVisible(CategoryEditorAction, true);
    prompts.answerDialog([](QDialog *form) {
        auto *editor = qobject_cast<TFrmTreeCodeMan *>(form);
        EXPECT_NE(editor, nullptr);
        EXPECT_EQ(editor->TreeMode, 1);
        EXPECT_TRUE(editor->editingAllowed());
        EXPECT_FALSE(form->findChild<QWidget *>("Panel4")->isVisibleTo(form));
        EXPECT_EQ(tree(form)->topLevelItem(0)->childCount(), 7);
        return int(QDialog::Rejected);
    });
    actions::open(CategoryEditorAction, nullptr);
    // The global pointer must be empty again once the modal editor has closed.
    EXPECT_EQ(FrmTreeCodeMan, nullptr);
}

TEST_F(CategoryTree, AddTakesTheNextCodeAndThePathOfNames) {
    struct Case {
        const char *selected; // "" the root
        const char *button;
        const char *code;
        QString path;
        const char *parent;
    };
    // The new code is the highest among its siblings plus one: below 001 the last is 001004, so
    // 001005 follows. A parent without children starts at 001, giving 002001. btnAdd on a top
    // category adds beside it, which makes 008 after 007.
    const Case cases[] = {
        {"001002", "btnAdd", "001005", path("A\\N"), "001"},
        {"001", "btnAddChild", "001005", path("A\\N"), "001"},
        {"002", "btnAddChild", "002001", path("C\\N"), "002"},
        {"001001", "btnAddChild", "001001002", path("A\\B\\N"), "001001"},
        {"", "btnAddChild", "008", path("N"), ""},
        {"001", "btnAdd", "008", path("N"), ""},
    };
    fillTree();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.selected) + " " + c.button);
        // A fresh form per case loads the tree again from the table.
        TFrmTreeCodeMan form;
        form.InitCategoryTree(1);
        tree(&form)->setCurrentItem(node(&form, c.selected));
        answerName("N");
        click(&form, c.button);
        EXPECT_EQ(stored("t_treecode", "F_likecode", QString("F_code = '%1'").arg(c.code)), c.path);
        QTreeWidgetItem *added = node(&form, c.code);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(added->parent(), node(&form, c.parent));
        EXPECT_EQ(added->text(0), "N");
        EXPECT_EQ(TdmData::NodeData(added).likeCode, c.path);
        // Takes the new row out again; otherwise the next case would find 001005 or 008 in use and
        // count one further.
        db::exec("delete from t_treecode where F_code = :c", {{"c", QString(c.code)}});
    }
}

// Blanks around a name would make a second category beside the one without them.
TEST_F(CategoryTree, FirstCategoryOfAnEmptyTreeIsOneAndDropsTheBlanksAroundItsName) {
    TFrmTreeCodeMan form;
    form.InitCategoryTree(1);
    // With no categories stored the tree still has its root, to which the first one is added.
    tree(&form)->setCurrentItem(node(&form, ""));
    answerName(" 五金 ");
    click(&form, "btnAddChild");
    EXPECT_EQ(stored("t_treecode", "F_name", "F_code = '001'"), "五金");
    EXPECT_EQ(stored("t_treecode", "F_likecode", "F_code = '001'"), path("五金"));
}

TEST_F(CategoryTree, AddIsRefusedForTheRootsSiblingAndForAnEmptyName) {
    fillTree();
    TFrmTreeCodeMan form;
    form.InitCategoryTree(1);
    tree(&form)->setCurrentItem(node(&form, ""));
    // No name dialog is queued: the refusal has to come before a name is asked for.
    click(&form, "btnAdd");
    EXPECT_EQ(prompts.lastMessage(), "不能增加根节点的同类节点，该节点只能增加子节点！");

    tree(&form)->setCurrentItem(node(&form, "002"));
    // A cancelled name dialog counts as an empty name.
    prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    click(&form, "btnAddChild");
    // The twelve categories of fillTree, so neither attempt stored a row.
    EXPECT_EQ(db::scalar("select count(*) from t_treecode").toInt(), 12);
    EXPECT_EQ(node(&form, "002")->childCount(), 0);
}

// Goods, stock lines, order lines, BOM headers and rows and the tree all hold paths.
class CategoryRename : public CategoryTree {
protected:
    void SetUp() override {
        CategoryTree::SetUp();
        fillTree();
        // The category to be renamed, one below it, its lookalike sibling and its parent: the
        // first two must change with B, the others must not.
        const QString paths[] = {path("A\\B"), path("A\\B\\X"), path("A\\BC"), path("A")};
        for (const QString &p : paths) {
            // The path also serves as the key of the row, so a test can still see what F_Type was
            // before the rename.
            db::exec("insert into t_goods(F_Code, F_Type) values(:p, :p)", {{"p", p}});
            db::exec("insert into depotD(F_Code, F_Type) values(:p, :p)", {{"p", p}});
            db::exec("insert into ddDepotD(F_Code, F_Type) values(:p, :p)", {{"p", p}});
            db::exec("insert into t_GD(F_MBcode, F_type) values(:p, :p)", {{"p", p}});
            db::exec("insert into t_GDdetail(F_MBcode, F_type) values(:p, :p)", {{"p", p}});
        }
    }
    // Every stored path, table by table, in a fixed order.
    static QStringList allPaths() {
        QStringList out;
        const char *const tables[][2] = {{"t_goods", "F_Code"},
                                         {"depotD", "F_Code"},
                                         {"ddDepotD", "F_Code"},
                                         {"t_GD", "F_MBcode"},
                                         {"t_GDdetail", "F_MBcode"}};
        for (const auto &t : tables) {
            db::Statement s(QString("select %1, F_Type from %2 order by F_ID").arg(t[1], t[0]));
            while (s.next())
                out << QString("%1: %2 -> %3")
                           .arg(t[0], s.value(0).toString(), s.value(1).toString());
        }
        db::Statement s("select F_code, F_name, F_likecode from t_treecode order by F_code");
        while (s.next())
            out << QString("tree: %1 %2 %3")
                       .arg(s.value(0).toString(), s.value(1).toString(), s.value(2).toString());
        return out;
    }
    // Runs a whole rename through the form: load, select, answer the name dialog, press Button1.
    // The answer is queued before the click because the click opens the dialog.
    void rename(TFrmTreeCodeMan &form, const QString &code, const QString &name) {
        form.InitCategoryTree(1);
        tree(&form)->setCurrentItem(node(&form, code));
        answerName(name);
        click(&form, "Button1");
    }
};

TEST_F(CategoryRename, RewritesTheCategoryAndEveryPathBelowItButNotItsLookalikeSibling) {
    TFrmTreeCodeMan form;
    rename(form, "001001", "K");

    // Each row's key holds the path it was given.
    const std::map<QString, QString> expected = {{path("A\\B"), path("A\\K")},
                                                 {path("A\\B\\X"), path("A\\K\\X")},
                                                 {path("A\\BC"), path("A\\BC")},
                                                 {path("A"), path("A")}};
    // The separator drops the tree lines, which do not contain it, and leaves 5 tables × 4 paths =
    // 20 rows.
    QStringList rows = allPaths().filter(" -> ");
    ASSERT_EQ(rows.size(), 20);
    for (const QString &row : rows) {
        // Cuts the old path out of "table: old -> new"; at() below throws if a row has a key
        // outside the map.
        const QString key = row.section(": ", 1).section(" -> ", 0, 0);
        EXPECT_EQ(row.section(" -> ", 1), expected.at(key)) << row.toStdString();
    }
    EXPECT_EQ(stored("t_treecode", "F_name || ' ' || F_likecode", "F_code = '001001'"),
              "K " + path("A\\K"));
    // The name X is unchanged, but its path runs through the renamed parent and has to follow.
    EXPECT_EQ(stored("t_treecode", "F_likecode", "F_code = '001001001'"), path("A\\K\\X"));
    EXPECT_EQ(stored("t_treecode", "F_likecode", "F_code = '001002'"), path("A\\BC"));

    // The tree shows the new name and hands out the new paths at once.
    EXPECT_EQ(node(&form, "001001")->text(0), "K");
    EXPECT_EQ(TdmData::NodeData(node(&form, "001001")).likeCode, path("A\\K"));
    EXPECT_EQ(TdmData::NodeData(node(&form, "001001001")).likeCode, path("A\\K\\X"));
    EXPECT_EQ(TdmData::NodeData(node(&form, "001002")).likeCode, path("A\\BC"));
}

TEST_F(CategoryRename, ATopCategoryRenameRewritesEverythingBelowIt) {
    TFrmTreeCodeMan form;
    rename(form, "001", "Z");
    // All four goods paths lie at or below A, including the one equal to A itself.
    EXPECT_EQ(stored("t_goods", "count(*)", "F_Type like '\\\\Z%'"), "4");
    EXPECT_EQ(stored("t_GDdetail", "F_type", "F_MBcode = '" + path("A\\BC") + "'"), path("Z\\BC"));
    EXPECT_EQ(stored("t_treecode", "F_likecode", "F_code = '001004'"), path("Z\\E"));
}

TEST_F(CategoryRename, AFailurePartWayChangesNoPathAtAll) {
    struct Case {
        const char *failingStatement;
        QString message;
    };
    // Failures in the order lines, in the paths of the tree and in the category's own name.
    // Whatever was already rewritten when the statement fails has to be undone.
    const Case cases[] = {
        {"update ddDepotD", "操作失败，请检查数据连接... "},
        {"update t_treecode set F_likeCode", "操作失败，请检查数据连接... "},
        {"set F_name = :Name", "数据连接失败，请与作者联系... "},
    };
    // Taken once for all cases: a failed rename leaves the data as it was, so the next case starts
    // from the same state.
    const QStringList before = allPaths();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failingStatement);
        prompts.clear();
        TFrmTreeCodeMan form;
        // Armed before the rename; loading the tree in between does not use it up, since the text
        // fits an update of the rename.
        db::Connection::current().failNextStatementContaining(c.failingStatement);
        rename(form, "001001", "K");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(allPaths(), before);
        // The tree on screen must not run ahead of the database: name and handed-out paths stay
        // the old ones.
        EXPECT_EQ(node(&form, "001001")->text(0), "B");
        EXPECT_EQ(TdmData::NodeData(node(&form, "001001001")).likeCode, path("A\\B\\X"));
    }
}

TEST_F(CategoryRename, ASiblingsNameOrABackslashIsRefusedWhenAddingAndRenaming) {
    const QString taken = "同级类别中已有此名称，请重新输入！";
    const QString backslash = "类别名称不能包含“\\”，请重新输入！";
    struct Case {
        const char *selected; // "" the root
        const char *button;   // btnAdd, btnAddChild, Button1 (rename)
        QString name;
        QString message; // empty: accepted
    };
    // Selecting 001002 with btnAdd puts the new name beside B, BC, D and E, while btnAddChild on
    // 001 checks the same children from above. " B " is refused because blanks are cut off before
    // the comparison. A backslash separates the levels of a path, so a name containing one would
    // read as two levels.
    const Case cases[] = {
        {"001002", "btnAdd", "B", taken},
        {"001002", "btnAdd", "b", taken}, // paths compare without regard to case
        {"001002", "btnAdd", " B ", taken},
        {"001", "btnAddChild", "D", taken},
        {"", "btnAddChild", "C", taken},
        {"001002", "Button1", "D", taken},
        {"001002", "btnAdd", "P\\Q", backslash},
        {"001", "btnAddChild", "\\", backslash},
        {"001002", "Button1", "K\\L", backslash},
        // A name used elsewhere in the tree, but not by a sibling, is free.
        {"001", "btnAddChild", "X", ""},
        {"002", "Button1", "B", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.name.toStdString());
        // Taken anew for each case, because the accepted cases at the end do change the data.
        const QStringList before = allPaths();
        prompts.clear();
        TFrmTreeCodeMan form;
        form.InitCategoryTree(1);
        tree(&form)->setCurrentItem(node(&form, c.selected));
        // Top categories plus children of A, 7 + 4 = 11 at the start: enough to notice a node
        // added on the levels where the refused cases work.
        const int nodes =
            tree(&form)->topLevelItem(0)->childCount() + node(&form, "001")->childCount();
        answerName(c.name);
        click(&form, c.button);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.messages().isEmpty());
            EXPECT_NE(allPaths(), before);
            continue;
        }
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(prompts.shown.back().kind, 0);
        EXPECT_EQ(allPaths(), before);
        EXPECT_EQ(tree(&form)->topLevelItem(0)->childCount() + node(&form, "001")->childCount(),
                  nodes);
        // The root has no row in the table, so its text has nothing to be compared with.
        if (QTreeWidgetItem *selected = node(&form, c.selected); selected && selected->parent()) {
            EXPECT_EQ(selected->text(0),
                      stored("t_treecode", "F_name", QString("F_code = '%1'").arg(c.selected)));
        }
    }
}

TEST_F(CategoryRename, ALetterCaseRenameChangesNothing) {
    addCategory("008", "ab", path("ab"));
    const QStringList before = allPaths();
    TFrmTreeCodeMan form;
    // The old and the new path are equal without regard to case, and the rename leaves both table
    // and tree at "ab".
    rename(form, "008", "AB");
    EXPECT_EQ(allPaths(), before);
    EXPECT_EQ(node(&form, "008")->text(0), "ab");
}

TEST_F(CategoryRename, CtrlSRenamesAndDoubleClickRenamesALeaf) {
    TFrmTreeCodeMan form;
    form.InitCategoryTree(1);
    tree(&form)->setCurrentItem(node(&form, "002"));
    answerName("C2");
    // The shortcut works with the focus on the tree and does the same as Button1.
    QTest::keyClick(tree(&form), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(stored("t_treecode", "F_name", "F_code = '002'"), "C2");

    // A double-click selects the node with its first click.
    tree(&form)->setCurrentItem(node(&form, "003"));
    answerName("T33");
    // Category 003 has no children. The signal is emitted directly and does not select the node,
    // so that was done above.
    emit tree(&form)->itemDoubleClicked(node(&form, "003"), 0);
    EXPECT_EQ(stored("t_treecode", "F_likecode", "F_code = '003'"), path("T33"));
}

TEST_F(CategoryTree, DeleteAsksAndTakesTheSubtreeButLeavesGoodsPaths) {
    fillTree();
    db::exec("insert into t_goods(F_Code, F_Type) values('G1', :p)", {{"p", path("A\\B")}});
    TFrmTreeCodeMan form;
    form.InitCategoryTree(1);

    tree(&form)->setCurrentItem(node(&form, "001002"));
    // The first round declines, and the node must survive.
    prompts.answerNo();
    click(&form, "btnDelete");
    EXPECT_EQ(prompts.lastMessage(), "真的要删除当前节点 “001002BC” 吗？");
    EXPECT_NE(node(&form, "001002"), nullptr);

    tree(&form)->setCurrentItem(node(&form, "001"));
    prompts.answerYes();
    // The Delete key takes the same way as btnDelete. Since 001 has children, the question is the
    // one about the whole subtree.
    QTest::keyClick(tree(&form), Qt::Key_Delete);
    EXPECT_EQ(prompts.lastMessage(), "此节点包含有子节点，真的要删除所有的子节点吗？");
    EXPECT_EQ(stored("t_treecode", "count(*)", "F_code like '001%'"), "0");
    // Six of the twelve go: 001, its four children and X. The categories 002 to 007 remain.
    EXPECT_EQ(stored("t_treecode", "count(*)", "1=1"), "6");
    EXPECT_EQ(node(&form, "001"), nullptr);
    EXPECT_EQ(node(&form, "001001001"), nullptr);
    // Goods keep the path of a deleted category, unlike a rename, which carries them along.
    EXPECT_EQ(stored("t_goods", "F_Type", "F_Code = 'G1'"), path("A\\B"));
}

// ---- picking ----------------------------------------------------------------------------------

TEST_F(CategoryTree, PickingReturnsThePathOrTheInitialText) {
    fillTree();
    struct Case {
        QString initial;
        const char *preselected; // nullptr: none
        const char *choose;      // nullptr: cancel
        QString result;
    };
    // A path found in the tree is selected when the picker opens; an unknown text selects nothing.
    // Choosing gives the path of the chosen node, while cancelling hands back the initial text
    // even if no such category exists.
    const Case cases[] = {
        {path("A\\BC"), "001002", "001001001", path("A\\B\\X")},
        {path("A\\BC"), "001002", nullptr, path("A\\BC")},
        {"不存在", nullptr, "002", path("C")},
        {"不存在", nullptr, nullptr, "不存在"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.initial.toStdString());
        prompts.answerDialog([&](QDialog *form) {
            EXPECT_TRUE(form->findChild<QWidget *>("Panel4")->isVisibleTo(form));
            // Null when nothing is preselected, which is compared as an empty code.
            QTreeWidgetItem *current = tree(form)->currentItem();
            EXPECT_EQ(current ? TdmData::NodeData(current).code : QString(),
                      c.preselected ? QString(c.preselected) : QString());
            if (!c.choose) {
                click(form, "BitBtn2");
                return form->result();
            }
            tree(form)->setCurrentItem(node(form, c.choose));
            click(form, "BitBtn1");
            return form->result();
        });
        EXPECT_EQ(PickCategory(nullptr, c.initial), c.result);
    }
}

TEST_F(CategoryTree, TheRootCannotBePicked) {
    fillTree();
    prompts.answerDialog([this](QDialog *form) {
        // A value that is neither Accepted nor Rejected: as long as it stands, the dialog has not
        // been closed by the key or the button.
        form->setResult(-1);
        tree(form)->setCurrentItem(node(form, ""));
        // Return on the root does nothing, whereas the button explains itself with a message.
        QTest::keyClick(tree(form), Qt::Key_Return);
        EXPECT_EQ(form->result(), -1);
        click(form, "BitBtn1");
        EXPECT_EQ(form->result(), -1);
        EXPECT_EQ(prompts.lastMessage(), "不能选择根节点！");
        tree(form)->setCurrentItem(node(form, "002"));
        // On a real category the same key accepts the dialog.
        QTest::keyClick(tree(form), Qt::Key_Return);
        return form->result();
    });
    EXPECT_EQ(PickCategory(nullptr, ""), path("C"));
}

TEST_F(CategoryTree, APickerEditsOnlyWithTheRightOfTheCategoryEditor) {
    fillTree();
    struct Case {
        const char *operatorCode;
        bool right;
        bool editing;
    };
    // Operator 000 edits without the right; operator 001 edits exactly when the right is given.
    const Case cases[] = {{"000", false, true}, {"001", true, true}, {"001", false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.operatorCode) + (c.right ? " with" : " without"));
        session().CurOperatorCode = c.operatorCode;
        actions::setVisible(CategoryEditorAction, c.right);
        TFrmTreeCodeMan form;
        // Mode 2 is the picker, whose editing commands depend on the right and not on the mode.
        form.InitCategoryTree(2);
        EXPECT_EQ(form.editingAllowed(), c.editing);
        for (const char *name : {"btnAdd", "btnAddChild", "btnDelete", "Button1"})
            EXPECT_EQ(form.findChild<QPushButton *>(name)->isVisibleTo(&form), c.editing);
        // Hiding the buttons would not be enough: the actions also answer to shortcuts and the
        // menu, so they have to be disabled too.
        for (const char *name : {"acAdd", "acAddChild", "acEdit", "acDelete"})
            EXPECT_EQ(form.findChild<QAction *>(name)->isEnabled(), c.editing);
        if (!c.editing) {
            // Neither the keys nor the menu reach the editing commands.
            tree(&form)->setCurrentItem(node(&form, "002"));
            QTest::keyClick(tree(&form), Qt::Key_Delete);
            QTest::keyClick(tree(&form), Qt::Key_S, Qt::ControlModifier);
            // A disabled action ignores trigger(), so the category is still there below.
            form.findChild<QAction *>("acDelete")->trigger();
            EXPECT_EQ(stored("t_treecode", "count(*)", "F_code = '002'"), "1");
        }
    }
}

// ---- the goods filter by category -------------------------------------------------------------

TEST_F(CategoryTree, FilterTakesTheCategoryAndItsDescendantsOnly) {
    // The goods are numbered 1 to 6 in this order. ABC only resembles AB, ab\y lies below AB in
    // another letter case, and the last one has no category.
    const QString goods[] = {path("AB"), path("AB\\X"), path("ABC"), path("ab\\y"), path("A"), ""};
    int n = 0;
    for (const QString &p : goods)
        db::exec("insert into t_goods(F_Code, F_Type) values(:c, :p)",
                 {{"c", QString::number(++n)}, {"p", p}});
    struct Case {
        QString category;
        QString codes;
    };
    // AB takes 1, 2 and 4 but not ABC. A takes just 5, since the others do not continue with a
    // backslash after it. The underscore in A_ must not act as a wildcard, or it would find AB. An
    // empty category and the root set no condition, so goods without a category are included.
    const Case cases[] = {
        {path("AB"), "1,2,4"}, {path("AB\\X"), "2"}, {path("A"), "5"},
        {path("A_"), ""},      {"", "1,2,3,4,5,6"},  {CategoryRoot, "1,2,3,4,5,6"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        // A parameter the caller already has: the condition must add its own beside it and leave
        // this one usable.
        db::Params params{{"Other", 1}};
        const QString condition = categoryCondition("F_Type", c.category, params);
        // The inner query sorts first so that the codes are joined in the order of insertion; no
        // match gives an empty text.
        QString sql = "select group_concat(F_Code) from (select F_Code from t_goods "
                      "where (:Other = 1)";
        if (!condition.isEmpty())
            sql += " and " + condition;
        sql += " order by F_ID)";
        EXPECT_EQ(db::scalar(sql, params).toString(), c.codes);
        // A condition brings exactly one parameter, and without a condition none may be left over.
        EXPECT_EQ(params.size(), condition.isEmpty() ? 1u : 2u);
    }
}

} // namespace
