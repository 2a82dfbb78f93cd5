#pragma once

#include "basedata/PickerKinds.h"
#include "platform/excel/Workbook.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class IDocumentSurface;
class TBackgroundWork;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
namespace db {
class DataSet;
}
namespace excelimport {
struct ImportPlan;
class RowRules;
struct FinishResult;
} // namespace excelimport
namespace grid {
class DataGrid;
}

// "Excel 数据导入": a four-page wizard that reads one sheet of a workbook, matches its columns to
// the target table's through cfg_import, previews the rows as they will be written (each row
// that cannot go in marked with the reason), and writes suppliers, clients or goods, or appends
// the rows as lines of the document form that opened it. The workbook is read and the preview
// built off the screen thread, with a progress bar and 取消.
class TfrmExcelImport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExcelImport(QWidget *parent = nullptr);
    ~TfrmExcelImport() override;

    // Set by the caller before RunImport.
    TImportKind ImportKind = TImportKind::Suppliers;
    // The document form whose lines a document kind appends to.
    IDocumentSurface *Target = nullptr;
    QString ImportTable;

    // Prepares the pages for the table and shows the wizard modally; on OK the import's
    // clean-up runs. Returns the modal result.
    int RunImport(const QString &tableName);

    // The page steps; "下一步" and "上一步" call these.
    void nextStep();
    void priorStep();

    QTabWidget *PageControl1;
    QLineEdit *edtSamplePath, *edtXlsFileName;
    QPushButton *Button1, *Button2, *Button3, *Button4, *Button5;
    // Stops the reading or the preview under way.
    QPushButton *btnStop;
    QComboBox *ComboBox1, *cbbDepot;
    QFrame *pDepot;
    // The mapped columns this sheet lacks, left unmapped for this run.
    QLabel *lblUnmapped;
    // How many preview rows there are and how many will not go in.
    QLabel *lblPreview;
    QProgressBar *ProgressBar1;
    grid::DataGrid *DBGridEh1, *DBGridEh2, *DBGridEh3;
    QMenu *PopupMenu1;
    QAction *N1, *N2;
    db::DataSet *QryTable1, *QryTable2, *QryTable3;

    // The work under way, for tests that stop it.
    TBackgroundWork *work() const { return work_; }

    void reject() override;

private:
    void showStep(int step);
    void enterStep(int step);
    bool openWorkbook();
    void loadSheet(int index);
    void showSheet(std::unique_ptr<db::DataSet> rows, std::shared_ptr<const excel::Sheet> sheet);
    void enterMapping();
    bool mappingReady();
    bool buildPreview();
    void finish();
    void showResult(const excelimport::FinishResult &result);
    // lblPreview := how many rows the preview holds and how many of them will not go in.
    void countPreview();
    void openSample();
    void chooseFile();
    void batchFill();
    void deleteRows();

    void setWorking(bool on);
    // Runs fill on the work's thread into a data set made there and handed to the screen thread,
    // the wizard's controls off meanwhile; null when the operator stopped it. ExcelError passes.
    std::unique_ptr<db::DataSet>
    rowsOffScreen(const std::function<void(db::DataSet &, const excel::ReadProgress &)> &fill);
    // Puts rows in member's place, shown by grid.
    void adopt(std::unique_ptr<db::DataSet> rows, db::DataSet *&member, grid::DataGrid *grid);

    std::unique_ptr<excel::Workbook> book_;
    std::shared_ptr<const excel::Sheet> sheet_;
    std::unique_ptr<excelimport::ImportPlan> plan_;
    std::unique_ptr<excelimport::RowRules> rules_;
    TBackgroundWork *work_;
};

// The page step of the wizard, one for the whole program.
extern int WizardStep;
// The form reference of the wizard while it runs.
extern QPointer<TfrmExcelImport> frmExcelImport;

// The entry every caller uses: creates the wizard with the owner, places it, runs the import of
// the kind (into target for the document kinds) and frees it.
void ImportFromExcel(QWidget *owner, TImportKind kind, IDocumentSurface *target = nullptr);
