#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>
#include <map>

struct TDocumentDescription;
class TSaveAnswers;

namespace db {
class DataSet;
}

// The save of one document, without a window. Each run is one write transaction taken before
// the first read: the document's state, the number (drawn again when another workstation took
// it), the member's checks, the stamping of the number into the lines (dropping blank ones),
// the line batch, the header statement, the cost the lines of a goods-moving document carry
// and, with everything written, the stock rule on every depot and goods the change lowers.
// Nothing is checked outside the transaction that writes, and nothing is said inside it: a
// refusal rolls back and is said afterwards; a question rolls back, is asked, and a yes runs
// the save again from the start.
class TDocumentSaver {
public:
    // Refused: a check stopped it (and said why) or the clerk answered no. Stale: the edited
    // document was audited or deleted meanwhile; nothing was written. Failed: the database
    // refused (error()).
    enum class Result { Saved, Refused, Stale, Failed };

    TDocumentSaver(const TDocumentDescription &description, db::DataSet &lines);

    // Header columns besides F_Code, F_Flag and F_OperFlag, in statement order; F_Amount and
    // F_TotalPrice are added from the lines.
    db::Params headerValues;
    // The number shown; the save may replace it (read it back after save()).
    QString number;
    // The number the window drew for the new document: any other number was typed, and the
    // clerk is told when a typed number is taken and replaced.
    QString drawnNumber;
    // What the lines were offered of other documents' remainders (the window's notes); the save
    // reads them again and refuses what another workstation took meanwhile.
    std::map<QString, double> *offered = nullptr;
    // Editing an existing document: its header row id.
    bool editing = false;
    qint64 editId = 0;
    // The member's own part of the save, inside the same transaction: checks before anything is
    // written (throwing TSaveStop refuses or asks), and statements after the header.
    std::function<void(const QString &code, const TSaveAnswers &answers)> memberChecks;
    std::function<void(const QString &code)> memberStatements;

    // Runs the save. Whenever the result is not Saved everything is rolled back and the lines
    // stay pending for a retry.
    Result save();
    const db::DbError &error() const { return error_; }
    // The box a refusal named (objectName), for the focus; empty when none.
    const QString &focus() const { return focus_; }
    // The number the clerk typed when another document had it: the document was saved under
    // number instead, and the clerk is to be told. Empty when none was replaced.
    const QString &replacedTypedNumber() const { return replacedTyped_; }

    // The next free number of the member's kind for today.
    static QString nextNumber(const TDocumentDescription &description);
    // Stamps code into every line and drops the blank ones.
    void stampLines(const QString &code);

private:
    void attempt(const TSaveAnswers &answers);
    // The number the document is saved under: an edited document keeps its own (and must still
    // be there unaudited); a new one takes the number shown unless it is blank or taken.
    QString claimNumber();
    void settleOpenLine();
    void checkMasterLists();
    bool writeHeader(const QString &code);

    const TDocumentDescription &d;
    db::DataSet &lines_;
    db::DbError error_{QString()};
    QString focus_;
    QString replacedTyped_; // a typed number found taken
};
