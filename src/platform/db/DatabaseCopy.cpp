#include "platform/db/DatabaseCopy.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <sqlcipher/sqlite3.h>

#include <QFile>
#include <QSet>
#include <QStringList>

namespace db {

namespace {

const QString kAttached = QStringLiteral("depot_copy");

} // namespace

void exportCopy(Connection &connection, const QString &target, const QString &password) {
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    // An empty file is a new database to the engine; the connection itself may not create one.
    {
        QFile empty(part);
        if (!empty.open(QIODevice::WriteOnly))
            throw DbError(QStringLiteral("无法写入备份文件：%1").arg(target));
    }
    exec(QStringLiteral("ATTACH DATABASE :file AS depot_copy KEY :key"),
         {{"file", part}, {"key", password}}, connection);
    try {
        // The same page size as every database of the system, so the copy opens like one.
        connection.execScript(QStringLiteral("PRAGMA depot_copy.cipher_page_size = 4096"));
        // The database is only read, in one read transaction that sees it whole, and the copy
        // written: a write transaction would lock the database at its commit, and wait for every
        // other workstation's read to end.
        const bool own = !connection.inTransaction();
        if (own)
            connection.execScript(QStringLiteral("BEGIN DEFERRED"));
        try {
            scalar(QStringLiteral("SELECT sqlcipher_export('depot_copy')"), {}, connection);
            const QVariant version =
                scalar(QStringLiteral("PRAGMA main.user_version"), {}, connection);
            connection.execScript(
                QStringLiteral("PRAGMA depot_copy.user_version = %1").arg(version.toLongLong()));
            if (own)
                connection.execScript(QStringLiteral("COMMIT"));
        } catch (const DbError &) {
            if (own && !sqlite3_get_autocommit(connection.handle()))
                connection.execScript(QStringLiteral("ROLLBACK"));
            throw;
        }
    } catch (const DbError &) {
        connection.execScript(QStringLiteral("DETACH DATABASE ") + kAttached);
        QFile::remove(part);
        throw;
    }
    connection.execScript(QStringLiteral("DETACH DATABASE ") + kAttached);
    QFile::remove(target);
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw DbError(QStringLiteral("无法写入备份文件：%1").arg(target));
    }
}

bool holdsTables(const QString &file, const QString &password, const QStringList &tables) {
    try {
        Connection c;
        c.open(file, password);
        QSet<QString> present;
        Statement st(QStringLiteral("select lower(name) from sqlite_master where type = 'table'"),
                     c);
        while (st.next())
            present.insert(st.value(0).toString());
        for (const QString &t : tables)
            if (!present.contains(t.toLower()))
                return false;
        return scalar(QStringLiteral("PRAGMA quick_check"), {}, c).toString() ==
               QLatin1String("ok");
    } catch (const DbError &) {
        return false;
    }
}

void importCopy(Connection &connection, const QString &source, const QString &password) {
    Connection from;
    from.open(source, password);
    sqlite3 *dest = connection.handle();
    sqlite3_backup *copy = sqlite3_backup_init(dest, "main", from.handle(), "main");
    if (!copy)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(dest)), sqlite3_errcode(dest));
    const int rc = sqlite3_backup_step(copy, -1);
    sqlite3_backup_finish(copy);
    if (rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errstr(rc)), rc);
}

} // namespace db
