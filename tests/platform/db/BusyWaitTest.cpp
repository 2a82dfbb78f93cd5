#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Two connections on one file: this workstation and another one, which holds the write lock in
// a thread of its own.
class BusyWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        const QString file = dir.path() + "/shared.db";
        here.open(file, "pw", true);
        here.execScript("CREATE TABLE t (F_ID INTEGER PRIMARY KEY, F_Blob BLOB)");
        other.open(file, "pw");
        here.setStallLimit(400);
        db::Connection::setWaitObserver(
            [this](db::Connection::WaitEvent e) { heard.push_back(e); });
    }
    void TearDown() override {
        db::Connection::setWaitObserver(nullptr);
        if (worker.joinable())
            worker.join();
    }
    // The other workstation takes the write lock, then runs step every 100 ms for holdMs before
    // it commits; returns once it holds the lock.
    void holdLock(int holdMs, std::function<void(int)> step) {
        std::promise<void> locked;
        std::future<void> ready = locked.get_future();
        worker = std::thread([this, holdMs, step, &locked] {
            db::Transaction t(other);
            db::exec("insert into t(F_Blob) values(zeroblob(100))", {}, other);
            locked.set_value();
            for (int i = 0; i * 100 < holdMs; ++i) {
                std::this_thread::sleep_for(100ms);
                step(i);
            }
            t.commit();
        });
        ready.wait();
    }
    // This workstation's write; the engine's message when it failed.
    QString write() {
        try {
            db::Transaction t(here);
            db::exec("insert into t(F_Blob) values(zeroblob(10))", {}, here);
            t.commit();
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.cause(), db::DbError::Cause::Busy);
            return e.message();
        }
        return QString();
    }

    QTemporaryDir dir;
    db::Connection here, other;
    std::thread worker;
    std::vector<db::Connection::WaitEvent> heard;
};

// A writer that holds the file without touching it (a program stopped inside its transaction)
// makes the wait fail once the stall limit has passed, as busy, and the wait was told.
TEST_F(BusyWaitTest, AFileThatStandsStillFailsAfterTheStallLimit) {
    holdLock(3000, [](int) {});
    EXPECT_FALSE(write().isEmpty()) << "failed while the other still held the file";
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard.front(), db::Connection::WaitEvent::Begins);
    EXPECT_EQ(heard.back(), db::Connection::WaitEvent::Ends);
}

// A writer whose journal keeps growing is making progress: the wait goes on past the stall
// limit and the write goes through after it commits.
TEST_F(BusyWaitTest, AWriterMakingProgressIsWaitedFor) {
    other.execScript("PRAGMA cache_size = 10"); // its changes spill to the files as it writes
    holdLock(1500, [this](int) {
        db::exec("insert into t(F_Blob) values(zeroblob(200000))", {}, other);
    });
    const QString failure = write();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    // Written after the other's rows: it waited the whole 1.5 s, well past the stall limit.
    EXPECT_EQ(db::scalar("select count(*) from t", {}, here).toInt(), 17);
    EXPECT_EQ(
        db::scalar("select length(F_Blob) from t order by F_ID desc limit 1", {}, here).toInt(),
        10);
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), db::Connection::WaitEvent::Ends);
}

} // namespace
