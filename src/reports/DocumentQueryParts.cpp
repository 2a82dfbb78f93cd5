/*
 * Builds drill-down and filter settings by value, so callers may alter their copy, and derives the
 * kind list from one shared name table.
 */
#include "reports/DocumentQueryParts.h"

#include "core/DocKinds.h"

namespace docqueries {

const std::map<int, QString> &stockKindNames() {
    static const std::map<int, QString> names = {
        {1, "采购收货"},  {-1, "采购退货"}, {-2, "销售出货"}, {2, "销售退货"},  {3, "生产入库"},
        {-3, "领用出库"}, {4, "领用退货"},  {5, "其他入库"},  {-5, "其他出库"}, {8, "委托入库"},
        {-8, "委托出库"}, {9, "代工入库"},  {-9, "代工出库"}, {10, "库存调拨"}, {11, "库存盘点"},
        {12, "货品组装"}, {13, "货品拆卸"}};
    return names;
}

// Follows the map's key order, not the order written in the table: -9 comes first, 13 last.
std::vector<int> allStockKinds() {
    std::vector<int> out;
    for (const auto &[kind, name] : stockKindNames())
        out.push_back(kind);
    return out;
}

TDrillDown drillDown(TDocTable table, const std::vector<int> &flags) {
    TDrillDown d;
    d.table = table;
    d.flags = flags;
    return d;
}

// Starts from drillDown with a one-kind list, then sets the two fields drillDown leaves at their
// defaults.
TDrillDown modalDrillDown(TDocTable table, int flag) {
    TDrillDown d = drillDown(table, {flag});
    d.from = TDrillDown::KindFrom::Fixed;
    d.modal = true;
    return d;
}

TFilterControl onFocus(TFilterControl list) {
    list.fillOnFocus = true;
    return list;
}

} // namespace docqueries
