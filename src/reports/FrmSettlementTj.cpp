/*
 * Two base forms turn a Source, a book and a side, into a summary or a detail report. The
 * description is made from it once at construction, while each call of resultStatement builds the
 * SQL anew from the current conditions.
 */
#include "reports/FrmSettlementTj.h"

QPointer<TfrmFKcaigouTotalTJ> frmFKcaigouTotalTJ;
QPointer<TfrmFKcaigouDetailTJ> frmFKcaigouDetailTJ;
QPointer<TfrmSKxiaoshouTotalTJ> frmSKxiaoshouTotalTJ;
QPointer<TfrmSKxiaoshouDetailTJ> frmSKxiaoshouDetailTJ;
QPointer<TfrmKPcaigouTotalTJ> frmKPcaigouTotalTJ;
QPointer<TfrmKPcaigouDetailTJ> frmKPcaigouDetailTJ;
QPointer<TfrmKPxiaoshouTotalTJ> frmKPxiaoshouTotalTJ;
QPointer<TfrmKPxiaoshouDetailTJ> frmKPxiaoshouDetailTJ;

// The description is built from the parameter, since source_ is not yet initialized while the base
// is being constructed.
TSettlementTotalTj::TSettlementTotalTj(const settlementstats::Source &source, QWidget *parent)
    : TReportForm(settlementstats::describeSummary(source), parent), source_(source) {
    initialize();
}

// Text and values come from one Condition, so the placeholders and params match.
QString TSettlementTotalTj::resultStatement(db::Params &params) {
    const db::Condition c = queryConditions();
    params = c.params();
    return settlementstats::summaryStatement(source_, groupKey(), c.text());
}

TSettlementDetailTj::TSettlementDetailTj(const settlementstats::Source &source, QWidget *parent)
    : TReportForm(settlementstats::describeDetail(source), parent), source_(source) {
    initialize();
}

QString TSettlementDetailTj::resultStatement(db::Params &params) {
    const db::Condition c = queryConditions();
    params = c.params();
    return settlementstats::detailStatement(source_, c.text());
}
