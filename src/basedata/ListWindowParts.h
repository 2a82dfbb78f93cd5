#pragma once

#include <QString>

#include <functional>
#include <tuple>
#include <vector>

class QAction;
class QColor;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QObject;
class QStatusBar;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TNumberBox;

namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The pieces the master-data list windows share, whichever way they edit a record: tool-bar
// buttons, the four status panels, the grid layout pop-up, the navigation buttons and the keys.
namespace listparts {

// The common start of a list window: its designer name, freed when closed, its caption, and its
// query QryTable on the member table.
db::DataSet *setUpListWindow(QWidget *window, const QString &formName, const QString &caption,
                             const QString &table);

// The colour of a value the operator cannot change: a code given once, a computed amount.
QColor lockedColour();

// A code box in the colour of a code that is given once; uncoloured boxes take the window's.
void colourCodeBox(QLineEdit *box, bool coloured);

// Labelled boxes two to a row on a grid layout: label, box, label, box. A wide box starts a row
// of its own and spans the rest of it. cell is the next free place, two to a row.
struct FieldGrid {
    QGridLayout *grid = nullptr;
    QWidget *labelParent = nullptr;
    int cell = 0;
    // Places the label and the box; the label.
    QLabel *add(const QString &label, QWidget *box, bool wide = false);
};

// A tool button with caption under an icon of the theme, added to the bar.
QToolButton *addToolButton(QToolBar *bar, const char *name, const QString &caption,
                           const char *icon);

// Shows or hides a button of a tool bar (through the bar's action that holds it).
void setToolButtonVisible(QToolBar *bar, QToolButton *button, bool visible);

// The list windows' tool-bar run after their own buttons: 首项 前项 后项 末项 | 打印 设置 导出 |
// 退出, the export button under its name and caption.
// The buttons in that order, for std::tie.
using NavigationButtons = std::tuple<QToolButton *, QToolButton *, QToolButton *, QToolButton *,
                                     QToolButton *, QToolButton *, QToolButton *, QToolButton *>;
NavigationButtons addNavigationButtons(QToolBar *bar, const QString &exportName,
                                       const QString &exportCaption);

// A status bar with the panels StatusPanel0..3; the first stretches.
QStatusBar *buildStatusBar(QWidget *parent, std::vector<QLabel *> &panels);

// The grid's pop-up: N1 显示字段列表 (column chooser) and N2 保存当前设置, which asks and saves
// the layout under the key layoutKey returns at that moment.
struct LayoutPopup {
    QAction *N1, *N2;
};
LayoutPopup addLayoutPopup(grid::DataGrid *grid, QWidget *owner,
                           std::function<QString()> layoutKey);

// Enter in a read-only list moves to the next visible column, from the last back to the first.
bool moveToNextColumn(grid::DataGrid *grid, QKeyEvent *event);

// First and prior are offered away from the first row, next and last away from the last.
void updateNavButtons(const db::DataSet &rows, QToolButton *first, QToolButton *prior,
                      QToolButton *next, QToolButton *last);

// Keeps a goods category tree in step with the stored categories: whenever one is added, renamed
// or deleted anywhere, the tree is loaded again under rootCaption, keeping its current node, and
// decorate runs on its root (the window's images).
void followGoodsCategories(QTreeWidget *tree, const QString &rootCaption,
                           std::function<void(QTreeWidgetItem *root)> decorate);

// The images of a goods category tree from its root down: the root, a top category with
// children, any other category; the current node of the last kind shows an opened one.
void setCategoryImages(QTreeWidgetItem *root);

// A number box without spin buttons, with the decimals given; it keeps a stored value exactly.
TNumberBox *numberBox(QWidget *parent, const QString &name, int decimals);

// A money box: no spin buttons, the amount decimals of the session, thousands separators.
TNumberBox *moneyBox(QWidget *parent, const QString &name);

// A side list of values that narrow a list, under the title: row 0 全部 (no restriction), made
// current, then one numbered row per value of the first column of values (none when null or not
// open).
void fillSideList(QTableWidget *list, const QString &title, const db::DataSet *values);

// The buttons the list keys click; save and cancel only where the window has them.
struct ListKeyButtons {
    QToolButton *newButton = nullptr, *edit = nullptr, *del = nullptr, *save = nullptr,
                *cancel = nullptr, *exit = nullptr, *first = nullptr, *prior = nullptr,
                *next = nullptr, *last = nullptr;
};

// The keys of a list window, seen before the focused control: Ctrl+A 新增, Ctrl+E 修改, Ctrl+S
// 保存, each only when enabled; Esc clicks 取消 while it is enabled, otherwise 退出; PgUp, PgDn
// move; Home, End and Delete move or delete except in a text box, where they edit the text;
// Enter moves the focus on (focusNext), except in a memo or the grid. True when the key was
// taken.
// What the operator sees in the boxes under root: every text box (those inside lists, number
// and date boxes too), memo, check box and plain list, but not the passing cell editor of a grid.
// Two states differ when a box was changed in between.
QStringList boxesState(const QWidget *root);
// True when nothing changed, or when the operator, asked (by the common question, or the
// caller's), gives the change up.
bool confirmDiscard(bool changed, const QString &question = QString());

bool handleListKey(const ListKeyButtons &b, grid::DataGrid *grid, QObject *watched,
                   const QKeyEvent *key, const std::function<void()> &focusNext);

} // namespace listparts
