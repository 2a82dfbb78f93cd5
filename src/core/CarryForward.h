#pragma once

#include <QDate>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

// Closing a period: the stock of every depot and goods at the cut-off day becomes its opening
// stock, the balances that the documents up to that day make become the opening balances of
// their partners and accounts, and those documents are deleted. Every figure shown for a later
// day stays what it was.
namespace carry {

struct Result {
    bool done = false;
    // Partner names whose documents up to the cut-off make a balance but that no client or
    // supplier row of that side holds: the balance would have nowhere to go, so nothing ran.
    QStringList partnersWithoutRecord;
};

// The stages the window ticks off, 1 to 6, and the progress positions 1 to 44.
using Progress = std::function<void(int stage, int position)>;

// All in one write transaction on c: a failure (db::DbError) leaves the file as it was, and a
// second run with the same day finds nothing left to count. Documents dated on the cut-off day
// belong to the closed period. costMode values the new opening stock (Session::CostMode).
Result CarryForward(db::Connection &c, const QDate &cutOff, int costMode,
                    const Progress &progress = {});

} // namespace carry
