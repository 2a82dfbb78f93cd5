#pragma once

#include "core/AdminDialog.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The e-mail check of the company data: letters, digits, "-", ".", "_" and "@" only; an at-sign;
// no two dots in a row; a local part; a domain of more than three characters whose first dot
// stands before its last two characters.
bool IsValidEmail(const QString &text);
// The address the web-page box opens: only http and https; a text without a scheme is taken as
// an http address. Empty when there is nothing to open.
QString WebPageAddress(const QString &text);

// "公司信息": the company data of the single SysInfo row, which reports print.
class TFrmUserInfo : public TAdminDialog {
    Q_OBJECT
public:
    explicit TFrmUserInfo(QWidget *parent = nullptr);

    void LoadCompanyInfo();
    void btnSaveClick();
    void btnClearClick();
    void OpenHomepage();
    void OpenEmail();

    QTabWidget *PageControl1;
    QLineEdit *edtCode, *edtName, *edtManager, *edtPhone, *edtMovePhone, *edtHomepage, *edtEmail,
        *edtEnroler;
    QPlainTextEdit *Mem;
    QPushButton *btnEdit, *btnClear, *btnSave, *btnClose;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

extern QPointer<TFrmUserInfo> FrmUserInfo;
