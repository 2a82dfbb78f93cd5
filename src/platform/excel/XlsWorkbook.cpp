#include "platform/excel/Workbook.h"

#include <fcntl.h>
#include <freexl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// FreeXL trusts lengths it reads from the file (a damaged compound-document directory makes it
// read far past its own buffers and can crash it), so it never runs in this process: a forked
// child reads the whole workbook with it and sends the sheets back over a pipe. A child that
// crashes, hangs or sends something malformed leaves this process untouched and gives ExcelError.
//
// What the child sends, in this machine's byte order:
//   u32 sheet count, then per sheet its name (text);
//   per sheet: u8 1 and u32 row count, then per row u32 cell count and the cells; or u8 0 when
//   the sheet cannot be read;
//   a cell is u8 kind, then i32 (Int), f64 (Double) or text (Text); nothing for Empty;
//   text is u32 byte count and UTF-8 bytes.
namespace excel::detail {
namespace {

enum class Wire : uint8_t { Empty = 0, Int = 1, Double = 2, Text = 3 };

// Generous for any workbook a clerk imports; a damaged file claiming more is refused. The
// cells and texts sent are held to the same budget as an .xlsx read's.
constexpr int kXlsTimeLimitMs = 30000;
constexpr qsizetype kXlsMaxBytes = qsizetype(128) << 20;

// Child side: buffers what it writes and hands it to the pipe in large pieces.
class ChildWriter {
public:
    explicit ChildWriter(int fd) : fd_(fd) {}

    template <typename T> void put(T value) {
        buffer_.append(reinterpret_cast<const char *>(&value), sizeof value);
        if (buffer_.size() >= 65536)
            flush();
    }
    void putText(const char *text) {
        const uint32_t size = text ? static_cast<uint32_t>(std::strlen(text)) : 0;
        put(size);
        if (size)
            buffer_.append(text, size);
        if (buffer_.size() >= 65536)
            flush();
    }
    bool flush() {
        const char *p = buffer_.data();
        size_t left = buffer_.size();
        while (left > 0 && ok_) {
            const ssize_t written = ::write(fd_, p, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                ok_ = false;
                break;
            }
            p += written;
            left -= static_cast<size_t>(written);
        }
        buffer_.clear();
        return ok_;
    }

private:
    int fd_;
    std::string buffer_;
    bool ok_ = true;
};

void writeCell(ChildWriter &out, const FreeXL_CellValue &value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        out.put(Wire::Int);
        out.put(static_cast<int32_t>(value.value.int_value));
        break;
    case FREEXL_CELL_DOUBLE:
        out.put(Wire::Double);
        out.put(value.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        out.put(Wire::Text);
        out.putText(value.value.text_value);
        break;
    default:
        out.put(Wire::Empty);
        break;
    }
}

void writeSheet(ChildWriter &out, const void *handle, unsigned short index) {
    unsigned rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK) {
        out.put(uint8_t{0});
        return;
    }
    out.put(uint8_t{1});
    out.put(static_cast<uint32_t>(rowCount));
    for (unsigned r = 0; r < rowCount; ++r) {
        // A row goes up to its last cell that holds anything, so wide sparse sheets stay small.
        unsigned short used = 0;
        for (unsigned short c = 0; c < columnCount; ++c) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK &&
                value.type != FREEXL_CELL_NULL) {
                used = static_cast<unsigned short>(c + 1);
            }
        }
        out.put(static_cast<uint32_t>(used));
        for (unsigned short c = 0; c < used; ++c) {
            FreeXL_CellValue value{};
            if (freexl_get_cell_value(handle, r, c, &value) != FREEXL_OK)
                value.type = FREEXL_CELL_NULL;
            writeCell(out, value);
        }
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// FreeXL allocates what the file claims; the child gets this much address space beyond what it
// was forked with, and no more (not under a sanitizer, whose shadow memory alone takes far more).
constexpr rlim_t kChildAddressSpace = rlim_t(1) << 30;

// The address space the process holds now, from /proc with plain system calls; 0 when unknown.
rlim_t addressSpaceNow() {
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[64] = {};
    const ssize_t got = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    rlim_t pages = 0;
    for (ssize_t i = 0; i < got && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + rlim_t(text[i] - '0');
    return pages * rlim_t(::sysconf(_SC_PAGESIZE));
}

// Runs in the child: FreeXL, the writer and nothing else.
bool readInChild(const char *path, int fd) {
    if (!kSanitized) {
        if (const rlim_t now = addressSpaceNow(); now > 0) {
            const rlimit limit{now + kChildAddressSpace, now + kChildAddressSpace};
            ::setrlimit(RLIMIT_AS, &limit);
        }
    }
    const void *handle = nullptr;
    if (freexl_open(path, &handle) != FREEXL_OK)
        return false;
    unsigned count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        count = 0;
    // The names up to the first one FreeXL cannot give are the workbook's sheets.
    std::vector<const char *> names;
    for (unsigned i = 0; i < count && i <= 0xFFFF; ++i) {
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(i), &name) != FREEXL_OK) {
            break;
        }
        names.push_back(name);
    }
    ChildWriter out(fd);
    out.put(static_cast<uint32_t>(names.size()));
    for (const char *name : names)
        out.putText(name);
    for (size_t i = 0; i < names.size(); ++i) {
        writeSheet(out, handle, static_cast<unsigned short>(i));
    }
    return out.flush();
}

// Parent side: every count and length is checked against what is left, so a malformed stream
// ends in ExcelError, never in a read past the data or a huge allocation.
class StreamReader {
public:
    explicit StreamReader(const QByteArray &data) : data_(data) {}

    template <typename T> T take() {
        need(sizeof(T));
        T value;
        auto *bytes = reinterpret_cast<char *>(&value);
        for (size_t i = 0; i < sizeof value; ++i)
            bytes[i] = data_.at(pos_ + qsizetype(i));
        pos_ += sizeof value;
        return value;
    }
    // A count of items that take at least minSize bytes each.
    qsizetype count(qsizetype minSize) {
        const uint32_t n = take<uint32_t>();
        need(qsizetype(n) * minSize);
        return qsizetype(n);
    }
    QString text() {
        const qsizetype size = count(1);
        const QString s = QString::fromUtf8(data_.constData() + pos_, size);
        pos_ += size;
        return s;
    }
    bool atEnd() const { return pos_ == data_.size(); }

private:
    void need(qsizetype size) const {
        if (size > data_.size() - pos_)
            throw ExcelError("the .xls workbook's data is damaged");
    }

    const QByteArray &data_;
    qsizetype pos_ = 0;
};

Cell readCell(StreamReader &in, Budget &budget) {
    Cell cell;
    switch (static_cast<Wire>(in.take<uint8_t>())) {
    case Wire::Empty:
        break;
    case Wire::Int: {
        const int32_t value = in.take<int32_t>();
        cell.kind = Cell::Kind::Number;
        cell.number = value;
        cell.text = QString::number(value);
        budget.addText(cell.text.size());
        break;
    }
    case Wire::Double:
        cell.kind = Cell::Kind::Number;
        cell.number = in.take<double>();
        cell.text = QString::number(cell.number, 'g', 15);
        budget.addText(cell.text.size());
        break;
    case Wire::Text:
        cell.text = in.text();
        budget.addText(cell.text.size());
        if (!cell.text.isEmpty())
            cell.kind = Cell::Kind::Text;
        break;
    default:
        throw ExcelError("the .xls workbook's data is damaged");
    }
    return cell;
}

Sheet readSheet(StreamReader &in, const QString &name, Budget &budget) {
    Sheet sheet{name, {}};
    const qsizetype rowCount = in.count(sizeof(uint32_t));
    // Leading blank rows belong to the sheet; trailing ones do not (the last row used ends it).
    qsizetype lastUsed = -1;
    for (qsizetype r = 0; r < rowCount; ++r) {
        const qsizetype cellCount = in.count(1);
        budget.addCells(1 + cellCount);
        Row row;
        for (qsizetype c = 0; c < cellCount; ++c)
            row << readCell(in, budget);
        while (!row.isEmpty() && row.last().isEmpty())
            row.removeLast();
        if (!row.isEmpty())
            lastUsed = sheet.rows.size();
        sheet.rows << row;
    }
    sheet.rows.resize(lastUsed + 1);
    return sheet;
}

class XlsWorkbook final : public Workbook {
public:
    XlsWorkbook(const QString &path, const ReadProgress &progress) {
        const QByteArray file = QFile::encodeName(path);
        // The child reads the whole workbook at once: how far it has come is not known.
        const QByteArray data = runInChild(
            [&file](int fd) { return readInChild(file.constData(), fd); }, kXlsTimeLimitMs,
            kXlsMaxBytes, [&progress] { return !progress || progress(0, 0); });
        StreamReader in(data);
        Budget budget;
        const qsizetype count = in.count(sizeof(uint32_t));
        for (qsizetype i = 0; i < count; ++i) {
            names_ << in.text();
            budget.addText(names_.last().size());
        }
        for (qsizetype i = 0; i < count; ++i) {
            if (in.take<uint8_t>() == 0) {
                sheets_.append(std::nullopt);
            } else {
                sheets_.append(readSheet(in, names_.at(i), budget));
            }
        }
        if (!in.atEnd())
            throw ExcelError("the .xls workbook's data is damaged");
    }

    QStringList sheetNames() const override { return names_; }

    Sheet sheet(int index, const ReadProgress &) const override {
        if (index < 0 || index >= sheets_.size() || !sheets_.at(index)) {
            throw ExcelError("no such sheet in the .xls workbook");
        }
        return *sheets_.at(index);
    }

private:
    QStringList names_;
    QList<std::optional<Sheet>> sheets_;
};

} // namespace

std::unique_ptr<Workbook> openXls(const QString &path, const ReadProgress &progress) {
    return std::make_unique<XlsWorkbook>(path, progress);
}

} // namespace excel::detail
