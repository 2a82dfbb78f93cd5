#pragma once

#include "platform/db/Connection.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class RowMemory;
namespace rows {
struct Store;
class Layout;
class StatementReader;
} // namespace rows

enum class FieldType { Text, Integer, Double, Currency, Boolean, Date, AutoInc, Blob };

// A column of a data set. Names are matched without regard to case.
struct Field {
    QString name;
    FieldType type = FieldType::Text;
    QString displayLabel;  // caption; the name when empty
    QString displayFormat; // number or date pattern for display text
    bool readOnly = false;
    bool visible = true;
    bool calculated = false; // added by the caller, never written to the table
};

// What the windows call QryMain, QryDetail, QryTable: an in-memory result with typed fields, a
// cursor, edit states and events. Opened from a statement; written back to its table (by F_ID)
// either at each post, or — in batch mode — all at once by applyUpdates() inside the caller's
// transaction.
//
// Rows are addressed two ways: by position (0-based, in the current sort and filter order; what a
// grid model reads) and through the cursor (recNo, value(name)).
//
// Values are held by their field's type, eight bytes each (texts side by side in shared blocks),
// and come out as QVariants of that type.
class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // ---- opening -------------------------------------------------------------------------
    void setConnection(Connection *c) { conn_ = c; }
    Connection &connection() const;
    void setSql(const QString &sql) { sql_ = sql; }
    const QString &sql() const { return sql_; }
    void setParam(const QString &name, const QVariant &value);
    void setParams(const Params &params) { params_ = params; }
    void clearParams() { params_.clear(); }
    // The table that post and applyUpdates write to; empty: the data set is never written.
    void setTableName(const QString &table) { table_ = table; }
    const QString &tableName() const { return table_; }
    // Batch mode: changes stay cached until applyUpdates() or cancelUpdates().
    void setBatchMode(bool on) { batch_ = on; }
    bool batchMode() const { return batch_; }

    void open();
    void open(const QString &sql, const Params &params = {});
    // Loading in slices: open() then reads only the first rows of its statement before it
    // returns, and the rest in short slices between the program's events, so that a window
    // shows its first rows at once and stays usable while a large result comes in. Until the
    // load ends, recordCount() counts the rows read so far; whatever needs the whole result
    // (a sort, last(), locate, clone, an edit, applyUpdates) first reads the rest. A close, a new
    // open or the data set's end stops a load; anything that writes through the connection first
    // finishes it.
    void setLoadInSlices(bool on) { slices_ = on; }
    bool loadInSlices() const { return slices_; }
    bool loading() const { return bool(reader_) || bool(produce_); }
    // Reads the rest of a load now.
    void finishLoad();
    // The rows a load in slices reads before open() returns: a screen's worth and more.
    static constexpr int FirstSliceRows = 200;
    // Opens on rows the caller worked out instead of a statement's: the fields as given (a type
    // given before open still wins, calculated fields follow), then row is called until it
    // answers false, each time to set every one of values (one per given field, in their order)
    // to a row's.
    // Each value becomes its field's type as a value read does. There is no statement to rerun.
    void openRows(std::vector<Field> fields,
                  const std::function<bool(std::vector<QVariant> &values)> &row);
    // The same, read as a statement's rows are: in slices where the data set loads in slices,
    // so that a window shows the first of many worked-out rows at once. row, and whatever it
    // reads, is kept until the load ends.
    void openRowsAsLoad(std::vector<Field> fields,
                        std::function<bool(std::vector<QVariant> &values)> row);
    void close();
    // Reruns the statement and stands on the row with the same F_ID when it still exists.
    void refresh();
    bool active() const { return state_ != State::Inactive; }

    // Fields given before open (types of expressions, calculated columns) are kept; the
    // statement's columns take the declared types of their table columns otherwise.
    void setFieldType(const QString &name, FieldType type);
    void addCalculatedField(const QString &name, FieldType type);
    // An empty data set with these fields and no statement (work lists of a window).
    void createInMemory(const std::vector<Field> &fields);

    int fieldCount() const { return int(fields_.size()); }
    Field &field(int index) { return fields_[size_t(index)]; }
    const Field &field(int index) const { return fields_[size_t(index)]; }
    int fieldIndex(const QString &name) const; // -1 when absent
    Field *findField(const QString &name);
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    QStringList fieldNames() const;

    // ---- values of the current row ----------------------------------------------------------
    QVariant value(const QString &name) const;
    QString asString(const QString &name) const;
    double asFloat(const QString &name) const;
    qint64 asInt(const QString &name) const;
    bool asBool(const QString &name) const;
    bool isNull(const QString &name) const;
    // Assigning puts a browsing data set into edit, converts to the field's type (money rounded
    // to four decimals) and fires onFieldChange for every assignment, in assignment order.
    void setValue(const QString &name, const QVariant &value);
    void setValue(int column, const QVariant &value);
    // Assigns without firing onFieldChange (loading a row from elsewhere).
    void setValueSilently(const QString &name, const QVariant &value);

    // ---- values by position (for grids and reports; no cursor move) ------------------------
    int recordCount() const { return int(view_.size()); }
    QVariant valueAt(int pos, int column) const;
    QVariant valueAt(int pos, const QString &name) const;
    QString displayTextAt(int pos, int column) const;

    // ---- cursor ------------------------------------------------------------------------------
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return view_.empty(); }
    int recNo() const { return cur_; } // position of the current row, -1 when empty
    void moveTo(int pos);
    // Moves to the first row whose field equals the value (texts without regard to case when
    // caseInsensitive, by prefix when partial); false and no move when none matches.
    bool locate(const QString &name, const QVariant &value, bool caseInsensitive = false,
                bool partial = false);
    bool locate(const QStringList &names, const QVariantList &values);

    // ---- states ------------------------------------------------------------------------------
    State state() const { return state_; }
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }
    void edit();
    void append(); // a new row at the end
    void insert(); // a new row before the current one
    void post();   // no-op when browsing
    void cancel(); // drops the edit or the new row
    void remove(); // deletes the current row
    // Appends a row from name/value pairs and posts it.
    void appendRecord(const Params &values);

    // ---- sort and filter (client side) ------------------------------------------------------
    // "F_Code", "F_Date DESC, F_Code": stable, NULLs first, texts without regard to case.
    void setSort(const QString &spec);
    const QString &sort() const { return sort_; }
    using RowPredicate = std::function<bool(const DataSet &, int storageRow)>;
    void setFilter(RowPredicate predicate);
    void clearFilter();
    bool filtered() const { return bool(filter_); }
    // Value of a stored row for a filter predicate.
    QVariant storedValue(int storageRow, int column) const;
    // What this data set's rows take in memory, in bytes (the blocks of its values and texts,
    // their part of a clone's shared texts included).
    std::size_t memoryUse() const;

    // A copy of the fields and rows (not of the pending changes or the events).
    std::unique_ptr<DataSet> clone(QObject *parent = nullptr) const;

    // While disabled, notifications collect into one reset at enableControls().
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disabled_ > 0; }

    // ---- batch mode ----------------------------------------------------------------------------
    // Writes the changes made since the last apply (inserts, updates and deletes) inside the
    // current transaction, or one of its own when there is none; the rows then count as written.
    // Calling it again in the same transaction writes only what changed in between. When the
    // level it wrote in rolls back (a savepoint or the whole transaction), what it wrote is
    // pending again, so a retry writes each change once.
    void applyUpdates();
    void cancelUpdates();
    bool hasPendingUpdates() const;

    // ---- events ------------------------------------------------------------------------------
    std::function<void(DataSet &)> onNewRecord;
    std::function<void(DataSet &)> beforePost; // throw db::Abort to refuse the post
    std::function<void(DataSet &)> afterPost;
    std::function<void(DataSet &)> afterScroll;
    std::function<void(DataSet &)> beforeDelete; // throw db::Abort to refuse the delete
    std::function<void(DataSet &)> afterDelete;
    std::function<void(DataSet &, const QString &field)> onFieldChange;
    std::function<void(DataSet &)> afterOpen;
    // Display text of a cell; return a null QString to use the default.
    std::function<QString(const DataSet &, int pos, int column)> onGetText;

Q_SIGNALS:
    // What a Qt model needs, by position.
    void aboutToReset();
    void resetDone();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted();
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved();
    void rowChanged(int pos);
    void currentChanged(int pos);
    void stateChanged();
    // A load in slices read more rows (already told as inserted), ended, or stopped on a
    // database error (the rows read so far stay).
    void loadProgress(int rows);
    void loadFinished();
    void loadFailed(const QString &message);

private:
    enum class RowStatus { Unchanged, Inserted, Modified };
    using Word = std::uint64_t;
    struct Row {
        Word *values = nullptr; // a null bit per field, then a word per field (rows::Layout)
        // As last read or written, taken when an edit begins: kept only while the row is edited
        // or modified and not yet written; null otherwise (the values are then as read or
        // written).
        Word *original = nullptr;
        quint64 key = 0; // identifies the row across sorts and removals
        RowStatus status = RowStatus::Unchanged;
    };
    // What one applyUpdates() wrote, to make it pending again if its level rolls back.
    struct AppliedRow {
        quint64 key;
        RowStatus status;
        Word *original;
    };
    struct Applied {
        quint64 generation;
        std::vector<AppliedRow> rows;
        std::vector<Row> deleted;
    };
    void undoApply(const Applied &applied);
    Row *rowByKey(quint64 key);

    QVariant convert(const QVariant &v, FieldType type) const;
    void rebuildView(bool keepCurrent);
    void addRow(int pos);
    // Takes the row at view position pos out of the view and the storage, telling the views.
    void dropRow(int pos);
    void setCurrent(int pos, bool fireScroll = true);
    Row &currentRow();
    const Row &currentRow() const;
    int storageOf(int pos) const { return view_[size_t(pos)]; }
    int requireField(const QString &name) const;
    // The fields written to the table (those of its columns, but F_ID and the calculated ones)
    // and the statement that inserts a row of them: made once for a batch of rows.
    struct Writable {
        std::vector<int> fields;
        QString insertSql;
    };
    Writable writableFields();
    void writeRow(Row &row, const Writable &writable);
    void deleteRow(const Row &row);
    std::vector<QString> tableColumns();
    void emitReset();
    // Starts reading the statement: fields described, the first rows (all of them unless in
    // slices) read.
    void fetch();
    // Clears the rows and fields of the last open for the next.
    void startFetch();
    // Reads the first rows of the load set up (all of them unless in slices) and the rest in
    // slices.
    void startLoad(bool inSlices);
    void openProduced(std::vector<Field> fields,
                      std::function<bool(std::vector<QVariant> &values)> row, bool inSlices);
    // Gives f the type set for its name before the open (setFieldType), if any: whether one was.
    bool presetType(Field &f) const;
    // Adds the calculated fields after those of the rows, and then stands on the opened rows.
    void appendCalculatedFields();
    void finishOpen();
    // ---- rows in memory ----------------------------------------------------------------------
    // The words of a new row, every field null.
    Word *newValues();
    Word *copyOf(const Word *values);
    // Reads rows of the load until it ends (true), until count rows are read or the time is up.
    bool readRows(int count, qint64 nanoseconds);
    // Puts the rows read since the view last saw them into it and tells the views.
    void showReadRows();
    void readSlice();
    // Puts the values a load of worked-out rows was handed into the row's words.
    void putProduced(Word *values, const rows::Layout &layout);
    void scheduleSlice(int delayMs);
    void endLoad();
    void stopLoad();
    // Lays every row out again for the fields now there (a field added while open).
    void relayRows(size_t oldFields);

    Connection *conn_ = nullptr;
    QString sql_;
    Params params_;
    QString table_;
    bool batch_ = false;
    std::vector<Field> fields_;
    std::vector<Field> presetFields_;
    // Holds the words of the rows of the last open, freed all at once when they go.
    std::unique_ptr<RowMemory> rowMemory_;
    std::shared_ptr<rows::Store> store_;
    std::vector<Row> rows_;
    std::vector<int> view_;
    std::vector<Row> deleted_; // batch mode: rows removed since the last settle
    int cur_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    State state_ = State::Inactive;
    Row saved_; // copy of the row being edited, for cancel
    int insertedPos_ = -1;
    QString sort_;
    std::vector<std::pair<int, bool>> sortKeys_;
    RowPredicate filter_;
    int disabled_ = 0;
    bool pendingReset_ = false;
    std::vector<QString> tableCols_;
    quint64 nextKey_ = 0;
    quint64 generation_ = 0; // a new one on every open or close: older applies no longer apply
    // ---- loading
    // ---------------------------------------------------------------------------------
    bool slices_ = false;
    std::unique_ptr<rows::StatementReader> reader_; // while a load goes on
    // While a load of worked-out rows goes on: what gives them, and a row of their values.
    std::function<bool(std::vector<QVariant> &values)> produce_;
    std::vector<QVariant> produced_;
    // Per field the text put last and its handle: a text handed again shares it.
    std::vector<std::pair<QString, Word>> producedTexts_;
    qint64 shownAt_ = 0; // when the views were last told of the rows read (steady clock, ns)
    Connection *readOn_ = nullptr; // the connection it reads on
    bool reading_ = false;         // a slice is being read
    bool sliceDue_ = false;
    int shownRows_ = 0; // rows the view has seen
};

// Thrown by an event handler to stop a post or delete quietly (the handler showed its message).
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "aborted"; }
};

} // namespace db
