#pragma once

#include <QString>
#include <QStringList>

namespace bench {

// The indexes the schema gained since the stock movements came in (the movement table's own
// included): what the file-size goal sets aside, and what the audit of indexes weighs one by one.
QStringList indexesSinceMovements();

// A copy of a generated file as it would be without the stock movements and the covering indexes
// that came after them: the movement table with its views and triggers and those indexes dropped,
// the two plain indexes they replaced back, and the copy vacuumed. Made once beside the file (it
// takes minutes on a large one); its path.
QString referenceFile(const QString &file);

} // namespace bench
