/*
 * Checks the table of numbered actions against the menus, button groups and windows built on it.
 * The first two tests compare complete sets, so an action added in one place and forgotten in
 * another shows up; the third samples single rows. The last test changes the registry itself by
 * setting an opener and swapping the prompt services, and has to put both back before it ends.
 */
#include "core/ActionRegistry.h"
#include "platform/ui/ScriptedServices.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(ActionRegistry, MenusShowEveryActionOnceInTheirOrder) {
    const std::vector<int> order = actions::actionsInMenuOrder();
    EXPECT_EQ(order.size(), 121u);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 121u);
    std::set<int> table;
    for (const actions::ActionInfo &a : actions::all())
        table.insert(a.number);
    // Equal sizes of list and set rule out repeats; equality with the table rules out an action
    // left off the menus and a menu number without an action.
    EXPECT_EQ(std::set<int>(order.begin(), order.end()), table);

    QStringList bar;
    // Integer division finds the menu: 629 / 100 * 100 is 600, so action 629 belongs in mi600.
    for (const actions::MenuDef &m : actions::menus()) {
        bar << m.objectName;
        // Each action stands in the menu of its hundreds.
        for (int n : m.actions())
            EXPECT_EQ(m.objectName, QString("mi%1").arg(n / 100 * 100)) << n;
    }
    // The bar is not in numeric order: mi700 stands before mi600. The first menu is likewise
    // ordered by hand, with 108 and 109 before 104.
    EXPECT_EQ(
        bar, QStringList({"mi100", "mi200", "mi300", "mi400", "mi500", "mi700", "mi600", "mi800"}));
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 12),
              std::vector<int>({101, 102, 103, 108, 109, 104, 105, 111, 112, 106, 107, 110}));
}

TEST(ActionRegistry, GroupsMirrorTheirMenus) {
    ASSERT_EQ(actions::groups().size(), 6u);
    for (const actions::GroupDef &g : actions::groups()) {
        const actions::MenuDef *menu = actions::findMenu(g.menu);
        ASSERT_NE(menu, nullptr) << g.objectName.toStdString();
        EXPECT_EQ(g.caption, menu->caption);
        const std::vector<int> inMenu = menu->actions();
        EXPECT_EQ(std::set<int>(g.actions.begin(), g.actions.end()),
                  std::set<int>(inMenu.begin(), inMenu.end()))
            << g.objectName.toStdString();
        // The set comparison would hide an action listed twice in a group; the sizes reveal it.
        EXPECT_EQ(g.actions.size(), inMenu.size());
    }
}

TEST(ActionRegistry, WaysWindowsAndCategories) {
    struct Case {
        int number;
        actions::OpenWay way;
        QString windowClass;
        // The window class without its leading T, so TfrmCltMan gives frmCltMan; it is empty when
        // the action has no window class, as for 111. Two actions may share a window, as 202 and
        // 203 do.
        QString formReference;
        QString category;
    };
    using W = actions::OpenWay;
    const Case cases[] = {
        {101, W::Modal, "TFrmUserInfo", "FrmUserInfo", "系统管理"},
        {106, W::Special, "TfrmExcelImport", "frmExcelImport", "系统管理"},
        {111, W::Special, "", "", "系统管理"},
        {202, W::MdiChild, "TfrmCltMan", "frmCltMan", "基本资料"},
        {203, W::MdiChild, "TfrmCltMan", "frmCltMan", "基本资料"},
        {206, W::TopLevel, "TfrmDepotGL", "frmDepotGL", "基本资料"},
        {207, W::Modal, "TFrmTreeCodeMan", "FrmTreeCodeMan", "基本资料"},
        {302, W::MdiChild, "TFrmInCaiGouDeptGl", "FrmInCaiGouDeptGl", "采购管理"},
        {629, W::MdiChild, "TFrmDepotChangeFx", "FrmDepotChangeFx", "报表中心"},
        {701, W::TopLevel, "TfrmAccountMoveMan", "frmAccountMoveMan", "现金管理"},
        {703, W::TopLevel, "TfrmOtherOutMan", "frmOtherOutMan", "现金管理"},
        {814, W::MdiChild, "TfrmDepotYiChangCL", "frmDepotYiChangCL", "经营分析"},
    };
    for (const Case &c : cases) {
        const actions::ActionInfo *a = actions::find(c.number);
        ASSERT_NE(a, nullptr) << c.number;
        EXPECT_EQ(a->way, c.way) << c.number;
        EXPECT_EQ(a->windowClass, c.windowClass) << c.number;
        EXPECT_EQ(a->formReference(), c.formReference) << c.number;
        EXPECT_EQ(a->category(), c.category) << c.number;
        EXPECT_EQ(a->name(), QString("Action%1").arg(c.number));
    }
    int topLevel = 0;
    for (const actions::ActionInfo &a : actions::all())
        topLevel += a.way == W::TopLevel;
    EXPECT_EQ(topLevel, 4);
    EXPECT_EQ(actions::find(999), nullptr);
}

TEST(ActionRegistry, AnActionWithoutWindowSaysSo) {
    ui::ScriptedServices prompts;
    installScriptedServices(prompts);
    int opened = 0;
    // The opener captures a local by reference, so it must be removed before the test returns.
    actions::setOpener(629, [&opened](QWidget *) { ++opened; });
    actions::open(629, nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(prompts.messages().isEmpty());

    actions::setOpener(629, {});
    EXPECT_FALSE(actions::hasOpener(629));
    actions::open(629, nullptr);
    EXPECT_EQ(prompts.messages(), QStringList{"该功能尚未开通"});
    EXPECT_EQ(prompts.shown.back().kind, int(ui::mkInformation));
    // prompts dies with this test, so the shared fallback services are installed again.
    installScriptedServices(fallbackPrompts());
}

} // namespace
