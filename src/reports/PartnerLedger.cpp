#include "reports/PartnerLedger.h"

#include "core/Session.h"

#include "platform/db/DataSet.h"
#include "platform/db/EngineRules.h"
#include "platform/db/Like.h"
#include "platform/db/Statement.h"
#include "platform/db/TextStore.h"
#include "reports/StockReportParts.h"

#include <sqlcipher/sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

using balances::PartnerSide;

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

// The reads' rows are sorted here rather than by the engine, on keys ordered as the engine would
// order them (db/EngineRules.h): sorting the whole history's rows in the engine, writing them to a
// work table and walking that table again took most of a ledger's time. The balances are rounded
// as the engine's round(x * 10000) / 10000 would round them.
std::vector<TLedgerRow> ledgerRows(db::Connection &c, PartnerSide side, bool statement,
                                   const TReportPeriod &period, const QString &partner) {
    // A read row: its day and number as the engine gave them, kept side by side in one buffer.
    struct Staged {
        std::uint32_t day, dayBytes, number, numberBytes;
        double debit, credit;
        int kind;
    };
    std::string bytes;
    std::vector<Staged> staged;
    // Date, number (NOCASE) and row kind: equal keys are one row.
    db::engine::SortKeys keys;
    const auto text = [&bytes](sqlite3_stmt *h, int column, std::uint32_t &at,
                               std::uint32_t &size) {
        const char *p = reinterpret_cast<const char *>(sqlite3_column_text(h, column));
        at = std::uint32_t(bytes.size());
        size = p ? std::uint32_t(sqlite3_column_bytes(h, column)) : 0;
        bytes.append(p ? p : "", size);
        return std::string_view(p ? p : "", size);
    };
    // The reads see one state of the file: another workstation may save in between.
    db::exec(QStringLiteral("savepoint ledger_reads"), {}, c);
    try {
        for (const cashruns::Step &read : ledgerReads(side, statement, period, partner)) {
            db::Statement q(read.sql, read.params, c);
            sqlite3_stmt *h = q.handle();
            while (q.next()) {
                Staged s{};
                const std::string_view number = text(h, 0, s.number, s.numberBytes);
                const std::string_view day = text(h, 1, s.day, s.dayBytes);
                s.debit = sqlite3_column_double(h, 2);
                s.credit = sqlite3_column_double(h, 3);
                s.kind = sqlite3_column_int(h, 4);
                std::string &key = keys.begin();
                db::engine::appendTextKey(key, day, false);
                db::engine::appendTextKey(key, number, true);
                db::engine::appendNumberKey(key, s.kind);
                staged.push_back(s);
            }
        }
    } catch (...) {
        db::exec(QStringLiteral("release ledger_reads"), {}, c);
        throw;
    }
    db::exec(QStringLiteral("release ledger_reads"), {}, c);
    const std::vector<std::uint32_t> order = keys.sorted();

    std::vector<TLedgerRow> rows;
    rows.reserve(staged.size());
    double balance = 0;
    // The numbers' and days' strings share blocks: a whole history has one of each per row.
    db::TextStore texts;
    db::TextReuse day;
    const auto rounded = [](double x) { return db::engine::round(x * 10000) / 10000; };
    for (size_t i = 0; i < order.size();) {
        const Staged &first = staged[order[i]];
        double debit = 0, credit = 0;
        size_t last = i;
        for (; i < order.size() && keys.same(order[i], order[last]); ++i) {
            debit += staged[order[i]].debit;
            credit += staged[order[i]].credit;
            last = i;
        }
        const double before = balance;
        balance += debit - credit;
        // The opening only starts the balance.
        if (first.kind == prOpening)
            continue;
        const Staged &shown = staged[order[last]];
        TLedgerRow r;
        r.day = day.text(bytes.data() + first.day, int(first.dayBytes), texts);
        r.number = texts.text(bytes.data() + shown.number, int(shown.numberBytes));
        r.debit = debit;
        r.credit = credit;
        r.kind = TPartnerRowKind(first.kind);
        r.before = rounded(before);
        r.after = rounded(balance);
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace partnerruns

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
