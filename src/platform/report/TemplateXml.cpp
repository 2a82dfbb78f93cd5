/*
 * Stores report templates as XML and reads them back. Writing walks from template to page, band
 * and object, and reading follows the same nesting. Values equal to the defaults of the model are
 * left out, and reading fills freshly built objects, so a missing attribute means the default.
 * Attributes without a known name go to the extra list of their element and are written again on
 * save. The write and read functions of an element must therefore agree on names and defaults.
 */
#include "platform/report/TemplateXml.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <map>

namespace report {

namespace {

// The reader takes a file as a template only if its format attribute equals this text, so changing
// it would lock out templates already saved.
const QString FormatName = QStringLiteral("depot-report");

// At most three decimals, without trailing zeros: 0.2 becomes 0.200 and then 0.2. The fixed
// decimals guarantee a point where the chopping stops, so 100 does not shrink to 1. A tiny
// negative such as -0.0001 ends as -0 and is turned into 0.
QString num(double v) {
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

// Opaque colours are written as #rrggbb, others as #aarrggbb; QColor reads both forms back.
QString colorText(const QColor &c) {
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// Collects the attributes of one element in a fixed order, leaving out defaults.
class AttrWriter {
public:
    void add(const char *name, const QString &value) {
        list_.append({QString::fromLatin1(name), value});
    }
    void text(const char *name, const QString &v, const QString &def = {}) {
        if (v != def)
            add(name, v);
    }
    // Compared as written text, not as doubles: 10.0002 against a default of 10 counts as equal,
    // since the file would show the same number anyway.
    void number(const char *name, double v, double def) {
        if (num(v) != num(def))
            add(name, num(v));
    }
    void flag(const char *name, bool v, bool def) {
        if (v != def)
            add(name, v ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // An invalid colour that differs from the default is written as an empty value, which toColor
    // reads back as invalid. Left out, it would come back as the default colour. Two invalid
    // colours count as equal, whatever their rgba() says.
    void color(const char *name, const QColor &v, const QColor &def) {
        if (v.isValid() != def.isValid() || (v.isValid() && v.rgba() != def.rgba()))
            add(name, v.isValid() ? colorText(v) : QString());
    }
    // Known attributes come first, then the extra ones in their original order. The two lists must
    // not share a name, as an XML element may not repeat an attribute.
    void write(QXmlStreamWriter &w, const ExtraAttributes &extra) {
        for (const auto &[k, v] : list_)
            w.writeAttribute(k, v);
        for (const auto &[k, v] : extra)
            w.writeAttribute(k, v);
    }

private:
    QList<QPair<QString, QString>> list_;
};

const char *hAlignName(HAlign a) {
    return a == HAlign::Center ? "center" : a == HAlign::Right ? "right" : "left";
}
const char *vAlignName(VAlign a) {
    return a == VAlign::Center ? "center" : a == VAlign::Bottom ? "bottom" : "top";
}

// The letters always come in the order L, T, R, B: left and bottom, 1 + 8 = 9, give LB, and no
// side gives an empty text.
QString frameText(int f) {
    QString s;
    if (f & FrameLeft)
        s += QLatin1Char('L');
    if (f & FrameTop)
        s += QLatin1Char('T');
    if (f & FrameRight)
        s += QLatin1Char('R');
    if (f & FrameBottom)
        s += QLatin1Char('B');
    return s;
}

// Accepts the letters in any order and case, and ignores others: bl gives 8 + 1 = 9, the same as
// LB.
int frameFromText(const QString &s) {
    int f = 0;
    for (QChar c : s.toUpper()) {
        if (c == QLatin1Char('L'))
            f |= FrameLeft;
        else if (c == QLatin1Char('T'))
            f |= FrameTop;
        else if (c == QLatin1Char('R'))
            f |= FrameRight;
        else if (c == QLatin1Char('B'))
            f |= FrameBottom;
    }
    return f;
}

const char *objectTag(ObjectKind k) {
    switch (k) {
    case ObjectKind::Line:
        return "line";
    case ObjectKind::Rect:
        return "rect";
    case ObjectKind::Picture:
        return "picture";
    case ObjectKind::Text:
        break;
    }
    return "text";
}

// The attributes written for each kind must be the ones readObject knows for that kind. A name
// known only here would land in extra when read, and the next save would write it twice.
void writeObject(QXmlStreamWriter &w, const ReportObject &o) {
    // A default-built object supplies the values to leave out, and reading starts from the same
    // ones. Changing a default in the model therefore also changes what saved files without that
    // attribute mean.
    const ReportObject d;
    w.writeStartElement(QString::fromLatin1(objectTag(o.kind)));
    AttrWriter a;
    a.text("name", o.name);
    a.number("left", o.left, 0);
    a.number("top", o.top, 0);
    a.number("width", o.width, 0);
    a.number("height", o.height, 0);
    a.flag("visible", o.visible, true);
    if (o.kind == ObjectKind::Text) {
        a.text("font", o.font.family, d.font.family);
        a.number("fontSize", o.font.size, d.font.size);
        a.flag("bold", o.font.bold, false);
        a.flag("italic", o.font.italic, false);
        a.flag("underline", o.font.underline, false);
        a.color("color", o.color, d.color);
        a.color("fill", o.fill, d.fill);
        a.text("hAlign", QString::fromLatin1(hAlignName(o.hAlign)), QStringLiteral("left"));
        a.text("vAlign", QString::fromLatin1(vAlignName(o.vAlign)), QStringLiteral("top"));
        a.flag("wordWrap", o.wordWrap, d.wordWrap);
        a.flag("canGrow", o.canGrow, d.canGrow);
        a.text("frame", frameText(o.frame));
        a.number("frameWidth", o.frameWidth, d.frameWidth);
        a.color("frameColor", o.frameColor, d.frameColor);
        a.text("formatKind", o.formatKind == FormatKind::Number ? QStringLiteral("number")
                             : o.formatKind == FormatKind::Date ? QStringLiteral("date")
                                                                : QString());
        a.text("format", o.format);
        a.flag("hideZeros", o.hideZeros, false);
    } else if (o.kind == ObjectKind::Picture) {
        a.flag("keepAspect", o.keepAspect, d.keepAspect);
    } else {
        // Lines and rectangles keep their pen in the frame fields, but the file calls them
        // lineWidth and color. For a text, color is the colour of the letters instead.
        a.number("lineWidth", o.frameWidth, d.frameWidth);
        a.color("color", o.frameColor, d.frameColor);
        if (o.kind == ObjectKind::Rect)
            a.color("fill", o.fill, d.fill);
    }
    // Attributes can only be written straight after the start tag, so this has to come before the
    // content below.
    a.write(w, o.extra);
    if (o.kind == ObjectKind::Text && !o.text.isEmpty())
        w.writeCharacters(o.text);
    if (o.kind == ObjectKind::Picture && !o.picture.isEmpty())
        w.writeCharacters(QString::fromLatin1(o.picture.toBase64()));
    w.writeEndElement();
}

void writeBand(QXmlStreamWriter &w, const Band &b) {
    const Band d;
    w.writeStartElement(QStringLiteral("band"));
    AttrWriter a;
    // The type is added without comparing it with a default, so it stands in the file for
    // MasterData too.
    a.add("type", bandTypeName(b.type));
    a.text("name", b.name);
    a.number("height", b.height, d.height);
    a.text("dataSet", b.dataSet);
    a.text("rowsPerPage", b.rowsPerPage);
    a.text("condition", b.condition);
    a.flag("reprint", b.reprintOnNewPage, false);
    a.write(w, b.extra);
    for (const auto &o : b.objects)
        writeObject(w, o);
    w.writeEndElement();
}

void writePage(QXmlStreamWriter &w, const TemplatePage &p) {
    const TemplatePage d;
    w.writeStartElement(QStringLiteral("page"));
    AttrWriter a;
    a.text("name", p.name);
    a.number("paperWidth", p.paperWidth, d.paperWidth);
    a.number("paperHeight", p.paperHeight, d.paperHeight);
    // Portrait gives an empty text, which equals the default and is left out.
    a.text("orientation",
           p.orientation == Orientation::Landscape ? QStringLiteral("landscape") : QString());
    a.number("marginLeft", p.marginLeft, d.marginLeft);
    a.number("marginTop", p.marginTop, d.marginTop);
    a.number("marginRight", p.marginRight, d.marginRight);
    a.number("marginBottom", p.marginBottom, d.marginBottom);
    a.write(w, p.extra);
    for (const auto &b : p.bands)
        writeBand(w, b);
    w.writeEndElement();
}

// ---- reading ------------------------------------------------------------------------------

using Setter = std::function<void(const QString &)>;

// Hands each known attribute to its setter and keeps the others in order.
void readAttributes(const QXmlStreamAttributes &attrs, const std::map<QString, Setter> &known,
                    ExtraAttributes &extra) {
    // An attribute without a setter is kept, not rejected. The qualified name is used so that a
    // namespace prefix survives the next save.
    for (const auto &at : attrs) {
        const QString name = at.qualifiedName().toString();
        auto it = known.find(name);
        if (it != known.end())
            it->second(at.value().toString());
        else
            extra.append({name, at.value().toString()});
    }
}

// The setters here hold references to the fields, so the object being read must not move while its
// map is in use. This holds because the vector that owns it does not grow until the object is
// finished. A text that is no number sets 0, not the default.
Setter toNumber(double &v) {
    return [&v](const QString &s) { v = s.toDouble(); };
}
// 1, or true in any case, switches the flag on; every other text switches it off.
Setter toFlag(bool &v) {
    return [&v](const QString &s) { v = s == QLatin1String("1") || s.toLower() == "true"; };
}
Setter toText(QString &v) {
    return [&v](const QString &s) { v = s; };
}
// Empty means an invalid colour, the counterpart of AttrWriter::color; for a fill that is
// transparent.
Setter toColor(QColor &v) {
    return [&v](const QString &s) { v = s.isEmpty() ? QColor() : QColor(s); };
}

void readObject(QXmlStreamReader &r, ObjectKind kind, ReportObject &o) {
    o.kind = kind;
    // The map is built per kind because one name can mean different fields: color sets the text
    // colour of a text but the pen of a line. Names that do not belong to the kind, such as fill
    // on a line, are kept as extra attributes.
    std::map<QString, Setter> known{
        {"name", toText(o.name)},       {"left", toNumber(o.left)},
        {"top", toNumber(o.top)},       {"width", toNumber(o.width)},
        {"height", toNumber(o.height)}, {"visible", toFlag(o.visible)},
    };
    if (kind == ObjectKind::Text) {
        known.insert({
            {"font", toText(o.font.family)},
            {"fontSize", toNumber(o.font.size)},
            {"bold", toFlag(o.font.bold)},
            {"italic", toFlag(o.font.italic)},
            {"underline", toFlag(o.font.underline)},
            {"color", toColor(o.color)},
            {"fill", toColor(o.fill)},
            {"hAlign",
             [&o](const QString &s) {
                 // An unknown word falls back to left, as vAlign falls back to top and formatKind
                 // to none.
                 o.hAlign = s == "center"  ? HAlign::Center
                            : s == "right" ? HAlign::Right
                                           : HAlign::Left;
             }},
            {"vAlign",
             [&o](const QString &s) {
                 o.vAlign = s == "center"   ? VAlign::Center
                            : s == "bottom" ? VAlign::Bottom
                                            : VAlign::Top;
             }},
            {"wordWrap", toFlag(o.wordWrap)},
            {"canGrow", toFlag(o.canGrow)},
            {"frame", [&o](const QString &s) { o.frame = frameFromText(s); }},
            {"frameWidth", toNumber(o.frameWidth)},
            {"frameColor", toColor(o.frameColor)},
            {"formatKind",
             [&o](const QString &s) {
                 o.formatKind = s == "number" ? FormatKind::Number
                                : s == "date" ? FormatKind::Date
                                              : FormatKind::None;
             }},
            {"format", toText(o.format)},
            {"hideZeros", toFlag(o.hideZeros)},
        });
    } else if (kind == ObjectKind::Picture) {
        known.insert({"keepAspect", toFlag(o.keepAspect)});
    } else {
        known.insert({"lineWidth", toNumber(o.frameWidth)});
        known.insert({"color", toColor(o.frameColor)});
        if (kind == ObjectKind::Rect)
            known.insert({"fill", toColor(o.fill)});
    }
    readAttributes(r.attributes(), known, o.extra);
    // Reads up to the end tag, so it must follow the attributes, which belong to the start tag. It
    // also runs for lines and rectangles, whose content is not used, because readBand expects the
    // reader at the end of the object. Child elements are skipped instead of raising an error.
    const QString content = r.readElementText(QXmlStreamReader::SkipChildElements);
    if (kind == ObjectKind::Text)
        o.text = content;
    else if (kind == ObjectKind::Picture)
        o.picture = QByteArray::fromBase64(content.trimmed().toLatin1());
}

void readBand(QXmlStreamReader &r, Band &b) {
    // A type that bandTypeFromName does not recognise leaves the band at MasterData, the value it
    // was built with.
    std::map<QString, Setter> known{
        {"type", [&b](const QString &s) { bandTypeFromName(s, b.type); }},
        {"name", toText(b.name)},
        {"height", toNumber(b.height)},
        {"dataSet", toText(b.dataSet)},
        {"rowsPerPage", toText(b.rowsPerPage)},
        {"condition", toText(b.condition)},
        {"reprint", toFlag(b.reprintOnNewPage)},
    };
    readAttributes(r.attributes(), known, b.extra);
    while (r.readNextStartElement()) {
        const auto tag = r.name();
        ObjectKind kind;
        if (tag == QLatin1String("text"))
            kind = ObjectKind::Text;
        else if (tag == QLatin1String("line"))
            kind = ObjectKind::Line;
        else if (tag == QLatin1String("rect"))
            kind = ObjectKind::Rect;
        else if (tag == QLatin1String("picture"))
            kind = ObjectKind::Picture;
        else {
            // Passes over the element with its whole content; otherwise the loop would go on
            // inside it and take its children for objects of the band. Unlike unknown attributes,
            // unknown elements are not kept.
            r.skipCurrentElement();
            continue;
        }
        // The object is built in its final place first, so the setters made by readObject refer to
        // the stored one.
        b.objects.emplace_back();
        readObject(r, kind, b.objects.back());
    }
}

void readPage(QXmlStreamReader &r, TemplatePage &p) {
    std::map<QString, Setter> known{
        {"name", toText(p.name)},
        {"paperWidth", toNumber(p.paperWidth)},
        {"paperHeight", toNumber(p.paperHeight)},
        {"orientation",
         [&p](const QString &s) {
             p.orientation = s == "landscape" ? Orientation::Landscape : Orientation::Portrait;
         }},
        {"marginLeft", toNumber(p.marginLeft)},
        {"marginTop", toNumber(p.marginTop)},
        {"marginRight", toNumber(p.marginRight)},
        {"marginBottom", toNumber(p.marginBottom)},
    };
    readAttributes(r.attributes(), known, p.extra);
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("band")) {
            p.bands.emplace_back();
            readBand(r, p.bands.back());
        } else {
            r.skipCurrentElement();
        }
    }
}

// Keeps categories and variables in file order, each in its own list. An attribute that is missing
// gives an empty text, which matches what templateToXml leaves out.
void readVariables(QXmlStreamReader &r, Template &t) {
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("category")) {
            t.categories.push_back(r.attributes().value("name").toString());
            // The attributes have been read, but the reader still stands on the start tag;
            // skipping to the end tag lets the loop find the next sibling.
            r.skipCurrentElement();
        } else if (r.name() == QLatin1String("variable")) {
            const auto at = r.attributes();
            t.variables.push_back({at.value("name").toString(), at.value("category").toString(),
                                   at.value("value").toString()});
            r.skipCurrentElement();
        } else {
            r.skipCurrentElement();
        }
    }
}

// Clears the template, so that a caller does not see pages read before the fault was found.
LoadResult failure(LoadStatus status, const QString &message, Template &out) {
    out.clear();
    return {status, message};
}

} // namespace

// Builds the whole file in memory, with the variables ahead of the pages. The order of categories,
// variables, pages, bands and objects is kept as it is in the model.
QByteArray templateToXml(const Template &t) {
    QByteArray bytes;
    QXmlStreamWriter w(&bytes);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("format"), FormatName);
    w.writeAttribute(QStringLiteral("version"), QString::number(TemplateFormatVersion));
    // templateFromXml keeps format and version out of extra, so they are not written a second time
    // here. The current version number always replaces the one that was read.
    for (const auto &[k, v] : t.extra)
        w.writeAttribute(k, v);
    if (!t.categories.empty() || !t.variables.empty()) {
        w.writeStartElement(QStringLiteral("variables"));
        for (const auto &c : t.categories) {
            // Attributes written after writeEmptyElement still belong to that element, which needs
            // no end call.
            w.writeEmptyElement(QStringLiteral("category"));
            w.writeAttribute(QStringLiteral("name"), c);
        }
        for (const auto &v : t.variables) {
            w.writeEmptyElement(QStringLiteral("variable"));
            w.writeAttribute(QStringLiteral("name"), v.name);
            if (!v.category.isEmpty())
                w.writeAttribute(QStringLiteral("category"), v.category);
            if (!v.value.isEmpty())
                w.writeAttribute(QStringLiteral("value"), v.value);
        }
        w.writeEndElement();
    }
    for (const auto &p : t.pages)
        writePage(w, p);
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

// Checks in order: a root element, its name and format, the version, then the content. The version
// comes before the content so that a file from a newer program is reported as such and not read by
// older rules. The file name only serves the messages.
LoadResult templateFromXml(const QByteArray &xml, Template &out, const QString &fileName) {
    out.clear();
    const QString shown = fileName.isEmpty() ? QStringLiteral("报表模板")
                                             : QStringLiteral("报表模板“%1”").arg(fileName);
    QXmlStreamReader r(xml);
    // Empty input and data that is not XML have no start element, so they are reported as a
    // foreign format and not as a damaged template.
    if (!r.readNextStartElement())
        return failure(LoadStatus::NotOurFormat, shown + QStringLiteral("不是本系统的报表格式。"),
                       out);
    const auto at = r.attributes();
    if (r.name() != QLatin1String("report") || at.value("format") != FormatName)
        return failure(LoadStatus::NotOurFormat, shown + QStringLiteral("不是本系统的报表格式。"),
                       out);
    // A missing or unreadable version counts as 0 and passes the check below.
    const int version = at.value("version").toInt();
    if (version > TemplateFormatVersion)
        return failure(LoadStatus::NewerVersion,
                       shown + QStringLiteral("由较新版本的程序保存（格式版本 %1），"
                                              "本程序只能读取版本 %2 及以前的格式。")
                                   .arg(version)
                                   .arg(TemplateFormatVersion),
                       out);
    for (const auto &a : at) {
        const QString n = a.qualifiedName().toString();
        if (n != QLatin1String("format") && n != QLatin1String("version"))
            out.extra.append({n, a.value().toString()});
    }
    // Ends at the end tag of the root and equally at a syntax error, as do the loops in the
    // functions called from here.
    while (r.readNextStartElement()) {
        if (r.name() == QLatin1String("variables")) {
            readVariables(r, out);
        } else if (r.name() == QLatin1String("page")) {
            out.pages.emplace_back();
            readPage(r, out.pages.back());
        } else {
            r.skipCurrentElement();
        }
    }
    // Since broken XML merely ends the loops, this is the one place where it is noticed. By then
    // out may hold some pages, which failure() removes.
    if (r.hasError())
        return failure(
            LoadStatus::Unreadable,
            shown +
                QStringLiteral("无法读取：%1（第 %2 行）").arg(r.errorString()).arg(r.lineNumber()),
            out);
    return {};
}

// A file that does not exist gets a status of its own and no message, so the caller can tell it
// from one that cannot be opened. In both cases out is left empty.
LoadResult loadTemplate(const QString &fileName, Template &out) {
    out.clear();
    QFile f(fileName);
    if (!f.exists())
        return {LoadStatus::Missing, {}};
    if (!f.open(QIODevice::ReadOnly))
        return failure(LoadStatus::Unreadable,
                       QStringLiteral("报表模板“%1”无法打开：%2").arg(fileName, f.errorString()),
                       out);
    return templateFromXml(f.readAll(), out, fileName);
}

// The order matters: write the new content to a temporary file, copy the present file to .bak,
// then commit. Whichever step fails, the template under fileName still has its former content.
bool saveTemplate(const QString &fileName, const Template &t, QString *error) {
    auto fail = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("报表模板“%1”保存失败：%2").arg(fileName, why);
        return false;
    };
    QSaveFile out(fileName);
    // The previous file is copied aside first; the new one replaces it atomically on commit.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    // The result is not checked here because QSaveFile remembers a failed write and then makes
    // commit() fail.
    out.write(templateToXml(t));
    if (QFileInfo::exists(fileName)) {
        const QString bak = fileName + QStringLiteral(".bak");
        // QFile::copy does not overwrite, so the old backup has to go first. Only the state before
        // the latest save is kept: stock.xml leaves one stock.xml.bak.
        QFile::remove(bak);
        if (!QFile::copy(fileName, bak)) {
            // Without a backup the save is given up: the temporary file is dropped and the present
            // template is not replaced.
            out.cancelWriting();
            return fail(QStringLiteral("无法保留备份文件 %1").arg(bak));
        }
    }
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

} // namespace report
