#include "DocumentFormTest.h"
#include "ExcelLinesWorkbook.h"

#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

namespace {

// Document lines imported through Excel导入 of a document form.
class ExcelImportLinesTest : public DocumentFormTest<TDocumentForm> {
protected:
    ExcelImportLinesTest() {
        makeForm = [] { return new TFrmInCaiGouDeptGl; };
    }

    QString writeLines(const std::vector<std::map<QString, QString>> &rows) {
        return writeLineWorkbook(dataFolder() + "明细.xlsx", rows);
    }
    void importLines(const QString &path, TImportKind expectedKind) {
        importThroughWizard(prompts, path, expectedKind);
        click("sbExcel");
        EXPECT_FALSE(prompts.pendingAnswers());
    }
    // Goods, quantity, rate, amount and cost of the imported lines, in order.
    QStringList importedLines() {
        QStringList out;
        for (int i = 0; i < lines->recordCount(); ++i) {
            if (lines->valueAt(i, "F_GoodCode").toString().isEmpty())
                continue; // the empty line a new document starts with
            out << QStringList{lines->valueAt(i, "F_GoodCode").toString(),
                               lines->valueAt(i, "F_Code").toString(),
                               QString::number(lines->valueAt(i, "F_Amount").toDouble()),
                               QString::number(lines->valueAt(i, "F_Rate").toDouble()),
                               QString::number(lines->valueAt(i, "F_TotalPrice").toDouble()),
                               QString::number(lines->valueAt(i, "F_CBprice").toDouble())}
                       .join("/");
        }
        return out;
    }
};

// A purchase receipt takes the workbook's rate, 1 when the cell is empty, works out the amount
// when the cell is empty, and carries the cost of the final amount, also of an amount given;
// the lines are saved with the document.
TEST_F(ExcelImportLinesTest, PurchaseReceiptLinesCarryRateAmountAndCost) {
    const QString path = writeLines({
        {{"货品编号", "G001"}, {"货品名称", "六角螺栓"}, {"数量", "100"}, {"单价", "2.5"}},
        {{"货品编号", "G002"}, {"货品名称", "平垫圈"}, {"数量", "1000"}, {"折扣", "0.9"},
         {"单价", "0.2"}},
        {{"货品编号", "G001"}, {"货品名称", "六角螺栓"}, {"数量", "10"}, {"单价", "2.5"},
         {"金额", "20"}},
    });
    enterDocument("宏达五金厂", {});
    const QString number = text("edtCode");
    importLines(path, TImportKind::PurchaseReceiptLines);
    EXPECT_EQ(importedLines(),
              (QStringList{"G001/" + number + "/100/1/250/250",
                           "G002/" + number + "/1000/0.9/180/180",
                           "G001/" + number + "/10/1/20/20"}));
    click("tbSave");
    QStringList saved;
    db::Statement s("select F_GoodCode || '/' || F_Amount || '/' || F_TotalPrice || '/' || "
                    "F_CBprice from depotD where F_Code = :C order by F_ID",
                    {{"C", number}});
    while (s.next())
        saved << s.value(0).toString();
    EXPECT_EQ(saved, (QStringList{"G001/100.0/250.0/250.0", "G002/1000.0/180.0/180.0",
                                  "G001/10.0/20.0/20.0"}));
}

// A sales delivery's line cost is the stock's unit cost in the issuing depot.
TEST_F(ExcelImportLinesTest, SalesDeliveryLinesCostAtTheStocksUnitCost) {
    makeForm = [] { return new TFrmOutXiaoshouDeptGl; };
    openForm();
    db::exec("insert into t_client(F_Code, F_Name, F_useFlag, F_operFlag) "
             "values('C001', '华联超市', 0, 1)");
    db::exec("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, F_Price, F_totalPrice) "
             "values('总仓', 'G001', 500, 2, 1000)");
    const QString path = writeLines(
        {{{"货品编号", "G001"}, {"货品名称", "六角螺栓"}, {"数量", "10"}, {"单价", "3.5"}}});
    enterDocument("华联超市", {});
    importLines(path, TImportKind::SalesDeliveryLines);
    EXPECT_EQ(importedLines(), QStringList{"G001/" + text("edtCode") + "/10/1/35/20"});
}

} // namespace
