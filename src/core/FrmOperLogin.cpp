/*
 * Logs an operator in by checking a code and a password against OperList, both at start-up and
 * when operators change. ShowLogin builds the dialog, sets ReLogin and runs it modally. The code
 * box feeds lookupName, and the OK button checks name, password and disabled state in that order
 * before it loads the session and the rights. The buttons leave through finish, which raises
 * closing_ so that the Esc and close handlers let the window go. failures_ and terminated_ live in
 * the dialog, so each ShowLogin starts with a fresh count.
 */
#include "core/FrmOperLogin.h"

#include "core/DataModule.h"
#include "core/FrmMain.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/SessionLoad.h"
#include "platform/db/Password.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/Services.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

QPointer<TfrmOperLogin> frmOperLogin;

namespace {

db::Params codeParam(const QString &code) {
    return {{QStringLiteral("Code"), code}};
}

} // namespace

// With only the title hint set, the caption bar has no system menu and no close button.
TfrmOperLogin::TfrmOperLogin(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmOperLogin"));
    setWindowTitle(QStringLiteral("登录窗口"));

    Label5 = new QLabel(
        QStringLiteral("请输入正确的操作员编号及密码，系统超级用户编号“000”，系统初始密码为空："),
        this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);

    edtOperCode = new QLineEdit(this);
    edtOperCode->setObjectName(QStringLiteral("edtOperCode"));
    edtOperName = new QLineEdit(this);
    edtOperName->setObjectName(QStringLiteral("edtOperName"));
    edtOperName->setReadOnly(true);
    edtPassWord = new QLineEdit(this);
    edtPassWord->setObjectName(QStringLiteral("edtPassWord"));
    edtPassWord->setEchoMode(QLineEdit::Password);

    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("编  号："), this), 0, 0);
    grid->addWidget(edtOperCode, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("姓  名："), this), 1, 0);
    grid->addWidget(edtOperName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("密  码："), this), 2, 0);
    grid->addWidget(edtPassWord, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label5);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setFixedSize(380, 200);

    connect(btnOk, &QPushButton::clicked, this, &TfrmOperLogin::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmOperLogin::btnCancelClick);
    edtOperCode->installEventFilter(this);
    edtOperName->installEventFilter(this);

    // The code kept in the ini file is offered first. Setting the text raises no focus-out event,
    // so the name has to be looked up explicitly afterwards.
    if (session().ConfigIni)
        edtOperCode->setText(session().ConfigIni->readString(QStringLiteral("Config"),
                                                             QStringLiteral("CurOperCode")));
    lookupName();
}

// The name box is derived from the code alone, and a blank code gives a blank name without asking
// the database. btnOkClick relies on this: it takes a blank name to mean an unknown operator.
void TfrmOperLogin::lookupName() {
    const QString code = edtOperCode->text().trimmed();
    edtOperName->setText(code.isEmpty()
                             ? QString()
                             : dmData->LookupString(QStringLiteral("select F_Name from OperList "
                                                                   "Where F_Code = :Code"),
                                                    codeParam(code)));
}

bool TfrmOperLogin::operatorDisabled(const QString &code) {
    // The super user is built in and never disabled: locking it out would leave no one able to
    // administer operators.
    if (code == QLatin1String("000"))
        return false;
    // Either flag shuts the operator out, the operator's own or the role's. The left join keeps an
    // operator without a role row, and coalesce turns the missing flag into 0: O.F_Flag 0 with no
    // role gives 0, while O.F_Flag 0 with P.F_Flag 1 gives 1.
    return dmData->LookupInt(QStringLiteral("select case when coalesce(O.F_Flag,0) <> 0 or "
                                            "coalesce(P.F_Flag,0) <> 0 then 1 else 0 end "
                                            "from OperList O left join PartList P "
                                            "on O.F_PartCode = P.F_Code where O.F_Code = :Code"),
                             codeParam(code)) != 0;
}

void TfrmOperLogin::btnOkClick() {
    const QString code = edtOperCode->text().trimmed();
    if (code.isEmpty()) {
        ui::ShowMess(QStringLiteral("请选择用户！"), ui::mkInformation);
        edtOperCode->setFocus();
        return;
    }
    // Read again here so that the name belongs to the code being checked, whatever the box showed
    // before.
    lookupName();
    if (edtOperName->text().trimmed().isEmpty()) {
        ui::ShowMess(QStringLiteral("此操作员并不存在，请重新选择操作员！"), ui::mkInformation);
        edtOperCode->setFocus();
        return;
    }
    const QString stored = dmData->LookupString(
        QStringLiteral("select f_PassWord from OperList Where F_Code = :Code"), codeParam(code));
    // Both sides are compared without their outer blanks.
    const QString typed = edtPassWord->text();
    // The trimmed text is tried first, and the text exactly as typed only when it differs: "abc "
    // is checked as "abc", then once more with its blank.
    const bool match = db::VerifyPassword(stored, typed.trimmed()) ||
                       (typed != typed.trimmed() && db::VerifyPassword(stored, typed));
    if (match) {
        // Tested after the password, so the disabled message appears only to someone who typed the
        // right one. This exit leaves the window open and does not add to failures_.
        if (operatorDisabled(code)) {
            ui::ShowMess(QStringLiteral("此操作员已被禁用，不能登录！"), ui::mkWarning);
            edtOperCode->setFocus();
            return;
        }
        // Session and rights must belong to the new operator before the main window is told to
        // show it.
        LoadSession(code, edtOperName->text());
        SetLimits(code);
        if (FrmMain)
            FrmMain->ShowOperator();
        finish(QDialog::Accepted);
        return;
    }
    ++failures_;
    // Only wrong passwords count; blank, unknown and disabled codes do not. Failures 1 to 3 go
    // back to the password box, and the fourth falls through and closes the window.
    if (failures_ <= 3) {
        ui::ShowMess(QStringLiteral("用户名或密码不正确，请重新输入！"), ui::mkInformation);
        edtPassWord->setFocus();
        edtPassWord->selectAll();
        return;
    }
    if (ReLogin) {
        ui::ShowMess(QStringLiteral("更换操作员失败!"), ui::mkError);
    } else {
        ui::ShowMess(QStringLiteral("非法操作员!"), ui::mkError);
        terminated_ = true;
    }
    finish(QDialog::Rejected);
}

void TfrmOperLogin::btnCancelClick() {
    if (!ReLogin)
        terminated_ = true;
    finish(QDialog::Rejected);
}

void TfrmOperLogin::finish(int result) {
    // Must be set before done, because reject and closeEvent refuse to close while it is false.
    closing_ = true;
    done(result);
}

void TfrmOperLogin::reject() {
    // Esc and the window manager's close do nothing: the window closes only through its buttons.
    if (closing_)
        QDialog::reject();
}

void TfrmOperLogin::closeEvent(QCloseEvent *event) {
    if (closing_)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

// Enter walks code, name and password like Tab; in the password box, the last one, it logs in.
void TfrmOperLogin::keyPressEvent(QKeyEvent *event) {
    // A focused button is left to QDialog, so Enter on Cancel presses Cancel. Elsewhere the key is
    // taken here, before QDialog could turn it into a click on the default button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QPushButton *>(focusWidget())) {
        if (focusWidget() == edtPassWord)
            btnOk->click();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TfrmOperLogin::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut && (watched == edtOperCode || watched == edtOperName))
        lookupName();
    // The event is passed on, so the line edit still handles its own loss of focus.
    return QDialog::eventFilter(watched, event);
}

bool ShowLogin(bool reLogin) {
    std::unique_ptr<TfrmOperLogin> dialog(new TfrmOperLogin);
    frmOperLogin = dialog.get();
    // Set before the dialog runs, because the button handlers read it. The unique_ptr deletes the
    // dialog on return, which also resets the QPointer frmOperLogin to null.
    dialog->ReLogin = reLogin;
    const int result = ui::services().execDialog(dialog.get());
    return result == QDialog::Accepted && !dialog->Terminated();
}
