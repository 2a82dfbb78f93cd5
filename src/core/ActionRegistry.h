#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

// The main window's 121 actions (Action101 … Action814). The number of an action is also the
// right code a role must hold to see it. Core knows every action's caption, menu and window; the
// windows themselves live in higher layers, which register an opener per action at start-up
// (one registration function per layer), so core never includes a window of a higher layer.
namespace actions {

// How an action opens its window.
enum class OpenWay {
    MdiChild, // modeless, one instance per class, inside the main window's MDI area
    TopLevel, // modeless, one instance per class, an ordinary window of its own
    Modal,    // a dialog created, shown modally and freed
    Special,  // the action's own handler
};

struct ActionInfo {
    int number = 0;
    QString caption; // menu and group-bar text
    OpenWay way = OpenWay::MdiChild;
    QString windowClass;   // "TFrmInCaiGouDeptGl"; empty for the actions without a window
    QString windowCaption; // the window's own caption

    QString name() const { return QStringLiteral("Action%1").arg(number); }
    QString rightCode() const { return QString::number(number); }
    // The form reference: the class name without the leading T.
    QString formReference() const { return windowClass.mid(1); }
    // The category: the caption of the action's menu.
    QString category() const;
};

// Every action, in number order.
const std::vector<ActionInfo> &all();
const ActionInfo *find(int number);
// The first action whose window is of this class; null when none.
const ActionInfo *findByClass(const QString &windowClass);

// ---- menus and group bar ------------------------------------------------------------------

struct MenuEntry {
    enum Kind { Action, Separator, Submenu, Command };
    Kind kind = Action;
    int action = 0;                 // Action
    QString caption;                // Submenu, Command
    QString objectName;             // Submenu ("nImport"), Command ("miReLogin")
    std::vector<MenuEntry> entries; // Submenu
};

struct MenuDef {
    QString objectName; // "mi100"
    QString caption;    // "系统管理"
    std::vector<MenuEntry> entries;
    // Every action of the menu, submenus included, in display order.
    std::vector<int> actions() const;
};

// The eight business menus in menu-bar order (系统管理 … 经营分析; 现金管理 stands before
// 报表中心).
const std::vector<MenuDef> &menus();
const MenuDef *findMenu(const QString &objectName);
// Every action in the order the menus show them: each of the 121 exactly once.
std::vector<int> actionsInMenuOrder();

struct GroupDef {
    QString objectName; // "rzg300"
    QString caption;
    QString menu; // the menu the group follows ("mi300")
    std::vector<int> actions;
};
// The group bar's groups, top to bottom.
const std::vector<GroupDef> &groups();

// ---- visibility: the operator's rights ----------------------------------------------------

// Every action starts hidden; the login's rights step sets them.
void setVisible(int number, bool visible);
bool isVisible(int number);
// A menu (or a group, which follows its menu) shows when one of its actions does.
bool menuVisible(const MenuDef &menu);

// ---- openers ----------------------------------------------------------------------------------

// Opens an action's window; mainWindow is its owner.
using Opener = std::function<void(QWidget *mainWindow)>;

void setOpener(int number, Opener opener);
bool hasOpener(int number);
// Runs the action's opener; an action whose window is not part of this build yet says so.
void open(int number, QWidget *mainWindow);
// The actions that have no window yet, in number order.
std::vector<int> actionsWithoutOpener();

// The text shown for an action that has no window yet.
inline const QString NotAvailableText = QStringLiteral("该功能尚未开通");
// The answer of every control whose window does not exist yet.
void showNotAvailable();

// Windows opened from the main window that are not among the 121 actions.
enum class Tool { Desktop, SqlConsole, About };
void setToolOpener(Tool tool, Opener opener);
bool hasToolOpener(Tool tool);
// Runs the tool's opener; false (and nothing shown) when there is none.
bool openTool(Tool tool, QWidget *mainWindow);

} // namespace actions
