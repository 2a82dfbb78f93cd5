#pragma once

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QString>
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

} // namespace db::groupsums
