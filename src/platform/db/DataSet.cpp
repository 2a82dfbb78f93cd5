/*
 * Holds the rows of a query in memory and lets callers walk, edit, sort, filter and copy them.
 * rows_ keeps the records in storage order and view_ lists the storage indexes on show, so the
 * cursor counts positions in view_ while filters and sorting work on storage indexes. An edit goes
 * from Browse to Edit or Insert and back through post() or cancel(), and cursor moves post a
 * pending edit first. Rows may still be loading, so operations that need the whole result call
 * finishLoad() before taking positions or references. Row, cursor and reset signals are held back
 * while controls are disabled.
 */
#include "platform/db/DataSet.h"

#include "platform/db/NumberFormat.h"
#include "platform/db/RowMemory.h"
#include "platform/db/RowValues.h"

#include <algorithm>
#include <cmath>

namespace db {

using rows::isNullValue;

namespace {

// Three-way comparison: nulls equal each other and come before everything else, two numbers
// compare as doubles whatever their types, and the rest compares as text without regard to case. A
// number against a text is therefore a text comparison: 10 comes before "9".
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

// Tests for null on both sides first, so a null matches only another null, never 0 or an empty
// text that is not null.
bool sameValue(const QVariant &a, const QVariant &b) {
    return isNullValue(a) == isNullValue(b) && (isNullValue(a) || compareValues(a, b) == 0);
}

} // namespace

DataSet::DataSet(QObject *parent) : QObject(parent) {}

DataSet::~DataSet() {
    stopLoad();
}

// Looked up on each call, so a data set without a connection of its own follows a later
// Connection::setCurrent().
Connection &DataSet::connection() const {
    return conn_ ? *conn_ : Connection::current();
}

// Replaces a parameter of the same name in any letter case, so a name set twice holds only its
// last value.
void DataSet::setParam(const QString &name, const QVariant &value) {
    for (auto &[n, v] : params_) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    params_.emplace_back(name, value);
}

// Records the type in presetFields_ only; the fields of a set already open keep theirs.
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
    // On an open set the column joins at once, unless a field of that name exists.
    if (active() && fieldIndex(name) < 0) {
        // The value layout depends on the number of fields, so loading must end before the count
        // changes. The old count is then passed to relayRows(), because the existing rows are
        // still laid out for it.
        finishLoad();
        const size_t old = fields_.size();
        fields_.push_back(f);
        relayRows(old);
        emitReset();
    }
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

// The throwing counterpart of fieldIndex(), for callers that cannot go on without the field.
int DataSet::requireField(const QString &name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("字段不存在：%1").arg(name));
    return i;
}

QVariant DataSet::convert(const QVariant &v, FieldType type) const {
    return rows::convertTo(v, type);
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

// Without a current record this gives an empty variant instead of throwing, so the as... readers
// below return their neutral values on an empty set. An unknown field still throws.
QVariant DataSet::value(const QString &name) const {
    const int c = requireField(name);
    if (cur_ < 0)
        return QVariant();
    return rows::Layout(fields_.size())
        .get(currentRow().values, size_t(c), fields_[size_t(c)].type, *store_);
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

// Null reads as 0 here and in asInt(), and as false in asBool(); isNull() is what tells them
// apart.
double DataSet::asFloat(const QString &name) const {
    const QVariant v = value(name);
    return isNullValue(v) ? 0.0 : v.toDouble();
}

qint64 DataSet::asInt(const QString &name) const {
    const QVariant v = value(name);
    if (isNullValue(v))
        return 0;
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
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

// Converts the value to the field's type before storing it, then tells the views and lastly
// onFieldChange, so the handler already reads the new value. In Browse state it starts an edit by
// itself, which on an empty view appends a record.
void DataSet::setValue(int column, const QVariant &v) {
    if (!active())
        throw DbError(QStringLiteral("数据集未打开"));
    if (state_ == State::Browse)
        edit();
    // Fetched only after edit(), which may load or append rows and so move the storage this
    // reference points into.
    Row &r = currentRow();
    const FieldType type = fields_[size_t(column)].type;
    rows::Layout(fields_.size()).put(r.values, size_t(column), type, convert(v, type), *store_);
    if (!controlsDisabled())
        Q_EMIT rowChanged(cur_);
    if (onFieldChange)
        onFieldChange(*this, fields_[size_t(column)].name);
}

// Same as setValue() but without onFieldChange, so a handler can set other fields without being
// called again. The views are still told.
void DataSet::setValueSilently(const QString &name, const QVariant &v) {
    const int column = requireField(name);
    if (state_ == State::Browse)
        edit();
    Row &r = currentRow();
    const FieldType type = fields_[size_t(column)].type;
    rows::Layout(fields_.size()).put(r.values, size_t(column), type, convert(v, type), *store_);
    if (!controlsDisabled())
        Q_EMIT rowChanged(cur_);
}

QVariant DataSet::valueAt(int pos, int column) const {
    if (pos < 0 || pos >= int(view_.size()) || column < 0 || column >= int(fields_.size()))
        return QVariant();
    return rows::Layout(fields_.size())
        .get(rows_[size_t(storageOf(pos))].values, size_t(column), fields_[size_t(column)].type,
             *store_);
}

// An unknown name becomes column -1, which the range check above turns into an empty variant, so
// this overload does not throw.
QVariant DataSet::valueAt(int pos, const QString &name) const {
    return valueAt(pos, fieldIndex(name));
}

// Takes a storage index, the kind a filter predicate receives, not a position in the view. There
// is no range check: the caller must pass an existing row and column.
QVariant DataSet::storedValue(int storageRow, int column) const {
    return rows::Layout(fields_.size())
        .get(rows_[size_t(storageRow)].values, size_t(column), fields_[size_t(column)].type,
             *store_);
}

QString DataSet::displayTextAt(int pos, int column) const {
    if (onGetText) {
        const QString t = onGetText(*this, pos, column);
        // Only a null string hands over to the default formatting; an empty string that is not
        // null counts as the handler's answer and shows a blank cell.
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
    // False and null both show as blank.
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
    // Needed before the position is taken, or the cursor would stop at the last row loaded so far.
    finishLoad();
    setCurrent(int(view_.size()) - 1);
    eof_ = true;
    bof_ = view_.empty();
}

// Moving past the last row sets eof and leaves the cursor where it is. With three rows, next()
// from position 2 keeps position 2 and sets eof, which is what ends a loop testing for it.
void DataSet::next() {
    if (editing())
        post();
    // The end of the view may only be the end of what has been loaded, so the rest is fetched
    // before eof is decided.
    if (cur_ + 1 >= int(view_.size()))
        finishLoad();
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

// Posts only when the cursor really leaves the row, so moving to the row being edited keeps the
// edit open.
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
    finishLoad();
    // Converted once to the field's type, so that a number given as text, for example, is compared
    // as the field's own type.
    const QVariant want = convert(value, fields_[size_t(c)].type);
    for (int pos = 0; pos < int(view_.size()); ++pos) {
        const QVariant have = valueAt(pos, c);
        bool match;
        // The letter case and partial options apply only to text fields with a value on both
        // sides. Other types and nulls go through sameValue().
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

// Moves to the first row where all the named fields match; text ignores letter case here. One
// unknown name makes the search fail before anything moves, and an empty list of names matches the
// first row.
bool DataSet::locate(const QStringList &names, const QVariantList &values) {
    std::vector<int> cols;
    for (const auto &n : names) {
        const int c = fieldIndex(n);
        if (c < 0)
            return false;
        cols.push_back(c);
    }
    finishLoad();
    for (int pos = 0; pos < int(view_.size()); ++pos) {
        bool all = true;
        for (size_t i = 0; i < cols.size() && all; ++i) {
            // values.value() gives an invalid variant when there are fewer values than names,
            // instead of reading past the end.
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
    // With no row to edit, the edit becomes a new record and the state ends up as Insert.
    if (view_.empty()) {
        append();
        return;
    }
    finishLoad();
    Row &r = currentRow();
    // The snapshot is taken before original is set below, so cancel() restores that too. The
    // values need a copy of their own, or later changes to the row would reach the snapshot as
    // well.
    saved_ = r;
    saved_.values = copyOf(r.values);
    // Only an unchanged row gets a new original. A row modified earlier in a batch keeps its first
    // one, so original still holds the values from before all pending changes.
    if (r.status == RowStatus::Unchanged)
        r.original = copyOf(r.values);
    state_ = State::Edit;
    Q_EMIT stateChanged();
}

void DataSet::append() {
    finishLoad();
    addRow(int(view_.size()));
}

void DataSet::insert() {
    addRow(cur_ < 0 ? 0 : cur_);
}

// Puts a blank record at a view position and leaves it in Insert state. The record goes to the end
// of rows_ and only its index goes to the position: with three rows in storage order, inserting at
// 1 makes the view 0, 3, 1, 2. Filter and sort are not applied to it here.
void DataSet::addRow(int pos) {
    if (!active())
        throw DbError(QStringLiteral("数据集未打开"));
    finishLoad();
    if (editing()) {
        post();
        // Handlers run by post() may have removed rows, so the position is limited to the present
        // end.
        pos = std::min(pos, int(view_.size()));
    }
    Row r;
    r.key = ++nextKey_;
    r.values = newValues();
    r.status = RowStatus::Inserted;
    rows_.push_back(r);
    shownRows_ = int(rows_.size());
    if (!controlsDisabled())
        Q_EMIT rowsAboutToBeInserted(pos, pos);
    view_.insert(view_.begin() + pos, int(rows_.size()) - 1);
    if (!controlsDisabled())
        Q_EMIT rowsInserted();
    state_ = State::Insert;
    insertedPos_ = pos;
    eof_ = bof_ = false;
    // Clearing the cursor first makes setCurrent() see a change even when the new record takes the
    // position the cursor was already on.
    cur_ = -1;
    setCurrent(pos, false);
    Q_EMIT stateChanged();
    // Called last, when the record is current and in Insert state, so the handler can fill in
    // defaults with setValue().
    if (onNewRecord)
        onNewRecord(*this);
}

// Outside batch mode the row is written to the table at once; in batch mode only its status is
// recorded. If beforePost or the write throws, the state is left as it was and the user's input
// stays in the row.
void DataSet::post() {
    if (!editing())
        return;
    if (beforePost)
        beforePost(*this);
    Row &r = currentRow();
    if (!batch_ && !table_.isEmpty()) {
        writeRow(r, writableFields()); // throws: the row stays in its edit state
        r.status = RowStatus::Unchanged;
        // In batch mode with a table, a row already Inserted or Modified matches no branch and
        // keeps its status, so a new record edited again still counts as an insert.
        r.original = nullptr;
    } else if (batch_ && state_ == State::Edit && r.status == RowStatus::Unchanged) {
        r.status = RowStatus::Modified;
    } else if (table_.isEmpty() || !batch_) {
        r.status = RowStatus::Unchanged;
        r.original = nullptr;
    }
    state_ = State::Browse;
    insertedPos_ = -1;
    if (!controlsDisabled())
        Q_EMIT rowChanged(cur_);
    Q_EMIT stateChanged();
    if (afterPost)
        afterPost(*this);
}

// Removes a row from both the view and the storage, without touching the table.
void DataSet::dropRow(int pos) {
    const int storage = storageOf(pos);
    if (!controlsDisabled())
        Q_EMIT rowsAboutToBeRemoved(pos, pos);
    view_.erase(view_.begin() + pos);
    rows_.erase(rows_.begin() + storage);
    shownRows_ = int(rows_.size());
    // Erasing moves the later records down by one, so indexes above the erased one must follow.
    // With view 2, 0, 1, dropping position 1 removes storage row 0, and the remaining 2, 1 become
    // 1, 0.
    for (int &v : view_)
        if (v > storage)
            --v;
    if (!controlsDisabled())
        Q_EMIT rowsRemoved();
}

// A new record is dropped and the cursor goes to the row before it, or to the first; an edited row
// gets its snapshot back. In Browse state nothing happens.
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
    // A record not yet posted is simply given up; neither beforeDelete nor afterDelete runs.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    // Undoes the edit first, so the handler and the delete see the row as it was before the edit.
    if (state_ == State::Edit)
        cancel();
    finishLoad();
    // Nothing has been deleted yet, so a handler that throws keeps the row.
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
    // The row after the deleted one moves up into its position. If the last one was deleted, the
    // cursor goes to the new last: removing position 2 of three lands on 1.
    setCurrent(std::min(pos, int(view_.size()) - 1));
    eof_ = bof_ = view_.empty();
    if (afterDelete)
        afterDelete(*this);
}

// Sets the values in the order given, each running onFieldChange, and then posts. If a step
// throws, the new record stays open in Insert state.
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
    // A sort orders the whole result; the rows still to come would fall out of it.
    if (!sortKeys_.empty())
        finishLoad();
    rebuildView(true);
}

// Does not finish a running load: only the rows shown so far are tested here.
void DataSet::setFilter(RowPredicate predicate) {
    if (editing())
        post();
    filter_ = std::move(predicate);
    rebuildView(true);
}

void DataSet::clearFilter() {
    setFilter(nullptr);
}

// Builds the view again from the first shownRows_ stored rows, filtered and then sorted. The
// current record is remembered by storage index because its position may change; if the filter
// hides it, the cursor goes to the first row.
void DataSet::rebuildView(bool keepCurrent) {
    const int curStorage =
        (keepCurrent && cur_ >= 0 && cur_ < int(view_.size())) ? view_[size_t(cur_)] : -1;
    if (!controlsDisabled())
        Q_EMIT aboutToReset();
    view_.clear();
    view_.reserve(rows_.size());
    for (int i = 0; i < shownRows_; ++i)
        if (!filter_ || filter_(*this, i))
            view_.push_back(i);
    if (!sortKeys_.empty()) {
        const rows::Layout layout(fields_.size());
        // A stable sort keeps rows with equal keys in storage order.
        std::stable_sort(view_.begin(), view_.end(), [&](int a, int b) {
            for (const auto &[c, desc] : sortKeys_) {
                const int r = layout.compare(rows_[size_t(a)].values, rows_[size_t(b)].values,
                                             size_t(c), fields_[size_t(c)].type, *store_);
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

// Copies the whole result into an independent data set with the cursor on its first row. Sort,
// table and parameters come along; the filter, handlers, row statuses, original values and
// remembered deletions do not, so pending changes are not carried over as such.
std::unique_ptr<DataSet> DataSet::clone(QObject *parent) const {
    const_cast<DataSet *>(this)->finishLoad();
    auto c = std::make_unique<DataSet>(parent);
    c->conn_ = conn_;
    c->sql_ = sql_;
    c->params_ = params_;
    c->table_ = table_;
    c->fields_ = fields_;
    c->presetFields_ = presetFields_;
    c->rowMemory_ = std::make_unique<RowMemory>();
    // The store is shared with the source because the copied values are read through it; the
    // shared pointer keeps it alive whichever set goes first.
    c->store_ = store_ ? store_ : std::make_shared<rows::Store>();
    c->rows_.reserve(rows_.size());
    for (const Row &r : rows_) {
        Row copy;
        copy.key = r.key;
        copy.values = c->copyOf(r.values);
        c->rows_.push_back(copy);
    }
    c->nextKey_ = nextKey_;
    c->shownRows_ = int(c->rows_.size());
    c->state_ = active() ? State::Browse : State::Inactive;
    c->sortKeys_ = sortKeys_;
    c->sort_ = sort_;
    c->rebuildView(false);
    return c;
}

// Calls nest: after two of these, the views hear nothing until the second enableControls().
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

} // namespace db
