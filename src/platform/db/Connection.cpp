#include "platform/db/Connection.h"

#include "platform/db/Currency.h"

#include <sqlcipher/sqlite3.h>

#include <QDateTime>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace db {

namespace {

Connection *currentConnection = nullptr;

std::vector<Connection::OpenHook> &openHooks() {
    static std::vector<Connection::OpenHook> hooks;
    return hooks;
}

std::function<void(Connection::WaitEvent)> &waitObserver() {
    static std::function<void(Connection::WaitEvent)> observer;
    return observer;
}

// What a waiting workstation can see of another one's writing: the size and time of the file and
// of its rollback journal, which each commit and each page a writer journals change.
QByteArray fileState(const QString &path) {
    QByteArray state;
    for (const QString &file : {path, path + QStringLiteral("-journal")}) {
        struct stat st {};
        if (::stat(file.toLocal8Bit().constData(), &st) != 0) {
            state += "-;";
            continue;
        }
        state += QByteArray::number(qint64(st.st_size)) + ',' +
                 QByteArray::number(qint64(st.st_mtim.tv_sec)) + '.' +
                 QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ';';
    }
    return state;
}

// round_even(x, n): x rounded half to even at n decimals, as money is everywhere in the program
// (SQL's own round() takes halves away from zero).
void roundEvenFunction(sqlite3_context *context, int argc, sqlite3_value **argv) {
    if (argc != 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_double(context,
                          roundHalfEven(sqlite3_value_double(argv[0]), sqlite3_value_int(argv[1])));
}

// A wait shorter than this passes unseen: the clerk would not notice it anyway.
constexpr qint64 kWaitSeenMs = 150;
constexpr qint64 kWaitTickMs = 100;
// A writer that holds the write lock waits for readers to finish before it commits; a report
// reading a long result changes nothing on the file, so the commit gives readers longer.
constexpr int kCommitStallMs = 30000;

[[noreturn]] void fail(sqlite3 *h, const QString &context = QString()) {
    const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("no connection");
    throw DbError(context.isEmpty() ? msg : context + ": " + msg, h ? sqlite3_errcode(h) : 0);
}

} // namespace

DbError::Cause DbError::cause() const {
    if (rc == kOutOfRange)
        return Cause::OutOfRange;
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Cause::Busy;
    case SQLITE_CONSTRAINT:
        return Cause::Constraint;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
        return Cause::Connection;
    case 0:
        // Our own failures without an engine code: no connection at all.
        return msg.contains(QStringLiteral("数据库未连接")) ? Cause::Connection : Cause::Other;
    default:
        return Cause::Other;
    }
}

QString defaultPassword() {
    const QByteArray env = qgetenv("DEPOT_DB_PASSWORD");
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    return QStringLiteral(DEPOT_DB_PASSWORD_DEFAULT);
}

QString quoted(const QString &text) {
    QString t = text;
    t.replace('\'', "''");
    return '\'' + t + '\'';
}

Connection::Connection() = default;

Connection::~Connection() {
    close();
    if (currentConnection == this)
        currentConnection = nullptr;
}

void Connection::open(const QString &path, const QString &password, bool create) {
    close();
    path_ = path;
    password_ = password;
    openHandle(create);
}

void Connection::openHandle(bool create) {
    if (!create) {
        const QFileInfo info(path_);
        if (!info.exists())
            throw DbError(QStringLiteral("数据库文件不存在：%1").arg(path_), SQLITE_CANTOPEN);
        // SQLite takes an empty file for a new, empty database: that is not the shared one.
        if (info.isDir() || info.size() == 0)
            throw DbError(QStringLiteral("file is not a database"), SQLITE_NOTADB);
        if (!info.isReadable())
            throw DbError(QStringLiteral("unable to open database file"), SQLITE_CANTOPEN);
    }
    sqlite3 *h = nullptr;
    // A connection is used by one thread only (the program has no other): without the engine's
    // connection mutex, every value read from a result row saves a lock and an unlock.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path_.toUtf8().constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString();
        sqlite3_close(h);
        throw DbError(msg, rc);
    }
    // Before the first statement: even the key check reads the file, and another workstation
    // committing at that moment holds it for a while.
    sqlite3_busy_handler(h, &Connection::busyWait, this);
    const QByteArray key = password_.toUtf8();
    sqlite3_key(h, key.constData(), key.size());
    auto run = [h](const char *sql) {
        char *err = nullptr;
        int r = sqlite3_exec(h, sql, nullptr, nullptr, &err);
        QString msg = err ? QString::fromUtf8(err) : QString();
        sqlite3_free(err);
        return std::make_pair(r, msg);
    };
    // The key is only checked on the first read: a wrong password or a file that is not a
    // database fails here.
    run("PRAGMA cipher_page_size = 4096");
    auto [r, msg] = run("SELECT count(*) FROM sqlite_master");
    if (r != SQLITE_OK) {
        sqlite3_close(h);
        throw DbError(msg.isEmpty() ? QStringLiteral("file is not a database") : msg, r);
    }
    // The rollback journal (the file may sit on a shared folder), kept between commits and
    // marked spent by clearing its header, which reaches the disk before the commit returns. A
    // deleted journal is gone from the disk only once its folder is written, so a power cut just
    // after a save could bring it back and undo a save the clerk was told had been done; and a
    // kept journal is written over in place, so waiting for it on the disk does not also wait
    // for the file system's own records of a file made or grown anew. A large write (an import,
    // an upgrade) does not leave a journal of its size behind.
    run("PRAGMA journal_mode = PERSIST");
    run("PRAGMA journal_size_limit = 8388608");
    run("PRAGMA foreign_keys = OFF");
    // Decrypted pages live only in SQLite's own cache, so a page evicted is decrypted again on
    // its next read. Room for the whole file and a quarter more for what this session adds
    // (256 MiB at least, 2 GiB at most); the cache takes memory only for the pages it reads.
    const qint64 cacheKiB =
        std::clamp<qint64>(QFileInfo(path_).size() / 1024 * 5 / 4, 256 * 1024, 2048 * 1024);
    run(QStringLiteral("PRAGMA cache_size = -%1").arg(cacheKiB).toUtf8().constData());
    run("PRAGMA temp_store = MEMORY");
    sqlite3_create_function(h, "round_even", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                            &roundEvenFunction, nullptr, nullptr);
    handle_ = h;
    for (auto &hook : openHooks())
        hook(*this);
}

void Connection::finalizeCache() {
    for (auto &[sql, c] : cache_)
        sqlite3_finalize(c.stmt);
    cache_.clear();
}

void Connection::close() {
    if (!handle_)
        return;
    finishOpenReads();
    if (depth_ > 0) {
        depth_ = 1;
        rollback();
    }
    finalizeCache();
    sqlite3_close_v2(handle_);
    handle_ = nullptr;
}

sqlite3 *Connection::handle() {
    if (!handle_) {
        if (path_.isEmpty())
            throw DbError(QStringLiteral("数据库未连接"));
        openHandle(false);
    }
    return handle_;
}

void Connection::addOpenHook(OpenHook hook) {
    openHooks().push_back(std::move(hook));
}

void Connection::setWaitObserver(std::function<void(WaitEvent)> observer) {
    waitObserver() = std::move(observer);
}

// Called by the engine while another connection holds the lock it needs; count is 0 on the
// first call of each wait. Polls often (a waiting workstation takes the lock soon after it is
// free, instead of sleeping past its turn) and gives up only once the file has stood still for
// the stall limit.
int Connection::busyWait(void *self, int count) {
    auto *c = static_cast<Connection *>(self);
    Wait &w = c->wait_;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QByteArray state = fileState(c->path_);
    if (count == 0 && !w.seen) {
        w.started = w.lastChange = w.lastTick = now;
        w.fileState = state;
    } else if (state != w.fileState) {
        w.fileState = state;
        w.lastChange = now;
    }
    const int stall = c->depth_ > 0 ? std::max(c->stallMs_, kCommitStallMs) : c->stallMs_;
    if (now - w.lastChange >= stall) {
        c->endWait();
        return 0;
    }
    auto &observer = waitObserver();
    if (observer && now - w.lastTick >= (w.seen ? kWaitTickMs : kWaitSeenMs)) {
        w.inHandler = true;
        observer(w.seen ? WaitEvent::Continues : WaitEvent::Begins);
        w.inHandler = false;
        w.seen = true;
        w.lastTick = QDateTime::currentMSecsSinceEpoch();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(count < 20 ? 500 : 2000));
    return 1;
}

void Connection::endWait() {
    if (!wait_.seen)
        return;
    wait_.seen = false;
    if (auto &observer = waitObserver()) {
        wait_.inHandler = true;
        observer(WaitEvent::Ends);
        wait_.inHandler = false;
    }
}

void Connection::execScript(const QString &sql) {
    checkInjectedFailure(sql);
    finishOpenReads();
    char *err = nullptr;
    int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &err);
    endWait();
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::number(rc);
        sqlite3_free(err);
        throw DbError(msg, rc);
    }
}

qint64 Connection::lastInsertId() {
    return sqlite3_last_insert_rowid(handle());
}

int Connection::changes() {
    return sqlite3_changes(handle());
}

void Connection::begin() {
    if (depth_ == 0)
        execScript(QStringLiteral("BEGIN IMMEDIATE"));
    else
        execScript(QStringLiteral("SAVEPOINT sp%1").arg(depth_));
    ++depth_;
}

void Connection::commit() {
    if (depth_ <= 0)
        throw DbError(QStringLiteral("commit without a transaction"));
    if (depth_ > 1) {
        execScript(QStringLiteral("RELEASE sp%1").arg(depth_ - 1));
        for (auto &o : outcome_)
            if (o.depth == depth_)
                o.depth = depth_ - 1;
        --depth_;
        return;
    }
    execScript(QStringLiteral("COMMIT"));
    settle(true);
}

void Connection::rollback() {
    if (depth_ <= 0)
        return;
    if (depth_ > 1) {
        const QString sp = QStringLiteral("sp%1").arg(depth_ - 1);
        sqlite3_exec(handle_, ("ROLLBACK TO " + sp + "; RELEASE " + sp).toUtf8().constData(),
                     nullptr, nullptr, nullptr);
        std::vector<std::function<void(bool)>> undone;
        while (!outcome_.empty() && outcome_.back().depth == depth_) {
            undone.push_back(std::move(outcome_.back().callback));
            outcome_.pop_back();
        }
        --depth_;
        for (auto &cb : undone)
            cb(false);
        return;
    }
    if (handle_)
        sqlite3_exec(handle_, "ROLLBACK", nullptr, nullptr, nullptr);
    settle(false);
}

void Connection::settle(bool committed) {
    depth_ = 0;
    auto callbacks = std::move(outcome_);
    outcome_.clear();
    // Undo runs newest first, so later work is taken back before the work it built on.
    if (!committed)
        std::reverse(callbacks.begin(), callbacks.end());
    for (auto &o : callbacks)
        o.callback(committed);
}

void Connection::onOutcome(std::function<void(bool)> callback) {
    if (depth_ == 0) {
        callback(true);
        return;
    }
    outcome_.push_back({depth_, std::move(callback)});
}

void Connection::addOpenRead(const void *owner, std::function<void()> finish) {
    removeOpenRead(owner);
    openReads_.emplace_back(owner, std::move(finish));
}

void Connection::removeOpenRead(const void *owner) {
    std::erase_if(openReads_, [owner](const auto &r) { return r.first == owner; });
}

void Connection::finishOpenReads() {
    // A finished read removes itself; a busy one stays.
    const auto reads = openReads_;
    for (const auto &[owner, finish] : reads)
        finish();
}

sqlite3_stmt *Connection::prepare(const QString &sql) {
    // The engine's busy handler may not be re-entered: whatever the wait observer runs must
    // leave this connection alone.
    if (wait_.inHandler)
        throw DbError(QStringLiteral("等待其他工作站时不能访问数据库"), SQLITE_MISUSE);
    checkInjectedFailure(sql);
    sqlite3 *h = handle();
    const std::string key = sql.toStdString();
    auto range = cache_.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        if (!it->second.busy) {
            it->second.busy = true;
            return it->second.stmt;
        }
    }
    sqlite3_stmt *stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    int rc = sqlite3_prepare_v2(h, utf8.constData(), utf8.size(), &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        endWait();
        fail(h);
    }
    if (!stmt) // only blanks or a comment
        throw DbError(QStringLiteral("empty statement"));
    cache_.emplace(key, Cached{stmt, true});
    return stmt;
}

void Connection::release(sqlite3_stmt *stmt) {
    endWait();
    if (!stmt)
        return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    for (auto &[sql, c] : cache_) {
        if (c.stmt == stmt) {
            c.busy = false;
            return;
        }
    }
    sqlite3_finalize(stmt);
}

void Connection::checkInjectedFailure(const QString &sql) {
    if (trace_)
        trace_(sql);
    if (!failMarker_.isEmpty() && sql.contains(failMarker_, Qt::CaseInsensitive)) {
        failMarker_.clear();
        // Stands for the file failing under the statement (a disk or share error).
        throw DbError(QStringLiteral("injected failure"), SQLITE_IOERR);
    }
}

Connection &Connection::current() {
    if (!currentConnection)
        throw DbError(QStringLiteral("数据库未连接"));
    return *currentConnection;
}

Connection *Connection::currentOrNull() {
    return currentConnection;
}

void Connection::setCurrent(Connection *connection) {
    currentConnection = connection;
}

Transaction::Transaction(Connection &c) : conn(c) {
    conn.begin();
}

Transaction::~Transaction() {
    if (!done)
        conn.rollback();
}

void Transaction::commit() {
    conn.commit();
    done = true;
}

} // namespace db
