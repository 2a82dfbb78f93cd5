// Test main: a QApplication on the offscreen platform and scripted prompts that fail the test
// when a prompt comes unanswered.
#include "TestDb.h"

#include "platform/db/Password.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    installScriptedServices(fallbackPrompts());
    db::UseMinimumPasswordCostForTests();
    return RUN_ALL_TESTS();
}
