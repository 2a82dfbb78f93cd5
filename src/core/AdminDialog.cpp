/*
 * Turns Enter into a step to the next control and builds the dialogs' buttons alike, so that
 * typing through the fields does not close a dialog.
 */
#include "core/AdminDialog.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

void TAdminDialog::keyPressEvent(QKeyEvent *event) {
    // A memo takes Enter itself and never passes it here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !qobject_cast<QAbstractButton *>(focusWidget())) {
        // Returning here keeps the key from QDialog, which would click a default button.
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

QPushButton *TAdminDialog::namedButton(const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *TAdminDialog::buttonRow(const QList<QPushButton *> &buttons) {
    auto *row = new QHBoxLayout;
    // The stretch comes first and pushes the buttons right.
    row->addStretch();
    for (QPushButton *b : buttons)
        row->addWidget(b);
    return row;
}
