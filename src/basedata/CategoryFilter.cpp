#include "basedata/CategoryFilter.h"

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
