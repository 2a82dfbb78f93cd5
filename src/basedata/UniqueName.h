#pragma once

#include <QString>

namespace db {
class Connection;
}

// Partners of a kind, depots and money accounts are told apart by name, and the schema holds a
// unique index on each of those names that compares them as their columns do (ASCII letters
// without regard to case) and without the blanks around them. The editors and the import ask
// these before they write, inside the write's transaction, so that a clerk reads the editor's own
// refusal rather than the index's.
namespace uniquename {

// True when a record of table (t_client, T_depot or t_Account) other than exceptId holds name;
// partnerKind limits t_client to the partners of that kind.
bool taken(const QString &table, const QString &name, qint64 exceptId, db::Connection &c,
           int partnerKind = -1);

// The name as the index compares it: blanks around it dropped, ASCII capitals folded.
QString key(const QString &name);

} // namespace uniquename
