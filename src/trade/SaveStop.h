#pragma once

#include <QString>

#include <functional>
#include <map>

// What a save, a delete or an un-audit decided inside its write transaction that the clerk must
// hear: a refusal, or a question whose yes lets the work run again. It is thrown inside the
// transaction and told after the transaction has ended, so no message box holds the file
// locked while other workstations wait to save.
struct TSaveStop {
    QString text;
    int kind = 3;  // the message kind of a refusal (ui::MessKind)
    QString focus; // objectName of the box that takes the focus after a refusal
    bool question = false;
    // A question asks the clerk to accept a figure (a stock level) under a key; the next run
    // does not ask again unless the figure has become worse meanwhile.
    QString key;
    double level = 0;
    // Runs after the message: the window shows what has changed (a fresh remainder).
    std::function<void()> after;

    static TSaveStop refusal(const QString &text, int kind = 3, const QString &focus = {});
    static TSaveStop ask(const QString &text, const QString &key, double level);
};

// The clerk's answers to the questions of one save, kept over its runs.
class TSaveAnswers {
public:
    // Throws the question unless the clerk already accepted its key at this level or a worse
    // (lower) one.
    void ask(const TSaveStop &question) const;
    void agree(const TSaveStop &question) { agreed_[question.key] = question.level; }

private:
    std::map<QString, double> agreed_;
};

namespace savetalk {
// Runs work, each run one write transaction of its own that throws TSaveStop to stop, until a
// run passes; between two runs, never during one, it says a refusal or asks a question (a yes
// runs the work again, re-checking everything). True when a run passed; false after a refusal
// (focus: the box it names) or a no. Other exceptions reach the caller.
bool run(const std::function<void(const TSaveAnswers &)> &work, QString *focus = nullptr);
} // namespace savetalk
