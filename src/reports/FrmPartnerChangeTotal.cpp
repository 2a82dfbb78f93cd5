#include "reports/FrmPartnerChangeTotal.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/OpenAtDocument.h"
#include "platform/db/DataSet.h"
#include "platform/db/NoCase.h"
#include "platform/db/Statement.h"
#include "platform/db/TextStore.h"
#include "platform/ui/Services.h"
#include "platform/db/Like.h"
#include "reports/StockReportParts.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

QPointer<TfrmSKchangeTotalFx> frmSKchangeTotalFx;
QPointer<TFrmFKchangeTotalFx> FrmFKchangeTotalFx;
QPointer<TfrmKPxiaoshouFx> frmKPxiaoshouFx;
QPointer<TfrmKPcaigouFx> frmKPcaigouFx;

using balances::PartnerSide;

TPartnerReport::TPartnerReport(PartnerSide side, const TReportDescription &d, QWidget *parent)
    : TReportForm(d, parent), side_(side) {}

TFilterControl TPartnerReport::partnerBox(PartnerSide side) {
    const bool clients = balances::partnerKind(side) == 1;
    TFilterControl box = filters::partner("cbeClient", clients ? "客    户：" : "供 应 商：", "",
                                          db::Match::Contains, balances::partnerKind(side));
    box.manual = true;
    return box;
}

void TPartnerReport::step(const QString &sql) {
    const cashruns::Step s =
        partnerruns::step(side_, filterText(QStringLiteral("cbeClient")).trimmed(), sql, period());
    runStep(s.sql, s.params);
}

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
    d.formatKind = 5;
    d.priceMode = 0;
    d.priceSuffix = false;
    d.statistics.progressBar = false;
    d.statistics.hourglass = false;
    d.statistics.showAllFilter = rowfilters::anyNonZero({"F_Begin", "F_Enter", "F_Out", "F_End"});
    const QString opening = invoices ? "期初欠票额" : clients ? "期初应收款" : "期初应付款";
    const QString closing = invoices ? "期末欠票额" : clients ? "期末应收款" : "期末应付款";
    d.columns = {textFooter("F_Unit", clients ? "销售客户" : "采购供应商", "合 计"),
                 sumFooter("F_Begin", opening), sumFooter("F_Enter", "本期借方发生"),
                 sumFooter("F_Out", "本期贷方发生"), sumFooter("F_End", closing)};
    d.titleSort = side == PartnerSide::Receivable ? TTitleSort::None : TTitleSort::DescendingFirst;
    d.exportFileName =
        side == PartnerSide::Receivable ? "应收帐款本期发生汇总" : "应付帐款本期发生汇总统计";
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

void TPartnerChangeTotal::buildWorkTable() {
    for (const cashruns::Step &s : partnerruns::changeTotal(
             side_, period(), filterText(QStringLiteral("cbeClient")).trimmed()))
        runStep(s.sql, s.params);
}

namespace partnerruns {

namespace {
// The condition of a movement that counts only for an active partner of the side, on the name
// that name (an expression) holds.
QString activePartner(const balances::PartnerMovement &m, const QString &name) {
    return m.activePartnerOnly
               ? QStringLiteral(" and exists (select 1 from t_client c where c.F_Name = %1 and "
                                "c.F_useFlag = 0 and c.F_operFlag = :Kind)")
                     .arg(name)
               : QString();
}

// "with recursive n(x) as ...": the distinct names of table's column among the rows that pass
// kinds ("" or "F_Flag = 2 and "), stepped through an index of the column (behind kinds' columns),
// one seek from each name to the next. Names equal but for case are one step.
QString steppedNames(const QString &table, const QString &column, const QString &kinds) {
    return QStringLiteral("with recursive n(x) as (select min(%1) from %2 where %3%1 is not null "
                          "union all select (select min(%1) from %2 where %3%1 > n.x) from n "
                          "where x is not null) ")
        .arg(column, table, kinds);
}
} // namespace

// Each statement takes the values it names.
cashruns::Step step(PartnerSide side, const QString &partner, const QString &sql,
                    const TReportPeriod &period) {
    db::Params p;
    if (sql.contains(QLatin1String(":FromDate")))
        p.emplace_back(QStringLiteral("FromDate"), period.from);
    if (sql.contains(QLatin1String(":ToDate")))
        p.emplace_back(QStringLiteral("ToDate"), period.to);
    if (sql.contains(QLatin1String(":Kind")))
        p.emplace_back(QStringLiteral("Kind"), balances::partnerKind(side));
    if (sql.contains(QLatin1String(":Partner")))
        p.emplace_back(QStringLiteral("Partner"),
                       db::likePattern(partner, db::LikeMatch::Contains));
    return {sql, p};
}

QString partnerCondition(const QString &column, const QString &partner) {
    return partner.isEmpty()
               ? QString()
               : QStringLiteral(" and %1 like :Partner").arg(column) + db::kLikeEscape;
}

// Every document's name would be tested against the text; the table's distinct names are far
// fewer. They are stepped through the table's index of the partner column, one seek from each
// name to the next, and the documents of the names that pass are then index ranges. Names equal
// but for case are one step and come back together; the test ignores case alike.
QString namedPartners(const QString &table, const QString &column, const QString &partner) {
    if (partner.isEmpty())
        return QString();
    return QStringLiteral(" and %1 in (%2select x from n where x like :Partner")
               .arg(column, steppedNames(table, column.section(QLatin1Char('.'), -1), "")) +
           db::kLikeEscape + QStringLiteral(")");
}

// One statement: the opening amounts of the side's active partners, and per kind of each
// movement of the side its sum before the period (into F_Begin) and within it (into F_Enter or
// F_Out), summed per name. A name is dropped when partner rows hold it and none is an active
// partner of this side (a name without any row stays: a partner renamed after its documents
// were saved). Per kind, the distinct partner names are stepped through the kind's partner index
// (one seek each), and each name's sums before and within the period are ranges of that index,
// read from it alone and summed without grouping or a test per document. A document after the
// period takes no part, so a name with nothing before or within the period is listed only as a
// partner.
std::vector<cashruns::Step> changeTotal(PartnerSide side, const TReportPeriod &period,
                                        const QString &partner) {
    QStringList parts;
    parts << QStringLiteral("select F_Name as F_Unit, sum(%1) as F_Begin, 0 as F_Enter, 0 as F_Out "
                            "from t_client where F_useFlag = 0 and F_operFlag = :Kind%2 "
                            "group by F_Name")
                 .arg(balances::openingColumn(side), partnerCondition("F_Name", partner));
    for (const balances::PartnerMovement &m : balances::partnerMovements(side)) {
        const QString column = m.partnerColumn.section(QLatin1Char('.'), -1);
        for (int kind : m.kinds) {
            const QString documents =
                QStringLiteral("from %1 m where m.F_Flag = %2 and %3 = n.x and ")
                    .arg(m.table, QString::number(kind), m.partnerColumn);
            const auto sum = [&documents](const QString &figure, const QString &days) {
                return QStringLiteral("(select total(%1) %2%3)").arg(figure, documents, days);
            };
            const QString within = sum(balances::periodFigure(m),
                                       "m.F_MakeDate >= :FromDate and m.F_MakeDate <= :ToDate");
            parts << QStringLiteral("select * from (%1select n.x, %2, %3, %4 from n where x is "
                                    "not null and exists (select 1 %5(m.F_MakeDate <= :ToDate or "
                                    "m.F_MakeDate < :FromDate))%6)")
                         .arg(steppedNames(m.table, column,
                                           QStringLiteral("F_Flag = %1 and ").arg(kind)),
                              sum(m.amount, "m.F_MakeDate < :FromDate"), m.credit ? "0" : within,
                              m.credit ? within : "0", documents,
                              activePartner(m, "n.x") + partnerCondition("n.x", partner));
        }
    }
    return {
        step(side, partner, QStringLiteral("delete from tempUnit"), period),
        step(side, partner,
             QStringLiteral(
                 "insert into tempUnit (F_Unit, F_Begin, F_Enter, F_Out, F_End, F_Flag) "
                 "select F_Unit, sum(F_Begin), sum(F_Enter), sum(F_Out), "
                 "sum(F_Begin) + sum(F_Enter) - sum(F_Out), 1 from (%1) u "
                 "group by F_Unit collate nocase having not (exists (select 1 from t_client c "
                 "where c.F_Name = u.F_Unit) and not exists (select 1 from t_client c where "
                 "c.F_Name = u.F_Unit and c.F_useFlag = 0 and c.F_operFlag = :Kind)) "
                 "order by F_Unit collate nocase")
                 .arg(parts.join(QStringLiteral(" union all "))),
             period),
    };
}

} // namespace partnerruns

std::vector<TLedgerRow> TPartnerReport::ledgerRows(bool statement) {
    return partnerruns::ledgerRows(dmData->ADOcnn(), side_, statement, period(),
                                   filterText(QStringLiteral("cbeClient")).trimmed());
}

namespace partnerruns {

// Per source of movements, its sum before the period as a row without number (with the partners'
// opening amounts, the opening), and its documents and settlements of the period. Documents and
// settlements of any partner whose name passes the box count, disabled or not; only the opening
// amounts of the master rows are those of active partners. A statement leaves out the processing
// kinds and takes a settlement at its signed money.
std::vector<cashruns::Step> ledgerReads(PartnerSide side, bool statement,
                                        const TReportPeriod &period, const QString &partner) {
    const QString floor = "'" + DateFloor + "'";
    std::vector<cashruns::Step> reads;
    reads.push_back(step(side, partner,
                         QStringLiteral("select '', %2, sum(%1), 0, %3 from t_client where "
                                        "F_useFlag = 0 and F_operFlag = :Kind%4")
                             .arg(balances::openingColumn(side), floor)
                             .arg(int(prOpening))
                             .arg(partnerCondition("F_Name", partner)),
                         period));
    // One partner's documents, or every document of the kind, are read from the kind's partner
    // index alone; a bounded period of every partner from the kind's date index.
    const bool wholeKind = !partner.isEmpty() || period.whole();
    const QString day =
        wholeKind ? QStringLiteral("+m.F_MakeDate") : QStringLiteral("m.F_MakeDate");
    // What came before the period of every partner is a range of the kind's date index: none at
    // all for the whole history, where the partner index would be read through for nothing.
    const QString dayBefore = partner.isEmpty() ? QStringLiteral("m.F_MakeDate") : day;
    for (const balances::PartnerMovement &m : balances::partnerMovements(side)) {
        if (statement && !m.onStatement)
            continue;
        const QString documents = QStringLiteral(" from %1 m where m.F_Flag in (%2)%3")
                                      .arg(m.table, balances::kindList(m.kinds),
                                           namedPartners(m.table, m.partnerColumn, partner));
        const QString figure =
            statement && m.credit ? "-(" + m.amount + ")" : balances::periodFigure(m);
        reads.push_back(step(side, partner,
                             QStringLiteral("select '', %1, sum(%2), 0, %3%4 and %5 < :FromDate")
                                 .arg(floor, m.amount)
                                 .arg(int(prOpening))
                                 .arg(documents, dayBefore),
                             period));
        reads.push_back(step(side, partner,
                             QStringLiteral("select m.F_Code, m.F_MakeDate, %1, %2, %3%4 and "
                                            "%5 >= :FromDate and %5 <= :ToDate")
                                 .arg(m.credit ? "0" : figure, m.credit ? figure : "0")
                                 .arg(int(m.credit ? prPayment : prDocument))
                                 .arg(documents, day),
                             period));
    }
    return reads;
}

namespace {

// A read row: its texts as the engine gave them, kept side by side in one buffer, and the
// number's folded for NOCASE. The first 16 bytes of the day and of the folded number are also
// held as big-endian words, whose order is that of the bytes: most comparisons end there.
struct Staged {
    std::uint64_t dayKey[2], numberKey[2];
    std::uint32_t day, dayBytes, number, folded, numberBytes;
    std::uint32_t read; // the place among the rows read: equal keys keep it
    double debit, credit;
    int kind;
};

void keyOf(std::string_view text, std::uint64_t (&key)[2]) {
    for (size_t word = 0; word < 2; ++word) {
        std::uint64_t k = 0;
        for (size_t i = word * 8; i < word * 8 + 8; ++i)
            k = k << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0U);
        key[word] = k;
    }
}

int compareWords(const std::uint64_t (&a)[2], const std::uint64_t (&b)[2]) {
    if (a[0] != b[0])
        return a[0] < b[0] ? -1 : 1;
    if (a[1] != b[1])
        return a[1] < b[1] ? -1 : 1;
    return 0;
}

// round(x * 10000) / 10000 as the engine computes it: half away from zero.
double roundedToHundredthOfCent(double x) {
    double r = x * 10000;
    constexpr double largest = 9223372036854775807.0 - 1;
    if (r >= 0 && r < largest)
        r = double(std::int64_t(r + 0.5));
    else if (r < 0 && -r < largest)
        r = -double(std::int64_t(-r + 0.5));
    return r / 10000;
}

} // namespace

// The reads' rows are sorted here on their bytes rather than by the engine: sorting the whole
// history's rows in the engine, writing them to a work table and walking that table again took
// most of a ledger's time.
std::vector<TLedgerRow> ledgerRows(db::Connection &c, PartnerSide side, bool statement,
                                   const TReportPeriod &period, const QString &partner) {
    std::string bytes;
    std::vector<Staged> staged;
    const auto text = [&bytes](sqlite3_stmt *h, int column, std::uint32_t &at,
                               std::uint32_t &size) {
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(h, column));
        at = std::uint32_t(bytes.size());
        size = p ? std::uint32_t(sqlite3_column_bytes(h, column)) : 0;
        bytes.append(p ? p : "", size);
    };
    const auto view = [&bytes](std::uint32_t at, std::uint32_t size) {
        return std::string_view(bytes.data() + at, size);
    };
    // The reads see one state of the file: another workstation may save in between.
    db::exec(QStringLiteral("savepoint ledger_reads"), {}, c);
    try {
        for (const cashruns::Step &read : ledgerReads(side, statement, period, partner)) {
            db::Statement q(read.sql, read.params, c);
            sqlite3_stmt *h = q.handle();
            while (q.next()) {
                Staged s{};
                text(h, 0, s.number, s.numberBytes);
                s.folded = std::uint32_t(bytes.size());
                for (std::uint32_t i = 0; i < s.numberBytes; ++i)
                    bytes.push_back(db::nocase::fold(bytes[s.number + i]));
                text(h, 1, s.day, s.dayBytes);
                s.debit = sqlite3_column_double(h, 2);
                s.credit = sqlite3_column_double(h, 3);
                s.kind = sqlite3_column_int(h, 4);
                s.read = std::uint32_t(staged.size());
                staged.push_back(s);
            }
        }
    } catch (...) {
        db::exec(QStringLiteral("release ledger_reads"), {}, c);
        throw;
    }
    db::exec(QStringLiteral("release ledger_reads"), {}, c);
    for (Staged &s : staged) {
        keyOf(view(s.day, s.dayBytes), s.dayKey);
        keyOf(view(s.folded, s.numberBytes), s.numberKey);
    }

    // Date, number (NOCASE: the folded bytes, then the shorter first) and row kind; equal keys
    // are one row.
    const auto compare = [&](const Staged &a, const Staged &b) {
        if (const int d = compareWords(a.dayKey, b.dayKey))
            return d;
        if (a.dayBytes > 16 || b.dayBytes > 16)
            if (const int d = view(a.day, a.dayBytes).compare(view(b.day, b.dayBytes)))
                return d;
        if (const int n = compareWords(a.numberKey, b.numberKey))
            return n;
        if (a.numberBytes > 16 || b.numberBytes > 16)
            if (const int n = view(a.folded, a.numberBytes).compare(view(b.folded, b.numberBytes)))
                return n;
        return a.kind - b.kind;
    };
    std::sort(staged.begin(), staged.end(), [&](const Staged &a, const Staged &b) {
        const int d = compare(a, b);
        return d < 0 || (d == 0 && a.read < b.read);
    });

    std::vector<TLedgerRow> rows;
    rows.reserve(staged.size());
    double balance = 0;
    // The numbers' and days' strings share blocks: a whole history has one of each per row.
    db::TextStore texts;
    db::TextReuse day;
    for (size_t i = 0; i < staged.size();) {
        const Staged &first = staged[i];
        double debit = 0, credit = 0;
        size_t last = i;
        for (; i < staged.size() && compare(staged[i], first) == 0; ++i) {
            debit += staged[i].debit;
            credit += staged[i].credit;
            last = i;
        }
        const double before = balance;
        balance += debit - credit;
        // The opening only starts the balance.
        if (first.kind == prOpening)
            continue;
        TLedgerRow r;
        r.day = day.text(bytes.data() + first.day, int(first.dayBytes), texts);
        r.number = texts.text(bytes.data() + staged[last].number, int(staged[last].numberBytes));
        r.debit = debit;
        r.credit = credit;
        r.kind = TPartnerRowKind(first.kind);
        r.before = roundedToHundredthOfCent(before);
        r.after = roundedToHundredthOfCent(balance);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace partnerruns

// ---- ledgers ---------------------------------------------------------------------------------

QPointer<TfrmSKchangeDetailFx> frmSKchangeDetailFx;
QPointer<TFrmFKchangeDetailFx> FrmFKchangeDetailFx;

namespace partnerledger {

void showRows(db::DataSet &rows, const std::vector<TLedgerRow> &ledger, const QStringList *memos) {
    using db::FieldType;
    std::vector<db::Field> fields;
    const auto field = [&fields](const char *name, FieldType type) {
        db::Field f;
        f.name = QLatin1String(name);
        f.type = type;
        fields.push_back(f);
    };
    if (memos)
        field("F_XSmem", FieldType::Text);
    field("F_makedate", FieldType::Date);
    field("F_goodcode", FieldType::Text);
    field("F_beginPrice", FieldType::Currency);
    field("F_enterPrice", FieldType::Currency);
    field("F_outPrice", FieldType::Currency);
    field("F_endPrice", FieldType::Currency);
    if (memos)
        field("F_end", FieldType::Double);
    size_t next = 0;
    rows.openRows(std::move(fields), [&](std::vector<QVariant> &values) {
        if (next == ledger.size())
            return false;
        const TLedgerRow &r = ledger[next];
        int c = 0;
        if (memos)
            values[c++] = memos->value(qsizetype(next));
        values[c++] = r.day;
        values[c++] = r.number;
        values[c++] = r.before;
        values[c++] = r.debit;
        values[c++] = r.credit;
        values[c++] = r.after;
        if (memos)
            values[c++] = double(r.kind);
        ++next;
        return true;
    });
}

} // namespace partnerledger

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
    d.columns = {{"F_MakeDate", "制单日期", 90},      {"F_GoodCode", "单据编号", 130},
                 {"F_beginPrice", "期初欠款", 100},   sumFooter("F_enterPrice", "本期借方"),
                 sumFooter("F_outPrice", "本期贷方"), {"F_endPrice", "期末结存", 100}};
    d.formatKind = 5;
    d.priceMode = 0;
    d.exportFileName = receivable ? "销售收款本期发生明细" : "应付帐款本期发生明细";
    d.templateName = receivable ? "frSKchangeDetailFx" : "frFKchangeDetailFx";
    d.priceSuffix = false;
    d.twoFormats = true;
    d.statistics.progressBar = false;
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
        db::exec(QStringLiteral("delete from tempLedger"), {}, c);
        for (size_t i = 0; i < rows.size(); ++i)
            db::exec(QStringLiteral("insert into tempLedger (rowid, F_GoodCode, F_end) values "
                                    "(:R, :N, :K)"),
                     {{QStringLiteral("R"), qint64(i) + 1},
                      {QStringLiteral("N"), rows[i].number},
                      {QStringLiteral("K"), int(rows[i].kind)}},
                     c);
    } catch (...) {
        db::exec(QStringLiteral("rollback to memos"), {}, c);
        db::exec(QStringLiteral("release memos"), {}, c);
        throw;
    }
    db::exec(QStringLiteral("release memos"), {}, c);
    QStringList memos(qsizetype(rows.size()));
    db::Statement goods(
        QStringLiteral("select t.rowid, d.F_GoodName, d.F_Spec, d.F_Address, d.F_Amount, "
                       "d.F_Unit from tempLedger t join depotD d on d.F_Code = t.F_GoodCode "
                       "where t.F_end = :Kind and t.F_GoodCode <> '' order by t.rowid, d.F_ID"),
        {{QStringLiteral("Kind"), int(prDocument)}}, c);
    while (goods.next())
        memos[goods.value(0).toLongLong() - 1] +=
            QStringLiteral("%1-%2-%3-%4-%5; ")
                .arg(goods.value(1).toString(), goods.value(2).toString(),
                     goods.value(3).toString(), QString::number(goods.value(4).toDouble()),
                     goods.value(5).toString());
    db::Statement settled(
        QStringLiteral("select t.rowid, p.F_CGDcode from tempLedger t join cashPayD p on "
                       "p.F_Code = t.F_GoodCode where t.F_end = :Kind and t.F_GoodCode <> '' "
                       "order by t.rowid, p.F_ID"),
        {{QStringLiteral("Kind"), int(prPayment)}}, c);
    while (settled.next())
        memos[settled.value(0).toLongLong() - 1] += settled.value(1).toString() + QStringLiteral("; ");
    return memos;
}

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
    TFilterControl side = filters::radio("RadioGroup1", "", {"供应商", "客  户"}, {"", ""});
    side.manual = true;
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
    d.formatKind = 5;
    d.priceMode = 0;
    d.titleSort = TTitleSort::None;
    d.exportFileName = "往来单位对帐单统计列表";
    d.templateName = "frCLTDZdetailTJ";
    d.priceSuffix = false;
    d.twoFormats = true;
    d.designMode = 1;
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

PartnerSide TfrmCltDZdetailTJ::chosenSide() const {
    return radioItem(QStringLiteral("RadioGroup1")) == 1 ? PartnerSide::Receivable
                                                         : PartnerSide::Payable;
}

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

bool TfrmCltDZdetailTJ::fillResult(db::DataSet &result) {
    side_ = chosenSide();
    runSide_ = side_;
    const std::vector<TLedgerRow> rows = ledgerRows(true);
    const QStringList memos = StatementMemos(dmData->ADOcnn(), rows);
    partnerledger::showRows(result, rows, &memos);
    return true;
}

bool TfrmCltDZdetailTJ::rowDocument(const DocKindInfo *&kind, QString &number, QDate &day) {
    if (!runSide_ || !QryTable || QryTable->recordCount() == 0)
        return false;
    number = QryTable->asString(QStringLiteral("F_GoodCode"));
    kind = drillDownKindOfNumber(number, StatementPrefixes(*runSide_));
    day = dayOfNumber(number);
    return kind && day.isValid();
}
