#include "reports/ReportConditions.h"

#include <algorithm>

#include "core/Session.h"
#include "core/SessionLoad.h"

void TReportConditions::add(const QString &fragment) {
    text_ += fragment;
}

QString TReportConditions::nextParam(const QVariant &value) {
    const QString name = QStringLiteral("p%1").arg(++counter_);
    params_.emplace_back(name, value);
    return QLatin1Char(':') + name;
}

QString TReportConditions::comparison(const QString &column, TMatch match, const QString &value) {
    if (value.isEmpty())
        return {};
    switch (match) {
    case TMatch::Equal:
        return QStringLiteral("%1 = %2").arg(column, nextParam(value));
    case TMatch::Prefix:
        return QStringLiteral("%1 like %2").arg(column, nextParam(value + '%'));
    case TMatch::Contains:
        break;
    }
    return QStringLiteral("%1 like %2").arg(column, nextParam('%' + value + '%'));
}

void TReportConditions::addValue(const QString &column, TMatch match, const QString &value) {
    if (value.isEmpty())
        return;
    // Without wildcards and without ASCII letters (whose case like ignores) the pattern is the
    // plain search for the text, which instr does several times faster than like matches a
    // pattern: a goods name looked for in every line of the history.
    const bool plainText = std::none_of(value.begin(), value.end(), [](QChar ch) {
        return ch == u'%' || ch == u'_' || (ch.unicode() < 128 && ch.isLetter());
    });
    if (match == TMatch::Contains && plainText)
        text_ += QStringLiteral("and instr(%1, %2) > 0 ").arg(column, nextParam(value));
    else
        text_ += QStringLiteral("and ") + comparison(column, match, value) + ' ';
}

void TReportConditions::addDate(const QString &column, const QString &op, const QDate &date) {
    text_ += QStringLiteral("and %1 %2 %3 ").arg(column, op, dateLiteral(date));
}

void TReportConditions::addGroup(const QString &prefix, const TReportConditions &inner,
                                 const QString &suffix) {
    if (inner.isEmpty())
        return;
    // The inner parameters are renamed into this builder's sequence.
    QString text = inner.text_;
    for (int i = int(inner.params_.size()) - 1; i >= 0; --i) {
        const auto &[name, value] = inner.params_[size_t(i)];
        text.replace(QLatin1Char(':') + name, QStringLiteral(":#%1#").arg(i));
    }
    for (size_t i = 0; i < inner.params_.size(); ++i)
        text.replace(QStringLiteral(":#%1#").arg(i), nextParam(inner.params_[i].second));
    text_ += prefix + text + suffix;
}

QString dateLiteral(const QDate &date) {
    return QLatin1Char('\'') + date.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('\'');
}

QString depotRestrictionText(TDepotRestriction restriction) {
    const Session &s = session();
    switch (restriction) {
    case TDepotRestriction::None:
        return {};
    case TDepotRestriction::DepotFilter:
        return s.DepotFilter;
    case TDepotRestriction::MasterDepotFilterIfOwn:
        return s.OwnDepotsOnly == 1 ? s.MasterDepotFilter : QString();
    case TDepotRestriction::MasterDepotFilterAlways:
        return s.MasterDepotFilter;
    case TDepotRestriction::NotDepotFilter:
        return s.NotDepotFilter;
    }
    return {};
}

QString ownDepotCondition(const QString &column) {
    const Session &s = session();
    if (s.OwnDepotsOnly != 1)
        return {};
    const QString list = QuoteDepotList(ParseDepotList(s.OperDepotList));
    return QStringLiteral("((%1 in (%2))Or(%1 = '')or(%1 is Null))").arg(column, list);
}

QString filterValue(const TFilterControl &control, const QString &text) {
    // A control counts when its trimmed text is not empty, whichever text it then compares.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return control.trimmed ? trimmed : text;
}
