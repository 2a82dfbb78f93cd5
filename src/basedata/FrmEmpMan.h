#pragma once

#include "basedata/MasterListForm.h"

#include <QPointer>

// "员工资料管理": the employees, with their photos, listed in full on opening. Documents name an
// employee (handler, salesman, depot keeper) by name and keep it, so a delete checks no use.
class TfrmEmpMan : public TMasterListForm {
    Q_OBJECT
public:
    explicit TfrmEmpMan(QWidget *parent = nullptr);

protected:
    void createMemberControls() override;
    void listShown() override;
    QString deleteConfirmText() const override;
    void openEditor(int mode) override;
};

// The form reference of the employee list.
extern QPointer<TfrmEmpMan> frmEmpMan;
