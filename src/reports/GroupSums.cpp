/*
 * Sums the rows of a select per group in memory and writes one row per group through an insert
 * statement. readGroups encodes the leading key columns of each row into a byte string, finds the
 * group by hash, adds up the remaining columns and finally sorts the groups by those encodings.
 * sumInto then binds each group's keys and sums to the insert, inside a savepoint that is undone
 * if a row fails. Reading is finished before the first write begins.
 */
#include "reports/GroupSums.h"

#include "platform/db/Statement.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace groupsums {

namespace {

// One key value of a group as read: bound back unchanged.
struct KeyValue {
    // The SQLite type decides which of the other members holds the value; with SQLITE_NULL none
    // does.
    int storage = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;
};

// sums and summed run in parallel: summed stays false while a column has given only nulls, so that
// its total is written as null and not as 0, as SQL's SUM does.
struct Group {
    std::vector<KeyValue> keys;
    std::vector<double> sums;
    std::vector<bool> summed;
};

// Bytes 0 and 1 are escaped so that 0 can end a text: a shorter text then sorts first, as in
// SQLite's comparison. Written through a pointer: this runs for every key of every row.
void appendEscaped(std::string &out, const unsigned char *p, int n, bool fold) {
    // Reserves the worst case, two bytes for each input byte plus the end mark, and cuts the
    // string to the written length at the end. For example "a" becomes 61 00 and "ab" becomes 61
    // 62 00, so "a" sorts first.
    const size_t start = out.size();
    out.resize(start + 2 * size_t(n) + 1);
    char *to = out.data() + start;
    for (int i = 0; i < n; ++i) {
        unsigned char b = p[i];
        // Folds ASCII letters only, like SQLite's NOCASE; the bytes of other UTF-8 characters pass
        // unchanged.
        if (fold && b >= 'A' && b <= 'Z')
            b = static_cast<unsigned char>(b - 'A' + 'a');
        if (b <= 1) {
            *to++ = '\x01';
            *to++ = static_cast<char>(b + 1);
        } else {
            *to++ = static_cast<char>(b);
        }
    }
    *to++ = '\0';
    out.resize(size_t(to - out.data()));
}

// The value's encoding: equal for the values GROUP BY puts together, and in bytes ordered as
// SQLite orders them (NULL, numbers, texts without case, blobs).
void appendKey(std::string &out, sqlite3_stmt *h, int column, bool fold) {
    // The leading byte, 1 to 4, ranks the types and keeps a number from ever equalling a text with
    // the same digits.
    switch (sqlite3_column_type(h, column)) {
    case SQLITE_NULL:
        out.push_back('\x01');
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        // Integers are encoded as doubles too, so that 2 and 2.0 fall into one group.
        double v = sqlite3_column_double(h, column);
        if (v == 0)
            v = 0; // -0 meets 0
        std::uint64_t u = std::bit_cast<std::uint64_t>(v);
        // Makes the bit pattern sort as the number does: a positive value gets its top bit set, a
        // negative one has all bits inverted. 1.0 goes from 3FF0... to BFF0..., -1.0 from BFF0...
        // to 400F... and -2.0 from C000... to 3FFF..., which gives -2, -1, 1.
        u = (u & 0x8000000000000000ULL) ? ~u : (u | 0x8000000000000000ULL);
        out.push_back('\x02');
        // The highest byte goes first, because the strings are compared from the left.
        for (int shift = 56; shift >= 0; shift -= 8)
            out.push_back(static_cast<char>((u >> shift) & 0xff));
        return;
    }
    case SQLITE_TEXT:
        out.push_back('\x03');
        appendEscaped(out, sqlite3_column_text(h, column), sqlite3_column_bytes(h, column), fold);
        return;
    default:
        out.push_back('\x04');
        appendEscaped(out, static_cast<const unsigned char *>(sqlite3_column_blob(h, column)),
                      sqlite3_column_bytes(h, column), false);
    }
}

KeyValue keyValue(sqlite3_stmt *h, int column) {
    KeyValue k;
    k.storage = sqlite3_column_type(h, column);
    switch (k.storage) {
    case SQLITE_INTEGER:
        k.integer = sqlite3_column_int64(h, column);
        break;
    case SQLITE_FLOAT:
        k.real = sqlite3_column_double(h, column);
        break;
    case SQLITE_TEXT:
        k.bytes.assign(reinterpret_cast<const char *>(sqlite3_column_text(h, column)),
                       size_t(sqlite3_column_bytes(h, column)));
        break;
    case SQLITE_BLOB:
        k.bytes.assign(static_cast<const char *>(sqlite3_column_blob(h, column)),
                       size_t(sqlite3_column_bytes(h, column)));
        break;
    default:
        break;
    }
    return k;
}

// Text and blobs are bound without a copy (SQLITE_STATIC), so k must stay alive and unchanged
// until the statement has stepped. sumInto keeps its groups constant for that reason.
void bindKey(sqlite3_stmt *h, int index, const KeyValue &k) {
    switch (k.storage) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(h, index, k.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(h, index, k.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(h, index, k.bytes.data(), int(k.bytes.size()), SQLITE_STATIC);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(h, index, k.bytes.data(), int(k.bytes.size()), SQLITE_STATIC);
        break;
    default:
        sqlite3_bind_null(h, index);
    }
}

std::vector<Group> readGroups(const QString &select, const db::Params &params, int keys,
                              const std::vector<bool> &asWritten, db::Connection &c) {
    // Texts ignore case unless asWritten says otherwise; a short or empty asWritten leaves the
    // remaining keys folded. With three keys and {false, true} only the second is compared as
    // written.
    std::vector<bool> fold(size_t(keys), true);
    for (size_t k = 0; k < fold.size() && k < asWritten.size(); ++k)
        fold[k] = !asWritten[k];
    db::Statement rows(select, params, c);
    sqlite3_stmt *h = rows.handle();
    // The select must list its keys first; each column after them is taken as a sum.
    const int sums = rows.columnCount() - keys;
    std::unordered_map<std::string, size_t> index;
    std::vector<Group> groups;
    std::string key;
    while (rows.next()) {
        key.clear();
        for (int k = 0; k < keys; ++k)
            appendKey(key, h, k, fold[size_t(k)]);
        // The index stores positions in groups, which stay valid when the vector grows. A new key
        // gets the position that the push_back below fills.
        auto [at, isNew] = index.try_emplace(key, groups.size());
        if (isNew) {
            Group g;
            // The group keeps the values of its first row, so with "ABC" read before "abc" the
            // group shows "ABC".
            for (int k = 0; k < keys; ++k)
                g.keys.push_back(keyValue(h, k));
            g.sums.assign(size_t(sums), 0.0);
            g.summed.assign(size_t(sums), false);
            groups.push_back(std::move(g));
        }
        Group &g = groups[at->second];
        for (int s = 0; s < sums; ++s) {
            // Nulls add nothing and do not mark the column as summed.
            if (sqlite3_column_type(h, keys + s) == SQLITE_NULL)
                continue;
            g.sums[size_t(s)] += sqlite3_column_double(h, keys + s);
            g.summed[size_t(s)] = true;
        }
    }
    // The encoded keys sort as GROUP BY orders its groups.
    std::vector<const std::string *> orders(groups.size());
    // Pointing at the map's own strings avoids copying them; the map must not change until the
    // sort is done.
    for (const auto &[encoded, i] : index)
        orders[i] = &encoded;
    std::vector<size_t> byOrder(groups.size());
    for (size_t i = 0; i < byOrder.size(); ++i)
        byOrder[i] = i;
    // Sorts positions, not the groups themselves. No two encodings are equal, so the order is
    // fully determined.
    std::sort(byOrder.begin(), byOrder.end(),
              [&orders](size_t a, size_t b) { return *orders[a] < *orders[b]; });
    std::vector<Group> sorted;
    sorted.reserve(groups.size());
    for (size_t i : byOrder)
        sorted.push_back(std::move(groups[i]));
    return sorted;
}

} // namespace

int sumInto(const QString &select, const db::Params &params, int keys, const QString &insert,
            db::Connection &c) {
    return sumInto(select, params, keys, insert, {}, c);
}

int sumInto(const QString &select, const db::Params &params, int keys, const QString &insert,
            const std::vector<bool> &asWritten, db::Connection &c) {
    // The read statement is gone when this returns, so the insert may write to a table that the
    // select has read.
    const std::vector<Group> groups = readGroups(select, params, keys, asWritten, c);
    db::Statement write(insert, c);
    sqlite3_stmt *h = write.handle();
    // The rows go to a work table in one transaction of the temporary database: one commit
    // instead of one per row. The shared file is only read, before, so no lock is held on it.
    db::exec(QStringLiteral("SAVEPOINT groupsums"), {}, c);
    try {
        // The insert's parameters are numbered keys first, then sums: with two keys and three
        // sums, ?1 and ?2 are the keys and ?3 to ?5 the sums.
        for (const Group &g : groups) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset.
            sqlite3_reset(h);
            int i = 1;
            for (const KeyValue &k : g.keys)
                bindKey(h, i++, k);
            for (size_t s = 0; s < g.sums.size(); ++s, ++i) {
                if (g.summed[s])
                    sqlite3_bind_double(h, i, g.sums[s]);
                else
                    sqlite3_bind_null(h, i);
            }
            if (sqlite3_step(h) != SQLITE_DONE)
                throw db::DbError(QString::fromUtf8(sqlite3_errmsg(c.handle())),
                                  sqlite3_errcode(c.handle()));
        }
        sqlite3_reset(h);
        db::exec(QStringLiteral("RELEASE groupsums"), {}, c);
    } catch (...) {
        sqlite3_reset(h);
        // ROLLBACK TO undoes the rows but leaves the savepoint open; the RELEASE after it closes
        // it, so the connection is not left inside a transaction started here.
        db::exec(QStringLiteral("ROLLBACK TO groupsums"), {}, c);
        db::exec(QStringLiteral("RELEASE groupsums"), {}, c);
        throw;
    }
    return int(groups.size());
}

} // namespace groupsums
