#include "core/StockMoves.h"

#include "core/UniqueNames.h"
#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

// Generated at build time from the tail of db/schema.sql.
extern const char *const kSchemaTailSql;

namespace stock {

namespace {

const QString movementTable = QStringLiteral("StockMove");
const QString movementColumns =
    QStringLiteral("F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, "
                   "F_Cost, F_Dir");
// Lines derived per statement of the fill: small enough for the bar to move every second or so.
constexpr qint64 linesPerStep = 100000;

struct TailObject {
    QString type;
    QString name;
};

// The objects the schema's tail creates, in its order.
const std::vector<TailObject> &tailObjects() {
    static const std::vector<TailObject> objects = [] {
        std::vector<TailObject> list;
        static const QRegularExpression create(
            QStringLiteral(R"(CREATE\s+(?:UNIQUE\s+)?(TABLE|INDEX|VIEW|TRIGGER)\s+IF\s+NOT\s+EXISTS\s+(\w+))"),
            QRegularExpression::CaseInsensitiveOption);
        auto it = create.globalMatch(QString::fromUtf8(kSchemaTailSql));
        while (it.hasNext()) {
            const auto m = it.next();
            list.push_back({m.captured(1).toLower(), m.captured(2)});
        }
        return list;
    }();
    return objects;
}

// What the file lacks of the tail, leaving out the name indexes its duplicate names keep out.
std::vector<TailObject> missingObjects(db::Connection &conn, const QStringList &blocked) {
    QStringList present;
    db::Statement q(QStringLiteral("SELECT name FROM sqlite_master"), conn);
    while (q.next())
        present << q.value(0).toString();
    std::vector<TailObject> missing;
    for (const TailObject &o : tailObjects())
        if (!present.contains(o.name, Qt::CaseInsensitive) &&
            !blocked.contains(o.name, Qt::CaseInsensitive))
            missing.push_back(o);
    return missing;
}

// The tail without the statements of the blocked indexes (an index statement holds no ';').
QString tailScript(const QStringList &blocked) {
    QString script = QString::fromUtf8(kSchemaTailSql);
    for (const QString &index : blocked)
        script.remove(QRegularExpression(
            QStringLiteral(R"(CREATE\s+UNIQUE\s+INDEX\s+IF\s+NOT\s+EXISTS\s+%1\b[^;]*;)")
                .arg(QRegularExpression::escape(index)),
            QRegularExpression::CaseInsensitiveOption));
    return script;
}

void fill(db::Connection &conn, const QString &tail,
          const std::function<void(int, int)> &progress) {
    // Rows go in faster without their index, which is built once at the end from sorted rows.
    QStringList indexes;
    {
        db::Statement q(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' "
                                       "AND tbl_name = :T AND sql IS NOT NULL"),
                        {{QStringLiteral("T"), movementTable}}, conn);
        while (q.next())
            indexes << q.value(0).toString();
    }
    for (const QString &index : indexes)
        conn.execScript(QStringLiteral("DROP INDEX %1").arg(index));
    db::exec(QStringLiteral("DELETE FROM StockMove"), {}, conn);

    const qint64 firstLine =
        db::scalar(QStringLiteral("SELECT min(F_ID) FROM depotD"), {}, conn).toLongLong();
    const qint64 lastLine =
        db::scalar(QStringLiteral("SELECT max(F_ID) FROM depotD"), {}, conn).toLongLong();
    const qint64 lineSteps = lastLine >= firstLine ? (lastLine - firstLine) / linesPerStep + 1 : 0;
    const int steps = int(lineSteps) + 2;
    int step = 0;
    auto advance = [&] {
        if (progress)
            progress(++step, steps);
    };

    db::exec(QStringLiteral("INSERT INTO StockMove (%1) SELECT %1 FROM StockMoveOfOpening")
                 .arg(movementColumns),
             {}, conn);
    advance();
    const QString lines =
        QStringLiteral("INSERT INTO StockMove (%1) SELECT %1 FROM StockMoveOfDocLines "
                       "WHERE F_LineId BETWEEN :First AND :Last")
            .arg(movementColumns);
    for (qint64 from = firstLine; lineSteps > 0 && from <= lastLine; from += linesPerStep) {
        db::exec(lines,
                 {{QStringLiteral("First"), from},
                  {QStringLiteral("Last"), std::min(lastLine, from + linesPerStep - 1)}},
                 conn);
        advance();
    }
    conn.execScript(tail); // the index again
    advance();
}

} // namespace

bool movementsNeedUpgrade(db::Connection &connection) {
    return !missingObjects(connection, uniquenames::blockedIndexes(connection)).empty();
}

void upgradeMovements(db::Connection &connection,
                      const std::function<void(int step, int steps)> &progress) {
    db::Transaction t(connection);
    // Looked at again under the write lock: another workstation may have done it meanwhile.
    const QStringList blocked = uniquenames::blockedIndexes(connection);
    const std::vector<TailObject> missing = missingObjects(connection, blocked);
    if (missing.empty())
        return;
    // The triggers keep the movements and the views say what they are: a file that lacks one
    // of them holds movements that no longer follow, or never followed, the documents.
    const bool refill = std::any_of(missing.begin(), missing.end(), [](const TailObject &o) {
        return o.type == QLatin1String("trigger") || o.type == QLatin1String("view") ||
               o.name.compare(movementTable, Qt::CaseInsensitive) == 0;
    });
    const QString tail = tailScript(blocked);
    connection.execScript(tail);
    if (refill)
        fill(connection, tail, progress);
    t.commit();
}

void registerMovementHook() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    db::Connection::addOpenHook(
        [](db::Connection &c) { c.execScript(QStringLiteral("PRAGMA recursive_triggers = ON")); });
}

} // namespace stock
