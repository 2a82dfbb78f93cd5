#pragma once

#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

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
    // Appends one line, assigning the values in the order given so that the form's own field
    // rules (line amount, cost amount) run as each is set; F_Code := currentCode() unless the
    // values name it; the line is posted.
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
    // Sets a header control by its name (cbeClient, cbbEmpName, edtOldCode, ceTotalPrice, …):
    // text boxes and combos take the text, number boxes the number, date pickers the date.
    // False when the form has no such control.
    virtual bool setHeaderValue(const QString &controlName, const QVariant &value) = 0;
    virtual QVariant headerValue(const QString &controlName) const = 0;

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
