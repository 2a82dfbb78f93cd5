/*
 * Builds the main window: an MDI area with menus, tool bar, group bar and status bar around it.
 * One QAction is made for each entry of the action registry and shared by the menus and the group
 * bar, so createActions has to run before both. The actions start hidden; ApplyRights, the last
 * step of the constructor, decides what is shown. Triggering an action passes its number to
 * RunAction. The maps actions_, menus_ and groupItems_ filled during construction are what
 * ApplyRights and the lookup methods work from.
 */
#include "core/FrmMain.h"

#include "core/ActionRegistry.h"
#include "core/RegisterReportFunctions.h"
#include "core/Session.h"
#include "core/WindowDispatch.h"
#include "platform/report/designer/DesignerWindow.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// A guarded pointer: the window deletes itself on closing, and QPointer then turns null by itself,
// so users must test it first.
QPointer<TFrmMain> FrmMain;

namespace {

const char *const panelNames[5] = {"StatusPanel0", "StatusPanel1", "StatusPanel2", "StatusPanel3",
                                   "StatusPanel4"};

// A theme that lacks the name yields an empty icon, and the button then shows its caption alone.
QIcon themed(const char *name) {
    return QIcon::fromTheme(QString::fromLatin1(name));
}

// Menu entries carry an accelerator the way Chinese menus write it, "采购进货管理(&2)": the
// entries of one menu take 1 to 9 and then the letters, in the order shown.
QString accelerated(const QString &caption, int index) {
    static const QString keys = QStringLiteral("123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // Index 0 gives "1", 8 gives "9", 9 gives "A" and 34 gives "Z". From 35 on the keys are used
    // up and the caption stays as it is.
    if (index < 0 || index >= keys.size())
        return caption;
    return caption + QStringLiteral("(&") + keys[index] + QLatin1Char(')');
}

// For entries whose letter is fixed by the caller rather than by position. The type of the second
// argument selects the overload, so letters have to be passed as QChar or QLatin1Char.
QString accelerated(const QString &caption, QChar key) {
    return caption + QStringLiteral("(&") + key + QLatin1Char(')');
}

// The menu bar's own letters, after the menus' subjects: System, Basic data, Purchase,
// XiaoShou, KuCun, Cash, Reports, Analysis, Window, Help.
QChar menuKey(const QString &objectName) {
    static const std::map<QString, QChar> keys = {
        {QStringLiteral("mi100"), QLatin1Char('S')},    {QStringLiteral("mi200"), QLatin1Char('B')},
        {QStringLiteral("mi300"), QLatin1Char('P')},    {QStringLiteral("mi400"), QLatin1Char('X')},
        {QStringLiteral("mi500"), QLatin1Char('K')},    {QStringLiteral("mi700"), QLatin1Char('C')},
        {QStringLiteral("mi600"), QLatin1Char('R')},    {QStringLiteral("mi800"), QLatin1Char('A')},
        {QStringLiteral("vWindows"), QLatin1Char('W')}, {QStringLiteral("nFz"), QLatin1Char('H')}};
    const auto it = keys.find(objectName);
    // A name outside the table gives the null QChar, so a menu added to the bar needs its letter
    // entered above.
    return it == keys.end() ? QChar() : it->second;
}

// The object name of a submenu: its own (nImport) or the menu's name and its position.
QString submenuName(const actions::MenuDef &menu, size_t index) {
    const actions::MenuEntry &e = menu.entries[index];
    return e.objectName.isEmpty() ? menu.objectName + QStringLiteral("_%1").arg(index)
                                  : e.objectName;
}

} // namespace

TFrmMain::TFrmMain(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("FrmMain"));
    // The window is destroyed when it closes, so it has to be created with new and not on the
    // stack.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ProductCaption);
    resize(1024, 720);
    setMainWindow(this);

    MdiClient = new QMdiArea(this);
    MdiClient->setObjectName(QStringLiteral("MdiClient"));
    MdiClient->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    MdiClient->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The order counts: the menus and the group bar look up their actions with at(), which throws
    // if createActions has not entered them yet.
    createActions();
    createMenus();
    createToolBar();
    createGroupBar();
    createStatusBar();

    auto *central = new QWidget(this);
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The group bar keeps its fixed width; the stretch factor of 1 gives the remaining width to
    // the MDI area.
    layout->addWidget(RzGroupBar1);
    layout->addWidget(MdiClient, 1);
    setCentralWidget(central);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Timer1Timer runs once a second for as long as the window lives.
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TFrmMain::Timer1Timer);
    Timer1->start();

    ui::DispFormPos(this, 2);
    registerReportFunctions();
    // Designing a print (DesignDocument, DesignList, the preview's design button) opens the
    // report designer.
    report::designer::installDesigner();
    // Must come last, since it sets the visibility of actions, menus and group buttons that the
    // steps above create.
    ApplyRights(session().isSuperUser());
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::createActions() {
    for (const actions::ActionInfo &info : actions::all()) {
        auto *a = new QAction(info.caption, this);
        a->setObjectName(info.name());
        // The group bar's buttons show the caption alone; the menus add their accelerators.
        a->setIconText(info.caption);
        a->setToolTip(info.caption);
        // Hidden until ApplyRights has looked at the rights, so an action it does not reveal stays
        // out of sight.
        a->setVisible(false);
        // The lambda keeps a copy of the number, so it does not depend on the registry entry the
        // loop variable refers to.
        const int number = info.number;
        connect(a, &QAction::triggered, this, [this, number] { RunAction(number); });
        actions_[number] = a;
    }
}

// Turns the registry's menu definitions into menus and then adds the window and help menus, which
// are defined here. Positions for the accelerators are counted while building, before ApplyRights
// hides anything, so the visible keys of a menu may have gaps.
void TFrmMain::createMenus() {
    QMenuBar *bar = menuBar();
    for (const actions::MenuDef &def : actions::menus()) {
        QMenu *menu = bar->addMenu(accelerated(def.caption, menuKey(def.objectName)));
        menu->setObjectName(def.objectName);
        menus_[def.objectName] = menu;
        // Counts the entries that take a key, while i counts positions. Action, separator, submenu
        // therefore get "1", nothing and "2".
        int index = 0;
        for (size_t i = 0; i < def.entries.size(); ++i) {
            const actions::MenuEntry &e = def.entries[i];
            switch (e.kind) {
            case actions::MenuEntry::Action: {
                // A number that the menu names but the registry does not define makes at() throw
                // std::out_of_range, so a mismatch shows at start-up.
                QAction *a = actions_.at(e.action);
                // Built from iconText, which holds the bare caption. Starting from text() would
                // add a second accelerator to an action that already has one.
                a->setText(accelerated(a->iconText(), index++));
                menu->addAction(a);
                break;
            }
            case actions::MenuEntry::Separator:
                menu->addSeparator();
                break;
            case actions::MenuEntry::Submenu: {
                QMenu *sub = menu->addMenu(accelerated(e.caption, index++));
                sub->setObjectName(submenuName(def, i));
                menus_[sub->objectName()] = sub;
                // A submenu opens as a list of its own, so its keys start again at 1.
                int subIndex = 0;
                for (const actions::MenuEntry &item : e.entries) {
                    QAction *a = actions_.at(item.action);
                    a->setText(accelerated(a->iconText(), subIndex++));
                    sub->addAction(a);
                }
                break;
            }
            // Commands belong to the window and are not entered in actions_. Only miReLogin has a
            // slot of its own; any other command closes the window, so a new one needs its branch
            // here.
            case actions::MenuEntry::Command: {
                QAction *a = menu->addAction(accelerated(e.caption, index++));
                a->setObjectName(e.objectName);
                if (e.objectName == QLatin1String("miReLogin"))
                    connect(a, &QAction::triggered, this, &TFrmMain::ReLoginClick);
                else
                    connect(a, &QAction::triggered, this, &QWidget::close);
                break;
            }
            }
        }
    }

    // Adds an entry to one of the fixed menus. The slot parameter is generic so that lambdas of
    // different types can be passed, and the action is returned for callers that go on to set it
    // up.
    auto add = [this](QMenu *menu, const QString &caption, const char *name, auto slot) {
        QAction *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // The keys the window area answers itself stand beside their entries ("\t" starts the key
    // column): a shortcut of the menu's own would take them from the area.
    const auto withKey = [](const QString &caption, const char *key) {
        return caption + QLatin1Char('\t') + QString::fromLatin1(key);
    };
    vWindows =
        bar->addMenu(accelerated(QStringLiteral("窗体"), menuKey(QStringLiteral("vWindows"))));
    vWindows->setObjectName(QStringLiteral("vWindows"));
    menus_[vWindows->objectName()] = vWindows;
    // Letters here: the list of open windows below takes the digits.
    add(vWindows, accelerated(QStringLiteral("重叠"), QLatin1Char('C')), "miCascade",
        [this] { MdiClient->cascadeSubWindows(); });
    add(vWindows, accelerated(QStringLiteral("横向重排"), QLatin1Char('H')), "miTileHorz",
        [this] { TileHorizontal(); });
    add(vWindows, accelerated(QStringLiteral("纵向重排"), QLatin1Char('V')), "miTileVert",
        [this] { TileVertical(); });
    vWindows->addSeparator();
    add(vWindows, withKey(accelerated(QStringLiteral("切换"), QLatin1Char('N')), "Ctrl+Tab"),
        "miNextWindow", [this] { MdiClient->activateNextSubWindow(); });
    add(vWindows, withKey(accelerated(QStringLiteral("关闭"), QLatin1Char('O')), "Ctrl+F4"),
        "miCloseWindow", [this] {
            // With no window open there is no active one, and the command does nothing.
            if (QMdiSubWindow *sub = MdiClient->activeSubWindow())
                sub->close();
        });
    add(vWindows, accelerated(QStringLiteral("全部关闭"), QLatin1Char('A')), "miCloseAll",
        [] { CloseAllMdiChildren(); });
    vWindows->addSeparator();
    // The list of open windows is rebuilt each time the menu is about to show. Its entries are
    // appended, so this separator has to remain the last fixed item.
    connect(vWindows, &QMenu::aboutToShow, this, &TFrmMain::fillWindowList);

    QMenu *nFz = bar->addMenu(accelerated(QStringLiteral("辅助"), menuKey(QStringLiteral("nFz"))));
    nFz->setObjectName(QStringLiteral("nFz"));
    menus_[nFz->objectName()] = nFz;
    int index = 0;
    // Hands out the keys in the order of the calls, so moving an entry renumbers the ones after
    // it. The counter is captured by reference and is needed only while the menu is being built.
    const auto next = [&index](const char *caption) {
        return accelerated(QString::fromUtf8(caption), index++);
    };
    add(nFz, next("计算器"), "miCalculator", [this] { CalculatorClick(); });
    add(nFz, next("笔记本"), "miNotepad", [this] { NotepadClick(); });
    add(nFz, next("升级工具"), "miUpgrade", [this] { UpgradeClick(); });
    // Kept in miSQL because ApplyRights shows it to the super user alone. The slot asks the
    // session again when triggered; the notice appears if a super user's console cannot be opened.
    miSQL = add(nFz, next("SQL 执行"), "miSQL", [this] {
        if (session().isSuperUser() && !actions::openTool(actions::Tool::SqlConsole, this))
            actions::showNotAvailable();
    });
    nFz->addSeparator();
    // F1 opens the page of the window in front, wherever the focus is, also in the windows of
    // their own (depots, fund documents).
    QAction *help = add(nFz, next("帮助文件"), "miHelp", [this] { HelpClick(); });
    help->setShortcut(QKeySequence(Qt::Key_F1));
    help->setShortcutContext(Qt::ApplicationShortcut);
    add(nFz, next("关于我们"), "miAbout", [this] {
        if (!actions::openTool(actions::Tool::About, this))
            actions::showNotAvailable();
    });
    add(nFz, next("访问我们的网站"), "miWebSite", [this] { WebSiteClick(); });
}

void TFrmMain::createToolBar() {
    ToolBar1 = addToolBar(QStringLiteral("ToolBar1"));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    // Action and button get the same object name. The button is made by the tool bar, so it has to
    // be fetched through widgetForAction before its minimum size can be set.
    auto add = [this](const char *caption, const char *name, const char *icon, auto slot) {
        QAction *a = ToolBar1->addAction(themed(icon), QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        if (QWidget *button = ToolBar1->widgetForAction(a)) {
            button->setObjectName(QString::fromLatin1(name));
            button->setMinimumSize(63, 53);
        }
    };
    add("导航", "tbDesktop", "go-home", [this] {
        if (!actions::openTool(actions::Tool::Desktop, this))
            actions::showNotAvailable();
    });
    add("重新登录", "tbReLogin", "system-switch-user", [this] { ReLoginClick(); });
    ToolBar1->addSeparator();
    // The stock and goods buttons are QActions of their own, without menu accelerators, but call
    // RunAction by number just as the menu entries do.
    add("库存汇总", "tbStockTotal", "x-office-spreadsheet", [this] { RunAction(629); });
    add("库存明细", "tbStockDetail", "view-list-details", [this] { RunAction(630); });
    add("库存查询", "tbStockQuery", "edit-find", [this] { RunAction(631); });
    add("库存报警", "tbStockAlarm", "dialog-warning", [this] { RunAction(632); });
    add("货品资料", "tbGoods", "package-x-generic", [this] { RunAction(204); });
    ToolBar1->addSeparator();
    add("帮助", "tbHelp", "help-contents", [this] { HelpClick(); });
    ToolBar1->addSeparator();
    add("关闭", "tbClose", "application-exit", [this] { close(); });
}

// Builds the foldable bar at the left: for each registry group a header button above a body with
// one tool button per action. The column sits in a scroll area, since the open groups together may
// be taller than the window.
void TFrmMain::createGroupBar() {
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("RzGroupBar1"));
    scroll->setWidgetResizable(true);
    scroll->setFixedWidth(168);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(2, 2, 2, 2);
    column->setSpacing(2);

    bool first = true;
    for (const actions::GroupDef &def : actions::groups()) {
        auto *group = new QWidget(content);
        group->setObjectName(def.objectName);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->setContentsMargins(0, 0, 0, 0);
        groupLayout->setSpacing(0);

        auto *header = new QToolButton(group);
        header->setObjectName(def.objectName + QStringLiteral("Header"));
        header->setText(def.caption);
        header->setCheckable(true);
        header->setChecked(first); // the purchasing group is open at start
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setArrowType(first ? Qt::DownArrow : Qt::RightArrow);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        groupLayout->addWidget(header);

        auto *body = new QWidget(group);
        body->setObjectName(def.objectName + QStringLiteral("Items"));
        auto *bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(8, 2, 2, 4);
        bodyLayout->setSpacing(1);
        for (int number : def.actions) {
            auto *item = new QToolButton(body);
            item->setObjectName(def.objectName + QStringLiteral("_Action%1").arg(number));
            // The button takes its caption and its trigger from the shared action, so a click here
            // and a click in the menu take the same path.
            item->setDefaultAction(actions_.at(number));
            item->setAutoRaise(true);
            item->setToolButtonStyle(Qt::ToolButtonTextOnly);
            item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            bodyLayout->addWidget(item);
            // Remembered so that ApplyRights can show or hide the button itself along with its
            // action.
            groupItems_[item] = number;
        }
        // Set by hand because the header was checked before the connection below existed, so no
        // toggled signal reaches the body at the start.
        body->setVisible(first);
        groupLayout->addWidget(body);
        connect(header, &QToolButton::toggled, body, [header, body](bool open) {
            body->setVisible(open);
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
        column->addWidget(group);
        first = false;
    }
    column->addStretch(1);
    // The content has its layout by now, as QScrollArea requires: with a layout added after
    // setWidget the content would not become visible. The scroll area also takes ownership of it.
    scroll->setWidget(content);
    RzGroupBar1 = scroll;
}

void TFrmMain::createStatusBar() {
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    // Panels 0 and 2 start with captions and 1 and 3 blank, all four at a fixed width. Panel 4 is
    // made separately because it stretches over the rest of the bar with its text at the right.
    const int widths[4] = {100, 100, 100, 160};
    const QString texts[4] = {QStringLiteral(" 当前用户"), QStringLiteral(" "),
                              QStringLiteral(" 当前日期时间"), QStringLiteral(" ")};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(texts[i], bar);
        panels_[i]->setObjectName(QString::fromLatin1(panelNames[i]));
        panels_[i]->setFixedWidth(widths[i]);
        bar->addWidget(panels_[i]);
    }
    panels_[4] = new QLabel(ProductCaption + QStringLiteral(" "), bar);
    panels_[4]->setObjectName(QString::fromLatin1(panelNames[4]));
    panels_[4]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bar->addWidget(panels_[4], 1);
}

// Returns null for an unknown number, unlike the at() calls used while building, so callers have
// to test the result.
QAction *TFrmMain::Action(int number) const {
    auto it = actions_.find(number);
    return it == actions_.end() ? nullptr : it->second;
}

QMenu *TFrmMain::Menu(const QString &objectName) const {
    auto it = menus_.find(objectName);
    return it == menus_.end() ? nullptr : it->second;
}

QLabel *TFrmMain::StatusPanel(int index) const {
    // Valid indexes are 0 to 4; anything else gives null instead of reading past the array.
    return index >= 0 && index < 5 ? panels_[index] : nullptr;
}

// Sets visibility from the registry's answers and can be called again, since it assigns each state
// afresh. The superUser argument bears directly on just two things, the nImport submenu and miSQL;
// the rest follows actions::isVisible and actions::menuVisible.
void TFrmMain::ApplyRights(bool superUser) {
    for (auto &[number, action] : actions_)
        action->setVisible(actions::isVisible(number));
    // The group buttons are widgets apart from their actions, so they are shown or hidden here in
    // their own right.
    for (auto &[item, number] : groupItems_)
        item->setVisible(actions::isVisible(number));

    // A submenu shows when one of its actions does; the import submenu is the super user's only.
    for (const actions::MenuDef &def : actions::menus()) {
        for (size_t i = 0; i < def.entries.size(); ++i) {
            const actions::MenuEntry &e = def.entries[i];
            if (e.kind != actions::MenuEntry::Submenu)
                continue;
            bool any = false;
            for (const actions::MenuEntry &item : e.entries)
                any = any || actions::isVisible(item.action);
            // Both conditions must hold: a super user still does not see the submenu when none of
            // its actions is visible.
            if (e.objectName == QLatin1String("nImport"))
                any = any && superUser;
            if (QMenu *sub = Menu(submenuName(def, i)))
                sub->menuAction()->setVisible(any);
        }
    }
    if (miSQL)
        miSQL->setVisible(superUser);

    for (const actions::MenuDef &def : actions::menus())
        if (QMenu *menu = Menu(def.objectName))
            menu->menuAction()->setVisible(actions::menuVisible(def));
    for (const actions::GroupDef &def : actions::groups()) {
        // A group follows the menu it is assigned to. If the registry knows no such menu, the
        // group is hidden.
        const actions::MenuDef *menu = actions::findMenu(def.menu);
        if (QWidget *group = RzGroupBar1->findChild<QWidget *>(def.objectName))
            group->setVisible(menu && actions::menuVisible(*menu));
    }
}

void TFrmMain::fillWindowList() {
    // Takes out only the entries added by the previous call, so the fixed commands above them
    // stay. deleteLater puts off the destruction until control is back in the event loop.
    for (QAction *a : windowListActions_) {
        vWindows->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    // Creation order keeps a window's place in the list from changing when another one is
    // activated; the order of activation would shuffle the digits.
    const QList<QMdiSubWindow *> windows = MdiClient->subWindowList(QMdiArea::CreationOrder);
    int index = 1;
    for (QMdiSubWindow *sub : windows) {
        if (!sub->isVisible())
            continue;
        // The counter has already moved on when it is tested below: window 9 leaves it at 10 and
        // still gets its "&", window 10 leaves it at 11 and does not. In the title a "&" is
        // doubled so that it is shown as text, \"A&B\" becoming \"A&&B\", and does not mark
        // another accelerator.
        const QString number = QString::number(index++);
        // The first nine take their digit as accelerator.
        QAction *a = vWindows->addAction(
            (index <= 10 ? QStringLiteral("&") + number : number) + QLatin1Char(' ') +
            QString(sub->windowTitle()).replace(QLatin1Char('&'), QStringLiteral("&&")));
        a->setCheckable(true);
        // The tick marks the window in front at the moment the menu opens; the list is not updated
        // while it is showing.
        a->setChecked(sub == MdiClient->activeSubWindow());
        // The window may be gone by the time its entry is triggered, and the guarded pointer is
        // then null. Otherwise the widget inside the subwindow is passed on, or the subwindow
        // itself when it holds none.
        QPointer<QMdiSubWindow> target = sub;
        connect(a, &QAction::triggered, this, [this, target] {
            if (target)
                dispatch::showExisting(target->widget() ? target->widget() : target.data());
        });
        // Recorded so that the next call can remove it; an entry left out of this list would stay
        // in the menu for good.
        windowListActions_ << a;
    }
}
