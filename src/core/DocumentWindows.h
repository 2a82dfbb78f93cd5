#pragma once

#include "core/WindowDispatch.h"

#include <QPointer>

#include <functional>

class IDocumentSurface;
class QWidget;

// The document windows by the main-window action that opens them. Each layer registers its
// document windows at start-up, so a window of one layer (a report's drill-down, a trade
// document's hand-off) reaches a document window of another through its typed surface without
// including it. Rights are the caller's test.
namespace documents {

struct WindowEntry {
    // Brings the window forward, or creates it owned by owner and shows it; its surface.
    std::function<IDocumentSurface *(QWidget *owner)> show;
    // A further instance owned by owner, not shown and not the window's form reference (a
    // modal instance beside the one in the main window).
    std::function<IDocumentSurface *(QWidget *owner)> create;
};

void registerWindow(int action, WindowEntry entry);
// Takes an action's window out again (tests that register a window of their own).
void unregisterWindow(int action);
bool hasWindow(int action);
// The action's document window shown, or null when no window is registered for it.
IDocumentSurface *showWindow(int action, QWidget *owner = MainWindow());
// A new instance of the action's window, or null when none is registered.
IDocumentSurface *createWindow(int action, QWidget *owner);

// The window class T of an action: one instance kept in ref (ShowOrCreateChild), further
// instances by new T(owner).
template <class T> void registerWindow(int action, QPointer<T> &ref) {
    registerWindow(action, {[&ref](QWidget *owner) -> IDocumentSurface * {
                                return ShowOrCreateChild(ref, owner);
                            },
                            [](QWidget *owner) -> IDocumentSurface * { return new T(owner); }});
}

// A document window's main-window action and its entry here, in one call.
template <class T> void registerActionWindow(int action, QPointer<T> &ref) {
    actions::registerWindow(action, ref);
    registerWindow(action, ref);
}

} // namespace documents
