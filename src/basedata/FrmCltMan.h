#pragma once

#include "basedata/DlgCltXz.h"
#include "basedata/MasterListForm.h"

#include <QPointer>

class QComboBox;
class QTableWidget;

// "供应商资料管理" / "客户资料管理": one list window for both partner kinds of t_client, turned to
// a kind by SetPartnerKind (layout key, template, export name, editor captions and messages
// follow the kind). A side list narrows the partners to one salesman or one partner type.
class TfrmCltMan : public TMasterListForm {
    Q_OBJECT
public:
    explicit TfrmCltMan(QWidget *parent = nullptr);

    int PartnerKind = pkSupplier;
    // Turns the window to a kind and loads that kind's grid layout.
    void SetPartnerKind(int kind);
    // Clears the side list to "全部", lists the partners, titles the name column (1 业务员,
    // 2 类  型) and adds one row per name of the statement.
    void FillSideList(const QString &sql, int titleKind);

    QComboBox *cbbListType;
    QTableWidget *vleList;

protected:
    void createMemberControls() override;
    void listShown() override;
    QString baseCondition(db::Params &params) override;
    QString extraConditions(db::Params &params) override;
    QString currentUse() override;
    QString deleteConfirmText() const override;
    void openEditor(int mode) override;

private:
    void cbbListTypeChange();
    void formatAmounts();
    bool sideQuiet_ = false;
};

// The form reference of the partner list.
extern QPointer<TfrmCltMan> frmCltMan;

// Opens the partner list of a kind with its caption, as the main menu's 202 and 203 do.
void OpenPartnerList(int kind, QWidget *owner);
