#pragma once

#include "platform/db/Connection.h"

#include <QString>

#include <functional>

struct TDocumentDescription;

namespace db {
class DataSet;
}

// The save of one document, without a window. Everything runs in one write transaction taken
// before the first read: the document's state, the number (drawn again when another workstation
// took it), the stock test, the stamping of the number into the lines (dropping blank ones), the
// line batch, the header statement and, for a document that moves goods, the cost its lines
// carry. Nothing is checked outside the transaction that writes.
class TDocumentSaver {
public:
    // Stale: the edited document was audited or deleted meanwhile; nothing was written.
    enum class Result { Saved, Refused, Stale, Failed };

    TDocumentSaver(const TDocumentDescription &description, db::DataSet &lines);

    // Header columns besides F_Code, F_Flag and F_OperFlag, in statement order; F_Amount and
    // F_TotalPrice are added from the lines.
    db::Params headerValues;
    // The number shown; the save may replace it (read it back after save()).
    QString number;
    // The depot whose stock the test uses, as shown in its box.
    QString stockDepotText;
    // Editing an existing document: its header row id.
    bool editing = false;
    qint64 editId = 0;
    // The member's own part of the save, inside the same transaction: checks after the stock
    // test (false refuses; the check has said why), and statements after the header.
    std::function<bool(const QString &code)> memberChecks;
    std::function<void(const QString &code)> memberStatements;

    // Runs the save. Refused: a stock test stopped it (its message was shown). Stale: see above.
    // Failed: the database refused. Whenever the result is not Saved everything is rolled back
    // and the lines stay pending for a retry.
    Result save();
    QString errorText() const { return error_; }

    // The next free number of the member's kind for today.
    static QString nextNumber(const TDocumentDescription &description);
    // Stamps code into every line and drops the blank ones.
    void stampLines(const QString &code);
    // The stock test of every goods whose lines together lower its stock (an issue, a negative
    // receipt quantity, a stocktaking shortfall), with the sum of its lines in this document
    // against the stock without the document's saved lines. False when refused.
    bool checkNegativeStock(const QString &code);
    // The stock test of one goods whose stock at the depot (as shown in its box) the document
    // numbered code changes by change: the book stock without the document's saved lines, as
    // shown with the quantity decimals, plus change. A shortage is refused or, where negative
    // stock is allowed, asked about; true when the save may go on.
    static bool stockAllows(const QString &depotText, const QString &goods, double change,
                            const QString &code);

private:
    bool documentStillOpen();
    void settleOpenLine();
    bool writeHeader(const QString &code);

    const TDocumentDescription &d;
    db::DataSet &lines_;
    QString error_;
};
