#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 销售利润明细统计: quantity, sales amount, cost and gross profit per client, salesman and goods.
class TFrmLirunDetailTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmLirunDetailTj(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    // The rows come a client at a time, in the order shown, rather than after the engine has
    // grouped and sorted every line.
    bool openResult(db::DataSet &result, const QString &sql, const db::Params &params) override;
};

extern QPointer<TFrmLirunDetailTj> FrmLirunDetailTj;
