#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 货品进销存发生汇总统计: per depot and goods, the period's net purchases, net sales, other stock
// issues and other stock receipts, each as quantity, cost and amount.
class TfrmGoodJXCdetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmGoodJXCdetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    void buildWorkTable() override;
};

extern QPointer<TfrmGoodJXCdetailTJ> frmGoodJXCdetailTJ;
