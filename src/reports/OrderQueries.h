#pragma once

#include "reports/DocumentQueryParts.h"
#include "reports/ReportForm.h"

#include <QPointer>

namespace docqueries {
TReportDescription orderQuery(TSide side);
} // namespace docqueries

// 采购订单查询: purchase order headers, as stored.
class TfrmInCaiGouDdCx : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmInCaiGouDdCx(QWidget *parent = nullptr);
};

// 销售订单查询: sales order headers, as stored.
class TFrmOutXiaoshouDdCx : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmOutXiaoshouDdCx(QWidget *parent = nullptr);
};

extern QPointer<TfrmInCaiGouDdCx> frmInCaiGouDdCx;
extern QPointer<TFrmOutXiaoshouDdCx> FrmOutXiaoshouDdCx;
