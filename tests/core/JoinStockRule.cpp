#include "JoinStockRule.h"

#include <QStringList>

namespace joinrule {

using namespace stock;

namespace {

// One reading of the stock-document lines: which lines (d = depotD, m = DepotM), the depot
// they count for, the factor their quantities are multiplied by, and the other side of the
// movement. A line whose role F_flag is NULL fails every role test, so only the transfer
// reading, which does not look at the role, still counts it.
struct LineSource {
    Source source;
    const char *condition;
    const char *depot;
    const char *dir;
    const char *counterparty;
};

const LineSource lineSources[] = {
    {srcLines, "d.F_flag <> 1 AND m.F_Flag NOT IN (12, 13)", "m.F_Depot", "m.F_OperFlag",
     "m.F_Client"},
    {srcMaterials, "d.F_flag <> 1 AND m.F_Flag IN (12, 13)", "m.F_Client", "m.F_OperFlag",
     "m.F_Depot"},
    {srcProducts, "d.F_flag = 1", "m.F_Depot", "-m.F_OperFlag", "m.F_Client"},
    {srcTransferOut, "m.F_Flag = 10", "m.F_Client", "-1", "m.F_Depot"},
};

// The amount term of a line: a transfer, an assembly and a disassembly move the cost they
// carry, every other kind brings in or takes out its amount.
const QString LineMoney =
    QStringLiteral("(CASE WHEN m.F_Flag IN (10, 12, 13) THEN d.F_CBprice ELSE d.F_TotalPrice END)");

QString depotFilter(const RuleOptions &o, const QString &depotColumn) {
    QStringList parts;
    if (o.oneDepot)
        parts << depotColumn + " = :Depot";
    if (!o.depotCondition.isEmpty())
        parts << "(" + QString(o.depotCondition).replace("{depot}", depotColumn) + ")";
    return parts.join(" AND ");
}

// Conditions shared by all line readings.
QStringList lineFilters(const RuleOptions &o) {
    QStringList parts;
    if (o.oneGoods)
        parts << "d.F_GoodCode = :GoodCode";
    if (!o.goodsCondition.isEmpty())
        parts << "(" + QString(o.goodsCondition).replace("{goods}", "d.F_GoodCode") + ")";
    if (o.excludeDoc)
        parts << "m.F_Code <> :ExcludeDoc";
    if (o.fromDate)
        parts << "m.F_MakeDate >= :FromDate";
    if (o.toDate)
        parts << "m.F_MakeDate <= :ToDate";
    if (!o.lineCondition.isEmpty())
        parts << "(" + o.lineCondition + ")";
    return parts;
}

// With one goods the goods index of the lines must drive the join: CROSS JOIN keeps depotD as
// the outer loop, so that a depot or date condition on the header never tempts the planner into
// walking every document of a depot.
QString linesFrom(const RuleOptions &o) {
    return QStringLiteral(" FROM depotD d %1 DepotM m ON m.F_Code = d.F_Code")
        .arg(o.oneGoods ? "CROSS JOIN" : "JOIN");
}

QString openingFrom(const RuleOptions &o) {
    return o.openingJoinsGoods
               ? QStringLiteral(" FROM t_begDept b LEFT JOIN t_goods g ON g.F_Code = b.F_GoodCode")
               : QStringLiteral(" FROM t_begDept b");
}

QStringList openingFilters(const RuleOptions &o) {
    QStringList parts;
    if (o.oneGoods)
        parts << "b.F_GoodCode = :GoodCode";
    if (!o.goodsCondition.isEmpty())
        parts << "(" + QString(o.goodsCondition).replace("{goods}", "b.F_GoodCode") + ")";
    const QString depot = depotFilter(o, "b.F_Depot");
    if (!depot.isEmpty())
        parts << depot;
    if (!o.openingCondition.isEmpty())
        parts << "(" + o.openingCondition + ")";
    return parts;
}

QString where(const QStringList &parts) {
    return parts.isEmpty() ? QString() : " WHERE " + parts.join(" AND ");
}

QString openingRows(const RuleOptions &o) {
    QString sql = "SELECT b.F_GoodCode AS GoodCode, b.F_Depot AS Depot, b.F_Amount AS Qty, "
                  "b.F_totalPrice AS Money, b.F_totalPrice AS Cost";
    if (o.detail)
        sql += QStringLiteral(", %1 AS Src, 1 AS Dir, NULL AS MakeDate, NULL AS EntryDate, "
                              "NULL AS DocCode, NULL AS Kind, NULL AS Counterparty, "
                              "NULL AS LineId")
                   .arg(unsigned(srcOpening));
    for (const ExtraColumn &c : o.extraColumns)
        sql += ", " + (c.openingExpr.isEmpty() ? QStringLiteral("NULL") : c.openingExpr) + " AS " +
               c.name;
    return sql + openingFrom(o) + where(openingFilters(o));
}

QString lineRows(const RuleOptions &o, const LineSource &s) {
    const QString dir = QString::fromLatin1(s.dir);
    QString sql = QStringLiteral("SELECT d.F_GoodCode AS GoodCode, %1 AS Depot, "
                                 "d.F_Amount * %2 AS Qty, %3 * %2 AS Money, "
                                 "d.F_CBprice * %2 AS Cost")
                      .arg(QString::fromLatin1(s.depot), "(" + dir + ")", LineMoney);
    if (o.detail)
        sql += QStringLiteral(", %1 AS Src, %2 AS Dir, m.F_MakeDate AS MakeDate, "
                              "m.F_Date AS EntryDate, m.F_Code AS DocCode, m.F_Flag AS Kind, "
                              "%3 AS Counterparty, d.F_ID AS LineId")
                   .arg(unsigned(s.source))
                   .arg(dir, QString::fromLatin1(s.counterparty));
    for (const ExtraColumn &c : o.extraColumns)
        sql += ", " + c.lineExpr + " AS " + c.name;
    QStringList parts{QString::fromLatin1(s.condition)};
    const QString depot = depotFilter(o, QString::fromLatin1(s.depot));
    if (!depot.isEmpty())
        parts << depot;
    parts << lineFilters(o);
    return sql + linesFrom(o) + where(parts);
}

} // namespace

QString rowsSql(const RuleOptions &options) {
    QStringList branches;
    if (options.sources & srcOpening)
        branches << openingRows(options);
    for (const LineSource &s : lineSources)
        if (options.sources & s.source)
            branches << lineRows(options, s);
    if (branches.isEmpty()) { // no source chosen: the same columns, no rows
        RuleOptions none = options;
        none.openingCondition = QStringLiteral("0");
        return openingRows(none);
    }
    return branches.join("\nUNION ALL\n");
}

QString totalsSql(const RuleOptions &options) {
    RuleOptions o = options;
    o.detail = false;
    o.extraColumns.clear();
    return "SELECT GoodCode, Depot, sum(Qty) AS Qty, sum(Money) AS Money, sum(Cost) AS Cost "
           "FROM (" +
           joinrule::rowsSql(o) + ") GROUP BY GoodCode COLLATE NOCASE, Depot COLLATE NOCASE";
}

// Every line is read once: its factor f is the sum of the factors of the readings it satisfies
// (a transfer inside one depot adds +1 and -1 and so counts 0), 0 when none. The compound keeps
// f a column of its own, so that it is worked out once per line, not once per total; lines that
// no depot condition can match are left out before the factor is worked out at all.
QString sumSql(const RuleOptions &options) {
    QStringList branches;
    if (options.sources & srcOpening)
        branches << "SELECT 1 AS f, b.F_Amount AS q, b.F_totalPrice AS a, b.F_totalPrice AS c" +
                        openingFrom(options) + where(openingFilters(options));
    QStringList terms, depotColumns, anyDepot;
    for (const LineSource &s : lineSources) {
        if (!(options.sources & s.source))
            continue;
        QString condition = QString::fromLatin1(s.condition);
        const QString depot = depotFilter(options, QString::fromLatin1(s.depot));
        if (!depot.isEmpty()) {
            condition += " AND " + depot;
            if (!depotColumns.contains(QString::fromLatin1(s.depot))) {
                depotColumns << QString::fromLatin1(s.depot);
                anyDepot << depot;
            }
        }
        terms << QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END")
                     .arg(condition, QString::fromLatin1(s.dir));
    }
    if (!terms.isEmpty()) {
        QStringList filters = lineFilters(options);
        if (!anyDepot.isEmpty())
            filters << "(" + anyDepot.join(" OR ") + ")";
        branches << "SELECT " + terms.join(" + ") + " AS f, d.F_Amount AS q, " + LineMoney +
                        " AS a, d.F_CBprice AS c" + linesFrom(options) + where(filters);
    }
    if (branches.isEmpty())
        return QStringLiteral("SELECT 0 AS Qty, 0 AS Money, 0 AS Cost");
    return "SELECT coalesce(sum(f * q), 0) AS Qty, coalesce(sum(f * a), 0) AS Money, "
           "coalesce(sum(f * c), 0) AS Cost FROM (" +
           branches.join("\nUNION ALL\n") + ")";
}

} // namespace joinrule
