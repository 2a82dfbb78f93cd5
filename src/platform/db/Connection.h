#pragma once

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace db {

// A database failure with the engine's own message; what every data-layer call throws.
class DbError : public std::runtime_error {
public:
    // The code of an amount outside the range money can hold (not an engine code).
    static constexpr int kOutOfRange = -2;

    explicit DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), msg(message), rc(code) {}
    const QString &message() const { return msg; }
    int code() const { return rc; }
    // A unique index refused the row: SQLITE_CONSTRAINT, naming UNIQUE.
    bool isUniqueViolation() const {
        return (rc & 0xff) == 19 && msg.contains(QLatin1String("UNIQUE"), Qt::CaseInsensitive);
    }

    // What went wrong, as a clerk is told: another workstation kept the file locked, an amount
    // out of range, a rule of the schema (a constraint), the file or connection itself, or
    // anything else the engine refused.
    enum class Cause { Busy, OutOfRange, Constraint, Connection, Other };
    Cause cause() const;

private:
    QString msg;
    int rc;
};

// The database password: the environment variable DEPOT_DB_PASSWORD when set, otherwise the
// build's default. Never logged or shown.
QString defaultPassword();

// The one connection of the process (tests may open more). Keeps the rollback journal because
// the file may sit on a shared folder, sets a busy timeout, and reopens by itself on the next use
// after close(). Every open runs the open hooks, which create the connection-private TEMP work
// tables.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens the file with the password; throws DbError when the file is missing, the password
    // is wrong or the file is not a database. create=true makes a new file (the builder only).
    void open(const QString &path, const QString &password, bool create = false);
    void close();
    bool isOpen() const { return handle_ != nullptr; }
    const QString &path() const { return path_; }

    // The raw handle, reopening a closed connection first.
    sqlite3 *handle();

    // Runs on every open, after the key is set: the place for TEMP tables and SQL functions.
    using OpenHook = std::function<void(Connection &)>;
    static void addOpenHook(OpenHook hook);

    // Runs one or more statements without parameters.
    void execScript(const QString &sql);
    qint64 lastInsertId();
    int changes();

    // While another workstation holds the file a statement waits: as long as the file keeps
    // changing (the other writer commits, or its journal grows), and at most stallMs without any
    // change, after which it fails with the engine's busy code. The observer hears when a wait
    // has lasted long enough to be seen, then regularly while it lasts, and when it ends; it
    // must not use the connection (the program repaints its windows from it).
    enum class WaitEvent { Begins, Continues, Ends };
    static void setWaitObserver(std::function<void(WaitEvent)> observer);
    void setStallLimit(int stallMs) { stallMs_ = stallMs; }
    int stallLimit() const { return stallMs_; }

    // Transactions nest: the outermost is BEGIN/COMMIT, inner ones are savepoints.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }
    // Called once when the work of the current level is settled: with false when that level (a
    // savepoint included) rolls back, with true when the outermost transaction commits. A
    // released savepoint hands its callbacks to the level around it. Outside a transaction the
    // callback runs at once with true.
    void onOutcome(std::function<void(bool committed)> callback);

    // A read left open between the program's events (a data set loading in slices) is known here
    // by its owner: before anything writes, begins a transaction or closes the connection, the
    // read is finished through its callback, so a write never changes the rows under a read,
    // nor does a rollback cut one short. A callback may find its read busy (it is the one
    // reading) and leave it.
    void addOpenRead(const void *owner, std::function<void()> finish);
    void removeOpenRead(const void *owner);
    void finishOpenReads();

    // A prepared statement for the text, from the cache when one is free; give it back with
    // release(), which resets it.
    sqlite3_stmt *prepare(const QString &sql);
    void release(sqlite3_stmt *stmt);

    // Test hook: the next statement whose text contains the marker fails with DbError, as an
    // I/O error of the file would.
    void failNextStatementContaining(const QString &marker) { failMarker_ = marker; }
    void checkInjectedFailure(const QString &sql);
    // Test hook: sees the text of every statement this connection is about to run (prepared or
    // run as a script); null for none. Tests count statements with it.
    void setStatementTrace(std::function<void(const QString &sql)> trace) {
        trace_ = std::move(trace);
    }

    // The process-wide connection that data sets and statements use unless given another.
    static Connection &current();
    static Connection *currentOrNull();
    static void setCurrent(Connection *connection);

private:
    static int busyWait(void *self, int count);
    // Tells the observer that a wait it heard of has ended.
    void endWait();
    void openHandle(bool create);
    void finalizeCache();
    // Ends the outermost transaction's bookkeeping and tells the waiting callbacks.
    void settle(bool committed);

    sqlite3 *handle_ = nullptr;
    QString path_;
    QString password_;
    int depth_ = 0;
    struct Outcome {
        int depth;
        std::function<void(bool)> callback;
    };
    std::vector<Outcome> outcome_;
    struct Cached {
        sqlite3_stmt *stmt;
        bool busy;
    };
    std::unordered_multimap<std::string, Cached> cache_;
    std::vector<std::pair<const void *, std::function<void()>>> openReads_;
    QString failMarker_;
    std::function<void(const QString &)> trace_;
    int stallMs_ = 10000;
    struct Wait {
        qint64 started = 0, lastChange = 0, lastTick = 0; // ms since the epoch
        QByteArray fileState;                             // sizes and times of file and journal
        bool seen = false;                                // the observer heard Begins
        bool inHandler = false;
    } wait_;
};

// Rolls back unless committed: the guard every save uses.
class Transaction {
public:
    explicit Transaction(Connection &c = Connection::current());
    ~Transaction();
    void commit();

private:
    Connection &conn;
    bool done = false;
};

// Parameters bound by name; names are matched without regard to case.
using Params = std::vector<std::pair<QString, QVariant>>;

// SQL literal of a text: quotes doubled. Only for fragments built from stored names.
QString quoted(const QString &text);

} // namespace db
