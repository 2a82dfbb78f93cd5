#pragma once

#include <QString>

namespace db {
class DbError;
}

// What a clerk is told when the database refused a change: the cause, not always the
// connection. Another workstation keeping the file locked, an amount out of range and a rule of
// the schema each say so; empty for anything else.
QString failureCause(const db::DbError &error);

// A save's or a delete's failure: its cause; "保存失败，请检测数据库连接！" only when the file or
// the connection failed; otherwise the engine's own words after "保存失败：".
QString saveFailureText(const db::DbError &error);

// A failure of a service with a fixed message of its own: its cause, or that message.
QString failureText(const db::DbError &error, const QString &fixedMessage);
