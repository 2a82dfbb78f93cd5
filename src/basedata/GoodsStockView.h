#pragma once

#include <QString>

#include <functional>

namespace db {
class Connection;
}

// The stock pane of the goods picker: the stock of goods per depot, quantity, unit cost and
// value, computed into the work table tempGood from the saved documents by the stock rule in one
// set-based statement, for one goods or for all goods at once.
//
// tempGood then holds one row per goods and depot (F_flag 1) with
//   F_amount      the quantity
//   F_price       the unit cost by the costing mode: the goods' purchase price (fixed price), the
//                 cost sum over the quantity (moving average), the amount sum over the quantity
//                 (average cost); a quantity of 0 divides by 1
//   F_totalprice  the value: purchase price x quantity, the cost sum, or the amount sum
// A depot where quantity, cost sum and amount sum are all 0 gets no row. Unlike the cost price
// of a document line, no document is left out and a quantity of 0 does not fall back to the
// goods' purchase price.
namespace GoodsStockView {

// Steps of a build as the progress bar counts them (its maximum).
inline constexpr int ProgressSteps = 11;

// Fills tempGood for every goods (allGoods) or for goodCode alone (an empty code: no rows),
// under the costing mode. progress, when given, receives the positions 1 to 11 as the build
// goes. Errors reach the caller.
void BuildStockTable(db::Connection &conn, bool allGoods, const QString &goodCode, int costMode,
                     const std::function<void(int position)> &progress = {});

// The depot restriction of the pane's statements: the operator's own depots and the rows without
// a depot, when the operator is limited to them; empty otherwise.
QString DepotRestriction();

} // namespace GoodsStockView
