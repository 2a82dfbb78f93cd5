#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class DataSet;
}

// The opening stock of one goods per depot (t_begDept) as the goods editor holds it: a batch on
// the editor's data set, written only by the save. Every depot has a row; those without stored
// stock get a zero row that is stored only when a quantity is entered. The amount follows
// quantity × price at every change of either.
//
// An operator limited to own depots sees and edits only the rows of those depots; the rows of
// other depots stay in the data set untouched (so the save writes nothing of them) and still
// count in the goods' total opening quantity.
class TGoodsOpeningRows {
public:
    // rows: the editor's QryDetail; costPrice: the cost-price box, read when a row is posted
    // with a price of 0.
    TGoodsOpeningRows(db::DataSet &rows, std::function<double()> costPrice);
    ~TGoodsOpeningRows();
    TGoodsOpeningRows(const TGoodsOpeningRows &) = delete;
    TGoodsOpeningRows &operator=(const TGoodsOpeningRows &) = delete;

    // LoadOpeningRows: the stored rows of the goods (none for a goods not yet saved, whatever
    // code its boxes hold) and a zero row for every other depot the operator may see.
    void load(const QString &rowCode, bool storedGoods);
    // The code a row posted from the grid takes (RowCode).
    void setRowCode(const QString &code) { rowCode_ = code; }

    // StampOpeningRows: rows of quantity 0 are dropped (stored ones deleted by the save); every
    // other shown row takes the code, a price of 0 takes the cost price, the amount is
    // recomputed. Returns the goods' total opening quantity, hidden rows included.
    double stamp(const QString &code);

private:
    bool ownDepot(const QString &depot) const;
    void beforePost();
    void fieldChanged(const QString &field);

    db::DataSet &rows_;
    std::function<double()> costPrice_;
    QString rowCode_;
    // Switched off while the editor itself loads or stamps rows.
    bool hookOn_ = false;
    bool ownDepotsOnly_ = false;
    QStringList ownDepots_;
    double hiddenAmount_ = 0;
};
