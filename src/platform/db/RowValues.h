#pragma once

#include "platform/db/DataSet.h"
#include "platform/db/TextArena.h"

#include <QByteArray>
#include <QVariant>

#include <cstdint>
#include <cstring>
#include <vector>

struct sqlite3_stmt;

// How a data set holds its rows: by type, eight bytes a value, instead of a QVariant per cell.
// Only the data set and its readers include this.
namespace db::rows {

using Word = std::uint64_t;

// What the words of a data set's rows refer to: texts (and dates) by handle, blobs by index.
// Shared by a data set and its clones.
struct Store {
    TextArena texts;
    std::vector<QByteArray> blobs;
};

// A row of n fields: one bit per field saying it is null, in whole words, then one word per
// field holding a double (double and money), an integer (integer, autonumber and 0/1 for
// booleans), a text handle (text and date) or a blob's index.
class Layout {
public:
    explicit Layout(size_t fields = 0) : fields_(fields), nullWords_((fields + 63) / 64) {}
    size_t fields() const { return fields_; }
    size_t words() const { return nullWords_ + fields_; }

    bool isNull(const Word *row, size_t c) const { return (row[c >> 6] >> (c & 63)) & 1; }
    void setNull(Word *row, size_t c) const { row[c >> 6] |= Word(1) << (c & 63); }
    Word &at(Word *row, size_t c) const {
        row[c >> 6] &= ~(Word(1) << (c & 63));
        return row[nullWords_ + c];
    }
    Word word(const Word *row, size_t c) const { return row[nullWords_ + c]; }
    // Every field null.
    void clear(Word *row) const {
        std::memset(row + nullWords_, 0, fields_ * sizeof(Word));
        for (size_t w = 0; w < nullWords_; ++w)
            row[w] = ~Word(0);
        if (const size_t rest = fields_ & 63)
            row[nullWords_ - 1] = (Word(1) << rest) - 1;
    }
    void copy(Word *to, const Word *from) const { std::memcpy(to, from, words() * sizeof(Word)); }

    // The value as a QVariant of the field's type (null when null).
    QVariant get(const Word *row, size_t c, FieldType type, const Store &store) const;
    // Sets a value already of the field's type (convertTo) or null.
    void put(Word *row, size_t c, FieldType type, const QVariant &v, Store &store) const;
    // Order of two rows' values of one field: NULLs first, texts without regard to case.
    int compare(const Word *a, const Word *b, size_t c, FieldType type, const Store &store) const;
    // Whether two rows hold the same value in the field, texts compared as written.
    bool same(const Word *a, const Word *b, size_t c, FieldType type, const Store &store) const;
    // Binds the value to the statement's parameter (from 1) as it is stored: a boolean as 0 or 1.
    void bind(sqlite3_stmt *h, int index, const Word *row, size_t c, FieldType type,
              const Store &store) const;

    static double asDouble(Word w) {
        double d;
        std::memcpy(&d, &w, sizeof d);
        return d;
    }
    static Word ofDouble(double d) {
        Word w;
        std::memcpy(&w, &d, sizeof w);
        return w;
    }

private:
    size_t fields_;
    size_t nullWords_;
};

// A value of any kind as the field's type keeps it: a text read into a number field parsed,
// money rounded to four decimals half-even, a date as 'yyyy-MM-dd'; null when it cannot be.
QVariant convertTo(const QVariant &v, FieldType type);

bool isNullValue(const QVariant &v);

} // namespace db::rows
