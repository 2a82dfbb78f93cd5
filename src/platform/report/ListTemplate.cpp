/*
 * Builds the printable template for a plain list. listColumns() picks the visible grid columns;
 * makeListTemplate() sets up the bands and lets applyListColumns() fill header, data and footer
 * with one cell per column, scaled to the printable width. applyListColumns() also fills a
 * ready-made template whose master data band is still empty; after that the band has cells, so a
 * second call changes nothing. Field references and sums are written as bracketed expressions for
 * the layout to evaluate.
 */
#include "platform/report/ListTemplate.h"

namespace report {

namespace {

constexpr double RowHeight = 6;
constexpr double CellFont = 9;

// The pointer leads into p.bands, so it holds only while no band is added or removed.
Band *firstBand(TemplatePage &p, BandType type) {
    for (auto &b : p.bands)
        if (b.type == type)
            return &b;
    return nullptr;
}

ReportObject cell(const QString &name, double left, double width, double height) {
    ReportObject o;
    o.name = name;
    o.left = left;
    o.width = width;
    o.height = height;
    o.font.size = CellFont;
    o.vAlign = VAlign::Center;
    o.wordWrap = false;
    o.frame = FrameAll;
    return o;
}

// The caller adds the square brackets, either directly around the reference or around a SUM of it.
QString fieldRef(const QString &field) {
    return QStringLiteral("<frxDM.\"%1\">").arg(field);
}

ReportObject text(const QString &name, const QString &content, double top, double width,
                  double height, double size, bool bold) {
    ReportObject o;
    o.name = name;
    o.text = content;
    o.top = top;
    o.width = width;
    o.height = height;
    o.font.size = size;
    o.font.bold = bold;
    o.hAlign = HAlign::Center;
    o.vAlign = VAlign::Center;
    return o;
}

} // namespace

// A double y or double d in either case marks a date: yyyy-mm-dd is one, 0.00 is not.
bool isDatePattern(const QString &pattern) {
    return pattern.contains(QLatin1String("yy"), Qt::CaseInsensitive) ||
           pattern.contains(QLatin1String("dd"), Qt::CaseInsensitive);
}

void setColumnFormat(ReportObject &o, const QString &pattern) {
    if (pattern.isEmpty())
        return;
    o.formatKind = isDatePattern(pattern) ? FormatKind::Date : FormatKind::Number;
    o.format = pattern;
}

// A column counts as at least 1 wide, so a width of 0 still gets room. applyListColumns() uses the
// same minimum; otherwise the cells would not add up to the page width.
double columnsWidth(const std::vector<ListColumn> &columns) {
    double total = 0;
    for (const auto &c : columns)
        total += std::max(1.0, c.width);
    return total;
}

std::vector<ListColumn> listColumns(const std::vector<grid::GridColumn> &gridColumns) {
    std::vector<ListColumn> out;
    for (const auto &g : gridColumns) {
        if (!g.visible)
            continue;
        ListColumn c;
        c.field = g.fieldName;
        c.title = g.title.isEmpty() ? g.fieldName : g.title;
        c.width = g.width;
        c.format = g.displayFormat;
        c.footerSum = g.footerType == grid::FooterType::Sum;
        switch (g.alignment) {
        case grid::Align::Center:
            c.alignment = HAlign::Center;
            break;
        case grid::Align::Right:
            c.alignment = HAlign::Right;
            break;
        case grid::Align::Left:
            c.alignment = HAlign::Left;
            break;
        case grid::Align::Default:
            // Numbers stand right in the grid; a number pattern or a sum marks a number column.
            c.alignment = (!c.format.isEmpty() && !isDatePattern(c.format)) || c.footerSum
                              ? HAlign::Right
                              : HAlign::Left;
            break;
        }
        out.push_back(c);
    }
    return out;
}

// The first master data band of the first page decides; further pages are not looked at.
bool isGenericListTemplate(const Template &t) {
    if (t.pages.empty())
        return false;
    for (const auto &b : t.pages.front().bands)
        if (b.type == BandType::MasterData)
            return b.objects.empty();
    return false;
}

bool applyListColumns(Template &t, const std::vector<ListColumn> &columns) {
    if (!isGenericListTemplate(t) || columns.empty())
        return false;
    TemplatePage &page = t.pages.front();
    Band *data = firstBand(page, BandType::MasterData);
    Band *header = firstBand(page, BandType::Header);
    Band *footer = firstBand(page, BandType::Footer);
    // Cells share the printable width in proportion: widths 50, 0 and 149 count as 50, 1 and 149,
    // so on a width of 100 the scale is 0.5 and the cells are 25, 0.5 and 74.5. The test for empty
    // columns above keeps the divisor from being 0.
    const double scale = page.printableWidth() / columnsWidth(columns);
    const QString dataName = data->name.isEmpty() ? QStringLiteral("MasterData1") : data->name;
    // SUM names this band to say which rows it adds up, so an unnamed band gets a name here.
    data->name = dataName;
    bool anySum = false;
    double x = 0;
    for (size_t i = 0; i < columns.size(); ++i) {
        const ListColumn &c = columns[i];
        const double w = std::max(1.0, c.width) * scale;
        const QString n = QString::number(i + 1);
        if (header) {
            ReportObject h = cell(QStringLiteral("Title") + n, x, w, header->height);
            h.text = c.title;
            h.font.bold = true;
            h.hAlign = HAlign::Center;
            h.fill = QColor(0xe8, 0xe8, 0xe8);
            header->objects.push_back(h);
        }
        ReportObject d = cell(QStringLiteral("Cell") + n, x, w, data->height);
        d.text = QLatin1Char('[') + fieldRef(c.field) + QLatin1Char(']');
        d.hAlign = c.alignment;
        setColumnFormat(d, c.format);
        data->objects.push_back(d);
        if (footer) {
            ReportObject f = cell(QStringLiteral("Total") + n, x, w, footer->height);
            f.hAlign = c.alignment;
            if (c.footerSum) {
                anySum = true;
                f.text = QStringLiteral("[SUM(%1, %2)]").arg(fieldRef(c.field), dataName);
                f.formatKind = FormatKind::Number;
                // A date pattern cannot format a sum, so it is not passed on.
                f.format = c.format.isEmpty() || isDatePattern(c.format) ? QString() : c.format;
            } else if (i == 0) {
                // The word for the total takes the first column only if that column has no sum of
                // its own.
                f.text = QStringLiteral("合计");
                f.hAlign = HAlign::Center;
            }
            footer->objects.push_back(f);
        }
        x += w;
    }
    // A totals row of nothing but the word is left out.
    if (footer && !anySum)
        footer->objects.clear();
    return true;
}

Template makeListTemplate(const std::vector<ListColumn> &columns, Orientation orientation) {
    Template t;
    TemplatePage page;
    page.name = QStringLiteral("Page1");
    page.orientation = orientation;
    const double w = page.printableWidth();

    Band title;
    title.type = BandType::ReportTitle;
    title.name = QStringLiteral("ReportTitle1");
    // The three texts below stack without overlap: 0 to 9, 9 to 17 and 17 to 23, inside this
    // height of 24.
    title.height = 24;
    title.objects.push_back(
        text(QStringLiteral("CompanyName"), QStringLiteral("[sCurKHname]"), 0, w, 9, 16, true));
    title.objects.push_back(
        text(QStringLiteral("Caption"), QStringLiteral("[memoCaption]"), 9, w, 8, 13, true));
    ReportObject period =
        text(QStringLiteral("Period"), QStringLiteral("[memoDate]"), 17, w, 6, 9, false);
    period.hAlign = HAlign::Left;
    title.objects.push_back(period);

    Band header;
    header.type = BandType::Header;
    header.name = QStringLiteral("ColumnHeader");
    header.height = RowHeight;
    header.reprintOnNewPage = true;

    Band data;
    data.type = BandType::MasterData;
    data.name = QStringLiteral("MasterData1");
    data.dataSet = QStringLiteral("frxDM");
    data.height = RowHeight;

    Band footer;
    footer.type = BandType::Footer;
    footer.name = QStringLiteral("ColumnFooter");
    footer.height = RowHeight;

    Band pageFooter;
    pageFooter.type = BandType::PageFooter;
    pageFooter.name = QStringLiteral("PageFooter1");
    pageFooter.height = 8;
    ReportObject pageNo = text(QStringLiteral("PageNo"),
                               QStringLiteral("第[Page#]页 共[TotalPages#]页"), 2, w, 6, 9, false);
    pageFooter.objects.push_back(pageNo);

    // The order carries meaning: the layout gives a header to the data band after it and a footer
    // to a data band before it.
    page.bands = {title, header, data, footer, pageFooter};
    t.pages.push_back(page);
    t.categories.push_back(QStringLiteral(" 自定义变量"));
    // Declared without a value, so a variable the caller does not fill prints empty instead of
    // failing as an unknown name.
    for (const char *name : {"sCurKHname", "memoDate", "memoCaption"})
        t.variables.push_back({QString::fromLatin1(name), QStringLiteral(" 自定义变量"), {}});
    // Works on the copy inside t, since push_back has already copied page. With no columns nothing
    // is filled, and the template can still take columns in a later call.
    applyListColumns(t, columns);
    return t;
}

} // namespace report
