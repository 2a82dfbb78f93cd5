/*
 * Offers a checkable list of column titles and turns the ticks into a list of "1" and "0" strings.
 * Row i stands for column i throughout, so setColumns must run before the dialog is shown and the
 * caller matches marks by index. Cancelling leaves marks as it was.
 */
#include "core/FrmDispFieldXZ.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// These flags keep a title bar but drop the close button, leaving the two buttons and Esc to end
// the dialog.
TFrmDispFieldXZ::TFrmDispFieldXZ(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FrmDispFieldXZ"));
    setWindowTitle(QStringLiteral("字段列表"));
    resize(320, 360);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addStretch(1);
    auto *outer = new QHBoxLayout(this);
    outer->addWidget(CheckListBox1, 1);
    outer->addLayout(buttons);

    connect(BitBtn1, &QPushButton::clicked, this, &TFrmDispFieldXZ::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects as well
}

void TFrmDispFieldXZ::setColumns(const QStringList &titles, const QList<bool> &visible) {
    CheckListBox1->clear();
    for (int i = 0; i < titles.size(); ++i) {
        auto *item = new QListWidgetItem(titles[i], CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // The size test comes before the lookup, so a short visible list is allowed: with three
        // titles and two flags, the third row starts unchecked.
        item->setCheckState(i < visible.size() && visible[i] ? Qt::Checked : Qt::Unchecked);
    }
}

void TFrmDispFieldXZ::BitBtn1Click() {
    // Clearing first keeps a second OK from appending to the earlier result. Rows ticked,
    // unticked, ticked give "1", "0", "1".
    marks.clear();
    for (int i = 0; i < CheckListBox1->count(); ++i)
        marks << (CheckListBox1->item(i)->checkState() == Qt::Checked ? QStringLiteral("1")
                                                                      : QStringLiteral("0"));
    accept();
}
