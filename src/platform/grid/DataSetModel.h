#pragma once

#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>

#include <functional>
#include <vector>

namespace db {
class DataSet;
}

namespace grid {

// How one cell is painted; a window's hook changes it (red rows, highlighted totals).
struct CellStyle {
    QColor foreground; // invalid: the palette's
    QColor background;
    bool bold = false;
};

// A Qt table model over a db::DataSet: one model row per data-set position (in its sort and
// filter order), one model column per grid column. It reads the rows already in memory and never
// the database; edits go through DataSet::setValue so the field-change events fire.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(QObject *parent = nullptr);

    void setDataSet(db::DataSet *ds);
    db::DataSet *dataSet() const;

    void setColumns(const std::vector<GridColumn> &columns);
    const std::vector<GridColumn> &columns() const { return columns_; }
    // Data-set field index of a column, -1 when the data set lacks the field.
    int fieldIndex(int column) const;
    bool isNumeric(int column) const;
    bool isBoolean(int column) const;
    Qt::Alignment alignment(int column) const;

    // The text a cell shows: the data set's own display text, or the column's number pattern.
    QString cellText(int row, int column) const;
    // Sum of a column over every row of the data set, rounded to four decimals; a data set still
    // loading reads the rest first.
    double columnSum(int column) const;
    // The label of a footer row of sums whose layout names none.
    static inline const QString FooterLabel = QStringLiteral("合计");
    // The footer text of a column: its static text or its formatted sum (or the footer's label);
    // while the data set loads, LoadingText instead of a sum of the rows so far.
    QString footerText(int column) const;
    static const QString LoadingText;

    void setReadOnly(bool on);
    bool readOnly() const { return readOnly_; }

    std::function<void(int pos, int column, CellStyle &style)> onCellStyle;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // The data set's cursor moved to this position.
    void cursorMoved(int pos);
    // Row values changed, rows came or went: footers need recalculating.
    void contentChanged();

private:
    void resolveFields();
    void invalidateSums();
    void placeFooterLabel();

    QPointer<db::DataSet> ds_;
    std::vector<GridColumn> columns_;
    std::vector<int> fieldIdx_;
    mutable std::vector<double> sums_;
    mutable std::vector<bool> sumValid_;
    bool readOnly_ = true;
    bool inReset_ = false;
    int footerLabelColumn_ = -1;
};

} // namespace grid
