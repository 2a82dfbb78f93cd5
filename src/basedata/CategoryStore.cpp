/*
 * Keeps the category tree in t_treecode and the copies of category paths stored in goods, document
 * and bill tables. Adding and renaming check the name and write inside one transaction, so the
 * check still holds when the row is written. A rename carries the new path into every listed
 * column before it updates the category's own row. Listeners are told of a tree change only after
 * the write has succeeded.
 */
#include "basedata/CategoryStore.h"

#include "basedata/CategoryFilter.h"
#include "core/DataModule.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

namespace category {

namespace {

// Every table and column that stores a category path, in the order they are rewritten.
const std::pair<const char *, const char *> PathColumns[] = {
    {"t_goods", "F_type"}, {"depotD", "F_type"},     {"ddDepotD", "F_type"},
    {"t_GD", "F_type"},    {"t_GDdetail", "F_type"}, {"t_treecode", "F_likeCode"},
};

// Swaps the leading path and keeps the rest: from \\A to \\X, the row \\A\B keeps its text from
// character 4 on and becomes \\X\B, while \\AB is not matched. The old path must be neither empty
// nor the root, for which categoryCondition gives no condition and binds no OldPath.
void rewritePaths(const char *table, const char *column, const QString &oldPath,
                  const QString &newPath) {
    db::Params params{{"NewPath", newPath}};
    const QString where =
        categoryCondition(QString::fromLatin1(column), oldPath, params, QStringLiteral("OldPath"));
    db::exec(QStringLiteral("update %1 set %2 = :NewPath || substr(%2, length(:OldPath) + 1) "
                            "where %3")
                 .arg(QString::fromLatin1(table), QString::fromLatin1(column), where),
             params);
}

// Why a category cannot take the name at the path; empty when it can.
QString refusalOf(const QString &code, const QString &name, const QString &path,
                  const QString &flag) {
    // The backslash separates levels, so a name holding one would read as two categories.
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("类别名称不能包含“\\”，请重新输入！");
    // Comparing whole paths allows the same name under different parents. The category's own code
    // is left out, so it does not clash with itself.
    if (!db::scalar(QStringLiteral("select 1 from t_treecode where F_flag = :Flag and "
                                   "F_likecode = :Path and F_code <> :Code"),
                    {{"Flag", flag}, {"Path", path}, {"Code", code}})
             .isNull())
        return QStringLiteral("同级类别中已有此名称，请重新输入！");
    return QString();
}

} // namespace

QString childPath(const QString &parentPath, const QString &name) {
    QString path = parentPath + '\\' + name;
    return path.replace(QStringLiteral("\\\\\\"), QStringLiteral("\\\\"));
}

bool insertRow(const QString &code, const QString &name, const QString &path, const QString &flag) {
    QString refusal;
    {
        // The inner block ends the transaction before the message box opens, so it is not held
        // while the user reads the refusal.
        db::Transaction transaction;
        refusal = refusalOf(code, name, path, flag);
        if (refusal.isEmpty()) {
            db::exec(QStringLiteral("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
                                    "values(:Code, :Name, :Path, :Flag)"),
                     {{"Code", code}, {"Name", name}, {"Path", path}, {"Flag", flag}});
            transaction.commit();
        }
    }
    if (refusal.isEmpty()) {
        dmData->NotifyTreeChanged(flag);
        return true;
    }
    ui::ShowMess(refusal, ui::mkInformation);
    return false;
}

bool rename(const QString &code, const QString &flag, const QString &newName,
            const QString &oldPath, const QString &newPath) {
    bool cascadeDone = false;
    QString refusal;
    try {
        db::Transaction transaction;
        refusal = refusalOf(code, newName, newPath, flag);
        if (refusal.isEmpty()) {
            for (const auto &[table, column] : PathColumns)
                rewritePaths(table, column, oldPath, newPath);
            cascadeDone = true;
            db::exec(QStringLiteral("update t_treecode set F_name = :Name, F_likeCode = :Path "
                                    "where F_code = :Code and F_flag = :Flag"),
                     {{"Name", newName}, {"Path", newPath}, {"Code", code}, {"Flag", flag}});
            transaction.commit();
            dmData->NotifyTreeChanged(flag);
            return true;
        }
    } catch (const db::DbError &) {
        // The flag tells whether the failure came after all paths were rewritten, and picks the
        // message accordingly.
        ui::ShowMess(cascadeDone ? QStringLiteral("数据连接失败，请与作者联系... ")
                                 : QStringLiteral("操作失败，请检查数据连接... "),
                     ui::mkError);
        return false;
    }
    ui::ShowMess(refusal, ui::mkInformation);
    return false;
}

// Relies on a child's code beginning with its parent's: removing 01 also takes 0101 and 010203.
// The statement deletes tree rows only and does not clear paths stored in goods or documents.
bool removeWithChildren(const QString &code, const QString &flag) {
    const bool removed = dmData->ExecSql(
        QStringLiteral("delete from t_treecode where F_code like :Prefix and F_flag = :Flag"),
        {{"Prefix", code + '%'}, {"Flag", flag}});
    if (removed)
        dmData->NotifyTreeChanged(flag);
    return removed;
}

} // namespace category
