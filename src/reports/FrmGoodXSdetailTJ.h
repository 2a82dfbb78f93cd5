#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 货品销售排行统计: quantity, sales amount, cost and gross profit per goods; a click on a title
// ranks the goods by that column, highest first.
class TfrmGoodXSdetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmGoodXSdetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    void buildWorkTable() override;
};

extern QPointer<TfrmGoodXSdetailTJ> frmGoodXSdetailTJ;
