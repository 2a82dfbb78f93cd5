#pragma once

#include <QString>

namespace db {
class Connection;
}

// The work tables (tempDepot, tempDdGood, tempCode …) are TEMP tables private to each
// connection, so two workstations running the same report never share rows. Their definitions
// are compiled in from db/temp_tables.sql.

// Creates the work tables on every connection opened from now on, and on the current
// connection when one is open already. Calling it again adds nothing.
void registerWorkTables();

// Creates any work table the connection lacks.
void createWorkTables(db::Connection &connection);

// The statement of the work tables' definitions that creates the named index, for a run that
// drops it while it fills its table at once and builds it again afterwards in one sorted pass.
QString workTableIndexSql(const QString &index);
