#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 采购订单管理: what has been ordered from a supplier, with a delivery date ("CDD"). Orders move
// no stock; receipts fulfil them line by line, naming the order in F_JHcode.
class TFrmInCaigouDdGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInCaigouDdGl(QWidget *parent = nullptr);

    // The member values of the purchase order.
    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmInCaigouDdGl> FrmInCaigouDdGl;
