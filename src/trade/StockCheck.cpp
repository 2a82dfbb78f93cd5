#include "trade/StockCheck.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/NumberFormat.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "trade/SaveStop.h"

#include <QHash>

namespace stockcheck {

namespace {

// The quantity as the operator sees it: formatted with the quantity format and read back.
double shownQuantity(double value) {
    QString text = db::formatFloat(session().QtyFormat, value);
    text.remove(QLatin1Char(','));
    return text.toDouble();
}

// Depot and goods compare as their columns do, without regard to case.
QString keyOf(const Effect &e) {
    return e.depot.toCaseFolded() + QChar(0x1f) + e.goods.toCaseFolded();
}

} // namespace

std::vector<Effect> effectsOf(const QString &code) {
    std::vector<Effect> out;
    // In the order of the document's lines, so that the first shortage said is the first line's.
    db::Statement q(
        QStringLiteral("select F_Depot, F_GoodCode, sum(F_Qty) from StockMoveOfDocLines "
                       "where F_DocCode = :Code group by F_Depot COLLATE NOCASE, F_GoodCode "
                       "COLLATE NOCASE order by min(F_LineId), max(F_Src)"),
        {{QStringLiteral("Code"), code}});
    while (q.next())
        out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble()});
    return out;
}

void check(const QString &code, const std::vector<Effect> &before, const TSaveAnswers &answers) {
    const std::vector<Effect> after = effectsOf(code);
    QHash<QString, double> old;
    for (const Effect &e : before)
        old[keyOf(e)] += e.qty;
    std::vector<Effect> tested;
    QHash<QString, bool> seen;
    for (const Effect &e : after) {
        seen[keyOf(e)] = true;
        if (e.qty < old.value(keyOf(e)) - 1e-9)
            tested.push_back(e);
    }
    // What the document no longer moves at all: a deleted line, a depot changed, the document
    // itself deleted.
    for (const Effect &e : before)
        if (!seen.value(keyOf(e)) && e.qty > 1e-9) {
            seen[keyOf(e)] = true;
            tested.push_back({e.depot, e.goods, 0});
        }
    for (const Effect &e : tested) {
        const double s = shownQuantity(dmData->StockQty(e.depot, e.goods, code)) + e.qty;
        if (s >= 0)
            continue;
        const QString text =
            QStringLiteral("货品 \"%1\" 在仓库 \"%2\" 中已经不足，操作会造成库存为 \"%3\"")
                .arg(e.goods, e.depot, db::formatFloat(session().QtyFormat, s));
        if (!session().AllowNegativeStock)
            throw TSaveStop::refusal(text + QStringLiteral("，当前操作不能继续！"), ui::mkError);
        answers.ask(TSaveStop::ask(text + QStringLiteral("，当前操作继续吗？"),
                                   QStringLiteral("stock\x1f") + keyOf(e), s));
    }
}

} // namespace stockcheck
