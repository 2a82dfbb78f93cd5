/*
 * Turns the fields of one or two data sets into a first report template. startingLayout() builds a
 * document when there is a detail set and a plain list otherwise, taking the caller's columns
 * where given and those of fieldColumns() where the list is empty. Column widths are carried in
 * screen pixels, while objects and bands are placed in millimetres, so each crossing needs a
 * conversion. The declared template decides through its variables whether some parts appear, and
 * hands its categories and variables on to the result.
 */
#include "platform/report/designer/StartingLayout.h"

#include "platform/db/DataSet.h"

#include <cmath>

namespace report::designer {

namespace {

// In millimetres. The data band and its cells share this height, so the frames of successive rows
// meet.
constexpr double RowHeight = 6.5;
constexpr double CellFont = 9;
// Column widths are screen pixels, as a grid gives them.
constexpr double PixelsPerMm = 96 / 25.4;

bool printable(const db::Field &f) {
    return f.visible && f.type != db::FieldType::Blob && f.type != db::FieldType::AutoInc;
}

QString caption(const db::Field &f) {
    return f.displayLabel.isEmpty() ? f.name : f.displayLabel;
}

// Millimetres on paper; fieldColumns() converts them to the pixels a ListColumn holds, so 30 for a
// text becomes about 113.
double widthMm(const db::Field &f) {
    switch (f.type) {
    case db::FieldType::Text:
        return 30;
    case db::FieldType::Date:
        return 22;
    case db::FieldType::Boolean:
        return 10;
    default:
        return 18;
    }
}

bool numeric(const db::Field &f) {
    return f.type == db::FieldType::Integer || f.type == db::FieldType::Double ||
           f.type == db::FieldType::Currency;
}

// The field's own pattern wins over the one for its type. Texts, integers and other types without
// an entry get an empty pattern.
QString defaultFormat(const db::Field &f) {
    if (!f.displayFormat.isEmpty())
        return f.displayFormat;
    switch (f.type) {
    case db::FieldType::Date:
        return QStringLiteral("yyyy-mm-dd");
    case db::FieldType::Currency:
        return QStringLiteral("#,##0.00");
    case db::FieldType::Double:
        return QStringLiteral("0.##");
    default:
        return {};
    }
}

// Wide tables turn the paper rather than squeeze their columns.
Orientation orientationFor(double widthPx) {
    // A default page supplies the portrait width, and a table up to a fifth wider still stays
    // upright. With a printable width of 190 mm the paper would turn above 228 mm, about 862
    // pixels.
    const TemplatePage portrait;
    return widthPx / PixelsPerMm > portrait.printableWidth() * 1.2 ? Orientation::Landscape
                                                                   : Orientation::Portrait;
}

// Sets the look the texts share; callers change size, weight, alignment or frame on the returned
// copy before adding it to a band. Positions are in millimetres and count from the top of the
// band.
ReportObject textObject(const QString &name, const QString &text, double left, double top,
                        double width, double height) {
    ReportObject o;
    o.name = name;
    o.text = text;
    o.left = left;
    o.top = top;
    o.width = width;
    o.height = height;
    o.font.size = CellFont;
    o.vAlign = VAlign::Center;
    o.wordWrap = false;
    return o;
}

Band band(BandType type, const QString &name, double height) {
    Band b;
    b.type = type;
    b.name = name;
    b.height = height;
    return b;
}

// The header fields three to a row, under the company name and a heading to reword.
Band documentHead(const Template &declared, const db::DataSet *master,
                  const std::vector<ListColumn> &masterColumns, double w) {
    // The height of 20 is provisional and is replaced at the end, once the number of field rows is
    // known.
    Band head = band(BandType::PageHeader, QStringLiteral("PageHeader1"), 20);
    double y = 0;
    // The company text refers to this variable, so it is placed only when the variable is
    // declared. Without it the heading moves up to the top of the band.
    if (declared.findVariable(QStringLiteral("sCurKHname"))) {
        ReportObject company =
            textObject(QStringLiteral("memCompany"), QStringLiteral("[sCurKHname]"), 0, 0, w, 8);
        company.font.size = 15;
        company.font.bold = true;
        company.hAlign = HAlign::Center;
        head.objects.push_back(company);
        y = 8.5;
    }
    ReportObject title = textObject(QStringLiteral("memTitle"), QStringLiteral("单据"), 0, y, w, 7);
    title.font.size = 14;
    title.font.bold = true;
    title.hAlign = HAlign::Center;
    head.objects.push_back(title);
    y += 8.5;
    // With no columns given and a null master the list is empty, and the head ends after the
    // heading.
    const auto fields = masterColumns.empty() ? fieldColumns(master) : masterColumns;
    const double cw = w / 3;
    for (size_t i = 0; i < fields.size(); ++i) {
        const ListColumn &f = fields[i];
        // Fields fill row by row: i = 4 gives memM5 in the second column of the second row, at
        // left cw and top y + 5.5. arg() applies to the bracketed part alone, so a percent sign in
        // a title is left as it is.
        ReportObject o = textObject(QStringLiteral("memM") + QString::number(i + 1),
                                    f.title + QStringLiteral("：[frxDM.\"%1\"]").arg(f.field),
                                    double(i % 3) * cw, y + double(i / 3) * 5.5, cw, 5.5);
        setColumnFormat(o, f.format);
        head.objects.push_back(o);
    }
    // Seven fields take three rows; below a company line y is 17, which gives 17 + 16.5 + 1 =
    // 34.5.
    head.height = y + std::ceil(double(fields.size()) / 3) * 5.5 + 1;
    return head;
}

Template documentLayout(const Template &declared, const db::DataSet *master,
                        const std::vector<ListColumn> &masterColumns,
                        const std::vector<ListColumn> &lines) {
    TemplatePage page;
    page.name = QStringLiteral("Page1");
    // Ten millimetres expressed in pixels, to be added to the pixel widths of the lines.
    const double numberWidth = 10 * PixelsPerMm;
    const double total = numberWidth + columnsWidth(lines);
    page.orientation = orientationFor(total);
    const double w = page.printableWidth();

    Band header = band(BandType::Header, QStringLiteral("Header1"), 7);
    header.reprintOnNewPage = true;
    Band data = band(BandType::DetailData, QStringLiteral("DetailData1"), RowHeight);
    data.dataSet = QStringLiteral("frxDD");
    // The expression names the variable, so the limit is set only where the variable is declared.
    if (declared.findVariable(QStringLiteral("PageMaxRow")))
        data.rowsPerPage = QStringLiteral("[PageMaxRow]");
    Band footer = band(BandType::Footer, QStringLiteral("Footer1"), RowHeight);
    bool anySum = false;

    // Converts pixels to millimetres and fits the table to the page in one factor: with w = 190
    // and a total of 760 pixels it is 0.25, and a column of 120 pixels becomes 30 mm wide.
    const double scale = w / total;
    double x = 0;
    // Adds one column to the header, data and footer bands together, with the same x and width so
    // that the frames line up. It then advances x, so the order of calls is the order on paper. c
    // is null for the line number, whose footer cell carries the word for the total.
    auto column = [&](const QString &n, const QString &titleText, const QString &cell, double width,
                      const ListColumn *c) {
        ReportObject h = textObject(QStringLiteral("title") + n, titleText, x, 0, width, 7);
        h.font.bold = true;
        h.hAlign = HAlign::Center;
        h.frame = FrameAll;
        h.fill = QColor(0xe8, 0xe8, 0xe8);
        header.objects.push_back(h);
        ReportObject d = textObject(QStringLiteral("cell") + n, cell, x, 0, width, RowHeight);
        d.frame = FrameAll;
        d.hAlign = c ? c->alignment : HAlign::Center;
        if (c)
            setColumnFormat(d, c->format);
        data.objects.push_back(d);
        ReportObject s = textObject(QStringLiteral("total") + n, {}, x, 0, width, RowHeight);
        s.frame = FrameAll;
        s.hAlign = d.hAlign;
        if (!c) {
            s.text = QStringLiteral("合计");
        } else if (c->footerSum) {
            s.text = QStringLiteral("[SUM(<frxDD.\"%1\">, DetailData1)]").arg(c->field);
            // A sum is a number, so a date pattern of the column is not handed on to it.
            setColumnFormat(s, isDatePattern(c->format) ? QString() : c->format);
            anySum = true;
        }
        footer.objects.push_back(s);
        x += width;
    };
    column(QStringLiteral("No"), QStringLiteral("序号"), QStringLiteral("[Line#]"),
           numberWidth * scale, nullptr);
    // A column with a width of zero or less is counted as one pixel here, so its objects keep a
    // positive width.
    for (size_t i = 0; i < lines.size(); ++i)
        column(QString::number(i + 1), lines[i].title,
               QStringLiteral("[frxDD.\"%1\"]").arg(lines[i].field),
               std::max(1.0, lines[i].width) * scale, &lines[i]);

    Band pageFooter = band(BandType::PageFooter, QStringLiteral("PageFooter1"), 8);
    ReportObject pageNo = textObject(QStringLiteral("memPage"),
                                     QStringLiteral("第[Page#]页 共[TotalPages#]页"), 0, 1, w, 6);
    pageNo.hAlign = HAlign::Center;
    pageFooter.objects.push_back(pageNo);

    // The bands are copied into the page, so all columns must have been added before this step.
    page.bands = {documentHead(declared, master, masterColumns, w), header, data};
    // A totals row of nothing but the word is left out.
    if (anySum)
        page.bands.push_back(footer);
    page.bands.push_back(pageFooter);
    Template t;
    t.pages.push_back(page);
    return t;
}

} // namespace

std::vector<ListColumn> fieldColumns(const db::DataSet *ds) {
    std::vector<ListColumn> out;
    // A null data set gives an empty list.
    for (int i = 0; ds && i < ds->fieldCount(); ++i) {
        const db::Field &f = ds->field(i);
        if (!printable(f))
            continue;
        ListColumn c;
        c.field = f.name;
        c.title = caption(f);
        c.width = widthMm(f) * PixelsPerMm;
        c.format = defaultFormat(f);
        c.alignment = numeric(f) ? HAlign::Right : HAlign::Left;
        // Only money is summed by default; integer and double fields get a total only through
        // columns the caller supplies.
        c.footerSum = f.type == db::FieldType::Currency;
        out.push_back(c);
    }
    return out;
}

Template startingLayout(const Template &declared, const db::DataSet *master,
                        const db::DataSet *detail, std::vector<ListColumn> masterColumns,
                        std::vector<ListColumn> detailColumns) {
    Template t;
    if (detail) {
        // Empty masterColumns need no filling in this branch, since documentHead() falls back to
        // the master's fields itself.
        if (detailColumns.empty())
            detailColumns = fieldColumns(detail);
        t = documentLayout(declared, master, masterColumns, detailColumns);
    } else {
        if (masterColumns.empty())
            masterColumns = fieldColumns(master);
        t = makeListTemplate(masterColumns, orientationFor(columnsWidth(masterColumns)));
    }
    // This comes last because both branches assign a whole new template to t.
    t.categories = declared.categories;
    t.variables = declared.variables;
    return t;
}

} // namespace report::designer
