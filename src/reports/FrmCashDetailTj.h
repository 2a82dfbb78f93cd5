#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 现金日常发生明细统计: every movement of money in the period, signed, in date order: other
// income and expense, receipts and payments on their account, a transfer twice, in on the
// receiving and out on the paying account. Advances are not listed. No running balance.
class TFrmCashDetailTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmCashDetailTj(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    QString resultStatement(db::Params &params) override;
};

extern QPointer<TFrmCashDetailTj> FrmCashDetailTj;
