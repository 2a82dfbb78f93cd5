#pragma once

#include <QString>

// False, after saying so, when typed search text is longer than a search takes.
bool SearchTextFits(const QString &typed);
