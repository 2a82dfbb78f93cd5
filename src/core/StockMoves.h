#pragma once

#include <functional>

namespace db {
class Connection;
}

// The stock movements (table StockMove, its views, index and triggers) and the plain code
// indexes are the tail of db/schema.sql, compiled in. A file made before they existed gets them
// when it is opened: the objects it lacks are created and, when the table or any of its views
// or triggers was missing, the movements are derived again from the documents, all in one write
// transaction, so that a second workstation opening the same file waits and then finds it done.
// A unique name index that the file's duplicate names keep out is left out (core/UniqueNames).
namespace stock {

// True when the file lacks any object of the schema's tail. Reads only.
bool movementsNeedUpgrade(db::Connection &connection);

// Creates what the file lacks and fills the movements when needed; progress(step, steps) after
// each part of the fill. Throws db::DbError and then leaves the file as it was.
void upgradeMovements(db::Connection &connection,
                      const std::function<void(int step, int steps)> &progress = {});

// Every connection opened from now on lets the triggers of a row that INSERT OR REPLACE
// removes run, so that its movements go with it. Calling it again adds nothing.
void registerMovementHook();

} // namespace stock
