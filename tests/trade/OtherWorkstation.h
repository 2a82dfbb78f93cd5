#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

// Another workstation on the same database file: its own connection (the fixture's second one)
// running in a thread of its own, so that it can hold the write lock while this workstation's
// window saves.
class OtherWorkstation {
public:
    // The fixture opens the connection in SetUp, after this is made.
    explicit OtherWorkstation(std::unique_ptr<db::Connection> &connection) : c(connection) {}
    ~OtherWorkstation() { finish(); }
    // Takes the write lock, writes, and returns at once; commits after holding the lock for a
    // while.
    void writeAndHold(std::function<void(db::Connection &)> work, int holdMs = 400) {
        std::promise<void> locked;
        std::future<void> ready = locked.get_future();
        worker = std::thread([this, work, holdMs, &locked] {
            db::Transaction transaction(*c);
            work(*c);
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            transaction.commit();
        });
        ready.wait();
    }
    // Waits until a write held by writeAndHold has committed.
    void finish() {
        if (worker.joinable())
            worker.join();
    }
    // Writes at once in its own transaction.
    void write(const QString &sql, const db::Params &params = {}) { db::exec(sql, params, *c); }

private:
    std::unique_ptr<db::Connection> &c;
    std::thread worker;
};
