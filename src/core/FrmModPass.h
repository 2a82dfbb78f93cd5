#pragma once

#include "core/AdminDialog.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;

// "更改密码": the logged-in operator changes their own password. The dialog stays open after a
// change; 取消 closes it.
class TfrmModPass : public TAdminDialog {
    Q_OBJECT
public:
    explicit TfrmModPass(QWidget *parent = nullptr);

    void btnOkClick();

    QLabel *lblOper;
    QLineEdit *edtOldPass, *edtNewPass, *edtAdjustPass;
    QPushButton *btnOk, *btnCancel;
};

extern QPointer<TfrmModPass> frmModPass;
