#pragma once

#include "trade/DocumentDescription.h"

enum class TDocKind;

// What every stock document that is not trade has in common: the kind's constants, a number box
// that takes typing for a new document, lines valued at their entered price (the cost is the
// amount), a question before a line is deleted, no hand-offs, and the data module's own print
// values. The members add their captions, boxes and names.
TDocumentDescription inventoryDescription(TDocKind kind);

// The second header box as the list of departments (cbbDept), which holds F_Client.
void setDepartmentBox(TDocumentDescription &d);

// The second header box as a second list of the depots the operator may use (cbbDept), which
// holds F_Client: a transfer's source depot, the materials depot of assembly and disassembly.
void setSecondDepotBox(TDocumentDescription &d);
