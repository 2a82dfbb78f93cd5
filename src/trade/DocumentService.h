#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

struct TDocumentDescription;

// Delete, audit and un-audit of one document, without a window. Each runs in one write
// transaction that first finds the document still in the state the caller saw: another
// workstation may have audited, un-audited or deleted it meanwhile. The member's hooks run inside
// the same transaction, so their side effects stand or fall with the change itself. A document
// that another one refers to (a settlement line, an order's or issue's execution, a return)
// cannot be deleted or un-audited; a delete that would take stock below zero is refused or asked
// about as a save is. Refusals and questions are said after the transaction ended.
class TDocumentService {
public:
    // Stale: the document is gone or its audit state is no longer the one expected; nothing was
    // changed. Refused: a rule stopped it (and said why) or the clerk answered no. Failed: the
    // database refused; rolled back.
    enum class Result { Done, Stale, Refused, Failed };

    explicit TDocumentService(const TDocumentDescription &description);

    // The stored audit flag of the document of the member's kind numbered code; none when no such
    // document exists.
    std::optional<bool> auditState(const QString &code) const;

    // Deletes the unaudited document and its lines.
    Result remove(const QString &code);
    // Marks the unaudited document audited by auditor (on day, where the member records it).
    Result audit(const QString &code, const QString &auditor, const QDate &day);
    // Clears the audit of the audited document; the auditor column takes the operator who
    // reversed it (on day, where the member moves the document to it).
    Result unaudit(const QString &code, const QString &operatorName,
                   const QDate &day = QDate::currentDate());

    const db::DbError &error() const { return error_; }

    // The documents whose lines name the document numbered code: settlement lines, lines that
    // fulfil or return an order or answer a processing document, returns taken from it.
    static QStringList referrers(const QString &code);

private:
    template <class Work> Result run(Work work);
    // Throws the refusal naming the referring documents, with the verb of the change.
    static void refuseWhenReferred(const QString &code, const QString &change);

    const TDocumentDescription &d;
    db::DbError error_{QString()};
};
