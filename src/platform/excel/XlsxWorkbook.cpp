#include "platform/excel/Workbook.h"

#include <minizip/unzip.h>

#include <QFile>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <cmath>

namespace excel::detail {
namespace {

// Excel's own limits; a cell reference beyond them marks a damaged sheet.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

// A number format shows a date when it has date or time letters outside quoted text, escapes
// and bracketed colours or conditions.
bool isDateFormatCode(QString code) {
    static const QRegularExpression noise(R"("[^"]*"|\\.|\[[^\]]*\]|_.|\*.)");
    code.remove(noise);
    for (QChar ch : code) {
        switch (ch.toLower().unicode()) {
        case 'y':
        case 'm':
        case 'd':
        case 'h':
        case 's':
            return true;
        default:
            break;
        }
    }
    return false;
}

bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// Column index (0-based) of a reference such as "AB12", or -1 when it has no letters.
int columnOf(QStringView ref) {
    int column = 0;
    int letters = 0;
    for (QChar ch : ref) {
        if (ch < u'A' || ch > u'Z')
            break;
        column = column * 26 + (ch.unicode() - 'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

QString dateText(double serial, bool base1904) {
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465.0) {
        return QString::number(serial, 'g', 15);
    }
    double whole = std::floor(serial);
    QDate date;
    if (base1904) {
        date = QDate(1904, 1, 1).addDays(static_cast<qint64>(whole));
    } else {
        // The 1900 system counts a 29 February 1900 that never was.
        date = QDate(1899, 12, 30).addDays(static_cast<qint64>(whole) + (whole < 60 ? 1 : 0));
    }
    const qint64 seconds = std::llround((serial - whole) * 86400.0);
    if (seconds == 0)
        return date.toString(u"yyyy-MM-dd");
    if (seconds >= 86400)
        return date.addDays(1).toString(u"yyyy-MM-dd");
    return date.toString(u"yyyy-MM-dd") + u' ' +
           QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(u"hh:mm:ss");
}

// The zip goes through the system minizip, the one libxlsxwriter already loads: QuaZip exports
// minizip's symbols under the same names with other calling conventions, and in one process with
// libxlsxwriter the spreadsheet export would call into QuaZip's copy and crash.
class Archive {
public:
    explicit Archive(const QString &path) : zip_(unzOpen64(QFile::encodeName(path).constData())) {
        if (!zip_)
            throw ExcelError("cannot read the .xlsx workbook");
    }
    ~Archive() { unzClose(zip_); }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    // Runs read(reader) over one part; false when the archive lacks it.
    template <typename Read> bool readPart(const QString &name, Read read) {
        // 2: names compared without regard to case, as Excel does.
        if (unzLocateFile(zip_, name.toUtf8().constData(), 2) != UNZ_OK)
            return false;
        QByteArray bytes;
        if (unzOpenCurrentFile(zip_) != UNZ_OK)
            throw ExcelError("cannot read " + name.toStdString());
        char buffer[65536];
        int got = 0;
        while ((got = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
            if (bytes.size() + got > kMaxPartBytes)
                break;
            bytes.append(buffer, got);
        }
        const bool complete = got == 0 && unzCloseCurrentFile(zip_) == UNZ_OK;
        if (!complete)
            throw ExcelError("damaged part " + name.toStdString());
        QXmlStreamReader xml(bytes);
        read(xml);
        if (xml.hasError())
            throw ExcelError("damaged part " + name.toStdString());
        return true;
    }

private:
    static constexpr qsizetype kMaxPartBytes = qsizetype(1) << 30;
    unzFile zip_;
};

// The text of the element the reader stands on, phonetic guides left out.
QString richText(QXmlStreamReader &xml) {
    QString text;
    int depth = 0;
    bool skipping = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (xml.name() == u"rPh")
                skipping = true;
        } else if (xml.isEndElement()) {
            if (depth == 0)
                break;
            --depth;
            if (xml.name() == u"rPh")
                skipping = false;
        } else if (xml.isCharacters() && !skipping) {
            text += xml.text();
        }
    }
    return text;
}

class XlsxWorkbook final : public Workbook {
public:
    explicit XlsxWorkbook(const QString &path) : path_(path) {
        Archive archive(path);
        QHash<QString, QString> targets;
        archive.readPart(QStringLiteral("xl/_rels/workbook.xml.rels"), [&](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"Relationship") {
                    const auto a = xml.attributes();
                    targets.insert(a.value(QLatin1String("Id")).toString(),
                                   a.value(QLatin1String("Target")).toString());
                }
            }
        });
        const bool found =
            archive.readPart(QStringLiteral("xl/workbook.xml"), [&](QXmlStreamReader &xml) {
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (!xml.isStartElement())
                        continue;
                    const auto a = xml.attributes();
                    if (xml.name() == u"workbookPr") {
                        const auto v = a.value(QLatin1String("date1904"));
                        base1904_ = v == u"1" || v == u"true";
                    } else if (xml.name() == u"sheet") {
                        QString target;
                        for (const auto &attr : a) {
                            if (attr.name() == u"id")
                                target = targets.value(attr.value().toString());
                        }
                        if (target.startsWith(u'/')) {
                            target.remove(0, 1);
                        } else {
                            target.prepend(QStringLiteral("xl/"));
                        }
                        names_ << a.value(QLatin1String("name")).toString();
                        parts_ << target;
                    }
                }
            });
        if (!found)
            throw ExcelError("the .xlsx workbook has no workbook part");
        readSharedStrings(archive);
        readStyles(archive);
    }

    QStringList sheetNames() const override { return names_; }

    Sheet sheet(int index) const override {
        if (index < 0 || index >= names_.size())
            throw ExcelError("no such sheet in the workbook");
        Archive archive(path_);
        Sheet sheet{names_.at(index), {}};
        const bool found = archive.readPart(
            parts_.at(index), [&](QXmlStreamReader &xml) { readRows(xml, sheet.rows); });
        if (!found)
            throw ExcelError("the sheet's part is missing");
        while (!sheet.rows.isEmpty() && sheet.rows.last().isEmpty())
            sheet.rows.removeLast();
        return sheet;
    }

private:
    void readSharedStrings(Archive &archive) {
        archive.readPart(QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader &xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"si")
                    strings_ << richText(xml);
            }
        });
    }

    void readStyles(Archive &archive) {
        archive.readPart(QStringLiteral("xl/styles.xml"), [&](QXmlStreamReader &xml) {
            QSet<int> customDates;
            bool inCellXfs = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == u"cellXfs")
                    inCellXfs = false;
                if (!xml.isStartElement())
                    continue;
                const auto a = xml.attributes();
                if (xml.name() == u"numFmt") {
                    if (isDateFormatCode(a.value(QLatin1String("formatCode")).toString())) {
                        customDates.insert(a.value(QLatin1String("numFmtId")).toInt());
                    }
                } else if (xml.name() == u"cellXfs") {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == u"xf") {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    dateStyles_ << (isBuiltInDateFormat(id) || customDates.contains(id));
                    xml.skipCurrentElement();
                }
            }
        });
    }

    void readRows(QXmlStreamReader &xml, QList<Row> &rows) const {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"row")
                continue;
            const auto number = xml.attributes().value(QLatin1String("r"));
            int r = number.isEmpty() ? int(rows.size()) : number.toInt() - 1;
            if (r < int(rows.size()) || r >= kMaxRows)
                throw ExcelError("damaged row numbers");
            rows.resize(r + 1);
            readRow(xml, rows.last());
        }
    }

    void readRow(QXmlStreamReader &xml, Row &row) const {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                xml.skipCurrentElement();
                continue;
            }
            const auto a = xml.attributes();
            const auto ref = a.value(QLatin1String("r"));
            const int c = ref.isEmpty() ? int(row.size()) : columnOf(ref);
            if (c < int(row.size()) || c >= kMaxColumns)
                throw ExcelError("damaged cell references");
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                } else if (xml.name() == u"is") {
                    value = richText(xml);
                } else {
                    xml.skipCurrentElement();
                }
            }
            Cell cell = makeCell(type, value, style);
            if (cell.isEmpty())
                continue;
            row.resize(c);
            row << cell;
        }
    }

    Cell makeCell(const QString &type, const QString &value, int style) const {
        Cell cell;
        if (type == u"s") {
            bool ok = false;
            const int i = value.toInt(&ok);
            if (ok && i >= 0 && i < strings_.size())
                cell.text = strings_.at(i);
        } else if (type == u"e") {
            cell.kind = Cell::Kind::Error;
            cell.text = value;
            return cell;
        } else if (type == u"b") {
            cell.text = value == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == u"str" || type == u"inlineStr") {
            cell.text = value;
        } else if (!value.isEmpty()) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok) {
                cell.kind = Cell::Kind::Error;
                cell.text = value;
            } else if (style >= 0 && style < dateStyles_.size() && dateStyles_.at(style)) {
                cell.kind = Cell::Kind::Text;
                cell.text = dateText(number, base1904_);
            } else {
                cell.kind = Cell::Kind::Number;
                cell.number = number;
                cell.text = QString::number(number, 'g', 15);
            }
            return cell;
        }
        if (!cell.text.isEmpty())
            cell.kind = Cell::Kind::Text;
        return cell;
    }

    QString path_;
    QStringList names_;
    QStringList parts_;
    QStringList strings_;
    QList<bool> dateStyles_;
    bool base1904_ = false;
};

} // namespace

std::unique_ptr<Workbook> openXlsx(const QString &path) {
    return std::make_unique<XlsxWorkbook>(path);
}

} // namespace excel::detail
