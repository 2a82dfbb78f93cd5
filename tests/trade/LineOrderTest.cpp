#include "DocumentFormTest.h"

#include "trade/FrmInCaiGouDeptGl.h"

#include "basedata/DlgGoodXz.h"
#include "core/ReportServices.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The order of a receipt's lines as the clerk enters them, and where a new goods lands.
class LineOrderTest : public DocumentFormTest<TFrmInCaiGouDeptGl> {
protected:
    void SetUp() override {
        DocumentFormTest::SetUp();
        db::exec("insert into t_goods(F_Code,F_Name,F_Unit,F_EnterPrice,F_Barcode,F_Flag) values"
                 "('G004','弹簧垫圈','个',0.1,'6901004',0),('G005','蝶形螺母','个',0.8,'',0)");
    }

    // 货品资料: the picker takes the goods of the code, as a double-click on its row does.
    void pick(const QString &code) {
        prompts.answerDialog([code](QDialog *dialog) {
            auto *picker = qobject_cast<TDlgGoodXz *>(dialog);
            if (!picker)
                return int(QDialog::Rejected);
            picker->findChild<QPushButton *>("BitBtn3")->click();
            EXPECT_TRUE(picker->QryTable->locate("F_Code", code)) << code.toStdString();
            picker->findChild<QPushButton *>("BitBtn1")->click();
            return int(QDialog::Accepted);
        });
        form->findChild<QAction *>("N5")->trigger();
    }
    QStringList goodsOnScreen() { return column(lines, "F_GoodCode"); }
};

// Neither the goods codes nor the quantities are in the order of entry, so no index the lines
// may be read by gives that order by chance.
TEST_F(LineOrderTest, EnteredOrderIsKeptOnSaveReopenEditAndInPrint) {
    ASSERT_TRUE(installTemplates({"frCaigouInDept"}));
    registerReportFunctions();
    enterDocument("宏达五金厂", {{"G002", 10}, {"G001", 3}, {"G004", 6}});
    click("tbSave");
    const QStringList entered{"G002", "G001", "G004"};
    EXPECT_EQ(goodsOnScreen(), entered);

    openForm();
    EXPECT_EQ(goodsOnScreen(), entered) << "reopened";

    prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    click("tbPrint");
    ASSERT_EQ(TdmData::frxReport1().pages().count(), 1);
    const QStringList printed = TdmData::frxReport1().pages().pages[0].texts();
    const qsizetype first = printed.indexOf("平垫圈"), second = printed.indexOf("六角螺栓"),
                    third = printed.indexOf("弹簧垫圈");
    ASSERT_GE(first, 0);
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    // A goods added while the document is changed comes after the saved ones.
    click("tbEdit");
    lines->last();
    QTest::keyClick(grid, Qt::Key_F9);
    typeCell("F_GoodCode", "G005");
    typeCell("F_Amount", 1);
    click("tbSave");
    openForm();
    EXPECT_EQ(goodsOnScreen(), (QStringList{"G002", "G001", "G004", "G005"}));
}

// A picked, scanned or added goods fills the empty line the clerk stands on, or the empty line
// that ends the document; an empty line is never left between goods.
TEST_F(LineOrderTest, NewGoodsFillTheEmptyLineTheClerkIsOn) {
    session().BarcodeInput = true;
    openForm();
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    pick("G002");
    EXPECT_EQ(goodsOnScreen(), QStringList{"G002"}) << "the empty line of a new document";

    typeCell("F_Amount", 2); // Enter on the quantity opens the next line
    ASSERT_EQ(lines->recordCount(), 2);
    pick("G001");
    EXPECT_EQ(goodsOnScreen(), (QStringList{"G002", "G001"}));

    // Back on the first line: the next goods goes into the empty line at the end, not below it.
    QTest::keyClick(grid, Qt::Key_F9);
    ASSERT_EQ(lines->recordCount(), 3);
    lines->first();
    pick("G004");
    EXPECT_EQ(goodsOnScreen(), (QStringList{"G002", "G001", "G004"}));

    // 增行 on an empty line adds no second one.
    QTest::keyClick(grid, Qt::Key_F9);
    QTest::keyClick(grid, Qt::Key_F9);
    EXPECT_EQ(goodsOnScreen(), (QStringList{"G002", "G001", "G004", ""}));
    lines->first();
    auto *tm = w<QLineEdit>("edtTM");
    tm->setText("6901004");
    QTest::keyClick(tm, Qt::Key_Return);
    EXPECT_EQ(goodsOnScreen(), (QStringList{"G002", "G001", "G004", "G004"})) << "scanned";

    // An empty line the clerk made in the middle takes the goods picked there.
    lines->moveTo(1);
    lines->edit();
    lines->setValue("F_GoodCode", QString());
    lines->post();
    pick("G005");
    EXPECT_EQ(goodsOnScreen(), (QStringList{"G002", "G005", "G004", "G004"}));

    click("tbSave");
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", todayNumber(1)}}), 4);
}

} // namespace
