/*
 * Moves values between a row's packed words and the outside: QVariants, comparisons and statement
 * parameters. A word carries no type, so the field type passed in decides how it is decoded and
 * must be the one it was written with. Incoming values pass through convertTo() and then put(),
 * which keeps numbers in the word itself and appends texts and blobs to the shared store, leaving
 * a handle or an index in the row. The reading methods test the null bit before they look at the
 * word.
 */
#include "platform/db/RowValues.h"

#include "platform/db/Currency.h"
#include "platform/db/NumberFormat.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDateTime>

#include <cmath>

namespace db::rows {

bool isNullValue(const QVariant &v) {
    return !v.isValid() || v.isNull();
}

QVariant Layout::get(const Word *row, size_t c, FieldType type, const Store &store) const {
    if (isNull(row, c))
        return QVariant();
    const Word w = word(row, c);
    switch (type) {
    case FieldType::Text:
    case FieldType::Date:
        return store.texts.text(w);
    case FieldType::Integer:
    case FieldType::AutoInc:
        return qlonglong(w);
    case FieldType::Double:
    case FieldType::Currency:
        return asDouble(w);
    case FieldType::Boolean:
        return w != 0;
    case FieldType::Blob:
        return store.blobs[size_t(w)];
    }
    return QVariant();
}

void Layout::put(Word *row, size_t c, FieldType type, const QVariant &v, Store &store) const {
    if (isNullValue(v)) {
        setNull(row, c);
        return;
    }
    // at() also clears the field's null bit, so it may be called only once the value is known not
    // to be null.
    Word &w = at(row, c);
    switch (type) {
    case FieldType::Text:
    case FieldType::Date: {
        const QString s = v.toString();
        w = store.texts.add(QStringView(s));
        return;
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
        w = Word(v.toLongLong());
        return;
    case FieldType::Double:
    case FieldType::Currency:
        w = ofDouble(v.toDouble());
        return;
    case FieldType::Boolean:
        w = v.toBool() ? 1 : 0;
        return;
    case FieldType::Blob:
        // Blobs are appended and never replaced: overwriting a field leaves the former blob in the
        // store, so indexes held by other rows stay valid.
        store.blobs.push_back(v.toByteArray());
        w = Word(store.blobs.size() - 1);
        return;
    }
}

int Layout::compare(const Word *a, const Word *b, size_t c, FieldType type,
                    const Store &store) const {
    const bool an = isNull(a, c), bn = isNull(b, c);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const Word x = word(a, c), y = word(b, c);
    switch (type) {
    case FieldType::Text:
    case FieldType::Date:
        return store.texts.view(x).compare(store.texts.view(y), Qt::CaseInsensitive);
    case FieldType::Integer:
    case FieldType::AutoInc: {
        // Back to signed before comparing: -1 is stored with all bits set and as an unsigned word
        // would sort after every positive number.
        const qint64 i = qint64(x), j = qint64(y);
        return i < j ? -1 : (i > j ? 1 : 0);
    }
    case FieldType::Boolean:
        return x < y ? -1 : (x > y ? 1 : 0);
    case FieldType::Double:
    case FieldType::Currency: {
        const double d = asDouble(x), e = asDouble(y);
        return d < e ? -1 : (d > e ? 1 : 0);
    }
    case FieldType::Blob: {
        const QByteArray &p = store.blobs[size_t(x)], &q = store.blobs[size_t(y)];
        return p < q ? -1 : (q < p ? 1 : 0);
    }
    }
    return 0;
}

// Stricter than compare() for texts: "ab" and "AB" compare as 0 there but are not the same here,
// so a change of case alone counts as a difference.
bool Layout::same(const Word *a, const Word *b, size_t c, FieldType type,
                  const Store &store) const {
    const bool an = isNull(a, c), bn = isNull(b, c);
    if (an || bn)
        return an == bn;
    const Word x = word(a, c), y = word(b, c);
    switch (type) {
    case FieldType::Text:
    case FieldType::Date:
        // Equal handles settle it without reading the characters. Different handles can still hold
        // equal texts, since the reader reuses only the last one, so the texts are compared then.
        return x == y || store.texts.view(x) == store.texts.view(y);
    case FieldType::Double:
    case FieldType::Currency:
        // Compared as numbers, not as words, because 0.0 and -0.0 are equal with different bits.
        return asDouble(x) == asDouble(y);
    case FieldType::Blob:
        return store.blobs[size_t(x)] == store.blobs[size_t(y)];
    default:
        return x == y;
    }
}

void Layout::bind(sqlite3_stmt *h, int index, const Word *row, size_t c, FieldType type,
                  const Store &store) const {
    if (isNull(row, c)) {
        sqlite3_bind_null(h, index);
        return;
    }
    const Word w = word(row, c);
    switch (type) {
    case FieldType::Text:
    case FieldType::Date: {
        const QStringView v = store.texts.view(w);
        // The length is in bytes, two per UTF-16 unit, so five units pass as 10. SQLITE_TRANSIENT
        // makes SQLite take its own copy, so the binding does not depend on the store's memory
        // afterwards.
        sqlite3_bind_text16(h, index, v.utf16(), int(v.size() * 2), SQLITE_TRANSIENT);
        return;
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Boolean:
        sqlite3_bind_int64(h, index, sqlite3_int64(w));
        return;
    case FieldType::Double:
    case FieldType::Currency:
        sqlite3_bind_double(h, index, asDouble(w));
        return;
    case FieldType::Blob: {
        const QByteArray &b = store.blobs[size_t(w)];
        sqlite3_bind_blob(h, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// Null stays null, and a text that does not parse as a number becomes null instead of 0, so bad
// input cannot pass for a real zero.
QVariant convertTo(const QVariant &v, FieldType type) {
    if (isNullValue(v))
        return QVariant();
    switch (type) {
    case FieldType::Text: {
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (v.typeId() == QMetaType::Double)
            return displayText(v);
        return v.toString();
    }
    case FieldType::Integer:
    case FieldType::AutoInc: {
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            bool ok = false;
            // The integer parse comes first because a double would lose digits above 2^53. The
            // fallback takes texts with decimals and rounds halves away from zero: "12.5" gives 13
            // and "-12.5" gives -13.
            const qlonglong i = t.toLongLong(&ok);
            if (ok)
                return i;
            const double d = t.toDouble(&ok);
            return ok ? QVariant(qlonglong(std::llround(d))) : QVariant();
        }
        if (v.typeId() == QMetaType::Double)
            return qlonglong(std::llround(v.toDouble()));
        return v.toLongLong();
    }
    case FieldType::Double:
    case FieldType::Currency: {
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            QString t = v.toString().trimmed();
            // Commas are dropped as thousands separators, so "1,234.5" reads as 1234.5.
            t.remove(',');
            if (t.isEmpty())
                return QVariant();
            bool ok = false;
            d = t.toDouble(&ok);
            if (!ok)
                return QVariant();
        } else {
            d = v.toDouble();
        }
        return type == FieldType::Currency ? roundHalfEven(d, 4) : d;
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed().toLower();
            // Only these forms are false; any other text is true. An empty text is false here,
            // whereas in a number field it becomes null.
            return !(t.isEmpty() || t == "0" || t == "false" || t == "否");
        }
        return v.toBool();
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        // A QDateTime loses its time of day here, while a string falls through to the last return
        // and keeps whatever it holds.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        return v.toString();
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

} // namespace db::rows
