// Opening a data set: its rows read from a statement (at once or in slices between the program's
// events) or handed over worked out, and laid out in memory by type.
#include "platform/db/DataSet.h"

#include "platform/db/RowMemory.h"
#include "platform/db/RowReader.h"
#include "platform/db/RowValues.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace db {

using rows::isNullValue;

namespace {

// A slice of a load reads this long before it lets the program's events in: short enough that
// typing and scrolling do not stall, long enough that the views' bookkeeping per slice stays
// small beside the reading.
constexpr qint64 kSliceNanoseconds = 15'000'000;
// The views hear of the rows read at most this often while a load goes on: a grid told of more
// rows lays out and repaints its whole screen, which took twice as long as the slice had read
// (a grid of thirty columns, a few hundred thousand rows); a few times a second keeps the scroll
// bar and the count moving without that.
constexpr qint64 kShowNanoseconds = 250'000'000;
// While the connection is inside a transaction a slice waits: its reads would see the
// transaction's own writes, and a rollback would cut them short.
constexpr int kWaitForTransactionMs = 20;

qint64 steadyNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// ---- rows in memory ----------------------------------------------------------------------------

DataSet::Word *DataSet::newValues() {
    const rows::Layout layout(fields_.size());
    auto *w = static_cast<Word *>(
        rowMemory_->allocate(std::max<size_t>(layout.words(), 1) * sizeof(Word), alignof(Word)));
    layout.clear(w);
    return w;
}

DataSet::Word *DataSet::copyOf(const Word *values) {
    Word *w = newValues();
    rows::Layout(fields_.size()).copy(w, values);
    return w;
}

void DataSet::relayRows(size_t oldFields) {
    const rows::Layout from(oldFields), to(fields_.size());
    auto relay = [&](Word *&values) {
        if (!values)
            return;
        Word *w = newValues();
        for (size_t c = 0; c < oldFields; ++c)
            if (!from.isNull(values, c))
                to.at(w, c) = from.word(values, c);
        values = w;
    };
    for (Row &r : rows_) {
        relay(r.values);
        relay(r.original);
    }
    for (Row &r : deleted_) {
        relay(r.values);
        relay(r.original);
    }
    relay(saved_.values);
    relay(saved_.original);
}

std::size_t DataSet::memoryUse() const {
    std::size_t bytes = rowMemory_ ? rowMemory_->reserved() : 0;
    bytes += rows_.capacity() * sizeof(Row) + view_.capacity() * sizeof(int);
    if (store_)
        bytes += store_->texts.memoryUse();
    return bytes;
}

// ---- opening -----------------------------------------------------------------------------------

void DataSet::open(const QString &sql, const Params &params) {
    sql_ = sql;
    params_ = params;
    open();
}

void DataSet::startFetch() {
    stopLoad();
    fields_.clear();
    rows_.clear();
    deleted_.clear();
    tableCols_.clear();
    saved_ = Row();
    rowMemory_ = std::make_unique<RowMemory>();
    store_ = std::make_shared<rows::Store>();
    shownRows_ = 0;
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

void DataSet::fetch() {
    auto reader = std::make_unique<rows::StatementReader>(sql_, params_, connection());
    startFetch();
    reader->describe(fields_, [this](Field &f) { return presetType(f); });
    appendCalculatedFields();
    reader_ = std::move(reader);
    startLoad(slices_);
}

void DataSet::startLoad(bool inSlices) {
    // Worked-out rows read nothing through the connection.
    readOn_ = reader_ ? &connection() : nullptr;
    if (!inSlices) {
        readRows(-1, -1);
        return;
    }
    // The first rows come at once however long they take: they are what the window shows.
    if (readRows(FirstSliceRows, -1))
        return;
    // The read stays open between events; the connection finishes it before anything writes.
    QPointer<DataSet> self(this);
    if (readOn_)
        readOn_->addOpenRead(this, [self] {
            if (self && !self->reading_)
                self->finishLoad();
        });
    shownAt_ = steadyNanoseconds();
    scheduleSlice(0);
}

bool DataSet::readRows(int count, qint64 nanoseconds) {
    const rows::Layout layout(fields_.size());
    QElapsedTimer clock;
    if (nanoseconds >= 0)
        clock.start();
    reading_ = true;
    try {
        for (int n = 0; count < 0 || n < count; ++n) {
            // The clock is looked at every few rows only: it costs more than a row's cells.
            if (nanoseconds >= 0 && (n & 63) == 63 && clock.nsecsElapsed() >= nanoseconds)
                break;
            Word *values = newValues();
            const bool read =
                reader_ ? reader_->next(values, layout, fields_, *store_) : produce_(produced_);
            if (read && !reader_)
                putProduced(values, layout);
            if (!read) {
                reading_ = false;
                endLoad();
                return true;
            }
            Row r;
            r.values = values;
            r.key = ++nextKey_;
            rows_.push_back(r);
        }
    } catch (...) {
        reading_ = false;
        endLoad();
        throw;
    }
    reading_ = false;
    return false;
}

void DataSet::putProduced(Word *values, const rows::Layout &layout) {
    producedTexts_.resize(produced_.size());
    for (size_t c = 0; c < produced_.size(); ++c) {
        const QVariant &v = produced_[c];
        const FieldType type = fields_[c].type;
        if ((type == FieldType::Text || type == FieldType::Date) &&
            v.typeId() == QMetaType::QString) {
            // The same text object as the row before: its handle, without coding it again.
            auto &[last, handle] = producedTexts_[c];
            const QString &text = *static_cast<const QString *>(v.constData());
            if (!last.isNull() && text.constData() == last.constData() &&
                text.size() == last.size()) {
                layout.at(values, c) = handle;
                continue;
            }
            layout.put(values, c, type, v, *store_);
            last = text;
            handle = layout.word(values, c);
            continue;
        }
        layout.put(values, c, type, convert(v, type), *store_);
    }
}

void DataSet::endLoad() {
    if (readOn_)
        readOn_->removeOpenRead(this);
    readOn_ = nullptr;
    reader_.reset();
    produce_ = nullptr;
    produced_.clear();
    producedTexts_.clear();
}

void DataSet::stopLoad() {
    sliceDue_ = false;
    endLoad();
}

void DataSet::scheduleSlice(int delayMs) {
    if (sliceDue_)
        return;
    sliceDue_ = true;
    const quint64 generation = generation_;
    QTimer::singleShot(delayMs, this, [this, generation] {
        sliceDue_ = false;
        if (generation == generation_ && loading())
            readSlice();
    });
}

void DataSet::readSlice() {
    if (readOn_ && readOn_->inTransaction()) {
        scheduleSlice(kWaitForTransactionMs);
        return;
    }
    bool ended = false;
    QString failure;
    try {
        ended = readRows(-1, kSliceNanoseconds);
    } catch (const DbError &e) {
        ended = true;
        failure = e.message();
    }
    if (!ended && steadyNanoseconds() - shownAt_ < kShowNanoseconds) {
        scheduleSlice(0);
        return;
    }
    showReadRows();
    if (!ended)
        shownAt_ = steadyNanoseconds();
    Q_EMIT loadProgress(int(rows_.size()));
    if (!ended) {
        scheduleSlice(0);
        return;
    }
    if (failure.isEmpty())
        Q_EMIT loadFinished();
    else
        Q_EMIT loadFailed(failure);
}

void DataSet::showReadRows() {
    const size_t first = size_t(shownRows_);
    shownRows_ = int(rows_.size());
    if (first == rows_.size())
        return;
    const int from = int(view_.size());
    std::vector<int> added;
    for (size_t i = first; i < rows_.size(); ++i)
        if (!filter_ || filter_(*this, int(i)))
            added.push_back(int(i));
    if (added.empty())
        return;
    const int last = from + int(added.size()) - 1;
    if (!controlsDisabled())
        Q_EMIT rowsAboutToBeInserted(from, last);
    view_.insert(view_.end(), added.begin(), added.end());
    eof_ = view_.empty();
    if (!controlsDisabled())
        Q_EMIT rowsInserted();
    else
        pendingReset_ = true;
}

void DataSet::finishLoad() {
    if (!loading() || reading_)
        return;
    sliceDue_ = false;
    QString failure;
    try {
        readRows(-1, -1);
    } catch (const DbError &e) {
        failure = e.message();
    }
    showReadRows();
    Q_EMIT loadProgress(int(rows_.size()));
    if (failure.isEmpty())
        Q_EMIT loadFinished();
    else
        Q_EMIT loadFailed(failure);
}

void DataSet::open() {
    if (active())
        close();
    fetch();
    finishOpen();
}

void DataSet::finishOpen() {
    state_ = State::Browse;
    shownRows_ = int(rows_.size());
    rebuildView(false);
    if (afterOpen)
        afterOpen(*this);
    Q_EMIT stateChanged();
}

void DataSet::openRows(std::vector<Field> fields,
                       const std::function<bool(std::vector<QVariant> &values)> &row) {
    openProduced(std::move(fields), row, false);
}

void DataSet::openRowsAsLoad(std::vector<Field> fields,
                             std::function<bool(std::vector<QVariant> &values)> row) {
    openProduced(std::move(fields), std::move(row), slices_);
}

void DataSet::openProduced(std::vector<Field> fields,
                           std::function<bool(std::vector<QVariant> &values)> row, bool inSlices) {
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
    produced_.assign(given, QVariant());
    produce_ = std::move(row);
    startLoad(inSlices);
    finishOpen();
}

void DataSet::createInMemory(const std::vector<Field> &fields) {
    if (active())
        close();
    startFetch();
    fields_ = fields;
    state_ = State::Browse;
    rebuildView(false);
    Q_EMIT stateChanged();
}

void DataSet::close() {
    if (!active())
        return;
    stopLoad();
    if (!controlsDisabled())
        Q_EMIT aboutToReset();
    rows_.clear();
    view_.clear();
    deleted_.clear();
    fields_.clear();
    saved_ = Row();
    rowMemory_.reset();
    store_.reset();
    shownRows_ = 0;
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
    shownRows_ = int(rows_.size());
    rebuildView(false);
    if (!isNullValue(id) && locate(QStringLiteral("F_ID"), id))
        return;
    if (!view_.empty())
        setCurrent(std::clamp(oldPos, 0, int(view_.size()) - 1));
}

} // namespace db
