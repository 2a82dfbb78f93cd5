/*
 * Reads query rows into a data set's packed words, column by column, converting each value to its
 * field's type on the way. describe() has to run first: it sizes the per-column state and fixes
 * the types known from declarations or presets, and next() works from that state. Rows come from
 * the statement or, when one was given, from a producer function. Null cells are skipped rather
 * than written, which relies on the caller having cleared the row to nulls.
 */
#include "platform/db/RowReader.h"

#include "platform/db/Currency.h"

#include <sqlcipher/sqlite3.h>

#include <string_view>

namespace db::rows {

namespace {

// Looks for keywords anywhere in the declaration, and the first match wins: DATETIME gives Date,
// BIGINT gives Integer, NUMERIC(10,2) gives Double and VARCHAR(20) falls through to Text. The F_ID
// test must stay ahead of the plain INT test, which would otherwise take that column.
FieldType typeFromDeclared(const QString &decl, const QString &name) {
    const QString d = decl.toUpper();
    if (name.compare(QLatin1String("F_ID"), Qt::CaseInsensitive) == 0 && d.contains("INT"))
        return FieldType::AutoInc;
    if (d.contains("CURRENCY") || d.contains("MONEY"))
        return FieldType::Currency;
    if (d.contains("DATE") || d.contains("TIME"))
        return FieldType::Date;
    if (d.contains("BOOL"))
        return FieldType::Boolean;
    if (d.contains("INT"))
        return FieldType::Integer;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUM"))
        return FieldType::Double;
    if (d.contains("BLOB") || d.contains("IMAGE"))
        return FieldType::Blob;
    return FieldType::Text;
}

// Kinds other than these three become Text, a bool or a date from a producer included.
FieldType typeFromValue(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Double;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Text;
    }
}

} // namespace

StatementReader::StatementReader(const QString &sql, const Params &params, Connection &c)
    : st_(sql, params, c) {}

StatementReader::StatementReader(const QString &sql, const Params &params, Connection &c,
                                 Producer produce)
    : st_(sql, params, c), produce_(std::move(produce)) {}

void StatementReader::describe(std::vector<Field> &fields,
                               const std::function<bool(Field &)> &preset) {
    const int n = st_.columnCount();
    columns_.assign(size_t(n), Column());
    for (int c = 0; c < n; ++c) {
        Column &col = columns_[size_t(c)];
        Field f;
        f.name = st_.columnName(c);
        const QString decl = st_.declaredType(c);
        // A column with neither a declaration nor a preset stays untyped, and its type is settled
        // by the first value that is not null.
        if (!decl.isEmpty()) {
            f.type = typeFromDeclared(decl, f.name);
            col.typed = true;
        }
        // Asked after the declaration has been applied, so a type set by preset wins.
        if (preset(f))
            col.typed = true;
        col.type = f.type;
        // next() writes an inferred type to fields[c], so column c must end up as entry c: the
        // list has to be empty when the columns are appended.
        fields.push_back(f);
    }
}

bool StatementReader::nextProduced(Word *row, const Layout &layout, std::vector<Field> &fields,
                                   Store &store) {
    produced_.resize(columns_.size());
    if (!produce_(produced_))
        return false;
    for (size_t c = 0; c < columns_.size(); ++c) {
        const QVariant &v = produced_[c];
        if (isNullValue(v))
            continue;
        Column &col = columns_[c];
        if (!col.typed) {
            col.type = fields[c].type = typeFromValue(v);
            col.typed = true;
        }
        // A string for a Text or Date field is stored as it stands; convertTo() would return it
        // unchanged, so it is bypassed.
        if ((col.type == FieldType::Text || col.type == FieldType::Date) &&
            v.typeId() == QMetaType::QString) {
            // Rows in order repeat their leading texts: a text equal to the last shares its
            // handle (a producer that hands the same text again makes the test a pointer's).
            const QString &text = *static_cast<const QString *>(v.constData());
            // hasLast keeps an empty first text from matching a lastText that was never set.
            const bool same = col.hasLast && text.size() == col.lastText.size() &&
                              (text.constData() == col.lastText.constData() ||
                               text == col.lastText);
            if (!same) {
                col.lastText = text;
                col.last = store.texts.add(QStringView(text));
                col.hasLast = true;
            }
            layout.at(row, c) = col.last;
            continue;
        }
        layout.put(row, c, col.type, convertTo(v, col.type), store);
    }
    return true;
}

bool StatementReader::next(Word *row, const Layout &layout, std::vector<Field> &fields,
                           Store &store) {
    if (produce_)
        return nextProduced(row, layout, fields, store);
    if (!st_.next())
        return false;
    sqlite3_stmt *h = st_.handle();
    const size_t n = columns_.size();
    for (size_t c = 0; c < n; ++c) {
        // One look-up of the cell for its kind and its value. (The connection is opened without
        // a mutex, so the engine's value may be read directly.)
        sqlite3_value *cell = sqlite3_column_value(h, int(c));
        const int storage = sqlite3_value_type(cell);
        if (storage == SQLITE_NULL)
            continue;
        Column &col = columns_[c];
        // In this switch, continue means the cell is written, while break leaves it to the
        // QVariant path below. A text "12" in an Integer column, for example, breaks out and is
        // parsed by convertTo().
        if (col.typed) {
            switch (col.type) {
            case FieldType::Text:
            case FieldType::Date:
                if (storage == SQLITE_TEXT) {
                    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(cell));
                    if (!p)
                        break;
                    // An empty text too: remarks and original numbers are empty on most lines,
                    // and are then the arena's one empty text (empty, not null).
                    const std::string_view bytes(p, size_t(sqlite3_value_bytes(cell)));
                    // Only the last text that was not null is compared: A1, A1, B2 adds two texts
                    // to the arena, but A1, B2, A1 adds three.
                    if (!col.hasLast || bytes != col.lastBytes) {
                        col.lastBytes.assign(bytes);
                        col.last = store.texts.add(p, int(bytes.size()));
                        col.hasLast = true;
                    }
                    layout.at(row, c) = col.last;
                    continue;
                }
                break;
            case FieldType::Integer:
            case FieldType::AutoInc:
                if (storage == SQLITE_INTEGER) {
                    layout.at(row, c) = Word(sqlite3_value_int64(cell));
                    continue;
                }
                break;
            case FieldType::Double:
            case FieldType::Currency:
                if (storage == SQLITE_INTEGER || storage == SQLITE_FLOAT) {
                    const double d = sqlite3_value_double(cell);
                    // Money is rounded here because this path skips convertTo(), and both paths
                    // must store the same amount: 0.03125 becomes 0.0312, the tie going to the
                    // even digit.
                    layout.at(row, c) =
                        Layout::ofDouble(col.type == FieldType::Currency ? roundHalfEven(d, 4) : d);
                    continue;
                }
                break;
            case FieldType::Boolean:
                if (storage == SQLITE_INTEGER) {
                    // Every nonzero integer is stored as 1, so Layout can compare booleans as
                    // plain words.
                    layout.at(row, c) = sqlite3_value_int64(cell) != 0 ? 1 : 0;
                    continue;
                }
                break;
            case FieldType::Blob:
                break;
            }
        }
        QVariant v = st_.value(int(c));
        // The first value that is not null decides for the rest of the result: after an integer 7
        // the column is Integer, and a later 2.5 is rounded to 3 by convertTo().
        if (!col.typed && !isNullValue(v)) {
            col.type = fields[c].type = typeFromValue(v);
            col.typed = true;
        }
        layout.put(row, c, col.type, convertTo(v, col.type), store);
    }
    return true;
}

} // namespace db::rows
