#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3_stmt;
// As the engine's header names its values.
typedef struct Mem sqlite3_value;

// What the engine does with values that code here does again. Where reading rows once and
// grouping, ordering or rounding them in memory costs a fraction of the engine's own sort, the
// code does the engine's work, and must then give exactly the engine's answer. Each rule it
// copies is stated here once, and each has a test that sets it against the engine itself.
//
// - NOCASE folds the 26 ASCII capitals and nothing else (fold).
// - Values order as NULL, then numbers by value (an integer and a real of the same value are
//   equal, -0 equals 0), then texts (BINARY: byte by byte, a shorter text before a longer one
//   it begins; NOCASE: the same after folding), then blobs byte by byte; GROUP BY and DISTINCT
//   put together exactly the values that compare equal (appendKey).
// - round(x) without digits rounds halves away from zero, through a 64-bit integer where x fits
//   one (round).
namespace db::engine {

constexpr unsigned char fold(unsigned char b) {
    return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b - 'A' + 'a') : b;
}
constexpr char fold(char ch) {
    return static_cast<char>(fold(static_cast<unsigned char>(ch)));
}

// The column's value of the current row as bytes whose order (compared as unsigned bytes, a
// shorter before a longer it begins) is the engine's order of the values, and which are equal
// where the engine's comparison finds them equal; texts compared as NOCASE where nocase. Keys of
// several columns appended one after another order as the columns do in an ORDER BY.
void appendKey(std::string &out, sqlite3_stmt *h, int column, bool nocase);
// The same for a value handed to a function of the connection (a text in the file's UTF-8).
void appendKey(std::string &out, sqlite3_value *v, bool nocase);
// The same for a value at hand: a text, or a number.
void appendTextKey(std::string &out, std::string_view text, bool nocase);
void appendNumberKey(std::string &out, double number);

// round(x) as the engine computes it: halves away from zero.
double round(double x);

// Rows ordered on keys made by appendKey, without a string per row: every key in one buffer,
// its first eight bytes also held as a word whose order is theirs, so that most comparisons end
// there.
class SortKeys {
public:
    // Starts the key of the next row (rows are numbered from 0 in the order they are begun);
    // the key is what is appended to buffer() until the next begin() or sort().
    std::string &begin();
    std::string &buffer() { return bytes_; }
    std::size_t count() const { return entries_.size(); }
    // The rows' numbers in key order; rows with equal keys in the order they were begun.
    std::vector<std::uint32_t> sorted();
    // Whether rows a and b have the same key.
    bool same(std::uint32_t a, std::uint32_t b) const;

private:
    struct Entry {
        std::uint64_t head;
        std::uint32_t at, size;
    };
    void close();
    int compare(const Entry &a, const Entry &b) const;

    std::string bytes_;
    std::vector<Entry> entries_;
    bool open_ = false;
};

} // namespace db::engine
