#include "platform/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// What window frames and the task bar may still take of the available area.
constexpr double ScreenShare = 0.94;

QSize currentSize(const QWidget *window) {
    return window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
}

} // namespace

QRect screenArea(const QWidget *widget) {
    const QScreen *screen = widget ? widget->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize sizeOnScreen(const QWidget *widget, const QSize &wanted) {
    const QSize room = screenArea(widget).size() * ScreenShare;
    return wanted.boundedTo(room);
}

QRect openingArea(const QWidget *anchor) {
    if (!anchor)
        return QRect();
    const QWidget *window = anchor->window();
    if (const auto *main = qobject_cast<const QMainWindow *>(window); main && main->isVisible()) {
        const QWidget *area = main->findChild<QMdiArea *>();
        if (!area || !area->isVisible())
            area = main->centralWidget();
        if (area && area->isVisible())
            return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    }
    return window->frameGeometry();
}

void centreOn(QWidget *window, const QRect &around) {
    if (!window)
        return;
    const QRect screen = screenArea(window);
    const QSize size = currentSize(window);
    const QSize fitted = sizeOnScreen(window, size);
    if (fitted != size || !window->testAttribute(Qt::WA_Resized))
        window->resize(fitted);
    // The frame adds its title bar and borders around the size; before the window is on screen
    // it is unknown (and may even read as less than nothing): the room the size leaves is kept
    // for it.
    QSize frame = window->frameGeometry().size() - window->geometry().size();
    if (frame.width() <= 0 || frame.height() <= 0)
        frame = (screen.size() - sizeOnScreen(window, screen.size())).expandedTo(QSize(0, 0));
    QRect r(QPoint(0, 0), fitted);
    r.moveCenter((around.isValid() ? around : screen).center());
    const QSize whole = fitted + frame;
    r.moveLeft(std::clamp(r.left(), screen.left(),
                          std::max(screen.left(), screen.right() - whole.width() + 1)));
    r.moveTop(std::clamp(r.top(), screen.top(),
                         std::max(screen.top(), screen.bottom() - whole.height() + 1)));
    window->move(r.topLeft());
}

} // namespace ui
