/*
 * Opens an .xlsx archive and turns its XML parts into sheet names and rows of cells, each part
 * streamed from minizip into QXmlStreamReader. Opening reads the relationships first, because the
 * sheet list resolves its ids against them, then the shared strings and the styles. The archive is
 * then closed; sheet() opens it again by path and reads one sheet's part, using the texts, date
 * flags and date system gathered before. What is kept is counted in a Budget, damage and oversize
 * end in an ExcelError, and a progress callback that returns false ends the read with
 * ReadCancelled.
 */
#include "platform/excel/Workbook.h"

#include <minizip/unzip.h>

#include <QFile>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>

namespace excel::detail {
namespace {

// Excel's own limits; a cell reference beyond them marks a damaged sheet.
constexpr int kMaxColumns = 16384;
constexpr int kMaxRows = 1048576;

// A number format shows a date when it has date or time letters outside quoted text, escapes
// and bracketed colours or conditions.
bool isDateFormatCode(QString code) {
    // Also dropped are _ and * together with the character after them, which only pads or fills:
    // in 0_d the d is a width, so the code stays a number. Likewise the d in [Red]0.00 goes with
    // its brackets.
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

// These ids are predefined and need no numFmt entry in the styles part, so isDateFormatCode may
// get no code to judge them by. Both ends of each range count.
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
        // The letters are digits from 1 to 26 without a zero: AB gives 1 * 26 + 2 = 28, and the
        // final minus one makes that index 27.
        column = column * 26 + (ch.unicode() - 'A' + 1);
        // A fourth letter gives -1 as well, which keeps the number small. Three letters reach
        // 18278 at most, so the caller still has to check kMaxColumns.
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// The whole part of the serial gives the day and the fraction the time. A value outside the range
// of dates is written as a plain number, so a wrongly formatted cell still shows what it holds.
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
    // Rounding to whole seconds removes floating-point noise: a fraction of 0.75 gives 64800
    // seconds, 18:00:00.
    const qint64 seconds = std::llround((serial - whole) * 86400.0);
    if (seconds == 0)
        return date.toString(u"yyyy-MM-dd");
    // A fraction such as 0.999999 rounds up to 86400 seconds. addSecs would wrap that to midnight
    // of the same day, so the date moves on instead.
    if (seconds >= 86400)
        return date.addDays(1).toString(u"yyyy-MM-dd");
    return date.toString(u"yyyy-MM-dd") + u' ' +
           QTime(0, 0).addSecs(static_cast<int>(seconds)).toString(u"hh:mm:ss");
}

// One part of the archive as it inflates, for the XML reader to read in pieces: the part is
// never held whole. It stops at the bounds of an inflated part (see kMaxPartBytes), reports its
// progress and stops when told to; each stop reads as the end of the part, and stopped() says
// why.
class PartDevice final : public QIODevice {
public:
    // The limit grows with the compressed size but is at least 1 MiB, so a small part that packs
    // very well still passes. The zip must already have the part open, and both the handle and the
    // progress callback must outlive the device, which does not own them.
    PartDevice(unzFile zip, qint64 compressed, qint64 declared, const ReadProgress &progress)
        : zip_(zip), declared_(declared), progress_(progress),
          limit_(std::min(
              kMaxPartBytes,
              std::max<qint64>(qint64(1) << 20, kMaxRatio * std::max<qint64>(compressed, 0)))) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    // Inflating only goes forward, so the device must not claim that it can seek.
    bool isSequential() const override { return true; }
    enum class Stop { None, End, TooLarge, Damaged, Cancelled };
    Stop stopped() const { return stop_; }

protected:
    qint64 readData(char *data, qint64 maxSize) override {
        // The first stop sticks: later reads do not touch the zip, and the reason is still there
        // when readPart asks for it.
        if (stop_ != Stop::None)
            return 0;
        // At most 1 MiB goes into one call, so the size fits minizip's unsigned length and the
        // limit and progress are checked at short intervals.
        const int got =
            unzReadCurrentFile(zip_, data, unsigned(std::min<qint64>(maxSize, qint64(1) << 20)));
        if (got < 0) {
            stop_ = Stop::Damaged;
            return 0;
        }
        if (got == 0) {
            stop_ = Stop::End;
            return 0;
        }
        // The count is raised before the check and the piece that crosses the limit is not handed
        // on, so the reader gets no more than limit_ bytes.
        inflated_ += got;
        if (inflated_ > limit_) {
            stop_ = Stop::TooLarge;
            return 0;
        }
        // Progress is reported after at least another 1 MiB has been inflated. A smaller part
        // therefore makes no call and cannot be cancelled from here.
        if (progress_ && inflated_ - reported_ >= (qint64(1) << 20)) {
            reported_ = inflated_;
            if (!progress_(inflated_, declared_)) {
                stop_ = Stop::Cancelled;
                return 0;
            }
        }
        return got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    unzFile zip_;
    qint64 declared_;
    const ReadProgress &progress_;
    qint64 limit_;
    qint64 inflated_ = 0;
    qint64 reported_ = 0;
    Stop stop_ = Stop::None;
};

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
    // The handle has one owner; a copy would close it a second time.
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    // Runs read(reader) over one part as it inflates; false when the archive lacks it. A part
    // whose header claims more than a part may hold is refused before anything is inflated.
    template <typename Read>
    bool readPart(const QString &name, const ReadProgress &progress, Read read) {
        // 2: names compared without regard to case, as Excel does.
        if (unzLocateFile(zip_, name.toUtf8().constData(), 2) != UNZ_OK)
            return false;
        // These sizes are what the zip's directory claims. They allow an early refusal, while
        // PartDevice counts what really comes out.
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw ExcelError("cannot read " + name.toStdString());
        const qint64 compressed = qint64(info.compressed_size);
        const qint64 declared = qint64(info.uncompressed_size);
        // A compressed size too large for qint64 turns negative in the cast and is refused before
        // it is multiplied. The 1 MiB floor is the same as in PartDevice.
        if (declared > kMaxPartBytes || compressed < 0 ||
            declared > std::max<qint64>(qint64(1) << 20, kMaxRatio * compressed))
            throw ExcelError("the part " + name.toStdString() + " is too large");
        if (unzOpenCurrentFile(zip_) != UNZ_OK)
            throw ExcelError("cannot read " + name.toStdString());
        // A minizip handle has one current file, and the device reads from it, so the read
        // callback must not open another part of this archive.
        PartDevice device(zip_, compressed, declared, progress);
        QXmlStreamReader xml(&device);
        // If the callback throws, the part stays open until the destructor's unzClose, which
        // closes it along with the archive.
        read(xml);
        // The reader may have stopped at the end of the document before the device saw the
        // end of the part; what is left is read to check the part's checksum.
        char rest[4096];
        while (device.stopped() == PartDevice::Stop::None && device.read(rest, sizeof rest) > 0) {
        }
        // minizip reports a checksum mismatch when the part is closed, so the result is kept and
        // judged after the stop reasons.
        const bool closed = unzCloseCurrentFile(zip_) == UNZ_OK;
        // The stop reasons come before the XML error: a part cut short mostly leaves unfinished
        // XML as well, and a cancelled read would otherwise be reported as damage.
        switch (device.stopped()) {
        case PartDevice::Stop::Cancelled:
            throw ReadCancelled();
        case PartDevice::Stop::TooLarge:
            throw ExcelError("the part " + name.toStdString() + " is too large");
        case PartDevice::Stop::Damaged:
            throw ExcelError("damaged part " + name.toStdString());
        default:
            break;
        }
        if (xml.hasError() || !closed)
            throw ExcelError("damaged part " + name.toStdString());
        return true;
    }

private:
    unzFile zip_;
};

// The text of the element the reader stands on, phonetic guides left out, counted against the
// budget as it grows.
QString richText(QXmlStreamReader &xml, Budget &budget) {
    QString text;
    // Depth counts the elements opened inside the starting one, so an end tag met at depth 0 is
    // the starting element's own. In an si with two runs, each r around a t, it goes 1, 2, 1, 0
    // twice and the texts are joined. The reader is left on that end tag, where readRow's loop can
    // go on.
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
            budget.addText(xml.text().size());
            text += xml.text();
        }
    }
    return text;
}

// names_ and parts_ run in parallel: one index gives a sheet's name and its part. Nothing here
// changes after the constructor, so sheets can be read in any order and more than once, as long as
// the file stays at path_.
class XlsxWorkbook final : public Workbook {
public:
    XlsxWorkbook(const QString &path, const ReadProgress &progress) : path_(path) {
        Archive archive(path);
        QHash<QString, QString> targets;
        // The result is not checked: without this part the sheets are still listed, but none of
        // their ids finds a target.
        archive.readPart(
            QStringLiteral("xl/_rels/workbook.xml.rels"), progress, [&](QXmlStreamReader &xml) {
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (xml.isStartElement() && xml.name() == u"Relationship") {
                        const auto a = xml.attributes();
                        const QString id = a.value(QLatin1String("Id")).toString();
                        const QString target = a.value(QLatin1String("Target")).toString();
                        held_.addCells(1);
                        held_.addText(id.size() + target.size());
                        targets.insert(id, target);
                    }
                }
            });
        const bool found = archive.readPart(
            QStringLiteral("xl/workbook.xml"), progress, [&](QXmlStreamReader &xml) {
                while (!xml.atEnd()) {
                    xml.readNext();
                    if (!xml.isStartElement())
                        continue;
                    const auto a = xml.attributes();
                    if (xml.name() == u"workbookPr") {
                        const auto v = a.value(QLatin1String("date1904"));
                        // An XML boolean may be written 1 or true. Without the attribute the 1900
                        // system stays in force.
                        base1904_ = v == u"1" || v == u"true";
                    } else if (xml.name() == u"sheet") {
                        QString target;
                        for (const auto &attr : a) {
                            // name() leaves out the namespace prefix, so r:id is found whatever
                            // prefix the file uses, and sheetId does not match.
                            if (attr.name() == u"id")
                                target = targets.value(attr.value().toString());
                        }
                        // A target is absolute within the archive or relative to the workbook
                        // part's folder: /xl/worksheets/sheet1.xml and worksheets/sheet1.xml both
                        // become xl/worksheets/sheet1.xml.
                        if (target.startsWith(u'/')) {
                            target.remove(0, 1);
                        } else {
                            target.prepend(QStringLiteral("xl/"));
                        }
                        const QString name = a.value(QLatin1String("name")).toString();
                        held_.addCells(1);
                        held_.addText(name.size() + target.size());
                        names_ << name;
                        parts_ << target;
                    }
                }
            });
        if (!found)
            throw ExcelError("the .xlsx workbook has no workbook part");
        // Both parts may be absent. Cells that refer to a shared text then stay blank, and dates
        // show as numbers.
        readSharedStrings(archive, progress);
        readStyles(archive, progress);
    }

    QStringList sheetNames() const override { return names_; }

    Sheet sheet(int index, const ReadProgress &progress) const override {
        if (index < 0 || index >= names_.size())
            throw ExcelError("no such sheet in the workbook");
        Archive archive(path_);
        Sheet sheet{names_.at(index), {}};
        // The workbook's own texts stay held while the sheet is read.
        Budget budget = held_;
        // The budget starts from held_ again on each call, so one sheet does not count against the
        // next.
        const bool found = archive.readPart(parts_.at(index), progress, [&](QXmlStreamReader &xml) {
            readRows(xml, sheet.rows, budget);
        });
        if (!found)
            throw ExcelError("the sheet's part is missing");
        // Empty rows are dropped at the end only. Those in between stay, because a row's place in
        // the list is its number in the sheet less one.
        while (!sheet.rows.isEmpty() && sheet.rows.last().isEmpty())
            sheet.rows.removeLast();
        return sheet;
    }

private:
    void readSharedStrings(Archive &archive, const ReadProgress &progress) {
        archive.readPart(QStringLiteral("xl/sharedStrings.xml"), progress,
                         [&](QXmlStreamReader &xml) {
                             while (!xml.atEnd()) {
                                 xml.readNext();
                                 if (xml.isStartElement() && xml.name() == u"si") {
                                     // Cells refer to an si by its position, so an empty one is
                                     // added as well; leaving it out would shift the index of the
                                     // texts after it.
                                     held_.addCells(1);
                                     held_.addText(0);
                                     shared_ << richText(xml, held_);
                                 }
                             }
                         });
    }

    void readStyles(Archive &archive, const ReadProgress &progress) {
        archive.readPart(QStringLiteral("xl/styles.xml"), progress, [&](QXmlStreamReader &xml) {
            // The format puts the numFmt entries before cellXfs, so this set is complete when the
            // xf entries are judged.
            QSet<int> customDates;
            // cellStyleXfs holds xf elements too. Counting them would shift dateStyles_, whose
            // index is the s attribute of a cell.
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
                        held_.addCells(1);
                        customDates.insert(a.value(QLatin1String("numFmtId")).toInt());
                    }
                } else if (xml.name() == u"cellXfs") {
                    inCellXfs = true;
                } else if (inCellXfs && xml.name() == u"xf") {
                    const int id = a.value(QLatin1String("numFmtId")).toInt();
                    held_.addCells(1);
                    // Id 14 is a date by itself; an id such as 164 is one only if its numFmt code
                    // had date letters.
                    dateStyles_ << (isBuiltInDateFormat(id) || customDates.contains(id));
                    xml.skipCurrentElement();
                }
            }
        });
    }

    void readRows(QXmlStreamReader &xml, QList<Row> &rows, Budget &budget) const {
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"row")
                continue;
            const auto number = xml.attributes().value(QLatin1String("r"));
            // Row numbers start at 1 and may be left out, in which case the row follows the last
            // one. With 3 rows read, number 7 gives index 6, and indexes 3 to 5 are filled with
            // empty rows.
            int r = number.isEmpty() ? int(rows.size()) : number.toInt() - 1;
            // Numbers must rise. A repeated or smaller one is refused, and so is text that is no
            // number, which toInt turns into 0 and thus into index -1.
            if (r < int(rows.size()) || r >= kMaxRows)
                throw ExcelError("damaged row numbers");
            // The gap counts too: a sheet whose only row is 1048576 is charged for all 1048576
            // rows before the list grows.
            budget.addCells(r + 1 - rows.size());
            rows.resize(r + 1);
            readRow(xml, rows.last(), budget);
        }
    }

    void readRow(QXmlStreamReader &xml, Row &row, Budget &budget) const {
        while (xml.readNextStartElement()) {
            if (xml.name() != u"c") {
                // Without the skip, the next readNextStartElement would go down into this
                // element's children.
                xml.skipCurrentElement();
                continue;
            }
            const auto a = xml.attributes();
            const auto ref = a.value(QLatin1String("r"));
            const int c = ref.isEmpty() ? int(row.size()) : columnOf(ref);
            // Cells must run from left to right. The -1 that columnOf returns for an unusable
            // reference is refused here as well.
            if (c < int(row.size()) || c >= kMaxColumns)
                throw ExcelError("damaged cell references");
            const QString type = a.value(QLatin1String("t")).toString();
            const int style = a.value(QLatin1String("s")).toInt();
            QString value;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"v") {
                    value = xml.readElementText();
                } else if (xml.name() == u"is") {
                    value = richText(xml, budget);
                } else {
                    xml.skipCurrentElement();
                }
            }
            Cell cell = makeCell(type, value, style);
            // An empty cell is neither stored nor counted; a later filled cell pads over its
            // place.
            if (cell.isEmpty())
                continue;
            // After A1, a cell D1 has c = 3 and the row has size 1, so 3 cells are counted: two of
            // padding and the cell itself.
            budget.addCells(c + 1 - row.size());
            // A shared text is the table's own; any other text is the cell's.
            if (type != u"s")
                budget.addText(cell.text.size());
            row.resize(c);
            row << cell;
        }
    }

    // The type decides how the value is read, and the style matters only to numbers, which are
    // what remains when no named type matches.
    Cell makeCell(const QString &type, const QString &value, int style) const {
        Cell cell;
        if (type == u"s") {
            bool ok = false;
            // An index that is no number or lies outside the table leaves the cell blank rather
            // than failing the whole sheet.
            const int i = value.toInt(&ok);
            if (ok && i >= 0 && i < shared_.size())
                cell.text = shared_.at(i);
        } else if (type == u"e") {
            cell.kind = Cell::Kind::Error;
            cell.text = value;
            // Returns early because the end of the method would turn a cell with text into
            // Kind::Text.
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
                // A date is passed on as text only; cell.number is not set for it.
                cell.kind = Cell::Kind::Text;
                cell.text = dateText(number, base1904_);
            } else {
                cell.kind = Cell::Kind::Number;
                cell.number = number;
                // Fifteen digits hide binary noise: a stored 0.30000000000000004 reads 0.3.
                // cell.number keeps the full value.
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
    QStringList shared_;
    QList<bool> dateStyles_;
    bool base1904_ = false;
    // What the workbook's own lists keep: every sheet read counts it too.
    Budget held_;
};

} // namespace

// Opening is done in the constructor, so a workbook that is returned has been read completely but
// for its sheets. Failure comes as an exception, not as a null pointer.
std::unique_ptr<Workbook> openXlsx(const QString &path, const ReadProgress &progress) {
    return std::make_unique<XlsxWorkbook>(path, progress);
}

} // namespace excel::detail
