#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 货品当前库存统计: the stock of every depot and goods after every saved line, whatever its
// date, valued by the costing mode.
class TfrmDepotBegTj : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmDepotBegTj(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    void buildWorkTable() override;
};

extern QPointer<TfrmDepotBegTj> frmDepotBegTj;
