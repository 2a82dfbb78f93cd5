#pragma once

#include <QString>

// Goods codes: the automatic numbering of new goods, and what follows a goods record into the
// documents when its code or its descriptive columns change.

// A non-empty text of the digits 0-9 only.
bool IsAllDigits(const QString &text);

// The code after a last code: a code ending in four digits counts on in those four digits and
// keeps what stands before them (A0099 gives A0100, 9999 gives 0000); any other code, or none,
// gives "0001".
QString NextGoodsCodeAfter(const QString &lastCode);

// The automatic code of a new goods: the code after that of the goods inserted last (not the
// highest code), stepped on while a goods already has it, so it never draws a code in use.
// A database error shows the fixed message and counts from no code.
QString NextGoodsCode();

// The copied descriptive columns that document lines keep of their goods.
struct TGoodsCopies {
    QString name, category, spec, unit, origin;
};

// Inside the caller's transaction (errors reach the caller). A changed code replaces the old one
// in stock-document and order lines, opening stock and bills of materials (finished goods and
// components), so no row is left naming a code that no goods has.
void CarryGoodsCodeChange(const QString &oldCode, const QString &newCode);
// The goods' current name, category, spec, unit and origin into every stock-document and order
// line that carries the code.
void CascadeGoodsCopies(const QString &code, const TGoodsCopies &copies);
