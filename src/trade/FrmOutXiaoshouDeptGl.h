#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 销售出库管理: goods leaving a depot for a client (sales delivery, "XSD"). Stock goes down at the
// header's depot; each line keeps the cost of its quantity at the moment it was entered.
class TFrmOutXiaoshouDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmOutXiaoshouDeptGl(QWidget *parent = nullptr);

    // The member values of the sales delivery.
    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmOutXiaoshouDeptGl> FrmOutXiaoshouDeptGl;
