#include "trade/SaveStop.h"

#include "platform/ui/Services.h"

TSaveStop TSaveStop::refusal(const QString &text, int kind, const QString &focus) {
    TSaveStop s;
    s.text = text;
    s.kind = kind;
    s.focus = focus;
    return s;
}

TSaveStop TSaveStop::ask(const QString &text, const QString &key, double level) {
    TSaveStop s;
    s.text = text;
    s.kind = ui::mkQuestion;
    s.question = true;
    s.key = key;
    s.level = level;
    return s;
}

void TSaveAnswers::ask(const TSaveStop &question) const {
    // Levels are shown with the quantity decimals: a hair's difference is no new question.
    const auto it = agreed_.find(question.key);
    if (it == agreed_.end() || question.level < it->second - 1e-9)
        throw question;
}

namespace savetalk {

bool run(const std::function<void(const TSaveAnswers &)> &work, QString *focus) {
    TSaveAnswers answers;
    for (;;) {
        try {
            work(answers);
            return true;
        } catch (const TSaveStop &stop) {
            // The run's transaction is over: its guard rolled back while the stop was thrown.
            if (stop.question) {
                if (ui::ShowMess(stop.text, ui::mkQuestion) == 1) {
                    answers.agree(stop);
                    continue;
                }
                return false;
            }
            ui::ShowMess(stop.text, stop.kind);
            if (stop.after)
                stop.after();
            if (focus)
                *focus = stop.focus;
            return false;
        }
    }
}

} // namespace savetalk
