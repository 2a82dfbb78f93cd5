#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 库存盘点汇总统计: the stocktaking differences per depot, reference number, handler, goods and
// unit price: gains positive, losses negative.
class TfrmPandianTotalTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmPandianTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 库存盘点明细统计: every stocktaking line with its book and counted quantities.
class TfrmPandianDetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmPandianDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TfrmPandianTotalTJ> frmPandianTotalTJ;
extern QPointer<TfrmPandianDetailTJ> frmPandianDetailTJ;
