#pragma once

#include "basedata/PickerKinds.h"

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The partner picker: lists the active partners of one kind, filtered by code, name and phone
// and by a salesman or partner type chosen in the side list, and hands back the chosen partner's
// name, which is what documents store.
class TDlgCltXz : public QDialog {
    Q_OBJECT
public:
    explicit TDlgCltXz(QWidget *parent = nullptr);
    ~TDlgCltXz() override;

    // F_operFlag of the partners listed; set by the caller before SelectPartnerName.
    int PartnerKind = pkClient;

    // Shows the picker; name takes the chosen partner's name on OK with a row, and keeps initial
    // otherwise (a cancel leaves the caller's box unchanged).
    void SelectPartnerName(const QString &initial, QString &name);
    // The filter boxes of code and name, set before the picker shows.
    void setFilters(const QString &code, const QString &name);

    // Lists the partners again by the filters and the side list.
    void ListPartners();
    // Opens the list again with its current statement (a partner saved meanwhile shows at once).
    void RefreshList();

    db::DataSet *QryTable;

private:
    void LoadSideList(const QString &statement, int titleKind);
    void cbbListTypeChange();
    void BitBtn4Click();

    QLineEdit *edtCode, *edtName, *edtphone;
    QPushButton *BitBtn3;
    QTableWidget *vleList;
    QComboBox *cbbListType;
    grid::DataGrid *DBGridEh1;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn4;
    bool sideListQuiet_ = false;
};

// The form reference of the partner picker.
extern QPointer<TDlgCltXz> DlgCltXz;

// What a partner box's ellipsis does: the picker of that kind at the box's text; the chosen
// partner's name, or initial on cancel.
QString PickPartnerName(QWidget *owner, int partnerKind, const QString &initial);

// What a code or name typed into a partner box stands for, once the box is left: the active
// partner of the kind named or coded exactly so, else the one partner whose code or name holds
// the text; when several do, the picker lists them to choose from. Anything else (no such
// partner, a cancelled choice) keeps the text as typed.
QString ResolvePartnerName(QWidget *owner, int partnerKind, const QString &typed);
