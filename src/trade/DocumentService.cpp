#include "trade/DocumentService.h"

#include "platform/db/Statement.h"
#include "trade/DocumentDescription.h"

namespace {

// Thrown inside the transaction when the document is not in the expected state.
struct StaleDocument {};

} // namespace

TDocumentService::TDocumentService(const TDocumentDescription &description) : d(description) {}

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

template <class Work> TDocumentService::Result TDocumentService::run(Work work) {
    error_.clear();
    try {
        db::Transaction transaction;
        work();
        transaction.commit();
        return Result::Done;
    } catch (const StaleDocument &) {
        return Result::Stale;
    } catch (const db::DbError &e) {
        error_ = e.message();
        return Result::Failed;
    }
}

TDocumentService::Result TDocumentService::remove(const QString &code) {
    return run([&] {
        if (auditState(code) != false)
            throw StaleDocument{};
        if (d.hooks.beforeDelete)
            d.hooks.beforeDelete(code);
        db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code And F_Flag = %2")
                     .arg(d.headerTable)
                     .arg(d.flag),
                 {{"Code", code}});
        db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code").arg(d.lineTable),
                 {{"Code", code}});
    });
}

TDocumentService::Result TDocumentService::audit(const QString &code, const QString &auditor,
                                                 const QDate &day) {
    return run([&] {
        db::Params params{{"Auditer", auditor}, {"Code", code}};
        QString dateSet;
        if (d.auditWritesDate)
            dateSet += QStringLiteral(",F_AudDate = :Day");
        if (d.auditMovesEntryDay)
            dateSet += QStringLiteral(",F_Date = :Day");
        if (!dateSet.isEmpty())
            params.push_back({"Day", day.toString("yyyy-MM-dd")});
        const QString sql =
            QStringLiteral("update %1 Set F_Auditer = :Auditer,F_CheckFlag = 1%2 "
                           "Where F_Code = :Code And F_Flag = %3 And F_CheckFlag = 0")
                .arg(d.headerTable, dateSet)
                .arg(d.flag);
        if (db::exec(sql, params) != 1)
            throw StaleDocument{};
        if (d.hooks.afterAudit)
            d.hooks.afterAudit(code);
    });
}

TDocumentService::Result TDocumentService::unaudit(const QString &code, const QString &operatorName,
                                                   const QDate &day) {
    return run([&] {
        db::Params params{{"Auditer", operatorName}, {"Code", code}};
        QString sets;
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
            throw StaleDocument{};
    });
}
