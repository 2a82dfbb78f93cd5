/*
 * Wraps one prepared SQLite statement: the constructor gets it from the connection, bind() fills
 * its parameters by name, step() moves it forward and the destructor gives it back, so the
 * connection has to live at least as long. exec(), scalar() and next() all work through step(),
 * which keeps hasRow current; value() is meaningful only while hasRow is true. SQLite errors in
 * binding and stepping are thrown as DbError.
 */
#include "platform/db/Statement.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDateTime>

namespace db {

namespace {

void bindValue(sqlite3 *h, sqlite3_stmt *stmt, int index, const QVariant &v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            // The local array is gone when the case ends, so SQLITE_TRANSIENT is needed to make
            // SQLite copy the bytes; the text cases below depend on it too.
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        // Dates are bound as text with the year first, so that comparing them as text in SQL
        // follows the calendar.
        case QMetaType::QDate: {
            const QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDateTime: {
            const QByteArray t =
                v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(h)), rc);
}

} // namespace

Statement::Statement(const QString &sql, Connection &c) : conn(c), text(sql) {
    stmt = conn.prepare(sql);
}

// Delegating matters: once the first constructor has finished, the destructor runs even when
// bind() throws, and the prepared statement is still released.
Statement::Statement(const QString &sql, const Params &params, Connection &c) : Statement(sql, c) {
    bind(params);
}

Statement::~Statement() {
    conn.release(stmt);
}

Statement &Statement::bind(const QString &name, const QVariant &value) {
    QString key = name.startsWith(':') ? name.mid(1) : name;
    const int n = sqlite3_bind_parameter_count(stmt);
    bool found = false;
    // The loop goes on after a match, because :Id and @Id are separate parameters to SQLite and
    // one call is to fill both. Plain ? markers have no name and are passed over.
    for (int i = 1; i <= n; ++i) {
        const char *pn = sqlite3_bind_parameter_name(stmt, i);
        if (!pn)
            continue;
        // Parameter markers may be written :Name, @Name or $Name.
        const QString p = QString::fromUtf8(pn + 1);
        if (p.compare(key, Qt::CaseInsensitive) == 0) {
            bindValue(conn.handle(), stmt, i, value);
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("unknown parameter %1 in: %2").arg(name, text));
    return *this;
}

Statement &Statement::bind(const Params &params) {
    // A name the statement lacks throws, but a parameter missing from params goes unnoticed and is
    // read as NULL by SQLite.
    for (const auto &[name, value] : params)
        bind(name, value);
    return *this;
}

void Statement::step() {
    // Done once, ahead of the first step of a statement that writes; started keeps later steps
    // from repeating it.
    if (!started && !sqlite3_stmt_readonly(stmt))
        conn.finishOpenReads();
    const int rc = sqlite3_step(stmt);
    started = true;
    if (rc == SQLITE_ROW) {
        hasRow = true;
    } else if (rc == SQLITE_DONE) {
        hasRow = false;
    } else {
        hasRow = false;
        // Copied before the reset, since a later call on the connection may replace SQLite's
        // message.
        const QString msg = QString::fromUtf8(sqlite3_errmsg(conn.handle()));
        sqlite3_reset(stmt);
        throw DbError(msg, rc);
    }
}

// Steps to the end even when rows come back, so the statement runs to completion. The count is
// SQLite's for the latest INSERT, UPDATE or DELETE on the connection, so after any other kind of
// statement it still shows an earlier one.
int Statement::exec() {
    do {
        step();
    } while (hasRow);
    return sqlite3_changes(conn.handle());
}

// The result is null both when there is no row and when the first column is NULL.
QVariant Statement::scalar() {
    step();
    return hasRow ? value(0) : QVariant();
}

// Stop at the first false: sqlite3_step() on a finished statement starts the query over.
bool Statement::next() {
    step();
    return hasRow;
}

// Goes by the storage class of this cell, not the column's declared type, so the kind may differ
// from row to row. Texts and blobs are copied, because SQLite's pointers do not outlast the next
// step.
QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, column));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, column)),
                              sqlite3_column_bytes(stmt, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, column)),
                                   sqlite3_column_bytes(stmt, column)));
    default:
        return QVariant();
    }
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt);
}

QString Statement::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(stmt, column));
}

// SQLite gives no type for an expression such as count(*); the empty result tells
// StatementReader::describe() to leave the column untyped.
QString Statement::declaredType(int column) const {
    const char *t = sqlite3_column_decltype(stmt, column);
    return t ? QString::fromUtf8(t) : QString();
}

int exec(const QString &sql, const Params &params, Connection &c) {
    Statement s(sql, params, c);
    return s.exec();
}

QVariant scalar(const QString &sql, const Params &params, Connection &c) {
    Statement s(sql, params, c);
    return s.scalar();
}

} // namespace db
