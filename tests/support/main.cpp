// Test main: the program's application object on the offscreen platform and scripted prompts
// that fail the test when a prompt comes unanswered. The machine's language is pinned to C, so
// that what the tests see of Qt's own texts is what the program makes of them, not what the
// machine speaks.
#include "TestDb.h"

#include "platform/db/Password.h"
#include "platform/ui/Application.h"
#include "platform/ui/ChineseLocale.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    // Offscreen unless the caller names a platform (screenshots under xvfb-run name xcb).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LANG", "C.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    qunsetenv("LANGUAGE");
    ui::prepareChineseLocale();
    // The program's own, so an exception escaping an event stops at the same barrier.
    ui::Application app(argc, argv);
    ui::useChineseLocale(app);
    ::testing::InitGoogleTest(&argc, argv);
    installScriptedServices(fallbackPrompts());
    db::UseMinimumPasswordCostForTests();
    return RUN_ALL_TESTS();
}
