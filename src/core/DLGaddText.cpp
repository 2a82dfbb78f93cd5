#include "core/DLGaddText.h"

#include "platform/ui/Services.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDLGaddText::TDLGaddText(QWidget *parent) : QDialog(parent) {
    setObjectName("DLGaddText");
    setWindowTitle(QStringLiteral("请输入要增加的标题名称"));
    auto *label = new QLabel(QStringLiteral("名    称："), this);
    edtName = new QLineEdit(this);
    edtName->setObjectName("edtName");
    edtName->installEventFilter(this);
    label->setBuddy(edtName);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName("btnOk");
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName("btnClose");

    auto *row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(edtName, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(360, 110);

    connect(btnOk, &QPushButton::clicked, this, &TDLGaddText::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

bool TDLGaddText::InputText(QString &text) {
    edtName->clear();
    edtName->setFocus();
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return false;
    text = edtName->text();
    return true;
}

bool TDLGaddText::eventFilter(QObject *watched, QEvent *event) {
    if (watched == edtName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TDLGaddText::btnOkClick() {
    if (edtName->text().trimmed().isEmpty()) {
        ui::ShowMess(QStringLiteral("名称不能为空！"), ui::mkInformation);
        edtName->setFocus();
        return;
    }
    accept();
}
