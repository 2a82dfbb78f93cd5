// Writing a data set's changes to its table: at each post, or all at once in batch mode.
#include "platform/db/DataSet.h"

#include "platform/db/RowMemory.h"
#include "platform/db/RowValues.h"
#include "platform/db/Statement.h"

#include <QPointer>

#include <algorithm>

namespace db {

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

// Picks the fields that exist in the table, matched without regard to case. Calculated fields are
// left out, and so is F_ID, which the engine assigns on insert. The order of writable.fields is
// the order of the marks in insertSql, and writeRow() binds by that order.
DataSet::Writable DataSet::writableFields() {
    const std::vector<QString> cols = tableColumns();
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    Writable writable;
    QStringList names, marks;
    for (int c = 0; c < int(fields_.size()); ++c) {
        if (fields_[size_t(c)].calculated || c == idCol)
            continue;
        for (const QString &tc : cols)
            if (tc.compare(fields_[size_t(c)].name, Qt::CaseInsensitive) == 0) {
                writable.fields.push_back(c);
                names << fields_[size_t(c)].name;
                // names already holds the new field here, so the first mark is ?1, as SQLite
                // counts its parameters from 1.
                marks << QStringLiteral("?%1").arg(names.size());
            }
    }
    // SQLite does not accept empty column and value lists, so a row without writable fields is
    // inserted from the table's defaults.
    writable.insertSql = names.isEmpty()
                             ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table_)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table_, names.join(','), marks.join(','));
    return writable;
}

// Inserts the row when it is marked Inserted, when the data set has no F_ID field or when its id
// is null; otherwise updates only the fields that differ from row.original.
void DataSet::writeRow(Row &row, const Writable &writable) {
    const rows::Layout layout(fields_.size());
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    const bool isNew =
        row.status == RowStatus::Inserted || idCol < 0 || layout.isNull(row.values, size_t(idCol));
    // The values are bound by position, straight from the row's words.
    if (isNew) {
        Statement st(writable.insertSql, connection());
        int index = 0;
        for (int c : writable.fields)
            layout.bind(st.handle(), ++index, row.values, size_t(c), fields_[size_t(c)].type,
                        *store_);
        st.exec();
        // The insert left F_ID out, so the id the engine chose is copied back; a later update or
        // delete of this row finds it by that id.
        if (idCol >= 0)
            layout.at(row.values, size_t(idCol)) = Word(connection().lastInsertId());
        return;
    }
    QStringList sets;
    std::vector<int> changed;
    for (int c : writable.fields) {
        // Without an original there is nothing to compare with, and every writable field counts as
        // changed.
        const bool same = row.original && layout.same(row.original, row.values, size_t(c),
                                                      fields_[size_t(c)].type, *store_);
        if (!same) {
            changed.push_back(c);
            // Marks count the changed fields, not the fields of the row: if fields 2 and 5
            // changed, they become ?1 and ?2, and the id in the WHERE clause becomes ?3.
            sets << QStringLiteral("%1 = ?%2").arg(fields_[size_t(c)].name).arg(changed.size());
        }
    }
    if (changed.empty())
        return;
    Statement st(QStringLiteral("UPDATE %1 SET %2 WHERE F_ID = ?%3")
                     .arg(table_, sets.join(','))
                     .arg(changed.size() + 1),
                 connection());
    int index = 0;
    for (int c : changed)
        layout.bind(st.handle(), ++index, row.values, size_t(c), fields_[size_t(c)].type, *store_);
    // The id goes last, matching the mark changed.size() + 1.
    layout.bind(st.handle(), ++index, row.values, size_t(idCol), fields_[size_t(idCol)].type,
                *store_);
    st.exec();
}

void DataSet::deleteRow(const Row &row) {
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    if (idCol < 0)
        throw DbError(QStringLiteral("data set without F_ID cannot delete from %1").arg(table_));
    const QVariant id = rows::Layout(fields_.size())
                            .get(row.values, size_t(idCol), fields_[size_t(idCol)].type, *store_);
    // A row without an id never reached the table, so there is nothing to delete.
    if (rows::isNullValue(id))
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
    // An edit still open is posted first, so that its values are part of this apply.
    if (editing())
        post();
    finishLoad();
    if (!hasPendingUpdates())
        return;
    Connection &c = connection();
    // A level of its own (a savepoint inside the caller's transaction): a failure halfway takes
    // back only this apply's statements, and the caller's transaction decides the rest.
    Transaction own(c);
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    const rows::Layout layout(fields_.size());
    // Shared with the outcome callback below, which can run after this function has returned.
    auto applied = std::make_shared<Applied>();
    applied->generation = generation_;
    try {
        // Deletes run before inserts and updates, so a unique value held by a deleted row is free
        // for a row that takes it over.
        for (const Row &r : deleted_)
            deleteRow(r);
        const Writable writable = writableFields();
        for (Row &r : rows_) {
            if (r.status == RowStatus::Unchanged)
                continue;
            // Recorded before the write, because writeRow() may fill in the id and may throw; the
            // handler below then also covers the row that failed.
            applied->rows.push_back({r.key, r.status, r.original});
            writeRow(r, writable);
        }
    } catch (...) {
        // Ids given to rows of this attempt are void: the retry inserts them again.
        if (idCol >= 0)
            for (const AppliedRow &a : applied->rows)
                if (a.status == RowStatus::Inserted)
                    layout.setNull(rowByKey(a.key)->values, size_t(idCol));
        throw;
    }
    applied->deleted = std::move(deleted_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    deleted_.clear();
    for (Row &r : rows_) {
        r.status = RowStatus::Unchanged;
        r.original = nullptr;
    }
    // The pointer turns null if the data set is destroyed before the outcome is known, and a
    // changed generation means the recorded rows no longer belong to the present content; in both
    // cases nothing is undone.
    QPointer<DataSet> self(this);
    c.onOutcome([self, applied](bool committed) {
        if (!committed && self && self->generation_ == applied->generation)
            self->undoApply(*applied);
    });
    own.commit();
}

// The result points into rows_ and holds only until that vector changes.
DataSet::Row *DataSet::rowByKey(quint64 key) {
    for (Row &r : rows_)
        if (r.key == key)
            return &r;
    return nullptr;
}

// Makes the applied changes pending again after a rollback. Rows are looked up by key because they
// may have moved or been removed since the apply.
void DataSet::undoApply(const Applied &applied) {
    const int idCol = fieldIndex(QStringLiteral("F_ID"));
    const rows::Layout layout(fields_.size());
    // Values are left alone, so edits made after the apply survive. An inserted row loses its id
    // and will be inserted again.
    auto restore = [&](Row &r, const AppliedRow &a) {
        r.status = a.status;
        r.original = a.original;
        if (a.status == RowStatus::Inserted && idCol >= 0)
            layout.setNull(r.values, size_t(idCol));
    };
    for (auto a = applied.rows.rbegin(); a != applied.rows.rend(); ++a) {
        if (Row *r = rowByKey(a->key)) {
            restore(*r, *a);
            // While a row is being edited, saved_ is a second copy of it; left as it was, it would
            // still carry the clean status and the void id.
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
    // Rows deleted by this apply join those deleted since, and all wait for the next one.
    deleted_.insert(deleted_.end(), applied.deleted.begin(), applied.deleted.end());
    emitReset();
}

// Returns to the last applied state without touching the table: inserted rows are dropped, changed
// ones get their original values, and deleted ones come back after the rows that stayed.
void DataSet::cancelUpdates() {
    if (editing())
        cancel();
    finishLoad();
    std::vector<Row> kept;
    for (auto &r : rows_) {
        if (r.status == RowStatus::Inserted)
            continue;
        if (r.status == RowStatus::Modified && r.original)
            r.values = r.original;
        r.status = RowStatus::Unchanged;
        r.original = nullptr;
        kept.push_back(r);
    }
    for (auto &r : deleted_) {
        if (r.original)
            r.values = r.original;
        r.status = RowStatus::Unchanged;
        r.original = nullptr;
        kept.push_back(r);
    }
    deleted_.clear();
    rows_ = std::move(kept);
    shownRows_ = int(rows_.size());
    rebuildView(false);
}

} // namespace db
