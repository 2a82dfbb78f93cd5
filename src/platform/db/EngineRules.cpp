#include "platform/db/EngineRules.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace db::engine {

namespace {

// Each byte as a key compares it: ASCII capitals as small letters, or every byte as it is.
constexpr std::array<unsigned char, 256> byteTable(bool folded) {
    std::array<unsigned char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = folded ? fold(static_cast<unsigned char>(b)) : static_cast<unsigned char>(b);
    return t;
}
constexpr std::array<unsigned char, 256> Folded = byteTable(true), AsIs = byteTable(false);

// Bytes 0 and 1 are escaped so that 0 can end a text: a shorter text then sorts first, as in
// the engine's comparison. This runs for every key of every row: the bytes go through a table in
// one tight pass, and only a text that holds a byte 0 or 1 (hardly ever) takes the escaping pass.
void appendEscaped(std::string &out, const unsigned char *p, std::size_t n, bool nocase) {
    const std::array<unsigned char, 256> &table = nocase ? Folded : AsIs;
    const size_t start = out.size();
    out.resize(start + n + 1);
    unsigned char *to = reinterpret_cast<unsigned char *>(out.data()) + start;
    bool low = false;
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = table[p[i]];
        low |= b <= 1;
        to[i] = b;
    }
    to[n] = 0;
    if (!low)
        return;
    out.resize(start);
    for (size_t i = 0; i < n; ++i) {
        const unsigned char b = table[p[i]];
        if (b <= 1)
            out.push_back('\x01');
        out.push_back(static_cast<char>(b <= 1 ? b + 1 : b));
    }
    out.push_back('\0');
}

std::uint64_t headOf(const std::string &bytes, std::uint32_t at, std::uint32_t size) {
    std::uint64_t w = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
        w = w << 8 | (i < size ? static_cast<unsigned char>(bytes[at + i]) : 0U);
    return w;
}

} // namespace

void appendNumberKey(std::string &out, double v) {
    if (v == 0)
        v = 0; // -0 meets 0
    std::uint64_t u = std::bit_cast<std::uint64_t>(v);
    u = (u & 0x8000000000000000ULL) ? ~u : (u | 0x8000000000000000ULL);
    out.push_back('\x02');
    for (int shift = 56; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((u >> shift) & 0xff));
}

void appendTextKey(std::string &out, std::string_view text, bool nocase) {
    out.push_back('\x03');
    appendEscaped(out, reinterpret_cast<const unsigned char *>(text.data()), text.size(), nocase);
}

namespace {

// A value read from a statement's row or handed to a function, through the engine's calls for
// either.
struct ColumnRead {
    sqlite3_stmt *h;
    int column;
    int type() const { return sqlite3_column_type(h, column); }
    double number() const { return sqlite3_column_double(h, column); }
    const unsigned char *text() const { return sqlite3_column_text(h, column); }
    const void *blob() const { return sqlite3_column_blob(h, column); }
    size_t bytes() const { return size_t(sqlite3_column_bytes(h, column)); }
};
// A function's text argument is taken as the bytes it is stored in (the file's encoding is
// UTF-8): asking for it as a text would copy it out of the page to end it.
struct ValueRead {
    sqlite3_value *v;
    int type() const { return sqlite3_value_type(v); }
    double number() const { return sqlite3_value_double(v); }
    const unsigned char *text() const {
        return static_cast<const unsigned char *>(sqlite3_value_blob(v));
    }
    const void *blob() const { return sqlite3_value_blob(v); }
    size_t bytes() const { return size_t(sqlite3_value_bytes(v)); }
};

template <class Read> void appendRead(std::string &out, const Read &r, bool nocase) {
    switch (r.type()) {
    case SQLITE_NULL:
        out.push_back('\x01');
        return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT:
        appendNumberKey(out, r.number());
        return;
    case SQLITE_TEXT: {
        out.push_back('\x03');
        const unsigned char *text = r.text();
        appendEscaped(out, text, r.bytes(), nocase);
        return;
    }
    default: {
        out.push_back('\x04');
        const auto *blob = static_cast<const unsigned char *>(r.blob());
        appendEscaped(out, blob, r.bytes(), false);
    }
    }
}

} // namespace

void appendKey(std::string &out, sqlite3_stmt *h, int column, bool nocase) {
    appendRead(out, ColumnRead{h, column}, nocase);
}

void appendKey(std::string &out, sqlite3_value *v, bool nocase) {
    appendRead(out, ValueRead{v}, nocase);
}

double round(double x) {
    // The engine rounds through a 64-bit integer, and leaves a value too large for one as it is.
    constexpr double largest = 9223372036854775807.0 - 1;
    if (x >= 0 && x < largest)
        return double(std::int64_t(x + 0.5));
    if (x < 0 && -x < largest)
        return -double(std::int64_t(-x + 0.5));
    return x;
}

std::string &SortKeys::begin() {
    close();
    entries_.push_back({0, std::uint32_t(bytes_.size()), 0});
    open_ = true;
    return bytes_;
}

void SortKeys::close() {
    if (!open_)
        return;
    Entry &e = entries_.back();
    e.size = std::uint32_t(bytes_.size()) - e.at;
    e.head = headOf(bytes_, e.at, e.size);
    open_ = false;
}

int SortKeys::compare(const Entry &a, const Entry &b) const {
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    if (a.size <= 8 && b.size <= 8)
        return a.size == b.size ? 0 : (a.size < b.size ? -1 : 1);
    return std::string_view(bytes_)
        .substr(a.at, a.size)
        .compare(std::string_view(bytes_).substr(b.at, b.size));
}

std::vector<std::uint32_t> SortKeys::sorted() {
    close();
    std::vector<std::uint32_t> order(entries_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        return compare(entries_[a], entries_[b]) < 0;
    });
    return order;
}

bool SortKeys::same(std::uint32_t a, std::uint32_t b) const {
    return compare(entries_[a], entries_[b]) == 0;
}

} // namespace db::engine
