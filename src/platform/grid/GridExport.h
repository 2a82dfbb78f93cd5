#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

namespace grid {

class DataGrid;

// The file forms a grid exports to, numbered as the export dialog's filters. TextAsXls is tab
// text written under an .xls name, which spreadsheet programs open as a sheet.
enum class ExportKind { Excel = 1, Text = 2, Html = 3, Rtf = 4, Csv = 5, TextAsXls = 6 };

// What an export or a printed copy shows of a grid: its shown columns in screen order, every
// row of its data set, and the footer row when the grid has one.
struct GridSnapshot {
    struct Column {
        QString title;
        QString format; // number pattern of the cells
        QString footerFormat;
        bool numeric = false;
        int align = 0; // Qt::Alignment of cells and footer
        int width = 80;
    };
    struct Cell {
        QString text;
        double number = 0.0;
        bool isNumber = false; // a number, not empty
        QColor foreground;     // from the grid's painting hook (printed copies only)
        QColor background;
    };
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows;
    bool hasFooter = false;
    std::vector<Cell> footer;
};

GridSnapshot snapshotOf(const DataGrid &grid, bool withColours = false);

// The extension a kind writes ("xlsx", "txt", "htm", "rtf", "csv", "xls").
QString exportExtension(ExportKind kind);

// Writes the grid to the file; throws std::runtime_error when the file cannot be written.
void exportGrid(const DataGrid &grid, ExportKind kind, const QString &path);

// Writers of the single forms, from a snapshot.
void writeXlsx(const GridSnapshot &s, const QString &path);
void writeText(const GridSnapshot &s, const QString &path);
void writeHtml(const GridSnapshot &s, const QString &path, const QString &title);
void writeRtf(const GridSnapshot &s, const QString &path);
void writeCsv(const GridSnapshot &s, const QString &path);

// A display pattern of this system ("0.##", ",0.00") as a spreadsheet number format. A pattern
// whose decimals are all optional has no spreadsheet equivalent without a dangling decimal
// point: it gives an empty format (General) and the number of decimals to round the value to.
struct SheetNumberFormat {
    QString format;
    int roundDecimals = -1; // -1: write the value as it is
};
SheetNumberFormat sheetNumberFormat(const QString &pattern);

} // namespace grid
