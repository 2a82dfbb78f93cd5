/*
 * Builds the shared entry form and guards its way out: btnClose rejects at once, while btnOk
 * passes through btnOkClick, which accepts only a name that is not blank.
 */
#include "core/OneLineEntryDialog.h"

#include "platform/ui/Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOneLineEntryDialog::TOneLineEntryDialog(QWidget *parent, const QString &label, const char *boxName,
                                         const char *closeName, const QString &closeText)
    : QDialog(parent) {
    auto *caption = new QLabel(label, this);
    // The box is created before the buttons, which also makes it the first stop in the tab order.
    box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(boxName));
    caption->setBuddy(box);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName("btnOk");
    btnClose = new QPushButton(closeText, this);
    btnClose->setObjectName(QString::fromLatin1(closeName));

    auto *row = new QHBoxLayout;
    row->addWidget(caption);
    row->addWidget(box, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    resize(360, 110);

    connect(btnOk, &QPushButton::clicked, this, &TOneLineEntryDialog::btnOkClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TOneLineEntryDialog::btnOkClick() {
    // Trimming serves the test only. The box keeps its text as typed, so a name with blanks around
    // it is accepted with them.
    if (box->text().trimmed().isEmpty()) {
        ui::ShowMess(QStringLiteral("名称不能为空！"), ui::mkInformation);
        box->setFocus();
        return;
    }
    accept();
}
