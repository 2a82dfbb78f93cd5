#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace db {
class Connection;
}

// Where the lists that documents choose from are kept: depots, money accounts, employees,
// partners and the option lists. A new database holds none of them, and a clerk who meets an
// empty list is told which window fills it.
namespace masterlists {

// The option lists of t_code (F_type) in the order of the 选项设置 window's tabs, and their
// captions.
const QStringList &optionKinds();
const QStringList &optionCaptions();

// The menu entry of the window that sets up the rows a lookup list reads ("基本资料 → 帐户资料
// 管理"), found from the table the list's statement reads (and, for an option list, its kind);
// empty when the statement reads no master table.
QString windowOf(const QString &listSql);

// What a refusal for an empty lookup list adds: the window to set it up in.
QString emptyListHint(const QString &listSql);
// A refusal of an empty box: when the box is a list filled from a master table and holds no
// item, the text and the window that fills that list; else the text itself.
QString refusalText(const QString &text, const QWidget *box);

// The start-up guidance of a database without depots: what to set up first (depots, money
// accounts, units), each with its window, for the lists that are still empty; empty once there
// is a depot.
QString startGuidance(db::Connection &connection);

} // namespace masterlists
