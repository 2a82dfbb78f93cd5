#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// Outsourced processing and processing for clients: a summary per goods, partner, depot and
// salesman of what went out against what came back, and a detail of every line; both filter by
// the delivery date too.

// 委托加工汇总统计: materials sent to processors positive, goods received back negative.
class TfrmWeituoTotalTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmWeituoTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 委托加工明细统计
class TfrmWeituoDetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmWeituoDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 代加工汇总统计: client materials received positive, processed goods delivered negative.
class TfrmDaigongTotalTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmDaigongTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 代加工明细统计
class TfrmDaigongDetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmDaigongDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TfrmWeituoTotalTJ> frmWeituoTotalTJ;
extern QPointer<TfrmWeituoDetailTJ> frmWeituoDetailTJ;
extern QPointer<TfrmDaigongTotalTJ> frmDaigongTotalTJ;
extern QPointer<TfrmDaigongDetailTJ> frmDaigongDetailTJ;
