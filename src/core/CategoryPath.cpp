#include "core/CategoryPath.h"

#include <QLineEdit>

#include <optional>

namespace categorypath {

namespace {

const QString kRoot = QStringLiteral("\\\\");
const char *const kBoxProperty = "categoryPathBox";
const char *const kStoredProperty = "categoryPathStored";

// A path set into the box comes back exactly as it was set while the box still shows it, also
// a path not written the tree's way (typed or imported before).
std::optional<QString> pathStillShown(const QLineEdit *box) {
    const QString set = box->property(kStoredProperty).toString();
    if (!set.isEmpty() && box->text() == shown(set))
        return set;
    return std::nullopt;
}

} // namespace

QString shown(const QString &stored) {
    return stored.startsWith(kRoot) ? stored.mid(kRoot.size()) : stored;
}

// Text that already begins with a backslash was typed in the stored form and stays so.
QString stored(const QString &shown) {
    const QString names = shown.trimmed();
    if (names.isEmpty() || names.startsWith(QLatin1Char('\\')))
        return names;
    return kRoot + names;
}

void markBox(QLineEdit *box) {
    box->setProperty(kBoxProperty, true);
}

bool isPathBox(const QWidget *box) {
    return box && box->property(kBoxProperty).toBool();
}

QString path(const QLineEdit *box) {
    return pathStillShown(box).value_or(stored(box->text()));
}

QString searchText(const QLineEdit *box) {
    return pathStillShown(box).value_or(box->text().trimmed());
}

void setPath(QLineEdit *box, const QString &storedPath) {
    box->setProperty(kStoredProperty, storedPath);
    box->setText(shown(storedPath));
}

} // namespace categorypath
