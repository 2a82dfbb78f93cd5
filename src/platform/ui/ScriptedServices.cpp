/*
 * Plays the user's part from a queue of prepared answers. A prompt first passes guard, is then
 * recorded in shown and, if it needs an answer, asks take for the front of the queue. Only the
 * front is looked at, so answers must be queued in the order the prompts will appear. openUrl and
 * startProgram pass by both guard and queue: they record the request and report success.
 */
#include "platform/ui/ScriptedServices.h"

#include <QDialog>
#include <QPointer>

namespace ui {

QStringList ScriptedServices::messages() const {
    QStringList out;
    for (const auto &s : shown)
        if (s.what == QLatin1String("mess"))
            out << s.text;
    return out;
}

QString ScriptedServices::lastMessage() const {
    const QStringList m = messages();
    return m.isEmpty() ? QString() : m.last();
}

// On a mismatch the front answer stays queued and out is left as it was. With a "confirm" answer
// in front, a question reports "unexpected mess prompt (queued: confirm)", and the next confirm
// still gets that answer.
bool ScriptedServices::take(const QString &what, const QString &context, Answer &out) {
    if (!queue.empty() && queue.front().what == what) {
        out = std::move(queue.front());
        queue.pop_front();
        return true;
    }
    const QString expected = queue.empty() ? QStringLiteral("nothing") : queue.front().what;
    if (onUnexpected)
        onUnexpected(
            QStringLiteral("unexpected %1 prompt (queued: %2): %3").arg(what, expected, context));
    return false;
}

// Only reports: the prompt goes on even when promptGuard objects. promptGuard is not asked at all
// unless onUnexpected is set.
void ScriptedServices::guard(const QString &what, const QString &text) {
    if (promptGuard && onUnexpected) {
        const QString why = promptGuard();
        if (!why.isEmpty())
            onUnexpected(QStringLiteral("%1 prompt while %2: %3").arg(what, why, text));
    }
    // Runs before the prompt is recorded or answered, so the callback may still queue the answer
    // to this very prompt, but does not find it in shown yet.
    if (whileShown)
        whileShown(what, text);
}

int ScriptedServices::showMess(const QString &text, int kind) {
    guard("mess", text);
    shown.push_back({"mess", text, kind});
    // Only questions use up an answer; queueing one for another kind would leave it in front of
    // the next prompt.
    if (kind != mkQuestion)
        return 0;
    Answer a;
    if (!take("mess", text, a))
        return 2;
    return a.code == 1 ? 1 : 2;
}

bool ScriptedServices::confirm(const QString &text, const QString &title) {
    guard("confirm", text);
    shown.push_back({"confirm", text, -1});
    Answer a;
    // The title appears only in the report of an unexpected prompt; shown keeps the text alone.
    if (!take("confirm", title + ": " + text, a))
        return false;
    return a.code == 1;
}

void ScriptedServices::plainMessage(const QString &text, const QString &) {
    guard("plain", text);
    shown.push_back({"plain", text, -1});
}

bool ScriptedServices::inputBox(const QString &title, const QString &prompt, QString &value, bool) {
    guard("input", prompt);
    shown.push_back({"input", prompt, -1});
    Answer a;
    if (!take("input", title + ": " + prompt, a))
        return false;
    if (a.code == 1)
        value = a.text;
    return a.code == 1;
}

QString ScriptedServices::openFileName(QWidget *, const QString &title, const QString &,
                                       const QString &) {
    guard("open", title);
    shown.push_back({"open", title, -1});
    Answer a;
    // A queued empty path plays a cancel without a report, while a missing answer gives the same
    // empty result with one.
    return take("open", title, a) ? a.text : QString();
}

QString ScriptedServices::saveFileName(QWidget *, const QString &title, const QString &path,
                                       const QString &) {
    guard("save", title);
    shown.push_back({"save", title, -1});
    proposed.push_back(path);
    Answer a;
    return take("save", title, a) ? a.text : QString();
}

QString ScriptedServices::folderName(QWidget *, const QString &title, const QString &) {
    guard("folder", title);
    shown.push_back({"folder", title, -1});
    Answer a;
    return take("folder", title, a) ? a.text : QString();
}

int ScriptedServices::execDialog(QDialog *dialog) {
    guard("dialog", dialog ? dialog->objectName() : QString());
    shown.push_back({"dialog", dialog ? dialog->objectName() : QString(), -1});
    // Turns null if the handler deletes the dialog, which keeps the check below from touching a
    // dead object.
    QPointer<QDialog> running(dialog);
    Answer a;
    int result = QDialog::Rejected;
    // The answer has left the queue before its handler runs, so the handler can open further
    // prompts that take the answers behind it. Without a matching answer the result stays
    // Rejected.
    if (take("dialog", dialog ? dialog->metaObject()->className() : QString(), a) && a.dialog)
        result = a.dialog(dialog);
    // QDialog::exec deletes a dialog that deletes itself on close when it returns: so does the
    // script, so that a caller still using the dialog afterwards fails here as it would there.
    if (running && running->testAttribute(Qt::WA_DeleteOnClose))
        delete running;
    return result;
}

bool ScriptedServices::openUrl(const QString &urlOrPath) {
    shown.push_back({"url", urlOrPath, -1});
    opened << urlOrPath;
    return true;
}

bool ScriptedServices::startProgram(const QString &program, const QStringList &arguments) {
    shown.push_back({"program", program, -1});
    // Joined for comparing as one text: "p" with "a b" reads the same as "p" with "a" and "b".
    started << (QStringList{program} + arguments).join(' ');
    return true;
}

void ScriptedServices::dispFormPos(QWidget *, int) {}

} // namespace ui
