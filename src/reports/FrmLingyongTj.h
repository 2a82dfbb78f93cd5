#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 部门领用查询汇总统计: requisition issues against returns per reference number, department,
// handler or depot and goods, issued minus returned.
class TfrmLingyongTotalTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmLingyongTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    bool fillResult(db::DataSet &result) override;
};

// 部门领用查询明细统计: every line of the issues (positive) and returns (negative).
class TFrmLingyongDetailTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmLingyongDetailTj(QWidget *parent = nullptr);
    static TReportDescription describe();
};

extern QPointer<TfrmLingyongTotalTJ> frmLingyongTotalTJ;
extern QPointer<TFrmLingyongDetailTj> FrmLingyongDetailTj;
