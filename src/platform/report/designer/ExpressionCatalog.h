#pragma once

#include "platform/report/ReportModel.h"

#include <QString>

#include <vector>

namespace db {
class DataSet;
}

namespace report::designer {

// One thing a text may mention: what the lists show and what goes into the text.
struct CatalogEntry {
    QString caption;
    QString expression; // without brackets: frxDD."F_Amount", sCurKHname, MoneyMinToBig()
    int cursorBack = 0; // where the cursor stands after inserting, counted from the end
    QString hint;
};

struct CatalogGroup {
    QString caption;
    std::vector<CatalogEntry> entries;
};

// The fields of the data sets bound for this print, the variables the template declares with the
// system values, and the functions a text can call; and the check of a text against them, so the
// operator sees a faulty expression while typing rather than #ERR on paper.
class ExpressionCatalog {
public:
    // master and detail are the data sets bound as frxDM and frxDD (either may be null).
    ExpressionCatalog(const db::DataSet *master, const db::DataSet *detail);

    std::vector<CatalogGroup> fields() const;
    std::vector<CatalogEntry> variables(const Template &t) const;
    std::vector<CatalogEntry> systemValues() const;
    std::vector<CatalogEntry> functions() const;

    // The first fault of a text's [expressions]: syntax, an unknown field of a bound data set, a
    // variable the template does not declare, a function that does not exist. Empty when none.
    QString check(const QString &text, const Template &t) const;

private:
    const db::DataSet *master_;
    const db::DataSet *detail_;
};

// Puts an expression into a text at a cursor position: inside [ ] as it is, elsewhere in
// brackets. Returns the new text and moves the cursor behind what was inserted (less
// cursorBack).
QString insertExpression(const QString &text, int &cursor, const CatalogEntry &entry);

} // namespace report::designer
