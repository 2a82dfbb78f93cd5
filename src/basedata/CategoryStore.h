#pragma once

#include <QString>

// What the category tree editor writes. A category is stored as a t_treecode row; goods, stock
// and order lines and bills of materials keep the category's path of names in F_type, so a rename
// rewrites those paths too. Every change that is written tells the open trees
// (TdmData::TreeChanged).
namespace category {

// Path of a category named name under the category with path parentPath. The root's path is two
// backslashes; three backslashes in a row (a name under the root) fold into two.
QString childPath(const QString &parentPath, const QString &name);

// A name is refused when it holds a backslash (its path would look one level deeper) or when a
// sibling category has it (both would share one path, and every filter would merge their goods);
// the refusal is shown and nothing is written. The check runs inside the write's transaction.

// Inserts one category row (bound values) unless the name is refused (false); throws
// db::DbError.
bool insertRow(const QString &code, const QString &name, const QString &path, const QString &flag);

// Renames category code: every stored path equal to oldPath or below it becomes newPath plus
// its rest, in goods, stock lines, order lines, BOM headers, BOM rows and the tree, and the
// category row takes the new name and path. All in one transaction: a refused name or a failure
// part-way leaves every path as it was, shows the refusal or the fixed message and returns
// false.
bool rename(const QString &code, const QString &flag, const QString &newName,
            const QString &oldPath, const QString &newPath);

// Deletes a category and every category below it (by code prefix) through the data module, which
// reports a failure. Goods and lines keep the paths of deleted categories.
bool removeWithChildren(const QString &code, const QString &flag);

} // namespace category
