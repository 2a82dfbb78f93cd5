#pragma once

#include "platform/db/Connection.h"

#include <QStringList>
#include <QVariant>

namespace db {

// One statement with named parameters (":Name", matched without regard to case). Values come
// back as QVariant: null, qlonglong, double, QString or QByteArray.
class Statement {
public:
    explicit Statement(const QString &sql, Connection &c = Connection::current());
    Statement(const QString &sql, const Params &params, Connection &c = Connection::current());
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    Statement &bind(const QString &name, const QVariant &value);
    Statement &bind(const Params &params);

    // Runs to completion; the number of rows changed.
    int exec();
    // First column of the first row; a null QVariant when there is no row.
    QVariant scalar();

    // Row by row: next() steps, value() reads the current row.
    bool next();
    QVariant value(int column) const;
    int columnCount() const;
    QString columnName(int column) const;
    // The declared type of a result column ("" for an expression).
    QString declaredType(int column) const;
    // The engine's statement, for readers that take the values in their storage classes.
    sqlite3_stmt *handle() const { return stmt; }

private:
    void step();

    Connection &conn;
    QString text;
    sqlite3_stmt *stmt = nullptr;
    bool started = false;
    bool hasRow = false;
};

// Shortcuts for the common one-liners.
int exec(const QString &sql, const Params &params = {}, Connection &c = Connection::current());
QVariant scalar(const QString &sql, const Params &params = {},
                Connection &c = Connection::current());

} // namespace db
