/*
 * Eight settlement windows are made from two base forms, one for summaries and one for details, by
 * giving each a different book and side. The base keeps that pair and uses it whenever it is asked
 * for a statement, so the derived classes hold no logic of their own. A further report of this
 * family needs only a constructor with its pair.
 */
#pragma once

#include "reports/ReportForm.h"
#include "reports/SettlementStatistics.h"

#include <QPointer>

// The summary of one book's headers of one side, grouped by the radio's key.
class TSettlementTotalTj : public TReportForm {
    Q_OBJECT
public:
    TSettlementTotalTj(const settlementstats::Source &source, QWidget *parent);

protected:
    // Returns the SQL and fills params with the values that belong to it; the grouping key is read
    // at each call, so a changed radio takes effect with the next statement.
    QString resultStatement(db::Params &params) override;

private:
    // Held by value, because the derived constructors pass a temporary that is gone once
    // construction ends.
    settlementstats::Source source_;
};

// Every header of one book's side with each of its lines.
class TSettlementDetailTj : public TReportForm {
    Q_OBJECT
public:
    TSettlementDetailTj(const settlementstats::Source &source, QWidget *parent);

protected:
    // Takes no grouping key, unlike the summary's; only the conditions vary between runs.
    QString resultStatement(db::Params &params) override;

private:
    settlementstats::Source source_;
};

// 采购付款汇总统计
class TfrmFKcaigouTotalTJ : public TSettlementTotalTj {
    Q_OBJECT
public:
    // The braces fill a Source in order, book first and then side; -1 is the purchase side and 1
    // the sales side throughout these classes.
    explicit TfrmFKcaigouTotalTJ(QWidget *parent = nullptr)
        : TSettlementTotalTj({settlementstats::Book::Payments, -1}, parent) {}
};

// 采购付款明细统计
class TfrmFKcaigouDetailTJ : public TSettlementDetailTj {
    Q_OBJECT
public:
    explicit TfrmFKcaigouDetailTJ(QWidget *parent = nullptr)
        : TSettlementDetailTj({settlementstats::Book::Payments, -1}, parent) {}
};

// 销售收款汇总统计
class TfrmSKxiaoshouTotalTJ : public TSettlementTotalTj {
    Q_OBJECT
public:
    // Reads the same book as the purchase payments; the side alone separates the two, so a wrong
    // sign would show the other side's documents.
    explicit TfrmSKxiaoshouTotalTJ(QWidget *parent = nullptr)
        : TSettlementTotalTj({settlementstats::Book::Payments, 1}, parent) {}
};

// 销售收款明细统计
class TfrmSKxiaoshouDetailTJ : public TSettlementDetailTj {
    Q_OBJECT
public:
    explicit TfrmSKxiaoshouDetailTJ(QWidget *parent = nullptr)
        : TSettlementDetailTj({settlementstats::Book::Payments, 1}, parent) {}
};

// 采购开票汇总统计
class TfrmKPcaigouTotalTJ : public TSettlementTotalTj {
    Q_OBJECT
public:
    // The invoice forms repeat the pattern of the payment forms, with the same meaning of the
    // side.
    explicit TfrmKPcaigouTotalTJ(QWidget *parent = nullptr)
        : TSettlementTotalTj({settlementstats::Book::Invoices, -1}, parent) {}
};

// 采购开票明细统计
class TfrmKPcaigouDetailTJ : public TSettlementDetailTj {
    Q_OBJECT
public:
    explicit TfrmKPcaigouDetailTJ(QWidget *parent = nullptr)
        : TSettlementDetailTj({settlementstats::Book::Invoices, -1}, parent) {}
};

// 销售开票汇总统计
class TfrmKPxiaoshouTotalTJ : public TSettlementTotalTj {
    Q_OBJECT
public:
    explicit TfrmKPxiaoshouTotalTJ(QWidget *parent = nullptr)
        : TSettlementTotalTj({settlementstats::Book::Invoices, 1}, parent) {}
};

// 销售开票明细统计
class TfrmKPxiaoshouDetailTJ : public TSettlementDetailTj {
    Q_OBJECT
public:
    explicit TfrmKPxiaoshouDetailTJ(QWidget *parent = nullptr)
        : TSettlementDetailTj({settlementstats::Book::Invoices, 1}, parent) {}
};

extern QPointer<TfrmFKcaigouTotalTJ> frmFKcaigouTotalTJ;
extern QPointer<TfrmFKcaigouDetailTJ> frmFKcaigouDetailTJ;
extern QPointer<TfrmSKxiaoshouTotalTJ> frmSKxiaoshouTotalTJ;
extern QPointer<TfrmSKxiaoshouDetailTJ> frmSKxiaoshouDetailTJ;
extern QPointer<TfrmKPcaigouTotalTJ> frmKPcaigouTotalTJ;
extern QPointer<TfrmKPcaigouDetailTJ> frmKPcaigouDetailTJ;
extern QPointer<TfrmKPxiaoshouTotalTJ> frmKPxiaoshouTotalTJ;
extern QPointer<TfrmKPxiaoshouDetailTJ> frmKPxiaoshouDetailTJ;
