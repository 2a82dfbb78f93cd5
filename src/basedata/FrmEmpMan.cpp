/*
 * Describes the employee table to the shared master list form and adds the few steps that differ
 * for employees. The description supplies the search fields, the columns and the right to edit;
 * the list is filled once the form is shown, and new or changed records go to the employee editor,
 * which gets this form as its list.
 */
#include "basedata/FrmEmpMan.h"

#include "basedata/FrmEmpEdit.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"

#include <QToolButton>

QPointer<TfrmEmpMan> frmEmpMan;

namespace {

TMasterListDescription employeeDescription() {
    TMasterListDescription d;
    d.formName = "frmEmpMan";
    d.caption = QStringLiteral("员工资料管理");
    d.table = "t_employee";
    d.inactiveField = "F_Flag";
    d.inactiveCaption = QStringLiteral("包含已离职");
    d.layoutKey = "empman";
    d.templateName = "frEmpMan";
    d.exportName = QStringLiteral("员工档案资料");
    // Sex, department and position are picked from the values in use and match from the start.
    d.searches = {
        {QStringLiteral("编  号"), "f_code", true, {}},
        {QStringLiteral("姓  名"), "f_name", false, {}},
        {QStringLiteral("性  别"), "f_sex", true,
         QStringLiteral("select '男' union all select '女'")},
        {QStringLiteral("部  门"), "F_dept", true,
         QStringLiteral("select distinct F_dept from t_employee where F_dept <> '' ")},
        {QStringLiteral("职  务"), "F_duty", true,
         QStringLiteral("select distinct f_duty from t_employee where f_duty <> '' ")},
        {QStringLiteral("备  注"), "F_mem", false, {}},
    };
    d.columns = {
        {"F_Code", "编码", 80},  {"F_Name", "姓名", 90},  {"F_Sex", "性别", 50},
        {"F_Dept", "部门", 100}, {"F_Duty", "职务", 100}, {"F_Phone", "联系电话", 120},
        {"F_Mem", "备注", 200},
    };
    // A function and not a stored value, so the right is read from the session whenever it is
    // asked for.
    d.editRight = [] { return session().CanEditEmployees; };
    return d;
}

} // namespace

TfrmEmpMan::TfrmEmpMan(QWidget *parent) : TMasterListForm(employeeDescription(), parent) {
    // The reference is in place before initialize() runs, and it turns null when the form is
    // destroyed.
    frmEmpMan = this;
    initialize();
}

void TfrmEmpMan::createMemberControls() {
    tbExport->setObjectName("tbexport");
}

void TfrmEmpMan::listShown() {
    RefreshList();
}

QString TfrmEmpMan::deleteConfirmText() const {
    // Takes the name from the current row, so the list has to stand on the employee to be deleted.
    return QStringLiteral("真的要删除员工 \"") + QryTable->asString("F_Name") +
           QStringLiteral("\" 的资料吗？");
}

void TfrmEmpMan::openEditor(int mode) {
    // Passed twice on purpose: once as the owner of the window, once as the list the editor works
    // on.
    EditEmployeeRecord(this, this, mode);
}
