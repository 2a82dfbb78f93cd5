/*
 * Supplies the shared building blocks of list windows: window setup, field layout, toolbar, status
 * bar, category tree, side list, number boxes and keyboard handling. The functions keep no state
 * of their own; they work on the widgets and data sets passed in, and reach the program's data
 * module and session for layouts, trees and decimals. A window first builds its toolbar, then
 * hands those buttons to the navigation update, which enables them by the current row, and to the
 * key handler, which clicks them so that keys obey the same enabled state. Unsaved edits are found
 * by comparing two snapshots of the input boxes before asking whether to discard them.
 */
#include "basedata/ListWindowParts.h"

#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace listparts {

namespace {

// Boxes where Delete, Home and End belong to the typed text, not to the list.
bool isTextBox(QObject *o) {
    if (qobject_cast<QLineEdit *>(o) || qobject_cast<QPlainTextEdit *>(o) ||
        qobject_cast<QTextEdit *>(o))
        return true;
    // A combo box counts only when it is editable; with a fixed list there is no typed text for
    // these keys to act on.
    auto *combo = qobject_cast<QComboBox *>(o);
    return combo && combo->isEditable();
}

bool isMemo(QObject *o) {
    return qobject_cast<QPlainTextEdit *>(o) || qobject_cast<QTextEdit *>(o);
}

} // namespace

db::DataSet *setUpListWindow(QWidget *window, const QString &formName, const QString &caption,
                             const QString &table) {
    // Closing the window deletes it, so it must be created with new, and no pointer to it or its
    // children may be used after the close.
    window->setObjectName(formName);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
    auto *query = named<db::DataSet>(window, "QryTable");
    query->setTableName(table);
    return query;
}

QColor lockedColour() {
    return QColor(163, 149, 242);
}

void colourCodeBox(QLineEdit *box, bool coloured) {
    // Only the base colour of the box's own palette changes. The plain colour is read from the
    // window, because the box's palette may still hold the locked colour from an earlier call.
    QPalette p = box->palette();
    p.setColor(QPalette::Base,
               coloured ? lockedColour() : box->window()->palette().color(QPalette::Base));
    box->setPalette(p);
}

// cell counts half rows: each half holds a label and its box, giving four grid columns. A wide box
// needs a full row, so an odd cell is skipped first. With cell at 3, a wide box moves to 4, lands
// in row 2 with its label in column 0 and its box over columns 1 to 3, and leaves cell at 6. A
// narrow box at 5 takes row 2, columns 2 and 3.
QLabel *FieldGrid::add(const QString &label, QWidget *box, bool wide) {
    if (wide && cell % 2)
        ++cell;
    const int row = cell / 2, col = (cell % 2) * 2;
    auto *l = new QLabel(label, labelParent);
    grid->addWidget(l, row, col);
    grid->addWidget(box, row, col + 1, 1, wide ? 3 : 1);
    cell += wide ? 2 : 1;
    return l;
}

QToolButton *addToolButton(QToolBar *bar, const char *name, const QString &caption,
                           const char *icon) {
    auto *b = named<QToolButton>(bar, QString::fromLatin1(name));
    b->setText(caption);
    b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

// A toolbar shows a widget through the action that wraps it, so visibility has to be set on that
// action; hiding the button directly would not hold. A button that is not on the bar changes
// nothing.
void setToolButtonVisible(QToolBar *bar, QToolButton *button, bool visible) {
    for (QAction *a : bar->actions())
        if (bar->widgetForAction(a) == button)
            a->setVisible(visible);
}

NavigationButtons addNavigationButtons(QToolBar *bar, const QString &exportName,
                                       const QString &exportCaption) {
    auto *first = addToolButton(bar, "tbFirst", QStringLiteral("首项"), "go-first");
    auto *prior = addToolButton(bar, "tbPrior", QStringLiteral("前项"), "go-previous");
    auto *next = addToolButton(bar, "tbNext", QStringLiteral("后项"), "go-next");
    auto *last = addToolButton(bar, "tbLast", QStringLiteral("末项"), "go-last");
    bar->addSeparator();
    auto *print = addToolButton(bar, "tbPrint", QStringLiteral("打印"), "document-print");
    auto *set = addToolButton(bar, "tbset", QStringLiteral("设置"), "document-properties");
    // The Latin-1 bytes are a temporary that lives until this statement ends, which is enough
    // because addToolButton turns the name into a QString at once.
    auto *exportButton =
        addToolButton(bar, exportName.toLatin1().constData(), exportCaption, "document-export");
    bar->addSeparator();
    auto *exit = addToolButton(bar, "tbExit", QStringLiteral("退出"), "application-exit");
    // The buttons are handed over by position, so this order must follow the members of
    // NavigationButtons.
    return {first, prior, next, last, print, set, exportButton, exit};
}

// The first panel stretches over the free width and the other three keep at least 120 pixels. The
// labels are appended to panels, so a vector that already holds entries keeps them in front.
QStatusBar *buildStatusBar(QWidget *parent, std::vector<QLabel *> &panels) {
    auto *bar = named<QStatusBar>(parent, "StatusBar1");
    for (int i = 0; i < 4; ++i) {
        auto *label = named<QLabel>(bar, QStringLiteral("StatusPanel%1").arg(i));
        label->setMinimumWidth(i == 0 ? 0 : 120);
        bar->addWidget(label, i == 0 ? 1 : 0);
        panels.push_back(label);
    }
    return bar;
}

LayoutPopup addLayoutPopup(grid::DataGrid *grid, QWidget *owner,
                           std::function<QString()> layoutKey) {
    auto *n1 = new QAction(QStringLiteral("显示字段列表"), owner);
    n1->setObjectName("N1");
    auto *n2 = new QAction(QStringLiteral("保存当前设置"), owner);
    n2->setObjectName("N2");
    grid->addActions({n1, n2});
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(n1, &QAction::triggered, owner,
                     [grid] { dmData->ChooseVisibleColumns(grid); });
    // The key is asked for when the action fires, not when the menu is built, so the layout is
    // saved under whatever key applies at that moment.
    QObject::connect(n2, &QAction::triggered, owner, [grid, key = std::move(layoutKey)] {
        dmData->ConfirmSaveGridLayout(grid, key());
    });
    return {n1, n2};
}

// Returns true when the key was Enter and is used up, even if there was no column to move to.
bool moveToNextColumn(grid::DataGrid *grid, QKeyEvent *event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    int visible = 0;
    for (const auto &c : grid->columns())
        visible += c.visible ? 1 : 0;
    // Without this exit the search below would never end on a grid whose columns are all hidden.
    if (visible == 0)
        return true;
    // The search wraps past the last column and skips hidden ones. With columns 0 to 2 and column
    // 1 hidden, it goes from 0 to 2 and from 2 back to 0; a sole visible column leads back to
    // itself.
    int col = grid->currentColumn();
    do
        col = (col + 1) % grid->columnCount();
    while (!grid->column(col).visible);
    grid->setCurrentColumn(col);
    return true;
}

void updateNavButtons(const db::DataSet &rows, QToolButton *first, QToolButton *prior,
                      QToolButton *next, QToolButton *last) {
    const bool any = rows.active() && !rows.isEmpty();
    // Positions count from 0: of 5 rows the last is 4, so 4 >= 5 - 1 disables next and last. A
    // single row is both start and end, which disables all four buttons.
    const int pos = rows.recNo();
    const bool atStart = !any || pos <= 0;
    const bool atEnd = !any || pos >= rows.recordCount() - 1;
    first->setEnabled(!atStart);
    prior->setEnabled(!atStart);
    next->setEnabled(!atEnd);
    last->setEnabled(!atEnd);
}

void followGoodsCategories(QTreeWidget *tree, const QString &rootCaption,
                           std::function<void(QTreeWidgetItem *root)> decorate) {
    const QString kind = QStringLiteral("goodtype");
    // The tree is the connection's context object, so the link ends when the tree is destroyed.
    // The decoration runs after the reload because it must apply to the root the tree has then.
    QObject::connect(dmData, &TdmData::TreeChanged, tree,
                     [tree, rootCaption, kind, decorate](const QString &flag) {
                         if (flag != kind)
                             return;
                         dmData->ReloadTree(tree, rootCaption, kind);
                         if (QTreeWidgetItem *root = tree->topLevelItem(0); root && decorate)
                             decorate(root);
                     });
}

namespace {

void setCategoryImages(QTreeWidgetItem *node, int level) {
    static const char *const names[] = {"user-home", "folder", "text-x-generic", "document-open"};
    auto image = [](int i) { return QIcon::fromTheme(QString::fromLatin1(names[i])); };
    // The root gets image 0, a first-level node with children image 1, and the rest image 2. Only
    // image 2 changes when selected, to image 3. A first-level node without children therefore
    // looks like a leaf.
    const int normal = level == 0 ? 0 : (level == 1 && node->childCount() > 0) ? 1 : 2;
    const int selected = normal == 2 ? 3 : normal;
    QIcon icon = image(normal);
    const QIcon opened = image(selected);
    for (const QSize &size : opened.availableSizes())
        icon.addPixmap(opened.pixmap(size), QIcon::Selected);
    node->setIcon(0, icon);
    for (int i = 0; i < node->childCount(); ++i)
        setCategoryImages(node->child(i), level + 1);
}

} // namespace

void setCategoryImages(QTreeWidgetItem *root) {
    setCategoryImages(root, 0);
}

TNumberBox *numberBox(QWidget *parent, const QString &name, int decimals) {
    auto *box = named<TNumberBox>(parent, name);
    box->setRange(-1e12, 1e12);
    box->setDecimals(decimals);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return box;
}

TNumberBox *moneyBox(QWidget *parent, const QString &name) {
    // The decimals are read once, on creation; a later change of the session setting does not
    // reach an existing box.
    auto *box = numberBox(parent, name, session().AmountDecimals);
    box->setGroupSeparatorShown(true);
    return box;
}

void fillSideList(QTableWidget *list, const QString &title, const db::DataSet *values) {
    // Dropping to no rows first discards the old items. Row 0 is then the entry for everything,
    // and it stays the only one when values is null or not open.
    list->setRowCount(0);
    list->setRowCount(1);
    list->setItem(0, 0, new QTableWidgetItem(QStringLiteral("0")));
    list->setItem(0, 1, new QTableWidgetItem(QStringLiteral("全部")));
    list->setCurrentCell(0, 1);
    list->setHorizontalHeaderLabels({QString(), title});
    if (!values || !values->active())
        return;
    for (int i = 0; i < values->recordCount(); ++i) {
        // The row count before the insertion is both the new row's index and its shown number, so
        // the values are numbered from 1 after the 0 of the first entry.
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 0, new QTableWidgetItem(QString::number(row)));
        list->setItem(row, 1, new QTableWidgetItem(values->valueAt(i, 0).toString()));
    }
}

// The snapshot holds bare values in child order, without names, so two of them compare properly
// only while the window has the same boxes.
QStringList boxesState(const QWidget *root) {
    QStringList state;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        bool inGrid = false;
        // Editors inside a grid or list are left out, since they come and go with cell editing and
        // would make the snapshots differ. The walk up stops at root.
        for (QWidget *p = w->parentWidget(); p && p != root && !inGrid; p = p->parentWidget())
            inGrid = qobject_cast<QAbstractItemView *>(p) != nullptr;
        if (inGrid)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            state << e->text();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            state << m->toPlainText();
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            state << t->toPlainText();
        else if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
            state << QString::number(b->isChecked());
        else if (auto *c = qobject_cast<QComboBox *>(w); c && !c->isEditable())
            state << c->currentText();
    }
    return state;
}

// True means the caller may go on: either nothing changed, so no question is asked, or the answer
// was 1.
bool confirmDiscard(bool changed, const QString &question) {
    if (!changed)
        return true;
    const QString text =
        question.isEmpty() ? QStringLiteral("当前资料尚未保存，放弃修改吗？") : question;
    return ui::ShowMess(text, ui::mkQuestion) == 1;
}

bool handleListKey(const ListKeyButtons &b, grid::DataGrid *grid, QObject *watched,
                   const QKeyEvent *key, const std::function<void()> &focusNext) {
    // The key counts as handled even when its button is missing or disabled, so it does not fall
    // through to another widget.
    auto clickIfEnabled = [](QToolButton *button) {
        if (button && button->isEnabled())
            button->click();
        return true;
    };
    const int k = key->key();
    // Control combinations are settled here and never reach the plain keys below, so Ctrl+Home
    // stays with the focused widget. Ctrl+S is left alone in a window without a save button.
    if (key->modifiers() & Qt::ControlModifier) {
        if (k == Qt::Key_A)
            return clickIfEnabled(b.newButton);
        if (k == Qt::Key_E)
            return clickIfEnabled(b.edit);
        if (k == Qt::Key_S && b.save)
            return clickIfEnabled(b.save);
        return false;
    }
    switch (k) {
    // Escape cancels a running edit first; only when there is nothing to cancel does it leave the
    // window.
    case Qt::Key_Escape:
        if (b.cancel && b.cancel->isEnabled())
            b.cancel->click();
        else
            b.exit->click();
        return true;
    case Qt::Key_PageUp:
        return clickIfEnabled(b.prior);
    case Qt::Key_PageDown:
        return clickIfEnabled(b.next);
    // In a text box these keys edit the text; the list takes them everywhere else.
    case Qt::Key_End:
        return isTextBox(watched) ? false : clickIfEnabled(b.last);
    case Qt::Key_Home:
        return isTextBox(watched) ? false : clickIfEnabled(b.first);
    case Qt::Key_Delete:
        return isTextBox(watched) ? false : clickIfEnabled(b.del);
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The grid moves along its columns (its own key hook); memos take the line break.
        auto *w = qobject_cast<QWidget *>(watched);
        if (w == grid || grid->isAncestorOf(w) || isMemo(watched))
            return false;
        focusNext();
        return true;
    }
    default:
        return false;
    }
}

} // namespace listparts
