#include "reports/StockReportParts.h"

namespace stockreports {

std::vector<grid::GridColumn> customFieldColumns() {
    std::vector<grid::GridColumn> out;
    for (const char *f : {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5", "F_SZ1", "F_SZ2", "F_SZ3",
                          "F_RQ1", "F_RQ2", "F_RQ3"})
        out.emplace_back(QString::fromLatin1(f), QString::fromLatin1(f));
    return out;
}

grid::GridColumn textFooter(const QString &field, const QString &caption, const QString &text,
                            int width) {
    grid::GridColumn c(field, caption, width);
    c.footerType = grid::FooterType::Text;
    c.footerValue = text;
    return c;
}

grid::GridColumn sumFooter(const QString &field, const QString &caption, int width) {
    grid::GridColumn c(field, caption, width);
    c.footerType = grid::FooterType::Sum;
    return c;
}

} // namespace stockreports
