/*
 * Turns a database error into the text a clerk reads. failureCause words the causes a clerk can
 * act on, and the other two functions supply a text of their own when it returns an empty string.
 */
#include "core/SaveFailure.h"

#include "platform/db/Connection.h"

QString failureCause(const db::DbError &error) {
    switch (error.cause()) {
    case db::DbError::Cause::Busy:
        return QStringLiteral("其他工作站正在写入，请稍后重试");
    case db::DbError::Cause::OutOfRange:
        return QStringLiteral("金额超出允许的范围");
    case db::DbError::Cause::Constraint:
        return QStringLiteral("保存失败，数据不符合约束：") + error.message();
    // These stay without a text here, so each caller chooses its own fallback.
    case db::DbError::Cause::Connection:
    case db::DbError::Cause::Other:
        break;
    }
    return QString();
}

QString saveFailureText(const db::DbError &error) {
    if (const QString cause = failureCause(error); !cause.isEmpty())
        return cause;
    if (error.cause() == db::DbError::Cause::Connection)
        return QStringLiteral("保存失败，请检测数据库连接！");
    return QStringLiteral("保存失败：") + error.message();
}

QString failureText(const db::DbError &error, const QString &fixedMessage) {
    const QString cause = failureCause(error);
    return cause.isEmpty() ? fixedMessage : cause;
}
