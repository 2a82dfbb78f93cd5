/*
 * Compares names without outer blanks and ASCII case, in SQL against the stored rows and in memory
 * through key; a change to one rule must be made in the other too.
 */
#include "basedata/UniqueName.h"

#include "platform/db/EngineRules.h"
#include "platform/db/Statement.h"

namespace uniquename {

bool taken(const QString &table, const QString &name, qint64 exceptId, db::Connection &c,
           int partnerKind) {
    // The table is one of three fixed names, never typed.
    QString sql = QStringLiteral("select 1 from %1 where trim(F_Name) = trim(:Name) collate nocase "
                                 "and F_ID <> :ID")
                      .arg(table);
    db::Params p{{"Name", name}, {"ID", exceptId}};
    // The default of -1 leaves the condition out, so kind 0 still filters.
    if (partnerKind >= 0) {
        sql += QStringLiteral(" and F_operFlag = :Kind");
        p.emplace_back("Kind", partnerKind);
    }
    return !db::scalar(sql + QStringLiteral(" limit 1"), p, c).isNull();
}

QString key(const QString &name) {
    qsizetype from = 0, to = name.size();
    // Blanks inside the name stay, and a name of blanks alone ends up empty.
    while (from < to && name.at(from) == u' ')
        ++from;
    while (to > from && name.at(to - 1) == u' ')
        --to;
    QString k = name.mid(from, to - from);
    for (QChar &ch : k)
        if (ch.unicode() < 128)
            ch = QChar(db::engine::fold(char(ch.unicode())));
    return k;
}

} // namespace uniquename
