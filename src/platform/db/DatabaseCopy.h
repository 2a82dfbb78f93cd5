#pragma once

#include <QString>

namespace db {

class Connection;

// Copies of a whole database taken and put back by the engine, never by copying a file that
// may be half-way through a write.

// Writes a consistent copy of the connection's database to target, encrypted with password.
// The copy is taken in one read transaction, beside other workstations' reads, and first
// written beside the target, which it then replaces, so a failure leaves any earlier target as
// it was. Throws DbError.
void exportCopy(Connection &connection, const QString &target, const QString &password);

// True when file opens with password, holds every one of the tables named and passes the
// engine's quick check of its pages: a damaged or foreign file is told apart before anything is
// replaced.
bool holdsTables(const QString &file, const QString &password, const QStringList &tables);

// Replaces the whole content of the connection's database with the database in source (opened
// with password), page by page through the engine under the write lock, so other connections
// on the same file see the restored data. All or nothing; throws DbError.
void importCopy(Connection &connection, const QString &source, const QString &password);

} // namespace db
