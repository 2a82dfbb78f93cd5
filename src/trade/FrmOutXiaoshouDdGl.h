#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 销售订单管理: what a client has ordered, with a delivery date ("XDD"). Orders move no stock;
// deliveries fulfil them line by line, naming the order in F_JHcode.
class TFrmOutXiaoshouDdGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmOutXiaoshouDdGl(QWidget *parent = nullptr);

    // The member values of the sales order.
    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmOutXiaoshouDdGl> FrmOutXiaoshouDdGl;
