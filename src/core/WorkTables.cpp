/*
 * Runs the compiled-in SQL script on a connection to give it its work tables, arranges for later
 * connections to get them on opening, and finds one index's statement in the same script.
 */
#include "core/WorkTables.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

// Generated at build time from db/temp_tables.sql.
extern const char *const kWorkTablesSql;

void createWorkTables(db::Connection &connection) {
    connection.execScript(QString::fromUtf8(kWorkTablesSql));
}

QString workTableIndexSql(const QString &index) {
    const QString script = QString::fromUtf8(kWorkTablesSql);
    // The whitespace demanded after the name stops a shorter name matching a longer one: idxA does
    // not find idxAB. The text captured ends before the semicolon.
    const QRegularExpression statement("CREATE INDEX IF NOT EXISTS temp\\." +
                                       QRegularExpression::escape(index) + "\\s[^;]*");
    const QRegularExpressionMatch m = statement.match(script);
    if (!m.hasMatch())
        throw db::DbError(QStringLiteral("no work-table index ") + index);
    return m.captured(0);
}

void registerWorkTables() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        db::Connection::addOpenHook(createWorkTables);
    }
    // A connection opened before the registration (a test fixture's) gets them now.
    db::Connection *current = nullptr;
    try {
        current = &db::Connection::current();
    } catch (const db::DbError &) {
        return;
    }
    if (current->isOpen())
        createWorkTables(*current);
}
