#pragma once

#include "reports/ReportDescription.h"

#include <map>
#include <vector>

enum class TDocTable;

// What the document query windows share: kind names, drill-down, the settings of one side of a
// pair of windows (purchase or sales).
namespace docqueries {

// The side of a pair of windows.
enum class TSide { Purchase, Sales };

// The seventeen stock kinds by their name in the stock-document query.
const std::map<int, QString> &stockKindNames();
std::vector<int> allStockKinds();

// A double-click opening the row's document of one of the kinds of table: by the row's F_flag,
// or, for a window of one kind, that kind in a modal window.
TDrillDown drillDown(TDocTable table, const std::vector<int> &flags);
TDrillDown modalDrillDown(TDocTable table, int flag);

// A list filled each time it takes the focus.
TFilterControl onFocus(TFilterControl list);

// The lists the money windows fill on focus.
inline const QString FocusEmployeeListSql =
    QStringLiteral("select distinct f_name from t_employee where (F_flag = 0) ");

} // namespace docqueries
