#include "DocumentFormTest.h"

#include "basedata/FrmExcelImport.h"
#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

#include <xlsxwriter.h>

namespace {

// Document lines imported through Excel导入 of a document form.
class ExcelImportLinesTest : public DocumentFormTest<TDocumentForm> {
protected:
    ExcelImportLinesTest() {
        makeForm = [] { return new TFrmInCaiGouDeptGl; };
    }

    // An .xlsx under every header the stored line mapping names, one row per map of header to
    // cell (a number when it reads as one).
    QString writeLines(const std::vector<std::map<QString, QString>> &rows) {
        const QString path = dataFolder() + "明细.xlsx";
        QStringList headers;
        db::Statement s("select F_field from cfg_import where F_tablename = 'depotD' and F_iFlag = 1");
        while (s.next())
            headers << s.value(0).toString();
        lxw_workbook *book = workbook_new(path.toUtf8().constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, "明细");
        for (int c = 0; c < headers.size(); ++c)
            worksheet_write_string(sheet, 0, lxw_col_t(c), headers[c].toUtf8().constData(), nullptr);
        for (size_t r = 0; r < rows.size(); ++r)
            for (const auto &[header, cell] : rows[r]) {
                const auto c = lxw_col_t(headers.indexOf(header));
                bool number = false;
                const double value = cell.toDouble(&number);
                if (number)
                    worksheet_write_number(sheet, lxw_row_t(r + 1), c, value, nullptr);
                else
                    worksheet_write_string(sheet, lxw_row_t(r + 1), c, cell.toUtf8().constData(),
                                           nullptr);
            }
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return path;
    }
    // Excel导入 with the workbook, through every page to 完成.
    void importLines(const QString &path, int expectedKind) {
        prompts.answerDialog([&](QDialog *dialog) -> int {
            auto &f = *static_cast<TfrmExcelImport *>(dialog);
            EXPECT_EQ(f.ImportKind, expectedKind);
            EXPECT_TRUE(f.edtSamplePath->text().endsWith("samples/sample10.xls"));
            f.edtXlsFileName->setText(path);
            for (int i = 0; i < 4; ++i)
                f.Button4->click();
            EXPECT_EQ(prompts.lastMessage(), "导入非常成功，请检查资料表核对！");
            return f.result();
        });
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
    importLines(path, 10);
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
    importLines(path, 21);
    EXPECT_EQ(importedLines(), QStringList{"G001/" + text("edtCode") + "/10/1/35/20"});
}

} // namespace
