#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QWidget;

namespace ui {

// Message kinds of ShowMess.
enum MessKind { mkInformation = 0, mkQuestion = 1, mkWarning = 2, mkError = 3 };

// Everything that shows a prompt or leaves the process: messages, questions, input boxes, file
// and folder dialogs, modal dialogs, shell open and program launch. The application installs the
// Qt implementation; tests install ScriptedServices.
class Services {
public:
    virtual ~Services() = default;

    // Kind 1 returns 1 for yes and 2 for any other close; other kinds return 0.
    virtual int showMess(const QString &text, int kind) = 0;
    // A plain OK/Cancel question with a title; true for OK.
    virtual bool confirm(const QString &text, const QString &title) = 0;
    // A plain message box with a title (no icon kind).
    virtual void plainMessage(const QString &text, const QString &title) = 0;
    // An input box; false on cancel. password hides what is typed.
    virtual bool inputBox(const QString &title, const QString &prompt, QString &value,
                          bool password = false) = 0;
    // File dialogs; an empty text on cancel. filter in Qt's form ("Excel (*.xlsx)").
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &title, const QString &path,
                                 const QString &filter) = 0;
    virtual QString folderName(QWidget *parent, const QString &title, const QString &dir) = 0;
    // Runs a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int execDialog(QDialog *dialog) = 0;
    // Opens a file or web or mail address with the desktop's handler.
    virtual bool openUrl(const QString &urlOrPath) = 0;
    // Starts a program by absolute path, detached.
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    // Places a window before it is shown: mode 1 dialogs and modal windows (centred on the main
    // window), 2 the main window, 0 the picture viewer.
    virtual void dispFormPos(QWidget *form, int mode) = 0;
};

Services &services();
// Installs an implementation (not owned); null restores the Qt one.
void setServices(Services *s);

// The system's message function.
inline int ShowMess(const QString &text, int kind) {
    return services().showMess(text, kind);
}
inline void DispFormPos(QWidget *form, int mode) {
    services().dispFormPos(form, mode);
}

} // namespace ui
