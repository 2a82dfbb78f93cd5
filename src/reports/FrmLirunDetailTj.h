#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 销售利润明细统计: quantity, sales amount, cost and gross profit per client, salesman and goods.
class TFrmLirunDetailTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmLirunDetailTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TFrmLirunDetailTj> FrmLirunDetailTj;
