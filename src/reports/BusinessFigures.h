#pragma once

#include "reports/ReportPeriod.h"

#include <QString>

#include <map>
#include <vector>

namespace db {
class Connection;
}

// The figures of the business dashboard: counts, quantities and amounts of every kind of order,
// stock document and money document of a period, the section totals and the sales gross profit.
// Window-less, so the figures can be computed and checked without the dashboard.
namespace business {

// Where a row of figures is read.
enum class Source {
    Order,    // ddDepotM/ddDepotD
    Stock,    // DepotM/depotD
    Transfer, // DepotM/depotD, counted with the dates alone, either depot matching
    Assembly, // DepotM/depotD, the material lines less the product line
    Money,    // cashPayM, the money moved (F_SKprice)
    Other,    // cashPayM, the document amount (F_totalPrice)
    Sales,    // deliveries less returns: kind 0 their amount, 1 their cost
    Total,    // a sum of other figures
};

// One row of the dashboard: up to three figures (count, quantity, amount) with their captions.
// Money rows have no quantity; total rows name one figure with the terms it sums.
struct FigureRow {
    QString section;
    Source source;
    int kind = 0;
    QString count, quantity, amount;                     // figure names; empty: none
    QString countCaption, quantityCaption, amountCaption;
    std::vector<std::pair<int, QString>> terms;          // Total: sign and figure
};

// The sections' captions in the order they are shown.
const std::vector<QString> &sections();
// Every row, in the order the figures are read and shown.
const std::vector<FigureRow> &rows();
// Every figure name, in the order of the rows.
std::vector<QString> figureNames();
// The figures shown without decimals (counts and quantities); the rest are money.
bool isCountOrQuantity(const QString &name);

struct Conditions {
    TReportPeriod period;
    QString salesman;         // prefix of the header's salesman; empty: any
    QString depot;            // prefix of the header's depot; empty: any
};

using Figures = std::map<QString, double>;

// Every figure set to 0.
Figures zeroFigures();
// Reads every figure into out, section by section; a database error is let through and leaves
// what was read so far in out.
void compute(const Conditions &c, Figures &out, db::Connection &conn);

} // namespace business
