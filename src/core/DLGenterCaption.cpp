/*
 * Asks for one caption, with the given text selected so that typing replaces it, and Enter
 * accepts.
 */
#include "core/DLGenterCaption.h"

#include "platform/ui/Services.h"

#include <QLineEdit>
#include <QPushButton>

TDLGenterCaption::TDLGenterCaption(QWidget *parent)
    : TOneLineEntryDialog(parent, QStringLiteral("节点名称"), "edtCurValue", "btnCancel",
                          QStringLiteral("取消")) {
    setObjectName("DLGenterCaption");
    btnOk->setDefault(true);
}

QString TDLGenterCaption::EnterCaption(const QString &prompt, const QString &initial) {
    setWindowTitle(prompt);
    box->setText(initial);
    box->selectAll();
    box->setFocus();
    ui::DispFormPos(this, 1);
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return QString();
    // An emptied box confirmed with OK gives the same empty text as a cancel; callers can't tell
    // them apart.
    return box->text();
}
