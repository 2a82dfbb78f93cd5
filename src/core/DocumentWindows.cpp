/*
 * Keeps one table from main-window actions to the callbacks that show or create their document
 * windows. Registering an action again replaces its entry.
 */
#include "core/DocumentWindows.h"

#include <map>

namespace documents {
namespace {

// Built on the first call, so a registration made during static initialisation finds it ready.
std::map<int, WindowEntry> &entries() {
    static std::map<int, WindowEntry> e;
    return e;
}

const WindowEntry *find(int action) {
    auto it = entries().find(action);
    return it == entries().end() ? nullptr : &it->second;
}

} // namespace

void registerWindow(int action, WindowEntry entry) {
    entries()[action] = std::move(entry);
}

void unregisterWindow(int action) {
    entries().erase(action);
}

bool hasWindow(int action) {
    return find(action) != nullptr;
}

IDocumentSurface *showWindow(int action, QWidget *owner) {
    const WindowEntry *e = find(action);
    // An entry may lack a callback; calling an empty std::function would throw.
    return e && e->show ? e->show(owner) : nullptr;
}

IDocumentSurface *createWindow(int action, QWidget *owner) {
    const WindowEntry *e = find(action);
    return e && e->create ? e->create(owner) : nullptr;
}

} // namespace documents
