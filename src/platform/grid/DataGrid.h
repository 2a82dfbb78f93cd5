#pragma once

#include "platform/grid/DataSetModel.h"
#include "platform/grid/GridColumn.h"

#include <QTableView>

#include <functional>
#include <vector>

class QKeyEvent;

namespace db {
class DataSet;
}

namespace grid {

class GridDelegate;
class GridFooter;

// The data grid of every window: a table view over a data set with designed columns, a footer
// row (static texts and sums) that follows the columns, title-click sorting, check boxes for
// Boolean fields, editors by field type, ellipsis buttons, a cell-painting hook and a key hook.
// The grid's current row and the data set's cursor follow each other.
//
// Columns are kept in display order: column(i) is the i-th column on screen (hidden ones
// included). A grid without designed columns shows every field of its data set.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget *parent = nullptr);
    ~DataGrid() override;

    void setDataSet(db::DataSet *ds);
    db::DataSet *dataSet() const;
    DataSetModel *dataModel() const { return model_; }

    // ---- columns ------------------------------------------------------------------------------
    int columnCount() const { return int(columns_.size()); }
    const GridColumn &column(int i) const { return columns_[size_t(i)]; }
    const std::vector<GridColumn> &columns() const { return columns_; }
    void setColumns(const std::vector<GridColumn> &columns);
    // Changes several properties at once; the grid takes the result.
    void editColumns(const std::function<void(std::vector<GridColumn> &)> &change);
    int addColumn(const GridColumn &column);
    int addColumn(const QString &field, const QString &title, int width = 80);
    void removeColumn(int i);
    void clearColumns();
    void moveColumn(int from, int to);
    // The first column showing the field (without regard to case), -1 when none.
    int findColumn(const QString &field) const;
    // As findColumn, but a missing column throws std::runtime_error
    // ("Field name 'X' not found"): callers that name a column require it.
    int fieldColumn(const QString &field) const;
    // True while the grid shows the data set's fields because no columns were designed.
    bool autoColumns() const { return auto_; }

    void setColumnVisible(int i, bool visible);
    void setColumnReadOnly(int i, bool readOnly);
    void setColumnTitle(int i, const QString &title);
    void setColumnDisplayFormat(int i, const QString &format); // cells and footer
    void setColumnFooter(int i, FooterType type, const QString &text = QString());
    void setColumnButton(int i, EditButton button);

    // ---- behaviour ---------------------------------------------------------------------------
    // An indicator column left of the rows: a click on it selects a row, with Ctrl or Shift
    // several.
    void setRowSelection(bool on);
    // The positions of the rows selected through the indicator column, ascending.
    QList<int> selectedRows() const;
    // An editable grid edits the cells of columns that are not read-only.
    void setReadOnly(bool on);
    bool isReadOnly() const { return model_->readOnly(); }
    // Clicking a title sorts the data set by that column, again reverses, and marks the title.
    void setTitleSort(bool on);
    bool titleSort() const { return titleSort_; }

    // Footer of a column: its static text or formatted sum; the sum itself.
    QString footerText(int column) const { return model_->footerText(column); }
    double footerSum(int column) const { return model_->columnSum(column); }
    bool footerVisible() const;

    // The cell painting hook (colour rules): data-set position, column, style to change.
    void setCellStyleHook(std::function<void(int pos, int column, CellStyle &style)> hook);
    // Key hook: sees every key press of the grid, including Enter that closes a cell editor
    // (after the edit is written). Return true to consume the key.
    std::function<bool(QKeyEvent *)> onKeyPress;

    // Grid column under the current cell, -1 when none.
    int currentColumn() const;
    void setCurrentColumn(int column);

Q_SIGNALS:
    // The ellipsis button of a column was pressed on the current row.
    void editButtonClicked(int column);
    void titleClicked(int column);
    // Columns were added, removed, moved or changed (an operator's resize only updates width).
    void columnsChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class GridDelegate;
    void applyColumns();        // columns_ → model and header
    void applyHeaderSections(); // widths and visibility after a model reset
    void makeAutoColumns();
    void followCursor(int pos);
    void onSectionMoved(int logical, int oldVisual, int newVisual);
    void onSectionResized(int logical, int oldSize, int newSize);
    void onTitleClicked(int section);
    void layOut();
    bool handleKey(QKeyEvent *event);

    DataSetModel *model_;
    GridDelegate *delegate_;
    GridFooter *footer_;
    std::vector<GridColumn> columns_;
    bool auto_ = true;
    bool titleSort_ = false;
    int sortColumn_ = -1;
    bool sortDescending_ = false;
    bool syncing_ = false;
    bool applying_ = false;
    bool inGeometry_ = false;
};

} // namespace grid
