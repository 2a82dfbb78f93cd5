#pragma once

#include <QApplication>

#include <exception>
#include <functional>

namespace ui {

// Shows what an exception that reached the edge of an event says: a database error with the
// engine's message, anything else as a program error. db::Abort stays silent: whoever threw it
// has spoken already.
void showEscaped(std::exception_ptr e);

// Runs the work; an exception stops here and is shown. False when the work did not finish.
bool guarded(const std::function<void()> &work);

// The program's application object. An exception that escapes an event handler or a slot stops
// at notify(), which shows it and keeps the windows open, instead of ending the program.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace ui
