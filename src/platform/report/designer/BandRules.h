#pragma once

#include "platform/report/ReportModel.h"

#include <QString>

#include <vector>

// Which bands a page can take and where each goes. The layout reads a page as: report title,
// page header, then the master section (its column header, group headers, master data, the
// detail section with its own header and footer, group footers, master footer), report summary
// and page footer. A new band is put where that reading expects it, so the operator cannot build
// a page that prints otherwise than it looks.
namespace report::designer {

// The caption of a band kind as the designer shows it ("主数据").
QString bandKindCaption(BandType type);
// The kinds, in the order the add menu offers them, that the page can take one more of.
std::vector<BandType> bandsThatFit(const TemplatePage &page);
// Where a band of that kind goes; -1 when the page cannot take it.
int insertPosition(const TemplatePage &page, BandType type);

} // namespace report::designer
