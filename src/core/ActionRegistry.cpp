/*
 * Answers questions about the action and menu tables and keeps the changing part, the visible
 * flags and the openers, in one State for the whole process. Start-up fills the openers and the
 * login sets the flags; open and openTool then look an opener up and run it. The two are
 * independent: open looks at the opener and not at the flag.
 */
#include "core/ActionRegistry.h"

#include "platform/ui/Services.h"

#include <map>

namespace actions {
namespace {

struct State {
    std::map<int, bool> visible;
    std::map<int, Opener> openers;
    std::map<Tool, Opener> tools;
};

// Created on the first call, so a registration finds it ready however early it comes.
State &state() {
    static State s;
    return s;
}

// Goes depth first, so a submenu's actions appear where the submenu stands; separators and
// commands are passed over.
void collect(const std::vector<MenuEntry> &entries, std::vector<int> &out) {
    for (const MenuEntry &e : entries) {
        if (e.kind == MenuEntry::Action)
            out.push_back(e.action);
        else if (e.kind == MenuEntry::Submenu)
            collect(e.entries, out);
    }
}

} // namespace

QString ActionInfo::category() const {
    // Integer division drops the last two digits: 639 / 100 * 100 is 600, which gives mi600.
    const QString menuName = QStringLiteral("mi%1").arg(number / 100 * 100);
    const MenuDef *menu = findMenu(menuName);
    return menu ? menu->caption : QString();
}

const ActionInfo *find(int number) {
    for (const ActionInfo &a : all())
        if (a.number == number)
            return &a;
    return nullptr;
}

const ActionInfo *findByClass(const QString &windowClass) {
    // Actions 111 and 112 have an empty class, so an empty argument would otherwise match 111.
    if (windowClass.isEmpty())
        return nullptr;
    for (const ActionInfo &a : all())
        if (a.windowClass == windowClass)
            return &a;
    return nullptr;
}

std::vector<int> MenuDef::actions() const {
    std::vector<int> out;
    collect(entries, out);
    return out;
}

const MenuDef *findMenu(const QString &objectName) {
    for (const MenuDef &m : menus())
        if (m.objectName == objectName)
            return &m;
    return nullptr;
}

std::vector<int> actionsInMenuOrder() {
    std::vector<int> out;
    for (const MenuDef &m : menus())
        collect(m.entries, out);
    return out;
}

void setVisible(int number, bool visible) {
    state().visible[number] = visible;
}

bool isVisible(int number) {
    // find rather than [], so that asking adds no entry; a number never set counts as hidden.
    auto it = state().visible.find(number);
    return it != state().visible.end() && it->second;
}

bool menuVisible(const MenuDef &menu) {
    for (int n : menu.actions())
        if (isVisible(n))
            return true;
    return false;
}

void setOpener(int number, Opener opener) {
    state().openers[number] = std::move(opener);
}

bool hasOpener(int number) {
    auto it = state().openers.find(number);
    // An empty function may have been stored, and calling it would throw, so it counts as no
    // opener.
    return it != state().openers.end() && bool(it->second);
}

void showNotAvailable() {
    ui::ShowMess(NotAvailableText, ui::mkInformation);
}

void open(int number, QWidget *mainWindow) {
    if (!hasOpener(number)) {
        showNotAvailable();
        return;
    }
    // A copy: an opener may register or replace openers while it runs.
    Opener opener = state().openers[number];
    opener(mainWindow);
}

std::vector<int> actionsWithoutOpener() {
    std::vector<int> out;
    for (const ActionInfo &a : all())
        if (!hasOpener(a.number))
            out.push_back(a.number);
    return out;
}

void setToolOpener(Tool tool, Opener opener) {
    state().tools[tool] = std::move(opener);
}

bool hasToolOpener(Tool tool) {
    auto it = state().tools.find(tool);
    return it != state().tools.end() && bool(it->second);
}

bool openTool(Tool tool, QWidget *mainWindow) {
    if (!hasToolOpener(tool))
        return false;
    // Copied for the same reason as in open.
    Opener opener = state().tools[tool];
    opener(mainWindow);
    return true;
}

} // namespace actions
