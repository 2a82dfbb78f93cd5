#pragma once

#include "core/AdminDialog.h"

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TRadioGroup;

// The editor of one operator ("用户权限") or one role ("角色权限") of TFrmOperGl. In add mode it
// stays open after each save so that several can be entered in a row. Passwords are never shown:
// the password box starts empty and, when changing an operator, empty means "unchanged".
class TFrmLimitGl : public TAdminDialog {
    Q_OBJECT
public:
    explicit TFrmLimitGl(QWidget *parent = nullptr);

    // Set up, show modally; the trimmed code on OK, otherwise "".
    QString InitOperatorPage(const QString &code, bool isEdit);
    QString InitRolePage(const QString &code, bool isEdit);

    void btnSaveClick();
    void SelectAllRights(bool checked);
    void cbeDepotButtonClick();
    // The rights item of a right code; null when the catalogue does not offer it.
    QTreeWidgetItem *RightItem(const QString &code) const;

    bool EditMode = false;
    QString EditCode;
    int PageKind = 1; // 1 operator, 2 role

    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    // operator page
    QLineEdit *edtCode, *edtName, *edtPassWord, *edtMem;
    QComboBox *cbbPart;
    // 新增, 修改, 删除, 审核, 设置, 员工编辑, 货品编辑, 客户和供应商编辑, 显示单价和金额
    std::array<QCheckBox *, 9> flagBoxes{};
    TRadioGroup *rgCKflag;
    QWidget *pnlDepot;
    QLineEdit *cbeDepot;
    QToolButton *btnDepot;
    // role page
    QLineEdit *edtPartCode, *edtPartName;
    QPlainTextEdit *memPartMem;
    QTreeWidget *clbPartLimit;
    QPushButton *btnAll, *btnNone;
    // both
    QCheckBox *chkFlag; // "用户禁用" or "角色禁用"
    QPushButton *btnSave, *btnExit;

private:
    QWidget *buildOperatorPage();
    QWidget *buildRolePage();
    QWidget *buildRightsPage();
    void showPages(bool operatorPage);
    void markCodeBox(QLineEdit *box, bool editing);
    void clearOperator();
    void loadOperator();
    void saveOperator();
    void fillRoles();
    void fillRights();
    void clearRole();
    void loadRole();
    void saveRole();
    QString runModal(QLineEdit *codeBox);
    void saveChecked(const QString &table, const QString &code, const QString &editCode,
                     QLineEdit *codeBox, const QString &duplicateText,
                     const std::function<void()> &write);
};
