#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

class QChartView;
class QLineSeries;

// 商品销售毛利润分析: sales amount, cost and gross profit of deliveries and returns per day, ten-day
// period or month, as a table and as a line chart.
class TFrmSaleLiRunFx : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmSaleLiRunFx(QWidget *parent = nullptr);
    static TReportDescription describe();
    // The statement that fills tempSaleLiRun with the periods of the period item (0 days, 1 ten
    // days, 2 months), with the conditions' text.
    static QString periodsStatement(int periodItem, const QString &conditions);

    QChartView *DBChart1 = nullptr;
    QLineSeries *seriesAmount = nullptr, *seriesCost = nullptr, *seriesProfit = nullptr;

protected:
    void createMemberControls() override;
    void buildWorkTable() override;

private:
    void redrawChart();
};

extern QPointer<TFrmSaleLiRunFx> FrmSaleLiRunFx;
