/*
 * Asks for a category path and hands it to the caller. SpeedButton1 opens the category picker,
 * pickCategory puts its result into the read-only Edit1, and okClick lets the dialog close with OK
 * only once the box has text. AskCategory then reads the path back, and AskGoodsCategory wraps
 * creation, question and release.
 */
#include "basedata/DlgEditGoodType.h"

#include "basedata/FrmTreeCodeMan.h"
#include "core/CategoryPath.h"
#include "platform/ui/Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

QPointer<TDlgEditGoodType> DlgEditGoodType;

TDlgEditGoodType::TDlgEditGoodType(QWidget *parent) : QDialog(parent) {
    setObjectName("DlgEditGoodType");
    setWindowTitle(QStringLiteral("批量修改货品类型"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("商品类型："), this));
    Edit1 = new QLineEdit(this);
    categorypath::markBox(Edit1);
    Edit1->setObjectName("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setMinimumWidth(220);
    row->addWidget(Edit1, 1);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(QStringLiteral("..."));
    row->addWidget(SpeedButton1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(SpeedButton1, &QToolButton::clicked, this, &TDlgEditGoodType::pickCategory);
    // OK goes through okClick rather than straight to accept, so that a blank box is refused
    // first.
    connect(BitBtn1, &QPushButton::clicked, this, &TDlgEditGoodType::okClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TDlgEditGoodType::pickCategory() {
    // The box's present path is handed to the picker, and whatever the picker returns replaces it.
    // Both directions use the categorypath helpers instead of the plain text.
    categorypath::setPath(Edit1, PickCategory(this, categorypath::path(Edit1), 2));
}

void TDlgEditGoodType::okClick() {
    if (Edit1->text().trimmed().isEmpty()) {
        ui::ShowMess(QStringLiteral("商品类型名称不能为空！"), ui::mkInformation);
        Edit1->setFocus();
        // Returning without accept keeps the dialog open for another try.
        return;
    }
    accept();
}

void TDlgEditGoodType::AskCategory(QString &path) {
    ui::DispFormPos(this, 1);
    path = ui::services().execDialog(this) == QDialog::Accepted ? categorypath::path(Edit1)
                                                                : QString();
}

QString AskGoodsCategory(QWidget *owner) {
    auto dialog = std::make_unique<TDlgEditGoodType>(owner);
    // Cleared by QPointer itself once the dialog is destroyed on return.
    DlgEditGoodType = dialog.get();
    QString path;
    dialog->AskCategory(path);
    return path;
}
