#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;

// "批量修改当前列": asks for the one text a batch change writes into the current column of many
// rows. The dialog only returns the text; the caller writes it.
class TDLGeditCurList : public QDialog {
    Q_OBJECT
public:
    explicit TDLGeditCurList(QWidget *parent = nullptr);

    // Value takes the box's text exactly as typed on OK, and the empty text on any other close.
    // FieldName names the caller's column; the dialog does not need it.
    void AskValue(const QString &fieldName, QString &value);

    QLineEdit *edtCurValue;
    QPushButton *btnOK, *btnCancel;
};

// The form reference of the dialog while it is shown.
extern QPointer<TDLGeditCurList> DLGeditCurList;

// Creates the dialog with the owner, asks, frees it: the text for a batch change of a column.
QString AskColumnValue(QWidget *owner, const QString &fieldName);
