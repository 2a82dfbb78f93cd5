#pragma once

#include "platform/db/Connection.h"

#include <QString>

// The condition "column holds this category or one below it": the path itself, or the path
// followed by a backslash. A plain prefix match would also take a sibling whose name begins
// with this one's ("\\A\B" must not list "\\A\BC"). The path is bound under paramName (added to
// params); the caller adds the condition with AND. An empty path (no category chosen, or the
// root) gives an empty text and adds no parameter.
//
// Comparisons ignore ASCII letter case, as the path columns do.
QString categoryCondition(const QString &column, const QString &path, db::Params &params,
                          const QString &paramName = QStringLiteral("CategoryPath"));

class QTreeWidget;

// The list condition of a category tree's current node, "and <condition> ": the node's
// category or one below it. Empty at the root or with no node chosen (every category).
QString treeCategoryCondition(const QTreeWidget *tree, const QString &column, db::Params &params);
