#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// A dialog that asks for one name: a labelled box, 确定 and a second button that closes. 确定 with
// a name of blanks only is refused and the dialog stays open, so no caller stores an empty name.
class TOneLineEntryDialog : public QDialog {
    Q_OBJECT
protected:
    TOneLineEntryDialog(QWidget *parent, const QString &label, const char *boxName,
                        const char *closeName, const QString &closeText);

    QLineEdit *box;
    QPushButton *btnOk;
    QPushButton *btnClose;

private:
    void btnOkClick();
};
