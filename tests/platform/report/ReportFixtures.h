#pragma once

#include "platform/db/DataSet.h"
#include "platform/report/Layout.h"
#include "platform/report/ReportModel.h"

#include <memory>

// Small builders for report tests: data sets in memory and templates made in code.
namespace fixtures {

// A document's lines: F_GoodsCode, F_GoodsName, F_Qty, F_Price, F_Amount; n rows, row i having
// quantity i and price 2.5.
std::unique_ptr<db::DataSet> documentLines(int n);
// A one-row document header: F_Code, F_Date, F_Client.
std::unique_ptr<db::DataSet> documentHeader();

report::ReportObject text(const QString &name, const QString &content, double left, double top,
                          double width, double height);
report::Band band(report::BandType type, const QString &name, double height);

// A document print: page header with the number, column titles repeated on each page, a fixed
// number of rows from [PageMaxRow] with the line number, page sums in the page footer together
// with "第[Page#]页 共[TotalPages#]页", and report totals in the data footer.
report::Template documentTemplate();

report::PageList layout(const report::Template &t, const db::DataSet *master,
                        const db::DataSet *detail = nullptr, report::ValueHandler values = nullptr);

} // namespace fixtures
