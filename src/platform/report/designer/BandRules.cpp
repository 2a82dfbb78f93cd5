/*
 * Decides, from the order of the bands already on a page, whether one more band of a kind fits and
 * at which index it goes. insertPosition holds all the rules and answers -1 for a refusal;
 * bandsThatFit asks it about each kind in turn. The helpers read structure from position alone, as
 * a header or footer band carries no mark saying whether it serves the master or the detail data.
 * Nothing here changes the page.
 */
#include "platform/report/designer/BandRules.h"

#include <algorithm>

namespace report::designer {

namespace {

int indexOf(const TemplatePage &p, BandType type, int from = 0) {
    for (int i = from; i < int(p.bands.size()); ++i)
        if (p.bands[size_t(i)].type == type)
            return i;
    return -1;
}

int countOf(const TemplatePage &p, BandType type) {
    return int(std::count_if(p.bands.begin(), p.bands.end(),
                             [type](const Band &b) { return b.type == type; }));
}

// The last band of the data part of the page (everything between the page header and the
// report summary), -1 when there is none.
int lastDataPart(const TemplatePage &p) {
    int last = -1;
    for (int i = 0; i < int(p.bands.size()); ++i) {
        const BandType t = p.bands[size_t(i)].type;
        if (t != BandType::ReportTitle && t != BandType::PageHeader &&
            t != BandType::ReportSummary && t != BandType::PageFooter)
            last = i;
    }
    return last;
}

// The first index after the leading title and page header.
int afterTop(const TemplatePage &p) {
    int i = 0;
    while (i < int(p.bands.size()) && (p.bands[size_t(i)].type == BandType::ReportTitle ||
                                       p.bands[size_t(i)].type == BandType::PageHeader))
        ++i;
    return i;
}

// Walks up from the data band, passing over group headers, and stops at the first other band. With
// Header, GroupHeader, MasterData the master has a header; a detail band right under MasterData
// has none.
bool hasHeaderBefore(const TemplatePage &p, int data) {
    for (int i = data - 1; i >= 0; --i) {
        const BandType t = p.bands[size_t(i)].type;
        if (t == BandType::Header)
            return true;
        if (t != BandType::GroupHeader)
            return false;
    }
    return false;
}

// The footer of the detail section stands right after the detail data band; the master's
// footer after the group footers at the end of the data part.
bool detailHasFooter(const TemplatePage &p, int detail) {
    return detail + 1 < int(p.bands.size()) && p.bands[size_t(detail) + 1].type == BandType::Footer;
}

// A footer directly under the detail band counts as the detail's, so the master needs one more
// than that. MasterData, DetailData, Footer gives 1 > 1, no master footer; MasterData, Footer
// gives 1 > 0, so there is one.
bool masterHasFooter(const TemplatePage &p, int detail) {
    const int footers = countOf(p, BandType::Footer);
    return footers > (detail >= 0 && detailHasFooter(p, detail) ? 1 : 0);
}

} // namespace

QString bandKindCaption(BandType type) {
    switch (type) {
    case BandType::ReportTitle:
        return QStringLiteral("报表标题");
    case BandType::PageHeader:
        return QStringLiteral("页眉");
    case BandType::Header:
        return QStringLiteral("数据头");
    case BandType::MasterData:
        return QStringLiteral("主数据");
    case BandType::DetailData:
        return QStringLiteral("明细数据");
    case BandType::GroupHeader:
        return QStringLiteral("分组头");
    case BandType::GroupFooter:
        return QStringLiteral("分组尾");
    case BandType::Footer:
        return QStringLiteral("数据尾");
    case BandType::ReportSummary:
        return QStringLiteral("报表合计");
    case BandType::PageFooter:
        return QStringLiteral("页脚");
    }
    return {};
}

int insertPosition(const TemplatePage &p, BandType type) {
    const int n = int(p.bands.size());
    const int master = indexOf(p, BandType::MasterData);
    const int detail = indexOf(p, BandType::DetailData);
    switch (type) {
    case BandType::ReportTitle:
        return countOf(p, type) ? -1 : 0;
    case BandType::PageHeader:
        return countOf(p, type) ? -1 : (indexOf(p, BandType::ReportTitle) == 0 ? 1 : 0);
    case BandType::PageFooter:
        return countOf(p, type) ? -1 : n;
    case BandType::ReportSummary: {
        if (countOf(p, type))
            return -1;
        const int footer = indexOf(p, BandType::PageFooter);
        return footer >= 0 ? footer : n;
    }
    case BandType::MasterData:
        if (master >= 0)
            return -1;
        // Without a data part lastDataPart gives -1, and afterTop decides: a page with just a
        // title and a page header yields max(0, 2) = 2.
        return std::max(lastDataPart(p) + 1, afterTop(p));
    case BandType::DetailData: {
        // A detail band needs a master to belong to, and the page takes one of them.
        if (master < 0 || detail >= 0)
            return -1;
        // Right after the master data band, before its group footers and its footer.
        return master + 1;
    }
    case BandType::Header: {
        // The master is served first, the detail second, so a second header goes to the detail
        // section.
        for (int data : {master, detail})
            if (data >= 0 && !hasHeaderBefore(p, data)) {
                // The column header stands above the group headers: with a group header at 2 and
                // the master at 3, the result is 2.
                int at = data;
                while (at > 0 && p.bands[size_t(at) - 1].type == BandType::GroupHeader)
                    --at;
                return at;
            }
        return -1;
    }
    case BandType::Footer:
        // Here the detail comes first: its footer is filled before the master's, which closes the
        // whole data part.
        if (detail >= 0 && !detailHasFooter(p, detail))
            return detail + 1;
        if (master >= 0 && !masterHasFooter(p, detail))
            return lastDataPart(p) + 1;
        return -1;
    case BandType::GroupHeader:
        // Inner groups go nearest to the data band.
        return master < 0 ? -1 : master;
    case BandType::GroupFooter: {
        // Each group footer needs a group header to pair with, so there can't be more footers than
        // headers.
        if (master < 0 || countOf(p, BandType::GroupFooter) >= countOf(p, BandType::GroupHeader))
            return -1;
        // Innermost first: right after the detail section (or the master data band).
        int at = master + 1;
        // With the master at 3, the detail at 4 and its footer at 5, the group footer goes to 6;
        // without a detail it goes to 4.
        if (detail >= 0)
            at = detailHasFooter(p, detail) ? detail + 2 : detail + 1;
        return at;
    }
    }
    return -1;
}

// Every kind is tested against the page as it stands, so a kind is listed exactly when
// insertPosition accepts it.
std::vector<BandType> bandsThatFit(const TemplatePage &page) {
    std::vector<BandType> out;
    for (BandType t :
         {BandType::ReportTitle, BandType::PageHeader, BandType::Header, BandType::MasterData,
          BandType::DetailData, BandType::GroupHeader, BandType::GroupFooter, BandType::Footer,
          BandType::ReportSummary, BandType::PageFooter})
        if (insertPosition(page, t) >= 0)
            out.push_back(t);
    return out;
}

} // namespace report::designer
