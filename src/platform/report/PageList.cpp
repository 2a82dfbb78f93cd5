/*
 * Reads the printed text back out of the placed items and finds items by their template object's
 * name.
 */
#include "platform/report/PageList.h"

namespace report {

QString PlacedItem::text() const {
    QStringList parts;
    for (const auto &l : lines)
        parts << l.text;
    return parts.join(QLatin1Char('\n'));
}

QStringList Page::texts() const {
    QStringList out;
    for (const auto &it : items)
        if (it.kind == PlacedItem::Kind::Text)
            out << it.text();
    return out;
}

const PlacedItem *Page::find(const QString &objectName, int occurrence) const {
    // The && lowers occurrence on a matching name only, so 1 returns the second match.
    for (const auto &it : items)
        if (it.name == objectName && occurrence-- == 0)
            return &it;
    return nullptr;
}

} // namespace report
