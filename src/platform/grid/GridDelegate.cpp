/*
 * Draws and edits the grid's cells: it centres check boxes, paints ellipsis buttons, picks an
 * editor by pick list or field type, and turns the editor's text back into a typed value for the
 * model. An edit runs from createEditor through setEditorData to setModelData, and the model
 * decides whether the value is accepted. Mouse and key events on a closed cell arrive in
 * editorEvent, those of an open editor in eventFilter, which commits on Enter before handing the
 * key to the grid.
 */
#include "platform/grid/GridDelegate.h"

#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/grid/DataGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace grid {

namespace {

constexpr int ButtonWidth = 18;

db::FieldType fieldTypeOf(const DataGrid *grid, int column) {
    int f = grid->dataModel()->fieldIndex(column);
    // A column without a field is treated as text, which also avoids using a data set that may be
    // absent.
    if (f < 0)
        return db::FieldType::Text;
    return grid->dataSet()->field(f).type;
}

// What a number cell takes: whole numbers up to 15 digits; amounts, prices and quantities up to
// 12 digits before the point (beyond any money the data layer holds) and 6 after it. Without
// the bound a long run of digits becomes infinity.
const QRegularExpression &numberPattern(db::FieldType type) {
    static const QRegularExpression whole(QStringLiteral("^-?\\d{0,15}$"));
    // Commas may follow any digit, so 1,234.5 matches, while a thirteenth digit before the point
    // does not. An empty text matches too, which lets a cell be cleared.
    static const QRegularExpression decimal(
        QStringLiteral("^-?(?:\\d,*){0,12}(?:\\.\\d{0,6})?$"));
    return type == db::FieldType::Integer || type == db::FieldType::AutoInc ? whole : decimal;
}

QRect checkRect(const QRect &cell, const QWidget *widget) {
    QStyle *style = widget ? widget->style() : QApplication::style();
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
    // The style's own indicator size is centred in the cell: for a cell 100 wide starting at 0 the
    // centre is 49, so a box 16 wide starts at 41.
    return QRect(cell.center().x() - w / 2, cell.center().y() - h / 2, w, h);
}

} // namespace

GridDelegate::GridDelegate(DataGrid *grid) : QStyledItemDelegate(grid), grid_(grid) {}

QRect GridDelegate::buttonRect(const QRect &cell) {
    // QRect::right() is left + width - 1, hence the + 1: in a cell from 0 to 99 the button covers
    // 82 to 99, flush with the right edge.
    return QRect(cell.right() - ButtonWidth + 1, cell.top(), ButtonWidth, cell.height());
}

bool GridDelegate::showsButton(const QModelIndex &index) const {
    const int c = index.column();
    if (c < 0 || c >= grid_->columnCount())
        return false;
    switch (grid_->column(c).button) {
    case EditButton::None:
        return false;
    case EditButton::Always:
        return true;
    case EditButton::OnCurrentCell:
        // The answer depends on the current index, so the same cell gains and loses its button as
        // the current cell moves.
        return grid_->currentIndex() == index;
    }
    return false;
}

void GridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                         const QModelIndex &index) const {
    const bool button = showsButton(index);
    QStyleOptionViewItem opt = option;
    // The content gives up the button's width: a right edge of 99 becomes 81, just left of the
    // button's first pixel at 82.
    if (button)
        opt.rect.setRight(opt.rect.right() - ButtonWidth);
    if (grid_->dataModel()->isBoolean(index.column())) {
        // Loads the check state and colours from the model. The check indicator and the text are
        // then taken out, so the style paints only the background and selection and not a second
        // box at its usual place on the left.
        initStyleOption(&opt, index);
        const Qt::CheckState state = opt.checkState;
        opt.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        opt.text.clear();
        QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        QStyleOptionViewItem check = opt;
        check.rect = checkRect(opt.rect, opt.widget);
        // The copied state may carry either flag already; both are cleared so that exactly one is
        // set.
        check.state &= ~(QStyle::State_On | QStyle::State_Off);
        check.state |= state == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, opt.widget);
    } else {
        QStyledItemDelegate::paint(painter, opt, index);
    }
    if (button) {
        QStyleOptionButton b;
        // Built from the untouched option, since opt.rect has already been narrowed.
        b.rect = buttonRect(option.rect);
        b.text = QStringLiteral("...");
        b.state = QStyle::State_Enabled | QStyle::State_Raised;
        b.palette = option.palette;
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_PushButton, &b, painter, option.widget);
    }
}

QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const {
    QWidget *editor = nullptr;
    const int c = index.column();
    // A pick list takes precedence over the field type, so a number column with one gets a combo
    // box and not the validated line edit.
    if (c >= 0 && c < grid_->columnCount() && !grid_->column(c).pickList.isEmpty()) {
        auto *box = new QComboBox(parent);
        box->setEditable(true);
        // Typed text is accepted as the value but is not added to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(grid_->column(c).pickList);
        box->setFrame(false);
        box->installEventFilter(const_cast<GridDelegate *>(this));
        return box;
    }
    switch (fieldTypeOf(grid_, index.column())) {
    case db::FieldType::Boolean:
        // Without an editor the cell can only be changed by toggling, which editorEvent does.
        return nullptr;
    case db::FieldType::Date: {
        auto *d = new QDateEdit(parent);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        d->setCalendarPopup(true);
        editor = d;
        break;
    }
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Double:
    case db::FieldType::Currency: {
        auto *e = new QLineEdit(parent);
        const db::FieldType type = fieldTypeOf(grid_, index.column());
        // The validator is a child of the line edit and is deleted with it.
        e->setValidator(new QRegularExpressionValidator(numberPattern(type), e));
        editor = e;
        break;
    }
    default:
        editor = new QLineEdit(parent);
        break;
    }
    if (auto *e = qobject_cast<QLineEdit *>(editor))
        e->setFrame(false);
    // The filter lets Enter reach eventFilter before the editor handles it. The cast is needed
    // because createEditor is const while a filter object must not be.
    editor->installEventFilter(const_cast<GridDelegate *>(this));
    return editor;
}

void GridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    const QVariant v = index.data(Qt::EditRole);
    if (auto *d = qobject_cast<QDateEdit *>(editor)) {
        // The first ten characters drop a time part: 2024-03-05 14:20 gives 2024-03-05. A null or
        // unreadable value opens on today's date, as a date edit has no empty state.
        QDate date = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
        d->setDate(date.isValid() ? date : QDate::currentDate());
    } else if (auto *box = qobject_cast<QComboBox *>(editor)) {
        box->setCurrentText(v.isNull() ? QString() : db::displayText(v));
    } else if (auto *e = qobject_cast<QLineEdit *>(editor)) {
        e->setText(v.isNull() ? QString() : db::displayText(v));
        // Everything is selected so that typing replaces the old value.
        e->selectAll();
    }
}

void GridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                const QModelIndex &index) const {
    if (auto *d = qobject_cast<QDateEdit *>(editor)) {
        model->setData(index, d->date().toString(QStringLiteral("yyyy-MM-dd")), Qt::EditRole);
        return;
    }
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        if (box->currentText() != index.data(Qt::EditRole).toString())
            model->setData(index, box->currentText(), Qt::EditRole);
        return;
    }
    auto *e = qobject_cast<QLineEdit *>(editor);
    if (!e)
        return;
    QString text = e->text();
    const QVariant old = index.data(Qt::EditRole);
    // Compared in the form setEditorData put into the editor, so opening and leaving a cell writes
    // nothing, even where the display text is shorter than the stored value.
    if ((old.isNull() ? QString() : db::displayText(old)) == text)
        return; // unchanged: no assignment, no field-change event
    const db::FieldType type = fieldTypeOf(grid_, index.column());
    // A text put into the editor by a program is not validated: it is held to the same bound.
    if (type == db::FieldType::Integer || type == db::FieldType::AutoInc ||
        type == db::FieldType::Double || type == db::FieldType::Currency) {
        // Text that does not fit is dropped without a message and the cell keeps its old value.
        if (!numberPattern(type).match(text).hasMatch())
            return;
    }
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
        // A cleared number cell is stored as null, not as zero. Fifteen digits fit easily into a
        // long long.
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text.toLongLong()),
                       Qt::EditRole);
        break;
    case db::FieldType::Double:
    case db::FieldType::Currency:
        text.remove(QLatin1Char(','));
        model->setData(index, text.isEmpty() ? QVariant() : QVariant(text.toDouble()),
                       Qt::EditRole);
        break;
    default:
        model->setData(index, text, Qt::EditRole);
        break;
    }
}

void GridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const {
    QRect r = option.rect;
    // The editor stops short of the button, which stays visible and clickable during an edit.
    if (showsButton(index))
        r.setRight(r.right() - ButtonWidth);
    editor->setGeometry(r);
}

bool GridDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                               const QStyleOptionViewItem &option, const QModelIndex &index) {
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        if (me->button() == Qt::LeftButton && showsButton(index) &&
            buttonRect(option.rect).contains(me->position().toPoint())) {
            // The cell is made current before the signal goes out, because receivers get only the
            // column and take the row from the grid's current position.
            grid_->setCurrentIndex(index);
            Q_EMIT grid_->editButtonClicked(index.column());
            return true;
        }
    }
    // A read-only Boolean cell lacks the checkable flag and falls through to the base class.
    if (grid_->dataModel()->isBoolean(index.column()) &&
        (index.flags() & Qt::ItemIsUserCheckable)) {
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *me = static_cast<QMouseEvent *>(event);
            // The toggle happens on release and only inside the box; a click elsewhere in the cell
            // just selects it. Space toggles wherever the mouse is.
            toggle = me->button() == Qt::LeftButton &&
                     checkRect(option.rect, option.widget).contains(me->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space;
        }
        if (toggle) {
            const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            // The model's result is passed on, so a refused change is reported as not handled and
            // the box keeps its state.
            return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        // A double click is reported as handled, so the view does not go on to try opening an
        // editor.
        return event->type() == QEvent::MouseButtonDblClick;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event) {
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // The edit is written first, so the window's Enter handler sees the new value.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Focus returns to the grid before the key handler runs, so a handler that moves the
            // current cell or the focus has the last word.
            grid_->setFocus();
            grid_->handleKey(ke);
            // The key ends here: the base filter would otherwise commit and close the same editor
            // again.
            return true;
        }
    }
    // Other keys, such as Tab and Escape, and focus changes keep Qt's standard editor behaviour.
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace grid
