/*
 * Reports what partners owed when a period began, what was added and settled in it and what
 * remains, as one total per partner, as a ledger of documents or as a statement that also lists
 * what each document held. TPartnerReport carries the side and the partner filter they share. The
 * totals run SQL steps and then read a result statement; the ledger and the statement have none
 * and fill their rows from ledgerRows. The statement can change sides between runs, so it
 * remembers the side of its last run apart from the radio buttons.
 */
#include "reports/FrmPartnerChangeTotal.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/OpenAtDocument.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "reports/StockReportParts.h"

#include <algorithm>

// A QPointer becomes null by itself when its window is deleted, so a test of it never meets a
// dangling form.
QPointer<TfrmSKchangeTotalFx> frmSKchangeTotalFx;
QPointer<TFrmFKchangeTotalFx> FrmFKchangeTotalFx;
QPointer<TfrmKPxiaoshouFx> frmKPxiaoshouFx;
QPointer<TfrmKPcaigouFx> frmKPcaigouFx;

using balances::PartnerSide;

TPartnerReport::TPartnerReport(PartnerSide side, const TReportDescription &d, QWidget *parent)
    : TReportForm(d, parent), side_(side) {}

// The box names no column and is marked manual, so it adds no condition of its own; the methods
// below read its text with filterText and pass it on.
TFilterControl TPartnerReport::partnerBox(PartnerSide side) {
    const bool clients = balances::partnerKind(side) == 1;
    TFilterControl box = filters::partner("cbeClient", clients ? "客    户：" : "供 应 商：", "",
                                          db::Match::Contains, balances::partnerKind(side));
    box.manual = true;
    return box;
}

// The name is trimmed first, so a box holding only blanks counts as no partner.
void TPartnerReport::step(const QString &sql) {
    const cashruns::Step s =
        partnerruns::step(side_, filterText(QStringLiteral("cbeClient")).trimmed(), sql, period());
    runStep(s.sql, s.params);
}

// Two tests choose among four windows: whether the partner kind is 1, meaning clients, and whether
// the side is one of the uninvoiced ones. It is static because the constructor calls it for the
// base class's argument, before the object exists.
TReportDescription TPartnerChangeTotal::describe(PartnerSide side) {
    using namespace filters;
    using namespace stockreports;
    const bool clients = balances::partnerKind(side) == 1;
    const bool invoices =
        side == PartnerSide::SalesUninvoiced || side == PartnerSide::PurchaseUninvoiced;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.dateColumn.clear();
    d.filters = {partnerBox(side)};
    d.select = partnerruns::ChangeTotalResult;
    d.depotRestriction = TDepotRestriction::None;
    d.formatKind = TColumnFormat::MoneyFigures;
    d.priceMode = TPriceHiding::None;
    d.priceSuffix = false;
    d.statistics.progressBar = false;
    d.statistics.hourglass = false;
    // A partner is dropped only if all four figures are zero. One who began at 0, took 100 and
    // settled 100 ends at 0 but still shows, because there was movement in the period.
    d.statistics.showAllFilter = rowfilters::anyNonZero({"F_Begin", "F_Enter", "F_Out", "F_End"});
    const QString opening = invoices ? "期初欠票额" : clients ? "期初应收款" : "期初应付款";
    const QString closing = invoices ? "期末欠票额" : clients ? "期末应收款" : "期末应付款";
    d.columns = {textFooter("F_Unit", clients ? "销售客户" : "采购供应商", "合 计"),
                 sumFooter("F_Begin", opening), sumFooter("F_Enter", "本期借方发生"),
                 sumFooter("F_Out", "本期贷方发生"), sumFooter("F_End", closing)};
    d.titleSort = side == PartnerSide::Receivable ? TTitleSort::None : TTitleSort::DescendingFirst;
    d.exportFileName =
        side == PartnerSide::Receivable ? "应收帐款本期发生汇总" : "应付帐款本期发生汇总统计";
    // The invoice windows leave here, before a template name is set. The constructor relies on
    // that empty name to hide the design button.
    if (invoices) {
        d.formName = clients ? "frmKPxiaoshouFx" : "frmKPcaigouFx";
        d.caption = clients ? "销售开票统计分析" : "采购开票统计分析";
        d.layoutKey = clients ? "KPxiaoshouFx" : "KPcaigouFx";
        d.orderBy = "order by F_Unit";
        d.statistics.showAllCaption = "显示零库存";
        return d;
    }
    d.formName = clients ? "frmSKchangeTotalFx" : "FrmFKchangeTotalFx";
    d.caption = clients ? "本期应收帐款汇总统计" : "本期应付帐款汇总统计";
    d.layoutKey = clients ? "SKchangeTotalFx" : "FKchangeTotalFx";
    d.templateName = clients ? "frSKchangeTotalFx" : "frFKchangeTotalFx";
    d.statistics.showAllCaption = "显示零发生";
    return d;
}

TPartnerChangeTotal::TPartnerChangeTotal(PartnerSide side, QWidget *parent)
    : TPartnerReport(side, describe(side), parent) {
    initialize();
    // A window without a template prints its grid and has nothing to design.
    if (description().templateName.isEmpty())
        hideToolButton(tbset);
}

// The steps are run one after another in the order changeTotal returns them, all for the same
// side, period and partner.
void TPartnerChangeTotal::buildWorkTable() {
    for (const cashruns::Step &s : partnerruns::changeTotal(
             side_, period(), filterText(QStringLiteral("cbeClient")).trimmed()))
        runStep(s.sql, s.params);
}

// The side is read from side_ at the time of the call, so a window that can change sides must set
// it beforehand.
std::vector<TLedgerRow> TPartnerReport::ledgerRows(bool statement) {
    return partnerruns::ledgerRows(dmData->ADOcnn(), side_, statement, period(),
                                   filterText(QStringLiteral("cbeClient")).trimmed());
}


// ---- ledgers ---------------------------------------------------------------------------------

QPointer<TfrmSKchangeDetailFx> frmSKchangeDetailFx;
QPointer<TFrmFKchangeDetailFx> FrmFKchangeDetailFx;

// A side other than Receivable is treated as payable here, the uninvoiced ones included.
TReportDescription TPartnerChangeDetail::describe(PartnerSide side) {
    using namespace stockreports;
    const bool receivable = side == PartnerSide::Receivable;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = receivable ? "frmSKchangeDetailFx" : "FrmFKchangeDetailFx";
    d.caption = receivable ? "本期应收帐款明细统计" : "本期应付帐款明细统计";
    d.dateColumn.clear();
    d.filters = {partnerBox(side)};
    // The rows are walked in code (fillResult): no result statement.
    d.orderBy.clear();
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = receivable ? "skchangedetailfx" : "fkchangedetailfx";
    // F_GoodCode holds the document number in these rows, which is why the drill-down below reads
    // it. The opening and closing balances have no total, since balances added down the column
    // would mean nothing.
    d.columns = {{"F_MakeDate", "制单日期", 90},      {"F_GoodCode", "单据编号", 130},
                 {"F_beginPrice", "期初欠款", 100},   sumFooter("F_enterPrice", "本期借方"),
                 sumFooter("F_outPrice", "本期贷方"), {"F_endPrice", "期末结存", 100}};
    d.formatKind = TColumnFormat::MoneyFigures;
    d.priceMode = TPriceHiding::None;
    d.exportFileName = receivable ? "销售收款本期发生明细" : "应付帐款本期发生明细";
    d.templateName = receivable ? "frSKchangeDetailFx" : "frFKchangeDetailFx";
    d.priceSuffix = false;
    d.twoFormats = true;
    d.statistics.progressBar = false;
    // The start of the number tells the kind of document: on the receivable side a number
    // beginning with XSD is matched by the first prefix of its list.
    TDrillDown drill;
    drill.from = TDrillDown::KindFrom::NumberPrefix;
    drill.prefixes = receivable ? QStringList{"XSD", "XTD", "DCD", "SKD"}
                                : QStringList{"CGD", "CTD", "WRD", "FKD"};
    drill.numberField = "F_GoodCode";
    d.drillDown = drill;
    return d;
}

TPartnerChangeDetail::TPartnerChangeDetail(PartnerSide side, QWidget *parent)
    : TPartnerReport(side, describe(side), parent) {
    initialize();
}

// The false asks for the plain ledger; the statement window passes true to the same method.
bool TPartnerChangeDetail::fillResult(db::DataSet &result) {
    partnerledger::showRows(result, ledgerRows(false));
    return true;
}

// ---- statement -------------------------------------------------------------------------------

QPointer<TfrmCltDZdetailTJ> frmCltDZdetailTJ;

namespace {

// What each statement row held: the goods of a document, the documents a settlement settled.
// The rows' numbers and kinds are staged in tempLedger (rowid: the row's place + 1), and one pass
// per row kind joins them to the lines of their numbers, in row and line order, instead of a
// lookup per row.
QStringList StatementMemos(db::Connection &c, const std::vector<TLedgerRow> &rows) {
    // Only the work table is written, in one go: as statements of their own, each row would be
    // a transaction of its own.
    db::exec(QStringLiteral("savepoint memos"), {}, c);
    try {
        // Rows of an earlier run have to go first, since the inserts give their own rowids from 1
        // upward and would collide with them.
        db::exec(QStringLiteral("delete from tempLedger"), {}, c);
        // Row 0 is stored under rowid 1, and the loops below subtract 1 to find its memo again.
        // F_end is borrowed to hold the kind of the row.
        for (size_t i = 0; i < rows.size(); ++i)
            db::exec(QStringLiteral("insert into tempLedger (rowid, F_GoodCode, F_end) values "
                                    "(:R, :N, :K)"),
                     {{QStringLiteral("R"), qint64(i) + 1},
                      {QStringLiteral("N"), rows[i].number},
                      {QStringLiteral("K"), int(rows[i].kind)}},
                     c);
    } catch (...) {
        // In SQLite "rollback to" undoes the writes but leaves the savepoint open; the release
        // after it closes it. Without that, the connection would stay inside a transaction after
        // the error.
        db::exec(QStringLiteral("rollback to memos"), {}, c);
        db::exec(QStringLiteral("release memos"), {}, c);
        throw;
    }
    db::exec(QStringLiteral("release memos"), {}, c);
    // The list has one entry per row from the start, so a row without lines keeps an empty memo
    // and the positions still match those of rows.
    QStringList memos(qsizetype(rows.size()));
    // Rows without a number are left out, as they would otherwise join to lines whose code is
    // empty.
    db::Statement goods(
        QStringLiteral("select t.rowid, d.F_GoodName, d.F_Spec, d.F_Address, d.F_Amount, "
                       "d.F_Unit from tempLedger t join depotD d on d.F_Code = t.F_GoodCode "
                       "where t.F_end = :Kind and t.F_GoodCode <> '' order by t.rowid, d.F_ID"),
        {{QStringLiteral("Kind"), int(prDocument)}}, c);
    // Each line adds name, specification, address, quantity and unit, as in "Bolt-M6-A1-10-pcs; ".
    // The texts go into a single arg() call, which fills all places at once, so a "%1" inside a
    // goods name is not taken for a place to fill.
    while (goods.next())
        memos[goods.value(0).toLongLong() - 1] +=
            QStringLiteral("%1-%2-%3-%4-%5; ")
                .arg(goods.value(1).toString(), goods.value(2).toString(),
                     goods.value(3).toString(), QString::number(goods.value(4).toDouble()),
                     goods.value(5).toString());
    // A payment that settled documents A and B gets the memo "A; B; ", in the order of the
    // payment's lines.
    db::Statement settled(
        QStringLiteral("select t.rowid, p.F_CGDcode from tempLedger t join cashPayD p on "
                       "p.F_Code = t.F_GoodCode where t.F_end = :Kind and t.F_GoodCode <> '' "
                       "order by t.rowid, p.F_ID"),
        {{QStringLiteral("Kind"), int(prPayment)}}, c);
    while (settled.next())
        memos[settled.value(0).toLongLong() - 1] += settled.value(1).toString() + QStringLiteral("; ");
    return memos;
}

// These must fit the side the rows were built for, so rowDocument passes the side of the run and
// not the current choice.
QStringList StatementPrefixes(PartnerSide side) {
    return side == PartnerSide::Payable ? QStringList{"CGD", "CTD", "FKD"}
                                        : QStringList{"XSD", "XTD", "SKD"};
}

} // namespace

TReportDescription TfrmCltDZdetailTJ::describe() {
    using namespace stockreports;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "frmCltDZdetailTJ";
    d.caption = "往来单位对帐单统计";
    d.dateColumn.clear();
    // The positions matter: chosenSide takes item 1 as clients and anything else as suppliers.
    TFilterControl side = filters::radio("RadioGroup1", "", {"供应商", "客  户"}, {"", ""});
    side.manual = true;
    // The box starts as a supplier box, in line with the Payable side given to the constructor;
    // naming the radio group ties its partner kind to the choice made there.
    TFilterControl box = partnerBox(PartnerSide::Payable);
    box.label = "往来单位：";
    box.partnerKindRadio = "RadioGroup1";
    d.filters = {side, box};
    // The rows are walked in code (fillResult): no result statement.
    d.orderBy.clear();
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = "cltdzdetailtj";
    d.columns = {{"F_MakeDate", "日    期", 90},      {"F_GoodCode", "单据编号", 130},
                 {"F_beginPrice", "期初欠款", 100},   sumFooter("F_enterPrice", "本期借方"),
                 sumFooter("F_outPrice", "本期贷方"), {"F_endPrice", "期末结存", 100},
                 {"F_XSmem", "单据明细", 300}};
    d.formatKind = TColumnFormat::MoneyFigures;
    d.priceMode = TPriceHiding::None;
    d.titleSort = TTitleSort::None;
    d.exportFileName = "往来单位对帐单统计列表";
    d.templateName = "frCLTDZdetailTJ";
    d.priceSuffix = false;
    d.twoFormats = true;
    d.designMode = TListVariables::WithMemoCaption;
    d.reportValues << "memoCaption";
    d.statistics.progressBar = false;
    // A row opens its document by the number's prefix among those of the run's side
    // (rowDocument).
    TDrillDown drill;
    drill.from = TDrillDown::KindFrom::NumberPrefix;
    drill.numberField = "F_GoodCode";
    d.drillDown = drill;
    return d;
}

TfrmCltDZdetailTJ::TfrmCltDZdetailTJ(QWidget *parent)
    : TPartnerReport(PartnerSide::Payable, describe(), parent) {
    initialize();
}

// With no button chosen the result is Payable, the same as for the first item.
PartnerSide TfrmCltDZdetailTJ::chosenSide() const {
    return radioItem(QStringLiteral("RadioGroup1")) == 1 ? PartnerSide::Receivable
                                                         : PartnerSide::Payable;
}

// The side of the last run comes first, so a print made after the radio button was moved still
// names the partner kind of the rows shown. Before a first run the current choice is used.
QVariant TfrmCltDZdetailTJ::reportValue(const QString &name) {
    if (name.compare(QLatin1String("memoCaption"), Qt::CaseInsensitive) == 0)
        return runSide_.value_or(chosenSide()) == PartnerSide::Receivable
                   ? QStringLiteral("客  户")
                   : QStringLiteral("供应商");
    return TPartnerReport::reportValue(name);
}

// A statement is of one partner: without a name there is nothing to state.
bool TfrmCltDZdetailTJ::readyToRun() {
    if (!filterText(QStringLiteral("cbeClient")).trimmed().isEmpty())
        return true;
    ui::ShowMess(chosenSide() == PartnerSide::Payable ? QStringLiteral("请输入供应商名称！")
                                                      : QStringLiteral("请输入客户名称！"),
                 ui::mkInformation);
    if (auto *box = findChild<QWidget *>(QStringLiteral("cbeClient")))
        box->setFocus();
    return false;
}

// The side is fixed before ledgerRows, which reads side_. The memos are matched to the rows by
// position, so neither list may be sorted or filtered before showRows gets both.
bool TfrmCltDZdetailTJ::fillResult(db::DataSet &result) {
    side_ = chosenSide();
    runSide_ = side_;
    const std::vector<TLedgerRow> rows = ledgerRows(true);
    const QStringList memos = StatementMemos(dmData->ADOcnn(), rows);
    partnerledger::showRows(result, rows, &memos);
    return true;
}

// Finds the document behind the current row, and fails if nothing was run or the result is empty.
// The prefix must belong to the run's side and the number must yield a valid date; otherwise the
// method returns false. The number and day may have been written even then, so they count only
// when it returns true.
bool TfrmCltDZdetailTJ::rowDocument(const DocKindInfo *&kind, QString &number, QDate &day) {
    if (!runSide_ || !QryTable || QryTable->recordCount() == 0)
        return false;
    number = QryTable->asString(QStringLiteral("F_GoodCode"));
    kind = drillDownKindOfNumber(number, StatementPrefixes(*runSide_));
    day = dayOfNumber(number);
    return kind && day.isValid();
}
