/*
 * Describes the depot table to the shared panel list form and carries one depot between a table
 * row and the input boxes of the panel. The description supplies the columns, the captions and the
 * refusal texts, while createPanelFields() makes the boxes. LoadRecord() fills those boxes from a
 * row and writeRecord() sends them back as an insert or an update, so both need the boxes to
 * exist. The keeper box reads its choices from the employee table each time it gets the focus.
 */
#include "basedata/FrmDepotGL.h"

#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

QPointer<TfrmDepotGL> frmDepotGL;

namespace {

TPanelListDescription depotDescription() {
    using grid::GridColumn;
    TPanelListDescription d;
    d.formName = "frmDepotGL";
    d.caption = QStringLiteral("仓库资料管理");
    d.table = "T_depot";
    d.layoutKey = "depotgl";
    d.printTitle = QStringLiteral("仓库档案列表");
    d.exportName = QStringLiteral("仓库资料统计列表");
    d.columns = {
        {"F_code", "编号", 70},       {"F_name", "名称", 140},        {"F_empName", "负责人", 80},
        {"F_phone", "联系电话", 110}, {"F_address", "仓库地址", 200}, {"F_memo1", "备注", 160},
    };
    d.named = TNamedRecord::Depot;
    d.emptyCodeText = QStringLiteral("仓库编号不能为空！");
    d.duplicateCodeText = QStringLiteral("仓库编号重复，请重新输入！");
    d.emptyNameText = QStringLiteral("仓库名称不能为空！");
    d.duplicateNameText = QStringLiteral("仓库名称重复，请重新输入！");
    d.inUseText = QStringLiteral("此仓库资料已经使用，不能删除！");
    d.deleteQuestion = QStringLiteral("真的要删除当前仓库");
    d.nameCheckedFirst = true;
    return d;
}

} // namespace

TfrmDepotGL::TfrmDepotGL(QWidget *parent) : TPanelListForm(depotDescription(), parent) {
    // Set before initialize(), so code that runs inside it can already reach the form through the
    // reference. initialize() is called here and not left to the base constructor, where virtual
    // calls would not yet reach the overrides of this class.
    frmDepotGL = this;
    initialize();
}

void TfrmDepotGL::createPanelFields(QWidget *panel) {
    edtCode = named<QLineEdit>(panel, "edtCode");
    edtName = named<QLineEdit>(panel, "edtName");
    edtPhone = named<QLineEdit>(panel, "edtPhone");
    cbbEmpName = named<QComboBox>(panel, "cbbEmpName");
    cbbEmpName->setEditable(true);
    // Routes the events of the box through eventFilter() below, which refills the list on focus.
    cbbEmpName->installEventFilter(this);
    edtAddress = named<QLineEdit>(panel, "edtAddress");
    memo1 = named<QPlainTextEdit>(panel, "memo1");
    memo1->setMaximumHeight(60);
    cbFlag = named<QCheckBox>(panel, "cbFlag");
    cbFlag->setText(QStringLiteral("停 用"));
    addPanelField(QStringLiteral("编    号："), edtCode);
    addPanelField(QStringLiteral("名    称："), edtName);
    addPanelField(QStringLiteral("联系电话："), edtPhone);
    addPanelField(QStringLiteral("负 责 人："), cbbEmpName);
    addPanelField(QStringLiteral("仓库地址："), edtAddress, true);
    addPanelField(QStringLiteral("备    注："), memo1, true);
    addPanelField(QString(), cbFlag);
}

// A null row stands for no record: it empties every box and unticks the flag.
void TfrmDepotGL::LoadRecord(const db::DataSet *row) {
    edtCode->setText(row ? row->asString("F_code") : QString());
    edtName->setText(row ? row->asString("F_name") : QString());
    edtPhone->setText(row ? row->asString("F_phone") : QString());
    cbbEmpName->setEditText(row ? row->asString("F_empName") : QString());
    edtAddress->setText(row ? row->asString("F_address") : QString());
    memo1->setPlainText(row ? row->asString("F_memo1") : QString());
    cbFlag->setChecked(row && row->asBool("F_flag"));
}

// The code goes into the insert only; an update leaves F_Code as it is stored. The memo is written
// as typed, while the other texts lose their outer blanks.
void TfrmDepotGL::writeRecord(bool adding, qint64 id) {
    db::Params p{
        {"Name", edtName->text().trimmed()},
        {"phone", edtPhone->text().trimmed()},
        {"empName", cbbEmpName->currentText().trimmed()},
        {"Address", edtAddress->text().trimmed()},
        {"Memo1", memo1->toPlainText()},
        {"Flag", cbFlag->isChecked() ? 1 : 0},
    };
    db::Connection &c = dmData->ADOcnn();
    if (adding) {
        p.push_back({"Code", edtCode->text().trimmed()});
        db::exec("Insert into T_depot(F_Code,F_Name,F_phone,F_empName,F_Address,F_memo1,F_flag) "
                 "Values(:Code,:Name,:phone,:empName,:Address,:Memo1,:Flag) ",
                 p, c);
        return;
    }
    p.push_back({"ID", id});
    db::exec("Update T_depot Set F_Name = :Name,F_phone = :phone,F_empName = :empName,"
             "F_Address = :Address,F_Memo1 = :Memo1,F_Flag = :Flag Where F_ID = :ID ",
             p, c);
}

bool TfrmDepotGL::eventFilter(QObject *watched, QEvent *event) {
    // The keepers are read when the box is entered, so a new employee shows at once.
    if (watched == cbbEmpName && event->type() == QEvent::FocusIn) {
        // Kept aside and put back after the refill, so a name that was loaded or typed survives
        // even when the new list does not contain it.
        const QString text = cbbEmpName->currentText();
        dmData->FillCombo("select distinct f_name from t_employee where (F_flag = 0) ", cbbEmpName);
        cbbEmpName->setEditText(text);
    }
    // Passed on rather than swallowed, so the box still handles its focus in the usual way.
    return TPanelListForm::eventFilter(watched, event);
}
