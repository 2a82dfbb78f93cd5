#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 库存调拨汇总统计: transfers per reference number, source depot, handler or receiving depot and
// goods.
class TfrmDiaoboTotalTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmDiaoboTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    bool fillResult(db::DataSet &result) override;
};

// 库存调拨明细统计: every line of the transfers.
class TfrmDiaoboDetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmDiaoboDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TfrmDiaoboTotalTJ> frmDiaoboTotalTJ;
extern QPointer<TfrmDiaoboDetailTJ> frmDiaoboDetailTJ;
