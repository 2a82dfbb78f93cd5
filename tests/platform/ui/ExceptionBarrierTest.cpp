#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Application.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <memory>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// Qt's widget library is built without exception support: what its frames held when an
// exception passed through them is never freed. The barrier is the last resort that keeps the
// program alive; those few bytes are its known price and not a fault of the code under test.
struct UnwindingThroughQt {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler noLeakCheck;
#endif
};

// A window whose key handler fails the way a lookup does when the database is busy.
class Failing : public QWidget {
protected:
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_F2)
            throw db::DbError("database is locked", 5);
        if (event->key() == Qt::Key_F3)
            throw std::runtime_error("bad state");
        if (event->key() == Qt::Key_F4)
            throw db::Abort();
        QWidget::keyPressEvent(event);
    }
};

class ExceptionBarrier : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(dynamic_cast<ui::Application *>(QCoreApplication::instance()), nullptr);
        installScriptedServices(prompts);
    }
    void TearDown() override { installScriptedServices(fallbackPrompts()); }
    ui::ScriptedServices prompts;
};

TEST_F(ExceptionBarrier, AnExceptionFromAnEventIsShownAndTheWindowStays) {
    [[maybe_unused]] UnwindingThroughQt unwinding;
    auto window = std::make_unique<Failing>();
    window->show();
    const struct {
        Qt::Key key;
        QStringList shown;
    } cases[] = {
        {Qt::Key_F2, {"操作失败：database is locked"}},
        {Qt::Key_F3, {"程序错误：bad state"}},
        {Qt::Key_F4, {}}, // its thrower has spoken
    };
    for (const auto &c : cases) {
        prompts.clear();
        QTest::keyClick(window.get(), c.key);
        EXPECT_EQ(prompts.messages(), c.shown) << int(c.key);
        EXPECT_TRUE(window->isVisible());
    }
}

TEST_F(ExceptionBarrier, ASlotThatThrowsIsStoppedAtTheBarrier) {
    [[maybe_unused]] UnwindingThroughQt unwinding;
    QPushButton button("保存");
    button.show();
    int calls = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++calls;
        throw db::DbError("disk I/O error");
    });
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(calls, 2) << "the program goes on taking clicks";
    EXPECT_EQ(prompts.messages(),
              QStringList({"操作失败：disk I/O error", "操作失败：disk I/O error"}));
}

TEST_F(ExceptionBarrier, GuardedWorkSaysWhetherItFinished) {
    EXPECT_TRUE(ui::guarded([] {}));
    EXPECT_FALSE(ui::guarded([] { throw db::DbError("no such table: t"); }));
    EXPECT_EQ(prompts.messages(), QStringList{"操作失败：no such table: t"});
}

} // namespace
