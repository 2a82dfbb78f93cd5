#pragma once

#include "reports/ExecutionReportParts.h"

#include <QPointer>

// 采购订货执行汇总统计: per handler, supplier, depot or order and goods, what the purchase orders
// asked for, what receipts naming them brought, what returns naming them took back and what is
// still to come, with their money at the order's price.
class TFrmCaigouDdTotalTj : public TExecutionForm {
    Q_OBJECT
public:
    explicit TFrmCaigouDdTotalTj(QWidget *parent = nullptr);
};

// 采购订单执行明细统计: the same per purchase order and goods.
class TFrmCaigouDdDetailTj : public TExecutionForm {
    Q_OBJECT
public:
    explicit TFrmCaigouDdDetailTj(QWidget *parent = nullptr);
};

// 销售订货执行汇总统计: sales orders against the deliveries and sales returns naming them.
class TFrmXiaoshouDdTotalTj : public TExecutionForm {
    Q_OBJECT
public:
    explicit TFrmXiaoshouDdTotalTj(QWidget *parent = nullptr);
};

// 销售订单执行明细统计: the same per sales order and goods.
class TfrmXiaoshouDdDetailTj : public TExecutionForm {
    Q_OBJECT
public:
    explicit TfrmXiaoshouDdDetailTj(QWidget *parent = nullptr);
};

extern QPointer<TFrmCaigouDdTotalTj> FrmCaigouDdTotalTj;
extern QPointer<TFrmCaigouDdDetailTj> FrmCaigouDdDetailTj;
extern QPointer<TFrmXiaoshouDdTotalTj> FrmXiaoshouDdTotalTj;
extern QPointer<TfrmXiaoshouDdDetailTj> frmXiaoshouDdDetailTj;
