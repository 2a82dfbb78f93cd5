#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 采购退货管理: goods sent back to a supplier out of a depot (purchase return, "CTD"). Stock goes
// down at the header's depot; each line's cost is its own amount.
class TFrmOutCaigouDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmOutCaigouDeptGl(QWidget *parent = nullptr);

    // The member values of the purchase return.
    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmOutCaigouDeptGl> FrmOutCaigouDeptGl;
