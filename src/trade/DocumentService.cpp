/*
 * Deletes, audits and unaudits one stored document, identified by its number, with each change
 * made in a single transaction. The three operations hand their work to a common runner, which
 * turns the way that work ends into a result: done, refused, stale or failed. Inside the
 * transaction the document's audit state is tested first, so a document changed by another
 * workstation is reported as stale before anything is written. Deleting and unauditing also stop
 * when other documents refer to this one; auditing does not look for referrers.
 */
#include "trade/DocumentService.h"

#include "core/DocKinds.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "trade/DocumentDescription.h"
#include "trade/SaveStop.h"
#include "trade/StockCheck.h"

namespace {

// Thrown inside the transaction when the document is not in the expected state.
struct ChangedElsewhere {};

// A refusal names at most this many referring documents.
constexpr int kNamedReferrers = 10;

} // namespace

TDocumentService::TDocumentService(const TDocumentDescription &description) : d(description) {}

// Empty when no header has this number and flag, which keeps a deleted document distinct from an
// unaudited one, whose state is false.
std::optional<bool> TDocumentService::auditState(const QString &code) const {
    db::Statement s(
        QStringLiteral("Select F_CheckFlag From %1 Where F_Code = :Code And F_Flag = %2")
            .arg(d.headerTable)
            .arg(d.flag),
        {{"Code", code}});
    if (!s.next())
        return std::nullopt;
    return s.value(0).toBool();
}

QStringList TDocumentService::referrers(const QString &code) {
    // Only lines whose own document exists refer: lines left without a header belong to no one.
    // A return names the receipt or delivery it gives back in F_OLDcode.
    QStringList out;
    // Plain union, not union all, so a document that refers through several lines is listed once.
    // The two depotD branches leave out the document itself, which would otherwise block its own
    // change.
    db::Statement q(
        QStringLiteral(
            "select m.F_Code from cashPayD d join cashPayM m on m.F_Code = d.F_Code "
            "where d.F_CGDCode = :Code "
            "union select m.F_code from KPdepotD d join KPdepotM m on m.F_code = d.F_code "
            "where d.F_CGDcode = :Code "
            "union select m.F_Code from depotD d join DepotM m on m.F_Code = d.F_Code "
            "where d.F_JHcode = :Code and m.F_Code <> :Code "
            "union select m.F_Code from depotD d join DepotM m on m.F_Code = d.F_Code "
            "where d.F_OLDcode = :Code and d.F_OLDcode > '' and m.F_Code <> :Code "
            "order by 1"),
        {{"Code", code}});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

void TDocumentService::refuseWhenReferred(const QString &code, const QString &change) {
    const QStringList by = referrers(code);
    if (by.isEmpty())
        return;
    QString names = by.mid(0, kNamedReferrers).join(QStringLiteral("、"));
    // With 12 referrers the message names the first ten and then gives the total, 12; with exactly
    // ten it names them all and adds no total.
    if (by.size() > kNamedReferrers)
        names += QStringLiteral(" 等 %1 张单据").arg(by.size());
    throw TSaveStop::refusal(
        QStringLiteral("此单据已被以下单据引用，不能%1：%2").arg(change, names), ui::mkWarning);
}

// The work must build its state afresh on each call, because a question answered with yes runs it
// again in a new transaction. An exception leaves before the commit, so nothing the work wrote is
// kept.
template <class Work> TDocumentService::Result TDocumentService::run(Work work) {
    error_ = db::DbError(QString());
    try {
        const bool done = savetalk::run([&](const TSaveAnswers &answers) {
            db::Transaction transaction;
            work(answers);
            transaction.commit();
        });
        return done ? Result::Done : Result::Refused;
    } catch (const ChangedElsewhere &) {
        return Result::Stale;
    } catch (const db::DbError &e) {
        error_ = e;
        return Result::Failed;
    }
}

TDocumentService::Result TDocumentService::remove(const QString &code) {
    return run([&](const TSaveAnswers &answers) {
        // Comparing the optional with false also catches the empty state: a missing document and
        // an audited one both differ from false and end as Stale.
        if (auditState(code) != false)
            throw ChangedElsewhere{};
        refuseWhenReferred(code, QStringLiteral("删除"));
        if (d.hooks.beforeDelete)
            d.hooks.beforeDelete(code);
        const bool movesStock = d.kind && d.kind->movesStock();
        // Read before the deletes, since the lines these effects come from are gone by the time
        // the stock check compares against them.
        const std::vector<stockcheck::Effect> before =
            movesStock ? stockcheck::effectsOf(code) : std::vector<stockcheck::Effect>{};
        db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code And F_Flag = %2")
                     .arg(d.headerTable)
                     .arg(d.flag),
                 {{"Code", code}});
        db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code").arg(d.lineTable),
                 {{"Code", code}});
        if (movesStock)
            stockcheck::check(code, before, answers);
    });
}

TDocumentService::Result TDocumentService::audit(const QString &code, const QString &auditor,
                                                 const QDate &day) {
    return run([&](const TSaveAnswers &) {
        db::Params params{{"Auditer", auditor}, {"Code", code}};
        QString dateSet;
        if (d.auditWritesDate)
            dateSet += QStringLiteral(",F_AudDate = :Day");
        if (d.auditMovesEntryDay || d.auditStampsEntryDay)
            dateSet += QStringLiteral(",F_Date = :Day");
        // Day is bound only when the statement mentions it. With both date columns wanted, the Set
        // list ends in ",F_AudDate = :Day,F_Date = :Day" and the one value serves both.
        if (!dateSet.isEmpty())
            params.push_back({"Day", day.toString("yyyy-MM-dd")});
        const QString sql =
            QStringLiteral("update %1 Set F_Auditer = :Auditer,F_CheckFlag = 1%2 "
                           "Where F_Code = :Code And F_Flag = %3 And F_CheckFlag = 0")
                .arg(d.headerTable, dateSet)
                .arg(d.flag);
        // The F_CheckFlag = 0 condition makes the update its own state test: a missing or already
        // audited document changes no row.
        if (db::exec(sql, params) != 1)
            throw ChangedElsewhere{};
        // Runs before the commit, so an exception from the hook undoes the audit too.
        if (d.hooks.afterAudit)
            d.hooks.afterAudit(code);
    });
}

TDocumentService::Result TDocumentService::unaudit(const QString &code, const QString &operatorName,
                                                   const QDate &day) {
    return run([&](const TSaveAnswers &) {
        // Tested ahead of the referrers, so a document already unaudited or deleted is reported as
        // Stale and not as refused.
        if (auditState(code) != true)
            throw ChangedElsewhere{};
        refuseWhenReferred(code, QStringLiteral("反审核"));
        db::Params params{{"Auditer", d.unauditClearsAuditor ? QString("") : operatorName},
                          {"Code", code}};
        QString sets;
        // COALESCE is needed because joining text to a null F_Mem would give null and lose the
        // mark.
        if (d.unauditAppendsMem)
            sets += QStringLiteral(",F_Mem = COALESCE(F_Mem,'') || '反审'");
        if (d.auditMovesEntryDay) {
            sets += QStringLiteral(",F_Date = :Day");
            params.push_back({"Day", day.toString("yyyy-MM-dd")});
        }
        const QString sql =
            QStringLiteral("update %1 Set F_Auditer = :Auditer,F_CheckFlag = 0%2 "
                           "Where F_Code = :Code And F_Flag = %3 And F_CheckFlag = 1")
                .arg(d.headerTable, sets)
                .arg(d.flag);
        if (db::exec(sql, params) != 1)
            throw ChangedElsewhere{};
    });
}
