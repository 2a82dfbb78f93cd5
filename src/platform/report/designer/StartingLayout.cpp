#include "platform/report/designer/StartingLayout.h"

#include "platform/db/DataSet.h"
#include "platform/report/ListTemplate.h"

#include <cmath>

namespace report::designer {

namespace {

constexpr double RowHeight = 6.5;
constexpr double CellFont = 9;

bool printable(const db::Field &f) {
    return f.visible && f.type != db::FieldType::Blob && f.type != db::FieldType::AutoInc;
}

QString caption(const db::Field &f) {
    return f.displayLabel.isEmpty() ? f.name : f.displayLabel;
}

double weight(const db::Field &f) {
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

void setFormat(ReportObject &o, const db::Field &f) {
    if (!f.displayFormat.isEmpty()) {
        o.formatKind = f.type == db::FieldType::Date ? FormatKind::Date : FormatKind::Number;
        o.format = f.displayFormat;
    } else if (f.type == db::FieldType::Date) {
        o.formatKind = FormatKind::Date;
        o.format = QStringLiteral("yyyy-mm-dd");
    } else if (f.type == db::FieldType::Currency) {
        o.formatKind = FormatKind::Number;
        o.format = QStringLiteral("#,##0.00");
    } else if (f.type == db::FieldType::Double) {
        o.formatKind = FormatKind::Number;
        o.format = QStringLiteral("0.##");
    }
}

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

std::vector<const db::Field *> fieldsOf(const db::DataSet *ds) {
    std::vector<const db::Field *> out;
    for (int i = 0; ds && i < ds->fieldCount(); ++i)
        if (printable(ds->field(i)))
            out.push_back(&ds->field(i));
    return out;
}

Template listLayout(const db::DataSet *master) {
    std::vector<ListColumn> columns;
    double total = 0;
    for (const db::Field *f : fieldsOf(master)) {
        ListColumn c;
        c.field = f->name;
        c.title = caption(*f);
        c.width = weight(*f);
        c.alignment = numeric(*f) ? HAlign::Right : HAlign::Left;
        ReportObject probe;
        setFormat(probe, *f);
        c.format = probe.format;
        c.footerSum = f->type == db::FieldType::Currency;
        total += c.width;
        columns.push_back(c);
    }
    // Wide lists turn the paper rather than squeeze their columns.
    const TemplatePage portrait;
    return makeListTemplate(columns, total > portrait.printableWidth() * 1.2
                                         ? Orientation::Landscape
                                         : Orientation::Portrait);
}

Template documentLayout(const Template &declared, const db::DataSet *master,
                        const db::DataSet *detail) {
    Template t;
    TemplatePage page;
    page.name = QStringLiteral("Page1");
    const auto lines = fieldsOf(detail);
    double total = 10;
    for (const db::Field *f : lines)
        total += weight(*f);
    if (total > page.printableWidth() * 1.2)
        page.orientation = Orientation::Landscape;
    const double w = page.printableWidth();

    Band head = band(BandType::PageHeader, QStringLiteral("PageHeader1"), 20);
    double y = 0;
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
    // The header fields three to a row.
    const auto fields = fieldsOf(master);
    const double cw = w / 3;
    for (size_t i = 0; i < fields.size(); ++i) {
        const db::Field &f = *fields[i];
        ReportObject o = textObject(QStringLiteral("memM") + QString::number(i + 1),
                                    caption(f) + QStringLiteral("：[frxDM.\"%1\"]").arg(f.name),
                                    double(i % 3) * cw, y + double(i / 3) * 5.5, cw, 5.5);
        setFormat(o, f);
        head.objects.push_back(o);
    }
    head.height = y + std::ceil(double(fields.size()) / 3) * 5.5 + 1;

    Band header = band(BandType::Header, QStringLiteral("Header1"), 7);
    header.reprintOnNewPage = true;
    Band data = band(BandType::DetailData, QStringLiteral("DetailData1"), RowHeight);
    data.dataSet = QStringLiteral("frxDD");
    if (declared.findVariable(QStringLiteral("PageMaxRow")))
        data.rowsPerPage = QStringLiteral("[PageMaxRow]");
    Band footer = band(BandType::Footer, QStringLiteral("Footer1"), RowHeight);

    const double scale = w / total;
    double x = 0;
    auto column = [&](const QString &n, const QString &titleText, const QString &cell, double width,
                      HAlign align, const db::Field *f) {
        ReportObject h = textObject(QStringLiteral("title") + n, titleText, x, 0, width, 7);
        h.font.bold = true;
        h.hAlign = HAlign::Center;
        h.frame = FrameAll;
        h.fill = QColor(0xe8, 0xe8, 0xe8);
        header.objects.push_back(h);
        ReportObject c = textObject(QStringLiteral("cell") + n, cell, x, 0, width, RowHeight);
        c.frame = FrameAll;
        c.hAlign = align;
        if (f)
            setFormat(c, *f);
        data.objects.push_back(c);
        ReportObject s = textObject(QStringLiteral("total") + n, {}, x, 0, width, RowHeight);
        s.frame = FrameAll;
        s.hAlign = align;
        if (!f) {
            s.text = QStringLiteral("合计");
            s.hAlign = HAlign::Center;
        } else if (f->type == db::FieldType::Currency) {
            s.text = QStringLiteral("[SUM(<frxDD.\"%1\">, DetailData1)]").arg(f->name);
            setFormat(s, *f);
        }
        footer.objects.push_back(s);
        x += width;
    };
    column(QStringLiteral("No"), QStringLiteral("序号"), QStringLiteral("[Line#]"), 10 * scale,
           HAlign::Center, nullptr);
    for (size_t i = 0; i < lines.size(); ++i) {
        const db::Field &f = *lines[i];
        column(QString::number(i + 1), caption(f), QStringLiteral("[frxDD.\"%1\"]").arg(f.name),
               weight(f) * scale, numeric(f) ? HAlign::Right : HAlign::Left, &f);
    }

    Band pageFooter = band(BandType::PageFooter, QStringLiteral("PageFooter1"), 8);
    ReportObject pageNo = textObject(QStringLiteral("memPage"),
                                     QStringLiteral("第[Page#]页 共[TotalPages#]页"), 0, 1, w, 6);
    pageNo.hAlign = HAlign::Center;
    pageFooter.objects.push_back(pageNo);

    page.bands = {head, header, data, footer, pageFooter};
    t.pages.push_back(page);
    return t;
}

} // namespace

Template startingLayout(const Template &declared, const db::DataSet *master,
                        const db::DataSet *detail) {
    Template t = detail ? documentLayout(declared, master, detail) : listLayout(master);
    t.categories = declared.categories;
    t.variables = declared.variables;
    return t;
}

} // namespace report::designer
