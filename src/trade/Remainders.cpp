/*
 * Measures what a document's lines may still take from other documents, and stops a save when that
 * has shrunk below what they take. keyOf turns a line into a key, leftOf reads the present
 * remainder for it, note stores the first figure seen in TOffered, and check compares that figure
 * with a fresh reading. Settlement documents are measured in money (F_TotalPrice), goods documents
 * in quantity (F_Amount); settlesBy picks the branch in each step.
 */
#include "trade/Remainders.h"

#include "core/DocKinds.h"
#include "core/Session.h"
#include "core/Settlement.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "trade/DocumentDescription.h"
#include "trade/SaveStop.h"

#include <cmath>
#include <optional>

namespace remainders {

namespace {

// Joins document number and goods code in one key. A control character is not typed into codes, so
// the key splits again without doubt.
constexpr QChar kSeparator(0x1f);

// The documents a stock kind's lines take from, by F_JHcode: the order or processing document
// that owes the goods, and the kind whose lines give taken goods back (the returns of an
// order's goods).
struct Execution {
    TDocKind owed;
    std::optional<TDocKind> givenBack;
};

// Empty for a kind whose lines take no goods by F_JHcode. Returns are among them: they name the
// order too, but add to its remainder instead of drawing on it.
std::optional<Execution> executionOf(TDocKind taker) {
    switch (taker) {
    case TDocKind::dkPurchaseReceipt:
        return Execution{TDocKind::dkPurchaseOrder, TDocKind::dkPurchaseReturn};
    case TDocKind::dkSalesDelivery:
        return Execution{TDocKind::dkSalesOrder, TDocKind::dkSalesReturn};
    case TDocKind::dkOutsourceIn:
        return Execution{TDocKind::dkOutsourceOut, std::nullopt};
    case TDocKind::dkContractOut:
        return Execution{TDocKind::dkContractIn, std::nullopt};
    default:
        return std::nullopt;
    }
}

// by has a meaning only when this returns true. A description without a kind gives false.
bool settlesBy(const TDocumentDescription &d, settlement::TBy &by) {
    settlement::TSide side;
    return d.kind && settlement::settles(d.kind->kind, side, by);
}

// The sum of a column of one kind's lines answering ref for goods (the owing document's own
// lines when byNumber), without the lines of document exclude.
double sumOf(const DocKindInfo &kind, bool byNumber, const QString &ref, const QString &goods,
             const QString &exclude) {
    // The table names and the compared column go into the text because SQL cannot bind
    // identifiers; the values are bound. The coalesce turns the null sum of no rows into 0.
    return db::scalar(
               QStringLiteral("select coalesce(sum(d.F_Amount), 0) from %1 d join %2 m "
                              "on m.F_Code = d.F_Code where m.F_Flag = %3 and %4 = :Ref "
                              "and d.F_GoodCode = :Goods and m.F_Code <> :Exclude")
                   .arg(QString::fromLatin1(kind.lineTable()),
                        QString::fromLatin1(kind.headerTable()))
                   .arg(kind.flag)
                   .arg(byNumber ? QStringLiteral("m.F_Code") : QStringLiteral("d.F_JHcode")),
               {{"Ref", ref}, {"Goods", goods}, {"Exclude", exclude}})
        .toDouble();
}

[[noreturn]] void refuseMissing(const QString &ref) {
    throw TSaveStop::refusal(QStringLiteral("单据\"%1\"不存在或已被删除，不能保存！").arg(ref),
                             ui::mkWarning, QStringLiteral("DBGridEh1"));
}

} // namespace

// A settlement key is the bare document number, a goods key is number, separator, goods code. A
// goods line with either part blank has no key, so note and check pass over it.
QString keyOf(const TDocumentDescription &d, const db::DataSet &lines, int pos) {
    settlement::TBy by;
    if (settlesBy(d, by))
        return lines.valueAt(pos, "F_CGDcode").toString().trimmed();
    if (!d.kind || !executionOf(d.kind->kind))
        return QString();
    const QString ref = lines.valueAt(pos, "F_JHcode").toString().trimmed();
    const QString goods = lines.valueAt(pos, "F_GoodCode").toString().trimmed();
    if (ref.isEmpty() || goods.isEmpty())
        return QString();
    return ref + kSeparator + goods;
}

double leftOf(const TDocumentDescription &d, const QString &key, const QString &code) {
    settlement::TBy by;
    if (settlesBy(d, by)) {
        const settlement::TRemainder r = settlement::remainder(by, key, code);
        if (!r.exists)
            refuseMissing(key);
        return r.left;
    }
    // Dereferenced untested: the key must be a non-empty one from keyOf, which gives goods keys
    // only for kinds executionOf knows.
    const Execution e = *executionOf(d.kind->kind);
    const QString ref = key.section(kSeparator, 0, 0);
    const QString goods = key.section(kSeparator, 1);
    const DocKindInfo &owed = docKind(e.owed);
    // Asked first, since the sums of a missing document would be 0 and look like an order already
    // used up.
    if (!db::scalar(QStringLiteral("select 1 from %1 where F_Code = :Ref and F_Flag = %2")
                        .arg(QString::fromLatin1(owed.headerTable()))
                        .arg(owed.flag),
                    {{"Ref", ref}})
             .isValid())
        refuseMissing(ref);
    // With 100 ordered, 60 received on other documents and 10 returned, 50 is left. The document's
    // own saved lines stay out because the window's lines replace them.
    double left = sumOf(owed, true, ref, goods, code) - sumOf(*d.kind, false, ref, goods, code);
    if (e.givenBack)
        left += sumOf(docKind(*e.givenBack), false, ref, goods, code);
    return left;
}

void note(const TDocumentDescription &d, const db::DataSet &lines, int pos, const QString &code,
          TOffered &offered) {
    const QString key = keyOf(d, lines, pos);
    // The first figure stands: a second line with the same key shares it, and noting again must
    // not hide what was taken meanwhile.
    if (key.isEmpty() || offered.count(key))
        return;
    try {
        offered[key] = leftOf(d, key, code);
    } catch (const TSaveStop &) {
        // A number of no document: the save refuses it.
    } catch (const db::DbError &) {
        // Not noted: the save checks only what it knows was offered.
    }
}

void check(const TDocumentDescription &d, db::DataSet &lines, const QString &code,
           TOffered &offered) {
    settlement::TBy by;
    const bool money = settlesBy(d, by);
    const QString field = money ? QStringLiteral("F_TotalPrice") : QStringLiteral("F_Amount");
    std::map<QString, double> taken;
    // The map sorts by key; this list keeps line order, so the first line in trouble is the one
    // reported.
    std::vector<QString> order;
    for (int pos = 0; pos < lines.recordCount(); ++pos) {
        const QString key = keyOf(d, lines, pos);
        if (key.isEmpty())
            continue;
        if (!taken.count(key))
            order.push_back(key);
        taken[key] += lines.valueAt(pos, field).toDouble();
    }
    for (const QString &key : order) {
        // Read before the lookup below, so a line naming a missing document is refused even if its
        // key was never noted.
        const double left = leftOf(d, key, code);
        const auto was = offered.find(key);
        if (was == offered.end())
            continue;
        // Remainders of returns are negative: compare in the direction of what was offered.
        const double dir = was->second < 0 ? -1 : 1;
        // Passes if the remainder has not shrunk or the lines still fit in it. Offered 50 with 30
        // left now, lines taking 40 stop and lines taking 30 pass; for -50, -30 and -40 the sign
        // turns and the result is the same.
        if (left * dir >= was->second * dir - 1e-9 || taken[key] * dir <= left * dir + 1e-9)
            continue;
        const Session &s = session();
        const QString ref = key.section(kSeparator, 0, 0);
        const QString text =
            money ? QStringLiteral("%1 已被其他操作员结算，剩余 %2")
                        .arg(ref, db::formatFloat(s.AmountFormat, left))
                  : QStringLiteral("%1 中的货品 \"%2\" 已被其他操作员执行，剩余 %3")
                        .arg(ref, key.section(kSeparator, 1), db::formatFloat(s.QtyFormat, left));
        TSaveStop stop = TSaveStop::refusal(text, ui::mkWarning, QStringLiteral("DBGridEh1"));
        const double others = taken[key];
        // Called by savetalk::run once the message has been shown, long after this loop is gone:
        // the loop's values are copied, while d, lines and offered are references and must outlive
        // the throw.
        stop.after = [&d, &lines, &offered, key, left, field, others] {
            for (int pos = 0; pos < lines.recordCount(); ++pos)
                if (keyOf(d, lines, pos) == key) {
                    const double own = lines.valueAt(pos, field).toDouble();
                    lines.moveTo(pos);
                    lines.edit();
                    // Lines of 25 and 15 against 30 left: the first becomes 30 - (40 - 25) = 15,
                    // and both together take 30.
                    lines.setValue(field, left - (others - own));
                    lines.post();
                    break;
                }
            // Without this the next save would measure against the old offer.
            offered[key] = left;
        };
        throw stop;
    }
}

} // namespace remainders
