/*
 * Joins two selects, due lines and the lines that name them, into one row per number and goods
 * with their summed amounts. The naming lines are read whole and sorted by number, while the due
 * lines are streamed in number order beside them. A small collector gathers the goods of one
 * number at a time and then flushes them into flat arrays. Reading by position, sorting and
 * grouping afterwards work on those arrays without running SQL again. Both sides build their keys
 * in the same way, and the join depends on that.
 */
#include "platform/db/DueLines.h"

#include "platform/db/EngineRules.h"
#include "platform/db/Statement.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

namespace db::groupsums {

// The rows in flat arrays: a history holds a row per order line, and none allocates alone.
struct DueRows::Data {
    // A carried value as read; a text's or blob's bytes are in bytes below.
    struct Value {
        // storage tells which member is valid; text serves blobs as well, and a NULL uses none.
        union {
            std::int64_t integer = 0;
            double real;
            struct {
                std::uint32_t offset, size;
            } text;
        };
        std::uint8_t storage = SQLITE_NULL;
    };
    // Marks a row that only naming lines produced. It is distinct from index 0, so hasDue() works
    // even when the select carries no extra columns.
    static constexpr std::uint32_t NoDue = ~std::uint32_t(0);
    struct Row {
        std::uint32_t carried = NoDue; // the first of its carried values
        double due = 0, done = 0, givenBack = 0;
    };

    int carried = 0;
    // The text handed out last per carried column: a row's document texts are mostly its
    // neighbour's, and the same text is then shared rather than decoded again.
    struct Handed {
        std::uint32_t offset = 0, size = 0;
        QString text;
        bool set = false;
    };
    std::vector<Handed> handed;
    std::vector<Row> rows;
    // orderBy() rearranges only this list; the rows and their values stay where they are.
    std::vector<std::uint32_t> order; // positions → rows
    std::vector<Value> values;
    std::string bytes;

    const Row &at(int position) const { return rows[order[size_t(position)]]; }
    // Null for a row without a due line; callers treat all its carried columns as NULL.
    const Value *carriedOf(const Row &r) const {
        return r.carried == NoDue ? nullptr : values.data() + r.carried;
    }
    std::string_view textOf(const Value &v) const {
        return std::string_view(bytes).substr(v.text.offset, v.text.size);
    }
    // The value as a key that orders and meets as the engine compares it.
    void appendKey(std::string &out, const Value *v, bool nocase) const {
        // A missing due line and a stored NULL get the same key, so they sort and group together.
        // The mark is the lowest used here.
        if (!v || v->storage == SQLITE_NULL) {
            out.push_back('\x01');
            return;
        }
        switch (v->storage) {
        case SQLITE_INTEGER:
            // Integers go through the same number key as reals, so 1 and 1.0 meet.
            engine::appendNumberKey(out, double(v->integer));
            return;
        case SQLITE_FLOAT:
            engine::appendNumberKey(out, v->real);
            return;
        case SQLITE_TEXT:
            engine::appendTextKey(out, textOf(*v), nocase);
            return;
        default: {
            // A blob sorts after every text, byte by byte: the text's escaping under its mark.
            std::string text;
            engine::appendTextKey(text, textOf(*v), false);
            out.push_back('\x04');
            // Copies from position 1 on, replacing the text's own leading mark with the blob's.
            out.append(text, 1);
        }
        }
    }
};

namespace {

using Data = DueRows::Data;

// The lines of one number, per goods: a document holds a few goods, looked up one by one.
struct Goods {
    // An offset rather than a view, because the key bytes may move in memory as more goods are
    // added.
    std::uint32_t keyAt = 0, keySize = 0; // in the document's key bytes
    bool hasDue = false;
    // The lowest line id met so far; that line supplies the carried columns.
    sqlite3_int64 lineId = 0;
    std::uint32_t carried = Data::NoDue;
    double due = 0, done = 0, givenBack = 0;
};

// Steps through the due lines with one row always at hand: the constructor reads the first, so
// atEnd() and number() are valid at once.
class Reader {
public:
    Reader(const QString &sql, const Params &params, Connection &c)
        : st(sql, params, c), h(st.handle()), sql(sql) {
        advance();
    }
    bool atEnd() const { return !has; }
    const std::string &number() const { return key; }
    // The next row; a number before the last one read means the select is not in number order.
    void advance() {
        has = st.next();
        if (!has)
            return;
        // Swapping keeps both buffers' memory, so a long result does not allocate for each row.
        last.swap(key);
        key.clear();
        engine::appendKey(key, h, 0, true);
        if (started && key < last)
            throw DbError(QStringLiteral("rows not in number order: %1").arg(sql));
        started = true;
    }
    double number(int column) const {
        return sqlite3_column_type(h, column) == SQLITE_NULL ? 0.0
                                                             : sqlite3_column_double(h, column);
    }

    Statement st;
    // Must stay declared after st, since members are initialised in declaration order and h is
    // taken from st.
    sqlite3_stmt *h;

private:
    QString sql;
    bool has = false, started = false;
    std::string key, last;
};

// Collects the goods of a single number. finish() has to run before lines of the next number are
// added, or the two numbers would merge.
class Meeting {
public:
    explicit Meeting(Data &d) : d(d) {}

    Goods &goodsOf(sqlite3_stmt *h) {
        key.clear();
        engine::appendKey(key, h, 1, true);
        return goodsOf(key);
    }
    // Finds the goods by key or adds them. The reference holds only until the next call, which may
    // enlarge the vector.
    Goods &goodsOf(std::string_view key) {
        for (Goods &g : goods)
            if (g.keySize == key.size() && keys.compare(g.keyAt, g.keySize, key) == 0)
                return g;
        Goods g;
        g.keyAt = std::uint32_t(keys.size());
        g.keySize = std::uint32_t(key.size());
        keys += key;
        goods.push_back(g);
        return goods.back();
    }

    // The carried columns of the line at hand, kept; a text as the last of its column is shared.
    std::uint32_t keep(sqlite3_stmt *h) {
        // The carried values of a line are stored one after another, so a row needs to remember
        // only this first index.
        const auto at = std::uint32_t(d.values.size());
        if (last.size() != size_t(d.carried))
            last.assign(size_t(d.carried), Data::Value());
        for (int c = 0; c < d.carried; ++c) {
            // Columns 0 to 3 are the number, the goods, the line id and the due amount; carried
            // columns start at 4.
            const int column = 4 + c;
            Data::Value v;
            v.storage = std::uint8_t(sqlite3_column_type(h, column));
            switch (v.storage) {
            case SQLITE_INTEGER:
                v.integer = sqlite3_column_int64(h, column);
                break;
            case SQLITE_FLOAT:
                v.real = sqlite3_column_double(h, column);
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const void *p = v.storage == SQLITE_TEXT
                                    ? static_cast<const void *>(sqlite3_column_text(h, column))
                                    : sqlite3_column_blob(h, column);
                // Asked for after the text or blob was fetched, so the size belongs to that form
                // of the value.
                const auto size = std::uint32_t(sqlite3_column_bytes(h, column));
                Data::Value &before = last[size_t(c)];
                // last changes only on a text or blob, so "A1", NULL, "A1" in one column stores
                // the bytes once. The size test comes before memcmp because an empty blob is
                // returned as a null pointer.
                if (before.storage == v.storage && before.text.size == size &&
                    (size == 0 || std::memcmp(d.bytes.data() + before.text.offset, p, size) == 0)) {
                    v.text.offset = before.text.offset;
                } else {
                    v.text.offset = std::uint32_t(d.bytes.size());
                    d.bytes.append(static_cast<const char *>(p), size);
                }
                v.text.size = size;
                last[size_t(c)] = v;
                break;
            }
            default:
                break;
            }
            d.values.push_back(v);
        }
        return at;
    }

    // The number's rows, in the order of their goods.
    void finish(bool keepUnmet) {
        // Indexes are sorted instead of the goods, whose order of arrival does not matter once
        // their sums are complete.
        std::vector<std::uint32_t> sorted(goods.size());
        for (std::uint32_t i = 0; i < sorted.size(); ++i)
            sorted[i] = i;
        std::sort(sorted.begin(), sorted.end(), [this](std::uint32_t a, std::uint32_t b) {
            const Goods &x = goods[a], &y = goods[b];
            return std::string_view(keys).substr(x.keyAt, x.keySize) <
                   std::string_view(keys).substr(y.keyAt, y.keySize);
        });
        for (const std::uint32_t i : sorted) {
            const Goods &g = goods[i];
            // Goods without a due line are dropped unless keepUnmet asks for them; when kept, they
            // have no carried values.
            if (g.hasDue || keepUnmet)
                d.rows.push_back({g.hasDue ? g.carried : Data::NoDue, g.due, g.done, g.givenBack});
        }
        goods.clear();
        keys.clear();
    }

private:
    Data &d;
    std::vector<Goods> goods;
    std::string keys, key;
    std::vector<Data::Value> last;
};

// The naming lines of each number, read in whatever order the engine reads them fastest (its
// sort of them by number cost more than the rest of their reading), the numbers then sorted.
class NamingLines {
public:
    NamingLines(const QString &sql, const Params &params, Connection &c) {
        Statement st(sql, params, c);
        sqlite3_stmt *h = st.handle();
        std::unordered_map<std::string, std::uint32_t> index;
        std::string key;
        while (st.next()) {
            key.clear();
            engine::appendKey(key, h, 0, true);
            // Maps a number's key to its place in numbers, so lines arriving in mixed order still
            // collect under one entry. The places hold only until the sort below, after which the
            // map is no longer used.
            const auto [it, added] = index.try_emplace(key, std::uint32_t(numbers.size()));
            if (added)
                numbers.push_back({key, {}});
            Line l;
            engine::appendKey(l.goods, h, 1, true);
            l.done = valueOf(h, 2);
            l.givenBack = valueOf(h, 3);
            numbers[it->second].lines.push_back(std::move(l));
        }
        // Plain byte order of the keys, the same order Reader demands of the due lines; the merge
        // in the constructor compares the two directly.
        std::sort(numbers.begin(), numbers.end(),
                  [](const Number &a, const Number &b) { return a.key < b.key; });
    }

    struct Line {
        std::string goods;
        double done = 0, givenBack = 0;
    };
    struct Number {
        std::string key;
        std::vector<Line> lines;
    };
    // In number order.
    std::vector<Number> numbers;

private:
    static double valueOf(sqlite3_stmt *h, int column) {
        return sqlite3_column_type(h, column) == SQLITE_NULL ? 0.0
                                                             : sqlite3_column_double(h, column);
    }
};

} // namespace

// Walks both sides in number order like a merge. With due numbers A and C and naming numbers A and
// B, A is joined, B is written alone before C, and C has only its due lines.
DueRows::DueRows(const DueLines &s, Connection &c) : data(std::make_unique<Data>()) {
    const NamingLines naming(s.done, s.doneParams, c);
    Reader due(s.due, s.dueParams, c);
    // A select of six columns carries two; one with no extra columns carries none.
    data->carried = std::max(0, sqlite3_column_count(due.h) - 4);
    Meeting meeting(*data);
    auto named = naming.numbers.begin();
    // Adds the naming lines of one number and moves on to the next; the caller then calls
    // finish().
    const auto meetNamed = [&] {
        for (const NamingLines::Line &l : named->lines) {
            Goods &g = meeting.goodsOf(l.goods);
            g.done += l.done;
            g.givenBack += l.givenBack;
        }
        ++named;
    };
    std::string number;
    while (!due.atEnd()) {
        // A copy, since advance() overwrites the reader's key while the loop below still compares
        // with it.
        number = due.number();
        // Numbers that only naming lines have, before this one.
        for (; named != naming.numbers.end() && named->key < number; meeting.finish(s.keepUnmet))
            meetNamed();
        for (; !due.atEnd() && due.number() == number; due.advance()) {
            Goods &g = meeting.goodsOf(due.h);
            const sqlite3_int64 id = sqlite3_column_int64(due.h, 2);
            // The line with the lowest id supplies the carried columns whatever the reading order:
            // for ids 7, 3, 9 the values of 7 are kept first and then replaced by those of 3,
            // while all three amounts are summed.
            if (!g.hasDue || id < g.lineId) {
                g.hasDue = true;
                g.lineId = id;
                g.carried = meeting.keep(due.h);
            }
            g.due += due.number(3);
        }
        // Smaller naming numbers were used up above, so the next one either equals this number or
        // lies beyond it.
        if (named != naming.numbers.end() && named->key == number)
            meetNamed();
        meeting.finish(s.keepUnmet);
    }
    // Numbers after the last due line have naming lines only.
    for (; named != naming.numbers.end(); meeting.finish(s.keepUnmet))
        meetNamed();
    data->order.resize(data->rows.size());
    for (std::uint32_t i = 0; i < data->order.size(); ++i)
        data->order[i] = i;
}

DueRows::~DueRows() = default;

int DueRows::count() const {
    return int(data->order.size());
}

int DueRows::carriedCount() const {
    return data->carried;
}

bool DueRows::hasDue(int at) const {
    return data->at(at).carried != Data::NoDue;
}

// Gives an invalid QVariant both for a NULL and for a row without a due line; hasDue() tells them
// apart.
QVariant DueRows::carried(int at, int column) const {
    const Data::Value *values = data->carriedOf(data->at(at));
    if (!values)
        return QVariant();
    const Data::Value &v = values[column];
    switch (v.storage) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(v.integer));
    case SQLITE_FLOAT:
        return QVariant(v.real);
    case SQLITE_TEXT: {
        if (data->handed.size() != size_t(data->carried))
            data->handed.resize(size_t(data->carried));
        Data::Handed &h = data->handed[size_t(column)];
        // Comparing offset and size is enough, because keep() gives equal neighbouring texts the
        // same place in bytes. This cache is written even though the method is const, so one
        // object must not be read from two threads at once.
        if (!h.set || h.offset != v.text.offset || h.size != v.text.size) {
            h.text = QString::fromUtf8(data->bytes.data() + v.text.offset, v.text.size);
            h.offset = v.text.offset;
            h.size = v.text.size;
            h.set = true;
        }
        return QVariant(h.text);
    }
    case SQLITE_BLOB:
        return QVariant(QByteArray(data->bytes.data() + v.text.offset, v.text.size));
    default:
        return QVariant();
    }
}

double DueRows::due(int at) const {
    return data->at(at).due;
}

double DueRows::done(int at) const {
    return data->at(at).done;
}

double DueRows::givenBack(int at) const {
    return data->at(at).givenBack;
}

void DueRows::orderBy(int column, bool nocase) {
    engine::SortKeys keys;
    for (const std::uint32_t r : data->order) {
        const Data::Value *values = data->carriedOf(data->rows[r]);
        data->appendKey(keys.begin(), values ? values + column : nullptr, nocase);
    }
    std::vector<std::uint32_t> order;
    order.reserve(data->order.size());
    // sorted() speaks of places in the present order, which are translated back to rows: order 2,
    // 0, 1 with sorted places 1, 2, 0 becomes 0, 1, 2.
    for (const std::uint32_t i : keys.sorted())
        order.push_back(data->order[i]);
    data->order = std::move(order);
}

// Empty for a NULL or a row without a due line. A text is converted, so "12.5" gives 12.5, but one
// that is no number gives 0 rather than empty.
std::optional<double> DueRows::carriedNumber(int at, int column) const {
    const Data::Value *values = data->carriedOf(data->at(at));
    if (!values)
        return std::nullopt;
    const Data::Value &v = values[column];
    switch (v.storage) {
    case SQLITE_INTEGER:
        return double(v.integer);
    case SQLITE_FLOAT:
        return v.real;
    case SQLITE_NULL:
        return std::nullopt;
    default:
        return carried(at, column).toDouble();
    }
}

// Groups rows by the keys of the given columns, ignoring case in texts, and returns the groups in
// key order. The callback fills one slot per sum for each position. With no columns all rows fall
// into one group; with no rows there are no groups.
std::vector<DueRows::Group>
DueRows::groupBy(const std::vector<int> &columns, int sums,
                 const std::function<void(int at, std::optional<double> *out)> &values) const {
    std::unordered_map<std::string, size_t> index;
    std::vector<std::string> keys;
    std::vector<Group> groups;
    std::string key;
    std::vector<std::optional<double>> row(static_cast<size_t>(sums));
    for (int at = 0; at < count(); ++at) {
        const Data::Value *carried = data->carriedOf(data->at(at));
        key.clear();
        for (const int c : columns)
            data->appendKey(key, carried ? carried + c : nullptr, true);
        // keys and groups grow together, so one index serves both.
        auto [it, added] = index.try_emplace(key, groups.size());
        if (added) {
            keys.push_back(key);
            groups.push_back({at, std::vector<std::optional<double>>(size_t(sums))});
        }
        Group &g = groups[it->second];
        g.last = at;
        // Emptied for each row, so a slot the callback leaves alone does not repeat the previous
        // row's value.
        std::fill(row.begin(), row.end(), std::nullopt);
        values(at, row.data());
        // An empty slot adds nothing, and a sum that never got a value stays empty: empty, 2, 3
        // gives 5, while empty, empty stays empty.
        for (size_t s = 0; s < row.size(); ++s)
            if (row[s])
                g.sums[s] = g.sums[s].value_or(0.0) + *row[s];
    }
    std::vector<size_t> sorted(groups.size());
    for (size_t i = 0; i < sorted.size(); ++i)
        sorted[i] = i;
    std::sort(sorted.begin(), sorted.end(),
              [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<Group> out;
    out.reserve(groups.size());
    // Each index occurs once in sorted, so moving the groups out is sound.
    for (const size_t i : sorted)
        out.push_back(std::move(groups[i]));
    return out;
}

} // namespace db::groupsums
