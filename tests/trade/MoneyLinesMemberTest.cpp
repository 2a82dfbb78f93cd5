/*
 * One payment is taken through its whole life on the shared document template: typed cell by cell,
 * saved, audited and printed. The test checks the database after saving and auditing, and the
 * report's texts after printing. Steps build on each other: the audit needs the saved document,
 * and the print needs a template file written beforehand. The line total and the header's paid
 * amount are kept different throughout, so that one cannot pass for the other.
 */
#include "DocumentFormTest.h"
#include "MoneyLinesMember.h"

#include "core/RegisterReportFunctions.h"
#include "platform/report/Report.h"
#include "platform/report/ReportModel.h"
#include "platform/report/TemplateXml.h"

#include <QDir>
#include <QDoubleSpinBox>

namespace {

// The template on money lines: entered by Enter along the line, saved with the header's own
// amounts, audited and printed like any document.
class MoneyLinesMemberTest : public DocumentFormTest<TFrmTestPayment> {
protected:
    // The prefix, today's date and a counter padded to three digits, so 1 ends in 001.
    static QString number(int n) {
        return "FKD" + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    // A print of the payment: the partner and number above, one row per line.
    void writeTemplate() {
        using namespace report;
        // Builds one text object; the height is the same for all, so callers give only position
        // and width.
        auto text = [](const QString &name, const QString &t, double left, double width) {
            ReportObject o;
            o.name = name;
            o.text = t;
            o.left = left;
            o.width = width;
            o.height = 6;
            return o;
        };
        Template t;
        TemplatePage page;
        Band head;
        head.type = BandType::PageHeader;
        head.name = "PageHeader1";
        head.objects = {text("Partner", "供 应 商：[frxDM.\"F_Client\"]", 0, 80),
                        text("Number", "单据编号：[frxDM.\"F_Code\"]", 90, 80)};
        Band lines;
        // A detail band repeats for each row of its dataset, here once per payment line.
        lines.type = BandType::DetailData;
        lines.name = "DetailData1";
        lines.dataSet = "frxDD";
        lines.objects = {text("Code", "[frxDD.\"F_CGDCode\"]", 0, 60),
                         text("Amount", "[frxDD.\"F_TotalPrice\"]", 70, 40)};
        page.bands = {head, lines};
        t.pages = {page};
        // The folder must exist before saving, and the file name must match the description's
        // templateName, or tbPrint would not find this template.
        QDir().mkpath(dataFolder() + "Qr");
        ASSERT_TRUE(saveTemplate(dataFolder() + "Qr/frTestPayment.fr3", t));
    }
};

TEST_F(MoneyLinesMemberTest, MoneyLinesSaveAuditAndPrint) {
    // The receipts the lines settle.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice) values"
             "('CGD20260101001',1,1,'宏达五金厂',100),('CGD20260101002',1,1,'宏达五金厂',50)");
    EXPECT_FALSE(form->findChild<QWidget *>("cbbDepot")) << "no depot box";
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("宏达五金厂");
    EXPECT_TRUE(form->setHeaderValue(THeaderField::SettledAmount, 100)) << "its own amount box";
    EXPECT_DOUBLE_EQ(w<QDoubleSpinBox>("ceSKprice")->value(), 100);
    // Enter walks along the line and opens the next one after the memo.
    grid->setCurrentColumn(0);
    typeCell("F_CGDCode", "CGD20260101001");
    // Enter after the document number goes straight to the amount.
    EXPECT_EQ(grid->column(grid->currentColumn()).fieldName, "F_TotalPrice");
    typeCell("F_TotalPrice", 60);
    typeCell("F_Mem", "首付");
    // Leaving the memo opened the second line and put the cursor back in column 0, so the next
    // cells need no positioning.
    EXPECT_EQ(lines->recordCount(), 2);
    EXPECT_EQ(grid->currentColumn(), 0);
    typeCell("F_CGDCode", "CGD20260101002");
    typeCell("F_TotalPrice", 40.5);
    // The second line is saved without a memo, which is why its stored text below ends in a slash.
    click("tbSave");

    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    db::Statement h("select F_Code,F_Flag,F_OperFlag,F_Client,F_TotalPrice,F_SKprice,F_Maker,"
                    "F_CheckFlag from cashPayM");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), number(1));
    EXPECT_EQ(h.value(1).toInt(), -1);
    EXPECT_EQ(h.value(2).toInt(), -1);
    EXPECT_EQ(h.value(3).toString(), "宏达五金厂");
    // The header total is the sum of the lines, 60 + 40.5 = 100.5, while F_SKprice keeps the 100
    // entered in its own box. The difference of 0.5 raises no message.
    EXPECT_DOUBLE_EQ(h.value(4).toDouble(), 100.5);
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 100);
    EXPECT_EQ(h.value(6).toString(), "系统管理员");
    EXPECT_EQ(h.value(7).toInt(), 0);
    // Ordering by F_ID returns the lines as they were entered.
    db::Statement d("select F_Code,F_CGDCode,F_TotalPrice,F_Mem from cashPayD order by F_ID");
    QStringList stored;
    while (d.next())
        stored << QStringList{d.value(0).toString(), d.value(1).toString(),
                              QString::number(d.value(2).toDouble()), d.value(3).toString()}
                      .join("/");
    EXPECT_EQ(stored, (QStringList{number(1) + "/CGD20260101001/60/首付",
                                   number(1) + "/CGD20260101002/40.5/"}));
    EXPECT_EQ(days->recordCount(), 1);

    // The answer is queued before the click, because the question comes up while the click is
    // still being handled.
    prompts.answerYes();
    click("tbCheck");
    EXPECT_EQ(count("select F_CheckFlag from cashPayM"), 1)
        << prompts.messages().join("|").toStdString();
    EXPECT_EQ(w<QLabel>("Label22")->text(), "已审核");

    writeTemplate();
    registerReportFunctions();
    // The dialog is dismissed at once; the prepared pages stay in the shared report and are read
    // from there.
    prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
    click("tbPrint");
    const report::Report &r = TdmData::frxReport1();
    EXPECT_EQ(r.fileName(), dataFolder() + "Qr/frTestPayment.fr3");
    ASSERT_EQ(r.pages().count(), 1);
    const QStringList texts = r.pages().pages[0].texts();
    // Only presence is checked, so the order of texts on the page is free. The partner and number
    // texts show that field expressions inside a longer text were filled in.
    for (const QString &expected : {QString("供 应 商：宏达五金厂"), "单据编号：" + number(1),
                                    QString("CGD20260101001"), QString("CGD20260101002")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
}

} // namespace
