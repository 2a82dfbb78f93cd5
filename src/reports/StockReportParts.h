#pragma once

#include "platform/grid/GridColumn.h"

#include <QString>

#include <vector>

// Pieces the stock report windows share.
namespace stockreports {

// The eleven custom goods fields as grid columns (their captions come from the session).
std::vector<grid::GridColumn> customFieldColumns();

// A column with a static footer text or a sum footer.
grid::GridColumn textFooter(const QString &field, const QString &caption, const QString &text,
                            int width = 80);
grid::GridColumn sumFooter(const QString &field, const QString &caption, int width = 80);

} // namespace stockreports
