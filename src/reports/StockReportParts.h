#pragma once

#include "platform/db/Statement.h"
#include "platform/grid/GridColumn.h"
#include "reports/ReportDescription.h"

#include <QString>

#include <functional>
#include <vector>

namespace db {
class Condition;
}

namespace stock {
struct RuleOptions;
}

// Pieces the stock report windows share.
namespace stockreports {

// The eleven custom goods fields as grid columns (their captions come from the session).
std::vector<grid::GridColumn> customFieldColumns();

using grid::sumFooter;
using grid::textFooter;

// A goods filter of a stock report: a control compared with the goods column the lines copied
// and, for the opening stock, which has no copies, with the goods master's column.
struct GoodsFilter {
    QString control;
    QString lineColumn;    // "d.F_GoodName"
    QString openingColumn; // "g.F_Name"
    db::Match match = db::Match::Prefix;
};

// The filled controls as the rule's line and opening conditions, each value bound once in c;
// text gives a control's value ("" when empty). The opening rows are joined to their goods.
void applyGoodsFilters(stock::RuleOptions &options, db::Condition &c,
                       const std::vector<GoodsFilter> &filters,
                       const std::function<QString(const QString &control)> &text);

// Three figure columns of a work table (quantity, cost, money) filled from the stock rule's rows
// that pass a condition over its detail columns, times a factor.
struct FigureColumns {
    QString quantity, cost, money;
    QString rows;
    int factor = 1;
};

// The figures' column names, and their sums "sum(case when (rows) then Qty * factor else 0 end)"
// over Qty, Cost and money in the same order; money is the rule's Money (what values the stock)
// unless the caller names a column of its own.
void figureSums(const std::vector<FigureColumns> &figures, QStringList &columns, QStringList &sums,
                const QString &money = QStringLiteral("Money"));
// The same figures one row at a time, "case when (rows) then Qty * factor else 0 end", for a
// caller that sums them itself.
void figureValues(const std::vector<FigureColumns> &figures, QStringList &columns,
                  QStringList &values, const QString &money = QStringLiteral("Money"));

// The parameters of params that sql names: statements of one run share one set of conditions
// and each binds only what it uses.
db::Params paramsIn(const QString &sql, const db::Params &params);

} // namespace stockreports
