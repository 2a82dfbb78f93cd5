#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

enum class TDocKind;

// The settlement documents: a supplier payment, a customer receipt or an invoice of either side
// records which stock documents it settles and by how much, one money line per document. They
// are members of the document-entry template without depot or goods; the four differ only by
// kind, captions, header boxes and templates. Lines come from the open-item picker (增行, or the
// ellipsis of the number column) or are typed.
class TSettlementForm : public TDocumentForm {
    Q_OBJECT
public:
    // The description of the member of kind: dkSupplierPayment, dkCustomerReceipt,
    // dkPurchaseInvoice or dkSalesInvoice.
    static TDocumentDescription makeDescription(TDocKind kind);

protected:
    TSettlementForm(TDocKind kind, const QString &formName, QWidget *parent);
};

// "采购付款管理" (Action305)
class TfrmFkCaiGouDeptGl : public TSettlementForm {
    Q_OBJECT
public:
    explicit TfrmFkCaiGouDeptGl(QWidget *parent = nullptr);
};

// "销售收款管理" (Action405)
class TfrmSkXiaoshouDeptGl : public TSettlementForm {
    Q_OBJECT
public:
    explicit TfrmSkXiaoshouDeptGl(QWidget *parent = nullptr);
};

// "采购开票管理" (Action304)
class TfrmKPcaigouDeptGL : public TSettlementForm {
    Q_OBJECT
public:
    explicit TfrmKPcaigouDeptGL(QWidget *parent = nullptr);
};

// "销售开票管理" (Action404)
class TfrmKPxiaoshouDeptGL : public TSettlementForm {
    Q_OBJECT
public:
    explicit TfrmKPxiaoshouDeptGL(QWidget *parent = nullptr);
};

extern QPointer<TfrmFkCaiGouDeptGl> frmFkCaiGouDeptGl;
extern QPointer<TfrmSkXiaoshouDeptGl> frmSkXiaoshouDeptGl;
extern QPointer<TfrmKPcaigouDeptGL> frmKPcaigouDeptGL;
extern QPointer<TfrmKPxiaoshouDeptGL> frmKPxiaoshouDeptGL;
