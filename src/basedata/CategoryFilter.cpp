#include "basedata/CategoryFilter.h"

#include "core/DataModule.h"

#include <QTreeWidget>

QString categoryCondition(const QString &column, const QString &path, db::Params &params,
                          const QString &paramName) {
    // The root's path is two backslashes: every category lies below it.
    if (path.trimmed().isEmpty() || path == QLatin1String("\\\\"))
        return QString();
    params.emplace_back(paramName, path);
    const QString p = ':' + paramName;
    // substr keeps no collation of its own, hence the explicit NOCASE on both tests.
    return QStringLiteral("(%1 COLLATE NOCASE = %2 OR "
                          "substr(%1, 1, length(%2) + 1) COLLATE NOCASE = %2 || '\\')")
        .arg(column, p);
}

QString treeCategoryCondition(const QTreeWidget *tree, const QString &column, db::Params &params) {
    const QTreeWidgetItem *node = tree->currentItem();
    if (!node || !node->parent())
        return QString();
    const QString condition = categoryCondition(column, TdmData::NodeData(node).likeCode, params);
    return condition.isEmpty() ? QString() : "and " + condition + " ";
}
