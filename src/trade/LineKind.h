#pragma once

#include "platform/grid/GridColumn.h"

#include <QString>

#include <memory>
#include <vector>

class IDocumentSurface;
struct DocKindInfo;
namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// What a line-kind rule works on: the document window's lines, grid and surface, and the kind.
struct TLineHost {
    IDocumentSurface &surface;
    const DocKindInfo &kind;
    db::DataSet &lines;
    grid::DataGrid &grid;
    // Said when a typed goods code names no active goods (%1 = the code).
    QString unknownGoodsMessage;
};

// What the lines of a document are: goods with quantities and prices (stock, order and
// processing documents) or money amounts against other documents (payments, receipts,
// invoices). The document template hosts either; a member picks one in its description.
class TLineKind {
public:
    virtual ~TLineKind() = default;

    // The columns the grid shows when its layout has no rows in cfg_Grid.
    virtual std::vector<grid::GridColumn> defaultColumns() const = 0;
    // The field that names what a line is about (the goods, the settled document).
    virtual QString keyField() const = 0;
    // A line that counts for nothing, dropped by the save: by default one without its key field.
    virtual bool isBlank(const db::DataSet &lines, int pos) const;
    // The field whose value, rounded half-even to a whole number, draws the line red below zero.
    virtual QString signField() const = 0;
    // The field that names the line in the question before it is deleted.
    virtual QString nameField() const = 0;
    // Goods lines have the goods picker (货品资料, the grid's ellipsis), barcode entry and the
    // Excel import.
    virtual bool takesGoods() const = 0;
    // The grid becomes editable for the edit state.
    virtual void makeEditable(grid::DataGrid &grid) const = 0;
    // Enter in the line grid, once the cell is written: the kind's walk along the line.
    virtual void enter(TLineHost &host) const = 0;
    // Fills the current line from a goods row (t_goods columns): typed or scanned. Only for the
    // kinds that take goods.
    virtual void fillFromGoods(TLineHost &host, const db::DataSet &goods, bool scanned) const;

    // Goods lines, the template's default.
    static std::shared_ptr<const TLineKind> goods();
    // Money lines: the number of a settled document, the amount and a memo.
    static std::shared_ptr<const TLineKind> money();
};

// The t_goods row of one goods for a line: active goods whose whereColumn equals :Value.
QString goodsRowSelect(const QString &whereColumn);
