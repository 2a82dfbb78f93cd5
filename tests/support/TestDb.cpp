#include "TestDb.h"

#include "platform/db/DbBuilder.h"
#include "platform/db/Statement.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Building runs the whole schema and seed (with a password hash); do it once per test process
// and copy the file for each test.
QString templateDatabase() {
    static QTemporaryDir holder;
    static QString file;
    if (file.isEmpty()) {
        file = holder.path() + "/template.db";
        db::buildDatabase(QStringLiteral(DEPOT_SOURCE_DIR) + "/db", file, db::defaultPassword(),
                          true);
    }
    return file;
}

} // namespace

ui::ScriptedServices &fallbackPrompts() {
    static ui::ScriptedServices fallback;
    return fallback;
}

void installScriptedServices(ui::ScriptedServices &s) {
    s.onUnexpected = [](const QString &what) { ADD_FAILURE() << what.toStdString(); };
    // No message, question or picker may stop other workstations' saves: none opens while the
    // program's connection holds a write transaction.
    s.promptGuard = [] {
        const db::Connection *c = db::Connection::currentOrNull();
        return c && c->inTransaction() ? QStringLiteral("a write transaction is open") : QString();
    };
    ui::setServices(&s);
}

void DbTest::SetUp() {
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QFile::copy(templateDatabase(), dbFile()));
    QFile::setPermissions(dbFile(), QFile::ReadOwner | QFile::WriteOwner);
    conn = std::make_unique<db::Connection>();
    conn->open(dbFile(), db::defaultPassword());
    db::Connection::setCurrent(conn.get());
    installScriptedServices(prompts);
}

void DbTest::TearDown() {
    EXPECT_FALSE(prompts.pendingAnswers()) << "answers queued but never asked for";
    installScriptedServices(fallbackPrompts());
    db::Connection::setCurrent(nullptr);
    conn.reset();
}

QByteArray readFile(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList column(const QString &sql, int index) {
    QStringList out;
    db::Statement q(sql);
    while (q.next())
        out << q.value(index).toString();
    return out;
}

bool DbTest::installTemplates(const QStringList &names) const {
    QDir().mkpath(dataFolder() + "Qr");
    for (const QString &name : names) {
        const QString file = "/Qr/" + name + ".fr3";
        if (!QFile::copy(QString(DEPOT_SOURCE_DIR) + file, dir.path() + file))
            return false;
    }
    return true;
}
