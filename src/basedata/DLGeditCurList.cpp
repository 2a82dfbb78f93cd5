/*
 * Asks for one line of text and hands it back. AskColumnValue owns the dialog for a single
 * question; AskValue runs it through ui::services() and turns the outcome into the typed text or
 * an empty string.
 */
#include "basedata/DLGeditCurList.h"

#include "platform/ui/Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

QPointer<TDLGeditCurList> DLGeditCurList;

TDLGeditCurList::TDLGeditCurList(QWidget *parent) : QDialog(parent) {
    setObjectName("DLGeditCurList");
    setWindowTitle(QStringLiteral("批量修改当前列"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入要填写的字段值："), this));
    edtCurValue = new QLineEdit(this);
    edtCurValue->setObjectName("edtCurValue");
    layout->addWidget(edtCurValue);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName("btnCancel");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TDLGeditCurList::AskValue(const QString &, QString &value) {
    edtCurValue->clear();
    // OK on an empty box and a cancel both give an empty text, so the caller cannot tell one from
    // the other.
    value = ui::services().execDialog(this) == QDialog::Accepted ? edtCurValue->text() : QString();
}

QString AskColumnValue(QWidget *owner, const QString &fieldName) {
    auto dialog = std::make_unique<TDLGeditCurList>(owner);
    // The QPointer goes back to null by itself when the unique_ptr destroys the dialog on return.
    DLGeditCurList = dialog.get();
    QString value;
    dialog->AskValue(fieldName, value);
    return value;
}
