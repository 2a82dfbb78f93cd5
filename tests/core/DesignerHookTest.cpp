// Once the main window stands, the design operations of the data module open the designer on
// the template they loaded, with the print's data bound and its variables declared.
#include "ShellFixture.h"

#include "platform/db/DataSet.h"
#include "platform/report/Report.h"
#include "platform/report/designer/DesignModel.h"
#include "platform/report/designer/DesignerWindow.h"

using report::designer::DesignerWindow;

class DesignerHook : public ShellTest {
protected:
    void TearDown() override {
        report::setDesignerHook(nullptr);
        ShellTest::TearDown();
    }
};

TEST_F(DesignerHook, DesignOperationsOpenTheDesignerOnceTheMainWindowStands) {
    FrmMain = new TFrmMain;
    db::DataSet master, lines;
    master.createInMemory({{"F_Code", db::FieldType::Text}});
    lines.createInMemory({{"F_GoodName", db::FieldType::Text}});
    QStringList seen;
    auto expectDesigner = [&](const QString &variables) {
        prompts.answerDialog([&, variables](QDialog *d) {
            auto *w = qobject_cast<DesignerWindow *>(d);
            EXPECT_NE(nullptr, w);
            if (!w)
                return int(QDialog::Rejected);
            QStringList names;
            for (const auto &v : w->model()->tpl().variables)
                names << v.name;
            EXPECT_EQ(variables, names.join(','));
            // A template that does not exist yet starts from the bound data.
            QStringList texts;
            for (const auto &b : w->model()->page().bands)
                for (const auto &o : b.objects)
                    texts << o.text;
            seen << texts.filter("F_").join(' ');
            return int(QDialog::Rejected);
        });
    };
    expectDesigner("PageMaxRow,sCurKHname");
    dmData->DesignDocument("frNoSuchDoc", &master, &lines, 0);
    expectDesigner("sCurKHname,memoDate");
    dmData->DesignList("frNoSuchList", &master, TListVariables::CompanyAndDate);
    ASSERT_EQ(2, seen.size());
    EXPECT_TRUE(seen[0].contains("[frxDD.\"F_GoodName\"]")) << seen[0].toStdString();
    EXPECT_TRUE(seen[1].contains("<frxDM.\"F_Code\">")) << seen[1].toStdString();
}
