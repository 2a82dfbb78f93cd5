#pragma once

#include "platform/db/Connection.h"

#include <QString>
#include <QVariant>

#include <span>

class QWidget;
namespace db {
class DataSet;
}

// A table column and the box that shows and edits it. A window declares its columns once, as a
// table of these; loading a row into the boxes, the statement's parameters and the INSERT and
// UPDATE texts all follow from that table.
struct TColumnBinding {
    // The box's widget: a line edit, an editable combo, a memo, a number box or a date picker.
    // (A check box, stored as 0 or 1, is bound by its widget alone.)
    enum class Kind { Text, Combo, Memo, Number, Date };
    QString column; // "F_Client"
    QString box;    // objectName of the box, "cbeClient"
    Kind kind = Kind::Text;
    bool trimmed = false; // the value saved is the trimmed text
    // A date that may be left unset: the check box (objectName) ticked while it is set; unticked
    // the column holds the floor date. Empty: the date is always set.
    QString tick;
    // A new record keeps what the box holds (the next record often shares it) instead of
    // clearing it.
    bool kept = false;
    // Written by the insert only: a record's code, given once.
    bool writtenOnce = false;
};

namespace bindings {

// The box's value: text for text boxes and combos, the number, the date as "yyyy-MM-dd".
QVariant boxValue(const QWidget *box);
// Sets a box: text boxes and combos take the text, number boxes the number, date pickers the
// date (today for a date not set). False when the widget is of no known kind.
bool setBoxValue(QWidget *box, const QVariant &value);

// The boxes under root take the row's columns; without a row they are cleared, but for the kept
// ones.
void load(QWidget *root, std::span<const TColumnBinding> columns, const db::DataSet *row);
// The columns with their boxes' values, in the table's order; those written once only for a new
// record.
db::Params values(const QWidget *root, std::span<const TColumnBinding> columns,
                  bool newRecord = true);

// "Insert into table(a,b) Values(:a,:b)" for the named values.
QString insertSql(const QString &table, const db::Params &values);
// "Update table Set a = :a,b = :b Where " + where, for the named values.
QString updateSql(const QString &table, const db::Params &values, const QString &where);
// Writes a record's values: an insert (id 0), or an update of the row whose F_ID is id and which
// meets condition too (when given). The rows written; errors reach the caller.
int writeRecord(const QString &table, db::Params values, qint64 id, db::Connection &conn,
                const QString &condition = QString());

} // namespace bindings
