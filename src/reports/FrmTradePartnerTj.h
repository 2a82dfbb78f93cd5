#pragma once

#include "reports/TradeReportParts.h"

#include <QPointer>

// Purchase and sales by partner and salesman: a summary of the two sides in tempDepot and a
// detail per goods, custom fields, day and partner or salesman, returns subtracted.

// 供应商供货汇总统计: purchase receipts against purchase returns per supplier.
class TFrmGYScaigouTotalTj : public tradereports::TSideTotalForm {
    Q_OBJECT
public:
    explicit TFrmGYScaigouTotalTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 供应商供货明细统计
class TfrmGYScaigouDetailTJ : public tradereports::TSideDetailForm {
    Q_OBJECT
public:
    explicit TfrmGYScaigouDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 客户销售汇总统计: sales deliveries against sales returns per client.
class TFrmKHxiaoshouTotalTj : public tradereports::TSideTotalForm {
    Q_OBJECT
public:
    explicit TFrmKHxiaoshouTotalTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 客户销售明细统计, narrowed by invoiced, received and audited documents.
class TfrmKHxiaoshouDetailTJ : public tradereports::TSideDetailForm {
    Q_OBJECT
public:
    explicit TfrmKHxiaoshouDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 业务员销售汇总统计: sales deliveries against sales returns per document salesman.
class TFrmEMPxiaoshouTotalTj : public tradereports::TSideTotalForm {
    Q_OBJECT
public:
    explicit TFrmEMPxiaoshouTotalTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 业务员销售明细统计
class TFrmEMPxiaoshouDetailTJ : public tradereports::TSideDetailForm {
    Q_OBJECT
public:
    explicit TFrmEMPxiaoshouDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TFrmGYScaigouTotalTj> FrmGYScaigouTotalTj;
extern QPointer<TfrmGYScaigouDetailTJ> frmGYScaigouDetailTJ;
extern QPointer<TFrmKHxiaoshouTotalTj> FrmKHxiaoshouTotalTj;
extern QPointer<TfrmKHxiaoshouDetailTJ> frmKHxiaoshouDetailTJ;
extern QPointer<TFrmEMPxiaoshouTotalTj> FrmEMPxiaoshouTotalTj;
extern QPointer<TFrmEMPxiaoshouDetailTJ> FrmEMPxiaoshouDetailTJ;
