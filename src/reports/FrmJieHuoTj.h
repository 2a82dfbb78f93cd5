#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 其他出入库汇总统计: other receipts against other issues per reference number, counterparty,
// handler or depot and goods, received minus sent out.
class TFrmJieHuoTotalTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmJieHuoTotalTj(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    bool fillResult(db::DataSet &result) override;
};

// 其他出入库明细统计: every line of the other receipts (positive) and issues (negative).
class TFrmJieHuoDetailTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmJieHuoDetailTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TFrmJieHuoTotalTj> FrmJieHuoTotalTj;
extern QPointer<TFrmJieHuoDetailTj> FrmJieHuoDetailTj;
