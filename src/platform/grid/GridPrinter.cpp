/*
 * Prints a grid, or shows it in a preview dialog, by taking a snapshot and laying it out page by
 * page. Both routes end in GridPrinter::print, which hands the snapshot to a PageWriter; the
 * preview calls it again whenever the dialog asks for pages. PageWriter.run measures the page,
 * then places rows downwards from a running position y and breaks the page before a row that would
 * pass the bottom limit. Page texts are drawn in 96-dpi units, while grid rows get the further
 * scale k, so row heights are multiplied by k wherever they meet y.
 */
#include "platform/grid/GridPrinter.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/GridExport.h"
#include "platform/ui/Services.h"
#include "platform/ui/WindowPlacement.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace grid {

namespace {

constexpr double ScreenDpi = 96.0;
constexpr double Pad = 3.0;

// Sizes are in pixels, not points, so that under the painter's 96-dpi scale a font measures the
// same in layout units on any printer resolution.
QFont pixelFont(int pixels, bool bold = false) {
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Lays a snapshot out on pages in 96-dpi units; the grid part is scaled by k.
class PageWriter {
public:
    // Options and snapshot are held by reference and must outlive the writer.
    PageWriter(const GridPrinter &opts, const GridSnapshot &s, QPrinter *printer)
        : o(opts), snap(s), printer(printer), body(pixelFont(12)), bold(pixelFont(12, true)),
          title(pixelFont(16, true)), small(pixelFont(11)) {}

    int run() {
        // A printer that cannot be started gives 0 pages.
        if (!painter.begin(printer))
            return 0;
        const double res = printer->resolution();
        const QRectF paint = printer->pageLayout().paintRectPixels(int(res));
        // Converts device pixels to 96-dpi units: 4800 pixels at 600 dpi are 768 units.
        pageW = paint.width() * ScreenDpi / res;
        pageH = paint.height() * ScreenDpi / res;
        double gridW = 0;
        for (const auto &c : snap.columns)
            gridW += c.width;
        // The grid is only ever shrunk, never enlarged. With 768 units of page and 1536 of columns
        // k is 0.5; a grid that already fits keeps 1.
        k = (o.fitToWidth && gridW > pageW && gridW > 0) ? pageW / gridW : 1.0;
        lineH = QFontMetricsF(body).height() + 2 * Pad;

        startPage(true);
        drawRow(titleTexts(), titleRowHeight(), Kind::Titles, nullptr);
        for (const auto &row : snap.rows) {
            const double h = rowHeight(row);
            // Tested before drawing, so a row is moved whole to the next page, where the column
            // titles are repeated above it. h is in grid units and needs k to compare with y.
            if (y + h * k > bottom()) {
                nextPage();
                drawRow(titleTexts(), titleRowHeight(), Kind::Titles, nullptr);
            }
            drawRow(texts(row), h, Kind::Body, &row);
        }
        if (snap.hasFooter) {
            const double h = rowHeight(snap.footer);
            // The footer follows the same rule and may open a page of its own, again with column
            // titles.
            if (y + h * k > bottom()) {
                nextPage();
                drawRow(titleTexts(), titleRowHeight(), Kind::Titles, nullptr);
            }
            drawRow(texts(snap.footer), h, Kind::Footer, nullptr);
        }
        // nextPage closes only the pages it leaves, so the last one is closed here, while the
        // painter is still active.
        finishPage();
        painter.end();
        return pages;
    }

private:
    double bottom() const {
        // Keeps the height of the footer line and a gap of 6 units free, but only when there is
        // such a line.
        return pageH - (o.footerRight.isEmpty() ? 0.0 : QFontMetricsF(small).height() + 6);
    }

    void startPage(bool first) {
        ++pages;
        // The transform survives a page change, so it is reset first; otherwise the scale would
        // multiply from page to page.
        painter.resetTransform();
        painter.scale(printer->resolution() / ScreenDpi, printer->resolution() / ScreenDpi);
        // From here y moves down past the header and, on the first page, the title lines. Where it
        // ends is where the grid begins.
        y = 0;
        if (!o.headerLeft.isEmpty()) {
            painter.setFont(small);
            painter.setPen(Qt::black);
            const double h = QFontMetricsF(small).height();
            painter.drawText(QRectF(0, 0, pageW, h), Qt::AlignLeft | Qt::AlignVCenter,
                             o.headerLeft);
            y += h + 6;
        }
        if (first) {
            painter.setFont(title);
            const double h = QFontMetricsF(title).height() + 4;
            for (const QString &line : o.titleLines) {
                painter.drawText(QRectF(0, y, pageW, h), Qt::AlignCenter, line);
                y += h;
            }
        }
    }

    void finishPage() {
        if (o.footerRight.isEmpty())
            return;
        painter.resetTransform();
        painter.scale(printer->resolution() / ScreenDpi, printer->resolution() / ScreenDpi);
        painter.setFont(small);
        painter.setPen(Qt::black);
        const double h = QFontMetricsF(small).height();
        painter.drawText(QRectF(0, pageH - h, pageW, h), Qt::AlignRight | Qt::AlignVCenter,
                         o.footerRight);
    }

    void nextPage() {
        // The footer line must be drawn before newPage, as drawing afterwards lands on the new
        // page.
        finishPage();
        printer->newPage();
        startPage(false);
    }

    QStringList titleTexts() const {
        QStringList t;
        for (const auto &c : snap.columns)
            t << c.title;
        return t;
    }

    static QStringList texts(const std::vector<GridSnapshot::Cell> &cells) {
        QStringList t;
        for (const auto &c : cells)
            t << c.text;
        return t;
    }

    double titleRowHeight() const { return lineH; }

    // In grid units (before the scale k).
    double rowHeight(const std::vector<GridSnapshot::Cell> &cells) const {
        // Without stretching, rows share one height and long texts are shortened in drawRow
        // instead.
        if (!o.stretchRows)
            return lineH;
        double h = lineH;
        QFontMetricsF fm(body);
        for (size_t i = 0; i < cells.size() && i < snap.columns.size(); ++i) {
            const QString &t = cells[i].text;
            if (t.isEmpty())
                continue;
            const double w = snap.columns[i].width - 2 * Pad;
            // Texts that fit on one line skip the costlier wrapped measurement.
            if (fm.horizontalAdvance(t) <= w && !t.contains(QLatin1Char('\n')))
                continue;
            // The height of 1e6 is practically unlimited, so only the width forces wrapping. A
            // column of 80 leaves 80 - 6 = 74 units for text, and the padding is added back to the
            // height.
            QRectF r = fm.boundingRect(QRectF(0, 0, w, 1e6), Qt::TextWordWrap, t);
            h = std::max(h, r.height() + 2 * Pad);
        }
        return h;
    }

    enum class Kind { Titles, Body, Footer };

    // Draws one row at y and moves y below it. source supplies cell colours and is null for titles
    // and footer; when given, it must be the row the texts came from, as both are read with the
    // same index.
    void drawRow(const QStringList &cells, double h, Kind kind,
                 const std::vector<GridSnapshot::Cell> *source) {
        const bool isTitle = kind == Kind::Titles;
        painter.save();
        // The shift comes before the scale, so y stays in page units while everything inside the
        // row is in grid units.
        painter.translate(0, y);
        painter.scale(k, k);
        painter.setFont(kind == Kind::Body ? body : bold);
        double x = 0;
        for (int i = 0; i < cells.size() && i < int(snap.columns.size()); ++i) {
            const auto &col = snap.columns[size_t(i)];
            QRectF cell(x, 0, col.width, h);
            // A default QColor is invalid, which leaves the paper unfilled.
            QColor bg, fg = Qt::black;
            if (isTitle && o.coloured)
                bg = QColor(235, 235, 235);
            if (source && o.coloured) {
                bg = (*source)[size_t(i)].background;
                if ((*source)[size_t(i)].foreground.isValid())
                    fg = (*source)[size_t(i)].foreground;
            }
            // Fill, border and text follow in this order, since a later fill would cover the
            // others.
            if (bg.isValid())
                painter.fillRect(cell, bg);
            painter.setPen(QPen(Qt::black, 0.5));
            painter.drawRect(cell);
            painter.setPen(fg);
            const QRectF inner = cell.adjusted(Pad, Pad, -Pad, -Pad);
            // Only the horizontal part of the column's alignment is used; vertically the text is
            // centred.
            int flags = isTitle ? int(Qt::AlignCenter)
                                : (col.align & int(Qt::AlignHorizontal_Mask)) | Qt::AlignVCenter;
            QString text = cells[i];
            if (o.stretchRows)
                flags |= Qt::TextWordWrap;
            else
                text =
                    QFontMetricsF(painter.font()).elidedText(text, Qt::ElideRight, inner.width());
            painter.drawText(inner, flags, text);
            x += col.width;
        }
        painter.restore();
        // After restore, y is advanced by the height the row really takes on the page.
        y += h * k;
    }

    const GridPrinter &o;
    const GridSnapshot &snap;
    QPrinter *printer;
    QPainter painter;
    QFont body, bold, title, small;
    double pageW = 0, pageH = 0, k = 1, lineH = 0, y = 0;
    int pages = 0;
};

} // namespace

int GridPrinter::print(const DataGrid &grid, QPrinter *printer) const {
    // The snapshot is declared before the writer that refers to it, so it is destroyed after it.
    // Cell colours are collected only when they will be printed.
    const GridSnapshot s = snapshotOf(grid, coloured);
    PageWriter w(*this, s, printer);
    return w.run();
}

void GridPrinter::preview(const DataGrid &grid, QWidget *parent) const {
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed last.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("GridPrintPreview"));
    dlg.resize(ui::sizeOnScreen(&dlg, QSize(1000, 760)));
    // Each request takes a fresh snapshot and lays the pages out anew for the printer passed in,
    // so changed paper or orientation is respected. The handler captures grid by reference, so the
    // grid must live as long as the dialog.
    QObject::connect(&dlg, &QPrintPreviewDialog::paintRequested, &dlg,
                     [&](QPrinter *p) { print(grid, p); });
    ui::services().execDialog(&dlg);
}

} // namespace grid
