#include "MasterDataFixture.h"

#include "basedata/FrmCltEdit.h"
#include "basedata/FrmEmpEdit.h"
#include "basedata/FrmGoodEdit.h"
#include "basedata/MasterRecordList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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

} // namespace
