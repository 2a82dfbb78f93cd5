/*
 * Asks for one name in a dialog that can be shown repeatedly: InputText empties the box each time
 * and hands the text over only on OK.
 */
#include "core/DLGaddText.h"

#include "platform/ui/Services.h"

#include <QKeyEvent>
#include <QLineEdit>

TDLGaddText::TDLGaddText(QWidget *parent)
    : TOneLineEntryDialog(parent, QStringLiteral("名    称："), "edtName", "btnClose",
                          QStringLiteral("关闭")) {
    setObjectName("DLGaddText");
    setWindowTitle(QStringLiteral("请输入要增加的标题名称"));
    box->installEventFilter(this);
}

bool TDLGaddText::InputText(QString &text) {
    box->clear();
    box->setFocus();
    ui::DispFormPos(this, 1);
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return false;
    text = box->text();
    return true;
}

// Returning true keeps Enter, main or keypad, from reaching the dialog, where it could press the
// default button and close the entry early. Other events go to the base class.
bool TDLGaddText::eventFilter(QObject *watched, QEvent *event) {
    if (watched == box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return TOneLineEntryDialog::eventFilter(watched, event);
}
