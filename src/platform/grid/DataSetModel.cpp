/*
 * Presents a data set to a Qt table view without copying its rows: cells are fetched on demand
 * through a column-to-field map, and the data set's signals become the model's reset, insert,
 * remove and change notifications. The map is rebuilt when the data set, its contents or the
 * columns are replaced; an index of -1 in it keeps the accessors away from an absent data set or
 * field. Footer sums are cached per column and dropped on data changes before contentChanged makes
 * listeners ask again. Edits go the other way, through setData into the data set's current record.
 */
#include "platform/grid/DataSetModel.h"

#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/ui/Services.h"

#include <QBrush>
#include <QFont>

#include <cmath>

namespace grid {

const QString DataSetModel::LoadingText = QStringLiteral("读取中…");

namespace {

bool numericType(db::FieldType t) {
    return t == db::FieldType::Integer || t == db::FieldType::Double ||
           t == db::FieldType::Currency || t == db::FieldType::AutoInc;
}

Qt::Alignment toQt(Align a, bool numeric) {
    switch (a) {
    case Align::Left:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Align::Center:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case Align::Right:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Align::Default:
        break;
    }
    // Only Default gets here: an Integer column goes right, a Text column or one without a field
    // goes left.
    return (numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

DataSetModel::DataSetModel(QObject *parent) : QAbstractTableModel(parent) {}

// The data set is borrowed, not owned. Signals of the previous one are cut off before the pointer
// changes, so it can no longer drive this model; null is accepted and leaves an empty grid that
// still has its columns.
void DataSetModel::setDataSet(db::DataSet *ds) {
    if (ds_ == ds)
        return;
    beginResetModel();
    if (ds_)
        disconnect(ds_, nullptr, this, nullptr);
    ds_ = ds;
    if (ds_) {
        // The reset spans two signals: it must open before the contents are replaced and close
        // when the new ones are in place, because views drop their indexes at the first and read
        // again at the second.
        connect(ds_, &db::DataSet::aboutToReset, this, [this] {
            inReset_ = true;
            beginResetModel();
        });
        connect(ds_, &db::DataSet::resetDone, this, [this] {
            // Fields are looked up again before endResetModel, since the new contents may have
            // other fields and views query the model as soon as the reset ends.
            resolveFields();
            invalidateSums();
            // endResetModel must pair with a beginResetModel; a resetDone that arrives without
            // aboutToReset only refreshes the map and the sums.
            if (inReset_) {
                inReset_ = false;
                endResetModel();
            }
            Q_EMIT contentChanged();
            // Listeners of contentChanged have just run, so the pointer is tested again before it
            // is used.
            if (ds_)
                Q_EMIT cursorMoved(ds_->recNo());
        });
        connect(ds_, &db::DataSet::rowsAboutToBeInserted, this,
                [this](int first, int last) { beginInsertRows({}, first, last); });
        // Closes the insertion opened above. The sums are dropped before contentChanged, otherwise
        // a footer redrawn by that signal would show the old total.
        connect(ds_, &db::DataSet::rowsInserted, this, [this] {
            endInsertRows();
            invalidateSums();
            Q_EMIT contentChanged();
        });
        connect(ds_, &db::DataSet::rowsAboutToBeRemoved, this,
                [this](int first, int last) { beginRemoveRows({}, first, last); });
        connect(ds_, &db::DataSet::rowsRemoved, this, [this] {
            endRemoveRows();
            invalidateSums();
            Q_EMIT contentChanged();
        });
        connect(ds_, &db::DataSet::rowChanged, this, [this](int pos) {
            // index() needs a real row and at least one column; a position outside the rows still
            // clears the sums but repaints no cell.
            if (columnCount() > 0 && pos >= 0 && pos < rowCount())
                Q_EMIT dataChanged(index(pos, 0), index(pos, columnCount() - 1));
            invalidateSums();
            Q_EMIT contentChanged();
        });
        connect(ds_, &db::DataSet::currentChanged, this,
                [this](int pos) { Q_EMIT cursorMoved(pos); });
        // Footers of a result still coming in say so; they sum the whole once it is in.
        const auto loaded = [this] {
            invalidateSums();
            Q_EMIT contentChanged();
        };
        connect(ds_, &db::DataSet::loadFinished, this, loaded);
        connect(ds_, &db::DataSet::loadFailed, this, loaded);
        // By the time destroyed is emitted the QPointer is already null, so rowCount gives 0.
        // Setting the map to -1 stops the other accessors from reaching through that null pointer.
        connect(ds_, &QObject::destroyed, this, [this] {
            beginResetModel();
            fieldIdx_.assign(columns_.size(), -1);
            endResetModel();
        });
    }
    resolveFields();
    invalidateSums();
    endResetModel();
    Q_EMIT contentChanged();
}

db::DataSet *DataSetModel::dataSet() const {
    return ds_;
}

void DataSetModel::setColumns(const std::vector<GridColumn> &columns) {
    beginResetModel();
    columns_ = columns;
    resolveFields();
    invalidateSums();
    placeFooterLabel();
    endResetModel();
    Q_EMIT contentChanged();
}

// A footer row of sums that no column names says what it is: "合计" stands in the first shown
// column without a footer of its own. A layout that writes its own label keeps it.
void DataSetModel::placeFooterLabel() {
    footerLabelColumn_ = -1;
    bool sums = false;
    for (const GridColumn &c : columns_) {
        // A text footer of nothing but spaces does not count as a label. One with real text ends
        // the search with the label column still at -1.
        if (c.footerType == FooterType::Text && !c.footerValue.trimmed().isEmpty())
            return;
        sums = sums || c.footerType == FooterType::Sum;
    }
    if (!sums)
        return;
    // With columns name (None), qty (Sum) and price (None) the label goes to column 0; if name is
    // hidden it goes to column 2.
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].visible && columns_[i].footerType == FooterType::None) {
            footerLabelColumn_ = int(i);
            return;
        }
}

void DataSetModel::resolveFields() {
    // Filled with -1 first, so the map has one entry per column even without a data set.
    fieldIdx_.assign(columns_.size(), -1);
    if (!ds_)
        return;
    for (size_t i = 0; i < columns_.size(); ++i)
        fieldIdx_[i] = ds_->fieldIndex(columns_[i].fieldName);
}

void DataSetModel::invalidateSums() {
    // Both vectors are resized to the column count here, which columnSum relies on when it indexes
    // them.
    sums_.assign(columns_.size(), 0.0);
    sumValid_.assign(columns_.size(), false);
}

int DataSetModel::fieldIndex(int column) const {
    if (column < 0 || column >= int(fieldIdx_.size()))
        return -1;
    return fieldIdx_[size_t(column)];
}

bool DataSetModel::isNumeric(int column) const {
    int f = fieldIndex(column);
    // An index of 0 or more implies a data set, so ds_ is used without a null test here and in the
    // methods that check the index the same way.
    return f >= 0 && numericType(ds_->field(f).type);
}

bool DataSetModel::isBoolean(int column) const {
    int f = fieldIndex(column);
    return f >= 0 && ds_->field(f).type == db::FieldType::Boolean;
}

Qt::Alignment DataSetModel::alignment(int column) const {
    if (column < 0 || column >= int(columns_.size()))
        return Qt::AlignLeft | Qt::AlignVCenter;
    return toQt(columns_[size_t(column)].alignment, isNumeric(column));
}

QString DataSetModel::cellText(int row, int column) const {
    int f = fieldIndex(column);
    if (f < 0 || row < 0 || row >= rowCount())
        return QString();
    if (ds_->onGetText) {
        QString own = ds_->onGetText(*ds_, row, f);
        // Null and empty differ here: a null string means the hook has no opinion and the normal
        // text follows, while an empty one is taken as the answer and blanks the cell.
        if (!own.isNull())
            return own;
    }
    const QString &pattern = columns_[size_t(column)].displayFormat;
    // The pattern applies to number fields only; on a text or date column it is ignored and the
    // data set's own text is shown.
    if (!pattern.isEmpty() && numericType(ds_->field(f).type)) {
        QVariant v = ds_->valueAt(row, f);
        if (v.isNull())
            return QString();
        return db::formatFloat(pattern, v.toDouble());
    }
    return ds_->displayTextAt(row, f);
}

double DataSetModel::columnSum(int column) const {
    int f = fieldIndex(column);
    if (f < 0)
        return 0.0;
    if (sumValid_[size_t(column)])
        return sums_[size_t(column)];
    // A sum is of the whole result: the rows still to come are read first.
    ds_->finishLoad();
    // Summed in ten-thousandths (the stored precision of money) so a long column adds up
    // without drift, and checked like every money sum: a value or a total beyond what that
    // holds gives no figure (NaN, shown as out of range) instead of one wrapped round.
    qint64 total = 0;
    bool inRange = true;
    // Counted after the load has finished, so the loop covers the rows that were read just now.
    const int n = ds_->recordCount();
    for (int r = 0; r < n && inRange; ++r) {
        const QVariant v = ds_->valueAt(r, f);
        if (v.isNull())
            continue;
        const double units = v.toDouble() * 10000.0;
        // The bound of 9.0e18 lies below the qint64 limit of about 9.22e18, so llround cannot
        // overflow; the builtin then checks the addition. Example: 0.1 and 0.2 become 1000 and
        // 2000, total 3000, which gives 0.3. The first value out of range ends the loop.
        inRange = std::isfinite(units) && std::fabs(units) < 9.0e18 &&
                  !__builtin_add_overflow(total, std::llround(units), &total);
    }
    sums_[size_t(column)] = inRange ? double(total) / 10000.0 : std::nan("");
    // An out-of-range result is cached as well, so NaN is returned without another pass until the
    // sums are invalidated.
    sumValid_[size_t(column)] = true;
    return sums_[size_t(column)];
}

QString DataSetModel::footerText(int column) const {
    if (column < 0 || column >= int(columns_.size()))
        return QString();
    const GridColumn &c = columns_[size_t(column)];
    switch (c.footerType) {
    case FooterType::None:
        return column == footerLabelColumn_ ? FooterLabel : QString();
    case FooterType::Text:
        return c.footerValue;
    case FooterType::Sum: {
        if (fieldIndex(column) < 0)
            return QString();
        // Asked before columnSum, which would otherwise force the rest of the rows to be read just
        // to paint a footer.
        if (ds_->loading())
            return LoadingText;
        const QString &pattern = c.footerFormat.isEmpty() ? c.displayFormat : c.footerFormat;
        const double sum = columnSum(column);
        return std::isnan(sum) ? QStringLiteral("超出范围") : db::formatFloat(pattern, sum);
    }
    }
    return QString();
}

void DataSetModel::setReadOnly(bool on) {
    if (readOnly_ == on)
        return;
    readOnly_ = on;
    // Editability is part of flags(), so the whole table is announced as changed although no value
    // is.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int DataSetModel::rowCount(const QModelIndex &parent) const {
    // The table is flat, so a valid parent has no rows; a closed data set counts as empty.
    if (parent.isValid() || !ds_ || !ds_->active())
        return 0;
    return ds_->recordCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const int row = index.row(), col = index.column();
    switch (role) {
    case Qt::DisplayRole:
        // A Boolean cell has no text; its value is reported through CheckStateRole alone, where
        // null reads as unchecked.
        if (isBoolean(col))
            return {};
        return cellText(row, col);
    case Qt::EditRole: {
        int f = fieldIndex(col);
        return f < 0 ? QVariant() : ds_->valueAt(row, f);
    }
    case Qt::CheckStateRole:
        if (!isBoolean(col))
            return {};
        return ds_->valueAt(row, fieldIndex(col)).toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(col));
    case Qt::ForegroundRole:
    case Qt::BackgroundRole:
    case Qt::FontRole: {
        if (!onCellStyle)
            return {};
        CellStyle style;
        // The hook runs once for each of the three roles, so it is called several times per
        // painted cell and should be cheap and give the same answer each time.
        onCellStyle(row, col, style);
        if (role == Qt::ForegroundRole && style.foreground.isValid())
            return QBrush(style.foreground);
        if (role == Qt::BackgroundRole && style.background.isValid())
            return QBrush(style.background);
        if (role == Qt::FontRole && style.bold) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role) {
    // flags() also proves that the column has a field and a data set, which the code below uses
    // unchecked.
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    if (role != Qt::CheckStateRole && role != Qt::EditRole)
        return false;
    const int f = fieldIndex(index.column());
    // A refused move or assignment (an event handler threw Abort after its own message, or the
    // database failed) leaves the cell as it was; nothing may escape into the view.
    try {
        // setValue works on the current record, so the cursor is brought to the edited row first.
        // The position is compared again afterwards because a move can be refused without an
        // exception, and the value would then land in another row.
        if (ds_->recNo() != index.row())
            ds_->moveTo(index.row());
        if (ds_->recNo() != index.row())
            return false;
        // Three cases: a check state becomes a bool, an empty string for a field that is not text
        // becomes null, and the rest is passed on as given. An empty string in a Text field stays
        // an empty string.
        if (role == Qt::CheckStateRole)
            ds_->setValue(f, value.toInt() == Qt::Checked);
        else if (value.userType() == QMetaType::QString && value.toString().isEmpty() &&
                 ds_->field(f).type != db::FieldType::Text)
            ds_->setValue(f, QVariant());
        else
            ds_->setValue(f, value);
    } catch (const db::Abort &) {
        return false;
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
        return false;
    }
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const int f = fieldIndex(index.column());
    const bool writable = !readOnly_ && f >= 0 && !columns_[size_t(index.column())].readOnly &&
                          !ds_->field(f).readOnly;
    // Boolean cells are checkable but not editable, so the view toggles them in place and opens no
    // editor.
    if (isBoolean(index.column()))
        return writable ? fl | Qt::ItemIsUserCheckable : fl;
    return writable ? fl | Qt::ItemIsEditable : fl;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(columns_.size()))
        return {};
    if (role == Qt::DisplayRole) {
        const GridColumn &c = columns_[size_t(section)];
        // The caption falls back from the column's title to the field's label and then to the
        // field name, so a column without a title or a matching field still has a heading.
        if (!c.title.isEmpty())
            return c.title;
        int f = fieldIndex(section);
        if (f >= 0 && !ds_->field(f).displayLabel.isEmpty())
            return ds_->field(f).displayLabel;
        return c.fieldName;
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace grid
