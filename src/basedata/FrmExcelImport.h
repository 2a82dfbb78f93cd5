#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class IDocumentSurface;
class QAction;
class QComboBox;
class QFrame;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;
namespace db {
class DataSet;
}
namespace excel {
class Workbook;
}
namespace grid {
class DataGrid;
}

// "Excel 数据导入": a four-page wizard that reads one sheet of a workbook, matches its columns to
// the target table's through cfg_import, previews the rows as they will be written, and writes
// suppliers, clients or goods, or appends the rows as lines of the document form that opened it.
class TfrmExcelImport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmExcelImport(QWidget *parent = nullptr);
    ~TfrmExcelImport() override;

    // Set by the caller before RunImport.
    int ImportKind = 0;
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
    QComboBox *ComboBox1, *cbbDepot;
    QFrame *pDepot;
    QProgressBar *ProgressBar1;
    grid::DataGrid *DBGridEh1, *DBGridEh2, *DBGridEh3;
    QMenu *PopupMenu1;
    QAction *N1, *N2;
    db::DataSet *QryTable1, *QryTable2, *QryTable3;

private:
    void showStep(int step);
    void enterStep(int step);
    bool openWorkbook();
    void loadSheet(int index);
    void enterMapping();
    void buildPreview();
    void finish();
    void openSample();
    void chooseFile();
    void batchFill();
    void deleteRows();

    std::unique_ptr<excel::Workbook> book_;
};

// The page step of the wizard, one for the whole program.
extern int WizardStep;
// The form reference of the wizard while it runs.
extern QPointer<TfrmExcelImport> frmExcelImport;

// The entry every caller uses: creates the wizard with the owner, places it, runs the import of
// the kind (into target for the document kinds) and frees it.
void ImportFromExcel(QWidget *owner, int kind, IDocumentSurface *target = nullptr);
