#pragma once

#include "core/AdminDialog.h"

#include <QPointer>

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TRadioGroup;

// "软件当前设置": the stored options and the captions of the eleven custom goods fields. Shows the
// session's values and writes them back to the database, config.ini and the session, so a change
// takes effect without a restart.
class TfrmSysInfoGl : public TAdminDialog {
    Q_OBJECT
public:
    explicit TfrmSysInfoGl(QWidget *parent = nullptr);

    // Fills every control from the session values.
    void ShowCustomFieldSettings();
    void btnOkClick();

    QTabWidget *PageControl1;
    QSpinBox *rceAmount, *rcePrice, *rceTotal, *rsPrintNum;
    TRadioGroup *RadioGroup1;
    // 负库存, 自动货品编码, 上次单价, 上次本客户单价, 条码输入, 自动刷新库存
    QCheckBox *CheckBox1, *CheckBox2, *CheckBox3, *CheckBox4, *CheckBox5, *CheckBox6;
    // edtZF1..edtZF5, edtSZ1..edtSZ3, edtRQ1..edtRQ3 and their boxes, in custom-field order.
    std::array<QLineEdit *, 11> captionBoxes{};
    std::array<QCheckBox *, 11> visibleBoxes{};
    QPushButton *btnOk, *btnClose;

private:
    QWidget *buildOptionsPage();
    QWidget *buildCustomFieldsPage();
};

extern QPointer<TfrmSysInfoGl> frmSysInfoGl;
