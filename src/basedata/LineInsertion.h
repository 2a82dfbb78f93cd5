#pragma once

#include "core/PickMode.h"

#include <QString>

class IDocumentSurface;
struct DocKindInfo;
struct TKindLineRules;
namespace db {
class DataSet;
}

// How goods reach the lines of a document, typed, scanned or picked, and how the goods picker
// writes into the window that opened it. A document pick mode is the kind's own (core's kind
// table); the others fill the component rows of a bill of materials or the product header of an
// assembly or disassembly.
// Nothing reaches the database here: the target keeps the lines in its own batch data set until
// it saves.
namespace LineInsertion {

// Where the picked goods go: a document form (document modes and the product modes), or the
// components of the bill of materials being edited (BomComponent).
struct Target {
    IDocumentSurface *document = nullptr;
    db::DataSet *bomComponents = nullptr;
    QString bomCode; // the number of the bill being edited
};

// The modes that append a line to a document's lines.
bool isDocumentMode(TPickMode pickMode);
// The modes this protocol knows; any other leaves the picker a plain selection.
bool isKnownMode(TPickMode pickMode);

// The unit price proposed for a goods on a line of a kind: the kind's price rule with the
// depots, number and partner of the target, then the kind's goods price when that gave 0. goods
// is a t_goods row holding F_enterPrice and F_salePrice.
double proposedPrice(const TKindLineRules &rules, IDocumentSurface &target, const QString &goodCode,
                     const db::DataSet &goods);

// How a goods reaches a line: a code typed into the grid, a scanned barcode, or the picker.
enum class Entry { Typed, Scanned, Picked };
// Fills the current line of lines (put in edit) from the current goods row by the kind's rules,
// in this order, so that the target's field rules end with the final values: the goods fields,
// the barcode (scanned; typed where the kind keeps it), the proposed price, the kind's steps (a
// picked line) or rate 1 and the target's number, the order number cleared where the kind says,
// a stocktaking's book stock, the custom fields. The line is left open for the caller to post.
void FillGoodsLine(const DocKindInfo &kind, IDocumentSurface &target, db::DataSet &lines,
                   const db::DataSet &goods, Entry how);

// Puts the current row of goods into the target's entry line (the empty line the operator stands
// on, or a new one) and posts it, assigning the fields in the mode's order so that the target's own
// field rules (line amount, cost amount) run as they do for typed lines and end with the final
// values.
void InsertPickedGoods(TPickMode pickMode, IDocumentSurface &target, const db::DataSet &goods);
// Appends the current row of goods as a component row of the bill numbered bomCode.
void InsertBomComponent(db::DataSet &components, const QString &bomCode, const db::DataSet &goods);
// The product header of an assembly or disassembly from the current row of a goods-like row
// (the goods fields, the eleven custom fields, F_enterPrice): its texts and custom fields, and its
// goods' cost price as the price. The one writer of that header, for the goods picker and the
// bill of materials alike.
void WriteProductHeader(IDocumentSurface &target, const db::DataSet &goods);
// The goods picker's product: its header, and a quantity of 1 where none was given.
void FillProductHeader(IDocumentSurface &target, const db::DataSet &goods);

// tempCode := the goods codes of the lines (blank codes included), so the picker leaves them
// out. The lines keep their current row. Errors are swallowed: the list may then still show
// goods already on the target.
void RefillExclusion(db::DataSet &lines, const QString &codeField = QStringLiteral("F_GoodCode"));

} // namespace LineInsertion
