#pragma once

#include "core/MoneyBalances.h"
#include "reports/ReportForm.h"

#include <QPointer>

// Per partner of one side: the balance at the start of the period, what the period's documents
// added and settled, and the balance at its end, from the partners' opening amounts and the
// saved documents (core/MoneyBalances).
class TPartnerChangeTotal : public TReportForm {
    Q_OBJECT
public:
    TPartnerChangeTotal(balances::PartnerSide side, QWidget *parent);
    static TReportDescription describe(balances::PartnerSide side);

protected:
    void buildWorkTable() override;

private:
    const balances::PartnerSide side_;
};

// 本期应收帐款汇总统计
class TfrmSKchangeTotalFx : public TPartnerChangeTotal {
    Q_OBJECT
public:
    explicit TfrmSKchangeTotalFx(QWidget *parent = nullptr)
        : TPartnerChangeTotal(balances::PartnerSide::Receivable, parent) {}
};

// 本期应付帐款汇总统计
class TFrmFKchangeTotalFx : public TPartnerChangeTotal {
    Q_OBJECT
public:
    explicit TFrmFKchangeTotalFx(QWidget *parent = nullptr)
        : TPartnerChangeTotal(balances::PartnerSide::Payable, parent) {}
};

extern QPointer<TfrmSKchangeTotalFx> frmSKchangeTotalFx;
extern QPointer<TFrmFKchangeTotalFx> FrmFKchangeTotalFx;
