#pragma once

#include "platform/report/PageList.h"
#include "platform/report/ReportModel.h"

namespace report {

// The placed item of a template object where it stands in its band: its text (already
// evaluated) broken into the lines that fit, vertically aligned; a can-grow text takes the
// height its lines need. Layout and designer show objects alike through this.
PlacedItem placeObject(const ReportObject &o, const QString &text);

} // namespace report
