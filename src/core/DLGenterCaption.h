#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// One-line name entry of the category tree editor: the prompt is the window title and a name of
// blanks only is refused, so a category never gets an empty name.
class TDLGenterCaption : public QDialog {
    Q_OBJECT
public:
    explicit TDLGenterCaption(QWidget *parent = nullptr);

    // The text as typed on OK (blanks kept), an empty text on cancel. initial pre-fills the box
    // (the current name when renaming).
    QString EnterCaption(const QString &prompt, const QString &initial = QString());

private:
    void btnOkClick();

    QLineEdit *edtCurValue;
    QPushButton *btnOk;
    QPushButton *btnCancel;
};
