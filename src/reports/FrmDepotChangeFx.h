#pragma once

#include "reports/StockMovement.h"

#include <QPointer>

// 仓库本期发生汇总统计: per depot and goods, the stock at the start of a period, what the period
// received and issued, and the stock at its end, as quantities and money valued by the costing
// mode.
class TFrmDepotChangeFx : public TStockMovementForm {
    Q_OBJECT
public:
    explicit TFrmDepotChangeFx(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    void buildWorkTable() override;
};

extern QPointer<TFrmDepotChangeFx> FrmDepotChangeFx;
