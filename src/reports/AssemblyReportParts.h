#pragma once

#include "reports/ReportDescription.h"

#include <array>

// What the assembly and disassembly totals and detail share.
namespace assemblyreports {

// The goods columns of the six goods controls: material code, name, category, then product
// code, name, category.
using GoodsColumns = std::array<QString, 6>;

// The filter panel of both windows: document dates, the finished-goods and the materials depot
// (lists filled when entered), the material's and the product's goods controls and the kind
// radio 全部/组装/拆卸, each on the window's own columns.
void describeFilters(TReportDescription &d, const QString &dateColumn, const QString &depotColumn,
                     const QString &outDepotColumn, const GoodsColumns &goods,
                     const QString &kindColumn, const QString &depotListSql);

} // namespace assemblyreports
