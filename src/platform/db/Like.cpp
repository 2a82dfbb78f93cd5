/*
 * Builds a LIKE pattern in one pass, each special character gaining a backslash: a Prefix search
 * for 50% gives 50\%%, Contains %50\%%.
 */
#include "platform/db/Like.h"

namespace db {

QString likePattern(const QString &typed, LikeMatch match) {
    QString escaped;
    escaped.reserve(typed.size() + 2);
    for (const QChar c : typed) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    escaped += QLatin1Char('%');
    return match == LikeMatch::Contains ? QLatin1Char('%') + escaped : escaped;
}

} // namespace db
