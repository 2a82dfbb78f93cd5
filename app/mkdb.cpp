// depot-mkdb [--if-missing] <sqlFolder> <dbFile>: builds the encrypted database file from
// schema.sql and seed/*.sql.
#include "platform/db/Connection.h"
#include "platform/db/DbBuilder.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    // removeAll drops the flag wherever it stands and however often, so the size test below sees
    // only the two paths.
    const bool ifMissing = args.removeAll(QStringLiteral("--if-missing")) > 0;
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: depot-mkdb [--if-missing] <sqlFolder> <dbFile>\n");
        return 2;
    }
    // A file already there counts as success, so a repeated build step simply goes on; without the
    // flag the build is attempted in any case.
    if (ifMissing && QFileInfo::exists(args[1]))
        return 0;
    try {
        db::buildDatabase(args[0], args[1], db::defaultPassword(), !ifMissing);
    } catch (const db::DbError &e) {
        std::fprintf(stderr, "depot-mkdb: %s\n", e.what());
        return 1;
    }
    std::printf("depot-mkdb: built %s\n", qPrintable(args[1]));
    return 0;
}
