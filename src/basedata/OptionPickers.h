#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// "选项代码": the entries of one option list; the operator may add one on the spot.
class TDlgCodeFuHaoXz : public QDialog {
    Q_OBJECT
public:
    explicit TDlgCodeFuHaoXz(QWidget *parent = nullptr);
    QString OptionKind; // F_type of t_code

    // Name := the chosen entry on OK (empty when the list is empty); untouched on cancel.
    bool SelectOption(QString &name);
    void ListOptions();
    void AddNew();

    QLineEdit *edtcode, *edtname;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *Button1;
    grid::DataGrid *DBGridEh1;
    db::DataSet *QryTable;
};

// "仓库选择": tick depots; the result is the quoted list 'A','B'.
class TDLGselectDepotSTR : public QDialog {
    Q_OBJECT
public:
    explicit TDLGselectDepotSTR(QWidget *parent = nullptr);
    // List := Current first; on OK the ticked depots as a quoted list. False when nothing was
    // chosen (no active depot, or cancel).
    bool SelectDepots(const QString &current, QString &list);

    QListWidget *clbItemList;
    QPushButton *Button1, *Button2;
};
