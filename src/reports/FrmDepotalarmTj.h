#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 库存商品报警统计: goods whose stock over all depots lies below their lower alarm limit or above
// their upper one.
class TFrmDepotalarmTj : public TReportForm {
    Q_OBJECT
public:
    explicit TFrmDepotalarmTj(QWidget *parent = nullptr);
    static TReportDescription describe();

protected:
    void buildWorkTable() override;
    QString resultStatement(db::Params &params) override;
};

extern QPointer<TFrmDepotalarmTj> FrmDepotalarmTj;
