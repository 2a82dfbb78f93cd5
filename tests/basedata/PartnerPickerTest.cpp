/*
 * Tests the supplier and client picker as its caller meets it: PickPartnerName opens the dialog,
 * queued steps work the filters and buttons, and the returned name is checked. SetUp seeds active
 * and disabled partners of both kinds with their salesmen and types, so a missing filter shows up
 * as an extra name. The static helpers find widgets by object name, which ties the tests to names
 * such as QryTable, vleList and BitBtn1 in the dialog.
 */
#include "PickersFixture.h"
#include "basedata/DlgCltXz.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class PartnerPicker : public PickersTest {
protected:
    void SetUp() override {
        PickersTest::SetUp();
        // code, name, kind, disabled, salesman, type
        const std::tuple<const char *, const char *, int, int, const char *, const char *> rows[] =
            {
                {"S001", "甲供应", pkSupplier, 0, "张三", "原料"},
                {"S002", "停用供应", pkSupplier, 1, "张三", "原料"},
                {"C001", "乙客户", pkClient, 0, "张三", "批发"},
                {"C002", "丙客户", pkClient, 0, "李四", "零售"},
                {"C003", "停用客户", pkClient, 1, "李四", "零售"},
            };
        // Each disabled partner shares kind, salesman and type with an active one (C003 with C002,
        // S002 with S001), so it would turn up in the restricted lists as soon as the disabled
        // flag was ignored.
        for (const auto &[code, name, kind, disabled, salesman, type] : rows)
            db::exec("insert into t_client(F_Code, F_Name, F_operFlag, F_useFlag, F_empName, "
                     "F_Type) values(:c, :n, :k, :u, :e, :t)",
                     {{"c", code},
                      {"n", name},
                      {"k", kind},
                      {"u", disabled},
                      {"e", salesman},
                      {"t", type}});
        db::exec("insert into t_employee(F_Code, F_Name) values('01', '张三'), ('02', '李四')");
        // F_Flag 1 keeps 王五 out of the salesman side list, which is expected to hold 张三 and 李四
        // alone.
        db::exec("insert into t_employee(F_Code, F_Name, F_Flag) values('03', '王五', 1)");
        db::exec("insert into t_code(F_name, F_type) values('批发', 'clttype'), "
                 "('零售', 'clttype'), ('原料', 'suptype')");
    }

    void TearDown() override {
        // The right belongs to the session and not to the fixture. Taking it back here also covers
        // a test that stopped at a failed expectation, so the next one does not inherit it.
        session().CanEditPartners = false;
        PickersTest::TearDown();
    }

    // Reads by row index instead of stepping through the rows, because the current row decides
    // which name BitBtn1 hands back.
    static QStringList listed(QDialog *picker) {
        auto *rows = picker->findChild<db::DataSet *>("QryTable");
        QStringList names;
        for (int i = 0; i < rows->recordCount(); ++i)
            names << rows->valueAt(i, "F_Name").toString();
        return names;
    }
    // Gives entries such as 1=张三, the number from column 0 and the label from column 1, so
    // numbering and order are checked together. Both cells must exist in each row.
    static QStringList sideList(QDialog *picker) {
        auto *list = picker->findChild<QTableWidget *>("vleList");
        QStringList values;
        for (int i = 0; i < list->rowCount(); ++i)
            values << list->item(i, 0)->text() + "=" + list->item(i, 1)->text();
        return values;
    }
    static void click(QDialog *picker, const char *button) {
        picker->findChild<QPushButton *>(button)->click();
    }
};

TEST_F(PartnerPicker, ListsOnlyActivePartnersOfTheKindAndHandsBackTheName) {
    struct Case {
        int kind;
        QString title;
        QStringList names;
        QString chosen;
    };
    const Case cases[] = {
        {pkSupplier, "供应商资料选择", {"甲供应"}, "甲供应"},
        {pkClient, "客户资料选择", {"乙客户", "丙客户"}, "丙客户"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        prompts.answerDialog([&](QDialog *picker) {
            EXPECT_EQ(picker->windowTitle(), c.title);
            EXPECT_EQ(listed(picker), c.names);
            // 丙客户 is the second client, so a picker that handed back its first row regardless
            // would fail here.
            picker->findChild<db::DataSet *>("QryTable")->locate("F_Name", c.chosen);
            click(picker, "BitBtn1");
            // Passes on the result the button itself set, so a button that failed to accept the
            // dialog would show in the returned name.
            return picker->result();
        });
        EXPECT_EQ(PickPartnerName(nullptr, c.kind, "原来的"), c.chosen);
    }
}

TEST_F(PartnerPicker, CancelOrAnEmptyListKeepsTheCallersText) {
    prompts.answerDialog([](QDialog *picker) {
        click(picker, "BitBtn2");
        return picker->result();
    });
    EXPECT_EQ(PickPartnerName(nullptr, pkClient, "原来的"), "原来的");

    prompts.answerDialog([](QDialog *picker) {
        // A name that matches nothing leaves BitBtn1 without a row to take; the caller's text must
        // then come back just as it does on cancel.
        picker->findChild<QLineEdit *>("edtName")->setText("没有这个");
        EXPECT_TRUE(listed(picker).isEmpty());
        click(picker, "BitBtn1");
        return picker->result();
    });
    EXPECT_EQ(PickPartnerName(nullptr, pkClient, "原来的"), "原来的");
}

TEST_F(PartnerPicker, FiltersMatchAnywhereInTheirColumn) {
    db::exec("update t_client set F_Phone = '0571-8888' where F_Code = 'C001'");
    struct Case {
        const char *box;
        QString text;
        QStringList names;
    };
    // Typed text loses its outer blanks and its case: " c00 " finds C001 and C002, while C003
    // stays out as disabled. 002 also occurs in S002, which is a supplier. Taken as LIKE patterns,
    // C_0 would match C001 and % would match the phone number set above, so the empty results show
    // that neither works as a wildcard.
    const Case cases[] = {
        {"edtCode", "002", {"丙客户"}}, {"edtCode", " c00 ", {"乙客户", "丙客户"}},
        {"edtName", "乙", {"乙客户"}},  {"edtphone", "8888", {"乙客户"}},
        {"edtName", "停用", {}},
        {"edtCode", "C_0", {}}, // wildcards are taken as typed
        {"edtphone", "%", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        prompts.answerDialog([&](QDialog *picker) {
            picker->findChild<QLineEdit *>(c.box)->setText(c.text);
            EXPECT_EQ(listed(picker), c.names);
            click(picker, "BitBtn2");
            return picker->result();
        });
        PickPartnerName(nullptr, pkClient, "");
    }
}

TEST_F(PartnerPicker, SideListRestrictsBySalesmanOrType) {
    prompts.answerDialog([](QDialog *picker) {
        auto *side = picker->findChild<QTableWidget *>("vleList");
        EXPECT_EQ(side->horizontalHeaderItem(1)->text(), "业务员");
        EXPECT_EQ(sideList(picker), (QStringList{"0=全部", "1=张三", "2=李四"}));
        // Moving the current cell is enough to list again, with no button pressed. Row 0, 全部,
        // lifts the restriction.
        side->setCurrentCell(2, 1);
        EXPECT_EQ(listed(picker), QStringList{"丙客户"});
        side->setCurrentCell(0, 1);
        EXPECT_EQ(listed(picker), (QStringList{"乙客户", "丙客户"}));
        // Leaves 张三 chosen before the switch; if that restriction outlived it, 丙客户 would be absent
        // from the listing checked after it.
        side->setCurrentCell(1, 1);

        // Switching to types starts again at 全部 with the client types.
        picker->findChild<QComboBox *>("cbbListType")->setCurrentIndex(1);
        EXPECT_EQ(side->horizontalHeaderItem(1)->text(), "类  型");
        EXPECT_EQ(side->currentRow(), 0);
        EXPECT_EQ(sideList(picker), (QStringList{"0=全部", "1=批发", "2=零售"}));
        EXPECT_EQ(listed(picker), (QStringList{"乙客户", "丙客户"}));
        side->setCurrentCell(1, 1);
        EXPECT_EQ(listed(picker), QStringList{"乙客户"});
        click(picker, "BitBtn1");
        return picker->result();
    });
    EXPECT_EQ(PickPartnerName(nullptr, pkClient, ""), "乙客户");

    // The types offered follow the partner kind: a supplier picker shows the suptype entry 原料 and
    // none of the clttype entries seen above.
    prompts.answerDialog([](QDialog *picker) {
        picker->findChild<QComboBox *>("cbbListType")->setCurrentIndex(1);
        EXPECT_EQ(sideList(picker), (QStringList{"0=全部", "1=原料"}));
        click(picker, "BitBtn2");
        return picker->result();
    });
    PickPartnerName(nullptr, pkSupplier, "");
}

TEST_F(PartnerPicker, APartnerAddedFromThePickerIsListedAtOnce) {
    session().CanEditPartners = true;
    // The editor opens inside the click on BitBtn4, so its steps are queued from within the
    // picker's. When that click returns the editor is done, and the picker must already list the
    // new row.
    prompts.answerDialog([this](QDialog *picker) {
        prompts.answerDialog([](QDialog *editor) {
            editor->findChild<QLineEdit *>("edtcode")->setText("C009");
            editor->findChild<QLineEdit *>("edtName")->setText("丁客户");
            editor->findChild<QPushButton *>("Button1")->click();
            return editor->result();
        });
        click(picker, "BitBtn4");
        EXPECT_EQ(listed(picker), (QStringList{"乙客户", "丙客户", "丁客户"}));
        picker->findChild<db::DataSet *>("QryTable")->locate("F_Name", "丁客户");
        click(picker, "BitBtn1");
        return picker->result();
    });
    EXPECT_EQ(PickPartnerName(nullptr, pkClient, ""), "丁客户");
    // The steps fill in only code and name, so the kind has to come from the picker; a row stored
    // under another kind would not have been listed.
    EXPECT_EQ(db::scalar("select F_operFlag from t_client where F_Code = 'C009'").toInt(),
              pkClient);
}

} // namespace
