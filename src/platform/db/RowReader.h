#pragma once

#include "platform/db/RowValues.h"
#include "platform/db/Statement.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace db::rows {

// Reads a statement's rows straight into a data set's words, each value converted to its field's
// type as it is read: the common storage classes without a QVariant on the way, the rest through
// convertTo as Statement::value() reads them. A column without a declared type (an expression)
// takes the type of its first value that is not null; the rows before hold only nulls, which
// every type keeps as they are.
class StatementReader {
public:
    StatementReader(const QString &sql, const Params &params, Connection &c);

    // The statement's columns as fields, appended to fields: each of its declared type, unless
    // preset gives it one (a type set before the open).
    void describe(std::vector<Field> &fields, const std::function<bool(Field &)> &preset);
    // Reads the next row into the first fields of row (cleared to nulls by the caller); false
    // when there is none. A column typed by its first value sets the type in fields.
    bool next(Word *row, const Layout &layout, std::vector<Field> &fields, Store &store);

private:
    // What each row needs of its column, side by side: the field's type, whether it is known
    // yet, and the text read last (a sorted result repeats codes, names and dates row after row,
    // and an equal text shares the handle already made instead of decoding it again; a look-up
    // among all texts of the column was tried, and a small table of the texts seen lately: on
    // real results their cache misses cost more than the texts they saved).
    struct Column {
        FieldType type = FieldType::Text;
        bool typed = false;
        bool hasLast = false;
        std::string lastBytes;
        TextArena::Handle last = TextArena::Empty;
    };

    Statement st_;
    std::vector<Column> columns_;
};

} // namespace db::rows
