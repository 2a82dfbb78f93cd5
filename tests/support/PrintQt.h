#pragma once
// How GoogleTest shows Qt values in a failed expectation. Without it a QString prints as the
// bytes of its characters; lists of texts print through it as well.
#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) {
    *os << '"' << s.toStdString() << '"';
}
