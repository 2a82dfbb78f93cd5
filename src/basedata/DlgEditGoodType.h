#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;
class QToolButton;

// "批量修改货品类型": asks for the goods category that a batch change writes into the selected
// rows of the goods list or the BOM list. The box is filled only by the category picker beside
// it. The dialog only returns the path; the caller writes it.
class TDlgEditGoodType : public QDialog {
    Q_OBJECT
public:
    explicit TDlgEditGoodType(QWidget *parent = nullptr);

    // Path takes the box's text on OK and the empty text on any other close.
    void AskCategory(QString &path);

    QLineEdit *Edit1;
    QToolButton *SpeedButton1;
    QPushButton *BitBtn1, *BitBtn2;

private:
    void pickCategory();
    void okClick();
};

// The form reference of the dialog while it is shown.
extern QPointer<TDlgEditGoodType> DlgEditGoodType;

// Creates the dialog with the owner, asks, frees it: the category path for a batch change.
QString AskGoodsCategory(QWidget *owner);
