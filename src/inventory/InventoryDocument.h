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
