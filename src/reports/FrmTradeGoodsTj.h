#pragma once

#include "reports/TradeReportParts.h"

#include <QPointer>

// Purchase and sales by goods: a summary per goods, partner or salesman, returns subtracted, and
// a detail of every line narrowed by invoiced, paid and audited documents.

// 货品采购汇总统计
class TFrmHPcaigouTotalTj : public tradereports::TGoodsTotalForm {
    Q_OBJECT
public:
    explicit TFrmHPcaigouTotalTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 货品采购明细统计
class TfrmHPcaigouDetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmHPcaigouDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 商品销售汇总统计
class TfrmHPxiaoshouTotalTJ : public tradereports::TGoodsTotalForm {
    Q_OBJECT
public:
    explicit TfrmHPxiaoshouTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

// 货品销售明细统计
class TfrmHPxiaoshouDetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmHPxiaoshouDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TFrmHPcaigouTotalTj> FrmHPcaigouTotalTj;
extern QPointer<TfrmHPcaigouDetailTJ> frmHPcaigouDetailTJ;
extern QPointer<TfrmHPxiaoshouTotalTJ> frmHPxiaoshouTotalTJ;
extern QPointer<TfrmHPxiaoshouDetailTJ> frmHPxiaoshouDetailTJ;
