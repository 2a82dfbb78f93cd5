#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 销售退货入库管理: goods a client sends back into a depot (sales return, "XTD"). Stock goes up at
// the header's depot; a line refunds quantity × price, whatever its rate.
class TFrmInXiaoShouDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInXiaoShouDeptGl(QWidget *parent = nullptr);

    // The member values of the sales return.
    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmInXiaoShouDeptGl> FrmInXiaoShouDeptGl;
