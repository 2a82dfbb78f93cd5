/*
 * Turns laid-out report pages into PDF, PNG, plain text, HTML and RTF files, or sends them to a
 * printer. PDF output and printing both loop over the pages with one painter and paintPage, and
 * images come from renderPage. Text, HTML and RTF are first built whole as strings from the placed
 * items and then handed to writeFile. Item positions are millimetres on the page, and each format
 * converts them to its own unit.
 */
#include "platform/report/ReportExport.h"

#include "platform/report/PagePainter.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

#include <cmath>
#include <map>

namespace report {

namespace {

// QSaveFile writes to a temporary file and replaces the target only in commit(), so when open,
// write or commit fails, a file already there keeps its content. The three steps are chained with
// ||, so the first failure stops the rest and errorString() still tells about it.
bool writeFile(const QString &fileName, const QByteArray &bytes, QString *error) {
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("文件“%1”无法写入：%2").arg(fileName, f.errorString());
        return false;
    }
    return true;
}

QPageSize pageSize(const Page &p) {
    return QPageSize(p.size, QPageSize::Millimeter);
}

// Rows of texts for the text and RTF outputs: items whose tops lie within a millimetre share a row.
struct Cell {
    double x;
    QString text;
};
// The key is the top rounded to a whole millimetre, so tops of 9.6 and 10.4 both land in row 10.
// The map keeps the rows from top to bottom, and blank lines are dropped, so a row has at least
// one cell with something to show.
std::map<long, std::vector<Cell>> textRows(const Page &page) {
    std::map<long, std::vector<Cell>> rows;
    for (const auto &it : page.items)
        for (const auto &l : it.lines)
            if (!l.text.trimmed().isEmpty())
                rows[std::lround(l.rect.top())].push_back({l.rect.left(), l.text});
    // Items come in the order they were placed, not from left to right. textOfPages pads forward
    // only, so the cells must be sorted by x first.
    for (auto &[y, cells] : rows)
        std::sort(cells.begin(), cells.end(),
                  [](const Cell &a, const Cell &b) { return a.x < b.x; });
    return rows;
}

// Width in columns of a fixed-pitch font: code units from 0x2e80 up, where the CJK blocks begin,
// count two, the others one. 品名A is 2 + 2 + 1 = 5 columns.
int displayWidth(const QString &s) {
    int w = 0;
    for (QChar c : s)
        w += c.unicode() >= 0x2e80 ? 2 : 1;
    return w;
}

QString html(const QString &s) {
    return s.toHtmlEscaped();
}
QString mm(double v) {
    return QString::number(v, 'f', 2) + QStringLiteral("mm");
}

QString rtfText(const QString &s) {
    QString out;
    for (QChar c : s) {
        const ushort u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + QString(c);
        else if (u < 0x80)
            out += c;
        else
            out += QStringLiteral("\\u%1?").arg(short(u));
    }
    return out;
}

// A twip is 1/1440 inch. An A4 width of 210 mm gives 210 * 1440 / 25.4 = 11905.5, rounded to
// 11906.
int twips(double mmValue) {
    return int(std::lround(mmValue * 1440.0 / 25.4));
}

// Qt writes the text layer of the Noto CJK fonts (CFF outlines in a collection) wrongly: some
// ideographs come out as radicals (页 as ⻚) and digits are lost, so a PDF could not be searched
// for a document number. PDF texts are painted with a TrueType CJK font when one is installed.
QString pdfTextFamily() {
    // Looked up once, at the first call, and kept for the life of the process: a font installed
    // later is not noticed until a restart.
    static const QString family = [] {
        const QString droid = QStringLiteral("Droid Sans Fallback");
        return QFontDatabase::hasFamily(droid) ? droid : QString();
    }();
    return family;
}

} // namespace

bool exportPdf(const PageList &pages, const QString &fileName, QString *error) {
    // Without pages there is no front() to take a paper size from, so an empty file is written and
    // the painter is never started.
    if (pages.empty())
        return writeFile(fileName, {}, error);
    QPdfWriter pdf(fileName);
    const int dpi = 600;
    // Resolution, margins and the size of the first page must be set before begin(), which starts
    // that page. Zero margins put the painter's origin at the paper corner, where the page
    // positions are measured from.
    pdf.setResolution(dpi);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(pageSize(pages.pages.front()));
    QPainter p;
    if (!p.begin(&pdf)) {
        if (error)
            *error = QStringLiteral("文件“%1”无法写入").arg(fileName);
        return false;
    }
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0) {
            // A new size applies from the next newPage() on, so it is set before that call. The
            // other way round, a landscape page after a portrait one would still get the portrait
            // paper.
            pdf.setPageSize(pageSize(pages.pages[size_t(i)]));
            pdf.newPage();
        }
        // paintPage gets the same dpi the writer was set to; with another value the drawing would
        // not match the paper size.
        paintPage(p, pages.pages[size_t(i)], dpi, {}, pdfTextFamily());
    }
    return p.end();
}

// Stops at the first page that cannot be saved. Images saved before it stay on disk, and written
// lists just those, so the caller knows what exists. An empty page list writes nothing and returns
// true.
bool exportImages(const PageList &pages, const QString &fileName, double dpi, QStringList *written,
                  QString *error) {
    const QFileInfo fi(fileName);
    for (int i = 0; i < pages.count(); ++i) {
        // With three pages, out/stock.v2.png becomes out/stock.v2-1.png to out/stock.v2-3.png:
        // completeBaseName() cuts only the last suffix. A name without a suffix gets png. The
        // suffix does not choose the format, as save() is told PNG explicitly.
        const QString name =
            pages.count() == 1 ? fileName
                               : fi.path() + QLatin1Char('/') + fi.completeBaseName() +
                                     QStringLiteral("-%1.").arg(i + 1) +
                                     (fi.suffix().isEmpty() ? QStringLiteral("png") : fi.suffix());
        if (!renderPage(pages.pages[size_t(i)], dpi).save(name, "PNG")) {
            if (error)
                *error = QStringLiteral("文件“%1”无法写入").arg(name);
            return false;
        }
        if (written)
            *written << name;
    }
    return true;
}

// Lays the rows of textRows on a character grid. Rows follow one another directly, so vertical
// gaps on the page do not become empty lines. Even a page without text yields one line break,
// which keeps the count of form feeds in step with the pages.
QString textOfPages(const PageList &pages) {
    // A column is about the width of a Latin letter at ten points.
    constexpr double ColumnMm = 2.1;
    QStringList out;
    for (const auto &page : pages.pages) {
        QStringList lines;
        for (const auto &[y, cells] : textRows(page)) {
            QString line;
            int col = 0;
            for (const auto &c : cells) {
                // A text at 21 mm wants column 10. After 品名 at the left edge, which took 4
                // columns, it gets 6 spaces. If the text before it already reached column 12, the
                // difference is -2 and the minimum of one space keeps the two apart. Only the
                // first text of a row may go without a space.
                const int want = int(std::lround(c.x / ColumnMm));
                if (col > 0 || want > 0) {
                    const int pad = std::max(col > 0 ? 1 : 0, want - col);
                    line += QString(pad, QLatin1Char(' '));
                    col += pad;
                }
                line += c.text;
                col += displayWidth(c.text);
            }
            lines << line;
        }
        out << lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    return out.join(QLatin1Char('\f'));
}

bool exportText(const PageList &pages, const QString &fileName, QString *error) {
    return writeFile(fileName, textOfPages(pages).toUtf8(), error);
}

bool exportHtml(const PageList &pages, const QString &fileName, QString *error) {
    QString h = QStringLiteral(
        "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title></title>\n<style>\n"
        ".page{position:relative;margin:5mm auto;background:#fff;box-shadow:0 0 2mm #888;"
        "overflow:hidden}\n.t{position:absolute;white-space:pre;overflow:hidden;box-sizing:"
        "border-box}\nsvg{position:absolute;left:0;top:0}\nbody{background:#ddd}\n"
        "</style></head><body>\n");
    for (const auto &page : pages.pages) {
        h += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                 .arg(mm(page.size.width()), mm(page.size.height()));
        // The viewBox is the page size in millimetres, so the shapes below use item coordinates as
        // they are: a stroke width of 0.2 is 0.2 mm on the page.
        h += QStringLiteral("<svg width=\"%1\" height=\"%2\" viewBox=\"0 0 %3 %4\">\n")
                 .arg(mm(page.size.width()), mm(page.size.height()))
                 .arg(page.size.width())
                 .arg(page.size.height());
        // Lines and rectangles go into one SVG ahead of the texts and images. With everything
        // positioned absolutely, later elements cover earlier ones, so shapes lie beneath texts
        // whatever their order in the items.
        for (const auto &it : page.items) {
            const QRectF r = it.rect;
            if (it.kind == PlacedItem::Kind::Line)
                h += QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" "
                                    "stroke=\"%5\" stroke-width=\"%6\"/>\n")
                         .arg(r.left())
                         .arg(r.top())
                         .arg(r.right())
                         .arg(r.bottom())
                         .arg(it.frameColor.name())
                         .arg(it.frameWidth);
            else if (it.kind == PlacedItem::Kind::Rect)
                h += QStringLiteral("<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" "
                                    "fill=\"%5\" stroke=\"%6\" stroke-width=\"%7\"/>\n")
                         .arg(r.left())
                         .arg(r.top())
                         .arg(r.width())
                         .arg(r.height())
                         .arg(it.fill.isValid() ? it.fill.name() : QStringLiteral("none"))
                         .arg(it.frameColor.name())
                         .arg(it.frameWidth);
        }
        h += QStringLiteral("</svg>\n");
        for (const auto &it : page.items) {
            const QRectF r = it.rect;
            const QString box = QStringLiteral("left:%1;top:%2;width:%3;height:%4;")
                                    .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
            // Images are embedded as base64 data, so the HTML is a single file with nothing beside
            // it. Null images fall through to the next check and are skipped.
            if (it.kind == PlacedItem::Kind::Image && !it.image.isNull()) {
                QByteArray png;
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                it.image.save(&buf, "PNG");
                h += QStringLiteral("<img class=\"t\" style=\"%1object-fit:contain\" "
                                    "src=\"data:image/png;base64,%2\">\n")
                         .arg(box, QString::fromLatin1(png.toBase64()));
                continue;
            }
            if (it.kind != PlacedItem::Kind::Text)
                continue;
            QString style = box;
            if (it.fill.isValid())
                style += QStringLiteral("background:%1;").arg(it.fill.name());
            const QString border =
                QStringLiteral("%1 solid %2;").arg(mm(it.frameWidth), it.frameColor.name());
            if (it.frame & FrameLeft)
                style += QStringLiteral("border-left:") + border;
            if (it.frame & FrameTop)
                style += QStringLiteral("border-top:") + border;
            if (it.frame & FrameRight)
                style += QStringLiteral("border-right:") + border;
            if (it.frame & FrameBottom)
                style += QStringLiteral("border-bottom:") + border;
            // Fill and borders go on an empty box of their own. The lines follow as siblings, not
            // children, because their rectangles are also measured from the page corner; nested,
            // they would be shifted by the box position.
            h += QStringLiteral("<div class=\"t\" style=\"%1\"></div>\n").arg(style);
            for (const auto &l : it.lines) {
                // A line height equal to the box height centres the single line in its rectangle.
                // %4 is used twice and both places get the same value.
                QString ls = QStringLiteral("left:%1;top:%2;width:%3;height:%4;line-height:%4;")
                                 .arg(mm(l.rect.left()), mm(l.rect.top()), mm(l.rect.width()),
                                      mm(l.rect.height()));
                ls += QStringLiteral("font-family:'%1';font-size:%2pt;color:%3;text-align:%4;")
                          .arg(it.font.family)
                          .arg(it.font.size)
                          .arg(it.color.name(),
                               it.hAlign == HAlign::Center  ? QStringLiteral("center")
                               : it.hAlign == HAlign::Right ? QStringLiteral("right")
                                                            : QStringLiteral("left"));
                if (it.font.bold)
                    ls += QStringLiteral("font-weight:bold;");
                if (it.font.italic)
                    ls += QStringLiteral("font-style:italic;");
                if (it.font.underline)
                    ls += QStringLiteral("text-decoration:underline;");
                // Both values go into one arg() call, which replaces the marks in a single pass,
                // so a text that itself contains %1 or %2 stays as it is. The text is escaped so
                // that < and & show as characters.
                h += QStringLiteral("<div class=\"t\" style=\"%1\">%2</div>\n")
                         .arg(ls, html(l.text));
            }
        }
        h += QStringLiteral("</div>\n");
    }
    h += QStringLiteral("</body></html>\n");
    return writeFile(fileName, h.toUtf8(), error);
}

// Writes the texts only; lines, rectangles and images are left out. Each text item becomes a
// paragraph in an absolutely placed frame, in font \f0 whatever its own family.
bool exportRtf(const PageList &pages, const QString &fileName, QString *error) {
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\uc1\\deff0"
                               "{\\fonttbl{\\f0\\fnil\\fcharset134 Noto Sans CJK SC;}}\n");
    if (!pages.empty()) {
        // The paper size is set once for the whole document, from the first page.
        const QSizeF s = pages.pages.front().size;
        r += QStringLiteral("\\paperw%1\\paperh%2\\margl0\\margr0\\margt0\\margb0\n")
                 .arg(twips(s.width()))
                 .arg(twips(s.height()));
    }
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0)
            r += QStringLiteral("\\page\n");
        for (const auto &it : pages.pages[size_t(i)].items) {
            if (it.kind != PlacedItem::Kind::Text)
                continue;
            QString border;
            // 0.2 mm is 11 twips. Very thin or zero widths are raised to 1, so a side that is
            // switched on keeps a border.
            const QString b =
                QStringLiteral("\\brdrs\\brdrw%1").arg(std::max(1, twips(it.frameWidth)));
            if (it.frame & FrameTop)
                border += QStringLiteral("\\brdrt") + b;
            if (it.frame & FrameLeft)
                border += QStringLiteral("\\brdrl") + b;
            if (it.frame & FrameBottom)
                border += QStringLiteral("\\brdrb") + b;
            if (it.frame & FrameRight)
                border += QStringLiteral("\\brdrr") + b;
            QStringList texts;
            for (const auto &l : it.lines)
                texts << rtfText(l.text);
            // Positions count from the page corner (\pvpg\phpg), and the minus sign in \absh fixes
            // the height exactly instead of as a minimum. \fs counts half points, so 10.5 pt is
            // 21. The space before %10 ends the last control word, and the text is filled in last
            // so that no later arg() call can replace a percent mark inside it.
            r += QStringLiteral("{\\pard\\pvpg\\phpg\\posx%1\\posy%2\\absw%3\\absh-%4%5%6"
                                "\\f0\\fs%7%8%9 %10\\par}\n")
                     .arg(twips(it.rect.left()))
                     .arg(twips(it.rect.top()))
                     .arg(twips(it.rect.width()))
                     .arg(twips(it.rect.height()))
                     .arg(it.hAlign == HAlign::Center  ? QStringLiteral("\\qc")
                          : it.hAlign == HAlign::Right ? QStringLiteral("\\qr")
                                                       : QStringLiteral("\\ql"))
                     .arg(border)
                     .arg(int(std::lround(it.font.size * 2)))
                     .arg(it.font.bold ? QStringLiteral("\\b") : QString())
                     .arg(it.font.italic ? QStringLiteral("\\i") : QString())
                     .arg(texts.join(QStringLiteral("\\line ")));
        }
    }
    r += QStringLiteral("}\n");
    return writeFile(fileName, r.toLatin1(), error);
}

bool printPages(const PageList &pages, QPrinter &printer, int fromPage, int toPage) {
    if (pages.empty())
        return true;
    const int first = fromPage > 0 ? fromPage : 1;
    // A toPage beyond the end is cut back to the last page: 20 of 12 pages prints up to 12.
    const int last = toPage > 0 ? std::min(toPage, pages.count()) : pages.count();
    // Full page mode moves the origin from the printable area to the paper corner, as in the PDF
    // export. Like the first page size, it has to be set before begin().
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setPageSize(pageSize(pages.pages[size_t(first - 1)]));
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const double dpi = printer.resolution();
    // Printing to a file writes a PDF: the same text font as exportPdf.
    const QString textFamily =
        printer.outputFormat() == QPrinter::PdfFormat ? pdfTextFamily() : QString();
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            // Page numbers are 1-based here and the vector is 0-based. As in exportPdf, the size
            // must come before newPage().
            printer.setPageSize(pageSize(pages.pages[size_t(i - 1)]));
            printer.newPage();
        }
        paintPage(p, pages.pages[size_t(i - 1)], dpi, {}, textFamily);
    }
    return p.end();
}

} // namespace report
