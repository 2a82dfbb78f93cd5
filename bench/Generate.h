#pragma once

#include <QString>

#include <functional>

namespace bench {

// A synthetic database of a trading and manufacturing business: a goods category tree, goods,
// depots, suppliers, clients, employees, money accounts, opening stock, and document lines of
// every stock kind (transfers, stocktaking, assembly and disassembly included) over four years,
// built from the shipped schema, its triggers writing the stock movements as the documents go
// in. Goods move unevenly: a few are on 30 times as many lines as the median goods. Close to half
// of the purchases and sales have a payment or receipt that settles them, and every day brings a
// few account transfers, other income and expense documents; now and then an advance. The files
// are kept under <build>/bench-data/, named after the line count and a digest of db/ and of the
// generator, so that a rerun finds them and a schema change rebuilds.
// Returns the folder that holds depot.db.
QString generatedDatabaseFolder(int lines);

// Makes file by make(building) unless it exists, then renames building to it. Benches of several
// work trees share these files: the first one makes a file, the others wait for it under a lock
// beside it instead of removing its half-made file and starting over on it.
void makeOnce(const QString &file, const std::function<void(const QString &building)> &make);

} // namespace bench
