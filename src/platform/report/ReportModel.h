#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>

#include <vector>

// The template model: what a template file holds and what the designer edits. Lengths are
// millimetres, font sizes points. Layout and rendering live elsewhere and only read this.
namespace report {

// Attributes of the file that this program does not know, kept in their order so that a
// template written by a newer program loses nothing when an older one saves it.
using ExtraAttributes = QList<QPair<QString, QString>>;

enum class ObjectKind { Text, Line, Rect, Picture };

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// Frame sides of a text object.
enum FrameSide { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

// How the value of each [expression] of a text is shown.
enum class FormatKind { None, Number, Date };

struct FontSpec {
    QString family = QStringLiteral("Noto Sans CJK SC");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontSpec &) const = default;
};

// One object of a band. Its position is relative to the band's top left corner. A line runs
// from (left, top) to (left + width, top + height).
struct ReportObject {
    ObjectKind kind = ObjectKind::Text;
    QString name;
    double left = 0, top = 0, width = 0, height = 0;
    bool visible = true; // an invisible object stays in the template but is not printed

    // text
    QString text; // literal text with [expressions]
    FontSpec font;
    QColor color = Qt::black;
    QColor fill; // invalid: transparent
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = true;
    bool canGrow = false;
    int frame = 0;           // FrameSide flags
    double frameWidth = 0.2; // also the pen of lines and rectangles
    QColor frameColor = Qt::black;
    FormatKind formatKind = FormatKind::None;
    QString format; // pattern of db::formatFloat or db::formatDateTime
    bool hideZeros = false;

    // picture: the PNG bytes kept in the template
    QByteArray picture;
    bool keepAspect = true;

    ExtraAttributes extra;
};

enum class BandType {
    ReportTitle,
    PageHeader,
    Header, // header of the data band that follows it
    MasterData,
    DetailData,
    GroupHeader,
    GroupFooter,
    Footer, // footer of the data band before it
    ReportSummary,
    PageFooter,
};

// More fixed rows than any printed page holds: a larger figure is taken as this one.
constexpr int kMaxRowsPerPage = 100;

struct Band {
    BandType type = BandType::MasterData;
    QString name;
    double height = 10;
    // data bands: the bound data set ("frxDM", "frxDD"); empty takes the band type's default
    QString dataSet;
    // data bands: an expression giving a fixed number of rows per page (documents); the last
    // page is filled up with blank rows. Empty: pages break by height. At most kMaxRowsPerPage.
    QString rowsPerPage;
    // group header: the expression whose change starts a new group
    QString condition;
    // headers and group headers: printed again at the top of each new page; footers: printed
    // at the foot of every page of their data band
    bool reprintOnNewPage = false;
    std::vector<ReportObject> objects;
    ExtraAttributes extra;

    bool isData() const { return type == BandType::MasterData || type == BandType::DetailData; }
    QString boundDataSet() const;
};

enum class Orientation { Portrait, Landscape };

struct TemplatePage {
    QString name;
    double paperWidth = 210, paperHeight = 297; // as the paper stands in portrait
    Orientation orientation = Orientation::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    std::vector<Band> bands;
    ExtraAttributes extra;

    // The page as printed: landscape swaps the paper sides.
    double width() const;
    double height() const;
    double printableWidth() const { return width() - marginLeft - marginRight; }
    Band *findBand(const QString &name);
    const Band *findBand(const QString &name) const;
};

// A report variable: its declared value is an expression; the calling window's value handler
// may answer another value at print time.
struct Variable {
    QString name;
    QString category;
    QString value;
};

struct Template {
    std::vector<QString> categories;
    std::vector<Variable> variables;
    std::vector<TemplatePage> pages;
    ExtraAttributes extra;

    bool isEmpty() const { return pages.empty(); }
    void clear() { *this = Template(); }
    const Variable *findVariable(const QString &name) const;
};

QString bandTypeName(BandType type);
bool bandTypeFromName(const QString &name, BandType &out);

} // namespace report
