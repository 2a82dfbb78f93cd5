#pragma once

#include "trade/DocumentDescription.h"
#include "trade/LinePickerForm.h"

enum class TDocKind;

// What the four processing documents (materials out to a processor and goods back, a client's
// materials in and the processed goods back to the client) have in common: a delivery date,
// the partner and depot required with one pair of messages, lines valued at the agreed price in
// currency with their cost fixed at the depot's unit cost when the quantity is entered, a
// question before a line is deleted, and an un-audit that leaves the memo alone.
TDocumentDescription processingDescription(TDocKind kind);

namespace handoffs {
// The follow-up document of an audited processing document (the receipt of an issue, the
// delivery of a client's materials) in the window of action opens: the header first, so that
// each line is costed at the follow-up's depot, then every line naming this document in F_JHcode.
TDocumentDescription::MemberAction followUp(const QString &name, const QString &caption, int key,
                                            int opens);
} // namespace handoffs

// The outstanding-line picker of a processing document: per owing document (of flag owedFlag)
// and goods, what was sent less what documents of flag takenFlag naming it brought back. With
// byDescription a taking line whose copied name, category, specification or unit differs forms a
// row of its own, and the goods' origin is not carried to the picked line.
TLinePickerDescription processingPicker(const QString &formName, const QString &caption,
                                        int owedFlag, int takenFlag, const QString &gridKey,
                                        bool byDescription);
