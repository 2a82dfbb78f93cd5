/*
 * Finds names held by several records where a unique index is absent, and reports them either as
 * index names or as text for the operator. Both queries run through one walk over a fixed table
 * that pairs an index with the SQL listing its repeated names. Nothing is cached, so a call
 * reflects the database as it stands at that moment.
 */
#include "core/UniqueNames.h"

#include "platform/db/Statement.h"

#include <QSet>

namespace uniquenames {

namespace {

// Depots "Abc" and " abc " fall into one group, listed as "Abc" with count 2; blank names are
// filtered out.
struct NameIndex {
    const char *index;
    // what, name and count of every name held more than once, grouped as the index compares.
    const char *listing;
};

// The name and kind groups follow each index's expression and condition in db/schema.sql.
const NameIndex kIndexes[] = {
    {"ux_t_client_name",
     "select case F_operFlag when 0 then '供应商' else '客户' end, min(trim(F_Name)), count(*) "
     "from t_client where F_operFlag is not null and trim(F_Name) <> '' "
     "group by F_operFlag, trim(F_Name) collate nocase having count(*) > 1 order by 1, 2"},
    {"ux_T_depot_name",
     "select '仓库', min(trim(F_name)), count(*) from T_depot where trim(F_name) <> '' "
     "group by trim(F_name) collate nocase having count(*) > 1 order by 2"},
    {"ux_t_Account_name",
     "select '帐户', min(trim(F_Name)), count(*) from t_Account where trim(F_Name) <> '' "
     "group by trim(F_Name) collate nocase having count(*) > 1 order by 2"},
};

QSet<QString> presentIndexes(db::Connection &c) {
    QSet<QString> present;
    db::Statement q(QStringLiteral("select lower(name) from sqlite_master where type = 'index'"),
                    c);
    while (q.next())
        present.insert(q.value(0).toString());
    return present;
}

template <typename Each> void forEachDuplicate(db::Connection &c, Each each) {
    const QSet<QString> present = presentIndexes(c);
    for (const NameIndex &n : kIndexes) {
        const QString index = QString::fromLatin1(n.index);
        // An existing index already rules out repeats, so its grouping query is skipped. Both
        // sides are lowercased because the table spells some names in mixed case.
        if (present.contains(index.toLower()))
            continue;
        db::Statement q(QString::fromUtf8(n.listing), c);
        while (q.next())
            each(index, q.value(0).toString(), q.value(1).toString(), q.value(2).toInt());
    }
}

} // namespace

QStringList blockedIndexes(db::Connection &connection) {
    QStringList blocked;
    forEachDuplicate(connection, [&](const QString &index, const QString &, const QString &, int) {
        // The walk calls back once per repeated name, so two repeated depot names would otherwise
        // list the same index twice.
        if (!blocked.contains(index))
            blocked << index;
    });
    return blocked;
}

QStringList duplicates(db::Connection &connection) {
    QStringList lines;
    forEachDuplicate(connection,
                     [&](const QString &, const QString &what, const QString &name, int count) {
                         lines << QStringLiteral("%1“%2”%3 条").arg(what, name).arg(count);
                     });
    return lines;
}

// An empty list still yields the heading and closing request, so the text suits only a non-empty
// one.
QString message(const QStringList &duplicates) {
    return QStringLiteral(
               "以下名称各有不止一条资料，单据和往来按名称区分它们，会把它们当作同一个：\n") +
           duplicates.join(QLatin1Char('\n')) +
           QStringLiteral("\n请在相应的资料窗口中修改名称，使每个名称只用一次。");
}

} // namespace uniquenames
