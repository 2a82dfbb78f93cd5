#pragma once

#include "core/MoneyBalances.h"
#include "reports/PartnerLedger.h"
#include "reports/ReportForm.h"

#include <QPointer>

#include <optional>

// The windows over one side's partner balances (core/MoneyBalances): the partner box and the
// statements' conditions they share.
class TPartnerReport : public TReportForm {
    Q_OBJECT
public:
    TPartnerReport(balances::PartnerSide side, const TReportDescription &d, QWidget *parent);

protected:
    // The partner box of the side, its text compared by "contains" in the statements.
    static TFilterControl partnerBox(balances::PartnerSide side);
    // Runs one work-table statement with the values it names of :Kind (the side's partner
    // kind) and :Partner (the partner box's text).
    void step(const QString &sql);
    // The rows of a ledger or a statement (without the processing kinds), walked.
    std::vector<TLedgerRow> ledgerRows(bool statement);
    balances::PartnerSide side_;
};

// Per partner of one side: the balance at the start of the period, what the period's documents
// added and settled, and the balance at its end, from the partners' opening amounts and the
// saved documents.
class TPartnerChangeTotal : public TPartnerReport {
    Q_OBJECT
public:
    TPartnerChangeTotal(balances::PartnerSide side, QWidget *parent);
    static TReportDescription describe(balances::PartnerSide side);

protected:
    void buildWorkTable() override;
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

// 销售开票统计分析: per client, the value delivered and not yet invoiced.
class TfrmKPxiaoshouFx : public TPartnerChangeTotal {
    Q_OBJECT
public:
    explicit TfrmKPxiaoshouFx(QWidget *parent = nullptr)
        : TPartnerChangeTotal(balances::PartnerSide::SalesUninvoiced, parent) {}
};

// 采购开票统计分析: per supplier, the value received and not yet invoiced.
class TfrmKPcaigouFx : public TPartnerChangeTotal {
    Q_OBJECT
public:
    explicit TfrmKPcaigouFx(QWidget *parent = nullptr)
        : TPartnerChangeTotal(balances::PartnerSide::PurchaseUninvoiced, parent) {}
};

extern QPointer<TfrmSKchangeTotalFx> frmSKchangeTotalFx;
extern QPointer<TFrmFKchangeTotalFx> FrmFKchangeTotalFx;
extern QPointer<TfrmKPxiaoshouFx> frmKPxiaoshouFx;
extern QPointer<TfrmKPcaigouFx> frmKPcaigouFx;


// Per document of the period that moves one side's balances, in date order, the balance before
// and after it, from the balance brought into the period; a double-click opens the document.
class TPartnerChangeDetail : public TPartnerReport {
    Q_OBJECT
public:
    TPartnerChangeDetail(balances::PartnerSide side, QWidget *parent);
    static TReportDescription describe(balances::PartnerSide side);

protected:
    bool fillResult(db::DataSet &result) override;
};

// 本期应收帐款明细统计
class TfrmSKchangeDetailFx : public TPartnerChangeDetail {
    Q_OBJECT
public:
    explicit TfrmSKchangeDetailFx(QWidget *parent = nullptr)
        : TPartnerChangeDetail(balances::PartnerSide::Receivable, parent) {}
};

// 本期应付帐款明细统计
class TFrmFKchangeDetailFx : public TPartnerChangeDetail {
    Q_OBJECT
public:
    explicit TFrmFKchangeDetailFx(QWidget *parent = nullptr)
        : TPartnerChangeDetail(balances::PartnerSide::Payable, parent) {}
};

extern QPointer<TfrmSKchangeDetailFx> frmSKchangeDetailFx;
extern QPointer<TFrmFKchangeDetailFx> FrmFKchangeDetailFx;

// 往来单位对帐单统计: one supplier's or client's documents and settlements of a period in date
// order, the balance before and after each, and what each held.
class TfrmCltDZdetailTJ : public TPartnerReport {
    Q_OBJECT
public:
    explicit TfrmCltDZdetailTJ(QWidget *parent = nullptr);
    static TReportDescription describe();
    QVariant reportValue(const QString &name) override;

protected:
    bool readyToRun() override;
    bool fillResult(db::DataSet &result) override;
    bool rowDocument(const DocKindInfo *&kind, QString &number, QDate &day) override;

private:
    balances::PartnerSide chosenSide() const;
    // The side of the last run: the rows shown are of that side whatever the radio says now.
    std::optional<balances::PartnerSide> runSide_;
};

extern QPointer<TfrmCltDZdetailTJ> frmCltDZdetailTJ;
