#include "core/WindowDispatch.h"

#include "core/Session.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/WindowPlacement.h"

#include <QApplication>
#include <QEvent>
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

// Documents and reports are worked in at the size of the window area; the other windows (the
// lists of the basic-data menu) open at the size their content asks for. The material
// requirement analysis is a report window that stands in the basic-data menu.
bool fillsArea(const QWidget *window) {
    const actions::ActionInfo *info =
        actions::findByClass(QString::fromLatin1(window->metaObject()->className()));
    return info && (info->number >= 300 || info->number == 210);
}

QString sizeKey(const QWidget *window) {
    return QString::fromLatin1(window->metaObject()->className());
}

// The size the clerk last gave a window of this class; invalid when none.
QSize rememberedSize(const QWidget *window) {
    const ui::IniFile *ini = session().ConfigIni;
    if (!ini)
        return QSize();
    const QStringList parts =
        ini->readString(WindowSettingsSection, sizeKey(window)).split(QLatin1Char('x'));
    if (parts.size() != 2)
        return QSize();
    const QSize size(parts[0].toInt(), parts[1].toInt());
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

// Keeps the size a clerk gives a child window: when the window closes in its normal state at
// another size than it opened at, that size is what the next window of its class opens at.
class SizeKeeper : public QObject {
public:
    SizeKeeper(QMdiSubWindow *sub, QWidget *window)
        : QObject(sub), sub_(sub), key_(sizeKey(window)), opened_(sub->size()) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::Close || sub_->isMaximized() || sub_->isMinimized() ||
            sub_->size() == opened_)
            return false;
        opened_ = sub_->size();
        if (ui::IniFile *ini = session().ConfigIni)
            ini->writeString(WindowSettingsSection, key_,
                             QStringLiteral("%1x%2").arg(opened_.width()).arg(opened_.height()));
        return false;
    }

private:
    QMdiSubWindow *sub_;
    QString key_;
    QSize opened_;
};

// A new child window takes the size it was last given, else the whole window area for a
// document or report, else the size it was made at or its content asks for; it stands in the middle
// of the area and never beyond it. A maximised one keeps the whole area.
void placeInArea(QMdiSubWindow *sub, QMdiArea *area, QWidget *window, const QSize &designed) {
    if (sub->isMaximized() || sub->isMinimized())
        return;
    const QRect room = area->viewport()->rect();
    QSize size = rememberedSize(window);
    if (!size.isValid() && fillsArea(window))
        size = room.size();
    // The frame lays the window out at its size hint; a window made at a size of its own keeps
    // that size where its content asks for no more.
    if (!size.isValid())
        size = designed.isValid()
                   ? designed.expandedTo(window->sizeHint()) + (sub->size() - window->size())
                   : sub->size();
    QRect r(QPoint(0, 0), size.boundedTo(room.size()));
    r.moveCenter(room.center());
    sub->setGeometry(r);
    new SizeKeeper(sub, window);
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

QWidget *CurrentWindow() {
    QWidget *active = QApplication::activeWindow();
    if (active && active == MainWindow()) {
        if (QMdiArea *area = MdiArea())
            if (QMdiSubWindow *sub = area->activeSubWindow())
                return sub->widget() ? sub->widget() : sub;
    }
    return active;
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
        const QSize designed = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
        window->setAttribute(Qt::WA_DeleteOnClose);
        QMdiSubWindow *sub = area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // A window that closes itself (its own close button) takes its frame along.
        QObject::connect(window, &QObject::destroyed, sub, &QObject::deleteLater);
        window->show();
        sub->show();
        placeInArea(sub, area, window, designed);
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
