/*
 * Turns exceptions that nothing else caught into messages. guarded() covers a single piece of work
 * and Application::notify() every event delivered through it; both hand the current exception to
 * showEscaped().
 */
#include "platform/ui/Application.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Services.h"

namespace ui {

// Rethrows the exception to sort it by type, with the general handlers last. e must hold an
// exception, since rethrowing a null pointer is undefined.
void showEscaped(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const db::Abort &) {
    } catch (const db::DbError &error) {
        ShowMess(QStringLiteral("操作失败：%1").arg(error.message()), mkError);
    } catch (const std::exception &error) {
        ShowMess(QStringLiteral("程序错误：%1").arg(QString::fromLocal8Bit(error.what())), mkError);
    } catch (...) {
        ShowMess(QStringLiteral("程序错误：未知的异常"), mkError);
    }
}

bool guarded(const std::function<void()> &work) {
    try {
        work();
        return true;
    } catch (...) {
        showEscaped(std::current_exception());
        return false;
    }
}

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showEscaped(std::current_exception());
        // The event was dealt with: it goes no further.
        return true;
    }
}

} // namespace ui
