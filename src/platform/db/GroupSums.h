#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// Summaries of many lines into comparatively few groups. SQLite groups by sorting every row on
// all its keys, which on a summary of tens of thousands of lines over seven text keys costs
// several times the reading of the lines; here each row is read once, its group found by a hash
// of the keys (as EngineRules.h says the engine compares them), and only the groups are sorted.
namespace db::groupsums {

// Runs select (its conditions bound from params) and sums the columns after its first `keys`
// per group of those keys, as GROUP BY on this project's NOCASE columns groups them: texts that
// differ only in the case of ASCII letters meet, NULLs meet, numbers meet by value; a group shows
// the key values of its first row. Writes one row per group, in the order GROUP BY gives them,
// through insert, whose placeholders ?1, ?2, ... take the keys and then the sums (a sum of nothing
// but NULLs is NULL). The number of groups.
int sumInto(const QString &select, const Params &params, int keys, const QString &insert,
            Connection &c = Connection::current());
// The same where some text keys compare as written (a column without NOCASE): asWritten[k] for
// the key k (missing: without case).
int sumInto(const QString &select, const Params &params, int keys, const QString &insert,
            const std::vector<bool> &asWritten, Connection &c = Connection::current());

// Lines summed per group with keys and factors from their documents' headers, the headers and
// the lines read apart, each in document-number order, and met here: one pass over the lines'
// number index instead of a seek into it for every header, which on years of documents costs
// the lines' reading twice over. The number is each select's first column and is unique among
// the headers (as the header table's unique index keeps it); numbers compare as NOCASE.
struct HeaderLines {
    // "select <number>, ... from <headers> where ... order by <number>", each read in a pass of
    // its own with the lines of its headers (one per kind: each in number order from an index,
    // where their union would have to be sorted).
    QStringList headers;
    Params headerParams;
    // "select <number>, ... from <lines> where <number> >= :FromNumber ... order by <number>":
    // read from the first header's number on, and again from a later header's number where the
    // lines of the headers left out run long.
    QString lines;
    Params lineParams;
    struct Column {
        bool onHeader = false;
        int column = 0;
    };
    // The group keys, each a column of the header's row or of the line's.
    std::vector<Column> keys;
    struct Product {
        int lineColumn = 0;
        int headerColumn = -1; // -1: the line's value as it is
    };
    // The sums: a line's value times its header's (NULL where either is NULL).
    std::vector<Product> sums;
};
// sumInto over the lines met with their headers, as GROUP BY over their join would give them.
int sumInto(const HeaderLines &select, const QString &insert,
            Connection &c = Connection::current());

// Lines summed per group with factors from their documents' headers, where what a line gives is
// not all in an index of the lines' numbers: read in number order, every line would cost a seek
// into the table, which on years of documents costs several times the reading of the table. The
// lines are read once in the table's own order instead, each met with its header by number
// (NOCASE, as the join compares them), the headers held in memory.
struct HeaderScan {
    // "select <number>, <factors> from <headers> where ...", in any order; the numbers unique
    // (as the header table's unique index keeps them).
    QStringList headers;
    Params headerParams;
    // The lines: "select ... from " + lineTable + " where <the header test> " + lineConditions
    // (conditions beginning with "and"), the line's number the expression number, and
    // lineColumns its keys and then its values ("d.F_goodCode, ..., d.F_amount"). The test holds
    // for the lines of the headers read, so that no other line's columns are taken.
    QString number, lineColumns, lineTable, lineConditions;
    Params lineParams;
    // The first `keys` of the lineColumns are the group keys; asWritten[k] for a key compared as
    // written (a column without NOCASE; missing: without case).
    int keys = 0;
    std::vector<bool> asWritten;
    // The sums: a line's value (lineColumn: 0 the number, 1 the first of the lineColumns, ...)
    // times its header's factor (headerColumn of the header's row, -1 for none; NULL where
    // either is NULL).
    std::vector<HeaderLines::Product> sums;
};
// sumInto over the lines met with their headers, as GROUP BY over their join would give them.
int sumInto(const HeaderScan &select, const QString &insert, Connection &c = Connection::current());

// The groups of a select's rows as sumInto forms them, for a caller that takes them itself (a
// result handed to the grid directly) rather than through a work table.
class Groups {
public:
    // Runs select (its conditions bound from params) and sums the columns after its first
    // `keys` per group of those keys, as sumInto does.
    Groups(const QString &select, const Params &params, int keys,
            Connection &c = Connection::current());
    ~Groups();
    Groups(const Groups &) = delete;
    Groups &operator=(const Groups &) = delete;

    int count() const;
    int sumCount() const;
    // Key k of the group at position at (in GROUP BY order), as its first row held it: null, a
    // number, a text or bytes.
    QVariant key(int at, int k) const;
    // Sum s of that group; summed: whether any of its values was not NULL (else the sum is 0).
    double sum(int at, int s, bool *summed = nullptr) const;
    // Opens result on one row per group, in GROUP BY order: row sets the values (one per field)
    // of the group at position at.
    void openResult(DataSet &result, std::vector<Field> fields,
                    const std::function<void(int at, std::vector<QVariant> &values)> &row) const;

    struct Data;

private:
    std::unique_ptr<Data> data;
    std::vector<std::uint32_t> order;
};

// The groups of a select whose rows come in the order of their first key (a header index
// walked in date order), handed out one by one in GROUP BY order as soon as that key's rows are
// read: each run of rows with one first key is grouped and ordered on its own, so that neither
// the engine nor this code sorts the whole result, and a window has its first groups after
// reading the rows of their first key alone. Keys compare as sumInto compares them (asWritten
// as there); the first key's runs must come in GROUP BY order, or next throws.
class GroupsInOrder {
public:
    GroupsInOrder(const QString &select, const Params &params, int keys,
                  const std::vector<bool> &asWritten, Connection &c = Connection::current());
    ~GroupsInOrder();
    GroupsInOrder(const GroupsInOrder &) = delete;
    GroupsInOrder &operator=(const GroupsInOrder &) = delete;

    // The next group: its keys as its last row read held them (null, a number, a text or
    // bytes), as GROUP BY shows them over rows read in the same order, then its sums (null
    // where it summed nothing but NULLs). False after the last.
    bool next(std::vector<QVariant> &values);

    struct Run;

private:
    std::unique_ptr<Run> run;
};

} // namespace db::groupsums
