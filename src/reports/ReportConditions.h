#pragma once

#include "platform/db/Condition.h"
#include "reports/ReportDescription.h"

#include <QString>

// The session's depot restriction of that kind, as the fragment to append (empty for an
// operator who sees every depot).
QString depotRestrictionText(TDepotRestriction restriction);

// For an operator restricted to own depots, the condition that column names one of them or no
// depot at all: "((<column> in (…))Or(<column> = '')or(<column> is Null))". Empty otherwise.
QString ownDepotCondition(const QString &column);

// The value a filter control contributes: the trimmed or untrimmed text. Empty: none.
QString filterValue(const TFilterControl &control, const QString &text);
