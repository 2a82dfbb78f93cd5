#include "core/StockRule.h"

#include <QRegularExpression>
#include <QStringList>

namespace stock {

namespace {

bool names(const QString &text, char alias) {
    const QRegularExpression re(QStringLiteral("\\b%1\\.").arg(QLatin1Char(alias)));
    return re.match(text).hasMatch();
}

bool hasOpening(const RuleOptions &o) {
    return o.sources & srcOpening;
}

bool hasLines(const RuleOptions &o) {
    return o.sources & srcDocuments;
}

// Everything the caller wrote for the kinds of rows the options read, to see which tables it
// names: an opening condition joins nothing to a run over the lines alone.
QString callerText(const RuleOptions &o) {
    QString text;
    if (hasLines(o))
        text += o.lineCondition;
    if (hasOpening(o))
        text += ' ' + o.openingCondition;
    for (const ExtraColumn &c : o.extraColumns)
        text += ' ' + (hasLines(o) ? c.lineExpr : QString()) + ' ' +
                (hasOpening(o) ? c.openingExpr : QString());
    return text;
}

// F_ID of a movement is the line's F_ID x 4 + its reading, or minus the opening row's F_ID.
QString from(const RuleOptions &o) {
    // The order is forced: left to itself the engine reads every movement and looks up its
    // line and header, several times what reading the headers and their lines' index takes.
    if (o.byDocument)
        return QStringLiteral(" FROM DepotM m CROSS JOIN depotD d ON d.F_Code = m.F_Code CROSS "
                              "JOIN StockMove s ON s.F_ID BETWEEN d.F_ID * 4 AND d.F_ID * 4 + 3");
    const QString text = callerText(o);
    QString sql = QStringLiteral(" FROM StockMove s");
    if (names(text, 'd'))
        sql += QStringLiteral(" LEFT JOIN depotD d ON d.F_ID = s.F_ID / 4");
    if (names(text, 'm'))
        sql += QStringLiteral(" LEFT JOIN DepotM m ON m.F_Code = s.F_DocCode");
    const bool goods = (o.openingJoinsGoods && hasOpening(o)) || names(text, 'g');
    if (goods || names(text, 'b'))
        sql += QStringLiteral(" LEFT JOIN t_begDept b ON b.F_ID = -s.F_ID");
    if (goods)
        sql += QStringLiteral(" LEFT JOIN t_goods g ON g.F_Code = b.F_GoodCode");
    return sql;
}

// A condition that differs between opening rows and line rows; empty means none.
QString bySource(const RuleOptions &o, const QString &opening, const QString &lines) {
    if (opening.isEmpty() && lines.isEmpty())
        return QString();
    if (!hasOpening(o))
        return lines;
    if (!hasLines(o))
        return opening;
    const QString openingPart =
        opening.isEmpty() ? QStringLiteral("s.F_Src = 1") : "s.F_Src = 1 AND (" + opening + ")";
    const QString linePart =
        lines.isEmpty() ? QStringLiteral("s.F_Src <> 1") : "s.F_Src <> 1 AND (" + lines + ")";
    return "(" + openingPart + " OR " + linePart + ")";
}

QString where(const RuleOptions &o) {
    QStringList parts;
    if (o.sources != srcAll) {
        QStringList sources;
        for (unsigned bit = srcOpening; bit <= srcTransferOut; bit <<= 1)
            if (o.sources & bit)
                sources << QString::number(bit);
        parts << (sources.isEmpty() ? QStringLiteral("0")
                                    : "s.F_Src IN (" + sources.join(", ") + ")");
    }
    if (o.oneGoods)
        parts << QStringLiteral("s.F_GoodCode = :GoodCode");
    if (o.oneDepot)
        parts << QStringLiteral("s.F_Depot = :Depot");
    if (!o.depotCondition.isEmpty())
        parts << "(" + QString(o.depotCondition).replace("{depot}", "s.F_Depot") + ")";
    if (!o.goodsCondition.isEmpty())
        parts << "(" + QString(o.goodsCondition).replace("{goods}", "s.F_GoodCode") + ")";
    // IS NOT keeps the opening rows, which have no number, in one comparison per row: a goods'
    // stock compares every one of its movements.
    if (o.excludeDoc)
        parts << QStringLiteral("s.F_DocCode IS NOT :ExcludeDoc");
    QStringList lineParts;
    // A movement's date is its header's, whose index finds a period's headers.
    const QString date =
        o.byDocument ? QStringLiteral("m.F_MakeDate") : QStringLiteral("s.F_MakeDate");
    if (o.fromDate)
        lineParts << date + " >= :FromDate";
    if (o.toDate)
        lineParts << date + " <= :ToDate";
    if (!o.lineCondition.isEmpty())
        lineParts << "(" + o.lineCondition + ")";
    const QString perSource = bySource(o, o.openingCondition, lineParts.join(" AND "));
    if (!perSource.isEmpty())
        parts << perSource;
    return parts.isEmpty() ? QString() : " WHERE " + parts.join(" AND ");
}

QString extraColumn(const RuleOptions &o, const ExtraColumn &c) {
    const QString opening = c.openingExpr.isEmpty() ? QStringLiteral("NULL") : c.openingExpr;
    QString expr;
    // A column read alike from both kinds of rows stays a plain column, which an index can order.
    if (!hasOpening(o) || opening == c.lineExpr)
        expr = c.lineExpr;
    else if (!hasLines(o))
        expr = opening;
    else
        expr = QStringLiteral("CASE WHEN s.F_Src = 1 THEN %1 ELSE %2 END").arg(opening, c.lineExpr);
    return ", " + expr + " AS " + c.name;
}

// Reading by document reaches no opening row.
RuleOptions documentsOnly(const RuleOptions &options) {
    RuleOptions o = options;
    if (o.byDocument)
        o.sources &= srcDocuments;
    return o;
}

} // namespace

QString rowsSql(const RuleOptions &rule) {
    const RuleOptions options = documentsOnly(rule);
    QString sql = QStringLiteral("SELECT s.F_GoodCode AS GoodCode, s.F_Depot AS Depot, "
                                 "s.F_Qty AS Qty, s.F_Money AS Money, s.F_Cost AS Cost");
    // The kind, entry date and other side of a line's movement are its header's; the reading
    // (F_ID modulo 4) says which of the header's depots is the other side.
    const QString h = options.byDocument ? QStringLiteral("m") : QStringLiteral("dh");
    if (options.detail)
        sql += QStringLiteral(", s.F_Src AS Src, s.F_Dir AS Dir, s.F_MakeDate AS MakeDate, "
                              "%1.F_Date AS EntryDate, s.F_DocCode AS DocCode, %1.F_Flag AS Kind, "
                              "CASE WHEN s.F_ID < 0 THEN NULL WHEN s.F_ID % 4 IN (0, 2) THEN "
                              "%1.F_Client ELSE %1.F_Depot END AS Counterparty, "
                              "CASE WHEN s.F_ID < 0 THEN NULL ELSE s.F_ID / 4 END AS LineId")
                   .arg(h);
    for (const ExtraColumn &c : options.extraColumns)
        sql += extraColumn(options, c);
    const QString header = options.detail && !options.byDocument
                               ? QStringLiteral(" LEFT JOIN DepotM dh ON dh.F_Code = s.F_DocCode")
                               : QString();
    return sql + from(options) + header + where(options);
}

QString totalsSql(const RuleOptions &options) {
    RuleOptions o = documentsOnly(options);
    o.detail = false;
    o.extraColumns.clear();
    return "SELECT s.F_GoodCode AS GoodCode, s.F_Depot AS Depot, sum(s.F_Qty) AS Qty, "
           "sum(s.F_Money) AS Money, sum(s.F_Cost) AS Cost" +
           from(o) + where(o) +
           " GROUP BY s.F_GoodCode, s.F_Depot ORDER BY s.F_GoodCode, s.F_Depot";
}

namespace {

QString sumsOver(const RuleOptions &options, const QString &sums) {
    RuleOptions o = documentsOnly(options);
    o.detail = false;
    o.extraColumns.clear();
    return "SELECT " + sums + from(o) + where(o);
}

} // namespace

QString sumSql(const RuleOptions &options) {
    return sumsOver(options, QStringLiteral("coalesce(sum(s.F_Qty), 0) AS Qty, "
                                            "coalesce(sum(s.F_Money), 0) AS Money, "
                                            "coalesce(sum(s.F_Cost), 0) AS Cost"));
}

QString qtySql(const RuleOptions &options) {
    return sumsOver(options, QStringLiteral("coalesce(sum(s.F_Qty), 0) AS Qty"));
}

} // namespace stock
