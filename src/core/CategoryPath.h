#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// A goods category is stored by its path: the tree root's mark (two backslashes), then the names
// from the top level down joined by one backslash ("\\饮料\果汁"). The stored form stays as it
// is, being data every document line carries; a clerk reads and types the names only
// ("饮料\果汁").
namespace categorypath {

// The stored path as the clerk reads it: without the root's mark. Any other text stays as it is.
QString shown(const QString &stored);
// The stored path of a path as shown or typed (blanks trimmed; an empty text, and one typed in
// the stored form, beginning with a backslash, stay as they are).
QString stored(const QString &shown);

// A line edit that holds a category path: it shows the path as read, and the column bindings
// (bindings::setBoxValue, bindings::boxValue) hand it over stored.
void markBox(QLineEdit *box);
bool isPathBox(const QWidget *box);
// The stored path of a marked box (the path set, while the box still shows it), and setting it.
QString path(const QLineEdit *box);
void setPath(QLineEdit *box, const QString &stored);
// What a filter that looks for a piece anywhere in a path takes from a marked box: the path set,
// while the box still shows it, else the text as typed (trimmed).
QString searchText(const QLineEdit *box);

} // namespace categorypath
