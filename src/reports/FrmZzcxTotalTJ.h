#pragma once

#include "reports/ReportForm.h"

#include <QPointer>

class QTabBar;

// 组装拆卸汇总统计: the products and the materials of assembly and disassembly documents
// totalled per goods and unit price by their stock effect, one tab (and grid) each.
class TfrmZzcxTotalTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmZzcxTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
    // Opens result on the totals of the product lines (materials false) or of the material
    // lines that pass the conditions.
    static void showTotals(bool materials, const QString &conditions, const db::Params &params,
                           db::DataSet &result);

    QVariant reportValue(const QString &name) override;

protected:
    void createMemberControls() override;
    bool fillResult(db::DataSet &result) override;

private:
    void tabChanged(int index);

    QTabBar *PageControl1 = nullptr;
};

extern QPointer<TfrmZzcxTotalTJ> frmZzcxTotalTJ;
