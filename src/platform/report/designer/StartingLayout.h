#pragma once

#include "platform/report/ReportModel.h"

namespace db {
class DataSet;
}

namespace report::designer {

// A first layout for a print whose template file does not exist yet, made from the data sets
// bound to it, so that the operator starts from the fields rather than from a blank page. With
// lines (frxDD) it is a document: the header fields of frxDM as label and value, the lines as a
// framed table with a line number, money totals and the page number; without, a list of frxDM's
// columns. The variables declared for the print are kept.
Template startingLayout(const Template &declared, const db::DataSet *master,
                        const db::DataSet *detail);

} // namespace report::designer
