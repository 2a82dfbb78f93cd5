#include "platform/db/DataSet.h"

#include "platform/db/Currency.h"
#include "platform/db/NumberFormat.h"
#include "platform/db/Statement.h"
#include "platform/db/TextStore.h"

#include <sqlcipher/sqlite3.h>
#include <sys/mman.h>

#include <QDate>
#include <QDateTime>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace db {

namespace {

FieldType typeFromDeclared(const QString &decl, const QString &name) {
    const QString d = decl.toUpper();
    if (name.compare(QLatin1String("F_ID"), Qt::CaseInsensitive) == 0 && d.contains("INT"))
        return FieldType::AutoInc;
    if (d.contains("CURRENCY") || d.contains("MONEY"))
        return FieldType::Currency;
    if (d.contains("DATE") || d.contains("TIME"))
        return FieldType::Date;
    if (d.contains("BOOL"))
        return FieldType::Boolean;
    if (d.contains("INT"))
        return FieldType::Integer;
    if (d.contains("REAL") || d.contains("FLOA") || d.contains("DOUB") || d.contains("NUM"))
        return FieldType::Double;
    if (d.contains("BLOB") || d.contains("IMAGE"))
        return FieldType::Blob;
    return FieldType::Text;
}

FieldType typeFromValue(const QVariant &v) {
    switch (v.typeId()) {
    case QMetaType::LongLong:
        return FieldType::Integer;
    case QMetaType::Double:
        return FieldType::Double;
    case QMetaType::QByteArray:
        return FieldType::Blob;
    default:
        return FieldType::Text;
    }
}

bool isNullValue(const QVariant &v) {
    return !v.isValid() || v.isNull();
}

// A value read that already has its field's type: converting it would only copy it.
bool alreadyOfType(const QVariant &v, FieldType type) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return type == FieldType::Text || type == FieldType::Date;
    case QMetaType::LongLong:
        return type == FieldType::Integer || type == FieldType::AutoInc;
    case QMetaType::Double:
        return type == FieldType::Double;
    default:
        return false;
    }
}

// The common storage classes read straight into a value of the field's type, the same value
// convert() makes of what Statement::value() reads, appended to out. False, and nothing
// appended, for the rest, which take that route.
template <class Values>
bool readTyped(sqlite3_value *cell, int storage, FieldType type, TextReuse &texts,
               TextStore &store, Values &out) {
    switch (type) {
    case FieldType::Text:
    case FieldType::Date: {
        if (storage != SQLITE_TEXT)
            return false;
        const char *p = reinterpret_cast<const char *>(sqlite3_value_text(cell));
        if (!p)
            return false;
        // An empty text too: remarks and original numbers are empty on most lines, and the
        // column's one empty string is then shared, as fromUtf8 would make it (empty, not null).
        out.emplace_back(texts.text(p, sqlite3_value_bytes(cell), store));
        return true;
    }
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (storage != SQLITE_INTEGER)
            return false;
        out.emplace_back(qlonglong(sqlite3_value_int64(cell)));
        return true;
    case FieldType::Double:
    case FieldType::Currency: {
        if (storage != SQLITE_INTEGER && storage != SQLITE_FLOAT)
            return false;
        const double d = sqlite3_value_double(cell);
        out.emplace_back(type == FieldType::Currency ? roundHalfEven(d, 4) : d);
        return true;
    }
    case FieldType::Boolean:
        if (storage != SQLITE_INTEGER)
            return false;
        out.emplace_back(sqlite3_value_int64(cell) != 0);
        return true;
    case FieldType::Blob:
        return false;
    }
    return false;
}

// Memory for the values of many rows read at once: blocks of growing size, each filled in turn,
// nothing given back until the rows all go. Saves an allocation and a free per row, and a
// result's rows lie together.
//
// A large result takes a few hundred MB, and the heap hands most of it back to the system when the
// rows go, so every open touches fresh pages, and the kernel's fault per 4 KiB page was a tenth of
// an open. The large blocks are therefore mapped in huge pages where the kernel offers them (one
// fault per 2 MiB). Where it does not, they come from the heap: mapped in small pages they were
// slower than the heap, whose own housekeeping on close costs less than the faults.
class RowMemory : public std::pmr::memory_resource {
public:
    RowMemory() = default;
    RowMemory(const RowMemory &) = delete;
    RowMemory &operator=(const RowMemory &) = delete;
    ~RowMemory() override {
        for (const Block &b : blocks_) {
            if (b.mapped)
                munmap(b.start, b.size);
            else
                ::operator delete(b.start, b.size);
        }
    }

private:
    static constexpr size_t kFirstBlock = size_t(16) << 10;
    static constexpr size_t kLargestBlock = size_t(8) << 20;
    static constexpr size_t kHugePage = size_t(2) << 20;

    struct Block {
        void *start;
        size_t size;
        bool mapped;
    };

    static bool hugePagesOffered() {
        static const bool offered = [] {
            std::ifstream f("/sys/kernel/mm/transparent_hugepage/enabled");
            std::string modes;
            std::getline(f, modes);
            return modes.find("[always]") != std::string::npos ||
                   modes.find("[madvise]") != std::string::npos;
        }();
        return offered;
    }

    // A block of whole huge pages starting on a huge page; null when the system gives none.
    static void *mapHuge(size_t size) {
        const size_t span = size + kHugePage;
        void *p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED)
            return nullptr;
        const uintptr_t at = reinterpret_cast<uintptr_t>(p);
        const uintptr_t start = (at + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
        if (start > at)
            munmap(p, start - at);
        if (const size_t tail = span - (start - at) - size; tail > 0)
            munmap(reinterpret_cast<char *>(start) + size, tail);
        madvise(reinterpret_cast<void *>(start), size, MADV_HUGEPAGE);
        return reinterpret_cast<void *>(start);
    }

    void *do_allocate(size_t bytes, size_t alignment) override {
        size_t at = (used_ + alignment - 1) & ~(alignment - 1);
        if (blocks_.empty() || at + bytes > blocks_.back().size) {
            const size_t next =
                blocks_.empty() ? kFirstBlock : std::min(blocks_.back().size * 2, kLargestBlock);
            const size_t size = std::max(next, bytes);
            void *start = nullptr;
            if (size % kHugePage == 0 && hugePagesOffered())
                start = mapHuge(size);
            const bool mapped = start != nullptr;
            if (!mapped)
                start = ::operator new(size);
            blocks_.push_back({start, size, mapped});
            at = 0;
        }
        used_ = at + bytes;
        return static_cast<char *>(blocks_.back().start) + at;
    }
    void do_deallocate(void *, size_t, size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource &other) const noexcept override {
        return this == &other;
    }

    std::vector<Block> blocks_;
    size_t used_ = 0;
};

int compareValues(const QVariant &a, const QVariant &b) {
    const bool an = isNullValue(a), bn = isNullValue(b);
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    const auto numeric = [](int t) {
        return t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::Int ||
               t == QMetaType::Bool;
    };
    if (numeric(ta) && numeric(tb)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

bool sameValue(const QVariant &a, const QVariant &b) {
    return isNullValue(a) == isNullValue(b) && (isNullValue(a) || compareValues(a, b) == 0);
}

} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::~DataSet() = default;

Connection &DataSet::connection() const {
    return conn_ ? *conn_ : Connection::current();
}

void DataSet::setParam(const QString &name, const QVariant &value) {
    for (auto &[n, v] : params_) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    params_.emplace_back(name, value);
}

void DataSet::setFieldType(const QString &name, FieldType type) {
    for (auto &f : presetFields_) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
            f.type = type;
            return;
        }
    }
    Field f;
    f.name = name;
    f.type = type;
    presetFields_.push_back(f);
}

void DataSet::addCalculatedField(const QString &name, FieldType type) {
    Field f;
    f.name = name;
    f.type = type;
    f.calculated = true;
    presetFields_.push_back(f);
    if (active() && fieldIndex(name) < 0) {
        fields_.push_back(f);
        for (auto &r : rows_) {
            r.values.emplace_back();
            if (!r.original.empty())
                r.original.emplace_back();
        }
        emitReset();
    }
}

void DataSet::open(const QString &sql, const Params &params) {
    sql_ = sql;
    params_ = params;
    open();
}

void DataSet::startFetch() {
    fields_.clear();
    rows_.clear();
    deleted_.clear();
    tableCols_.clear();
    rowMemory_ = std::make_unique<RowMemory>();
    ++generation_;
}

bool DataSet::presetType(Field &f) const {
    bool found = false;
    for (const auto &p : presetFields_)
        if (!p.calculated && p.name.compare(f.name, Qt::CaseInsensitive) == 0) {
            f.type = p.type;
            found = true;
        }
    return found;
}

void DataSet::appendCalculatedFields() {
    for (const auto &p : presetFields_)
        if (p.calculated)
            fields_.push_back(p);
}

void DataSet::addValue(Values &values, QVariant &&v, FieldType type) const {
    // Money worked out as a double: rounded as a read value is, without the conversion route.
    if (type == FieldType::Currency && v.typeId() == QMetaType::Double)
        values.emplace_back(roundHalfEven(*static_cast<const double *>(v.constData()), 4));
    else if (isNullValue(v) || !alreadyOfType(v, type))
        values.push_back(convert(v, type));
    else
        values.push_back(std::move(v));
}

void DataSet::fetch() {
    Statement st(sql_, connection());
    for (const auto &[name, value] : params_)
        st.bind(name, value);
    startFetch();
    const int n = st.columnCount();
    // What each row needs of its column, side by side: the field's type, whether it is known yet,
    // and the text read last.
    struct Column {
        FieldType type = FieldType::Text;
        bool typed = false;
        TextReuse texts;
    };
    std::vector<Column> columns(static_cast<size_t>(n));
    for (int c = 0; c < n; ++c) {
        Column &col = columns[size_t(c)];
        Field f;
        f.name = st.columnName(c);
        const QString decl = st.declaredType(c);
        if (!decl.isEmpty()) {
            f.type = typeFromDeclared(decl, f.name);
            col.typed = true;
        }
        if (presetType(f))
            col.typed = true;
        col.type = f.type;
        fields_.push_back(f);
    }
    appendCalculatedFields();
    // Each value is converted to its field's type as it is read. A column without a declared
    // type takes the type of its first value that is not null; the rows before hold only nulls,
    // which every type keeps as they are.
    sqlite3_stmt *h = st.handle();
    TextStore store;
    while (st.next()) {
        Row &r = rows_.emplace_back(rowMemory_.get());
        r.key = ++nextKey_;
        r.values.reserve(fields_.size());
        for (int c = 0; c < n; ++c) {
            // One look-up of the cell for its kind and its value. (The connection is opened
            // without a mutex, so the engine's value may be read directly.)
            sqlite3_value *cell = sqlite3_column_value(h, c);
            const int storage = sqlite3_value_type(cell);
            if (storage == SQLITE_NULL) {
                r.values.emplace_back();
                continue;
            }
            Column &col = columns[size_t(c)];
            if (col.typed && readTyped(cell, storage, col.type, col.texts, store, r.values))
                continue;
            QVariant v = st.value(c);
            if (!col.typed && !isNullValue(v)) {
                col.type = fields_[size_t(c)].type = typeFromValue(v);
                col.typed = true;
            }
            addValue(r.values, std::move(v), col.type);
        }
        r.values.resize(fields_.size()); // calculated fields start empty
    }
}

void DataSet::open() {
    if (active())
        close();
    fetch();
    finishOpen();
}

void DataSet::finishOpen() {
    state_ = State::Browse;
    rebuildView(false);
    if (afterOpen)
        afterOpen(*this);
    Q_EMIT stateChanged();
}

void DataSet::openRows(std::vector<Field> fields,
                       const std::function<bool(std::vector<QVariant> &values)> &row) {
    if (active())
        close();
    sql_.clear();
    params_.clear();
    startFetch();
    const size_t given = fields.size();
    for (Field &f : fields) {
        presetType(f);
        fields_.push_back(std::move(f));
    }
    appendCalculatedFields();
    std::vector<QVariant> values(given);
    while (row(values)) {
        Row r(rowMemory_.get());
        r.key = ++nextKey_;
        r.values.reserve(fields_.size());
        for (size_t c = 0; c < given; ++c)
            addValue(r.values, std::move(values[c]), fields_[c].type);
        r.values.resize(fields_.size());
        rows_.push_back(std::move(r));
    }
    finishOpen();
}

void DataSet::createInMemory(const std::vector<Field> &fields) {
    if (active())
        close();
    fields_ = fields;
    rows_.clear();
    rowMemory_.reset();
    deleted_.clear();
    ++generation_;
    state_ = State::Browse;
    rebuildView(false);
    Q_EMIT stateChanged();
}

void DataSet::close() {
    if (!active())
        return;
    if (!controlsDisabled())
        Q_EMIT aboutToReset();
    rows_.clear();
    rowMemory_.reset();
    view_.clear();
    deleted_.clear();
    fields_.clear();
    ++generation_;
    cur_ = -1;
    eof_ = bof_ = true;
    state_ = State::Inactive;
    insertedPos_ = -1;
    if (!controlsDisabled())
        Q_EMIT resetDone();
    else
        pendingReset_ = true;
    Q_EMIT stateChanged();
}

void DataSet::refresh() {
    QVariant id;
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    if (cur_ >= 0 && idCol >= 0)
        id = valueAt(cur_, idCol);
    const int oldPos = cur_;
    if (editing())
        cancel();
    fetch();
    state_ = State::Browse;
    rebuildView(false);
    if (!isNullValue(id) && locate(QStringLiteral("F_ID"), id))
        return;
    if (!view_.empty())
        setCurrent(std::clamp(oldPos, 0, int(view_.size()) - 1));
}

int DataSet::fieldIndex(const QString &name) const {
    for (size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

Field *DataSet::findField(const QString &name) {
    const int i = fieldIndex(name);
    return i < 0 ? nullptr : &fields_[size_t(i)];
}

QStringList DataSet::fieldNames() const {
    QStringList out;
    for (const auto &f : fields_)
        out << f.name;
    return out;
}

int DataSet::requireField(const QString &name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("字段不存在：%1").arg(name));
    return i;
}

QVariant DataSet::convert(const QVariant &v, FieldType type) const {
    if (isNullValue(v))
        return QVariant();
    switch (type) {
    case FieldType::Text: {
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (v.typeId() == QMetaType::Double)
            return displayText(v);
        return v.toString();
    }
    case FieldType::Integer:
    case FieldType::AutoInc: {
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            bool ok = false;
            const qlonglong i = t.toLongLong(&ok);
            if (ok)
                return i;
            const double d = t.toDouble(&ok);
            return ok ? QVariant(qlonglong(std::llround(d))) : QVariant();
        }
        if (v.typeId() == QMetaType::Double)
            return qlonglong(std::llround(v.toDouble()));
        return v.toLongLong();
    }
    case FieldType::Double:
    case FieldType::Currency: {
        double d = 0;
        if (v.typeId() == QMetaType::QString) {
            QString t = v.toString().trimmed();
            t.remove(',');
            if (t.isEmpty())
                return QVariant();
            bool ok = false;
            d = t.toDouble(&ok);
            if (!ok)
                return QVariant();
        } else {
            d = v.toDouble();
        }
        return type == FieldType::Currency ? roundHalfEven(d, 4) : d;
    }
    case FieldType::Boolean:
        if (v.typeId() == QMetaType::QString) {
            const QString t = v.toString().trimmed().toLower();
            return !(t.isEmpty() || t == "0" || t == "false" || t == "否");
        }
        return v.toBool();
    case FieldType::Date:
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
        return v.toString();
    case FieldType::Blob:
        return v.toByteArray();
    }
    return v;
}

// ---- values ------------------------------------------------------------------------------

DataSet::Row &DataSet::currentRow() {
    if (cur_ < 0 || cur_ >= int(view_.size()))
        throw DbError(QStringLiteral("没有当前记录"));
    return rows_[size_t(storageOf(cur_))];
}

const DataSet::Row &DataSet::currentRow() const {
    if (cur_ < 0 || cur_ >= int(view_.size()))
        throw DbError(QStringLiteral("没有当前记录"));
    return rows_[size_t(storageOf(cur_))];
}

QVariant DataSet::value(const QString &name) const {
    const int c = requireField(name);
    if (cur_ < 0)
        return QVariant();
    return currentRow().values[size_t(c)];
}

QString DataSet::asString(const QString &name) const {
    const QVariant v = value(name);
    if (isNullValue(v))
        return QString();
    if (v.typeId() == QMetaType::Double)
        return displayText(v);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

double DataSet::asFloat(const QString &name) const {
    const QVariant v = value(name);
    return isNullValue(v) ? 0.0 : v.toDouble();
}

qint64 DataSet::asInt(const QString &name) const {
    const QVariant v = value(name);
    if (isNullValue(v))
        return 0;
    if (v.typeId() == QMetaType::Double)
        return qint64(std::llround(v.toDouble()));
    return v.toLongLong();
}

bool DataSet::asBool(const QString &name) const {
    const QVariant v = value(name);
    return !isNullValue(v) && v.toBool();
}

bool DataSet::isNull(const QString &name) const {
    return isNullValue(value(name));
}

void DataSet::setValue(const QString &name, const QVariant &v) {
    setValue(requireField(name), v);
}

void DataSet::setValue(int column, const QVariant &v) {
    if (!active())
        throw DbError(QStringLiteral("数据集未打开"));
    if (state_ == State::Browse)
        edit();
    Row &r = currentRow();
    r.values[size_t(column)] = convert(v, fields_[size_t(column)].type);
    if (!controlsDisabled())
        Q_EMIT rowChanged(cur_);
    if (onFieldChange)
        onFieldChange(*this, fields_[size_t(column)].name);
}

void DataSet::setValueSilently(const QString &name, const QVariant &v) {
    const int column = requireField(name);
    if (state_ == State::Browse)
        edit();
    Row &r = currentRow();
    r.values[size_t(column)] = convert(v, fields_[size_t(column)].type);
    if (!controlsDisabled())
        Q_EMIT rowChanged(cur_);
}

QVariant DataSet::valueAt(int pos, int column) const {
    if (pos < 0 || pos >= int(view_.size()) || column < 0 || column >= int(fields_.size()))
        return QVariant();
    return rows_[size_t(storageOf(pos))].values[size_t(column)];
}

QVariant DataSet::valueAt(int pos, const QString &name) const {
    return valueAt(pos, fieldIndex(name));
}

QVariant DataSet::storedValue(int storageRow, int column) const {
    return rows_[size_t(storageRow)].values[size_t(column)];
}

QString DataSet::displayTextAt(int pos, int column) const {
    if (onGetText) {
        const QString t = onGetText(*this, pos, column);
        if (!t.isNull())
            return t;
    }
    const QVariant v = valueAt(pos, column);
    if (isNullValue(v))
        return QString();
    const Field &f = fields_[size_t(column)];
    switch (f.type) {
    case FieldType::Integer:
    case FieldType::AutoInc:
    case FieldType::Double:
    case FieldType::Currency:
        return formatFloat(f.displayFormat, v.toDouble());
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("√") : QString();
    case FieldType::Text:
        return presentedText(v.toString());
    default:
        return v.toString();
    }
}

// ---- cursor ------------------------------------------------------------------------------

void DataSet::setCurrent(int pos, bool fireScroll) {
    const int old = cur_;
    if (view_.empty()) {
        cur_ = -1;
        eof_ = bof_ = true;
    } else {
        cur_ = std::clamp(pos, 0, int(view_.size()) - 1);
    }
    if (!controlsDisabled() && old != cur_)
        Q_EMIT currentChanged(cur_);
    if (fireScroll && afterScroll && !controlsDisabled())
        afterScroll(*this);
}

void DataSet::first() {
    if (editing())
        post();
    setCurrent(0);
    bof_ = true;
    eof_ = view_.empty();
}

void DataSet::last() {
    if (editing())
        post();
    setCurrent(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

void DataSet::next() {
    if (editing())
        post();
    if (cur_ + 1 >= int(view_.size())) {
        eof_ = true;
        return;
    }
    bof_ = false;
    eof_ = false;
    setCurrent(cur_ + 1);
}

void DataSet::prior() {
    if (editing())
        post();
    if (cur_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = false;
    eof_ = false;
    setCurrent(cur_ - 1);
}

void DataSet::moveTo(int pos) {
    if (editing() && pos != cur_)
        post();
    setCurrent(pos);
    bof_ = view_.empty();
    eof_ = view_.empty();
}

bool DataSet::locate(const QString &name, const QVariant &value, bool caseInsensitive,
                     bool partial) {
    const int c = fieldIndex(name);
    if (c < 0)
        return false;
    const QVariant want = convert(value, fields_[size_t(c)].type);
    for (int pos = 0; pos < int(view_.size()); ++pos) {
        const QVariant have = valueAt(pos, c);
        bool match;
        if (fields_[size_t(c)].type == FieldType::Text && !isNullValue(have) &&
            !isNullValue(want)) {
            const auto cs = caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            match = partial ? have.toString().startsWith(want.toString(), cs)
                            : have.toString().compare(want.toString(), cs) == 0;
        } else {
            match = sameValue(have, want);
        }
        if (match) {
            moveTo(pos);
            return true;
        }
    }
    return false;
}

bool DataSet::locate(const QStringList &names, const QVariantList &values) {
    std::vector<int> cols;
    for (const auto &n : names) {
        const int c = fieldIndex(n);
        if (c < 0)
            return false;
        cols.push_back(c);
    }
    for (int pos = 0; pos < int(view_.size()); ++pos) {
        bool all = true;
        for (size_t i = 0; i < cols.size() && all; ++i) {
            const QVariant want = convert(values.value(int(i)), fields_[size_t(cols[i])].type);
            const QVariant have = valueAt(pos, cols[i]);
            all = sameValue(have, want);
        }
        if (all) {
            moveTo(pos);
            return true;
        }
    }
    return false;
}

// ---- states ------------------------------------------------------------------------------

void DataSet::edit() {
    if (!active())
        throw DbError(QStringLiteral("数据集未打开"));
    if (editing())
        return;
    if (view_.empty()) {
        append();
        return;
    }
    saved_ = currentRow();
    Row &r = currentRow();
    if (r.status == RowStatus::Unchanged)
        r.original = r.values;
    state_ = State::Edit;
    Q_EMIT stateChanged();
}

void DataSet::append() {
    addRow(int(view_.size()));
}

void DataSet::insert() {
    addRow(cur_ < 0 ? 0 : cur_);
}

void DataSet::addRow(int pos) {
    if (!active())
        throw DbError(QStringLiteral("数据集未打开"));
    if (editing()) {
        post();
        pos = std::min(pos, int(view_.size()));
    }
    Row r;
    r.key = ++nextKey_;
    r.values.resize(fields_.size());
    r.status = RowStatus::Inserted;
    rows_.push_back(std::move(r));
    if (!controlsDisabled())
        Q_EMIT rowsAboutToBeInserted(pos, pos);
    view_.insert(view_.begin() + pos, int(rows_.size()) - 1);
    if (!controlsDisabled())
        Q_EMIT rowsInserted();
    state_ = State::Insert;
    insertedPos_ = pos;
    eof_ = bof_ = false;
    cur_ = -1;
    setCurrent(pos, false);
    Q_EMIT stateChanged();
    if (onNewRecord)
        onNewRecord(*this);
}

void DataSet::post() {
    if (!editing())
        return;
    if (beforePost)
        beforePost(*this);
    Row &r = currentRow();
    if (!batch_ && !table_.isEmpty()) {
        writeRow(r); // throws: the row stays in its edit state
        r.status = RowStatus::Unchanged;
        r.original.clear();
    } else if (batch_ && state_ == State::Edit && r.status == RowStatus::Unchanged) {
        r.status = RowStatus::Modified;
    } else if (table_.isEmpty() || !batch_) {
        r.status = RowStatus::Unchanged;
        r.original.clear();
    }
    state_ = State::Browse;
    insertedPos_ = -1;
    if (!controlsDisabled())
        Q_EMIT rowChanged(cur_);
    Q_EMIT stateChanged();
    if (afterPost)
        afterPost(*this);
}

void DataSet::dropRow(int pos) {
    const int storage = storageOf(pos);
    if (!controlsDisabled())
        Q_EMIT rowsAboutToBeRemoved(pos, pos);
    view_.erase(view_.begin() + pos);
    rows_.erase(rows_.begin() + storage);
    for (int &v : view_)
        if (v > storage)
            --v;
    if (!controlsDisabled())
        Q_EMIT rowsRemoved();
}

void DataSet::cancel() {
    if (state_ == State::Insert) {
        const int pos = cur_;
        dropRow(pos);
        state_ = State::Browse;
        insertedPos_ = -1;
        cur_ = -1;
        setCurrent(std::max(0, pos - 1));
        Q_EMIT stateChanged();
        return;
    }
    if (state_ == State::Edit) {
        currentRow() = saved_;
        state_ = State::Browse;
        if (!controlsDisabled())
            Q_EMIT rowChanged(cur_);
        Q_EMIT stateChanged();
    }
}

void DataSet::remove() {
    if (!active() || view_.empty())
        return;
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    if (beforeDelete)
        beforeDelete(*this);
    const int pos = cur_;
    Row &r = rows_[size_t(storageOf(pos))];
    if (!table_.isEmpty()) {
        if (!batch_)
            deleteRow(r);
        else if (r.status != RowStatus::Inserted)
            deleted_.push_back(r);
    }
    dropRow(pos);
    cur_ = -1;
    setCurrent(std::min(pos, int(view_.size()) - 1));
    eof_ = bof_ = view_.empty();
    if (afterDelete)
        afterDelete(*this);
}

void DataSet::appendRecord(const Params &values) {
    append();
    for (const auto &[name, v] : values)
        setValue(name, v);
    post();
}

// ---- sort and filter ---------------------------------------------------------------------

void DataSet::setSort(const QString &spec) {
    if (editing())
        post();
    sort_ = spec;
    sortKeys_.clear();
    for (const QString &part : spec.split(',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(' ');
        const int c = fieldIndex(words.value(0));
        if (c < 0)
            continue;
        const bool desc = words.value(1).compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0;
        sortKeys_.emplace_back(c, desc);
    }
    rebuildView(true);
}

void DataSet::setFilter(RowPredicate predicate) {
    if (editing())
        post();
    filter_ = std::move(predicate);
    rebuildView(true);
}

void DataSet::clearFilter() {
    setFilter(nullptr);
}

void DataSet::rebuildView(bool keepCurrent) {
    const int curStorage =
        (keepCurrent && cur_ >= 0 && cur_ < int(view_.size())) ? view_[size_t(cur_)] : -1;
    if (!controlsDisabled())
        Q_EMIT aboutToReset();
    view_.clear();
    view_.reserve(rows_.size());
    for (int i = 0; i < int(rows_.size()); ++i)
        if (!filter_ || filter_(*this, i))
            view_.push_back(i);
    if (!sortKeys_.empty()) {
        std::stable_sort(view_.begin(), view_.end(), [this](int a, int b) {
            for (const auto &[c, desc] : sortKeys_) {
                const int r = compareValues(rows_[size_t(a)].values[size_t(c)],
                                            rows_[size_t(b)].values[size_t(c)]);
                if (r != 0)
                    return desc ? r > 0 : r < 0;
            }
            return false;
        });
    }
    int pos = view_.empty() ? -1 : 0;
    if (curStorage >= 0) {
        auto it = std::find(view_.begin(), view_.end(), curStorage);
        if (it != view_.end())
            pos = int(it - view_.begin());
    }
    cur_ = pos;
    bof_ = true;
    eof_ = view_.empty();
    if (!controlsDisabled()) {
        Q_EMIT resetDone();
        Q_EMIT currentChanged(cur_);
    } else {
        pendingReset_ = true;
    }
}

std::unique_ptr<DataSet> DataSet::clone(QObject *parent) const {
    auto c = std::make_unique<DataSet>(parent);
    c->conn_ = conn_;
    c->sql_ = sql_;
    c->params_ = params_;
    c->table_ = table_;
    c->fields_ = fields_;
    c->presetFields_ = presetFields_;
    c->rows_ = rows_;
    for (auto &r : c->rows_) {
        r.status = RowStatus::Unchanged;
        r.original.clear();
    }
    c->state_ = active() ? State::Browse : State::Inactive;
    c->sortKeys_ = sortKeys_;
    c->sort_ = sort_;
    c->rebuildView(false);
    return c;
}

void DataSet::disableControls() {
    ++disabled_;
}

void DataSet::enableControls() {
    if (disabled_ > 0)
        --disabled_;
    if (disabled_ == 0) {
        // Whatever happened meanwhile, the views start over from the data set as it stands.
        pendingReset_ = false;
        Q_EMIT aboutToReset();
        Q_EMIT resetDone();
        Q_EMIT currentChanged(cur_);
    }
}

void DataSet::emitReset() {
    if (controlsDisabled()) {
        pendingReset_ = true;
        return;
    }
    Q_EMIT aboutToReset();
    Q_EMIT resetDone();
}

// ---- writing -----------------------------------------------------------------------------

std::vector<QString> DataSet::tableColumns() {
    if (tableCols_.empty()) {
        Statement st(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table_)), connection());
        while (st.next())
            tableCols_.push_back(st.value(1).toString());
        if (tableCols_.empty())
            throw DbError(QStringLiteral("no such table: %1").arg(table_));
    }
    return tableCols_;
}

void DataSet::writeRow(Row &row) {
    const std::vector<QString> cols = tableColumns();
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    std::vector<int> writable;
    for (int c = 0; c < int(fields_.size()); ++c) {
        if (fields_[size_t(c)].calculated || c == idCol)
            continue;
        for (const QString &tc : cols)
            if (tc.compare(fields_[size_t(c)].name, Qt::CaseInsensitive) == 0)
                writable.push_back(c);
    }
    const bool isNew =
        row.status == RowStatus::Inserted || idCol < 0 || isNullValue(row.values[size_t(idCol)]);
    auto bindable = [](const QVariant &v) {
        return v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v;
    };
    if (isNew) {
        QStringList names, marks;
        for (int c : writable) {
            names << fields_[size_t(c)].name;
            marks << QStringLiteral(":p%1").arg(c);
        }
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(table_, names.join(','), marks.join(','));
        Statement st(sql, connection());
        for (int c : writable)
            st.bind(QStringLiteral("p%1").arg(c), bindable(row.values[size_t(c)]));
        st.exec();
        if (idCol >= 0)
            row.values[size_t(idCol)] = qlonglong(connection().lastInsertId());
        return;
    }
    QStringList sets;
    std::vector<int> changed;
    for (int c : writable) {
        const bool same =
            !row.original.empty() &&
            isNullValue(row.original[size_t(c)]) == isNullValue(row.values[size_t(c)]) &&
            row.original[size_t(c)] == row.values[size_t(c)];
        if (!same) {
            sets << QStringLiteral("%1 = :p%2").arg(fields_[size_t(c)].name).arg(c);
            changed.push_back(c);
        }
    }
    if (changed.empty())
        return;
    Statement st(QStringLiteral("UPDATE %1 SET %2 WHERE F_ID = :id").arg(table_, sets.join(',')),
                 connection());
    for (int c : changed)
        st.bind(QStringLiteral("p%1").arg(c), bindable(row.values[size_t(c)]));
    st.bind(QStringLiteral("id"), row.values[size_t(idCol)]);
    st.exec();
}

void DataSet::deleteRow(const Row &row) {
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    if (idCol < 0)
        throw DbError(QStringLiteral("data set without F_ID cannot delete from %1").arg(table_));
    const QVariant id = row.values[size_t(idCol)];
    if (isNullValue(id))
        return;
    exec(QStringLiteral("DELETE FROM %1 WHERE F_ID = :id").arg(table_), {{"id", id}}, connection());
}

bool DataSet::hasPendingUpdates() const {
    if (!deleted_.empty())
        return true;
    return std::any_of(rows_.begin(), rows_.end(),
                       [](const Row &r) { return r.status != RowStatus::Unchanged; });
}

void DataSet::applyUpdates() {
    if (table_.isEmpty())
        throw DbError(QStringLiteral("data set has no table to write"));
    if (editing())
        post();
    if (!hasPendingUpdates())
        return;
    Connection &c = connection();
    // A level of its own (a savepoint inside the caller's transaction): a failure halfway takes
    // back only this apply's statements, and the caller's transaction decides the rest.
    Transaction own(c);
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    auto applied = std::make_shared<Applied>();
    applied->generation = generation_;
    try {
        for (const Row &r : deleted_)
            deleteRow(r);
        for (Row &r : rows_) {
            if (r.status == RowStatus::Unchanged)
                continue;
            applied->rows.push_back({r.key, r.status, r.original});
            writeRow(r);
        }
    } catch (...) {
        // Ids given to rows of this attempt are void: the retry inserts them again.
        if (idCol >= 0)
            for (const AppliedRow &a : applied->rows)
                if (a.status == RowStatus::Inserted)
                    rowByKey(a.key)->values[size_t(idCol)] = QVariant();
        throw;
    }
    applied->deleted = std::move(deleted_);
    deleted_.clear();
    for (Row &r : rows_) {
        r.status = RowStatus::Unchanged;
        r.original.clear();
    }
    QPointer<DataSet> self(this);
    c.onOutcome([self, applied](bool committed) {
        if (!committed && self && self->generation_ == applied->generation)
            self->undoApply(*applied);
    });
    own.commit();
}

DataSet::Row *DataSet::rowByKey(quint64 key) {
    for (Row &r : rows_)
        if (r.key == key)
            return &r;
    return nullptr;
}

void DataSet::undoApply(const Applied &applied) {
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    auto restore = [&](Row &r, const AppliedRow &a) {
        r.status = a.status;
        r.original = a.original;
        if (a.status == RowStatus::Inserted && idCol >= 0)
            r.values[size_t(idCol)] = QVariant();
    };
    for (auto a = applied.rows.rbegin(); a != applied.rows.rend(); ++a) {
        if (Row *r = rowByKey(a->key)) {
            restore(*r, *a);
            if (state_ == State::Edit && saved_.key == a->key)
                restore(saved_, *a);
            continue;
        }
        // Removed since: a row this apply inserted never reached the table any more; any other
        // row is still to be deleted, from its earlier state.
        auto gone = std::find_if(deleted_.begin(), deleted_.end(),
                                 [&](const Row &d) { return d.key == a->key; });
        if (gone == deleted_.end())
            continue;
        if (a->status == RowStatus::Inserted)
            deleted_.erase(gone);
        else
            gone->original = a->original;
    }
    deleted_.insert(deleted_.end(), applied.deleted.begin(), applied.deleted.end());
    emitReset();
}

void DataSet::cancelUpdates() {
    if (editing())
        cancel();
    std::vector<Row> kept;
    for (auto &r : rows_) {
        if (r.status == RowStatus::Inserted)
            continue;
        if (r.status == RowStatus::Modified)
            r.values = r.original;
        r.status = RowStatus::Unchanged;
        r.original.clear();
        kept.push_back(r);
    }
    for (auto &r : deleted_) {
        if (!r.original.empty())
            r.values = r.original;
        r.status = RowStatus::Unchanged;
        r.original.clear();
        kept.push_back(r);
    }
    deleted_.clear();
    rows_ = std::move(kept);
    rebuildView(false);
}

} // namespace db
