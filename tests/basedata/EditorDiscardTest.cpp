#include "MasterDataFixture.h"

#include "basedata/FrmCltEdit.h"
#include "basedata/FrmCodeMan.h"
#include "basedata/FrmDepotGL.h"
#include "basedata/FrmEmpEdit.h"
#include "basedata/FrmGoodEdit.h"
#include "basedata/MasterRecordList.h"
#include "core/WindowDispatch.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

const QString kDiscard = QStringLiteral("当前资料尚未保存，放弃修改吗？");

// The rows of one master table, as the list window an editor works for.
class TableRows : public IMasterRecordList {
public:
    explicit TableRows(const QString &table) {
        rows.setSql(QStringLiteral("select * from %1 order by F_Code").arg(table));
    }
    db::DataSet &records() override {
        if (!rows.active())
            rows.open();
        return rows;
    }
    void reopenAt(const QString &code) override {
        rows.open();
        rows.locate("F_Code", code);
    }
    db::DataSet rows;
};

// Every editor of the master-data family asks before Esc, 取消 or closing the window gives up a
// changed record, as the document windows do; an unchanged record closes without a question.
class EditorDiscard : public MasterDataTest {
protected:
    struct Editor {
        const char *name;
        const char *table;
        std::function<int(IMasterRecordList *, int mode)> run;
    };
    const std::vector<Editor> editors{
        {"goods", "t_goods",
         [](IMasterRecordList *list, int mode) { return EditGoodsRecord(nullptr, list, mode); }},
        {"supplier", "t_client",
         [](IMasterRecordList *list, int mode) {
             return EditPartnerRecord(nullptr, list, 0, mode, false);
         }},
        {"employee", "t_employee",
         [](IMasterRecordList *list, int mode) { return EditEmployeeRecord(nullptr, list, mode); }},
    };
    void SetUp() override {
        MasterDataTest::SetUp();
        addGoods("G1", "铅笔");
        addPartner(0, "S1", "甲厂");
        sql("insert into t_employee(F_Code,F_Name,F_Flag) values('E1','张三',0)");
        session().CanEditGoods = session().CanEditPartners = session().CanEditEmployees = true;
    }
};

TEST_F(EditorDiscard, EscAsksBeforeAChangedRecordIsGivenUp) {
    for (const Editor &editor : editors) {
        for (int mode : {0, 1}) {
            SCOPED_TRACE(std::string(editor.name) + (mode ? " change" : " new"));
            TableRows list(QString::fromLatin1(editor.table));
            list.records().first();
            prompts.clear();
            bool stayedOpen = false;
            prompts.answerDialog([&](QDialog *dialog) {
                auto *name = dialog->findChild<QLineEdit *>("edtName");
                EXPECT_NE(name, nullptr);
                // Unchanged: Esc closes at once.
                QTest::keyClick(name, Qt::Key_Escape);
                EXPECT_EQ(dialog->result(), QDialog::Rejected);
                EXPECT_TRUE(prompts.messages().isEmpty());
                name->setText(name->text() + "改");
                // No: the record stays on screen with what was typed.
                dialog->setResult(-1);
                prompts.answerNo();
                QTest::keyClick(name, Qt::Key_Escape);
                stayedOpen = dialog->result() == -1;
                // Yes: given up (the title bar's close of a shown window comes here as well).
                prompts.answerYes();
                dialog->reject();
                return dialog->result();
            });
            EXPECT_EQ(editor.run(&list, mode), QDialog::Rejected);
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(prompts.messages(), (QStringList{kDiscard, kDiscard}));
            EXPECT_EQ(count(QStringLiteral("select count(*) from %1 where F_Name like '%改'")
                                .arg(QString::fromLatin1(editor.table))),
                      0);
        }
    }
}

// The depot panel and the option lists ask as well: Esc (取消) in the edit state and closing
// the window give the entries up only after the question.
TEST_F(EditorDiscard, PanelAndOptionListsAskBeforeTheirEntriesAreGivenUp) {
    window = ShowOrCreateChild(frmDepotGL, nullptr);
    click("tbNew");
    auto *name = child<QLineEdit>("edtName");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(child<QToolButton>("tbNew")->isEnabled()) << "nothing typed: given up at once";
    click("tbNew");
    name->setText("北仓");
    prompts.answerNo();
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_TRUE(child<QToolButton>("tbSave")->isEnabled());
    EXPECT_EQ(name->text(), "北仓");
    prompts.answerYes();
    EXPECT_TRUE(window->close());
    EXPECT_EQ(prompts.messages(), (QStringList{kDiscard, kDiscard}));
    EXPECT_EQ(count("select count(*) from T_depot"), 0);

    prompts.clear();
    prompts.answerDialog([this](QDialog *dialog) {
        auto &lists = *static_cast<TFrmCodeMan *>(dialog);
        lists.tbNew->click();
        lists.QryTable->setValue("F_Name", "司机");
        prompts.answerNo();
        lists.tbCancel->click();
        EXPECT_TRUE(lists.tbSave->isEnabled());
        prompts.answerYes();
        lists.reject();
        return lists.result();
    });
    ShowOptionLists(nullptr);
    EXPECT_EQ(prompts.messages(), (QStringList{kDiscard, kDiscard}));
    EXPECT_EQ(count("select count(*) from t_code"), 0);
}

} // namespace
