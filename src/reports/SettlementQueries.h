/*
 * Offers the settlement query windows and the builders of their descriptions. Each window class
 * adds only a constructor that ties one builder to one side; everything else comes from
 * TReportForm.
 */
#pragma once

#include "reports/DocumentQueryParts.h"
#include "reports/ReportForm.h"

#include <QPointer>

namespace docqueries {
// Supplier payments (purchase side) or customer receipts (sales side).
TReportDescription cashQuery(TSide side);
// Purchase or sales invoices.
TReportDescription invoiceQuery(TSide side);
} // namespace docqueries

// 采购付款单查询
class TfrmFkCaigouCX : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmFkCaigouCX(QWidget *parent = nullptr);
};

// 销售收款单查询
class TfrmSKxiaoshouCX : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmSKxiaoshouCX(QWidget *parent = nullptr);
};

// 采购开票查询
class TfrmKPcaigouCX : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmKPcaigouCX(QWidget *parent = nullptr);
};

// 销售开票查询
class TfrmKPxiaoshouCX : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmKPxiaoshouCX(QWidget *parent = nullptr);
};

// Shared pointers to the windows, defined in SettlementQueries.cpp. They do not own their window
// and turn null when it is destroyed.
extern QPointer<TfrmFkCaigouCX> frmFkCaigouCX;
extern QPointer<TfrmSKxiaoshouCX> frmSKxiaoshouCX;
extern QPointer<TfrmKPcaigouCX> frmKPcaigouCX;
extern QPointer<TfrmKPxiaoshouCX> frmKPxiaoshouCX;
