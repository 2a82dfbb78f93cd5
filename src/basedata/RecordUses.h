#pragma once

#include <QString>

namespace db {
class Connection;
}

// The master records that documents and other records refer to by name.
enum class TNamedRecord { Depot, Account, Supplier, Client };

// Where master records are used: what a delete must look at and where a rename must follow.
// Documents hold a depot, account or partner by its name, so a rename is carried into every
// column that names it, and a record still named somewhere is not deleted. Partners are told
// apart by the document kind: a supplier and a client may share a name.
namespace uses {

// A statement that yields a row while anything names the record; the name is bound as :Name.
QString namingSql(TNamedRecord record);

// Whether anything names the record. Throws db::DbError.
bool isNamed(TNamedRecord record, const QString &name, db::Connection &c);

// The first document naming the record, as its kind and number (采购进货“CGD20260105001”);
// empty when none does. Throws db::DbError.
QString namingDocument(TNamedRecord record, const QString &name, db::Connection &c);

// Writes newName into every column that names the record as oldName (documents of every kind and
// state, opening stock, the goods' default depot, bills of materials, the operators' depot
// scopes), inside the caller's transaction. Throws db::DbError; the caller's rollback then leaves
// every name as it was.
void carryRename(TNamedRecord record, const QString &oldName, const QString &newName,
                 db::Connection &c);

// What uses a goods so that it must stay: the first stock document, order or bill of materials
// that carries its code, as in namingDocument; empty when nothing does. Opening stock is not a
// use: it goes with the goods. Throws db::DbError.
QString goodsUse(const QString &code, db::Connection &c);

} // namespace uses
