#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 帐户本期发生汇总: per active money account, the opening balance (the account's opening amount
// and what moved before the period), the period's money in and out and the closing balance,
// from the fund documents, payments, receipts and advances, audited or not.
class TFrmCashChangeFx : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmCashChangeFx(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    // BuildAccountSummary: refills tempUnit.
    void buildWorkTable() override;
};

extern QPointer<TFrmCashChangeFx> FrmCashChangeFx;
