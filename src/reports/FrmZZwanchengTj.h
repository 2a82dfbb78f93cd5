#pragma once

#include "reports/ExecutionReportParts.h"

#include <QPointer>

// 委托加工完成汇总统计: per handler, processor, depot or processing number and goods, what the
// outsourced issues sent out to be processed, what outsourced receipts naming them brought back
// and what is still out, with their money at the price.
class TfrmWeituoZZtotalTJ : public TExecutionForm {
    Q_OBJECT
public:
    explicit TfrmWeituoZZtotalTJ(QWidget *parent = nullptr);
};

// 委托加工完成明细统计: the same per outsourced issue and goods.
class TfrmWeituoZZdetailTJ : public TExecutionForm {
    Q_OBJECT
public:
    explicit TfrmWeituoZZdetailTJ(QWidget *parent = nullptr);
};

// 代加工完成汇总统计: the client materials received against the processed goods delivered back.
class TfrmDaiGongZZtotalTJ : public TExecutionForm {
    Q_OBJECT
public:
    explicit TfrmDaiGongZZtotalTJ(QWidget *parent = nullptr);
};

// 代加工完成明细统计: the same per client receipt and goods.
class TfrmDaiGongZZdetailTJ : public TExecutionForm {
    Q_OBJECT
public:
    explicit TfrmDaiGongZZdetailTJ(QWidget *parent = nullptr);
};

extern QPointer<TfrmWeituoZZtotalTJ> frmWeituoZZtotalTJ;
extern QPointer<TfrmWeituoZZdetailTJ> frmWeituoZZdetailTJ;
extern QPointer<TfrmDaiGongZZtotalTJ> frmDaiGongZZtotalTJ;
extern QPointer<TfrmDaiGongZZdetailTJ> frmDaiGongZZdetailTJ;
