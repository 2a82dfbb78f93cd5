#pragma once

#include "platform/db/Connection.h"

#include <QString>

struct TDocumentDescription;

namespace db {
class DataSet;
}

// The save of one document, without a window: a fresh number when the proposed one was taken,
// the stamping of the number into the lines (dropping blank ones and, for issuing kinds, testing
// the stock), then the line batch and the header statement in one transaction.
class TDocumentSaver {
public:
    enum class Result { Saved, Refused, Failed };

    TDocumentSaver(const TDocumentDescription &description, db::DataSet &lines);

    // Header columns besides F_Code, F_Flag and F_OperFlag, in statement order; F_Amount and
    // F_TotalPrice are added from the lines.
    db::Params headerValues;
    // The number shown; the save may replace it (read it back after save()).
    QString number;
    // The depot whose stock the stamping tests, as shown in its box.
    QString stockDepotText;
    // Editing an existing document: its header row id.
    bool editing = false;
    qint64 editId = 0;

    // Runs the save. Refused: a stock test stopped it (its message was shown) and nothing was
    // written. Failed: the database refused; rolled back, the lines stay pending for a retry.
    Result save();
    QString errorText() const { return error_; }

    // The next free number of the member's kind for today.
    static QString nextNumber(const TDocumentDescription &description);
    // Stamps code into every line and drops the lines without goods; false when the stock test
    // refused (the lines stay stamped, nothing dropped after the refusal).
    bool stampLines(const QString &code);
    // The stock test of all lines: each goods once, with the sum of its lines in this document.
    bool checkNegativeStock(const QString &code);

private:
    void writeHeader(const QString &code);

    const TDocumentDescription &d;
    db::DataSet &lines_;
    QString error_;
};
