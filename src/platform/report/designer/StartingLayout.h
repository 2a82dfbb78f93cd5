#pragma once

#include "platform/report/ListTemplate.h"
#include "platform/report/ReportModel.h"

#include <vector>

namespace db {
class DataSet;
}

namespace report::designer {

// A first layout for a print whose template file does not exist yet, made from the data sets
// bound to it, so that the operator starts from the fields rather than from a blank page. With
// lines (frxDD) it is a document: the header fields of frxDM as label and value, the lines as a
// framed table with a line number, totals and the page number; without, a list of frxDM's
// columns. The columns are those a grid shows of the data set when one does (its titles, widths,
// formats and sums), else the data set's own fields. The variables declared for the print are
// kept.
Template startingLayout(const Template &declared, const db::DataSet *master,
                        const db::DataSet *detail, std::vector<ListColumn> masterColumns = {},
                        std::vector<ListColumn> detailColumns = {});

// The columns of a data set's fields: captions, widths by type, formats, money summed.
std::vector<ListColumn> fieldColumns(const db::DataSet *ds);

} // namespace report::designer
