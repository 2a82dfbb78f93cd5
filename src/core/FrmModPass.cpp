/*
 * Builds the password dialog in code and carries out the change behind its confirm button. The
 * constructor queries the operator's name at once, so dmData and the session's operator code must
 * be in place before the dialog is created. The click handler reads the stored password, checks
 * the three entries and writes the new value inside one transaction, noting the result in an enum.
 * The message is chosen from that result after the transaction has ended.
 */
#include "core/FrmModPass.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Password.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TfrmModPass> frmModPass;

TfrmModPass::TfrmModPass(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("frmModPass");
    setWindowTitle(QStringLiteral("更改密码"));
    lblOper = new QLabel(
        QStringLiteral("当前操作员：") +
            dmData->LookupString(QStringLiteral("Select F_Name From OperList Where F_Code = :Code"),
                                 {{"Code", session().CurOperatorCode}}),
        this);
    lblOper->setObjectName("lblOper");
    auto box = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(name);
        e->setEchoMode(QLineEdit::Password);
        return e;
    };
    edtOldPass = box("edtOldPass");
    edtNewPass = box("edtNewPass");
    edtAdjustPass = box("edtAdjustPass");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("旧 密 码："), edtOldPass);
    form->addRow(QStringLiteral("新 密 码："), edtNewPass);
    form->addRow(QStringLiteral("再输一遍："), edtAdjustPass);
    btnOk = namedButton("btnOk", QStringLiteral("确定(&O)"));
    btnCancel = namedButton("btnCancel", QStringLiteral("取消(&C)"));
    connect(btnOk, &QPushButton::clicked, this, &TfrmModPass::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(lblOper);
    lay->addLayout(form);
    lay->addLayout(buttonRow({btnOk, btnCancel}));
}

// The old password is compared exactly as typed; the two new ones without their outer blanks,
// and the new password is stored as typed.
void TfrmModPass::btnOkClick() {
    // The result is noted inside the try block and shown after it, so the transaction object is
    // gone before a message box waits for the operator.
    enum class Outcome { NoOperator, WrongOld, Mismatch, Changed, Failed };
    Outcome outcome = Outcome::Failed;
    try {
        db::Transaction t(dmData->ADOcnn());
        db::Statement st(
            QStringLiteral("Select F_ID,F_PassWord From OperList Where F_Code = :Code"),
            {{"Code", session().CurOperatorCode}}, dmData->ADOcnn());
        if (!st.next()) {
            outcome = Outcome::NoOperator;
        } else if (!db::VerifyPassword(st.value(1).toString(), edtOldPass->text())) {
            outcome = Outcome::WrongOld;
        } else if (edtNewPass->text().trimmed() != edtAdjustPass->text().trimmed()) {
            outcome = Outcome::Mismatch;
        } else {
            // The update goes by the F_ID read together with the password just verified, so the
            // check and the write concern the same record.
            const qint64 id = st.value(0).toLongLong();
            db::exec(QStringLiteral("Update OperList Set F_PassWord = :PassWord Where F_ID = :ID"),
                     {{"PassWord", db::HashPassword(edtNewPass->text())}, {"ID", id}},
                     dmData->ADOcnn());
            t.commit();
            // Reached once the commit has returned; a DbError thrown by it, or by a call before
            // it, ends as Failed instead.
            outcome = Outcome::Changed;
        }
    } catch (const db::DbError &) {
        outcome = Outcome::Failed;
    }
    switch (outcome) {
    // No row matches the session's operator code: nothing was written and no message appears.
    case Outcome::NoOperator:
        break;
    case Outcome::WrongOld:
        ui::ShowMess(QStringLiteral("旧口令输入错误，不能更改！"), ui::mkWarning);
        break;
    case Outcome::Mismatch:
        ui::ShowMess(QStringLiteral("新口令错误，不能更改！"), ui::mkInformation);
        // The old password stays in its box, so only the two new entries have to be typed again.
        edtNewPass->clear();
        edtAdjustPass->clear();
        break;
    case Outcome::Changed:
        ui::ShowMess(QStringLiteral("更改口令成功！"), ui::mkInformation);
        break;
    case Outcome::Failed:
        ui::ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), ui::mkError);
        break;
    }
}
