#include "core/WaitNotice.h"

#include "core/FrmMain.h"
#include "platform/db/Connection.h"

#include <QApplication>
#include <QEventLoop>
#include <QStatusBar>

namespace {

const QString kWaiting = QStringLiteral("正在等待其他工作站完成写入……");

// Paints what is due without taking the clerk's clicks or keys, and without timers, so that no
// other work starts on the connection the statement is waiting on.
void repaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
}

} // namespace

void installWaitNotice() {
    db::Connection::setWaitObserver([](db::Connection::WaitEvent event) {
        switch (event) {
        case db::Connection::WaitEvent::Begins:
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (FrmMain)
                FrmMain->statusBar()->showMessage(kWaiting);
            repaint();
            break;
        case db::Connection::WaitEvent::Continues:
            repaint();
            break;
        case db::Connection::WaitEvent::Ends:
            if (FrmMain)
                FrmMain->statusBar()->clearMessage();
            QApplication::restoreOverrideCursor();
            break;
        }
    });
}
