#include "platform/db/GroupSums.h"

#include "platform/db/EngineRules.h"
#include "platform/db/Statement.h"
#include "platform/db/TextStore.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace db::groupsums {

// Every group in flat arrays: the groups of a summary are tens of thousands and each row looks
// its group up, so neither a row nor a group allocates on its own.
struct Groups::Data {
    // One key value of a group as read, bound back unchanged; a text's or blob's bytes are in
    // bytes below.
    struct KeyValue {
        int storage = SQLITE_NULL;
        sqlite3_int64 integer = 0;
        double real = 0;
        size_t offset = 0, size = 0;
    };

    int keys = 0, sums = 0;
    std::string encoded;             // the groups' encoded keys, one after the other
    std::vector<size_t> start;       // where group g's encoded key begins; one more at the end
    std::vector<std::size_t> hashes; // of the encoded keys
    std::string bytes;               // texts and blobs of the key values
    std::vector<KeyValue> values;    // keys per group
    std::vector<double> totals;      // sums per group
    std::vector<char> summed;        // whether a total has a value that is not NULL
    // The strings handed out: made side by side, a key's text shared with the group before.
    TextStore strings;
    std::vector<TextReuse> lastStrings;

    size_t count() const { return hashes.size(); }
    std::string_view key(size_t g) const {
        return std::string_view(encoded).substr(start[g], start[g + 1] - start[g]);
    }
};

namespace {

using GroupData = Groups::Data;
using KeyValue = Groups::Data::KeyValue;

KeyValue keyValue(sqlite3_stmt *h, int column, std::string &bytes) {
    KeyValue k;
    k.storage = sqlite3_column_type(h, column);
    const auto keep = [&](const void *p) {
        k.offset = bytes.size();
        k.size = size_t(sqlite3_column_bytes(h, column));
        bytes.append(static_cast<const char *>(p), k.size);
    };
    switch (k.storage) {
    case SQLITE_INTEGER:
        k.integer = sqlite3_column_int64(h, column);
        break;
    case SQLITE_FLOAT:
        k.real = sqlite3_column_double(h, column);
        break;
    case SQLITE_TEXT:
        keep(sqlite3_column_text(h, column));
        break;
    case SQLITE_BLOB:
        keep(sqlite3_column_blob(h, column));
        break;
    default:
        break;
    }
    return k;
}

// A key value handed to a function of the connection. A text is taken as the bytes it is
// stored in (the file's encoding is UTF-8): asking for it as a text would copy it to end it.
KeyValue keyValue(sqlite3_value *v, std::string &bytes) {
    KeyValue k;
    k.storage = sqlite3_value_type(v);
    switch (k.storage) {
    case SQLITE_INTEGER:
        k.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        k.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void *p = sqlite3_value_blob(v);
        k.offset = bytes.size();
        k.size = size_t(sqlite3_value_bytes(v));
        if (k.size > 0)
            bytes.append(static_cast<const char *>(p), k.size);
        break;
    }
    default:
        break;
    }
    return k;
}

// A key's value as a statement's column or as a function's argument.
using ColumnAt = std::pair<sqlite3_stmt *, int>;
void appendKeyOf(std::string &out, ColumnAt at, bool nocase) {
    engine::appendKey(out, at.first, at.second, nocase);
}
void appendKeyOf(std::string &out, sqlite3_value *v, bool nocase) {
    engine::appendKey(out, v, nocase);
}
KeyValue keyValueOf(ColumnAt at, std::string &bytes) {
    return keyValue(at.first, at.second, bytes);
}
KeyValue keyValueOf(sqlite3_value *v, std::string &bytes) {
    return keyValue(v, bytes);
}

void bindKey(sqlite3_stmt *h, int index, const KeyValue &k, const std::string &bytes) {
    switch (k.storage) {
    case SQLITE_INTEGER:
        sqlite3_bind_int64(h, index, k.integer);
        break;
    case SQLITE_FLOAT:
        sqlite3_bind_double(h, index, k.real);
        break;
    case SQLITE_TEXT:
        sqlite3_bind_text(h, index, bytes.data() + k.offset, int(k.size), SQLITE_STATIC);
        break;
    case SQLITE_BLOB:
        sqlite3_bind_blob(h, index, bytes.data() + k.offset, int(k.size), SQLITE_STATIC);
        break;
    default:
        sqlite3_bind_null(h, index);
    }
}

// A key value as a caller takes it: texts made through reuse where one is given.
QVariant keyVariant(const KeyValue &v, const std::string &bytes, TextReuse *reuse,
                    TextStore *strings) {
    switch (v.storage) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(v.integer));
    case SQLITE_FLOAT:
        return QVariant(v.real);
    case SQLITE_TEXT:
        if (v.size == 0 || !reuse) // the store leaves empty texts to fromUtf8, as the data sets do
            return QVariant(QString::fromUtf8(bytes.data() + v.offset, qsizetype(v.size)));
        return QVariant(reuse->text(bytes.data() + v.offset, int(v.size), *strings));
    case SQLITE_BLOB:
        return QVariant(QByteArray(bytes.data() + v.offset, qsizetype(v.size)));
    default:
        return QVariant();
    }
}

} // namespace

// Named, not anonymous: a run of GroupsInOrder holds its groups between calls.
namespace hashed {

// Open addressing over the groups' numbers (plus one; 0 is a free slot), at most half full.
class GroupIndex {
public:
    // The group of the key, or groups.count() when there is none yet: its slot is then taken
    // for that number.
    size_t find(const GroupData &groups, std::string_view key, std::size_t hash) {
        if (2 * (groups.count() + 1) > cells.size())
            grow(groups);
        const size_t mask = cells.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t at = cells[i];
            if (at == 0) {
                cells[i] = std::uint32_t(groups.count() + 1);
                return groups.count();
            }
            if (groups.hashes[at - 1] == hash && groups.key(at - 1) == key)
                return at - 1;
        }
    }

private:
    void grow(const GroupData &groups) {
        cells.assign(std::max<size_t>(1024, cells.size() * 2), 0);
        const size_t mask = cells.size() - 1;
        for (size_t g = 0; g < groups.count(); ++g) {
            size_t i = groups.hashes[g] & mask;
            while (cells[i] != 0)
                i = (i + 1) & mask;
            cells[i] = std::uint32_t(g + 1);
        }
    }
    std::vector<std::uint32_t> cells;
};

// Rows added one by one to their groups.
class Grouping {
public:
    Grouping(int keys, int sums, const std::vector<bool> &asWritten) : fold(size_t(keys), true) {
        for (size_t k = 0; k < fold.size() && k < asWritten.size(); ++k)
            fold[k] = !asWritten[k];
        groups.keys = keys;
        groups.sums = sums;
        groups.start.push_back(0);
    }

    // The group of the key keyAt gives, begun if it is new.
    template <class KeyAt> size_t groupOf(KeyAt keyAt) {
        key.clear();
        for (int k = 0; k < groups.keys; ++k)
            appendKeyOf(key, keyAt(k), fold[size_t(k)]);
        const std::size_t hash = std::hash<std::string_view>{}(key);
        const size_t g = index.find(groups, key, hash);
        if (g == groups.count()) {
            groups.encoded += key;
            groups.start.push_back(groups.encoded.size());
            groups.hashes.push_back(hash);
            for (int k = 0; k < groups.keys; ++k)
                groups.values.push_back(keyValueOf(keyAt(k), groups.bytes));
            groups.totals.resize(groups.totals.size() + size_t(groups.sums), 0.0);
            groups.summed.resize(groups.summed.size() + size_t(groups.sums), 0);
        }
        return g;
    }

    template <class ValueAt> void addTo(size_t g, ValueAt valueAt) {
        double *total = groups.totals.data() + g * size_t(groups.sums);
        char *summed = groups.summed.data() + g * size_t(groups.sums);
        for (int s = 0; s < groups.sums; ++s) {
            double value = 0;
            if (!valueAt(s, &value))
                continue;
            total[s] += value;
            summed[s] = 1;
        }
    }

    GroupData groups;

private:
    std::vector<bool> fold;
    GroupIndex index;
    std::string key;
};

} // namespace hashed

namespace {

// The keys of group g become those of the statement's current row where they differ (a text in
// the case of its letters, a number in its kind): GROUP BY shows the values of a group's last
// row.
void takeLastRowKeys(GroupData &groups, size_t g, sqlite3_stmt *h) {
    for (int k = 0; k < groups.keys; ++k) {
        KeyValue &v = groups.values[g * size_t(groups.keys) + size_t(k)];
        const int storage = sqlite3_column_type(h, k);
        if (storage == v.storage) {
            bool same = true;
            if (storage == SQLITE_INTEGER)
                same = sqlite3_column_int64(h, k) == v.integer;
            else if (storage == SQLITE_FLOAT)
                same = std::bit_cast<std::uint64_t>(sqlite3_column_double(h, k)) ==
                       std::bit_cast<std::uint64_t>(v.real);
            else if (storage == SQLITE_TEXT || storage == SQLITE_BLOB) {
                const void *p = storage == SQLITE_TEXT ? static_cast<const void *>(
                                                             sqlite3_column_text(h, k))
                                                       : sqlite3_column_blob(h, k);
                const size_t size = size_t(sqlite3_column_bytes(h, k));
                same = size == v.size &&
                       (size == 0 || std::memcmp(p, groups.bytes.data() + v.offset, size) == 0);
            }
            if (same)
                continue;
        }
        v = keyValue(h, k, groups.bytes);
    }
}

} // namespace

namespace {

using hashed::Grouping;

// The statement's current row into its group: its first `keys` columns the key, the rest summed.
// The group's number.
size_t addRow(Grouping &grouping, sqlite3_stmt *h, int keys) {
    const size_t g = grouping.groupOf([h](int k) { return std::pair{h, k}; });
    grouping.addTo(g, [h, keys](int s, double *value) {
        if (sqlite3_column_type(h, keys + s) == SQLITE_NULL)
            return false;
        *value = sqlite3_column_double(h, keys + s);
        return true;
    });
    return g;
}

GroupData readGroups(const QString &select, const Params &params, int keys,
                     const std::vector<bool> &asWritten, Connection &c) {
    Statement rows(select, params, c);
    sqlite3_stmt *h = rows.handle();
    Grouping grouping(keys, rows.columnCount() - keys, asWritten);
    while (rows.next())
        addRow(grouping, h, keys);
    return std::move(grouping.groups);
}

// Lines of a header that was left out, read past before the lines are sought again from the
// next header's number: a seek costs about as much as reading this many lines.
constexpr int LinesReadPastBeforeASeek = 32;

// One pass: the headers of one select and their lines into grouping.
void mergeHeaderLines(const HeaderLines &select, const QString &headerSelect, Grouping &grouping,
                      Connection &c) {
    Statement headers(headerSelect, select.headerParams, c);
    Statement lines(select.lines, select.lineParams, c);
    sqlite3_stmt *hh = headers.handle(), *lh = lines.handle();
    const int from = sqlite3_bind_parameter_index(lh, ":FromNumber");
    if (from == 0)
        throw DbError(QStringLiteral("no :FromNumber in: %1").arg(select.lines));
    constexpr size_t NoGroup = ~size_t(0);
    // Keys all from the header: its lines share one group, found once.
    const bool keysOnHeader = std::all_of(select.keys.begin(), select.keys.end(),
                                          [](const HeaderLines::Column &k) { return k.onHeader; });
    size_t headerGroup = NoGroup;
    // The header's number encoded for comparing, and as written: a line that writes it alike
    // meets it without being encoded.
    std::string header, headerText, line;
    // A row's values read once: the line's per line, the header's factors per header (a NULL
    // marked by a missing value).
    std::vector<std::optional<double>> lineValues(size_t(sqlite3_column_count(lh))), factors;
    std::vector<int> lineColumns;
    for (const HeaderLines::Product &p : select.sums)
        if (std::find(lineColumns.begin(), lineColumns.end(), p.lineColumn) == lineColumns.end())
            lineColumns.push_back(p.lineColumn);
    const auto valueOf = [](sqlite3_stmt *h, int column) -> std::optional<double> {
        if (sqlite3_column_type(h, column) == SQLITE_NULL)
            return std::nullopt;
        return sqlite3_column_double(h, column);
    };
    const auto readFactors = [&] {
        factors.clear();
        for (const HeaderLines::Product &p : select.sums)
            factors.push_back(p.headerColumn < 0 ? std::optional<double>(1.0)
                                                 : valueOf(hh, p.headerColumn));
    };
    const auto nextHeader = [&] {
        while (headers.next())
            if (sqlite3_column_type(hh, 0) != SQLITE_NULL) {
                header.clear();
                engine::appendKey(header, hh, 0, true);
                headerText.clear();
                if (sqlite3_column_type(hh, 0) == SQLITE_TEXT)
                    headerText.assign(reinterpret_cast<const char *>(sqlite3_column_text(hh, 0)),
                                      size_t(sqlite3_column_bytes(hh, 0)));
                headerGroup = NoGroup;
                readFactors();
                return true;
            }
        return false;
    };
    const auto writtenAlike = [&] {
        if (headerText.empty() || sqlite3_column_type(lh, 0) != SQLITE_TEXT)
            return false;
        const auto *text = sqlite3_column_text(lh, 0);
        return size_t(sqlite3_column_bytes(lh, 0)) == headerText.size() &&
               std::memcmp(text, headerText.data(), headerText.size()) == 0;
    };
    const auto seekLines = [&] {
        sqlite3_reset(lh);
        if (sqlite3_bind_value(lh, from, sqlite3_column_value(hh, 0)) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(c.handle())),
                          sqlite3_errcode(c.handle()));
    };
    if (!nextHeader())
        return;
    seekLines();
    const auto keyAt = [&](int k) {
        const HeaderLines::Column &col = select.keys[size_t(k)];
        return std::pair{col.onHeader ? hh : lh, col.column};
    };
    const auto valueAt = [&](int s, double *value) {
        const std::optional<double> &v = lineValues[size_t(select.sums[size_t(s)].lineColumn)];
        const std::optional<double> &factor = factors[size_t(s)];
        if (!v || !factor)
            return false;
        *value = *v * *factor;
        return true;
    };
    int readPast = 0;
    while (lines.next()) {
        if (sqlite3_column_type(lh, 0) == SQLITE_NULL)
            continue;
        if (!writtenAlike()) {
            line.clear();
            engine::appendKey(line, lh, 0, true);
            while (header < line)
                if (!nextHeader())
                    return;
            if (line < header) {
                if (++readPast == LinesReadPastBeforeASeek) {
                    readPast = 0;
                    seekLines();
                }
                continue;
            }
        }
        readPast = 0;
        for (const int column : lineColumns)
            lineValues[size_t(column)] = valueOf(lh, column);
        if (!keysOnHeader)
            grouping.addTo(grouping.groupOf(keyAt), valueAt);
        else {
            if (headerGroup == NoGroup)
                headerGroup = grouping.groupOf(keyAt);
            grouping.addTo(headerGroup, valueAt);
        }
    }
}

GroupData readHeaderLines(const HeaderLines &select, Connection &c) {
    Grouping grouping(int(select.keys.size()), int(select.sums.size()), {});
    for (const QString &headers : select.headers)
        mergeHeaderLines(select, headers, grouping, c);
    return std::move(grouping.groups);
}

// The headers of a HeaderScan by number, encoded as the join compares numbers, with their
// factors. A line's number is encoded and looked up once per document: a document's lines lie
// together, so the next line mostly writes the number the last one did.
class ScannedHeaders {
public:
    explicit ScannedHeaders(const HeaderScan &select) : sums_(select.sums) {}

    void read(const HeaderScan &select, Connection &c) {
        for (const QString &sql : select.headers) {
            Statement headers(sql, select.headerParams, c);
            sqlite3_stmt *h = headers.handle();
            while (headers.next()) {
                if (sqlite3_column_type(h, 0) == SQLITE_NULL)
                    continue; // a NULL number joins nothing
                key_.clear();
                engine::appendKey(key_, h, 0, true);
                if (!file(key_))
                    continue;
                written_.push_back(sqlite3_column_type(h, 0) == SQLITE_TEXT
                                       ? QVariant(QString::fromUtf8(reinterpret_cast<const char *>(
                                                                        sqlite3_column_text(h, 0)),
                                                                    sqlite3_column_bytes(h, 0)))
                                       : QVariant(sqlite3_column_double(h, 0)));
                for (const HeaderLines::Product &p : sums_)
                    factors_.push_back(p.headerColumn < 0
                                           ? std::optional<double>(1.0)
                                           : (sqlite3_column_type(h, p.headerColumn) == SQLITE_NULL
                                                  ? std::nullopt
                                                  : std::optional<double>(
                                                        sqlite3_column_double(h, p.headerColumn))));
                ++count_;
            }
        }
    }

    size_t count() const { return count_; }
    // The numbers as read, in the order read.
    const std::vector<QVariant> &numbers() const { return written_; }

    // The header of a number, or -1.
    long find(sqlite3_value *v) {
        const int storage = sqlite3_value_type(v);
        if (storage == SQLITE_NULL)
            return -1;
        if (storage == SQLITE_TEXT) {
            // Taken as stored (UTF-8), as the groups take texts.
            const void *text = sqlite3_value_blob(v);
            const size_t size = size_t(sqlite3_value_bytes(v));
            if (lastKnown_ && last_.size() == size &&
                (size == 0 || std::memcmp(last_.data(), text, size) == 0))
                return lastHeader_;
            last_.assign(size ? static_cast<const char *>(text) : "", size);
            lastKnown_ = true;
        } else {
            lastKnown_ = false;
        }
        key_.clear();
        engine::appendKey(key_, v, true);
        const std::uint32_t at = cells_.empty() ? 0 : cells_[slot(key_, hashOf(key_))];
        lastHeader_ = at == 0 ? -1 : long(at - 1);
        return lastHeader_;
    }

    const std::optional<double> &factor(long header, size_t s) const {
        return factors_[size_t(header) * sums_.size() + s];
    }

private:
    static std::size_t hashOf(std::string_view key) { return std::hash<std::string_view>{}(key); }
    std::string_view number(std::uint32_t header) const {
        return std::string_view(encoded_).substr(start_[header],
                                                 start_[header + 1] - start_[header]);
    }
    // The cell of the key: the one holding its header (plus one), or the free one where it
    // would go. Open addressing over the headers' numbers, at most half full, so that neither a
    // header nor a look-up allocates on its own.
    size_t slot(std::string_view key, std::size_t hash) const {
        const size_t mask = cells_.size() - 1;
        size_t i = hash & mask;
        while (cells_[i] != 0 && (hashes_[cells_[i] - 1] != hash || number(cells_[i] - 1) != key))
            i = (i + 1) & mask;
        return i;
    }
    // Files the number of the next header; false when a header before had it.
    bool file(const std::string &key) {
        if (2 * (count_ + 1) > cells_.size()) {
            cells_.assign(std::max<size_t>(1024, cells_.size() * 2), 0);
            for (std::uint32_t g = 0; g < count_; ++g)
                cells_[slot(number(g), hashes_[g])] = g + 1;
        }
        const std::size_t hash = hashOf(key);
        const size_t i = slot(key, hash);
        if (cells_[i] != 0)
            return false;
        cells_[i] = std::uint32_t(count_ + 1);
        if (start_.empty())
            start_.push_back(0);
        encoded_ += key;
        start_.push_back(encoded_.size());
        hashes_.push_back(hash);
        return true;
    }

    const std::vector<HeaderLines::Product> &sums_;
    std::string encoded_;
    std::vector<size_t> start_;
    std::vector<std::size_t> hashes_;
    std::vector<std::uint32_t> cells_;
    std::vector<std::optional<double>> factors_;
    std::vector<QVariant> written_;
    size_t count_ = 0;
    std::string key_, last_;
    bool lastKnown_ = false;
    long lastHeader_ = -1;
};

// A HeaderScan running: its headers and groups. The lines are handed to it by functions of the
// connection as the engine reads them, so that no line leaves the engine as a row (a row's texts
// are copied out of the page to be handed over, the arguments of a function are not).
struct Scan {
    Scan(const HeaderScan &s)
        : select(s), headers(s), grouping(s.keys, int(s.sums.size()), s.asWritten) {}

    // Adds a line: its number, keys and values as the lines select names them.
    void add(sqlite3_value **v) {
        const long header = headers.find(v[0]);
        if (header < 0)
            return;
        grouping.addTo(grouping.groupOf([v](int k) { return v[k + 1]; }),
                       [&](int s, double *value) {
                           sqlite3_value *line = v[select.sums[size_t(s)].lineColumn];
                           const std::optional<double> &f = headers.factor(header, size_t(s));
                           if (sqlite3_value_type(line) == SQLITE_NULL || !f)
                               return false;
                           *value = sqlite3_value_double(line) * *f;
                           return true;
                       });
    }

    const HeaderScan &select;
    ScannedHeaders headers;
    Grouping grouping;
};

// The scan running on this thread: the connection steps one statement at a time. The functions
// belong to the connection rather than to one scan, so that they are never replaced while
// another statement is open (which the engine refuses, and which would make it prepare every
// statement again).
thread_local Scan *scanning = nullptr;

constexpr const char *HeaderTest = "depot_groupsums_header", *LineFunction = "depot_groupsums_line";

void headerTest(sqlite3_context *context, int, sqlite3_value **v) {
    sqlite3_result_int(context, scanning && scanning->headers.find(v[0]) >= 0);
}

void lineStep(sqlite3_context *context, int, sqlite3_value **v) {
    if (!scanning)
        return;
    try {
        scanning->add(v);
    } catch (const std::bad_alloc &) {
        sqlite3_result_error_nomem(context);
    } catch (...) {
        sqlite3_result_error(context, "groupsums failed", -1);
    }
}

void lineFinal(sqlite3_context *context) {
    sqlite3_result_null(context);
}

void ensureFunctions(Connection &c) {
    sqlite3_stmt *probe = nullptr;
    const QByteArray sql =
        QByteArray("select ") + HeaderTest + "(null), " + LineFunction + "(null)";
    const int rc = sqlite3_prepare_v2(c.handle(), sql.constData(), -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if (rc == SQLITE_OK)
        return;
    if (sqlite3_create_function_v2(c.handle(), HeaderTest, 1, SQLITE_UTF8, nullptr, &headerTest,
                                   nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function_v2(c.handle(), LineFunction, -1, SQLITE_UTF8, nullptr, nullptr,
                                   &lineStep, &lineFinal, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(c.handle())), sqlite3_errcode(c.handle()));
}

// A seek of one document's lines costs about as much as reading this many lines in order: a
// period of few documents has their lines sought by number rather than the table read.
constexpr qint64 SeekShare = 16;

// Each header's lines sought by number, in one read transaction: each statement on its own would
// take the file's lock and check its first page again.
void seekLines(const Scan &scan, Statement &lines, Connection &c) {
    sqlite3_stmt *h = lines.handle();
    const int number = sqlite3_bind_parameter_index(h, ":GroupSumsNumber");
    exec(QStringLiteral("SAVEPOINT groupsums_seek"), {}, c);
    try {
        for (const QVariant &n : scan.headers.numbers()) {
            sqlite3_reset(h);
            if (n.typeId() == QMetaType::QString) {
                const QByteArray text = n.toString().toUtf8();
                sqlite3_bind_text(h, number, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else {
                sqlite3_bind_double(h, number, n.toDouble());
            }
            int rc;
            while ((rc = sqlite3_step(h)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(c.handle())), rc);
        }
    } catch (...) {
        sqlite3_reset(h);
        exec(QStringLiteral("RELEASE groupsums_seek"), {}, c);
        throw;
    }
    sqlite3_reset(h);
    exec(QStringLiteral("RELEASE groupsums_seek"), {}, c);
}

GroupData readHeaderScan(const HeaderScan &select, Connection &c) {
    Scan scan(select);
    scan.headers.read(select, c);
    if (scan.headers.count() == 0)
        return std::move(scan.grouping.groups);
    ensureFunctions(c);
    const qint64 lines = scalar("select max(rowid) from " + select.lineTable, {}, c).toLongLong();
    const bool seek = qint64(scan.headers.count()) * SeekShare < lines;
    const QString add = QString::fromLatin1(LineFunction) + "(" + select.number + ", " +
                        select.lineColumns + ") from " + select.lineTable + " where ";
    Scan *const before = std::exchange(scanning, &scan);
    try {
        if (seek) {
            Statement q("select " + add + select.number + " = :GroupSumsNumber " +
                            select.lineConditions,
                        select.lineParams, c);
            seekLines(scan, q, c);
        } else {
            Statement q("select " + add + QString::fromLatin1(HeaderTest) + "(" + select.number +
                            ") " + select.lineConditions,
                        select.lineParams, c);
            q.exec();
        }
    } catch (...) {
        scanning = before;
        throw;
    }
    scanning = before;
    return std::move(scan.grouping.groups);
}

// The encoded keys sort as GROUP BY orders its groups.
std::vector<std::uint32_t> groupByOrder(const GroupData &groups) {
    std::vector<std::uint32_t> order(groups.count());
    for (size_t g = 0; g < order.size(); ++g)
        order[g] = std::uint32_t(g);
    std::sort(order.begin(), order.end(), [&groups](std::uint32_t a, std::uint32_t b) {
        return groups.key(a) < groups.key(b);
    });
    return order;
}

int writeGroups(const GroupData &groups, const QString &insert, Connection &c) {
    const int keys = groups.keys;
    const std::vector<std::uint32_t> order = groupByOrder(groups);
    Statement write(insert, c);
    sqlite3_stmt *h = write.handle();
    // The rows are written step by step below, past the statement's own check.
    c.finishOpenReads();
    // The rows go to a work table in one transaction of the temporary database: one commit
    // instead of one per row. The shared file is only read, before, so no lock is held on it.
    exec(QStringLiteral("SAVEPOINT groupsums"), {}, c);
    try {
        for (const std::uint32_t g : order) {
            sqlite3_reset(h);
            int i = 1;
            for (int k = 0; k < keys; ++k)
                bindKey(h, i++, groups.values[size_t(g) * size_t(keys) + size_t(k)], groups.bytes);
            const size_t first = size_t(g) * size_t(groups.sums);
            for (int s = 0; s < groups.sums; ++s, ++i) {
                if (groups.summed[first + size_t(s)])
                    sqlite3_bind_double(h, i, groups.totals[first + size_t(s)]);
                else
                    sqlite3_bind_null(h, i);
            }
            if (sqlite3_step(h) != SQLITE_DONE)
                throw DbError(QString::fromUtf8(sqlite3_errmsg(c.handle())),
                              sqlite3_errcode(c.handle()));
        }
        sqlite3_reset(h);
        exec(QStringLiteral("RELEASE groupsums"), {}, c);
    } catch (...) {
        sqlite3_reset(h);
        exec(QStringLiteral("ROLLBACK TO groupsums"), {}, c);
        exec(QStringLiteral("RELEASE groupsums"), {}, c);
        throw;
    }
    return int(groups.count());
}

} // namespace

int sumInto(const QString &select, const Params &params, int keys, const QString &insert,
            Connection &c) {
    return sumInto(select, params, keys, insert, {}, c);
}

int sumInto(const QString &select, const Params &params, int keys, const QString &insert,
            const std::vector<bool> &asWritten, Connection &c) {
    return writeGroups(readGroups(select, params, keys, asWritten, c), insert, c);
}

int sumInto(const HeaderLines &select, const QString &insert, Connection &c) {
    return writeGroups(readHeaderLines(select, c), insert, c);
}

int sumInto(const HeaderScan &select, const QString &insert, Connection &c) {
    return writeGroups(readHeaderScan(select, c), insert, c);
}

Groups::Groups(const QString &select, const Params &params, int keys, Connection &c)
    : data(std::make_unique<Data>(readGroups(select, params, keys, {}, c))),
      order(groupByOrder(*data)) {
    data->lastStrings.resize(size_t(keys));
}

Groups::~Groups() = default;

int Groups::count() const {
    return int(order.size());
}

void Groups::openResult(
    DataSet &result, std::vector<Field> fields,
    const std::function<void(int at, std::vector<QVariant> &values)> &row) const {
    int at = 0;
    result.openRows(std::move(fields), [&](std::vector<QVariant> &values) {
        if (at == count())
            return false;
        row(at++, values);
        return true;
    });
}

int Groups::sumCount() const {
    return data->sums;
}

QVariant Groups::key(int at, int k) const {
    const KeyValue &v = data->values[size_t(order[size_t(at)]) * size_t(data->keys) + size_t(k)];
    return keyVariant(v, data->bytes, &data->lastStrings[size_t(k)], &data->strings);
}

double Groups::sum(int at, int s, bool *summed) const {
    const size_t i = size_t(order[size_t(at)]) * size_t(data->sums) + size_t(s);
    if (summed)
        *summed = data->summed[i] != 0;
    return data->totals[i];
}

// ---- groups in the order of their first key -----------------------------------------------------

struct GroupsInOrder::Run {
    Run(const QString &select, const Params &params, int keys, const std::vector<bool> &asWritten,
        Connection &c)
        : select(select), rows(select, params, c), keys(keys), asWritten(asWritten),
          foldFirst(asWritten.empty() || !asWritten[0]) {}

    // Groups the rows of the next first key; false when there are none.
    bool read() {
        if (!started) {
            started = true;
            pending = rows.next();
        }
        if (!pending)
            return false;
        sqlite3_stmt *h = rows.handle();
        current.clear();
        engine::appendKey(current, h, 0, foldFirst);
        groups.emplace(keys, rows.columnCount() - keys, asWritten);
        for (;;) {
            const size_t before = groups->groups.count();
            const size_t g = addRow(*groups, h, keys);
            if (g < before)
                takeLastRowKeys(groups->groups, g, h);
            pending = rows.next();
            if (!pending)
                break;
            following.clear();
            engine::appendKey(following, h, 0, foldFirst);
            if (following != current) {
                if (following < current)
                    throw DbError(QStringLiteral("rows not in the order of their first key: %1")
                                      .arg(select));
                break;
            }
        }
        order = groupByOrder(groups->groups);
        at = 0;
        return true;
    }

    QVariant key(size_t g, int k) {
        const GroupData &data = groups->groups;
        return keyVariant(data.values[g * size_t(data.keys) + size_t(k)], data.bytes,
                          &lastStrings[size_t(k)], &strings);
    }

    QString select;
    Statement rows;
    int keys;
    std::vector<bool> asWritten;
    bool foldFirst;
    bool started = false, pending = false;
    // The first key of the run grouped, and of the row the statement stands on.
    std::string current, following;
    std::optional<hashed::Grouping> groups;
    std::vector<std::uint32_t> order;
    size_t at = 0;
    // The texts handed out: a key's text shared with the group before where it repeats.
    TextStore strings;
    std::vector<TextReuse> lastStrings = std::vector<TextReuse>(size_t(keys));
};

GroupsInOrder::GroupsInOrder(const QString &select, const Params &params, int keys,
                             const std::vector<bool> &asWritten, Connection &c)
    : run(std::make_unique<Run>(select, params, keys, asWritten, c)) {}

GroupsInOrder::~GroupsInOrder() = default;

bool GroupsInOrder::next(std::vector<QVariant> &values) {
    while (run->at >= run->order.size())
        if (!run->read())
            return false;
    const GroupData &groups = run->groups->groups;
    const size_t g = run->order[run->at++];
    values.resize(size_t(groups.keys + groups.sums));
    for (int k = 0; k < groups.keys; ++k)
        values[size_t(k)] = run->key(g, k);
    for (int s = 0; s < groups.sums; ++s) {
        const size_t i = g * size_t(groups.sums) + size_t(s);
        values[size_t(groups.keys + s)] =
            groups.summed[i] ? QVariant(groups.totals[i]) : QVariant();
    }
    return true;
}

} // namespace db::groupsums
