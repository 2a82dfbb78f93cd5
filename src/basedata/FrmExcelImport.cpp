/*
 * Runs the import of an Excel sheet as a wizard of four pages: choosing the file, viewing a sheet,
 * mapping its columns, and a preview that can be edited. Each move goes through enterStep(), which
 * does the work of the page before showing it and falls back when that work is refused. Long reads
 * run on another thread through rowsOffScreen(), and adopt() then swaps the finished rows into a
 * grid. The mapping yields plan_ and rules_, which the preview and its rechecks share, and
 * finish() imports from the edited preview rows.
 */
#include "basedata/FrmExcelImport.h"

#include "basedata/BackgroundWork.h"
#include "basedata/DLGeditCurList.h"
#include "basedata/ExcelImport.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/excel/Workbook.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

// Steps 0 to 3 are the pages and 4 stands for the import itself. It is global and outlives the
// form, so RunImport() sets it back to 0 for each run.
int WizardStep = 0;
// Becomes null by itself when the wizard is destroyed.
QPointer<TfrmExcelImport> frmExcelImport;

namespace {

QLabel *label(const QString &text, QWidget *parent) {
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// A "说明" group of lines of text.
QGroupBox *notes(QWidget *parent, const QStringList &lines) {
    auto *box = new QGroupBox(QStringLiteral("说明"), parent);
    auto *v = new QVBoxLayout(box);
    for (const QString &line : lines)
        v->addWidget(label(line, box));
    return box;
}

// The SQL-wait cursor for as long as the guard lives.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    // Override cursors form a stack, so each one set needs exactly one restore. The destructor
    // gives that even when an exception leaves the scope.
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TfrmExcelImport::TfrmExcelImport(QWidget *parent)
    : QDialog(parent), QryTable1(new db::DataSet(this)), QryTable2(new db::DataSet(this)),
      QryTable3(new db::DataSet(this)) {
    setObjectName("frmExcelImport");
    setWindowTitle(QStringLiteral("Excel 数据导入"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QryTable1->setObjectName("QryTable1");
    QryTable2->setObjectName("QryTable2");
    QryTable3->setObjectName("QryTable3");
    resize(780, 580);
    auto *outer = new QVBoxLayout(this);
    PageControl1 = named<QTabWidget>(this, "PageControl1");
    outer->addWidget(PageControl1, 1);

    // Page 0: where the rows come from.
    auto *page0 = named<QWidget>(PageControl1, "TabSheet1");
    auto *v0 = new QVBoxLayout(page0);
    v0->addWidget(label(QStringLiteral("欢迎使用Kestrow数据导入向导"), page0));
    v0->addWidget(label(QStringLiteral("您可以参考以下模版来制做导入源文件"), page0));
    auto *sampleRow = new QHBoxLayout;
    edtSamplePath = named<QLineEdit>(page0, "edtSamplePath");
    // Read-only because RunImport() fills it with the sample that belongs to the kind of import.
    edtSamplePath->setReadOnly(true);
    Button1 = named<QPushButton>(page0, "Button1");
    Button1->setText(QStringLiteral("打开"));
    sampleRow->addWidget(edtSamplePath, 1);
    sampleRow->addWidget(Button1);
    v0->addLayout(sampleRow);
    v0->addWidget(label(QStringLiteral("请选择要导入的Excel源文件"), page0));
    auto *fileRow = new QHBoxLayout;
    edtXlsFileName = named<QLineEdit>(page0, "edtXlsFileName");
    Button2 = named<QPushButton>(page0, "Button2");
    Button2->setText(QStringLiteral("打开"));
    fileRow->addWidget(edtXlsFileName, 1);
    fileRow->addWidget(Button2);
    v0->addLayout(fileRow);
    v0->addStretch();
    PageControl1->addTab(page0, QStringLiteral(" 数据准备 "));

    // Page 1: the sheet.
    auto *page1 = named<QWidget>(PageControl1, "TabSheet2");
    auto *v1 = new QVBoxLayout(page1);
    auto *sheetRow = new QHBoxLayout;
    sheetRow->addWidget(label(QStringLiteral("请选择一个表名："), page1));
    ComboBox1 = named<QComboBox>(page1, "ComboBox1");
    ComboBox1->setEditable(false);
    sheetRow->addWidget(ComboBox1, 1);
    v1->addLayout(sheetRow);
    DBGridEh1 = named<grid::DataGrid>(page1, "DBGridEh1");
    DBGridEh1->setDataSet(QryTable1);
    DBGridEh1->setReadOnly(true);
    v1->addWidget(DBGridEh1, 1);
    v1->addWidget(label(QStringLiteral("以上是要导入的数据，请检查是否有误！"), page1));
    PageControl1->addTab(page1, QStringLiteral(" 源 文 件 "));

    // Page 2: the mapping, and the opening depot of a goods import.
    auto *page2 = named<QWidget>(PageControl1, "TabSheet3");
    auto *v2 = new QVBoxLayout(page2);
    DBGridEh2 = named<grid::DataGrid>(page2, "DBGridEh2");
    DBGridEh2->setDataSet(QryTable2);
    DBGridEh2->setReadOnly(false);
    v2->addWidget(DBGridEh2, 1);
    lblUnmapped = named<QLabel>(page2, "lblUnmapped");
    lblUnmapped->setWordWrap(true);
    lblUnmapped->hide();
    v2->addWidget(lblUnmapped);
    pDepot = named<QFrame>(page2, "pDepot");
    auto *depotRow = new QHBoxLayout(pDepot);
    depotRow->addWidget(
        label(QStringLiteral("导入货品资料时，指定期初仓库，默认导入初始库存到指定的仓库中"),
              pDepot),
        1);
    depotRow->addWidget(new QLabel(QStringLiteral("期初仓库："), pDepot));
    cbbDepot = named<QComboBox>(pDepot, "cbbDepot");
    cbbDepot->setEditable(true);
    depotRow->addWidget(cbbDepot);
    // Stays hidden unless RunImport() finds a goods import.
    pDepot->hide();
    v2->addWidget(pDepot);
    v2->addWidget(notes(page2, {QStringLiteral("源字段名"),
                                QStringLiteral("是指在本系统资料中显示的字段名称（中文）"),
                                QStringLiteral("对应的Excel字段"),
                                QStringLiteral("是指在Excel表格中显示的第一行名称（中文）"),
                                QStringLiteral("请从对应的Excel字段列表中选择相对应的项目来，"
                                               "匹配源字段；若没有对应的源字段，请把该源字段"
                                               "清为空白即可。")}));
    PageControl1->addTab(page2, QStringLiteral(" 对应字段 "));

    // Page 3: the preview.
    auto *page3 = named<QWidget>(PageControl1, "TabSheet4");
    auto *v3 = new QVBoxLayout(page3);
    DBGridEh3 = named<grid::DataGrid>(page3, "DBGridEh3");
    DBGridEh3->setDataSet(QryTable3);
    DBGridEh3->setReadOnly(false);
    DBGridEh3->setRowSelection(true);
    // With this policy a right click raises the signal connected below instead of a built-in menu.
    DBGridEh3->setContextMenuPolicy(Qt::CustomContextMenu);
    lblPreview = named<QLabel>(page3, "lblPreview");
    v3->addWidget(lblPreview);
    v3->addWidget(DBGridEh3, 1);
    v3->addWidget(notes(
        page3,
        {QStringLiteral("以上表格处于预览状态，未正式导入数据库中"),
         QStringLiteral("你可以在些表格中将各项补充完整"),
         QStringLiteral("要批量修改时，请先把鼠标移动在左边的固定列上，当鼠标变为黑箭头时，"
                        "再配合CTRL或SHIFT键"),
         QStringLiteral("来选择要修改的行，然后右键点击要修改的某列，在弹出的对话框中输入要修改的值"
                        "即可。"),
         QStringLiteral("对于不需要导入的行（系统中不允许导入空行，如果出现空行，可以选中空行），"
                        "然后删除。")}));
    PageControl1->addTab(page3, QStringLiteral(" 结果预览 "));

    PopupMenu1 = named<QMenu>(this, "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("批量修改当前所选列"));
    N1->setObjectName("N1");
    N2 = PopupMenu1->addAction(QStringLiteral("删除当前指定所选行"));
    N2->setObjectName("N2");
    connect(N1, &QAction::triggered, this, &TfrmExcelImport::batchFill);
    connect(N2, &QAction::triggered, this, &TfrmExcelImport::deleteRows);
    // The point arrives in the coordinates of the viewport, not of the grid frame, so it is the
    // viewport that maps it to the screen.
    connect(DBGridEh3, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { PopupMenu1->popup(DBGridEh3->viewport()->mapToGlobal(p)); });

    auto *progressRow = new QHBoxLayout;
    ProgressBar1 = named<QProgressBar>(this, "ProgressBar1");
    ProgressBar1->hide();
    btnStop = named<QPushButton>(this, "btnStop");
    btnStop->setText(QStringLiteral("取消"));
    btnStop->hide();
    progressRow->addWidget(ProgressBar1, 1);
    progressRow->addWidget(btnStop);
    outer->addLayout(progressRow);
    // The work gets a stop button of its own, because setWorking() disables Button5 along with the
    // other controls while a read is running.
    work_ = new TBackgroundWork(ProgressBar1, btnStop, this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Button3 = named<QPushButton>(this, "Button3");
    Button3->setText(QStringLiteral("上一步"));
    Button4 = named<QPushButton>(this, "Button4");
    Button4->setText(QStringLiteral("下一步"));
    Button5 = named<QPushButton>(this, "Button5");
    Button5->setText(QStringLiteral("取  消"));
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addWidget(Button5);
    outer->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TfrmExcelImport::openSample);
    connect(Button2, &QPushButton::clicked, this, &TfrmExcelImport::chooseFile);
    connect(Button3, &QPushButton::clicked, this, &TfrmExcelImport::priorStep);
    connect(Button4, &QPushButton::clicked, this, &TfrmExcelImport::nextStep);
    connect(Button5, &QPushButton::clicked, this, &QDialog::reject);
    // activated is raised by a choice of the operator only. When openWorkbook() fills the box and
    // sets its index, no second read of the sheet starts.
    connect(ComboBox1, &QComboBox::activated, this, &TfrmExcelImport::loadSheet);
    // A row with any value in the problem field is drawn red in all its columns. The hook reaches
    // the rows through the member at drawing time, so it keeps working after adopt() has put
    // another data set there.
    DBGridEh3->setCellStyleHook([this](int pos, int, grid::CellStyle &style) {
        if (!QryTable3->valueAt(pos, QString::fromLatin1(excelimport::ProblemField)).isNull())
            style.foreground = Qt::red;
    });
}

// Defined here, where the workbook, plan and rules types are complete and can be destroyed.
TfrmExcelImport::~TfrmExcelImport() = default;

// ImportKind has to be set before the call, since the sample, the depot box and the clean-up
// depend on it. The clean-up runs only after an accepted run, and that includes one that finish()
// closed because there were no rows.
int TfrmExcelImport::RunImport(const QString &tableName) {
    ImportTable = tableName;
    edtSamplePath->setText(session().ProgramFolder + QStringLiteral("samples/") +
                           excelimport::sampleOfKind(ImportKind));
    if (ImportKind == TImportKind::Goods) {
        pDepot->show();
        // The session's filter is placed between the condition and the ordering, so it must be
        // empty or carry on the where clause.
        dmData->FillCombo(QStringLiteral("select f_name from T_depot Where (F_flag = 0) ") +
                              session().DepotNameFilter + QStringLiteral(" order by F_code"),
                          cbbDepot);
        // The first depot is offered only when the box has no text yet; an empty depot list leaves
        // it blank.
        if (cbbDepot->currentText().trimmed().isEmpty() && cbbDepot->count() > 0)
            cbbDepot->setCurrentIndex(0);
    }
    WizardStep = 0;
    showStep(0);
    const int result = ui::services().execDialog(this);
    if (result == QDialog::Accepted)
        excelimport::CleanUp(ImportKind);
    return result;
}

// Only displays a page; WizardStep is the caller's concern. A step above 3 has no page and is
// ignored.
void TfrmExcelImport::showStep(int step) {
    if (step > 3)
        return;
    // Only the tab of the current step stays visible, so the operator cannot click past the checks
    // made in enterStep().
    for (int i = 0; i < PageControl1->count(); ++i)
        PageControl1->setTabVisible(i, i == step);
    PageControl1->setCurrentIndex(step);
    Button3->setEnabled(step > 0);
    Button4->setText(step == 3 ? QStringLiteral("完成") : QStringLiteral("下一步"));
}

// The counter moves before the checks of the new step, and enterStep() sets it back if they
// refuse. From the preview it goes from 3 to 4, which starts the import.
void TfrmExcelImport::nextStep() {
    ++WizardStep;
    enterStep(WizardStep);
}

// Going back repeats the work of the page returned to: from 2 to 1 the workbook is read again and
// its first sheet selected, and from 3 to 2 the mapping is opened again.
void TfrmExcelImport::priorStep() {
    if (WizardStep <= 0)
        return;
    --WizardStep;
    enterStep(WizardStep);
}

// On a refusal both the counter and the page return to the step before: 1 falls back to 0, and 3
// to 2. They must be set together, or the next press would enter the wrong step.
void TfrmExcelImport::enterStep(int step) {
    switch (step) {
    case 1:
        if (!openWorkbook()) {
            WizardStep = 0;
            showStep(0);
            return;
        }
        break;
    case 2:
        enterMapping();
        break;
    case 3:
        if (!buildPreview()) {
            WizardStep = 2;
            showStep(2);
            return;
        }
        break;
    case 4:
        // finish() either closes the dialog or returns to the preview itself, so no page is shown
        // here.
        finish();
        return;
    default:
        break;
    }
    showStep(step);
}

void TfrmExcelImport::reject() {
    // Closing while the workbook is read stops the reading first.
    if (work_->running()) {
        // The request to close is spent on the stop, and the window stays open until it is asked
        // again. rowsOffScreen() is still waiting for the work at this moment and uses the form
        // afterwards.
        work_->stop();
        return;
    }
    QDialog::reject();
}

// btnStop is left out of the list because it has to stay usable during the work.
void TfrmExcelImport::setWorking(bool on) {
    for (QWidget *w : std::initializer_list<QWidget *>{Button1, Button2, Button3, Button4, Button5,
                                                       ComboBox1, edtXlsFileName, DBGridEh1,
                                                       DBGridEh2, DBGridEh3, cbbDepot})
        w->setEnabled(!on);
    // The loop has just enabled every control, which is wrong for the back button on the first
    // page.
    if (!on)
        Button3->setEnabled(WizardStep > 0);
}

// Runs fill on a working thread over a new data set and hands the result back to the thread of the
// form. A null result means the work did not complete, and callers then keep what they have.
// Callers also catch excel::ExcelError around the call.
std::unique_ptr<db::DataSet> TfrmExcelImport::rowsOffScreen(
    const std::function<void(db::DataSet &, const excel::ReadProgress &)> &fill) {
    std::unique_ptr<db::DataSet> rows;
    QThread *screen = thread();
    setWorking(true);
    // The guard enables the controls again on every way out, an exception included.
    struct Done {
        TfrmExcelImport *form;
        ~Done() { form->setWorking(false); }
    } done{this};
    if (!work_->run([&](const excel::ReadProgress &progress) {
            // Created inside the work because a QObject belongs to the thread that makes it, and
            // only that thread may push it to another. It has no parent here, since an object with
            // a parent cannot be moved; adopt() gives it one.
            rows = std::make_unique<db::DataSet>();
            fill(*rows, progress);
            // Made on the work's thread, used on the screen's.
            rows->moveToThread(screen);
        }))
        return nullptr;
    return rows;
}

// Replaces the data set behind a grid. The member and the grid are switched before the old set is
// deleted, so the grid is not left pointing at a destroyed object. Handlers set on the old set do
// not carry over; buildPreview() therefore installs its own after this call.
void TfrmExcelImport::adopt(std::unique_ptr<db::DataSet> rows, db::DataSet *&member,
                            grid::DataGrid *grid) {
    rows->setParent(this);
    rows->setObjectName(member->objectName());
    db::DataSet *old = member;
    member = rows.release();
    grid->setDataSet(member);
    delete old;
}

// The book, the sheet and the rows stay local until the read has succeeded, so a failed or stopped
// read leaves the members as they were.
bool TfrmExcelImport::openWorkbook() {
    const QString file = edtXlsFileName->text().trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        ui::ShowMess(QStringLiteral("请选择要导入的excel源文件！"), ui::mkInformation);
        return false;
    }
    std::unique_ptr<excel::Workbook> book;
    auto sheet = std::make_shared<excel::Sheet>();
    std::unique_ptr<db::DataSet> rows;
    try {
        rows = rowsOffScreen([&](db::DataSet &into, const excel::ReadProgress &progress) {
            book = excel::Workbook::open(file, progress);
            // A workbook without sheets leaves the default empty sheet, which is loaded like any
            // other.
            if (!book->sheetNames().isEmpty())
                *sheet = book->sheet(0, progress);
            excelimport::loadSheet(*sheet, into);
        });
    } catch (const excel::ExcelError &) {
        ui::ShowMess(QStringLiteral("文件过大或已损坏，无法读取：") + file, ui::mkError);
        return false;
    }
    // The read did not complete; there is no error to report, so no message is shown.
    if (!rows)
        return false;
    book_ = std::move(book);
    // Filled in the order of the workbook, because loadSheet() uses the index of the box as the
    // index of the sheet.
    ComboBox1->clear();
    ComboBox1->addItems(book_->sheetNames());
    if (ComboBox1->count() > 0)
        ComboBox1->setCurrentIndex(0);
    showSheet(std::move(rows), std::move(sheet));
    return true;
}

void TfrmExcelImport::loadSheet(int index) {
    // Without an open workbook there is nothing to read, and a second read must not start while
    // one is running.
    if (!book_ || work_->running())
        return;
    auto sheet = std::make_shared<excel::Sheet>();
    std::unique_ptr<db::DataSet> rows;
    try {
        rows = rowsOffScreen([&](db::DataSet &into, const excel::ReadProgress &progress) {
            *sheet = book_->sheet(index, progress);
            excelimport::loadSheet(*sheet, into);
        });
    } catch (const excel::ExcelError &) {
        ui::ShowMess(QStringLiteral("工作表“") + ComboBox1->itemText(index) +
                         QStringLiteral("”过大或已损坏，无法读取！"),
                     ui::mkError);
        *sheet = excel::Sheet{};
        // A sheet that cannot be read is shown as empty, so the rows of the sheet chosen before do
        // not remain under its name.
        rows = std::make_unique<db::DataSet>();
        excelimport::loadSheet(*sheet, *rows);
    }
    if (rows)
        showSheet(std::move(rows), std::move(sheet));
}

void TfrmExcelImport::showSheet(std::unique_ptr<db::DataSet> rows,
                                std::shared_ptr<const excel::Sheet> sheet) {
    // The rows and sheet_ are replaced in the same call, since the grid shows the one while the
    // mapping and the preview read the other. The columns are rebuilt because each sheet has its
    // own fields.
    adopt(std::move(rows), QryTable1, DBGridEh1);
    sheet_ = std::move(sheet);
    DBGridEh1->clearColumns();
    for (const QString &name : QryTable1->fieldNames())
        DBGridEh1->addColumn(name, name, 75);
}

// Loads the mapping of the import table, then clears the entries whose column the chosen sheet
// does not have. Those names are listed under the grid, so the operator sees what will be left out
// and can pick another column.
void TfrmExcelImport::enterMapping() {
    excelimport::openMapping(ImportTable, *QryTable2);
    const QStringList columns = sheet_ ? excelimport::columnNames(*sheet_) : QStringList();
    const QStringList unmapped = excelimport::unmapMissingColumns(*QryTable2, columns);
    lblUnmapped->setText(
        QStringLiteral("所选工作表中没有以下列，本次不导入（可在“对应的Excel字段”中另选）：") +
        unmapped.join(QStringLiteral("、")));
    lblUnmapped->setVisible(!unmapped.isEmpty());
    grid::GridColumn caption("F_FieldName", QStringLiteral("源字段名"), 140);
    caption.readOnly = true;
    grid::GridColumn source("F_field", QStringLiteral("对应的Excel字段"), 160);
    // The choices are the column names of the current sheet; the caption beside them is fixed.
    source.pickList = columns;
    DBGridEh2->setColumns({caption, source});
}

// The checks of the mapping before the preview is built; each refusal is said and false
// returned, and the wizard stays on the mapping page.
bool TfrmExcelImport::mappingReady() {
    // A choice still being edited is not yet in the row. Posting it first lets the checks see it.
    if (QryTable2->editing())
        QryTable2->post();
    const QStringList missing = excelimport::missingRequired(ImportKind, *QryTable2);
    if (!missing.isEmpty()) {
        ui::ShowMess(QStringLiteral("以下字段必须对应Excel中的列，请在“对应的Excel字段”中选择：") +
                         missing.join(QStringLiteral("、")),
                     ui::mkInformation);
        return false;
    }
    const QStringList columns = sheet_ ? excelimport::columnNames(*sheet_) : QStringList();
    // Built as a local and moved into plan_ at the end, so a refusal on the way leaves the
    // existing plan and rules alone.
    auto plan = std::make_unique<excelimport::ImportPlan>(
        excelimport::ImportPlan::make(ImportKind, *QryTable2, columns));
    if (!plan->missingHeaders.isEmpty()) {
        ui::ShowMess(QStringLiteral("所选工作表中没有以下列，请重新选择：") +
                         plan->missingHeaders.join(QStringLiteral("、")),
                     ui::mkInformation);
        return false;
    }
    // Has to be set before the stored records are read, because that read receives the plan.
    plan->depot = cbbDepot->currentText().trimmed();
    excelimport::StoredRecords stored = excelimport::StoredRecords::read(*plan, dmData->ADOcnn());
    // A depot is demanded only for goods whose sheet really brings opening stock under this
    // mapping; a plain list of goods passes without one.
    if (ImportKind == TImportKind::Goods && sheet_ &&
        excelimport::holdsOpeningStock(*sheet_, *plan)) {
        // Asked before the check of the chosen depot: with no depot in the system, telling the
        // operator to choose one would lead nowhere.
        if (!stored.anyDepot) {
            ui::ShowMess(QStringLiteral("系统中还没有仓库，期初库存无法导入：请先在“仓库资料”中"
                                        "建立仓库；或把“期初数量”的对应字段清为空白，只导入货品。"),
                         ui::mkInformation);
            return false;
        }
        if (stored.depot.isEmpty()) {
            ui::ShowMess(QStringLiteral("请选择期初仓库！"), ui::mkInformation);
            cbbDepot->setFocus();
            return false;
        }
    }
    // Reached only when every check has passed. Plan and rules are replaced as a pair, because
    // recheckRow() uses both on the same row.
    plan_ = std::move(plan);
    rules_ = std::make_unique<excelimport::RowRules>(*plan_, std::move(stored));
    return true;
}

// Checks the mapping, builds the preview rows off the screen and prepares the grid for editing.
// False keeps the wizard on the mapping page.
bool TfrmExcelImport::buildPreview() {
    if (!mappingReady())
        return false;
    std::unique_ptr<db::DataSet> rows;
    try {
        rows = rowsOffScreen([&](db::DataSet &into, const excel::ReadProgress &progress) {
            // Without a sheet an empty one is used, so the preview simply has no rows.
            excelimport::BuildImportPreview(sheet_ ? *sheet_ : excel::Sheet{}, *plan_, *rules_,
                                            into, progress);
        });
    } catch (const excel::ExcelError &) {
    }
    // Rows are missing after a stopped read as well as after a read error, and both end here.
    if (!rows)
        return false;
    adopt(std::move(rows), QryTable3, DBGridEh3);
    // A change the operator makes in the preview is read again at once.
    QryTable3->beforePost = [this](db::DataSet &preview) {
        excelimport::recheckRow(preview, *plan_, *rules_);
    };
    // The recheck before the post has already renewed the problem field, so the count taken after
    // it is current. Deleting a row changes the count too.
    QryTable3->afterPost = [this](db::DataSet &) { countPreview(); };
    QryTable3->afterDelete = [this](db::DataSet &) { countPreview(); };
    // The row number and the reason first, where a clerk sees them without scrolling.
    std::vector<grid::GridColumn> columns;
    grid::GridColumn number(QString::fromLatin1(excelimport::RowField), QStringLiteral("行号"), 48);
    number.readOnly = true;
    columns.push_back(number);
    grid::GridColumn problem(QString::fromLatin1(excelimport::ProblemField), QStringLiteral("问题"),
                             200);
    problem.readOnly = true;
    columns.push_back(problem);
    // One column for each column of the plan, so fields that were left unmapped do not have to be
    // looked for in the sheet.
    for (const excelimport::ImportColumn &c : plan_->columns) {
        grid::GridColumn column(c.field, c.caption, 75);
        column.alignment = grid::Align::Left;
        columns.push_back(column);
    }
    DBGridEh3->setColumns(columns);
    countPreview();
    return true;
}

// A row counts as refused when its problem field holds a value. With 10 rows of which 2 have a
// problem, the label gives 10 as the total and 2 as the rows that will not be imported.
void TfrmExcelImport::countPreview() {
    int refused = 0;
    for (int pos = 0; pos < QryTable3->recordCount(); ++pos)
        refused += QryTable3->valueAt(pos, QString::fromLatin1(excelimport::ProblemField)).isNull()
                       ? 0
                       : 1;
    lblPreview->setText(refused == 0 ? QStringLiteral("共 %1 行。").arg(QryTable3->recordCount())
                                     : QStringLiteral("共 %1 行，其中 %2 行有问题（红色显示，"
                                                      "原因见“问题”列），这些行不会导入。")
                                           .arg(QryTable3->recordCount())
                                           .arg(refused));
}

// Posts an open edit first, so the last change is rechecked and takes part in the import.
void TfrmExcelImport::finish() {
    if (QryTable3->editing())
        QryTable3->post();
    // With no rows left the wizard says so and still closes as accepted.
    if (!plan_ || !QryTable3->active() || QryTable3->isEmpty()) {
        ui::ShowMess(QStringLiteral("没有可导入的数据，本次未导入任何资料！"), ui::mkInformation);
        accept();
        return;
    }
    excelimport::FinishResult result;
    try {
        // The guard ends with the try block, so the wait cursor is gone before any message box
        // opens, after a failure as well.
        WaitCursor wait;
        result = excelimport::FinishImport(*plan_, *QryTable3, Target);
    } catch (const std::exception &) {
        ui::ShowMess(QStringLiteral("导入失败，请联系管理人员....."), ui::mkError);
        // The counter stands at 4 here. Without this step back the next press would make it 5, for
        // which enterStep() does nothing, and the import could not be started again.
        WizardStep = 3;
        showStep(3);
        return;
    }
    // No refused rows means the whole preview went in.
    if (result.refused.empty()) {
        ui::ShowMess(
            QStringLiteral("导入非常成功，共导入 %1 行，请检查资料表核对！").arg(result.imported),
            ui::mkInformation);
        accept();
        return;
    }
    showResult(result);
    // Some rows were imported and the refused ones have been listed, so the wizard closes as
    // accepted.
    if (result.imported > 0) {
        accept();
        return;
    }
    // Nothing went in: the operator may put the rows right and finish again.
    WizardStep = 3;
    showStep(3);
}

// Lists each refused row with its reasons in a modal dialog. The dialog lives on the stack and
// takes its controls with it when the function returns.
void TfrmExcelImport::showResult(const excelimport::FinishResult &result) {
    QDialog dialog(this);
    dialog.setObjectName("DlgImportResult");
    dialog.setWindowTitle(QStringLiteral("导入结果"));
    dialog.resize(560, 360);
    auto *v = new QVBoxLayout(&dialog);
    auto *summary = named<QLabel>(&dialog, "lblSummary");
    summary->setText(
        result.imported > 0
            ? QStringLiteral("已导入 %1 行，以下 %2 行没有导入：")
                  .arg(result.imported)
                  .arg(result.refused.size())
            : QStringLiteral("没有导入任何行，以下 %1 行没有导入：").arg(result.refused.size()));
    v->addWidget(summary);
    QStringList lines;
    // The row number comes from the refused row itself, not from its place in this list: row 5 is
    // shown as "第5行：" followed by the reasons.
    for (const excelimport::RefusedRow &r : result.refused)
        lines << QStringLiteral("第%1行：%2").arg(r.row).arg(r.reasons);
    auto *list = named<QPlainTextEdit>(&dialog, "memRefused");
    list->setReadOnly(true);
    list->setPlainText(lines.join(QLatin1Char('\n')));
    v->addWidget(list, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *copy = named<QPushButton>(&dialog, "btnCopy");
    copy->setText(QStringLiteral("复制"));
    auto *ok = named<QPushButton>(&dialog, "btnOk");
    ok->setText(QStringLiteral("确定"));
    ok->setDefault(true);
    buttons->addWidget(copy);
    buttons->addWidget(ok);
    v->addLayout(buttons);
    // Copies the summary together with the list and leaves the dialog open. The captured controls
    // are children of the dialog, which is also the context of the connection, so they exist
    // whenever the handler runs.
    connect(copy, &QPushButton::clicked, &dialog, [summary, list] {
        QApplication::clipboard()->setText(summary->text() + QLatin1Char('\n') +
                                           list->toPlainText());
    });
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    ui::services().execDialog(&dialog);
}

void TfrmExcelImport::openSample() {
    const QString path = edtSamplePath->text().trimmed();
    // The sample is opened only if it exists as a file; otherwise the operator is told that it is
    // missing.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        ui::services().openUrl(path);
    else
        ui::ShowMess(QStringLiteral("例子Excel文件不存在，请检查！"), ui::mkInformation);
}

void TfrmExcelImport::chooseFile() {
    const QString path =
        ui::services().openFileName(this, QStringLiteral("请选择excel源文件"), QString(),
                                    QStringLiteral("Excel文件(*.xls *.xlsx)"));
    // An empty path means that no file was chosen, and the name entered before is kept.
    if (!path.isEmpty())
        edtXlsFileName->setText(path);
}

// Writes one value into the current column of all selected rows. An empty answer ends it without a
// change, so this cannot be used to blank a column.
void TfrmExcelImport::batchFill() {
    const QList<int> rows = DBGridEh3->selectedRows();
    if (rows.isEmpty()) {
        ui::ShowMess(QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\n表示选中行！"),
                     ui::mkInformation);
        return;
    }
    const int column = DBGridEh3->currentColumn();
    // No current column means there is no field to fill.
    if (column < 0)
        return;
    const QString field = DBGridEh3->column(column).fieldName;
    const QString value = AskColumnValue(this, field);
    if (value.isEmpty())
        return;
    const int fieldIndex = QryTable3->fieldIndex(field);
    // Each row is posted on its own, which runs the recheck and the recount for it just like a
    // change made by hand.
    for (int pos : rows) {
        QryTable3->moveTo(pos);
        QryTable3->edit();
        QryTable3->setValue(fieldIndex, value);
        QryTable3->post();
    }
}

void TfrmExcelImport::deleteRows() {
    if (QryTable3->isEmpty())
        return;
    const QList<int> rows = DBGridEh3->selectedRows();
    // With no rows selected the question and the removal are about the current row alone.
    if (rows.isEmpty()) {
        if (ui::ShowMess(QStringLiteral("真的要删除当前行吗？"), ui::mkQuestion) == 1)
            QryTable3->remove();
        return;
    }
    if (ui::ShowMess(QStringLiteral("真的要删除当前选中的多行数据吗？"), ui::mkQuestion) != 1)
        return;
    // Removes from the back, because each removal shifts the rows behind it. For positions 2 and
    // 5, removing 5 first leaves 2 in place, while removing 2 first would turn 5 into 4. This
    // relies on the selection being in ascending order.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        QryTable3->moveTo(*it);
        QryTable3->remove();
    }
}

void ImportFromExcel(QWidget *owner, TImportKind kind, IDocumentSurface *target) {
    // Freed when the function returns, after the modal run has ended. The kind and the target are
    // set before RunImport(), which reads the kind at once and passes the target on to the import
    // at the end.
    auto form = std::make_unique<TfrmExcelImport>(owner);
    frmExcelImport = form.get();
    ui::DispFormPos(form.get(), 1);
    form->ImportKind = kind;
    form->Target = target;
    form->RunImport(excelimport::tableOfKind(kind));
}
