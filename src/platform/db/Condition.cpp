#include "platform/db/Condition.h"

#include "platform/db/Like.h"

#include <QDate>

#include <algorithm>

namespace db {

void Condition::add(const QString &fragment) {
    text_ += fragment;
}

QString Condition::nextParam(const QVariant &value) {
    const QString name = QStringLiteral("p%1").arg(++counter_);
    params_.emplace_back(name, value);
    return QLatin1Char(':') + name;
}

void Condition::bind(const QString &name, const QVariant &value) {
    params_.emplace_back(name, value);
}

QString Condition::comparison(const QString &column, Match match, const QString &text) {
    if (text.isEmpty())
        return {};
    if (match == Match::Equal)
        return QStringLiteral("%1 = %2").arg(column, nextParam(text));
    const QString pattern =
        likePattern(text, match == Match::Prefix ? LikeMatch::Prefix : LikeMatch::Contains);
    return QStringLiteral("%1 like %2").arg(column, nextParam(pattern)) + kLikeEscape;
}

void Condition::addValue(const QString &column, Match match, const QString &text) {
    if (text.isEmpty())
        return;
    // Without ASCII letters (whose case like ignores) containing the text is the plain search
    // for it, which instr does several times faster than like matches a pattern: a goods name
    // looked for in every line of the history.
    const bool caseless = std::none_of(
        text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 128 && ch.isLetter(); });
    if (match == Match::Contains && caseless)
        text_ += QStringLiteral("and instr(%1, %2) > 0 ").arg(column, nextParam(text));
    else
        text_ += QStringLiteral("and ") + comparison(column, match, text) + ' ';
}

void Condition::addDate(const QString &column, const QString &op, const QDate &date) {
    text_ += QStringLiteral("and %1 %2 %3 ")
                 .arg(column, op, nextParam(date.toString(QStringLiteral("yyyy-MM-dd"))));
}

void Condition::addGroup(const QString &prefix, const Condition &inner, const QString &suffix) {
    if (!inner.isEmpty())
        text_ += prefix + adopt(inner) + suffix;
}

QString Condition::adopt(const Condition &other) {
    // Renamed the last first, so that :p1 does not take the front of :p10.
    QString text = other.text_;
    for (int i = int(other.params_.size()) - 1; i >= 0; --i) {
        const QString &name = other.params_[size_t(i)].first;
        text.replace(QLatin1Char(':') + name, QStringLiteral(":#%1#").arg(i));
    }
    for (size_t i = 0; i < other.params_.size(); ++i)
        text.replace(QStringLiteral(":#%1#").arg(i), nextParam(other.params_[i].second));
    return text;
}

} // namespace db
