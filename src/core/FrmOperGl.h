#pragma once

#include "core/AdminDialog.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;

// "操作员管理": the operators and the roles, each opened in the editor TFrmLimitGl. The built-in
// super user "000" is never edited or deleted here; only the super user deletes.
class TFrmOperGl : public TAdminDialog {
    Q_OBJECT
public:
    explicit TFrmOperGl(QWidget *parent = nullptr);

    void LoadOperators();
    void LoadRoles();
    // 1 operators, 2 roles.
    int CurrentPage() const { return page_; }

    void btnNewClick();
    void btnEditClick();
    void btnDelClick();

    QTabWidget *PageControl1;
    QTreeWidget *lvOperList;
    QTreeWidget *lvPartList;
    QPushButton *btnNew, *btnEdit, *btnDel, *btnClose;
    QLabel *lblHint;

private:
    QTreeWidget *currentList() const;
    void editOperator(const QString &code);
    void deleteOperator(const QString &code, const QString &name);
    void deleteRole(const QString &code, const QString &name);

    int page_ = 1;
};

extern QPointer<TFrmOperGl> FrmOperGl;
