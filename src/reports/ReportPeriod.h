#pragma once

#include "core/Session.h"
#include "platform/db/Connection.h"

#include <QString>

// A report's period, both ends inclusive, as the statements compare them with the header's
// 'yyyy-mm-dd' F_MakeDate: an open end is the floor or ceiling date, so that every statement
// takes the two values alike, bound as :FromDate and :ToDate.
struct TReportPeriod {
    QString from = DateFloor;
    QString to = DateCeiling;

    // Neither end set: the whole history.
    bool whole() const { return from == DateFloor && to == DateCeiling; }
    // Adds :FromDate and :ToDate to params.
    void bind(db::Params &params) const {
        params.emplace_back(QStringLiteral("FromDate"), from);
        params.emplace_back(QStringLiteral("ToDate"), to);
    }
};
