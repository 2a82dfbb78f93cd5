#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 采购进货管理: goods received from a supplier into a depot (purchase receipt, "CGD").
class TFrmInCaiGouDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInCaiGouDeptGl(QWidget *parent = nullptr);

    // The member values of the purchase receipt.
    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmInCaiGouDeptGl> FrmInCaiGouDeptGl;
