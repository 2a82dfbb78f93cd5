#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 销售利润汇总统计: sales amount, cost and gross profit per reference number, client, salesman or
// depot, over sales deliveries and returns.
class TFrmLirunTotalTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmLirunTotalTj(QWidget *parent = nullptr);
    static TReportDescription describe();
    // The result statement grouped by key (an expression), with the conditions' text.
    static QString statement(const QString &key, const QString &conditions);

protected:
    QString resultStatement(db::Params &params) override;
};

extern QPointer<TFrmLirunTotalTj> FrmLirunTotalTj;
