/*
 * Gives the template model its lookups: band types to and from their names, the data set a band
 * falls back on, page sizes by orientation, and bands and variables by name. Names match without
 * regard to case and the first match wins.
 */
#include "platform/report/ReportModel.h"

#include <array>

namespace report {

namespace {
struct BandName {
    BandType type;
    const char *name;
};
// These names are stored in template files, so changing one makes saved bands of that type
// unrecognised. A type missing here would be written with an empty name.
constexpr std::array<BandName, 10> bandNames{{
    {BandType::ReportTitle, "ReportTitle"},
    {BandType::PageHeader, "PageHeader"},
    {BandType::Header, "Header"},
    {BandType::MasterData, "MasterData"},
    {BandType::DetailData, "DetailData"},
    {BandType::GroupHeader, "GroupHeader"},
    {BandType::GroupFooter, "GroupFooter"},
    {BandType::Footer, "Footer"},
    {BandType::ReportSummary, "ReportSummary"},
    {BandType::PageFooter, "PageFooter"},
}};
} // namespace

QString bandTypeName(BandType type) {
    for (const auto &b : bandNames)
        if (b.type == type)
            return QString::fromLatin1(b.name);
    return {};
}

// out is left untouched when the name is unknown, so the caller keeps its default.
bool bandTypeFromName(const QString &name, BandType &out) {
    for (const auto &b : bandNames)
        if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0) {
            out = b.type;
            return true;
        }
    return false;
}

QString Band::boundDataSet() const {
    if (!dataSet.isEmpty())
        return dataSet;
    if (type == BandType::DetailData)
        return QStringLiteral("frxDD");
    return QStringLiteral("frxDM");
}

double TemplatePage::width() const {
    return orientation == Orientation::Landscape ? paperHeight : paperWidth;
}

double TemplatePage::height() const {
    return orientation == Orientation::Landscape ? paperWidth : paperHeight;
}

// The pointer is valid only until bands is changed.
Band *TemplatePage::findBand(const QString &name) {
    for (auto &b : bands)
        if (b.name.compare(name, Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// The cast is sound because the other overload only searches and changes nothing.
const Band *TemplatePage::findBand(const QString &name) const {
    return const_cast<TemplatePage *>(this)->findBand(name);
}

const Variable *Template::findVariable(const QString &name) const {
    for (const auto &v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

} // namespace report
