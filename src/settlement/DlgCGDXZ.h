#pragma once

#include "platform/db/Connection.h"
#include "trade/LinePickerForm.h"

#include <QPointer>

class IDocumentSurface;
class QLabel;
class QPushButton;

// What the open-item picker offers: the partner's stock documents against its payments or
// receipts (cashPayD) or against its invoices (KPdepotD).
enum TOpenItemMode { omPayment = 1, omPurchaseInvoice = 2, omReceipt = 3, omSalesInvoice = 4 };

namespace openitems {
// tempZhangkuan := per stock document of the partner (its exact name) and the mode's kinds, the
// signed total, what settlement lines already settle of it and the remainder; documents with a
// remainder of 0 (at four decimals) are left out. Database errors reach the caller.
void build(int mode, const QString &partner, db::Connection &conn);
} // namespace openitems

// The open-item picker of the settlement forms, a line picker over tempZhangkuan: lists what the
// partner's stock documents still owe and appends a line for a document's remainder on a
// double-click, staying open for further picks. Its own look: the query button among the
// filters, the count of the last query, 确定 (inert) and 关闭 below, no tool bar.
class TDlgCGDXZ : public TLinePickerForm {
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
    void ListOpenItems() { listOpenItems(); }
    void PickOpenItem() { pickLine(); }

protected:
    QString workTablePartner() const override { return PartnerName; }

private:
    bool listOpenItems();
    void applyModeTitles();

    QLabel *lblCGnum = nullptr;
    QPushButton *BitBtn1 = nullptr, *BitBtn2 = nullptr, *BitBtn3 = nullptr;
};

extern QPointer<TDlgCGDXZ> DlgCGDXZ;

// Runs the picker for a settlement form: the form's partner, the mode, placed as the modal
// windows are; the dialog is freed when it closes.
void PickOpenItems(IDocumentSurface &target, int mode);
