#pragma once

#include "reports/BusinessFigures.h"
#include "reports/ReportForm.h"

#include <QPointer>

class QLineEdit;

// 营业综合统计详单: about eighty figures of the whole business for a period, optionally one depot
// and one salesman, on one page: purchasing, sales, stock movements, money received and paid,
// other income and expense, and the sales gross profit.
class TfrmJingYingTotalTJ : public TReportForm {
    Q_OBJECT
public:
    explicit TfrmJingYingTotalTJ(QWidget *parent = nullptr);
    static TReportDescription describe();

    // The figure of that name (also the report variable); 0 before a run.
    double figure(const QString &name) const;
    QVariant reportValue(const QString &name) override;

protected:
    void createMemberControls() override;
    void buildWorkTable() override;
    QString resultStatement(db::Params &params) override;

private:
    void showFigures();

    business::Figures figures_;
    std::map<QString, QLineEdit *> boxes_;
};

extern QPointer<TfrmJingYingTotalTJ> frmJingYingTotalTJ;
