#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

// 组装拆卸明细统计: every material line of the assembly and disassembly documents beside its
// document's product.
class TfrmZzcxDetailTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmZzcxDetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
    // The kind column's text: "货品组装" for 12, "货品拆卸" for 13, else nothing.
    static QString kindText(const QVariant &flag);
};

extern QPointer<TfrmZzcxDetailTJ> frmZzcxDetailTJ;
