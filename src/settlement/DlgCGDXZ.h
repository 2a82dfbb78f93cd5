#pragma once

#include "platform/db/Connection.h"

#include <QDialog>
#include <QPointer>

class IDocumentSurface;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// What the open-item picker offers: the partner's stock documents against its payments or
// receipts (cashPayD) or against its invoices (KPdepotD).
enum TOpenItemMode { omPayment = 1, omPurchaseInvoice = 2, omReceipt = 3, omSalesInvoice = 4 };

namespace openitems {
// tempZhangkuan := per stock document of the partner (its exact name) and the mode's kinds, the
// signed total, what settlement lines already settle of it and the remainder; documents with a
// remainder of 0 (at four decimals) are left out. Database errors reach the caller.
void build(int mode, const QString &partner, db::Connection &conn);
// tempCode := the settled document numbers of the lines; blank numbers are left out. Errors reach
// the caller.
void excludeLines(const db::DataSet &lines, db::Connection &conn);
} // namespace openitems

// The open-item picker of the settlement forms: lists what the partner's stock documents still
// owe and appends a line for a document's remainder on a double-click, staying open for further
// picks. Lines reach the form only through its surface.
class TDlgCGDXZ : public QDialog {
    Q_OBJECT
public:
    TDlgCGDXZ(IDocumentSurface &target, QWidget *parent = nullptr);

    int PickMode = omPayment;
    QString PartnerName;

    // Builds the list for PickMode and PartnerName and shows the dialog modally; returns when it
    // is closed. A database error while building is said and the dialog is not shown.
    int ShowOpenItems();
    // Prepares the list without showing the dialog (ShowOpenItems up to the modal run).
    bool prepare();
    void ListOpenItems();
    void PickOpenItem();

private:
    bool excludeCallerItems();
    void applyModeTitles();

    IDocumentSurface &target_;
    grid::DataGrid *DBGridEh1 = nullptr;
    db::DataSet *QryTable = nullptr;
    QLineEdit *edtCGDCode = nullptr, *edtOLDcode = nullptr;
    QComboBox *cbbDepot = nullptr, *cbbEmpName = nullptr;
    QDateEdit *dtpFromDate = nullptr, *dtpToDate = nullptr;
    QCheckBox *chkFromDate = nullptr, *chkToDate = nullptr;
    QLabel *lblcode = nullptr, *lbldepot = nullptr, *lblDate = nullptr, *lblCGnum = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
    QString lastSql_;
    db::Params lastParams_;
};

extern QPointer<TDlgCGDXZ> DlgCGDXZ;

// Runs the picker for a settlement form: the form's partner, the mode, placed as the modal
// windows are; the dialog is freed when it closes.
void PickOpenItems(IDocumentSurface &target, int mode);
