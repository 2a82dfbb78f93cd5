#pragma once

#include "core/ActionRegistry.h"
#include "platform/ui/Services.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QMdiArea;

// The main window as every other window sees it: its owner role, its MDI area and the rights
// its actions carry. Light on purpose: higher layers include this, not the main window's header.

// The config.ini section where the workstation keeps its window sizes and the main window's
// state.
inline const QString WindowSettingsSection = QStringLiteral("Windows");

// The main window; null before it is created and after it is gone.
QWidget *MainWindow();
void setMainWindow(QWidget *mainWindow);
// The main window's MDI area; null without a main window.
QMdiArea *MdiArea();

// The window the clerk works in: the active child of the main window, else the active window.
QWidget *CurrentWindow();

// ActionRight: may the operator open the window of action N? The visibility of the main
// window's action, which the login's rights step sets. A window that opens another list,
// document, query or report window tests the action of that window first.
bool ActionRight(int action);

// Closes every MDI child window, last first, each through its normal close so that a window
// holding unsaved work can ask (and stay open). False when one of them stayed open.
bool CloseAllMdiChildren();

namespace dispatch {
// Brings an existing window forward: restored when minimised, made visible, raised, focused.
void showExisting(QWidget *window);
// Shows a new window the way its action says: inside the MDI area, or as an ordinary window of
// its own (owned by the main window) for the top-level actions. Without a main window (tests,
// tools) the window is shown on its own. Either way it frees itself when closed.
void showNew(QWidget *window, QWidget *owner);
} // namespace dispatch

// The shared open-or-activate service. Each window class has one process-wide reference; when it
// still holds a window, that window comes forward with whatever it shows, otherwise a new one is
// created with the owner and kept in the reference. The reference clears itself when the window
// is freed. Window constructors build the window but do not show it; a window whose creation code
// must reach itself through its reference assigns the reference first thing in its constructor.
template <class T> T *ShowOrCreateChild(QPointer<T> &ref, QWidget *owner = MainWindow()) {
    if (ref) {
        dispatch::showExisting(ref.data());
        return ref.data();
    }
    T *window = new T(owner);
    ref = window;
    dispatch::showNew(window, owner);
    return window;
}

// Runs a modal window as the main window's actions do: created with the owner, placed
// (DispFormPos mode 1), shown through the ui services (so tests can drive it), then freed; the
// reference holds it while it is shown.
template <class T>
int ShowModalWindow(QPointer<T> &ref, QWidget *owner = MainWindow(),
                    const std::function<void(T &)> &prepare = {}, bool place = true) {
    std::unique_ptr<T> dialog(new T(owner));
    ref = dialog.get();
    if (prepare)
        prepare(*dialog);
    if (place)
        ui::DispFormPos(dialog.get(), 1);
    return ui::services().execDialog(dialog.get());
}

namespace actions {

// Registration helpers for the layers' registration functions.

// An action opening a modeless window (MDI child or top-level, as the action table says) that
// runs only while the action is visible.
template <class T> void registerWindow(int action, QPointer<T> &ref) {
    setOpener(action, [action, &ref](QWidget *mainWindow) {
        if (ActionRight(action))
            ShowOrCreateChild(ref, mainWindow);
    });
}

// An action opening a modal window.
template <class T> void registerModal(int action, QPointer<T> &ref) {
    setOpener(action, [action, &ref](QWidget *mainWindow) {
        if (ActionRight(action))
            ShowModalWindow(ref, mainWindow);
    });
}

} // namespace actions
