#include "ShellFixture.h"

#include "core/WaitNotice.h"

#include <QApplication>
#include <QStatusBar>

#include <future>
#include <thread>

namespace {

// Something the event loop delivers while a statement waits: the window is alive and repaints.
class Probe : public QObject {
public:
    bool event(QEvent *e) override {
        if (e->type() != QEvent::User)
            return QObject::event(e);
        const QCursor *cursor = QApplication::overrideCursor();
        waitCursor = cursor && cursor->shape() == Qt::WaitCursor;
        statusLine = FrmMain ? FrmMain->statusBar()->currentMessage() : QString();
        delivered = true;
        return true;
    }
    bool delivered = false, waitCursor = false;
    QString statusLine;
};

class WaitNoticeTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        installWaitNotice();
        FrmMain = new TFrmMain;
        FrmMain->show();
    }
    void TearDown() override {
        db::Connection::setWaitObserver(nullptr);
        ShellTest::TearDown();
    }
};

// A save that waits for another workstation says so while it waits (the wait cursor, a line in
// the status bar) and keeps the windows going; both are gone when it is done.
TEST_F(WaitNoticeTest, AWaitShowsTheCursorAndAStatusLineAndKeepsTheWindowAlive) {
    std::promise<void> locked;
    std::thread other([this, &locked] {
        db::Transaction t(*conn);
        db::exec("insert into t_code(F_type,F_name) values('x','y')", {}, *conn);
        locked.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        t.commit();
    });
    locked.get_future().wait();
    Probe probe;
    QCoreApplication::postEvent(&probe, new QEvent(QEvent::User));
    {
        db::Transaction t(dm->ADOcnn());
        db::exec("insert into t_code(F_type,F_name) values('x','z')", {}, dm->ADOcnn());
        t.commit();
    }
    other.join();
    EXPECT_TRUE(probe.delivered) << "events were handled during the wait";
    EXPECT_TRUE(probe.waitCursor);
    EXPECT_EQ(probe.statusLine, "正在等待其他工作站完成写入……");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(FrmMain->statusBar()->currentMessage(), "");
    EXPECT_EQ(db::scalar("select count(*) from t_code where F_type = 'x'").toInt(), 2);
}

} // namespace
