#pragma once

#include "platform/ui/Services.h"

#include <QVariant>

#include <deque>
#include <vector>

namespace ui {

// Answers prompts from a queue and records every text shown. A prompt that needs an answer when
// the queue holds none (or holds an answer of another kind) is reported through onUnexpected
// (tests make it a failure) and answered with "cancel".
class ScriptedServices : public Services {
public:
    struct Shown {
        QString what; // "mess", "confirm", "plain", "input", "open", "save", "folder", "dialog",
                      // "url", "program"
        QString text;
        int kind = -1;
    };

    // Queue answers, consumed in order.
    void answerYes() { queue.push_back({"mess", 1, {}, {}}); }
    void answerNo() { queue.push_back({"mess", 2, {}, {}}); }
    void answerConfirm(bool ok) { queue.push_back({"confirm", ok ? 1 : 0, {}, {}}); }
    void answerInput(const QString &value, bool ok = true) {
        queue.push_back({"input", ok ? 1 : 0, value, {}});
    }
    void answerOpenFile(const QString &path) { queue.push_back({"open", 1, path, {}}); }
    void answerSaveFile(const QString &path) { queue.push_back({"save", 1, path, {}}); }
    void answerFolder(const QString &path) { queue.push_back({"folder", 1, path, {}}); }
    // A modal dialog is handed to the function instead of running a modal loop; its return is
    // the dialog's result.
    void answerDialog(std::function<int(QDialog *)> handler) {
        queue.push_back({"dialog", 0, {}, std::move(handler)});
    }

    std::vector<Shown> shown;
    // Texts of ShowMess calls only, in order.
    QStringList messages() const;
    QString lastMessage() const;
    bool pendingAnswers() const { return !queue.empty(); }
    void clear() {
        shown.clear();
        queue.clear();
    }

    std::function<void(const QString &)> onUnexpected;
    // Asked before every prompt opens: a non-empty answer says why no prompt may open now (a
    // write transaction is open) and is reported through onUnexpected.
    std::function<QString()> promptGuard;
    // Runs as each prompt opens, with its kind ("mess", "confirm", …) and text: what a test does
    // while the prompt is on screen.
    std::function<void(const QString &what, const QString &text)> whileShown;
    QStringList proposed; // the file names save dialogs were opened with
    QStringList opened;   // openUrl arguments
    QStringList started;  // startProgram: program + arguments joined by a blank

    int showMess(const QString &text, int kind) override;
    bool confirm(const QString &text, const QString &title) override;
    void plainMessage(const QString &text, const QString &title) override;
    bool inputBox(const QString &title, const QString &prompt, QString &value,
                  bool password) override;
    QString openFileName(QWidget *parent, const QString &title, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &title, const QString &path,
                         const QString &filter) override;
    QString folderName(QWidget *parent, const QString &title, const QString &dir) override;
    int execDialog(QDialog *dialog) override;
    bool openUrl(const QString &urlOrPath) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    void dispFormPos(QWidget *form, int mode) override;

private:
    struct Answer {
        QString what;
        int code;
        QString text;
        std::function<int(QDialog *)> dialog;
    };
    bool take(const QString &what, const QString &context, Answer &out);
    void guard(const QString &what, const QString &text);
    std::deque<Answer> queue;
};

} // namespace ui
