/*
 * Runs the Excel import wizard from the chosen file to the written tables, with scripted answers
 * in place of an operator. A lambda queued through prompts.answerDialog gets the open dialog,
 * clicks through it and returns its result, so it must be queued before ImportFromExcel or the
 * menu action opens the wizard. Button4 is the forward button, and WizardStep, a variable outside
 * the dialog, tells the step reached: 0 file, 1 sheet, 2 mapping, 3 preview. Checks inside the
 * lambda look at the live dialog; those after the call read what is left in the database.
 */
#include "core/CoreFixture.h"

#include "basedata/BackgroundWork.h"
#include "basedata/ExcelImport.h"
#include "basedata/FrmExcelImport.h"
#include "basedata/ImportWorkbooks.h"
#include "basedata/RegisterActions.h"
#include "core/ActionRegistry.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <xlsxwriter.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

class ExcelImportWizard : public CoreTest {
protected:
    // Clients on the second sheet of an .xlsx, with a blank row between them.
    QString writeClients() {
        const QString path = dataFolder() + "客户.xlsx";
        lxw_workbook *book = workbook_new(path.toUtf8().constData());
        // This first sheet stays empty, so a test has to pick index 1 in the sheet list to reach
        // the clients.
        workbook_add_worksheet(book, "说明");
        lxw_worksheet *sheet = workbook_add_worksheet(book, "客户");
        const char *titles[] = {"编号", "名称", "电话"};
        for (lxw_col_t c = 0; c < 3; ++c)
            worksheet_write_string(sheet, 0, c, titles[c], nullptr);
        worksheet_write_string(sheet, 1, 0, "K1", nullptr);
        worksheet_write_string(sheet, 1, 1, "华联超市", nullptr);
        // The phone is a number cell, not text, so the import has to turn it into plain digits
        // without a decimal part.
        worksheet_write_number(sheet, 1, 2, 55667788, nullptr);
        // Indexes count from 0 and index 2 is never written: Excel row 3 is blank, K2 stands in
        // Excel row 4 and K3 in row 5.
        worksheet_write_string(sheet, 3, 0, "K2", nullptr);
        worksheet_write_string(sheet, 3, 1, "宏远贸易", nullptr);
        worksheet_write_string(sheet, 4, 0, "K3", nullptr);
        worksheet_write_string(sheet, 4, 1, "鑫达电子", nullptr);
        // Closing writes the file and frees the book, so the pointer must not be used afterwards.
        // An ASSERT would not compile here, because the method returns a value.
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
        // Select only adds to a selection, so the old one has to be cleared first. The Rows flag
        // widens the index in column 0 to its whole row.
        g->selectionModel()->clearSelection();
        for (int r : rows)
            g->selectionModel()->select(g->model()->index(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// The operator goes through the pages: a missing file keeps page 0, the mapping page leaves the
// columns this sheet lacks unmapped and says so, the preview is batch-filled and a row deleted,
// and 完成 writes the clients, says how many, and runs the clean-up.
TEST_F(ExcelImportWizard, ClientsFromAnXlsxWorkbook) {
    const QString path = writeClients();
    // This row with empty code and name is bait for the clean-up: the query at the end no longer
    // finds it.
    sql("insert into t_client(F_Code, F_Name, F_operFlag) values('', '', 1)");
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        // isVisibleTo asks whether the panel would show if the dialog did, so the check does not
        // depend on the window being on screen.
        EXPECT_FALSE(f.pDepot->isVisibleTo(&f));
        EXPECT_TRUE(f.edtSamplePath->text().endsWith("samples/sample2.xls"));
        EXPECT_FALSE(f.Button3->isEnabled());
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "请选择要导入的excel源文件！");
        EXPECT_EQ(WizardStep, 0);
        // A damaged .xls (it makes FreeXL read past its buffers) is refused as damaged.
        const QString damaged =
            QStringLiteral(DEPOT_SOURCE_DIR "/tests/platform/excel/fixtures/damaged.xls");
        f.edtXlsFileName->setText(damaged);
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "文件过大或已损坏，无法读取：" + damaged);
        EXPECT_EQ(WizardStep, 0);

        // The blanks around the path are deliberate: the wizard has to drop them before it opens
        // the file.
        f.edtXlsFileName->setText(" " + path + " ");
        f.Button4->click();
        EXPECT_EQ(f.PageControl1->currentIndex(), 1);
        EXPECT_TRUE(f.Button3->isEnabled());
        EXPECT_EQ(f.ComboBox1->count(), 2);
        // Qt sends activated only for a choice made by the user, so the test emits it itself to
        // pick the second sheet.
        Q_EMIT f.ComboBox1->activated(1);
        // Four records stand for Excel rows 2 to 5: the raw sheet view still counts the blank row
        // that the preview drops later.
        EXPECT_EQ(f.QryTable1->recordCount(), 4);

        // Earlier messages are dropped so that the empty list checked below proves that neither of
        // the next two steps raised one.
        prompts.clear();
        f.Button4->click();
        EXPECT_EQ(f.DBGridEh2->column(0).title, "源字段名");
        EXPECT_EQ(f.DBGridEh2->column(1).pickList, (QStringList{"编号", "名称", "电话"}));
        EXPECT_TRUE(f.lblUnmapped->isVisibleTo(&f));
        EXPECT_TRUE(f.lblUnmapped->text().contains("类别、联系人、手机"))
            << f.lblUnmapped->text().toStdString();
        f.Button4->click();
        EXPECT_TRUE(prompts.messages().isEmpty());
        EXPECT_EQ(f.Button4->text(), "完成");
        // The blank row between the clients carries nothing and is left out.
        EXPECT_EQ(f.QryTable3->recordCount(), 3);
        // The number cell arrives as the text 55667788.
        EXPECT_EQ(f.QryTable3->valueAt(0, "F_Phone").toString(), "55667788");
        // RowField holds the Excel row number with the titles as row 1. K2 is record 1 of the
        // preview but came from row 4, so dropping the blank row does not shift the numbers.
        EXPECT_EQ(f.QryTable3->valueAt(1, excelimport::RowField).toInt(), 4);

        // No row is selected yet, so the batch fill refuses and asks for a selection.
        f.N1->trigger();
        EXPECT_EQ(prompts.lastMessage(),
                  "请选中要更新的行，前面的固定行显示为箭头，\n表示选中行！");
        // The batch fill writes into the grid's current column, so F_Type has to be made current
        // before N1 runs.
        f.DBGridEh3->setCurrentColumn(f.DBGridEh3->findColumn("F_Type"));
        selectRows(f.DBGridEh3, {0, 2});
        // The value dialog opens inside the trigger below, so its answer has to be queued first.
        prompts.answerDialog([](QDialog *d) {
            d->findChild<QLineEdit *>("edtCurValue")->setText("零售");
            return int(QDialog::Accepted);
        });
        f.N1->trigger();
        EXPECT_EQ(f.QryTable3->valueAt(0, "F_Type").toString(), "零售");
        // Record 1 was not selected and stays null, which differs from an empty text.
        EXPECT_TRUE(f.QryTable3->valueAt(1, "F_Type").isNull());
        EXPECT_EQ(f.QryTable3->valueAt(2, "F_Type").toString(), "零售");

        // Record 1 is K2. Once it is deleted K1 and K3 remain, which is why the finish reports 2
        // rows.
        selectRows(f.DBGridEh3, {1});
        prompts.answerYes();
        f.N2->trigger();
        EXPECT_EQ(prompts.lastMessage(), "真的要删除当前选中的多行数据吗？");
        EXPECT_EQ(f.QryTable3->recordCount(), 2);

        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "导入非常成功，共导入 2 行，请检查资料表核对！");
        return f.result();
    });
    ImportFromExcel(nullptr, TImportKind::Clients);
    // No answer may be left over: had the wizard not opened, its lambda and the checks in it would
    // never have run.
    EXPECT_FALSE(prompts.pendingAnswers());
    // coalesce is needed because a null category would make the whole concatenated text null in
    // SQL.
    EXPECT_EQ(column("select F_Code || '/' || F_Name || '/' || coalesce(F_Type, '') || '/' || "
                     "F_operFlag || '/' || F_useFlag from t_client order by F_Code"),
              (QStringList{"K1/华联超市/零售/1/0", "K3/鑫达电子/零售/1/0"}));
}

// 导入货品资料 opens the wizard for goods: the sample workbook goes in with its opening stock
// in the first depot offered; a finish that fails stays on the preview and a second 完成 writes
// every goods once.
TEST_F(ExcelImportWizard, GoodsFromTheSampleWorkbookThroughTheMenu) {
    // The depots are replaced so that the list offers just these two. 002 goes in first, so 一号库
    // being preselected shows that insertion order does not decide.
    sql("delete from T_depot");
    sql("insert into T_depot(F_Code, F_Name, F_Flag) values('002', '二号库', 0), "
        "('001', '一号库', 0)");
    // A temp trigger lives in this database connection alone. It aborts the insert of SP0003, the
    // third goods, so the import breaks off partway.
    sql("create temp trigger refuse_sp3 before insert on t_goods when new.F_Code = 'SP0003' "
        "begin select raise(abort, 'refused'); end");
    // The actions have to be registered before number 106 can be made visible and opened.
    registerBasedataActions();
    actions::setVisible(106, true);
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        EXPECT_EQ(f.ImportKind, TImportKind::Goods);
        EXPECT_EQ(f.cbbDepot->currentText(), "一号库");
        f.edtXlsFileName->setText(sample("sample1.xls"));
        // Three clicks lead from the file through sheet and mapping to the preview, taking the
        // first sheet and the automatic mapping as they come.
        for (int i = 0; i < 3; ++i)
            f.Button4->click();
        EXPECT_EQ(f.QryTable3->recordCount(), 5);
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "导入失败，请联系管理人员.....");
        EXPECT_EQ(WizardStep, 3);
        EXPECT_EQ(f.PageControl1->currentIndex(), 3);
        // With the trigger gone the same preview can be finished, without reading the file again.
        sql("drop trigger refuse_sp3");
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "导入非常成功，共导入 5 行，请检查资料表核对！");
        return f.result();
    });
    actions::open(106, nullptr);
    // Had the failed try left anything behind, SP0001 or SP0002 would appear here twice.
    EXPECT_EQ(column("select F_GoodCode || '/' || F_Depot || '/' || F_Amount from t_begDept "
                     "order by F_GoodCode"),
              (QStringList{"SP0001/一号库/12.0", "SP0002/一号库/6.0", "SP0003/一号库/200.0",
                           "SP0004/一号库/1500.0", "SP0005/一号库/80.0"}));
    EXPECT_EQ(column("select F_Name || '/' || F_Type || '/' || F_RQ1 || '/' || F_RQ2 from t_goods "
                     "where F_Code = 'SP0001'"),
              QStringList{"联想扬天M4000台式机/\\\\电脑\\台式机/2026-01-01/1900-08-14"});
}

// Some rows refused: 完成 counts the rows that went in and lists the others, with their row
// numbers and reasons, in a list the operator can copy; the rest are written.
TEST_F(ExcelImportWizard, APartialImportListsTheRefusedRowsToCopy) {
    // The workbook has opening quantities, and these need a depot. The only one there is gets used
    // without the test choosing it.
    sql("insert into T_depot(F_Code, F_Name, F_Flag) values('001', '总仓', 0)");
    // The titles are Excel row 1. G2 in row 3 has a price that is no number and row 4 has no code,
    // while G1 and G4 can go in.
    const QString file = writeWorkbook(dataFolder() + "货品", BookFormat::Xls,
                                       {{"货品编号", "货品名称", "进货价", "期初数量"},
                                        {"G1", "甲", "2", "1"},
                                        {"G2", "乙", "十二元", "1"},
                                        {"", "丙", "1", ""},
                                        {"G4", "丁", "1", ""}});
    // Declared outside the lambdas because the texts are compared after both dialogs have closed.
    QString listed, copied;
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        f.edtXlsFileName->setText(file);
        for (int i = 0; i < 3; ++i)
            f.Button4->click();
        EXPECT_EQ(f.QryTable3->recordCount(), 4);
        // The problem is noted while the preview is built, before anything is written, and the row
        // stays in the preview with it.
        EXPECT_EQ(f.QryTable3->valueAt(1, excelimport::ProblemField).toString(),
                  "进货价：“十二元”不是数字");
        // Queued from inside the running wizard, since the result dialog opens during the next
        // click on Button4.
        prompts.answerDialog([&](QDialog *result) {
            EXPECT_EQ(result->windowTitle(), "导入结果");
            EXPECT_EQ(result->findChild<QLabel *>("lblSummary")->text(),
                      "已导入 2 行，以下 2 行没有导入：");
            listed = result->findChild<QPlainTextEdit *>("memRefused")->toPlainText();
            result->findChild<QPushButton *>("btnCopy")->click();
            copied = QApplication::clipboard()->text();
            result->findChild<QPushButton *>("btnOk")->click();
            return result->result();
        });
        f.Button4->click();
        return f.result();
    });
    ImportFromExcel(nullptr, TImportKind::Goods);
    EXPECT_EQ(listed, "第3行：进货价：“十二元”不是数字\n第4行：货品编号不能为空");
    EXPECT_EQ(copied, "已导入 2 行，以下 2 行没有导入：\n" + listed);
    // G4 comes after both refused rows, so a refused row does not stop those behind it.
    EXPECT_EQ(column("select F_Code from t_goods order by F_Code"), (QStringList{"G1", "G4"}));
}

// Before any preview the mapping page names what is missing: a column a row cannot do without,
// and, for opening stock, a depot (none in the file, or none chosen).
TEST_F(ExcelImportWizard, TheMappingPageNamesWhatIsMissing) {
    // For goods the title 编号 is not matched to the code column by itself, so F_Code starts out
    // unmapped.
    const QString file = writeWorkbook(dataFolder() + "货品", BookFormat::Xlsx,
                                       {{"编号", "货品名称", "期初数量"}, {"G1", "甲", "5"}});
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        EXPECT_EQ(f.cbbDepot->count(), 0);
        f.edtXlsFileName->setText(file);
        f.Button4->click();
        f.Button4->click();
        f.Button4->click();
        // The checks come one per click in a fixed order: required columns, then whether any depot
        // exists, then whether one is chosen.
        EXPECT_EQ(prompts.lastMessage(),
                  "以下字段必须对应Excel中的列，请在“对应的Excel字段”中选择：货品编号");
        EXPECT_EQ(WizardStep, 2);
        EXPECT_EQ(f.PageControl1->currentIndex(), 2);
        // locate moves to the record that setValue then changes, so its success is checked before
        // the mapping is written.
        EXPECT_TRUE(f.QryTable2->locate("S_Field", "F_Code", true));
        f.QryTable2->setValue("F_field", "编号");
        f.QryTable2->post();
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(),
                  "系统中还没有仓库，期初库存无法导入：请先在“仓库资料”中建立仓库；或把“期初数量”"
                  "的对应字段清为空白，只导入货品。");
        EXPECT_EQ(WizardStep, 2);
        // The depot is added while the wizard is open. The next message differs, so the check
        // looks at the database afresh on each try.
        sql("insert into T_depot(F_Code, F_Name, F_Flag) values('001', '总仓', 0)");
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "请选择期初仓库！");
        f.cbbDepot->setEditText("总仓");
        f.Button4->click();
        EXPECT_EQ(WizardStep, 3);
        EXPECT_EQ(f.QryTable3->recordCount(), 1);
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "导入非常成功，共导入 1 行，请检查资料表核对！");
        return f.result();
    });
    ImportFromExcel(nullptr, TImportKind::Goods);
    EXPECT_EQ(column("select F_Depot || '/' || F_GoodCode || '/' || F_Amount from t_begDept"),
              QStringList{"总仓/G1/5.0"});
}

// Reading the workbook and building the preview run off the screen thread and can be stopped:
// the wizard then stays where it was, and nothing is said.
TEST_F(ExcelImportWizard, ReadingAndThePreviewCanBeStopped) {
    const QString path = writeClients();
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        // Presses the stop button as soon as the background work reports its start. The connection
        // must be removed before a step that is meant to finish, or that step would be stopped
        // too.
        auto stopAtOnce = [&f] {
            return QObject::connect(f.work(), &TBackgroundWork::started, f.btnStop,
                                    &QPushButton::click);
        };
        f.edtXlsFileName->setText(path);
        QMetaObject::Connection stop = stopAtOnce();
        f.Button4->click();
        EXPECT_EQ(WizardStep, 0);
        EXPECT_EQ(f.PageControl1->currentIndex(), 0);
        // A stopped read leaves no sheets behind, not even part of the list.
        EXPECT_EQ(f.ComboBox1->count(), 0);
        QObject::disconnect(stop);
        f.Button4->click();
        Q_EMIT f.ComboBox1->activated(1);
        f.Button4->click();
        EXPECT_EQ(WizardStep, 2);
        stop = stopAtOnce();
        f.Button4->click();
        EXPECT_EQ(WizardStep, 2);
        EXPECT_EQ(f.PageControl1->currentIndex(), 2);
        // The forward button has to be usable again after a stop, because the same step is tried
        // once more below.
        EXPECT_TRUE(f.Button4->isEnabled());
        QObject::disconnect(stop);
        f.Button4->click();
        EXPECT_EQ(WizardStep, 3);
        EXPECT_EQ(f.QryTable3->recordCount(), 3);
        // The wizard is given up with a full preview, so the count of 0 at the end shows that a
        // preview alone writes nothing.
        return int(QDialog::Rejected);
    });
    ImportFromExcel(nullptr, TImportKind::Clients);
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join('\n').toStdString();
    EXPECT_EQ(db::scalar("select count(*) from t_client").toInt(), 0);
}

// A sheet without rows gives an empty preview; 完成 says that nothing was imported.
TEST_F(ExcelImportWizard, AnEmptyPreviewSaysNothingWasImported) {
    // The sheet has a title row and nothing below it, so the mapping still works but yields no
    // records.
    const QString file = writeWorkbook(dataFolder() + "空", BookFormat::Xls, {{"编号", "名称"}});
    prompts.answerDialog([&](QDialog *dialog) -> int {
        auto &f = *static_cast<TfrmExcelImport *>(dialog);
        f.edtXlsFileName->setText(file);
        for (int i = 0; i < 3; ++i)
            f.Button4->click();
        EXPECT_EQ(f.QryTable3->recordCount(), 0);
        f.Button4->click();
        EXPECT_EQ(prompts.lastMessage(), "没有可导入的数据，本次未导入任何资料！");
        return f.result();
    });
    ImportFromExcel(nullptr, TImportKind::Suppliers);
    EXPECT_EQ(db::scalar("select count(*) from t_client").toInt(), 0);
}

} // namespace
