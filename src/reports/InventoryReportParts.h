#pragma once

#include "platform/db/Connection.h"
#include "platform/db/GroupSums.h"
#include "platform/grid/GridColumn.h"
#include "reports/ReportDescription.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class DataSet;
}

// What the summaries and details of the inventory documents (production, requisition, other
// stock in and out, transfer, stocktaking) share.
namespace invreports {

inline const QString DepartmentListSql =
    QStringLiteral("select f_name from t_code Where (F_type = 'department') ");

// The three goods controls on the line columns: the code compared by codeMatch, the name
// trimmed or as typed.
std::vector<TFilterControl> goodsFilters(db::Match codeMatch = db::Match::Prefix,
                                         bool nameAsTyped = false);

// The settings every window of the family has: document dates on the header, the header
// restriction to the operator's depots, the goods conditions on the lines, formats 1/1.
void describeCommon(TReportDescription &d, const QString &formName, const QString &caption,
                    const QString &layoutKey, const QString &templateName,
                    const QString &exportTitle);

// A detail list: one row per line of the kinds (a condition on m.F_flag) with quantity and
// money times sign ("" as stored, "-m.F_OperFlag", "m.F_OperFlag") and moreColumns of the
// window's own (the stocktaking detail's book and counted quantities). Red where the quantity
// rounds below zero. bulkKinds: the kinds are several, or hold much of the documents
// (purchases, sales): every header is read in number order rather than sought by kind.
void describeDetail(TReportDescription &d, const QString &kinds, const QString &sign,
                    const QString &moreColumns = QString(), bool bulkKinds = false);
// The detail's columns: code, date, the header's partner column (captioned clientCaption) and
// the rest; custom fields as the caller adds them.
std::vector<grid::GridColumn> detailColumns(const QString &dateCaption,
                                            const QString &clientCaption,
                                            const QString &depotCaption);

// A summary grouped by the radio's key (as F_client) and goods, over the kinds: quantity and
// money by the document's sign, the price their quantity-weighted average.
void describeGroupedSummary(TReportDescription &d, const QStringList &groupItems,
                            const QStringList &exportPrefixes, const QString &priceCaption);
// Its result: the lines of the kinds (a condition on m.F_flag) that pass conditions, summed per
// key (as F_client) and goods, one row per group in GROUP BY order, handed to result directly.
void fillGroupedSummary(db::DataSet &result, const QString &key, const QString &kinds,
                        const QString &conditions, const db::Params &params = {});
// The lines it sums: key, goods texts, quantity, quantity times price and money by the sign.
QString groupedLines(const QString &key, const QString &kinds, const QString &conditions);

// A summary of two sides (issues and returns, in and out) in the fields of tempDepot, grouped
// by the radio's key (as F_depot) and goods: each side's quantity and money unsigned, and first
// minus second; red where that is below zero.
void describeTwoSidedSummary(TReportDescription &d, const QStringList &groupItems,
                             const QStringList &figureCaptions);
// Its result: both sides' sums per key (as F_depot) and goods, one row per group by goods code,
// key and the other texts, in the fields of tempDepot, handed to result directly.
void fillTwoSidedSummary(db::DataSet &result, const QString &key, int firstKind, int secondKind,
                         const QString &conditions, const db::Params &params = {});
// The lines it sums: goods code, key, the other goods texts, then each side's quantity and money
// and the differences.
QString twoSidedLines(const QString &key, int firstKind, int secondKind,
                      const QString &conditions);
// The same summary per key alone, into tempDepot: the kinds' headers under header conditions,
// their lines under line conditions.
void sumTwoSided(const QString &key, int firstKind, int secondKind, const db::Condition &header,
                 const db::Condition &lines);

// The lines of the kinds' documents read apart from their headers and met with them in number
// order (db::groupsums::HeaderLines), a pass per kind: header column 0 is the number, then
// headerColumns; line column 0 the number, then lineColumns. The caller names the keys and sums.
db::groupsums::HeaderLines headerLines(const std::vector<int> &kinds, const QString &headerColumns,
                                       const db::Condition &header, const QString &lineColumns,
                                       const db::Condition &lines);

} // namespace invreports
