#include "core/DLGenterCaption.h"

#include "platform/ui/Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDLGenterCaption::TDLGenterCaption(QWidget *parent) : QDialog(parent) {
    setObjectName("DLGenterCaption");
    auto *label = new QLabel(QStringLiteral("节点名称"), this);
    edtCurValue = new QLineEdit(this);
    edtCurValue->setObjectName("edtCurValue");
    label->setBuddy(edtCurValue);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName("btnOk");
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName("btnCancel");

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edtCurValue, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(360, 110);

    connect(btnOk, &QPushButton::clicked, this, &TDLGenterCaption::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TDLGenterCaption::EnterCaption(const QString &prompt, const QString &initial) {
    setWindowTitle(prompt);
    edtCurValue->setText(initial);
    edtCurValue->selectAll();
    edtCurValue->setFocus();
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return QString();
    return edtCurValue->text();
}

void TDLGenterCaption::btnOkClick() {
    if (edtCurValue->text().trimmed().isEmpty()) {
        ui::ShowMess(QStringLiteral("名称不能为空！"), ui::mkInformation);
        edtCurValue->setFocus();
        return;
    }
    accept();
}
