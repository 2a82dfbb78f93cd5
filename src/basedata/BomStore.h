#pragma once

#include "platform/db/Connection.h"

#include <QString>

class IDocumentSurface;
namespace db {
class DataSet;
}

// Bills of materials without a window: numbering, the save of a header with its components, the
// delete, and what the picker writes into its target. A bill (t_GD) names a finished good; its
// components (t_GDdetail, joined by F_MBcode) give the quantity needed for ONE unit of it.
namespace bom {

// The custom fields a bill, its components and the lines made from them carry.
inline constexpr const char *kCustomFields[] = {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4",
                                                "F_ZF5", "F_SZ1", "F_SZ2", "F_SZ3",
                                                "F_RQ1", "F_RQ2", "F_RQ3"};

// "MB" + today as yyyymmdd + the next three-digit counter of today.
QString NextBomNumber();

// Writes a bill in one write transaction: a new one (changeId 0) or a change of the bill with
// that F_ID, its header columns as the editor holds them (F_code, F_name, … F_RQ3). Inside the
// transaction a number another bill holds is replaced by a fresh one; component rows without a
// goods code are dropped and the others take the number; the pending component changes are
// written; then the header. A change keeps the bill's disabled flag. Returns the number stored.
// Errors reach the caller with nothing written (the component changes stay pending for a retry).
QString SaveBom(const QString &number, const db::Params &header, qint64 changeId,
                db::DataSet &components);

// Deletes a bill and its components in one write transaction; errors reach the caller.
void DeleteBom(const QString &number);

// Replaces the lines of an assembly or disassembly with the components for its product quantity.
// With historyCost each line is priced at the component's current cost price
// (t_goods.F_enterPrice), otherwise at the bill's price.
void ExplodeBom(const db::DataSet &components, IDocumentSurface &target, bool historyCost);

// 选定 in an assembly or disassembly: the bill numbered in the current row of bill becomes the
// product header, written as the goods picker writes a picked product, then it is exploded.
void TakeBom(const db::DataSet &bill, const db::DataSet &components, IDocumentSurface &target,
             bool historyCost);

} // namespace bom
