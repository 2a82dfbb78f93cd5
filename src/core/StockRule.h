#pragma once

#include <QString>

#include <vector>

// The stock effect rule as SQL. Stock is never stored as a balance: every figure is a sum over
// five sources, the opening stock and four readings of the saved stock-document lines. The
// database lays them out as movements (table StockMove, kept by triggers: db/schema.sql), one
// row per opening row and per line and depot it counts for, its quantity, amount and cost
// already signed. This is the only place that reads them; the data module's stock and cost
// services, the goods picker's stock pane and the stock reports all build their statements here.
//
// The rows the rule yields carry these columns:
//   GoodCode, Depot        the goods and the depot the row counts for
//   Qty, Money, Cost       signed quantity, line amount (F_TotalPrice) and cost amount
//                          (F_CBprice); the opening stock gives its F_totalPrice as both money
//                          and cost, having no cost column of its own
// and, with RuleOptions::detail, also
//   Src                    the Source bit the row comes from
//   Dir                    +1 when the row adds to the depot, -1 when it takes away:
//                          Qty = line quantity x Dir. Received and issued figures are the rows
//                          of Dir +1 and -1 with Qty x Dir (the values as stored), so a
//                          stocktaking loss, a negative line of kind 11, lowers the received
//                          quantity
//   MakeDate, EntryDate    header F_MakeDate and F_Date
//   DocCode, Kind          header F_Code and F_Flag
//   Counterparty           the other side: the partner (or, on the receiving side of a transfer,
//                          the sending depot) for ordinary lines, the other depot of the header
//                          for materials, products and the sending side of a transfer
//   LineId                 depotD F_ID
// all NULL on opening-stock rows, whose Dir is +1.
//
// Named parameters the statements use, bound by the caller:
//   :GoodCode (oneGoods), :Depot (oneDepot), :ExcludeDoc (excludeDoc),
//   :FromDate, :ToDate (fromDate, toDate: 'yyyy-mm-dd', inclusive, on the header's F_MakeDate)
// plus whatever the caller's own conditions name.
//
// A caller's own conditions and columns may name the movement s (StockMove: F_GoodCode,
// F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost, F_Dir) and, on line rows, the
// line d (depotD) and its header m (DepotM), on opening
// rows the opening row b (t_begDept) and its goods g (t_goods). A table is joined only when a
// caller's text names its alias, so that the sums of the common cases read the movement index
// alone.
//
// Examples: the stock of every goods in every depot is totalsSql({}); the lines of a period that
// moved stock, with their unit prices, are
//   RuleOptions o;
//   o.sources = srcDocuments;
//   o.fromDate = o.toDate = o.detail = true;
//   o.extraColumns = {{"Price", "d.F_Price", ""}};
//   db::Statement q(rowsSql(o), {{"FromDate", from}, {"ToDate", to}});
namespace stock {

// The five sources. Every line of a transfer counts twice: as an ordinary line at the
// receiving depot and once more, negated, at the sending one.
enum Source : unsigned {
    srcOpening = 1,      // t_begDept at its F_Depot
    srcLines = 2,        // lines with role <> 1 of every kind but 12 and 13, at header F_Depot,
                         // times the header's F_OperFlag
    srcMaterials = 4,    // material lines (role <> 1) of assembly 12 and disassembly 13, at the
                         // materials depot header F_Client, times F_OperFlag
    srcProducts = 8,     // product lines (role 1) at header F_Depot, times -F_OperFlag
    srcTransferOut = 16, // every line of a transfer 10 at the sending depot header F_Client,
                         // negated
    srcDocuments = srcLines | srcMaterials | srcProducts | srcTransferOut,
    srcAll = srcOpening | srcDocuments,
};

// A caller's own column: its expression on line rows and on opening rows (aliases above). An
// empty opening expression gives NULL.
struct ExtraColumn {
    QString name;
    QString lineExpr;
    QString openingExpr;
};

struct RuleOptions {
    unsigned sources = srcAll;
    bool oneGoods = false;   // goods = :GoodCode
    bool oneDepot = false;   // the source's depot = :Depot
    bool excludeDoc = false; // header F_Code <> :ExcludeDoc (the opening stock is never excluded)
    bool fromDate = false;   // header F_MakeDate >= :FromDate (the opening stock has no date)
    bool toDate = false;     // header F_MakeDate <= :ToDate
    bool detail = false;     // the detail columns listed above
    // Reads the documents' movements by header and line: each header (DepotM m), its lines
    // (depotD d) from their number index, and each line's movements by their F_ID, instead of
    // every movement with a look-up of its line and header. For the lines of a period of
    // headers (a condition on m.F_MakeDate finds them by date), or for rows that need the
    // header and the line anyway. Documents only: the opening stock has neither.
    bool byDocument = false;
    // A condition on the depot each source counts for, written with the placeholder {depot}
    // (a prefix filter, the operator's own depots); it applies to every source.
    QString depotCondition;
    // The same for the goods each source counts, with the placeholder {goods}: a condition here
    // can use the movement index (a goods prefix), where the per-source conditions below cannot.
    QString goodsCondition;
    // Conditions of the caller on line rows and on opening rows.
    QString lineCondition;
    QString openingCondition;
    bool openingJoinsGoods = false; // join t_goods g to the opening rows even when not named
    std::vector<ExtraColumn> extraColumns;
};

// The rows of the chosen sources, one row per movement.
QString rowsSql(const RuleOptions &options);

// Sums per goods and depot: GoodCode, Depot, Qty, Money, Cost, in goods and depot order.
QString totalsSql(const RuleOptions &options);

// One row with the three totals Qty, Money, Cost over everything the options select (0 when
// nothing matches).
QString sumSql(const RuleOptions &options);

// One row with the total quantity Qty alone (0 when nothing matches): a stock quantity reads one
// column of each movement where the three totals read three.
QString qtySql(const RuleOptions &options);

} // namespace stock
