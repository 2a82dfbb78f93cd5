/*
 * Four report windows come from one recipe: a job record, outsourced or contracted, and a detail
 * flag go into describeProcessing, which returns a nearly complete TReportDescription. The
 * describe() of each form adds its own layout key, and its constructor hands the result to
 * TReportForm and then calls initialize(). The forms override nothing, so the description is all
 * that sets them apart. A change in describeProcessing therefore reaches two or four windows at
 * once.
 */
#include "reports/FrmProcessingTj.h"

#include "reports/StockReportParts.h"
#include "reports/TradeReportParts.h"

// These do not own their windows; a QPointer turns null by itself when the form it points to is
// destroyed, so test it before use.
QPointer<TfrmWeituoTotalTJ> frmWeituoTotalTJ;
QPointer<TfrmWeituoDetailTJ> frmWeituoDetailTJ;
QPointer<TfrmDaigongTotalTJ> frmDaigongTotalTJ;
QPointer<TfrmDaigongDetailTJ> frmDaigongDetailTJ;

namespace {

// The two kinds of processing job: who the partner is, which kinds, which way a line counts,
// what settles it and the kinds in words.
struct ProcessingJob {
    // The label goes to the filter panel, the caption heads the F_client column of the result.
    QString partnerLabel, partnerCaption;
    int partnerKind;
    // kinds and sign are SQL fragments that belong together: sign decides which of the documents
    // picked by kinds count as positive. moneyControl and moneyWord are read for the detail only.
    QString kinds, sign, moneyControl, moneyWord;
    // Keyed by the document's signed kind number, so the two directions of a job are separate
    // entries.
    std::map<int, QString> kindTexts;
};

const ProcessingJob &outsourced() {
    // Built on the first call, not at program start, when string constants of another source file
    // might not be constructed yet. The values are matched to the fields by position, so a field
    // added to the struct must be added here in the same place.
    static const ProcessingJob job{"加工单位：",
                                   "加工单位",
                                   0,
                                   tradereports::OutsourceKinds,
                                   tradereports::OutwardSign,
                                   "rgFK",
                                   "付款",
                                   {{-8, "委托加工出库"}, {8, "委托加工入库"}}};
    return job;
}

const ProcessingJob &contracted() {
    // The sign is the reverse of the outsourced job's: here what comes in is positive. With 100
    // received under kind 9 and 60 delivered under kind -9, a group shows 40.
    static const ProcessingJob job{"客    户：",
                                   "客户",
                                   1,
                                   tradereports::ContractKinds,
                                   tradereports::InwardSign,
                                   "rgSK",
                                   "收款",
                                   {{9, "代加工入库"}, {-9, "代加工出库"}}};
    return job;
}

// A summary per goods, partner, depot and salesman, or a detail of every line with the
// settlement and audit radios; both with the delivery dates and the two print formats.
TReportDescription describeProcessing(const ProcessingJob &job, bool detail,
                                      const QString &formName, const QString &caption,
                                      const QString &templateName) {
    TReportDescription d;
    // The options have to be filled before describeCommon, which receives them together with the
    // description.
    tradereports::PanelOptions o;
    o.partnerLabel = job.partnerLabel;
    o.partnerKind = job.partnerKind;
    o.empLabel = QStringLiteral("经 手 人：");
    tradereports::describeCommon(d, formName, caption, templateName, o);
    d.secondDateColumn = QStringLiteral("m.F_JHdate");
    d.secondDateLabel = QStringLiteral("交货日期：");
    d.twoFormats = true;
    // In the summary a coloured row means more moved in the negative direction than in the
    // positive one; in the detail it is a line of the negative direction.
    d.rowColour =
        TRowColour::roundsBelowZero(QStringLiteral("F_Amount"), TRowColour::Style::RedOnButtonFace);
    // Both layouts insert this same block after their own leading columns, so a goods column
    // changed here changes in the summary and the detail.
    const std::vector<grid::GridColumn> goods = {
        {"F_GoodCode", "货品编号"}, {"F_GoodName", "货品名称", 140},
        {"F_Type", "类型"},         {"F_Spec", "规格"},
        {"F_Unit", "单位", 50},     grid::sumFooter("F_Amount", "数量")};
    if (!detail) {
        // The same text feeds the select and the group by, which keeps the two lists in step when
        // a key is added; a new key also needs a column below to be seen.
        const QString keys =
            tradereports::GoodsKeys + QStringLiteral(", m.F_client, m.F_depot, m.F_empName");
        d.select = tradereports::totalsSelect(keys, job.sign, job.kinds);
        d.groupBy = "group by " + keys + ' ';
        d.columns = {
            {"F_client", job.partnerCaption}, {"F_depot", "仓库"}, {"F_empName", "业务员"}};
        d.columns.insert(d.columns.end(), goods.begin(), goods.end());
        d.columns.push_back({"F_price", "单价"});
        d.columns.push_back(grid::sumFooter("F_totalPrice", "金额", 100));
        // The summary ends here, so the settlement radios, the kind texts and the custom fields
        // are the detail's alone.
        return d;
    }
    tradereports::addSettlementRadios(d, job.moneyControl, job.moneyWord);
    tradereports::describeLineDetail(d, job.kinds, job.sign, job.kindTexts,
                                     QStringLiteral("m.F_JHdate"), true);
    // The first column carries the word for the total in its footer, beside the sums under
    // quantity and amount.
    d.columns = {grid::textFooter("F_Code", "单据编号", "合  计", 120),
                 {"F_makeDate", "开单日期"},
                 {"F_depot", "仓库"},
                 {"F_empName", "业务员"},
                 {"F_client", job.partnerCaption},
                 {"F_Oldcode", "原始单号"},
                 {"F_JHdate", "交货日期"}};
    d.columns.insert(d.columns.end(), goods.begin(), goods.end());
    d.columns.push_back({"F_Price", "单价"});
    d.columns.push_back(grid::sumFooter("F_totalPrice", "金额", 100));
    d.columns.push_back({"F_Mem", "备注", 120});
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    d.customFieldCaptions = true;
    return d;
}

} // namespace

TReportDescription TfrmWeituoTotalTJ::describe() {
    TReportDescription d = describeProcessing(outsourced(), false, "frmWeituoTotalTJ",
                                              "委托加工汇总统计", "frWeituoTotalTJ");
    // Set after the shared part and different for each of the four forms, so that no two of them
    // share a layout key.
    d.layoutKey = "WeituoTotalTJ";
    return d;
}

// describe() is static because it runs before the base, and so the object, exists. initialize()
// waits for the body, where virtual calls reach this class's overrides but not those of a class
// derived from it.
TfrmWeituoTotalTJ::TfrmWeituoTotalTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

TReportDescription TfrmWeituoDetailTJ::describe() {
    TReportDescription d = describeProcessing(outsourced(), true, "frmWeituoDetailTJ",
                                              "委托加工明细统计", "frWeituoDetailTJ");
    d.layoutKey = "WeituoDetailTJ";
    return d;
}

TfrmWeituoDetailTJ::TfrmWeituoDetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

TReportDescription TfrmDaigongTotalTJ::describe() {
    TReportDescription d = describeProcessing(contracted(), false, "frmDaigongTotalTJ",
                                              "代加工汇总统计", "frDaiGongTotalTJ");
    d.layoutKey = "DaigongTotalTJ";
    return d;
}

TfrmDaigongTotalTJ::TfrmDaigongTotalTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

TReportDescription TfrmDaigongDetailTJ::describe() {
    TReportDescription d = describeProcessing(contracted(), true, "frmDaigongDetailTJ",
                                              "代加工明细统计", "frDaiGongDetailTJ");
    d.layoutKey = "DaigongDetailTJ";
    return d;
}

TfrmDaigongDetailTJ::TfrmDaigongDetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}
