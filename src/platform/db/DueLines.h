#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Lines that documents owe (an order's goods) met with the later lines that name such a
// document as their source, per document number and goods, as GROUP BY over the union of both
// sides gives them. SQLite groups them by sorting every line of both sides, which over years of
// documents is most of the wait; here the owed lines are read in number order from the index of
// the numbers, the naming lines in whatever order their select is read fastest and put together
// per number, and the two meet one number at a time: only the numbers and the few lines of one
// document are ever sorted.
namespace db::groupsums {

struct DueLines {
    // "select <number>, <goods>, <line id>, <quantity>, <carried>... from ... order by
    // <number>": the owed lines. The columns after the fourth are carried into the result.
    QString due;
    Params dueParams;
    // "select <source number>, <goods>, <done>, <given back> from ...": the lines naming a
    // document, in any order.
    QString done;
    Params doneParams;
    // Whether a number and goods that only the naming lines have make a row of their own.
    bool keepUnmet = true;
};

// One row per number and goods, in GROUP BY order (both compared as NOCASE): the sums of the
// quantity owed, done and given back (a NULL counts as nothing), and the carried columns of the
// row's first owed line, the one with the least line id. A row that no owed line has carries
// NULLs.
class DueRows {
public:
    explicit DueRows(const DueLines &select, Connection &c = Connection::current());
    ~DueRows();
    DueRows(const DueRows &) = delete;
    DueRows &operator=(const DueRows &) = delete;

    int count() const;
    int carriedCount() const;
    bool hasDue(int at) const;
    // Carried column `column` of the row at position at: null, a number, a text or bytes.
    QVariant carried(int at, int column) const;
    // The same as a number, without a QVariant on the way; none where it is NULL.
    std::optional<double> carriedNumber(int at, int column) const;
    double due(int at) const;
    double done(int at) const;
    double givenBack(int at) const;

    // Puts the rows in the order ORDER BY on the carried column gives them: NULLs first, then
    // numbers, then texts (as written, or without case), rows of equal values in the order they
    // had, as the engine's sort keeps them.
    void orderBy(int column, bool nocase);

    // The rows grouped as GROUP BY on carried columns (texts without case) groups them, the
    // groups in its order. Each group names its last row, whose values the engine shows for the
    // group, and holds `sums` sums over its rows of the values that values(row, out) sets (out
    // holds `sums` of them, each none for a NULL), NULLs skipped (a sum of nothing but NULLs is
    // NULL).
    struct Group {
        int last = 0;
        std::vector<std::optional<double>> sums;
    };
    std::vector<Group>
    groupBy(const std::vector<int> &columns, int sums,
            const std::function<void(int at, std::optional<double> *out)> &values) const;

    struct Data;

private:
    std::unique_ptr<Data> data;
};

} // namespace db::groupsums
