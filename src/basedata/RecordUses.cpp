#include "basedata/RecordUses.h"

#include "core/DocKinds.h"
#include "core/Session.h"
#include "core/SessionLoad.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QStringList>

#include <vector>

namespace uses {

namespace {

// One column that names a record, on the rows the condition selects (all when empty). A document
// header tells the document by its number and kind.
struct Place {
    QString table;
    QString column;
    QString condition;
    bool header = false;
};

// The kinds of a header table whose partner column names this counterparty, as an SQL condition;
// empty when no kind does.
QString kindsNaming(TDocTable table, TCounterparty who) {
    QStringList flags;
    for (const DocKindInfo &k : docKinds())
        if (k.table == table && counterpartyOf(k.kind) == who)
            flags << QString::number(k.flag);
    return flags.isEmpty() ? QString()
                           : QStringLiteral("F_Flag in (%1)").arg(flags.join(QLatin1Char(',')));
}

std::vector<Place> placesOf(TNamedRecord record) {
    const QString stock = QString::fromLatin1(headerTableOf(TDocTable::Stock));
    const QString order = QString::fromLatin1(headerTableOf(TDocTable::Order));
    const QString cash = QString::fromLatin1(headerTableOf(TDocTable::Cash));
    switch (record) {
    case TNamedRecord::Depot:
        // F_OutDepot is never written, but a file from elsewhere may hold it.
        return {
            {stock, "F_Depot", {}, true},
            {stock, "F_Client", kindsNaming(TDocTable::Stock, TCounterparty::Depot), true},
            {stock, "F_OutDepot", {}, true},
            {order, "F_Depot", {}, true},
            {order, "F_OutDepot", {}, true},
            {"t_begDept", "F_Depot", {}, false},
            {"t_goods", "F_Depot", {}, false},
            {"t_GD", "F_depot", {}, false},
        };
    case TNamedRecord::Account:
        // A transfer names its paying account in F_OutAccount.
        return {{cash, "F_Account", {}, true}, {cash, "F_OutAccount", {}, true}};
    case TNamedRecord::Supplier:
    case TNamedRecord::Client: {
        const TCounterparty who =
            record == TNamedRecord::Supplier ? TCounterparty::Supplier : TCounterparty::Client;
        std::vector<Place> places;
        for (TDocTable t :
             {TDocTable::Stock, TDocTable::Order, TDocTable::Invoice, TDocTable::Cash}) {
            const QString kinds = kindsNaming(t, who);
            if (kinds.isEmpty())
                continue;
            const QString column =
                t == TDocTable::Invoice ? QStringLiteral("F_cltName") : QStringLiteral("F_Client");
            places.push_back({QString::fromLatin1(headerTableOf(t)), column, kinds, true});
        }
        return places;
    }
    }
    return {};
}

QString whereNamed(const Place &p, const QString &param) {
    QString where = QStringLiteral("%1 = :%2").arg(p.column, param);
    if (!p.condition.isEmpty())
        where += QStringLiteral(" and ") + p.condition;
    return where;
}

// A document as the messages name it: its kind and number.
QString documentText(const QString &headerTable, int flag, const QString &code) {
    const DocKindInfo *kind = findDocKind(headerTable, flag);
    return (kind ? kind->caption : QStringLiteral("单据")) + QStringLiteral("“") + code +
           QStringLiteral("”");
}

// The first row of a statement yielding a header's number and kind, as documentText.
QString firstDocument(const QString &sql, const QString &headerTable, const db::Params &params,
                      db::Connection &c) {
    db::DataSet rows;
    rows.setConnection(&c);
    rows.setSql(sql);
    rows.setParams(params);
    rows.open();
    if (rows.isEmpty())
        return QString();
    return documentText(headerTable, int(rows.asInt("F_Flag")), rows.asString("F_Code"));
}

// Operators limited to their own depots keep them as a quoted list of names.
void carryIntoDepotScopes(const QString &oldName, const QString &newName, db::Connection &c) {
    db::DataSet scopes;
    scopes.setConnection(&c);
    scopes.setSql(QStringLiteral("select F_ID, F_depot from OperList where F_depot <> ''"));
    scopes.open();
    for (int i = 0; i < scopes.recordCount(); ++i) {
        QStringList names = ParseDepotList(scopes.valueAt(i, "F_depot").toString());
        bool changed = false;
        for (QString &n : names)
            if (n.compare(oldName, Qt::CaseInsensitive) == 0) {
                n = newName;
                changed = true;
            }
        if (changed)
            db::exec(QStringLiteral("update OperList set F_depot = :Scope where F_ID = :ID"),
                     {{"Scope", QuoteDepotList(names)}, {"ID", scopes.valueAt(i, "F_ID")}}, c);
    }
    // This workstation's own scope follows once the rename holds.
    c.onOutcome([oldName, newName](bool committed) {
        Session &s = session();
        if (!committed || s.OperDepotList.isEmpty())
            return;
        QStringList names = ParseDepotList(s.OperDepotList);
        for (QString &n : names)
            if (n.compare(oldName, Qt::CaseInsensitive) == 0)
                n = newName;
        s.OperDepotList = QuoteDepotList(names);
        BuildDepotFilters(s);
    });
}

} // namespace

QString namingSql(TNamedRecord record) {
    QStringList exists;
    for (const Place &p : placesOf(record))
        exists << QStringLiteral("exists (select 1 from %1 where %2)")
                      .arg(p.table, whereNamed(p, QStringLiteral("Name")));
    return QStringLiteral("select 1 where ") + exists.join(QStringLiteral(" or "));
}

bool isNamed(TNamedRecord record, const QString &name, db::Connection &c) {
    return !db::scalar(namingSql(record), {{"Name", name}}, c).isNull();
}

QString namingDocument(TNamedRecord record, const QString &name, db::Connection &c) {
    for (const Place &p : placesOf(record)) {
        if (!p.header)
            continue;
        const QString found = firstDocument(
            QStringLiteral("select F_Code, F_Flag from %1 where %2 order by F_ID limit 1")
                .arg(p.table, whereNamed(p, QStringLiteral("Name"))),
            p.table, {{"Name", name}}, c);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

void carryRename(TNamedRecord record, const QString &oldName, const QString &newName,
                 db::Connection &c) {
    for (const Place &p : placesOf(record))
        db::exec(QStringLiteral("update %1 set %2 = :NewName where %3")
                     .arg(p.table, p.column, whereNamed(p, QStringLiteral("OldName"))),
                 {{"NewName", newName}, {"OldName", oldName}}, c);
    if (record == TNamedRecord::Depot)
        carryIntoDepotScopes(oldName, newName, c);
}

QString goodsUse(const QString &code, db::Connection &c) {
    const db::Params params{{"Code", code}};
    // Lines find their header by number; a line whose header is gone still counts.
    for (TDocTable t : {TDocTable::Stock, TDocTable::Order}) {
        const QString header = QString::fromLatin1(headerTableOf(t));
        const QString found = firstDocument(
            QStringLiteral("select d.F_Code as F_Code, m.F_Flag as F_Flag from %1 d "
                           "left join %2 m on m.F_Code = d.F_Code where d.F_GoodCode = :Code "
                           "order by d.F_ID limit 1")
                .arg(QString::fromLatin1(lineTableOf(t)), header),
            header, params, c);
        if (!found.isEmpty())
            return found;
    }
    // A bill of materials holds the goods as its product or as one of its materials.
    const QVariant bom = db::scalar(
        QStringLiteral("select F_MBcode from (select F_MBcode, 0 as o from t_GD where F_code = "
                       ":Code union all select F_MBcode, 1 from t_GDdetail where F_code = :Code) "
                       "order by o limit 1"),
        params, c);
    if (!bom.isNull())
        return QStringLiteral("物料清单“") + bom.toString() + QStringLiteral("”");
    return QString();
}

} // namespace uses
