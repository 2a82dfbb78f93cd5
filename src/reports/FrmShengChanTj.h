#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 生产入库汇总统计: production receipts per reference number, department, handler or depot and
// goods.
class TFrmShengChanTotalTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmShengChanTotalTj(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    bool fillResult(db::DataSet &result) override;
};

// 生产入库明细统计: every line of the production receipts.
class TFrmShengChanDetailTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmShengChanDetailTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TFrmShengChanTotalTj> FrmShengChanTotalTj;
extern QPointer<TFrmShengChanDetailTj> FrmShengChanDetailTj;
