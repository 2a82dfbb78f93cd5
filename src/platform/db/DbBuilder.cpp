/*
 * Builds a new encrypted database by running the schema and then the seed scripts in one
 * transaction on a temporary file beside the target. A password-hashing SQL function is registered
 * on that connection before any script runs, since scripts may call it. The inner block ends
 * before the rename, so the connection is closed by the time the file takes its final name.
 */
#include "platform/db/DbBuilder.h"

#include "platform/db/Connection.h"
#include "platform/db/Password.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace db {

namespace {

void hashFunction(sqlite3_context *ctx, int, sqlite3_value **argv) {
    const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QString hash = HashPassword(QString::fromUtf8(text ? text : ""));
    const QByteArray h = hash.toLatin1();
    // SQLITE_TRANSIENT makes the engine copy the text, as h is gone once this function returns.
    sqlite3_result_text(ctx, h.constData(), int(h.size()), SQLITE_TRANSIENT);
}

QString readText(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(f.readAll());
}

} // namespace

void buildDatabase(const QString &sqlFolder, const QString &file, const QString &password,
                   bool overwrite) {
    if (QFileInfo::exists(file)) {
        if (!overwrite)
            throw DbError(QStringLiteral("%1 exists").arg(file));
        QFile::remove(file);
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QString tmp = file + ".building";
    // Clears what an interrupted build may have left, so the scripts start from an empty database.
    QFile::remove(tmp);
    {
        Connection c;
        c.open(tmp, password, true);
        sqlite3_create_function(c.handle(), "depot_hash_password", 1, SQLITE_UTF8, nullptr,
                                hashFunction, nullptr, nullptr);
        Transaction t(c);
        c.execScript(readText(sqlFolder + "/schema.sql"));
        const QDir seed(sqlFolder + "/seed");
        // Names are compared as text, so 10_a.sql would run before 2_a.sql.
        for (const QString &name : seed.entryList({"*.sql"}, QDir::Files, QDir::Name))
            c.execScript(readText(seed.filePath(name)));
        t.commit();
    }
    // Only a complete file takes the name, so a failed build leaves nothing half made.
    if (!QFile::rename(tmp, file))
        throw DbError(QStringLiteral("cannot create %1").arg(file));
}

// The environment variable wins over the path compiled in.
QString sourceSqlFolder() {
    const QByteArray env = qgetenv("DEPOT_SOURCE_DIR");
    if (!env.isEmpty())
        return QString::fromUtf8(env) + "/db";
#ifdef DEPOT_SOURCE_DIR
    return QStringLiteral(DEPOT_SOURCE_DIR) + "/db";
#else
    return QStringLiteral("db");
#endif
}

} // namespace db
