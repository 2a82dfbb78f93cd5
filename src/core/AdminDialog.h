#pragma once

#include <QDialog>
#include <QList>

class QHBoxLayout;
class QPushButton;

// The base of the administration dialogs: Enter moves the focus to the next control, as in every
// editor of the system (memos and buttons keep their own Enter), and the buttons are made alike.
class TAdminDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // A push button carrying its designer name; Enter never clicks it by default.
    QPushButton *namedButton(const char *name, const QString &caption);
    // The buttons at the right of a row.
    static QHBoxLayout *buttonRow(const QList<QPushButton *> &buttons);
};
