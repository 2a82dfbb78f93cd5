/*
 * Drives the option-list window, the option picker and the depot picker through their own widgets,
 * then checks both what the widgets show and what the tables hold. A test queues its dialog steps
 * with prompts.answerDialog before the call that opens the dialog, because the steps run while
 * that call still waits for a result. Expectations inside the steps see the live dialog; those
 * after the call see stored rows, returned text and the messages gathered meanwhile. Options of
 * different lists share t_code and are told apart by F_type, so seeding and reading go by kind.
 */
#include "core/CoreFixture.h"

#include "basedata/FrmCodeMan.h"
#include "basedata/OptionPickers.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>

namespace {

class OptionListsTest : public CoreTest {
protected:
    // Reads with a statement of its own instead of the window's data set, so a row appears here
    // only once it has really been written. The tests take F_ID order as the order of insertion.
    QStringList stored(const QString &kind) {
        QStringList out;
        db::Statement st("select F_name from t_code where F_type = :k order by F_ID",
                         {{"k", kind}});
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
    void addOption(const QString &kind, const QString &name) {
        sql("insert into t_code (F_type, F_name) values (:k, :n)", {{"k", kind}, {"n", name}});
    }
    // Runs the option-list window with the steps of a person.
    void withWindow(const std::function<void(TFrmCodeMan &)> &steps) {
        // Must be queued before ShowOptionLists, which returns only after the dialog has run. The
        // lambda holds steps by reference and casts without a check, so the next dialog to open
        // has to be the option-list window, and within this call.
        prompts.answerDialog([&](QDialog *d) {
            steps(*static_cast<TFrmCodeMan *>(d));
            return int(QDialog::Rejected);
        });
        ShowOptionLists(nullptr);
    }
};

TEST_F(OptionListsTest, RowsAddedOnATabBelongToItsListKind) {
    withWindow([&](TFrmCodeMan &w) {
        EXPECT_EQ(w.ListKind(), "empduty");
        EXPECT_EQ(w.DBGridEh1->column(0).title, "员工职务");
        w.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(w.ListKind(), "goodunit");
        EXPECT_EQ(w.DBGridEh1->column(0).title, " 计量单位 ");
        w.tbNew->click();
        EXPECT_FALSE(w.PageControl1->isEnabled()) << "the tabs wait while editing";
        // tbNew already stands on a fresh row, so the first name goes straight in and append is
        // needed only for the second. The single save below writes both, hence the count of 2.
        w.QryTable->setValue("F_Name", "箱");
        w.QryTable->append();
        w.QryTable->setValue("F_Name", "个");
        w.tbSave->click();
        EXPECT_TRUE(w.tbNew->isEnabled());
        EXPECT_EQ(w.StatusPanel3->text(), "记录数：2");
        // Index 9 is the last tab and must pair with the last kind, abSheet1; a tab order that
        // differs from ListKinds would store the row under another list.
        w.PageControl1->setCurrentIndex(9);
        w.tbNew->click();
        w.QryTable->setValue("F_Name", "Φ");
        w.tbSave->click();
    });
    EXPECT_EQ(stored("goodunit"), QStringList({"箱", "个"}));
    EXPECT_EQ(stored("abSheet1"), QStringList({"Φ"}));
    const QStringList kinds = TFrmCodeMan::ListKinds();
    EXPECT_EQ(kinds, QStringList({"empduty", "goodunit", "department", "paymode", "itemname",
                                  "paytype", "kptype", "clttype", "suptype", "abSheet1"}));
}

TEST_F(OptionListsTest, EditCancelAndDelete) {
    addOption("empduty", "经理");
    addOption("empduty", "会计");
    QString first, second;
    withWindow([&](TFrmCodeMan &w) {
        w.QryTable->first();
        // Both names are read from the window, so the test does not depend on which of the two
        // rows is listed first.
        first = w.QryTable->asString("F_Name");
        w.QryTable->last();
        second = w.QryTable->asString("F_Name");
        w.tbEdit->click();
        w.QryTable->first();
        w.QryTable->setValue("F_Name", "总经理");
        // A second row is changed before cancelling, so a cancel that restored just the current
        // row would fail.
        w.QryTable->next();
        w.QryTable->setValue("F_Name", "出纳");
        prompts.answerYes(); // give the changes up
        w.tbCancel->click();
        w.QryTable->first();
        EXPECT_EQ(w.QryTable->asString("F_Name"), first) << "cancel restores the list as read";
        w.QryTable->last();
        EXPECT_EQ(w.QryTable->asString("F_Name"), second);
        w.QryTable->first();
        // The refused delete comes first and must leave the row where it is, so the second click
        // asks about the same name and the question is recorded twice.
        prompts.answerNo();
        w.tbDel->click();
        prompts.answerYes();
        w.tbDel->click();
    });
    EXPECT_EQ(prompts.messages(), QStringList({"当前资料尚未保存，放弃修改吗？",
                                               "真的要删除 \" 员工职务 \"" + first + "吗？",
                                               "真的要删除 \" 员工职务 \"" + first + "吗？"}));
    EXPECT_EQ(stored("empduty"), QStringList({second}));
}

TEST_F(OptionListsTest, EmptyListMessages) {
    withWindow([&](TFrmCodeMan &w) {
        // Both buttons only report on an empty list, so no answer is queued. tbNew staying enabled
        // shows that the window did not slip into editing.
        w.tbEdit->click();
        w.tbDel->click();
        EXPECT_TRUE(w.tbNew->isEnabled());
    });
    EXPECT_EQ(prompts.messages(),
              QStringList({"此表为空，没有记录需要修改！", "此表是空表，不需要删除！"}));
}

TEST_F(OptionListsTest, AFailedWriteStaysInEdit) {
    withWindow([&](TFrmCodeMan &w) {
        w.tbNew->click();
        w.QryTable->setValue("F_Name", "司机");
        // Armed after the row is filled, so the failure meets the insert of the first save. It is
        // spent there, and the second click writes the same row, which must not have been lost.
        dm->ADOcnn().failNextStatementContaining("INSERT INTO t_code");
        w.tbSave->click();
        EXPECT_TRUE(w.tbSave->isEnabled()) << "nothing looks saved that was not";
        w.tbSave->click();
        EXPECT_TRUE(w.tbNew->isEnabled());
    });
    EXPECT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(stored("empduty"), QStringList({"司机"}));
}

TEST_F(OptionListsTest, OptionPickerListsFiltersAndAddsNew) {
    addOption("abSheet1", "Ω");
    addOption("abSheet1", "");
    addOption("abSheet1", "Φ");
    addOption("other", "X");
    QString name = "unchanged";
    prompts.answerDialog([&](QDialog *d) {
        auto *dlg = static_cast<TDlgCodeFuHaoXz *>(d);
        EXPECT_EQ(dlg->QryTable->recordCount(), 2) << "first listing hides empty names";
        dlg->QryTable->first();
        EXPECT_EQ(dlg->QryTable->asString("F_name"), "Φ") << "sorted by name";
        // The text x shuts out no row: the count rises from 2 to 3 because the new listing no
        // longer hides the empty name, while the row of kind other stays out.
        dlg->edtcode->setText("x");
        EXPECT_EQ(dlg->QryTable->recordCount(), 3) << "after typing, empty names show";
        EXPECT_TRUE(dlg->QryTable->locate("F_name", "")) << "the empty entry is listed now";
        dlg->edtname->setText("Φ");
        EXPECT_EQ(dlg->QryTable->recordCount(), 1);
        // recNo counts from 0, so the single match is also the current row, and that row's name is
        // what Accepted hands back.
        EXPECT_EQ(dlg->QryTable->recNo(), 0);
        EXPECT_EQ(dlg->QryTable->asString("F_name"), "Φ");
        return int(QDialog::Accepted);
    });
    TDlgCodeFuHaoXz picker;
    picker.OptionKind = "abSheet1";
    EXPECT_TRUE(picker.SelectOption(name));
    EXPECT_EQ(name, "Φ");

    prompts.answerDialog([&](QDialog *d) {
        auto *dlg = static_cast<TDlgCodeFuHaoXz *>(d);
        // The dialog for adding opens inside the click on Button1, while the picker is still
        // running, so its answer has to be queued from within the picker's steps.
        prompts.answerDialog([](QDialog *add) {
            add->findChild<QLineEdit *>("edtName")->setText("±");
            add->findChild<QPushButton *>("btnOk")->click();
            return add->result();
        });
        dlg->Button1->click();
        return int(QDialog::Rejected);
    });
    TDlgCodeFuHaoXz again;
    again.OptionKind = "abSheet1";
    EXPECT_FALSE(again.SelectOption(name));
    EXPECT_EQ(name, "Φ") << "cancel leaves the caller's text";
    EXPECT_EQ(stored("abSheet1"), QStringList({"Ω", "", "Φ", "±"})) << "added at once";
}

TEST_F(OptionListsTest, DepotScopeQuotesNamesAndTicksExactNames) {
    // Starts from an empty table, because the item indexes 0 to 2 used below count on exactly
    // these rows.
    sql("delete from T_depot");
    for (const char *n : {"A", "AB", "O'Brien", "停用库"})
        sql("insert into T_depot (F_Code, F_Name, F_flag) values (:n, :n, :f)",
            {{"n", QString::fromUtf8(n)}, {"f", QString::fromUtf8(n) == "停用库" ? 1 : 0}});

    QString list;
    prompts.answerDialog([&](QDialog *d) {
        auto *dlg = static_cast<TDLGselectDepotSTR *>(d);
        EXPECT_EQ(dlg->clbItemList->count(), 3) << "active depots only";
        EXPECT_EQ(dlg->clbItemList->item(0)->checkState(), Qt::Unchecked)
            << "A is not ticked because AB is";
        EXPECT_EQ(dlg->clbItemList->item(1)->checkState(), Qt::Checked);
        dlg->clbItemList->item(2)->setCheckState(Qt::Checked);
        return int(QDialog::Accepted);
    });
    TDLGselectDepotSTR pick;
    // X names no depot and is dropped; AB ticks item 1 and not A. With item 2 ticked by hand the
    // result is 'AB','O''Brien': the full-width comma of the input becomes a plain one and the
    // quote inside the name is doubled, as an SQL literal needs.
    EXPECT_TRUE(pick.SelectDepots("'X'，'AB'", list));
    EXPECT_EQ(list, "'AB','O''Brien'");

    sql("update T_depot set F_flag = 1");
    TDLGselectDepotSTR none;
    // No dialog answer is queued, since nothing is left to list. The output then takes the
    // incoming text 'AB', not the longer list that the first call left in the variable.
    EXPECT_FALSE(none.SelectDepots("'AB'", list));
    EXPECT_EQ(list, "'AB'");
    EXPECT_EQ(prompts.lastMessage(), "没有项目选择！");
}

} // namespace
