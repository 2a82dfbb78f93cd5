#pragma once

#include <QString>

namespace db {

class Connection;

// Creates an encrypted database file from a folder holding schema.sql and seed/*.sql (run in
// file-name order). The SQL may call depot_hash_password(text), which stores the argon2id hash
// of a password. Throws DbError; a file that exists is replaced only when overwrite is true.
void buildDatabase(const QString &sqlFolder, const QString &file, const QString &password,
                   bool overwrite = false);

// The folder db/ of the source tree (tests and tools).
QString sourceSqlFolder();

} // namespace db
