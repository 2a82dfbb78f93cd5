#pragma once

#include "core/MoneyBalances.h"
#include "reports/CashRuns.h"
#include "reports/ReportForm.h"

#include <QPointer>

#include <optional>

// What a ledger row is (tempLedger's F_end).
enum TPartnerRowKind { prOpening = 0, prDocument = 1, prPayment = 2 };

// One row of a ledger or statement as shown: a document or settlement of the period, with the
// balance before and after it.
struct TLedgerRow {
    QString day, number;
    double debit = 0, credit = 0;
    TPartnerRowKind kind = prOpening;
    double before = 0, after = 0;
};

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


// The per-partner summary's and the ledgers' work tables without a window (a benchmark runs
// them alike).
namespace partnerruns {
// The statement with the values it names of :Kind (the side's partner kind), :Partner
// (partner, contained in the name), :FromDate and :ToDate (the period).
cashruns::Step step(balances::PartnerSide side, const QString &partner, const QString &sql,
                    const TReportPeriod &period);
// " and column like :Partner" when partner (the typed text) is not empty.
QString partnerCondition(const QString &column, const QString &partner);
// The same test of table m's partner column ("m.F_Client"), as index ranges of the names
// that pass it: for a ledger or statement of few partners among many documents.
QString namedPartners(const QString &table, const QString &column, const QString &partner);
// Refills tempUnit for side over the period, partners whose name contains partner (empty: every
// partner).
std::vector<cashruns::Step> changeTotal(balances::PartnerSide side, const TReportPeriod &period,
                                        const QString &partner);
// The reads of a ledger (statement: of a statement, without the processing kinds) of side
// over the period, partners whose name contains partner: each selects rows of (number, day,
// debit, credit, row kind), the opening sources as rows without number on the floor date.
std::vector<cashruns::Step> ledgerReads(balances::PartnerSide side, bool statement,
                                        const TReportPeriod &period, const QString &partner);
// What those reads select, in date, number and row-kind order, one row per number, day and row
// kind, each with the balance before and after it walked from the opening rows' sum, rounded to
// the cent's hundredth. The opening is no row of its own.
std::vector<TLedgerRow> ledgerRows(db::Connection &c, balances::PartnerSide side, bool statement,
                                   const TReportPeriod &period, const QString &partner);
inline const QString ChangeTotalResult =
    QStringLiteral("select f_Unit,F_Begin,F_Enter,F_Out,F_End from tempUnit ");
} // namespace partnerruns

namespace partnerledger {
// Opens rows on the walked ledger rows: F_makedate, F_goodcode, F_beginPrice, F_enterPrice,
// F_outPrice, F_endPrice, and for a statement (memos given, one per row) F_XSmem first and
// F_end last.
void showRows(db::DataSet &rows, const std::vector<TLedgerRow> &ledger,
              const QStringList *memos = nullptr);
} // namespace partnerledger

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
