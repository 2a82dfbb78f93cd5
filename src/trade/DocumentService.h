#pragma once

#include <QDate>
#include <QString>

#include <optional>

struct TDocumentDescription;

// Delete, audit and un-audit of one document, without a window. Each runs in one write
// transaction that first finds the document still in the state the caller saw: another
// workstation may have audited, un-audited or deleted it meanwhile. The member's hooks run inside
// the same transaction, so their side effects stand or fall with the change itself.
class TDocumentService {
public:
    // Stale: the document is gone or its audit state is no longer the one expected; nothing was
    // changed. Failed: the database refused; rolled back.
    enum class Result { Done, Stale, Failed };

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

    QString errorText() const { return error_; }

private:
    template <class Work> Result run(Work work);

    const TDocumentDescription &d;
    QString error_;
};
