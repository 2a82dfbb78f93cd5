#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace grid {

class DataGrid;

// A printed copy of a grid: title lines on the first page, the page header's left text and the
// page footer's right text on every page, the column titles repeated on every page and the
// footer row after the last row. The grid is scaled down to the page width when wider.
class GridPrinter {
public:
    bool fitToWidth = true;
    // Rows grow to show wrapped cell texts; otherwise every row has one line and long texts
    // are cut with an ellipsis.
    bool stretchRows = true;
    // Cell colours of the grid's painting hook are printed.
    bool coloured = true;

    QStringList titleLines;
    QString headerLeft;
    QString footerRight;

    // Paints every page on the printer (a PDF printer included) and returns the page count.
    int print(const DataGrid &grid, QPrinter *printer) const;
    // The print preview, from which the operator prints or saves a PDF; modal through
    // ui::services().execDialog.
    void preview(const DataGrid &grid, QWidget *parent = nullptr) const;
};

} // namespace grid
