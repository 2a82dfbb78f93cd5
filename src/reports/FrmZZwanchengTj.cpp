/*
 * Configures four reports on how far processing orders are completed: work sent out to processors
 * and work done for clients, each as a summary and as a detail. One function, processing(), builds
 * the whole TExecutionWindow from two flags and a few names, and each constructor passes the
 * result to TExecutionForm. The classes hold no logic of their own, so a change in processing()
 * can reach all four windows.
 */
#include "reports/FrmZZwanchengTj.h"

QPointer<TfrmWeituoZZtotalTJ> frmWeituoZZtotalTJ;
QPointer<TfrmWeituoZZdetailTJ> frmWeituoZZdetailTJ;
QPointer<TfrmDaiGongZZtotalTJ> frmDaiGongZZtotalTJ;
QPointer<TfrmDaiGongZZdetailTJ> frmDaiGongZZdetailTJ;

namespace {

using execreports::TExecutionWindow;

// Outsourced issues (-8) are completed by outsourced receipts (8); client receipts (9) by the
// deliveries back to the client (-9). Nothing is given back on either side.
TExecutionWindow processing(bool outsourced, bool totals, const QString &formName,
                            const QString &caption, const QString &layoutKey,
                            const QString &templateName) {
    TExecutionWindow w;
    w.formName = formName;
    w.caption = caption;
    w.layoutKey = layoutKey;
    w.templateName = templateName;
    w.exportTitle = caption;
    w.totals = totals;
    // The two kinds are the document that opens the work and the one that completes it, so their
    // signs are opposite. The empty last member means no kind counts as returned, which matches
    // the empty third heading in both column lists below.
    w.sides = {QStringLiteral("DepotM"), QStringLiteral("depotD"), outsourced ? -8 : 9,
               outsourced ? 8 : -9, std::nullopt};
    w.dateLabel = QStringLiteral("开单日期：");
    // The label and partnerKind must switch together: 0 goes with processors, 1 with clients.
    w.partnerLabel = outsourced ? QStringLiteral("加工单位：") : QStringLiteral("客    户：");
    w.partnerKind = outsourced ? 0 : 1;
    w.numberLabel = QStringLiteral("加工单号：");
    w.empLabel = QStringLiteral("经 手 人：");
    w.depotLabel = QStringLiteral("仓    库：");
    if (totals) {
        // Only the second grouping choice depends on the direction; the others are common to both
        // summaries.
        w.groupItems = {QStringLiteral("业 务 员"),
                        outsourced ? QStringLiteral("供 应 商") : QStringLiteral("客    户"),
                        QStringLiteral("仓    库"), QStringLiteral("加工单号")};
        w.unitColumn = true;
        w.columns = execreports::totalsColumns(
            {QStringLiteral("加工"), QStringLiteral("已加工"), QString(), QStringLiteral("待加工")},
            true);
    } else {
        w.columns = execreports::detailColumns(QStringLiteral("计划单号"), QStringLiteral("客户"),
                                               {QStringLiteral("应加工"), QStringLiteral("已加工"),
                                                QString(), QStringLiteral("待加工")});
    }
    return w;
}

} // namespace

// The first flag selects outsourced work, the second the summary layout.
TfrmWeituoZZtotalTJ::TfrmWeituoZZtotalTJ(QWidget *parent)
    : TExecutionForm(processing(true, true, "frmWeituoZZtotalTJ", "委托加工完成汇总统计",
                                "WeituoZZtotalTJ", "frWeituoZZtotalTJ"),
                     parent) {}

TfrmWeituoZZdetailTJ::TfrmWeituoZZdetailTJ(QWidget *parent)
    : TExecutionForm(processing(true, false, "frmWeituoZZdetailTJ", "委托加工完成明细统计",
                                "WeituoZZdetailTJ", "frWeituoZZdetailTJ"),
                     parent) {}

// With the first flag false, client receipts (9) are set against deliveries back (-9), and the
// partner is the client.
TfrmDaiGongZZtotalTJ::TfrmDaiGongZZtotalTJ(QWidget *parent)
    : TExecutionForm(processing(false, true, "frmDaiGongZZtotalTJ", "代加工完成汇总统计",
                                "DaigongZZtotalTJ", "frDaigongZZtotalTJ"),
                     parent) {}

TfrmDaiGongZZdetailTJ::TfrmDaiGongZZdetailTJ(QWidget *parent)
    : TExecutionForm(processing(false, false, "frmDaiGongZZdetailTJ", "代加工完成明细统计",
                                "daigongZZdetailTJ", "frDaigongZZdetailTJ"),
                     parent) {}
