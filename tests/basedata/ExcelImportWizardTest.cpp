#include "core/CoreFixture.h"

#include "basedata/FrmExcelImport.h"
#include "basedata/RegisterActions.h"
#include "core/ActionRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <xlsxwriter.h>

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

class ExcelImportWizard : public CoreTest {
protected:
    // Clients on the second sheet of an .xlsx, with a blank row between them.
    QString writeClients() {
        const QString path = dataFolder() + "客户.xlsx";
        lxw_workbook *book = workbook_new(path.toUtf8().constData());
        workbook_add_worksheet(book, "说明");
        lxw_worksheet *sheet = workbook_add_worksheet(book, "客户");
        const char *titles[] = {"编号", "名称", "电话"};
        for (lxw_col_t c = 0; c < 3; ++c)
            worksheet_write_string(sheet, 0, c, titles[c], nullptr);
        worksheet_write_string(sheet, 1, 0, "K1", nullptr);
        worksheet_write_string(sheet, 1, 1, "华联超市", nullptr);
        worksheet_write_number(sheet, 1, 2, 55667788, nullptr);
        worksheet_write_string(sheet, 3, 0, "K2", nullptr);
        worksheet_write_string(sheet, 3, 1, "宏远贸易", nullptr);
        worksheet_write_string(sheet, 4, 0, "K3", nullptr);
        worksheet_write_string(sheet, 4, 1, "鑫达电子", nullptr);
        EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
        return path;
    }
    static QString sample(const char *name) {
        return QStringLiteral(DEPOT_SOURCE_DIR "/samples/") + name;
    }
    // Clears the mapping of every target column but the ones kept.
    static void keepMapped(TfrmExcelImport &f, const QStringList &kept) {
        db::DataSet &m = *f.QryTable2;
        for (m.first(); !m.eof(); m.next())
            if (!kept.contains(m.asString("S_Field"), Qt::CaseInsensitive)) {
                m.setValue("F_field", QString());
                m.post();
            }
    }
    static void selectRows(grid::DataGrid *g, const QList<int> &rows) {
        g->selectionModel()->clearSelection();
        for (int r : rows)
            g->selectionModel()->select(g->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The operator goes through the pages: a missing file keeps page 0, a sheet lacking a mapped
// column stops the preview, the mapping page reloads, the preview is batch-filled and a blank
// row deleted, and 完成 writes the clients and runs the clean-up.
TEST_F(ExcelImportWizard, ClientsFromAnXlsxWorkbook) {
    const QString path = writeClients();
    sql("insert into t_client(F_Code, F_Name, F_operFlag) values('', '', 1)");
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        EXPECT_FALSE(f.pDepot->isVisibleTo(&f));
        EXPECT_TRUE(f.edtSamplePath->text().endsWith("samples/sample2.xls"));
        EXPECT_FALSE(f.Button3->isEnabled());
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "请选择要导入的excel源文件！");
        EXPECT_EQ(WizardStep, 0);
        // A damaged .xls (it makes FreeXL read past its buffers) is refused the same way.
        f.edtXlsFileName->setText(
            QStringLiteral(DEPOT_SOURCE_DIR "/tests/platform/excel/fixtures/damaged.xls"));
        f.Button4->click();
        EXPECT_EQ(prompts.messages(),
                  (QStringList{"请选择要导入的excel源文件！", "请选择要导入的excel源文件！"}));
        EXPECT_EQ(WizardStep, 0);

        f.edtXlsFileName->setText(" " + path + " ");
        f.Button4->click();
        EXPECT_EQ(f.PageControl1->currentIndex(), 1);
        EXPECT_TRUE(f.Button3->isEnabled());
        EXPECT_EQ(f.ComboBox1->count(), 2);
        Q_EMIT f.ComboBox1->activated(1);
        EXPECT_EQ(f.QryTable1->recordCount(), 4);

        f.Button4->click();
        EXPECT_EQ(f.DBGridEh2->column(0).title, "源字段名");
        EXPECT_EQ(f.DBGridEh2->column(1).pickList, (QStringList{"编号", "名称", "电话"}));
        f.Button4->click(); // the stored mapping names columns this sheet lacks
        EXPECT_EQ(prompts.lastMessage(), "字段“类别”出错，导入失败！");
        EXPECT_EQ(f.Button4->text(), "完成");
        EXPECT_EQ(f.QryTable3->recordCount(), 0);

        f.Button3->click();
        keepMapped(f, {"F_Code", "F_Name", "F_Phone"});
        f.Button4->click();
        EXPECT_EQ(f.QryTable3->recordCount(), 4);
        EXPECT_EQ(f.QryTable3->valueAt(0, "F_Phone").toString(), "55667788");

        f.N1->trigger();
        EXPECT_EQ(prompts.lastMessage(), "请选中要更新的行，前面的固定行显示为箭头，\n表示选中行！");
        f.DBGridEh3->setCurrentColumn(f.DBGridEh3->findColumn("F_Type"));
        selectRows(f.DBGridEh3, {0, 2});
        prompts.answerDialog([](QDialog *d) {
            d->findChild<QLineEdit *>("edtCurValue")->setText("零售");
            return int(QDialog::Accepted);
        });
        f.N1->trigger();
        EXPECT_EQ(f.QryTable3->valueAt(0, "F_Type").toString(), "零售");
        EXPECT_TRUE(f.QryTable3->valueAt(1, "F_Type").isNull());
        EXPECT_EQ(f.QryTable3->valueAt(2, "F_Type").toString(), "零售");

        selectRows(f.DBGridEh3, {1});
        prompts.answerYes();
        f.N2->trigger();
        EXPECT_EQ(prompts.lastMessage(), "真的要删除当前选中的多行数据吗？");
        EXPECT_EQ(f.QryTable3->recordCount(), 3);

        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "导入非常成功，请检查资料表核对！");
        return f.result();
    });
    ImportFromExcel(nullptr, 1);
    EXPECT_FALSE(prompts.pendingAnswers());
    EXPECT_EQ(column("select F_Code || '/' || F_Name || '/' || coalesce(F_Type, '') || '/' || "
                     "F_operFlag || '/' || F_useFlag from t_client order by F_Code"),
              (QStringList{"K1/华联超市/零售/1/0", "K2/宏远贸易/零售/1/0", "K3/鑫达电子//1/0"}));
}

// 导入货品资料 opens the wizard for goods: the sample workbook goes in with its opening stock
// in the first depot offered; a finish that fails stays on the preview and a second 完成 writes
// every goods once.
TEST_F(ExcelImportWizard, GoodsFromTheSampleWorkbookThroughTheMenu) {
    sql("delete from T_depot");
    sql("insert into T_depot(F_Code, F_Name, F_Flag) values('002', '二号库', 0), "
        "('001', '一号库', 0)");
    sql("create temp trigger refuse_sp3 before insert on t_goods when new.F_Code = 'SP0003' "
        "begin select raise(abort, 'refused'); end");
    registerBasedataActions();
    actions::setVisible(106, true);
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        EXPECT_EQ(f.ImportKind, 2);
        EXPECT_EQ(f.cbbDepot->currentText(), "一号库");
        f.edtXlsFileName->setText(sample("sample1.xls"));
        for (int i = 0; i < 3; ++i)
            f.Button4->click();
        EXPECT_EQ(f.QryTable3->recordCount(), 5);
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "导入失败，请联系管理人员.....");
        EXPECT_EQ(WizardStep, 3);
        EXPECT_EQ(f.PageControl1->currentIndex(), 3);
        sql("drop trigger refuse_sp3");
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "导入非常成功，请检查资料表核对！");
        return f.result();
    });
    actions::open(106, nullptr);
    EXPECT_EQ(column("select F_GoodCode || '/' || F_Depot || '/' || F_Amount from t_begDept "
                     "order by F_GoodCode"),
              (QStringList{"SP0001/一号库/12.0", "SP0002/一号库/6.0", "SP0003/一号库/200.0",
                           "SP0004/一号库/1500.0", "SP0005/一号库/80.0"}));
    EXPECT_EQ(column("select F_Name || '/' || F_Type || '/' || F_RQ1 || '/' || F_RQ2 from t_goods "
                     "where F_Code = 'SP0001'"),
              QStringList{"联想扬天M4000台式机/\\\\电脑\\台式机/2026-01-01/1900-08-14"});
}

// With every column unmapped the preview is empty; 完成 says that nothing was imported.
TEST_F(ExcelImportWizard, AnEmptyPreviewSaysNothingWasImported) {
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        f.edtXlsFileName->setText(sample("sample3.xls"));
        f.Button4->click();
        f.Button4->click();
        keepMapped(f, {});
        f.Button4->click();
        EXPECT_EQ(f.QryTable3->recordCount(), 0);
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "没有可导入的数据，本次未导入任何资料！");
        return f.result();
    });
    ImportFromExcel(nullptr, 0);
    EXPECT_EQ(db::scalar("select count(*) from t_client").toInt(), 0);
}

} // namespace
