#pragma once

#include "platform/grid/GridColumn.h"
#include "platform/report/ReportModel.h"

#include <QString>

#include <vector>

namespace report {

// A visible grid column as a list print needs it. Widths are relative (a grid's pixels will do):
// the columns are scaled to fill the page's printable width.
struct ListColumn {
    QString field;
    QString title;
    double width = 80;
    QString format; // a number pattern ("0.00") or a date pattern ("yyyy-mm-dd")
    HAlign alignment = HAlign::Left;
    bool footerSum = false;
};

// The visible columns of a grid, in screen order, as a list print takes them.
std::vector<ListColumn> listColumns(const std::vector<grid::GridColumn> &gridColumns);

// A column's pattern on a printed object: a date pattern ("yyyy-mm-dd") formats a date, any
// other a number; an empty pattern leaves the object unformatted.
bool isDatePattern(const QString &pattern);
void setColumnFormat(ReportObject &o, const QString &pattern);

// The width the columns take together; a column counts at least one unit.
double columnsWidth(const std::vector<ListColumn> &columns);

// A generic list template leaves its column header, data and footer bands without objects;
// these fill them from columns. True when the template was generic and has been filled.
bool isGenericListTemplate(const Template &t);
bool applyListColumns(Template &t, const std::vector<ListColumn> &columns);

// A whole list template: title with the company name, the caption and the period text
// (variables sCurKHname, memoCaption, memoDate), column titles repeated on every page, one row per
// record of frxDM, a totals row for the summed columns and the page number at the foot.
Template makeListTemplate(const std::vector<ListColumn> &columns,
                          Orientation orientation = Orientation::Portrait);

} // namespace report
