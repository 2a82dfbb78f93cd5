#pragma once

#include "reports/DocumentQueryParts.h"
#include "reports/ReportForm.h"

#include <QPointer>

// The purchase-side and sales-side stock document queries: one window per side over the same
// filters, with the invoiced and paid (received) choices.
namespace docqueries {
TReportDescription tradeQuery(TSide side);
} // namespace docqueries

// 采购进货查询: receipts, returns and outsourced issues and receipts; amounts signed by the stock
// effect (receipts positive).
class TFrmInCaiGouDeptCX : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmInCaiGouDeptCX(QWidget *parent = nullptr);
};

// 销售出库查询: deliveries, returns and the processing documents for clients; amounts signed
// against the stock effect (deliveries positive).
class TFrmOutXiaoshouDeptCX : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmOutXiaoshouDeptCX(QWidget *parent = nullptr);
};

extern QPointer<TFrmInCaiGouDeptCX> FrmInCaiGouDeptCX;
extern QPointer<TFrmOutXiaoshouDeptCX> FrmOutXiaoshouDeptCX;
