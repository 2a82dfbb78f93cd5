// Which main-window actions lead to a window in this build: every layer registers its openers,
// then the actions still without one are listed (a progress report, not a failure).
#include "core/ActionRegistry.h"
#include "reports/RegisterActions.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

TEST(ActionWindows, ListsTheActionsStillWithoutAWindow) {
    registerAllActions();

    EXPECT_TRUE(actions::hasOpener(111));
    EXPECT_TRUE(actions::hasOpener(112));

    const std::vector<int> missing = actions::actionsWithoutOpener();
    std::cout << "actions without a window: " << missing.size() << " of " << actions::all().size()
              << "\n";
    for (int n : missing) {
        const actions::ActionInfo *a = actions::find(n);
        std::cout << "  Action" << n << " " << a->caption.toStdString() << " "
                  << a->windowClass.toStdString() << "\n";
    }
}

} // namespace
