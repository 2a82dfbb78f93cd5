/*
 * Copies a grid's visible columns, rows and footer into a plain snapshot, then turns that snapshot
 * into the bytes of the chosen file form. exportGrid drives this: snapshotOf first completes any
 * load still running, then one writer is picked by kind and works from the snapshot alone, without
 * touching the grid again. The text, CSV and RTF writers share textLines, which fixes the order
 * titles, rows, footer, while HTML walks the snapshot itself to keep those parts in separate table
 * sections. These four build the whole output in memory and hand it to save, so a write failure
 * surfaces there as an exception. sheetNumberFormat stands apart and translates a display pattern
 * for spreadsheet cells.
 */
#include "platform/grid/GridExport.h"

#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <stdexcept>

namespace grid {

namespace {

// Tests single bits because the value may also carry vertical flags. With no right or centre bit
// set, the answer is left.
QString alignWord(int align) {
    if (align & Qt::AlignRight)
        return QStringLiteral("right");
    if (align & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

void save(const QString &path, const QByteArray &bytes) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile f(path);
    // The checks run in order and stop at the first failure; without commit the temporary file is
    // discarded. The file is opened without QIODevice::Text, so the line ends chosen by the
    // writers reach the disk unchanged.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw std::runtime_error(QStringLiteral("%1: %2").arg(path, f.errorString()).toStdString());
}

// Keeps one cell from breaking the line and column structure, as tab text has no quoting here.
// Each character is replaced singly, so a CR LF pair inside a cell becomes two spaces.
QString oneLine(QString text, QChar separator) {
    text.replace(separator, QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString csvField(const QString &text) {
    // Quotes are added only where needed: for a comma, a quote, a line break, or leading or
    // trailing white space that a reader might otherwise trim.
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')) &&
        text.trimmed() == text)
        return text;
    QString q = text;
    // Inner quotes are doubled before the outer pair is added, or the outer pair would be doubled
    // too. The text a"b becomes "a""b".
    q.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// RTF text: ASCII as is (with its three special characters escaped), everything else as
// \uN? with N the signed 16-bit UTF-16 unit, so Chinese survives any code page.
QString rtfText(const QString &text) {
    QString out;
    for (QChar ch : text) {
        const ushort u = ch.unicode();
        // Working character by character means the backslash added here is never escaped a second
        // time.
        if (u == '\\' || u == '{' || u == '}') {
            out += QLatin1Char('\\');
            out += ch;
        } else if (u == '\n') {
            // The space after the control word ends it and is swallowed by the reader, so it does
            // not show in the text.
            out += QLatin1String("\\line ");
        } else if (u == '\t') {
            out += QLatin1String("\\tab ");
        } else if (u >= 0x20 && u < 0x80) {
            // Control characters below 0x20 other than newline and tab match no branch and are
            // dropped, so a CR LF pair gives a single line break.
            out += ch;
        } else if (u >= 0x80) {
            out += QStringLiteral("\\u%1?").arg(int(short(u)));
        }
    }
    return out;
}

// The titles, every row and the footer row (when there is one) as texts.
std::vector<QStringList> textLines(const GridSnapshot &s) {
    std::vector<QStringList> lines;
    // Two extra places, for the titles and the footer.
    lines.reserve(s.rows.size() + 2);
    QStringList titles;
    for (const auto &c : s.columns)
        titles << c.title;
    // The titles must stay first, since writeRtf recognises them by index 0.
    lines.push_back(titles);
    auto texts = [](const std::vector<GridSnapshot::Cell> &cells) {
        QStringList t;
        for (const auto &c : cells)
            t << c.text;
        return t;
    };
    for (const auto &row : s.rows)
        lines.push_back(texts(row));
    if (s.hasFooter)
        lines.push_back(texts(s.footer));
    return lines;
}

} // namespace

GridSnapshot snapshotOf(const DataGrid &grid, bool withColours) {
    // An export or a printed copy is of the whole result, rows still coming in included.
    if (db::DataSet *loading = grid.dataSet())
        loading->finishLoad();
    GridSnapshot s;
    const DataSetModel *m = grid.dataModel();
    // Grid column numbers of the visible columns. Rows and footer are both filled through this
    // list, so cell i of either belongs to s.columns[i]; the writers rely on that.
    std::vector<int> cols;
    for (int c = 0; c < grid.columnCount(); ++c) {
        if (!grid.column(c).visible)
            continue;
        cols.push_back(c);
        GridSnapshot::Column sc;
        sc.title = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        sc.format = grid.column(c).displayFormat;
        sc.footerFormat =
            grid.column(c).footerFormat.isEmpty() ? sc.format : grid.column(c).footerFormat;
        sc.numeric = m->isNumeric(c);
        sc.align = int(m->alignment(c));
        sc.width = grid.column(c).width;
        s.columns.push_back(sc);
    }
    db::DataSet *ds = grid.dataSet();
    // Read only after finishLoad, so that the count covers the rows that were still arriving.
    const int n = m->rowCount();
    s.rows.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        std::vector<GridSnapshot::Cell> row;
        row.reserve(cols.size());
        for (int c : cols) {
            GridSnapshot::Cell cell;
            cell.text = m->cellText(r, c);
            if (m->isNumeric(c)) {
                QVariant v = ds->valueAt(r, m->fieldIndex(c));
                cell.isNumber = !v.isNull();
                cell.number = v.toDouble();
            }
            // The style hook runs per cell and only on request. Without it both colours stay
            // invalid, which means no colour of their own.
            if (withColours && m->onCellStyle) {
                CellStyle style;
                m->onCellStyle(r, c, style);
                cell.foreground = style.foreground;
                cell.background = style.background;
            }
            row.push_back(std::move(cell));
        }
        s.rows.push_back(std::move(row));
    }
    s.hasFooter = grid.footerVisible();
    if (s.hasFooter) {
        for (int c : cols) {
            GridSnapshot::Cell cell;
            cell.text = m->footerText(c);
            // A sum out of range stays the footer's text.
            if (grid.column(c).footerType == FooterType::Sum && m->fieldIndex(c) >= 0 &&
                !std::isnan(m->columnSum(c))) {
                cell.isNumber = true;
                cell.number = m->columnSum(c);
            }
            s.footer.push_back(cell);
        }
    }
    return s;
}

QString exportExtension(ExportKind kind) {
    switch (kind) {
    case ExportKind::Excel:
        return QStringLiteral("xlsx");
    case ExportKind::Text:
        return QStringLiteral("txt");
    case ExportKind::Html:
        return QStringLiteral("htm");
    case ExportKind::Rtf:
        return QStringLiteral("rtf");
    case ExportKind::Csv:
        return QStringLiteral("csv");
    case ExportKind::TextAsXls:
        return QStringLiteral("xls");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

void exportGrid(const DataGrid &grid, ExportKind kind, const QString &path) {
    // Taken before any file is opened, so the existing target is still untouched while the rows
    // finish loading.
    const GridSnapshot s = snapshotOf(grid);
    switch (kind) {
    case ExportKind::Excel:
        writeXlsx(s, path);
        break;
    case ExportKind::Text:
    case ExportKind::TextAsXls:
        writeText(s, path);
        break;
    case ExportKind::Html:
        // The page title is the file name without folder and last suffix: sales.may.htm gives
        // sales.may.
        writeHtml(s, path, QFileInfo(path).completeBaseName());
        break;
    case ExportKind::Rtf:
        writeRtf(s, path);
        break;
    case ExportKind::Csv:
        writeCsv(s, path);
        break;
    }
}

void writeText(const GridSnapshot &s, const QString &path) {
    const QChar tab(QLatin1Char('\t'));
    QString out;
    for (QStringList line : textLines(s)) {
        // The loop variable is a copy of the line, so its cells can be changed in place.
        for (QString &cell : line)
            cell = oneLine(cell, tab);
        out += line.join(tab) + QLatin1String("\r\n");
    }
    save(path, out.toUtf8());
}

void writeCsv(const GridSnapshot &s, const QString &path) {
    QString out;
    for (QStringList line : textLines(s)) {
        for (QString &cell : line)
            cell = csvField(cell);
        out += line.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    // The byte-order mark makes spreadsheet programs read the file as UTF-8.
    save(path, QByteArray("\xEF\xBB\xBF") + out.toUtf8());
}

void writeHtml(const GridSnapshot &s, const QString &path, const QString &title) {
    QString h;
    h += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") +
         title.toHtmlEscaped() + QStringLiteral("</title>\n</head>\n<body>\n");
    h += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                        "style=\"border-collapse:collapse\">\n<thead>\n<tr>");
    for (const auto &c : s.columns)
        h += QStringLiteral("<th>") + c.title.toHtmlEscaped() + QStringLiteral("</th>");
    h += QStringLiteral("</tr>\n</thead>\n<tbody>\n");
    auto rowHtml = [&](const std::vector<GridSnapshot::Cell> &row) {
        QString r = QStringLiteral("<tr>");
        // Alignment comes from the column at the same index, so a row must not have more cells
        // than there are columns. arg applies to the opening tag alone, before the text is joined
        // on, so a %1 inside a cell stays as typed. A non-breaking space gives an empty cell some
        // content.
        for (size_t i = 0; i < row.size(); ++i)
            r += QStringLiteral("<td align=\"%1\">").arg(alignWord(s.columns[i].align)) +
                 (row[i].text.isEmpty() ? QStringLiteral("&nbsp;") : row[i].text.toHtmlEscaped()) +
                 QStringLiteral("</td>");
        return r + QStringLiteral("</tr>\n");
    };
    for (const auto &row : s.rows)
        h += rowHtml(row);
    h += QStringLiteral("</tbody>\n");
    if (s.hasFooter)
        h += QStringLiteral("<tfoot>\n") + rowHtml(s.footer) + QStringLiteral("</tfoot>\n");
    h += QStringLiteral("</table>\n</body>\n</html>\n");
    save(path, h.toUtf8());
}

void writeRtf(const GridSnapshot &s, const QString &path) {
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1"
                               "{\\fonttbl{\\f0\\fnil\\fcharset134 SimSun;}}\n");
    // Row definition shared by the titles, the rows and the footer; it is built once and repeated
    // in front of each row.
    QString rowDef = QStringLiteral("\\trowd\\trgaph60\\trleft0");
    int x = 0;
    for (const auto &c : s.columns) {
        // \cellx takes the right edge of a cell measured from the row's start, not its width, so x
        // accumulates. One pixel is 1440 / 96 = 15 twips: widths 80 and 100 give edges 1200 and
        // 2700. Columns narrower than 20 pixels count as 20.
        x += std::max(c.width, 20) * 15; // pixels to twips at 96 dpi
        rowDef += QStringLiteral("\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
                                 "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx%1")
                      .arg(x);
    }
    auto para = [](int align) {
        if (align & Qt::AlignRight)
            return QStringLiteral("\\qr");
        if (align & Qt::AlignHCenter)
            return QStringLiteral("\\qc");
        return QStringLiteral("\\ql");
    };
    auto row = [&](const QStringList &texts, bool titles) {
        QString out = rowDef + QLatin1Char('\n');
        for (int i = 0; i < texts.size(); ++i) {
            // The space after the alignment word separates it from the cell text; without it a
            // cell holding 12 would read as the control word \qr12.
            out += QStringLiteral("\\pard\\intbl") +
                   (titles ? QStringLiteral("\\qc\\b ")
                           : para(s.columns[size_t(i)].align) + QLatin1Char(' ')) +
                   rtfText(texts[i]) + (titles ? QStringLiteral("\\b0") : QString()) +
                   QStringLiteral("\\cell\n");
        }
        return out + QStringLiteral("\\row\n");
    };
    const std::vector<QStringList> lines = textLines(s);
    for (size_t i = 0; i < lines.size(); ++i)
        r += row(lines[i], i == 0);
    r += QStringLiteral("\\pard\n}\n");
    // rtfText has turned everything beyond ASCII into escapes, so Latin-1 loses nothing.
    save(path, r.toLatin1());
}

SheetNumberFormat sheetNumberFormat(const QString &pattern) {
    SheetNumberFormat out;
    // Only the part before the first semicolon counts; 0.00;-0.00 is treated as 0.00.
    const QString section = pattern.section(QLatin1Char(';'), 0, 0);
    if (section.isEmpty())
        return out;
    const int dot = section.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? section : section.left(dot);
    const QString decPart = dot < 0 ? QString() : section.mid(dot + 1);
    const bool grouping = intPart.contains(QLatin1Char(','));
    // At least one integer digit is kept, so .00 becomes 0.00, while 000 keeps its three.
    const int intZeros = std::max<qsizetype>(1, intPart.count(QLatin1Char('0')));
    const int fixed = int(decPart.count(QLatin1Char('0')));
    const int optional = int(decPart.count(QLatin1Char('#')));
    // The pattern 0.## has no fixed and two optional decimals, so it returns an empty format with
    // roundDecimals 2.
    if (fixed == 0 && optional > 0) {
        out.roundDecimals = optional;
        return out;
    }
    // Grouping patterns here always have one fixed integer digit.
    QString f = grouping ? QStringLiteral("#,##0") : QString(intZeros, QLatin1Char('0'));
    // Fixed decimals come before optional ones: ,0.00 gives #,##0.00 and 0.0# stays 0.0#. Without
    // decimals no point is added.
    if (fixed > 0)
        f += QLatin1Char('.') + QString(fixed, QLatin1Char('0')) +
             QString(optional, QLatin1Char('#'));
    out.format = f;
    return out;
}

} // namespace grid
