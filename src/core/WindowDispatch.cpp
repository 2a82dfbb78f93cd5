#include "core/WindowDispatch.h"

#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

QPointer<QWidget> &mainWindowRef() {
    static QPointer<QWidget> ref;
    return ref;
}

QMdiSubWindow *subWindowOf(QWidget *window) {
    return window ? qobject_cast<QMdiSubWindow *>(window->parentWidget()) : nullptr;
}

// A new child window stands in the middle of the window area, as large as it was made but no
// larger than the area; a maximised one keeps the whole area.
void centreInArea(QMdiSubWindow *sub, QMdiArea *area) {
    if (sub->isMaximized() || sub->isMinimized())
        return;
    const QRect room = area->viewport()->rect();
    QRect r(QPoint(0, 0), sub->size().boundedTo(room.size()));
    r.moveCenter(room.center());
    sub->setGeometry(r);
}

bool opensTopLevel(QWidget *window) {
    const actions::ActionInfo *info =
        actions::findByClass(QString::fromLatin1(window->metaObject()->className()));
    return info && info->way == actions::OpenWay::TopLevel;
}

} // namespace

QWidget *MainWindow() {
    return mainWindowRef().data();
}

void setMainWindow(QWidget *mainWindow) {
    mainWindowRef() = mainWindow;
}

QMdiArea *MdiArea() {
    QWidget *main = MainWindow();
    return main ? main->findChild<QMdiArea *>() : nullptr;
}

bool ActionRight(int action) {
    return actions::isVisible(action);
}

bool CloseAllMdiChildren() {
    QMdiArea *area = MdiArea();
    if (!area)
        return true;
    const QList<QMdiSubWindow *> children = area->subWindowList(QMdiArea::CreationOrder);
    bool all = true;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        QPointer<QMdiSubWindow> sub = *it;
        if (sub && !sub->close())
            all = false;
    }
    return all;
}

namespace dispatch {

void showExisting(QWidget *window) {
    if (QMdiSubWindow *sub = subWindowOf(window)) {
        if (sub->isMinimized())
            sub->showNormal();
        else
            sub->show();
        window->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        sub->raise();
        window->setFocus();
        return;
    }
    if (window->isMinimized())
        window->showNormal();
    else
        window->show();
    window->raise();
    window->activateWindow();
}

void showNew(QWidget *window, QWidget *owner) {
    QMdiArea *area = MdiArea();
    if (area && !opensTopLevel(window)) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself (its own close button) takes its frame along.
        QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        window->show();
        sub->show();
        centreInArea(sub, area);
        area->setActiveSubWindow(sub);
        // The frame gives the focus to the first control that takes it; when none does yet (a
        // document form with nothing open), the window itself takes it, so that its keys work
        // (Ctrl+A) without a click into it.
        if (!window->isAncestorOf(QApplication::focusWidget()))
            window->setFocus();
        return;
    }
    // An ordinary window of its own, freed with its owner when not closed before.
    window->setParent(owner ? owner : MainWindow(), Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    ui::centreOn(window, ui::openingArea(window->parentWidget()));
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace dispatch
