#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

// The header values other windows write into a document or read from it, by meaning: each
// member binds them to its own boxes (an invoice's partner box is not a receipt's, and an
// assembly's product quantity is not the barcode quantity).
enum class THeaderField {
    MakeDate,
    Depot,
    Partner,
    Employee,
    PaperNumber, // the number of the paper source document
    Memo,
    TotalAmount,   // the document's total as shown
    SettledAmount, // the amount paid, received or invoiced
    Account,       // the money account paid from or into
    DeliveryDate,  // the day goods are due back (processing documents)
    // The product of an assembly or disassembly.
    ProductCode,
    ProductName,
    ProductType,
    ProductUnit,
    ProductSpec,
    ProductAddress,
    ProductPrice,
    ProductQuantity,
    BomCode,      // the bill of materials the product is made from
    ProductText1, // the product's five custom texts, three numbers and three dates, in order
    ProductNumber1 = ProductText1 + 5,
    ProductDate1 = ProductNumber1 + 3,
};

// The i-th (from 0) of the product's custom texts, numbers or dates.
inline THeaderField productText(int i) {
    return THeaderField(int(THeaderField::ProductText1) + i);
}
inline THeaderField productNumber(int i) {
    return THeaderField(int(THeaderField::ProductNumber1) + i);
}
inline THeaderField productDate(int i) {
    return THeaderField(int(THeaderField::ProductDate1) + i);
}

namespace db {
class DataSet;
}

// What other windows may do to a document-entry form: the goods and line pickers and the Excel
// import append lines, hand-offs start a new document and fill its header, report windows open it
// at a document. They go through this surface and never poke the form's controls, so the layers
// below trade can write into documents without knowing the trade layer.
class IDocumentSurface {
public:
    virtual ~IDocumentSurface() = default;

    // The form itself (owner for pickers, placement of dialogs).
    virtual QWidget *surfaceWidget() = 0;

    // ---- lines ------------------------------------------------------------------------------
    // The lines of the document on screen (QryDetail): open and, in the edit state, editable.
    // A line appended directly should get F_Code := currentCode(); the save stamps the final
    // number into every line anyway.
    virtual db::DataSet &detailLines() = 0;
    // Puts the lines on the line the next entry fills, in edit: the line the operator stands on
    // when it is empty, else the empty line that ends the document, else a new line at the end.
    // Lines so keep the order they are entered in, without empty lines left between them.
    virtual void moveToEntryLine() = 0;
    // Fills the entry line (moveToEntryLine), assigning the values in the order given so that the
    // form's own field rules (line amount, cost amount) run as each is set; F_Code :=
    // currentCode() unless the values name it; the line is posted.
    virtual void appendLine(const db::Params &values) = 0;
    // The number whose lines detailLines() holds (a new document: the number drawn for it).
    virtual QString currentCode() const = 0;

    // ---- header -----------------------------------------------------------------------------
    // The document number as shown, trimmed.
    virtual QString documentNumber() const = 0;
    // The depot box's text as shown (callers trim where their rule says so).
    virtual QString depotText() const = 0;
    // The partner box's text, trimmed.
    virtual QString partnerName() const = 0;
    // True while a document is being entered or edited.
    virtual bool inEditState() const = 0;
    // Sets the member's box of a header field: text boxes and combos take the text, number boxes
    // the number, date pickers the date. False when the member has no box for the field.
    virtual bool setHeaderValue(THeaderField field, const QVariant &value) = 0;
    // Invalid when the member has no box for the field.
    virtual QVariant headerValue(THeaderField field) const = 0;

    // ---- whole documents ----------------------------------------------------------------------
    // Starts a new document as a click on 新增 does: fresh number, cleared header, edit state,
    // one empty line. When the form holds unsaved changes the operator is asked first; false
    // when the operator keeps them (nothing changes) or no number is left for today.
    virtual bool startNewDocument() = 0;
    // Lists the documents entered on day and shows the one numbered code (the first of the day
    // when it is not there). Reloads also when day is the day already shown. A document being
    // entered is given up first, after asking when it holds changes; false when the operator
    // keeps it.
    virtual bool openAtDocument(const QString &code, const QDate &day) = 0;
};
