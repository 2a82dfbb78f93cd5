#pragma once

#include <QString>

struct DocKindInfo;

// The cost that the lines of a document moving goods carry (depotD.F_CBprice), fixed at its save.
// A transfer, an assembly or a disassembly brings no value in: what leaves one place enters the
// other at the value it left with, the cost price where it left as the costing mode gives it
// (the document's own saved lines left out), whatever price the note shows.
namespace stock {

// Fixes the cost of the lines of the stock document numbered code as its kind's TLineCost says,
// from its lines and header as written: the save calls it inside its write transaction, after
// the lines and the header. A kind whose lines keep the cost they were entered with is left
// alone. Database errors reach the caller.
void fixCarriedCost(const DocKindInfo &kind, const QString &code);

} // namespace stock
