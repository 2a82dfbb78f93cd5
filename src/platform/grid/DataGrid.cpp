/*
 * Shows a data set as a table with a footer row, grouped titles and columns the user can move,
 * resize and sort by. columns_ is the master list: a change goes there first, then applyColumns
 * hands it to the model and applyHeaderSections makes the header match. The current row and the
 * data set's record follow each other, through followCursor one way and currentChanged the other.
 * Three flags stop these paths from feeding back into themselves: applying_ for header and model
 * changes made by code, syncing_ for cursor moves and inGeometry_ for the layout.
 */
#include "platform/grid/DataGrid.h"

#include "platform/db/DataSet.h"
#include "platform/grid/GridDelegate.h"
#include "platform/ui/Application.h"
#include "platform/ui/Services.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>

#include <algorithm>
#include <stdexcept>

namespace grid {

// The footer row: one cell under each shown column, drawn at the column's place in the
// viewport so it follows widths, moves and horizontal scrolling.
class GridFooter : public QWidget {
public:
    // The footer is a child of the grid and not of the viewport, so it can stand in the margin
    // that layOut keeps free below the rows and does not scroll with them.
    explicit GridFooter(DataGrid *grid) : QWidget(grid), grid_(grid) {
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        const DataSetModel *m = grid_->dataModel();
        for (int c = 0; c < grid_->columnCount(); ++c) {
            if (grid_->isColumnHidden(c))
                continue;
            const int x = grid_->columnViewportPosition(c);
            const int w = grid_->columnWidth(c);
            // Columns scrolled out of sight are skipped. layOut gives the footer the viewport's
            // left edge and width, so viewport positions can be used here unchanged.
            if (x + w < 0 || x > width())
                continue;
            QRect cell(x, 1, w, height() - 1);
            p.setPen(palette().color(QPalette::Mid));
            p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
            const QString text = m->footerText(c);
            if (text.isEmpty())
                continue;
            p.setPen(palette().color(QPalette::ButtonText));
            // The right margin is a pixel wider than the left because the separator line takes the
            // cell's last pixel.
            p.drawText(cell.adjusted(3, 0, -4, 0), int(m->alignment(c)), text);
        }
    }

private:
    DataGrid *grid_;
};

// Column titles written "group|title" draw on two rows: the group once across the neighbouring
// columns that share it, the title under it. A title without a group fills both rows; a header
// without any group keeps one row.
class GridHeader : public QHeaderView {
public:
    explicit GridHeader(QWidget *parent) : QHeaderView(Qt::Horizontal, parent) {}

    QString title(int logical) const {
        return model() ? model()->headerData(logical, Qt::Horizontal).toString() : QString();
    }
    static QString groupOf(const QString &title) {
        // The first bar splits: a|b|c is the group a with the title b|c.
        const int bar = title.indexOf(QLatin1Char('|'));
        return bar < 0 ? QString() : title.left(bar);
    }
    bool twoRows() const {
        // count() includes hidden sections, so hiding the last grouped column does not change the
        // header's height.
        for (int i = 0; i < count(); ++i)
            if (title(i).contains(QLatin1Char('|')))
                return true;
        return false;
    }

    QSize sizeHint() const override {
        QSize size = QHeaderView::sizeHint();
        // The two rows together are 4 pixels less than double: a hint of 24 becomes 44.
        if (twoRows())
            size.setHeight(2 * size.height() - 4);
        return size;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override {
        const QString text = title(logical);
        const QString group = groupOf(text);
        if (group.isEmpty()) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.state |= QStyle::State_Enabled;
        opt.section = logical;
        opt.textAlignment = Qt::AlignCenter;
        // The title's row takes the odd pixel: a height of 45 is split into 22 and 23.
        const int half = rect.height() / 2;

        // The group's cell spans the visible neighbours of the same group; each section paints
        // its own part of it.
        int first = visualIndex(logical), last = first;
        // The neighbours are taken in visual order, as they stand on screen. The walks below pass
        // over a hidden column of the same group without ending the span on it, so the group is
        // not broken there.
        const auto sameGroup = [&](int visual) {
            return groupOf(title(logicalIndex(visual))) == group;
        };
        for (int v = first - 1; v >= 0 && sameGroup(v); --v)
            if (!isSectionHidden(logicalIndex(v)))
                first = v;
        for (int v = last + 1; v < count() && sameGroup(v); ++v)
            if (!isSectionHidden(logicalIndex(v)))
                last = v;
        const int left = sectionViewportPosition(logicalIndex(first));
        const int right =
            sectionViewportPosition(logicalIndex(last)) + sectionSize(logicalIndex(last));
        painter->save();
        // The whole group cell is drawn each time but clipped to this section. With three columns
        // of 50 pixels, each draws the same 150-pixel cell and shows its own third, so the centred
        // text joins up.
        painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), half));
        opt.rect = QRect(left, rect.top(), right - left, half);
        opt.text = group;
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();

        opt.rect = QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
        opt.text = text.mid(group.size() + 1);
        // The sort arrow goes on the title's row only. SortDown for ascending order is how
        // QHeaderView itself sets the option.
        if (isSortIndicatorShown() && sortIndicatorSection() == logical)
            opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                                    ? QStyleOptionHeader::SortDown
                                    : QStyleOptionHeader::SortUp;
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    }
};

DataGrid::DataGrid(QWidget *parent)
    : QTableView(parent), model_(new DataSetModel(this)), delegate_(new GridDelegate(this)),
      footer_(new GridFooter(this)) {
    // The header is replaced before the signals are connected below: setHorizontalHeader deletes
    // the old header, and connections made to that one would be lost.
    setHorizontalHeader(new GridHeader(this));
    setModel(model_);
    setItemDelegate(delegate_);
    // Scrolling must be per pixel in both directions, because layOut sets the scroll bars' ranges
    // in pixels.
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectRows);
    setEditTriggers(NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setStretchLastSection(false);
    footer_->setFixedHeight(verticalHeader()->defaultSectionSize());
    footer_->hide();

    connect(horizontalHeader(), &QHeaderView::sectionMoved, this, &DataGrid::onSectionMoved);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &DataGrid::onSectionResized);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::onTitleClicked);
    // A reset makes the header set up its sections anew, so order, widths and hidden columns are
    // put back from columns_. Automatic columns are rebuilt too, except when applying_ shows that
    // a column list is just being handed to the model; makeAutoColumns would otherwise call itself
    // through this handler.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        if (auto_ && !applying_)
            makeAutoColumns();
        applyHeaderSections();
        if (dataSet())
            followCursor(dataSet()->recNo());
    });
    // This is the way from the data set to the view; currentChanged is the way back.
    connect(model_, &DataSetModel::cursorMoved, this, &DataGrid::followCursor);
    connect(model_, &DataSetModel::contentChanged, footer_, qOverload<>(&QWidget::update));
}

DataGrid::~DataGrid() = default;

void DataGrid::setDataSet(db::DataSet *ds) {
    model_->setDataSet(ds);
}

db::DataSet *DataGrid::dataSet() const {
    return model_->dataSet();
}

// ---- columns ----------------------------------------------------------------------------------

void DataGrid::makeAutoColumns() {
    columns_.clear();
    db::DataSet *ds = dataSet();
    if (ds) {
        for (int f = 0; f < ds->fieldCount(); ++f) {
            const db::Field &fd = ds->field(f);
            // A field without a display label uses its name as the title.
            GridColumn c(fd.name, fd.displayLabel.isEmpty() ? fd.name : fd.displayLabel);
            c.visible = fd.visible;
            c.readOnly = fd.readOnly;
            c.displayFormat = fd.displayFormat;
            columns_.push_back(c);
        }
    }
    // Tells the modelReset handler that this column list is already the new one.
    applying_ = true;
    model_->setColumns(columns_);
    applying_ = false;
}

void DataGrid::applyColumns() {
    // From here on the list belongs to the caller: a later reset no longer replaces it with
    // columns made from the fields. Even a change to a single automatic column has this effect.
    auto_ = false;
    // Read before the model gets the new list, since a reset drops the current index. What is kept
    // is the position, not the field.
    const int current = currentColumn();
    applying_ = true;
    model_->setColumns(columns_);
    applying_ = false;
    applyHeaderSections();
    if (current >= 0 && current < columnCount())
        setCurrentColumn(current);
    Q_EMIT columnsChanged();
}

void DataGrid::applyHeaderSections() {
    // Moves and resizes made below send the same signals as the user's own. The flag keeps
    // onSectionMoved from moving the column again and onSectionResized from storing the width.
    applying_ = true;
    QHeaderView *h = horizontalHeader();
    // Going from left to right, the places before c are already right, so moving section c to
    // place c shifts only sections after it.
    for (int c = 0; c < columnCount(); ++c) {
        // Columns are kept in display order, so the header's own order stays the identity.
        if (h->visualIndex(c) != c)
            h->moveSection(h->visualIndex(c), c);
        setColumnHidden(c, !columns_[size_t(c)].visible);
        // A hidden column's width waits in columns_ until the column is shown again.
        if (columns_[size_t(c)].visible)
            setColumnWidth(c, columns_[size_t(c)].width);
    }
    h->setSortIndicatorShown(titleSort_ && sortColumn_ >= 0 && sortColumn_ < columnCount());
    if (titleSort_ && sortColumn_ >= 0 && sortColumn_ < columnCount())
        h->setSortIndicator(sortColumn_,
                            sortDescending_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The flag is not a counter: it is off after this call even if the caller had set it, so a
    // caller that still needs it must set it again.
    applying_ = false;
    footer_->setVisible(footerVisible());
    // The header's height follows its titles (one row or two).
    h->updateGeometry();
    // The footer's visibility is set before this, because layOut keeps room for the footer only
    // when it is to be shown.
    updateGeometries();
    footer_->update();
}

void DataGrid::setColumns(const std::vector<GridColumn> &columns) {
    columns_ = columns;
    // The sort mark is an index into the old list and would point at some other column. The data
    // set's own order is not touched.
    sortColumn_ = -1;
    applyColumns();
}

// The change may touch several columns and is followed by a single applyColumns. sortColumn_ is
// left alone, so adding, removing or reordering columns belongs in the methods that adjust it.
void DataGrid::editColumns(const std::function<void(std::vector<GridColumn> &)> &change) {
    change(columns_);
    applyColumns();
}

int DataGrid::addColumn(const GridColumn &column) {
    // The first column added by the caller replaces the automatic ones. applyColumns then clears
    // auto_, so the next call appends.
    if (auto_)
        columns_.clear();
    columns_.push_back(column);
    applyColumns();
    return columnCount() - 1;
}

int DataGrid::addColumn(const QString &field, const QString &title, int width) {
    return addColumn(GridColumn(field, title, width));
}

void DataGrid::removeColumn(int i) {
    if (i < 0 || i >= columnCount())
        return;
    columns_.erase(columns_.begin() + i);
    // The sort mark stays with its column: a mark on 4 becomes 3 when column 2 goes, and is
    // dropped when column 4 itself goes.
    if (sortColumn_ == i)
        sortColumn_ = -1;
    else if (sortColumn_ > i)
        --sortColumn_;
    applyColumns();
}

void DataGrid::clearColumns() {
    columns_.clear();
    sortColumn_ = -1;
    applyColumns();
}

void DataGrid::moveColumn(int from, int to) {
    if (from < 0 || from >= columnCount() || to < 0 || to >= columnCount() || from == to)
        return;
    // The target is the column's place in the finished list. In A B C D, moving 1 to 3 erases B
    // and inserts it at 3, giving A C D B.
    GridColumn c = columns_[size_t(from)];
    columns_.erase(columns_.begin() + from);
    columns_.insert(columns_.begin() + to, c);
    // Columns between the two places shift by one towards the gap. A mark on 2 becomes 1 when
    // column 1 moves to 3, and becomes 3 when column 3 moves to 1.
    if (sortColumn_ == from)
        sortColumn_ = to;
    else if (sortColumn_ > from && sortColumn_ <= to)
        --sortColumn_;
    else if (sortColumn_ < from && sortColumn_ >= to)
        ++sortColumn_;
    applyColumns();
}

// Case is ignored. If two columns show the same field, the first one is returned.
int DataGrid::findColumn(const QString &field) const {
    for (int c = 0; c < columnCount(); ++c)
        if (columns_[size_t(c)].fieldName.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// For callers that cannot go on without the column: a missing field throws instead of giving -1.
int DataGrid::fieldColumn(const QString &field) const {
    int c = findColumn(field);
    if (c < 0)
        throw std::runtime_error(
            QStringLiteral("Field name '%1' not found").arg(field).toStdString());
    return c;
}

// Here and in the setters below, i must be the index of an existing column. Each call applies the
// whole list again, so several changes at once are better made in one editColumns.
void DataGrid::setColumnVisible(int i, bool visible) {
    editColumns([&](std::vector<GridColumn> &cs) { cs[size_t(i)].visible = visible; });
}

void DataGrid::setColumnReadOnly(int i, bool readOnly) {
    editColumns([&](std::vector<GridColumn> &cs) { cs[size_t(i)].readOnly = readOnly; });
}

void DataGrid::setColumnTitle(int i, const QString &title) {
    editColumns([&](std::vector<GridColumn> &cs) { cs[size_t(i)].title = title; });
}

void DataGrid::setColumnDisplayFormat(int i, const QString &format) {
    editColumns([&](std::vector<GridColumn> &cs) {
        cs[size_t(i)].displayFormat = format;
        // The footer takes the same format, so a total looks like the values above it.
        cs[size_t(i)].footerFormat = format;
    });
}

void DataGrid::setColumnFooter(int i, FooterType type, const QString &text) {
    editColumns([&](std::vector<GridColumn> &cs) {
        cs[size_t(i)].footerType = type;
        cs[size_t(i)].footerValue = text;
    });
}

void DataGrid::setColumnButton(int i, EditButton button) {
    editColumns([&](std::vector<GridColumn> &cs) { cs[size_t(i)].button = button; });
}

// A single column with a footer type is enough to show the row. applyHeaderSections asks again
// after a change of columns.
bool DataGrid::footerVisible() const {
    for (const GridColumn &c : columns_)
        if (c.footerType != FooterType::None)
            return true;
    return false;
}

// ---- behaviour --------------------------------------------------------------------------------

void DataGrid::setRowSelection(bool on) {
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    // The row header appears along with multiple selection, so that rows can be picked by clicking
    // on it.
    verticalHeader()->setVisible(on);
    verticalHeader()->setSectionsClickable(on);
}

QList<int> DataGrid::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex &i : selectionModel()->selectedRows())
        rows << i.row();
    // The selection model gives the rows in no promised order, so they are sorted from top to
    // bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void DataGrid::setReadOnly(bool on) {
    model_->setReadOnly(on);
    // A read-only grid marks whole rows and an editable one single cells. followCursor reads this
    // setting to select in the same way.
    setSelectionBehavior(on ? SelectRows : SelectItems);
    setEditTriggers(on ? NoEditTriggers
                       : QAbstractItemView::EditTriggers(DoubleClicked | EditKeyPressed |
                                                         AnyKeyPressed | SelectedClicked));
    viewport()->update();
}

void DataGrid::setTitleSort(bool on) {
    titleSort_ = on;
    // Switching title sorting off removes the mark but leaves the data set in its present order.
    if (!on)
        sortColumn_ = -1;
    applyHeaderSections();
}

void DataGrid::onTitleClicked(int section) {
    // The signal goes out before the checks, so listeners get clicks when title sorting is off
    // too. The section is checked after it, since a listener may have changed the columns.
    Q_EMIT titleClicked(section);
    if (!titleSort_ || !dataSet() || section < 0 || section >= columnCount())
        return;
    // The first click on a title sorts ascending and further clicks on it reverse the order;
    // another title starts ascending again.
    sortDescending_ = sortColumn_ == section ? !sortDescending_ : false;
    sortColumn_ = section;
    QString spec = columns_[size_t(section)].fieldName;
    if (sortDescending_)
        spec += QStringLiteral(" DESC");
    dataSet()->setSort(spec);
    applyHeaderSections();
}

void DataGrid::setCellStyleHook(std::function<void(int, int, CellStyle &)> hook) {
    model_->onCellStyle = std::move(hook);
    viewport()->update();
}

int DataGrid::currentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

// The row comes from the data set's record and not from the view, so nothing happens while there
// is no record.
void DataGrid::setCurrentColumn(int column) {
    if (column < 0 || column >= columnCount() || !dataSet() || dataSet()->recNo() < 0)
        return;
    setCurrentIndex(model_->index(dataSet()->recNo(), column));
}

// ---- cursor -------------------------------------------------------------------------------

void DataGrid::followCursor(int pos) {
    // While the grid itself is moving the data set or the current cell, the signal that comes back
    // is dropped here.
    if (syncing_)
        return;
    // Setting the current index below calls currentChanged, which sees the flag and does not move
    // the data set again.
    syncing_ = true;
    if (pos < 0 || pos >= model_->rowCount()) {
        selectionModel()->clearCurrentIndex();
    } else {
        int col = currentColumn();
        // The cursor stays in its column when it has a visible one, and otherwise goes to the
        // first visible column. When all columns are hidden, no cell is made current.
        if (col < 0 || isColumnHidden(col)) {
            col = 0;
            while (col < columnCount() && isColumnHidden(col))
                ++col;
        }
        if (col < columnCount()) {
            QModelIndex idx = model_->index(pos, col);
            // In row mode the whole row is selected. NoUpdate adds no flag, so in the other mode
            // just the cell is.
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect |
                                                       (selectionBehavior() == SelectRows
                                                            ? QItemSelectionModel::Rows
                                                            : QItemSelectionModel::NoUpdate));
            scrollTo(idx);
        }
    }
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update(); // the ellipsis button on the current cell moves with it
    db::DataSet *ds = dataSet();
    // A step sideways within the record needs nothing from the data set.
    if (syncing_ || !ds || !current.isValid() || current.row() == ds->recNo())
        return;
    syncing_ = true;
    try {
        // The data set may refuse the move by throwing: Abort passes without a message, DbError is
        // shown. Both are caught here, so syncing_ is cleared and neither passes through Qt's
        // event code.
        ds->moveTo(current.row());
    } catch (const db::Abort &) {
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
    }
    syncing_ = false;
    // This must follow the clearing of syncing_, as followCursor would otherwise return at once
    // and leave the view on the refused row.
    if (ds->recNo() != current.row())
        followCursor(ds->recNo()); // the move was refused: stay on the data set's row
}

// ---- operator actions -------------------------------------------------------------------------

void DataGrid::onSectionMoved(int, int oldVisual, int newVisual) {
    if (applying_)
        return;
    // Undo the header's own move and move the column itself, so column(i) stays the i-th
    // column on screen.
    applying_ = true;
    // Dragging column 1 to place 3 is first taken back with moveSection(3, 1); moveColumn(1, 3)
    // then changes the list. Since the header's order is otherwise the identity, the old visual
    // place is also the column's index.
    horizontalHeader()->moveSection(newVisual, oldVisual);
    applying_ = false;
    moveColumn(oldVisual, newVisual);
}

void DataGrid::onSectionResized(int logical, int, int newSize) {
    // Hiding a section reports the size 0, which is not stored, so the column gets its width back
    // when shown. The header already has the new width, so applyColumns is not needed.
    if (!applying_ && logical >= 0 && logical < columnCount() && newSize > 0)
        columns_[size_t(logical)].width = newSize;
    footer_->update();
}

bool DataGrid::handleKey(QKeyEvent *event) {
    if (!onKeyPress)
        return false;
    // A key hook looks things up in the database: its failure is shown here and the key is
    // spent, rather than unwinding through the view.
    bool used = true;
    ui::guarded([&] { used = onKeyPress(event); });
    return used;
}

// The hook sees a key before the view does, so it can take over navigation and editing keys.
void DataGrid::keyPressEvent(QKeyEvent *event) {
    if (handleKey(event))
        return;
    QTableView::keyPressEvent(event);
}

// ---- geometry ---------------------------------------------------------------------------------

// The grid lays out its headers, footer and scroll bars itself instead of QTableView: the view
// would give the footer's strip back to the rows and set the scroll range for that taller
// viewport, and a footer set up after it would take the strip again. At the row count that fits
// one but not the other, the two ranges showed and hid the scroll bar in turn through posted
// events, without end. Here the ranges are worked out once from the grid's size and contents
// alone (never from the viewport's current size, which the bars themselves change), so laying
// out again gives the same result and the geometry settles in one pass.
void DataGrid::updateGeometries() {
    // Setting ranges and margins in layOut can lead back here through resize and scroll bar
    // events. The outer call finishes the layout, so the inner one has nothing to do.
    if (inGeometry_)
        return;
    inGeometry_ = true;
    layOut();
    inGeometry_ = false;
    // Calls the class below QTableView directly, because QTableView's own version would lay out
    // the headers and ranges again.
    QAbstractItemView::updateGeometries();
}

namespace {

// The room a scroll bar takes from the viewport when it shows, as the scroll area lays it out.
int barRoom(const QAbstractScrollArea *area, const QScrollBar *bar, int extent) {
    QStyleOption opt;
    opt.initFrom(area);
    const QStyle *style = area->style();
    // Bars that fade out or overlap the contents are drawn over the viewport and take no room from
    // it.
    if (style->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar) ||
        style->pixelMetric(QStyle::PM_ScrollView_ScrollBarOverlap, nullptr, bar) > 0)
        return 0;
    // In styles that frame only the contents, the bar stands outside the frame with a gap, which
    // is added: an extent of 14 and a spacing of 3 take 17.
    if (area->frameStyle() != QFrame::NoFrame &&
        style->styleHint(QStyle::SH_ScrollView_FrameOnlyAroundContents, &opt, area))
        extent += style->pixelMetric(QStyle::PM_ScrollView_ScrollBarSpacing, &opt, area);
    return extent;
}

int headerExtent(const QHeaderView *header, bool vertical) {
    if (header->isHidden())
        return 0;
    // The hint is held between the header's minimum and maximum, and the maximum wins: a hint of
    // 30 with a maximum of 20 gives 20.
    if (vertical)
        return std::min(std::max(header->minimumWidth(), header->sizeHint().width()),
                        header->maximumWidth());
    return std::min(std::max(header->minimumHeight(), header->sizeHint().height()),
                    header->maximumHeight());
}

// How many of the last visible sections fit into the length (at least one).
int sectionsIn(const QHeaderView *header, int length) {
    int fitting = 0;
    for (int used = 0, v = header->count() - 1; v >= 0; --v) {
        const int logical = header->logicalIndex(v);
        if (header->isSectionHidden(logical))
            continue;
        used += header->sectionSize(logical);
        // A section that fits only in part does not count: with sections of 20 and a length of 50,
        // the third would reach 60, so the result is 2.
        if (used > length)
            break;
        ++fitting;
    }
    return std::max(fitting, 1);
}

} // namespace

void DataGrid::layOut() {
    QHeaderView *rowHeader = verticalHeader();
    QHeaderView *titles = horizontalHeader();
    const int left = headerExtent(rowHeader, true);
    const int top = headerExtent(titles, false);
    // isVisibleTo asks whether the footer will show once the grid does, so its strip is reserved
    // even when the grid is laid out before it appears.
    const int bottom = footer_->isVisibleTo(this) ? footer_->height() : 0;

    // The viewport's room without scroll bars under the new margins.
    const QMargins old = viewportMargins();
    // maximumViewportSize has the old margins taken off already, so they are added back before the
    // new ones go off. With a height of 400, old margins of 24 and 20 and new ones of 24 and 0,
    // the room is 420.
    const QSize room = maximumViewportSize() + QSize(old.left() + old.right() - left,
                                                     old.top() + old.bottom() - top - bottom);
    QScrollBar *hbar = horizontalScrollBar();
    QScrollBar *vbar = verticalScrollBar();
    // Only bars shown as needed are reckoned with here: maximumViewportSize already leaves out the
    // room of one that is always on, and one that is always off takes none.
    const int hRoom = horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                          ? barRoom(this, hbar, hbar->sizeHint().height())
                          : 0;
    const int vRoom = verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded
                          ? barRoom(this, vbar, vbar->sizeHint().width())
                          : 0;
    const int width = titles->length();
    const int height = rowHeader->length();
    // A bar that shows can make the other one needed; twice settles it.
    bool needH = false, needV = false;
    QSize view = room;
    // Take a room of 200 by 100, bars of 10 and contents of 195 by 105. The first pass finds only
    // the vertical bar needed; the second has 190 of width left and needs the horizontal one too,
    // so the view ends at 190 by 90.
    for (int pass = 0; pass < 2; ++pass) {
        view = room - QSize(needV ? vRoom : 0, needH ? hRoom : 0);
        needH = width > view.width();
        needV = height > view.height();
    }
    view = room - QSize(needV ? vRoom : 0, needH ? hRoom : 0);

    // The scroll area shows a bar exactly when its range is not empty, so with these ranges set
    // before the margins the layout below places the bars and the viewport where they stay.
    hbar->setPageStep(view.width());
    // The range is the part that does not fit: contents of 300 in a view of 200 scroll from 0 to
    // 100, and contents that fit give an empty range.
    hbar->setRange(0, std::max(0, width - view.width()));
    // One step is somewhat less than an average section: with 4 columns fitting into 200 pixels it
    // is 200 / 5 = 40. It is at least 2, so a very narrow view still scrolls.
    hbar->setSingleStep(std::max(view.width() / (sectionsIn(titles, view.width()) + 1), 2));
    vbar->setPageStep(view.height());
    vbar->setRange(0, std::max(0, height - view.height()));
    vbar->setSingleStep(std::max(view.height() / (sectionsIn(rowHeader, view.height()) + 1), 2));
    setViewportMargins(left, top, 0, bottom);

    // Read only after the margins are set, since setting them lays out the scroll area and moves
    // the viewport that everything below is placed against.
    const QRect vp = viewport()->geometry();
    rowHeader->setGeometry(vp.left() - left, vp.top(), left, vp.height());
    // A hidden header does not get the resize that would update it, so this is asked for directly.
    // The method is protected in QHeaderView and is therefore called by name.
    if (rowHeader->isHidden())
        QMetaObject::invokeMethod(rowHeader, "updateGeometries");
    titles->setGeometry(vp.left(), vp.top() - top, vp.width(), top);
    if (titles->isHidden())
        QMetaObject::invokeMethod(titles, "updateGeometries");
    // The view's corner button, over the row header and under the titles.
    for (QObject *child : children())
        if (auto *corner = qobject_cast<QAbstractButton *>(child)) {
            // The corner exists only where both headers show; with the row header hidden, left is
            // 0 and the button goes away.
            const bool shown = left > 0 && top > 0;
            corner->setVisible(shown);
            if (shown)
                corner->setGeometry(vp.left() - left, vp.top() - top, left, top);
        }
    // The new ranges may have cut the bars' values, so the headers take their offsets from the
    // bars again and stay in line with the cells.
    rowHeader->setOffset(vbar->value());
    titles->setOffset(hbar->value());
    if (bottom > 0) {
        // bottom() is the last pixel row inside the viewport, so the footer starts one below it,
        // in the margin reserved above.
        footer_->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), bottom);
        footer_->raise();
    }
}

void DataGrid::scrollContentsBy(int dx, int dy) {
    QTableView::scrollContentsBy(dx, dy);
    // The footer draws at the columns' viewport positions, so it must follow sideways scrolling;
    // scrolling the rows leaves it as it is.
    if (dx != 0)
        footer_->update();
}

} // namespace grid
