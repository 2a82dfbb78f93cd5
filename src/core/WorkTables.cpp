#include "core/WorkTables.h"

#include "platform/db/Connection.h"

// Generated at build time from db/temp_tables.sql.
extern const char *const kWorkTablesSql;

void createWorkTables(db::Connection &connection) {
    connection.execScript(QString::fromUtf8(kWorkTablesSql));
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
