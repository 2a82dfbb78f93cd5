/*
 * Writes a grid snapshot to an .xlsx workbook through libxlsxwriter: one bold, centred title row,
 * the data rows, then the footer row if there is one. writeXlsx walks the snapshot strictly
 * downwards, writeCell decides between number and text, and Formats shares cell formats among the
 * cells. A workbook that cannot be created or closed ends in a std::runtime_error that starts with
 * the path.
 */
#include "platform/grid/GridExport.h"

#include <xlsxwriter.h>

#include <QFile>
#include <QHash>

#include <cmath>
#include <stdexcept>

namespace grid {

namespace {

lxw_format_alignments horizontal(int align) {
    // Right wins over centre when both flags are set; with neither flag the cell is left-aligned.
    if (align & Qt::AlignRight)
        return LXW_ALIGN_RIGHT;
    if (align & Qt::AlignHCenter)
        return LXW_ALIGN_CENTER;
    return LXW_ALIGN_LEFT;
}

double rounded(double v, int decimals) {
    if (decimals < 0)
        return v;
    const double f = std::pow(10.0, decimals);
    // Halves round away from zero: 12.346 with 2 decimals becomes 1234.6, then 1235, then 12.35.
    return std::round(v * f) / f;
}

// One cell format per (number format, alignment, bold), made once per workbook.
class Formats {
public:
    explicit Formats(lxw_workbook *wb) : wb_(wb) {}
    // The workbook owns the formats and frees them on closing; the cache only keeps pointers, so
    // none may be used after that.
    lxw_format *get(const QString &numFormat, int align, bool bold) {
        const QString key = QStringLiteral("%1|%2|%3").arg(numFormat).arg(align).arg(bold);
        auto it = cache_.find(key);
        if (it != cache_.end())
            return it.value();
        lxw_format *f = workbook_add_format(wb_);
        if (!numFormat.isEmpty())
            format_set_num_format(f, numFormat.toUtf8().constData());
        format_set_align(f, uint8_t(horizontal(align)));
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        if (bold)
            format_set_bold(f);
        cache_.insert(key, f);
        return f;
    }

private:
    lxw_workbook *wb_;
    QHash<QString, lxw_format *> cache_;
};

void check(lxw_error err, const QString &path) {
    if (err != LXW_NO_ERROR)
        throw std::runtime_error(
            QStringLiteral("%1: %2").arg(path, QString::fromUtf8(lxw_strerror(err))).toStdString());
}

// An empty text writes no cell at all. Numbers are stored already rounded, not merely displayed
// so.
void writeCell(lxw_worksheet *ws, lxw_row_t r, lxw_col_t c, const GridSnapshot::Cell &cell,
               const QString &pattern, int align, bool bold, Formats &formats) {
    if (cell.isNumber) {
        const SheetNumberFormat nf = sheetNumberFormat(pattern);
        worksheet_write_number(ws, r, c, rounded(cell.number, nf.roundDecimals),
                               formats.get(nf.format, align, bold));
    } else if (!cell.text.isEmpty()) {
        worksheet_write_string(ws, r, c, cell.text.toUtf8().constData(),
                               formats.get(QString(), align, bold));
    }
}

} // namespace

void writeXlsx(const GridSnapshot &s, const QString &path) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE; // rows go to disk as written: large grids stay small
    lxw_workbook *wb = workbook_new_opt(file.constData(), &options);
    if (!wb)
        throw std::runtime_error(QStringLiteral("%1: cannot create").arg(path).toStdString());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Sheet1");
    Formats formats(wb);
    for (size_t c = 0; c < s.columns.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c),
                             std::max(4.0, s.columns[c].width / 7.0), nullptr);
    lxw_row_t r = 0;
    for (size_t c = 0; c < s.columns.size(); ++c)
        worksheet_write_string(ws, r, lxw_col_t(c), s.columns[c].title.toUtf8().constData(),
                               formats.get(QString(), Qt::AlignHCenter, true));
    for (const auto &row : s.rows) {
        ++r;
        // Rows must come in ascending order, as constant_memory discards a row once a later one
        // begins. A row may not have more cells than there are columns, because c also picks the
        // format.
        for (size_t c = 0; c < row.size(); ++c)
            writeCell(ws, r, lxw_col_t(c), row[c], s.columns[c].format, s.columns[c].align, false,
                      formats);
    }
    if (s.hasFooter) {
        ++r;
        for (size_t c = 0; c < s.footer.size(); ++c)
            writeCell(ws, r, lxw_col_t(c), s.footer[c], s.columns[c].footerFormat,
                      s.columns[c].align, true, formats);
    }
    // Closing is what completes the file, and it frees wb along with its sheets and formats.
    check(workbook_close(wb), path);
}

} // namespace grid
