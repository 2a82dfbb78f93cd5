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
    enum class Kind { Text, Combo, Memo, Number, Date };
    QString column; // "F_Client"
    QString box;    // objectName of the box, "cbeClient"
    Kind kind = Kind::Text;
    bool trimmed = false; // the value saved is the trimmed text
};

namespace bindings {

// The box's value: text for text boxes and combos, the number, the date as "yyyy-MM-dd".
QVariant boxValue(const QWidget *box);
// Sets a box: text boxes and combos take the text, number boxes the number, date pickers the
// date (today for a date not set). False when the widget is of no known kind.
bool setBoxValue(QWidget *box, const QVariant &value);

// The boxes under root take the row's columns; without a row they are cleared.
void load(QWidget *root, std::span<const TColumnBinding> columns, const db::DataSet *row);
// The columns with their boxes' values, in the table's order.
db::Params values(const QWidget *root, std::span<const TColumnBinding> columns);

// "Insert into table(a,b) Values(:a,:b)" for the named values.
QString insertSql(const QString &table, const db::Params &values);
// "Update table Set a = :a,b = :b Where " + where, for the named values.
QString updateSql(const QString &table, const db::Params &values, const QString &where);

} // namespace bindings
