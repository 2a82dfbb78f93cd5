/*
 * Turns the operator's session rights and the text of a filter control into pieces of a
 * statement's conditions. An empty string means there is nothing to add, so callers can append the
 * restriction text without a test.
 */
#include "reports/ReportConditions.h"

#include "core/Session.h"
#include "core/SessionLoad.h"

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
    // The outer brackets hold the three alternatives together when the text follows an "and". Both
    // arguments go in at once, so a "%1" inside the list stays untouched.
    return QStringLiteral("((%1 in (%2))Or(%1 = '')or(%1 is Null))").arg(column, list);
}

QString filterValue(const TFilterControl &control, const QString &text) {
    // A control counts when its trimmed text is not empty, whichever text it then compares.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    return control.trimmed ? trimmed : text;
}
