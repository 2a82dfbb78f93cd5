/*
 * Builds the SQL fragments and parameter lists that stock report statements are put together from.
 * One list of filters becomes two parallel conditions, for document lines and for opening rows;
 * one list of figures becomes column names with matching value expressions, which figureSums turns
 * into aggregates. paramsIn then cuts a shared parameter set down to what one finished statement
 * names.
 */
#include "reports/StockReportParts.h"

#include "core/StockRule.h"
#include "reports/ReportConditions.h"

#include <QRegularExpression>
#include <QStringList>

namespace stockreports {

std::vector<grid::GridColumn> customFieldColumns() {
    std::vector<grid::GridColumn> out;
    for (const char *f : {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5", "F_SZ1", "F_SZ2", "F_SZ3",
                          "F_RQ1", "F_RQ2", "F_RQ3"})
        out.emplace_back(QString::fromLatin1(f), QString::fromLatin1(f));
    return out;
}

void applyGoodsFilters(stock::RuleOptions &options, db::Condition &c,
                       const std::vector<GoodsFilter> &filters,
                       const std::function<QString(const QString &control)> &text) {
    // The neutral first term keeps both conditions valid with no filter filled in and lets callers
    // append further " and ..." terms.
    QStringList lines{QStringLiteral("1=1")}, opening{QStringLiteral("1=1")};
    for (const GoodsFilter &f : filters) {
        const QString p = c.comparison(f.lineColumn, f.match, text(f.control));
        if (p.isEmpty())
            continue;
        lines << p;
        // Relies on the comparison starting with lineColumn: cutting the 8 characters of
        // "d.F_Type" leaves operator and parameter to follow "g.F_Type", so both conditions share
        // one bound value.
        opening << f.openingColumn + p.mid(f.lineColumn.size());
    }
    // The goods master is joined to the opening rows only for a condition on it: a join per
    // movement costs a lookup each.
    options.openingJoinsGoods = opening.size() > 1;
    options.lineCondition = lines.join(QStringLiteral(" and "));
    options.openingCondition = opening.join(QStringLiteral(" and "));
}

void figureValues(const std::vector<FigureColumns> &figures, QStringList &columns,
                  QStringList &values, const QString &money) {
    for (const FigureColumns &f : figures) {
        columns << f.quantity << f.cost << f.money;
        // Callers index the result by threes, so the order quantity, cost, money must stay. A
        // factor of -1 shows an issue stored as -5 as 5.
        for (const QString &value : {QStringLiteral("Qty"), QStringLiteral("Cost"), money})
            values << QStringLiteral("case when (%1) then %2 * %3 else 0 end")
                          .arg(f.rows, value)
                          .arg(f.factor);
    }
}

void figureSums(const std::vector<FigureColumns> &figures, QStringList &columns, QStringList &sums,
                const QString &money) {
    figureValues(figures, columns, sums, money);
    // Wraps every entry, so sums must come in empty.
    for (QString &value : sums)
        value = "sum(" + value + ")";
}

db::Params paramsIn(const QString &sql, const db::Params &params) {
    db::Params out;
    for (const auto &[name, value] : params) {
        // The word boundary keeps a parameter From from matching inside :FromDate.
        const QRegularExpression named(QLatin1Char(':') + QRegularExpression::escape(name) +
                                           QStringLiteral("\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
        if (named.match(sql).hasMatch())
            out.emplace_back(name, value);
    }
    return out;
}

} // namespace stockreports
