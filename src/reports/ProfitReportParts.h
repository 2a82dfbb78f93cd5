#pragma once

#include "reports/ReportDescription.h"

#include <QString>

#include <vector>

// What the sales profit windows share: the lines of sales deliveries and returns joined to their
// headers, each figure multiplied by -F_OperFlag so that deliveries count positive and returns
// negative, and the filters over them.
namespace profit {

// "from (DepotD as d Left join depotM as m …) where (kind is a delivery or a return) "
extern const QString SalesLines;

// Sums of the lines' money (F_signedMoney) and cost (F_signedCost), each times its document's
// F_operFlag, for a caller that groups them further with GroupFigures.
extern const QString SignedSums;
// F_totalPrice, F_CBprice and F_LRprice of a group of SignedSums rows (NULL for a group without
// lines).
extern const QString GroupFigures;

// One row per sales document passing the conditions: the header columns asked for and the
// SignedSums of its lines, for a caller that groups the documents further.
QString documentSums(const QString &headerColumns, const QString &conditions);

// 日期, 客户, 仓库名称 and the three goods filters on the line columns; with the reference
// number and the salesman for the detail windows.
void describeFilters(TReportDescription &d, bool withOldCodeAndSalesman);

// The select, grouping, columns and formats of a window with a row per goods (and per client
// and salesman when asked): the figures, the goods' copies on the lines and the custom fields.
void describeGoodsFigures(TReportDescription &d, bool perClientAndSalesman);

// Sums the lines of the sales documents passing header (conditions on the header "m") that pass
// lines (on the line "d") per goods and its copies on the line into the work table
// tempSaleProfit, one row per group in the order the window lists them: the window with a row
// per goods alone reads it. The groups and their order are those of a GROUP BY over the same
// columns: texts alike but for the case of ASCII letters are one group (the columns compare
// without case), the custom dates compare as written, numbers by value, and NULL is a group of
// its own, listed first.
void sumGoodsFigures(const db::Condition &header, const db::Condition &lines, db::Connection &conn);

// The goods figures per client and salesman worked out in the window's order: the sales lines
// passing `conditions` with the grouping's keys, then each line's figures, in client order, for
// TReportForm::openGroupsInOrder; how each key compares.
QString partnerGoodsLines(const QString &conditions);
std::vector<bool> partnerGoodsAsWritten();

// Red on button face for a row whose profit, rounded to a whole number (halves to even), is
// below zero.
TRowColour negativeProfit();

} // namespace profit
