#pragma once

#include <QString>

// A new child carrying its designer name as objectName, so tests and callers find it by name.
template <class W, class P> W *named(P *parent, const QString &name) {
    auto *w = new W(parent);
    w->setObjectName(name);
    return w;
}
