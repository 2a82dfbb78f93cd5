#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// The order line listings: the lines of one order kind, with or without a follow-up document.
class TOrderLinesForm : public TReportForm {
    Q_OBJECT
public:
    TOrderLinesForm(bool purchase, QWidget *parent);
    static TReportDescription describe(bool purchase);

protected:
    QString resultStatement(db::Params &params) override;
};

// 采购订货查询明细统计: every line of the purchase orders beside its order's header, all of them
// or only the orders that no receipt names yet (未发) or that one does (已发).
class TFrmDDcaigouDetailTJ : public TOrderLinesForm {
    Q_OBJECT
public:
    explicit TFrmDDcaigouDetailTJ(QWidget *parent = nullptr);
};

// 销售订货查询明细统计: the same for the sales orders and the deliveries.
class TfrmDDxiaoshouDetailTJ : public TOrderLinesForm {
    Q_OBJECT
public:
    explicit TfrmDDxiaoshouDetailTJ(QWidget *parent = nullptr);
};

extern QPointer<TFrmDDcaigouDetailTJ> FrmDDcaigouDetailTJ;
extern QPointer<TfrmDDxiaoshouDetailTJ> frmDDxiaoshouDetailTJ;
