// Every main-window action leads to a window once every layer has registered its openers.
#include "core/ActionRegistry.h"
#include "reports/RegisterActions.h"

#include <gtest/gtest.h>

namespace {

TEST(ActionWindows, EveryActionHasAWindow) {
    registerAllActions();

    for (int n : actions::actionsWithoutOpener()) {
        const actions::ActionInfo *a = actions::find(n);
        ADD_FAILURE() << "Action" << n << " " << a->caption.toStdString() << " "
                      << a->windowClass.toStdString() << " has no window";
    }
}

} // namespace
