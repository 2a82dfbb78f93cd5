/*
 * Drives the operator and role windows through their widgets, with scripted answers standing in
 * for the person, and then reads the OperList, PartList and PartLimit tables to see what was
 * stored. A dialog's steps are queued before the call that opens it, because the modal call runs
 * them and returns only when they are done. Tests that go through the list window nest the two:
 * the manager's steps queue the editor's steps, then click the button that opens the editor. The
 * other tests queue editor steps and call InitOperatorPage or InitRolePage directly. Expected row
 * counts build on the seed data plus the rows already in the database, operator 000 and one
 * shipped role.
 */
#include "ShellFixture.h"

#include "core/FrmLimitGl.h"
#include "core/FrmOperGl.h"
#include "core/PickerServices.h"
#include "core/RadioGroup.h"
#include "core/WindowDispatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class OperatorsTest : public ShellTest {
protected:
    // With the rows already there this gives two operators (000, 001) and three roles. A role's
    // name is its code with 角色 in front, which is the text pickRole looks for.
    void SetUp() override {
        ShellTest::SetUp();
        addRole("R1", {201, 302});
        addRole("R2", {614});
        addOperator("001", "张三", "secret", "R1");
        pickers::setDepotListChooser({});
    }
    void TearDown() override {
        // The chooser outlives a test, and one test installs a lambda that refers to its own
        // locals, so it must be gone before the next test runs.
        pickers::setDepotListChooser({});
        ShellTest::TearDown();
    }

    // Runs the operator window with the steps of a person, then closes it.
    void withManager(const std::function<void(TFrmOperGl &)> &steps) {
        // Capturing by reference is enough here, since the modal call below finishes before this
        // method returns. The cast is unchecked: the answer goes to the next dialog that opens, so
        // answers must be queued in the order the dialogs appear.
        prompts.answerDialog([&](QDialog *d) {
            steps(*static_cast<TFrmOperGl *>(d));
            return int(QDialog::Rejected);
        });
        ShowModalWindow(FrmOperGl, nullptr);
    }
    // Queues the editor's steps; the editor closes with 退出 unless the steps closed it.
    void inEditor(const std::function<void(TFrmLimitGl &)> &steps) {
        // The steps are copied because this method returns before the editor opens. What the steps
        // themselves capture by reference must still live until then.
        prompts.answerDialog([steps](QDialog *d) {
            auto &e = *static_cast<TFrmLimitGl *>(d);
            steps(e);
            if (e.result() != QDialog::Accepted)
                e.btnExit->click();
            return e.result();
        });
    }
    // Finds the row by its code in column 1. An unknown code fails the test but does not stop it,
    // and the current row stays as it was.
    static void selectRow(QTreeWidget *list, const QString &code) {
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (list->topLevelItem(i)->text(1) == code) {
                list->setCurrentItem(list->topLevelItem(i));
                return;
            }
        }
        ADD_FAILURE() << "no row " << code.toStdString();
    }
    static void pickRole(TFrmLimitGl &e, const QString &name) {
        // An unknown name gives index -1, which leaves the box with no role selected.
        e.cbbPart->setCurrentIndex(e.cbbPart->findText(name));
    }
    QVariant operatorValue(const QString &code, const QString &column) {
        // A column name cannot be bound as a parameter, so it is joined into the text and must be
        // a plain identifier from the test; the code is bound.
        return db::scalar("select " + column + " from OperList where F_Code = :c", {{"c", code}});
    }
    QStringList rightsOf(const QString &role) {
        QStringList out;
        // Sorted by code, so the result can be compared with a list written in ascending order.
        db::Statement st("select F_LmtCode from PartLimit where F_PartCode = :r order by F_LmtCode",
                         {{"r", role}});
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
    qint64 count(const QString &table) {
        return db::scalar("select count(*) from " + table).toLongLong();
    }
};

TEST_F(OperatorsTest, OperatorRefusals) {
    struct Case {
        const char *name;
        std::function<void(TFrmLimitGl &)> fill;
        QString message;
    };
    // Each case leaves one thing wrong and fills in what the other checks need, so exactly one
    // message is expected.
    const Case cases[] = {
        {"no code", [](TFrmLimitGl &e) { pickRole(e, "角色R1"); }, "操作员编号不能为空！"},
        {"no role", [](TFrmLimitGl &e) { e.edtCode->setText("009"); },
         "角色类型不能为空，请选择角色！"},
        {"own depots without a depot",
         [](TFrmLimitGl &e) {
             e.edtCode->setText("009");
             pickRole(e, "角色R1");
             e.rgCKflag->item(1)->click();
         },
         "所属仓库名称不能为空！"},
        {"a code in use, blanks aside",
         [](TFrmLimitGl &e) {
             // The blanks are dropped before the check, so this collides with the seeded operator
             // 001.
             e.edtCode->setText(" 001 ");
             pickRole(e, "角色R1");
         },
         "操作员编号重复!"},
        {"the super user's code",
         [](TFrmLimitGl &e) {
             e.edtCode->setText("000");
             pickRole(e, "角色R2");
         },
         "操作员编号重复!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's message; the comparison below expects a list of exactly one.
        prompts.clear();
        const qint64 before = count("OperList");
        inEditor([&](TFrmLimitGl &e) {
            c.fill(e);
            e.btnSave->click();
            EXPECT_NE(e.result(), QDialog::Accepted) << "the editor stays open";
        });
        // Opening the page runs the queued steps. The returned code is empty because nothing was
        // saved.
        TFrmLimitGl editor;
        EXPECT_EQ(editor.InitOperatorPage("", false), "");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(count("OperList"), before);
    }
}

TEST_F(OperatorsTest, AddThenChangeKeepsCodeAndUntouchedPassword) {
    withManager([&](TFrmOperGl &w) {
        EXPECT_EQ(w.lvOperList->topLevelItemCount(), 2);
        inEditor([](TFrmLimitGl &e) {
            EXPECT_EQ(e.windowTitle(), "用户权限");
            EXPECT_FALSE(e.PageControl1->isTabVisible(1));
            for (QCheckBox *b : e.flagBoxes)
                EXPECT_TRUE(b->isChecked()) << "a new operator starts with every flag";
            EXPECT_EQ(e.cbbPart->count(), 3) << "the shipped role and R1, R2";
            // The code is looked up below as 005, without its blanks, while the blank typed after
            // the password has to survive.
            e.edtCode->setText(" 005 ");
            e.edtName->setText(" 赵六 ");
            e.edtPassWord->setText("pw ");
            pickRole(e, "角色R2");
            e.findChild<QCheckBox *>("chkPrice")->setChecked(false);
            e.btnSave->click();
            EXPECT_EQ(e.edtCode->text(), "") << "the page is cleared for the next operator";
        });
        w.btnNew->click();
        // A failed ASSERT leaves only this lambda; the checks after withManager still run.
        ASSERT_EQ(w.lvOperList->topLevelItemCount(), 3) << "the list behind is refreshed";

        selectRow(w.lvOperList, "005");
        inEditor([](TFrmLimitGl &e) {
            EXPECT_FALSE(e.edtCode->isEnabled());
            EXPECT_EQ(e.edtCode->text(), "005");
            EXPECT_EQ(e.edtPassWord->text(), "") << "a stored password is never shown";
            EXPECT_EQ(e.edtPassWord->placeholderText(), "不修改密码时请留空");
            EXPECT_EQ(e.cbbPart->currentText(), "角色R2");
            EXPECT_FALSE(e.findChild<QCheckBox *>("chkPrice")->isChecked());
            // The password box is left empty on purpose: the check of "pw " at the end then proves
            // that this second save kept the first hash.
            e.edtName->setText("赵六六");
            e.findChild<QCheckBox *>("chkDel")->setChecked(false);
            e.btnSave->click();
        });
        w.btnEdit->click();
    });
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('|').toStdString();
    EXPECT_EQ(operatorValue("005", "F_Name").toString(), "赵六六");
    EXPECT_EQ(operatorValue("005", "F_PartCode").toString(), "R2");
    // The three flags cover three paths: F_del was cleared in the second edit, F_price was cleared
    // at creation and survived that edit, and F_new was never touched.
    EXPECT_EQ(operatorValue("005", "F_del").toInt(), 0);
    EXPECT_EQ(operatorValue("005", "F_price").toInt(), 0);
    EXPECT_EQ(operatorValue("005", "F_new").toInt(), 1);
    const QString stored = operatorValue("005", "F_PassWord").toString();
    // A hash's random salt may itself hold the letters "pw", so compare with the text as typed.
    EXPECT_NE(stored, "pw ") << "stored as a hash";
    EXPECT_TRUE(stored.startsWith("$argon2id$")) << "stored as a hash";
    EXPECT_TRUE(db::VerifyPassword(stored, "pw ")) << "typed blanks are kept";
    // Saving with an empty box must not store the hash of an empty password.
    EXPECT_FALSE(db::VerifyPassword(stored, ""));
}

TEST_F(OperatorsTest, ATypedPasswordReplacesTheStoredOne) {
    inEditor([](TFrmLimitGl &e) {
        e.edtPassWord->setText("new");
        e.btnSave->click();
    });
    TFrmLimitGl editor;
    // A saved edit returns the operator's code.
    EXPECT_EQ(editor.InitOperatorPage("001", true), "001");
    const QString stored = operatorValue("001", "F_PassWord").toString();
    EXPECT_TRUE(db::VerifyPassword(stored, "new"));
    EXPECT_FALSE(db::VerifyPassword(stored, "secret"));
}

TEST_F(OperatorsTest, SuperUserIsNeitherEditedNorDeleted) {
    withManager([&](TFrmOperGl &w) {
        EXPECT_FALSE(w.btnDel->isHidden());
        selectRow(w.lvOperList, "000");
        w.btnEdit->click(); // no editor opens
        w.btnDel->click();
        selectRow(w.lvOperList, "001");
        // Queued only now, because the two clicks on 000 are refused without a question. An answer
        // queued earlier would still be waiting when they run.
        prompts.answerYes();
        w.btnDel->click();
    });
    EXPECT_EQ(prompts.messages(),
              QStringList({"此用户为系统专用用户，不能被编辑！",
                           "此用户为系统专用用户，不能被删除！", "真的要删除当前用户张三吗？"}));
    // Two operators less the deleted 001 leaves only 000.
    EXPECT_EQ(count("OperList"), 1);
    EXPECT_EQ(operatorValue("000", "F_Code").toString(), "000");

    // 001 is already deleted, but the window only needs a current code other than the super
    // user's.
    session().CurOperatorCode = "001";
    withManager([](TFrmOperGl &w) {
        EXPECT_TRUE(w.btnDel->isHidden()) << "only the super user deletes";
        // click() fires on a hidden button too, unlike on a disabled one, so the handler is
        // reached.
        w.btnDel->click();
    });
}

TEST_F(OperatorsTest, DepotScopeComesFromTheDepotMultiSelect) {
    QString offered;
    // The chooser gets the box's present text and hands back the new list; returning true accepts
    // it.
    pickers::setDepotListChooser([&](QWidget *, const QString &current, QString &list) {
        offered = current;
        // Names are quoted, separated by commas, and a quote inside a name is doubled: O'Neil
        // becomes 'O''Neil'.
        list = "'总仓','O''Neil'";
        return true;
    });
    inEditor([](TFrmLimitGl &e) {
        EXPECT_TRUE(e.cbeDepot->isReadOnly()) << "a depot list is never typed";
        e.rgCKflag->item(1)->click();
        EXPECT_FALSE(e.pnlDepot->isHidden());
        e.btnDepot->click();
        EXPECT_EQ(e.cbeDepot->text(), "'总仓','O''Neil'");
        e.btnSave->click();
    });
    TFrmLimitGl editor;
    editor.InitOperatorPage("001", true);
    EXPECT_EQ(operatorValue("001", "F_CKflag").toInt(), 1);
    EXPECT_EQ(operatorValue("001", "F_depot").toString(), "'总仓','O''Neil'");

    inEditor([](TFrmLimitGl &e) {
        EXPECT_EQ(e.cbeDepot->text(), "'总仓','O''Neil'");
        // This second call overwrites what the first one recorded, so the later check on the
        // offered text sees the stored list, not the empty box of the first visit.
        e.btnDepot->click();
        // Going back to the first choice empties the list and hides its panel, so the save writes
        // flag 0 together with an empty depot text.
        e.rgCKflag->item(0)->click();
        EXPECT_EQ(e.cbeDepot->text(), "");
        EXPECT_TRUE(e.pnlDepot->isHidden());
        e.btnSave->click();
    });
    TFrmLimitGl again;
    again.InitOperatorPage("001", true);
    EXPECT_EQ(offered, "'总仓','O''Neil'") << "the chooser starts from the box";
    EXPECT_EQ(operatorValue("001", "F_CKflag").toInt(), 0);
    EXPECT_EQ(operatorValue("001", "F_depot").toString(), "");
}

TEST_F(OperatorsTest, RoleSavesExactlyTheCheckedRights) {
    withManager([&](TFrmOperGl &w) {
        w.PageControl1->setCurrentIndex(1);
        // The tab's index is 1, yet the page number reported for roles is 2, the same index the
        // role page has in the editor.
        EXPECT_EQ(w.CurrentPage(), 2);
        inEditor([](TFrmLimitGl &e) {
            EXPECT_EQ(e.windowTitle(), "角色权限");
            EXPECT_TRUE(e.PageControl1->isTabVisible(2));
            EXPECT_EQ(e.clbPartLimit->topLevelItemCount(), 8) << "one node per menu";
            // Ticking everything and then nothing must leave no box ticked, or extra rights would
            // turn up for R3 below.
            e.btnAll->click();
            e.btnNone->click();
            e.edtPartCode->setText(" R3 ");
            e.edtPartName->setText("仓管");
            e.RightItem("501")->setCheckState(0, Qt::Checked);
            e.RightItem("629")->setCheckState(0, Qt::Checked);
            // The menu's box ticks all of its rights.
            e.RightItem("701")->parent()->setCheckState(0, Qt::Checked);
            e.btnSave->click();
        });
        w.btnNew->click();
        EXPECT_EQ(w.lvPartList->topLevelItemCount(), 4);

        selectRow(w.lvPartList, "R1");
        inEditor([](TFrmLimitGl &e) {
            EXPECT_FALSE(e.edtPartCode->isEnabled());
            EXPECT_EQ(e.RightItem("201")->checkState(0), Qt::Checked);
            EXPECT_EQ(e.RightItem("302")->checkState(0), Qt::Checked);
            EXPECT_EQ(e.RightItem("101")->checkState(0), Qt::Unchecked);
            // R1 starts with 201 and 302. Taking out 201 and adding 101 must leave 101 and 302, so
            // unticked rights have to be removed as well as new ones added.
            e.RightItem("201")->setCheckState(0, Qt::Unchecked);
            e.RightItem("101")->setCheckState(0, Qt::Checked);
            e.chkFlag->setChecked(true);
            e.btnSave->click();
        });
        w.btnEdit->click();
    });
    EXPECT_TRUE(prompts.messages().isEmpty());
    // 501 and 629 were ticked singly; 701 to 705 come from the one tick on their menu.
    EXPECT_EQ(rightsOf("R3"), QStringList({"501", "629", "701", "702", "703", "704", "705"}));
    EXPECT_EQ(rightsOf("R1"), QStringList({"101", "302"}));
    EXPECT_EQ(rightsOf("R2"), QStringList({"614"}));
    EXPECT_EQ(db::scalar("select F_Flag from PartList where F_Code = 'R1'").toInt(), 1);
}

TEST_F(OperatorsTest, ARoleSaveThatFailsKeepsRoleAndRights) {
    inEditor([&](TFrmLimitGl &e) {
        e.edtPartName->setText("改名");
        e.RightItem("101")->setCheckState(0, Qt::Checked);
        // Only the insert of rights is made to fail. The old name and both old rights are expected
        // afterwards, so the role and its rights must be saved together or not at all.
        dm->ADOcnn().failNextStatementContaining("Insert into PartLimit");
        e.btnSave->click();
        EXPECT_NE(e.result(), QDialog::Accepted) << "the editor keeps its input";
    });
    TFrmLimitGl editor;
    EXPECT_EQ(editor.InitRolePage("R1", true), "");
    EXPECT_EQ(prompts.messages(), QStringList{"保存失败，请检测数据库连接！"});
    EXPECT_EQ(rightsOf("R1"), QStringList({"201", "302"}));
    EXPECT_EQ(db::scalar("select F_Name from PartList where F_Code = 'R1'").toString(), "角色R1");
}

TEST_F(OperatorsTest, QuotedRoleCodeTouchesNoOtherRoleAndDeleteTakesItsRights) {
    // Joined into a statement between quotes, this would read F_PartCode = 'R1' or '1'='1' and
    // match every role. Bound as a value it is just an unusual code.
    const QString odd = "R1' or '1'='1";
    inEditor([&](TFrmLimitGl &e) {
        e.edtPartCode->setText(odd);
        e.edtPartName->setText("怪");
        e.RightItem("102")->setCheckState(0, Qt::Checked);
        e.btnSave->click();
        // The editor is still open after the first save, so the same steps can try a second role;
        // R2 is taken by the seed data.
        e.edtPartCode->setText("R2");
        e.btnSave->click(); // refused: the code is in use
    });
    TFrmLimitGl editor;
    editor.InitRolePage("", false);
    EXPECT_EQ(prompts.messages(), QStringList{"角色编号重复!"});
    EXPECT_EQ(rightsOf(odd), QStringList({"102"}));
    EXPECT_EQ(rightsOf("R1"), QStringList({"201", "302"}));

    prompts.clear();
    withManager([&](TFrmOperGl &w) {
        w.PageControl1->setCurrentIndex(1);
        selectRow(w.lvPartList, odd);
        // The same question is asked twice: No must leave the role in place for the second click,
        // and Yes deletes it. That is why its message appears twice below.
        prompts.answerNo();
        w.btnDel->click();
        prompts.answerYes();
        w.btnDel->click();
        // Four roles were listed, the shipped one, R1, R2 and the odd one, so three remain.
        EXPECT_EQ(w.lvPartList->topLevelItemCount(), 3);
        selectRow(w.lvPartList, "R1");
        prompts.answerYes();
        w.btnDel->click();
    });
    EXPECT_EQ(prompts.messages(),
              QStringList({"真的要删除当前角色怪吗？", "真的要删除当前角色怪吗？",
                           "真的要删除当前角色角色R1吗？"}));
    EXPECT_EQ(rightsOf(odd), QStringList());
    EXPECT_EQ(rightsOf("R1"), QStringList());
    EXPECT_EQ(rightsOf("R2"), QStringList({"614"}));
    EXPECT_EQ(count("PartList"), 2);
    EXPECT_EQ(operatorValue("001", "F_PartCode").toString(), "R1")
        << "its operators keep the role code they hold";
}

} // namespace
