#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

// Partners of a kind, depots and money accounts are told apart by name in every document,
// balance and statement, so the schema's tail holds a unique index on each of those names. A file
// made before them may already hold two records of one name: such a file opens without that
// index, and the names are listed for the operator, who renames one record; the next opening adds
// the index.
namespace uniquenames {

// The name indexes of the schema's tail that the file lacks and cannot take while it holds two
// records of one name. Reads only.
QStringList blockedIndexes(db::Connection &connection);

// One line per name held by more than one record, for each blocked index: "客户“华联超市”2 条".
QStringList duplicates(db::Connection &connection);

// What the operator is told about the duplicates listed.
QString message(const QStringList &duplicates);

} // namespace uniquenames
