#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

// Backup, restore and clearing of the connected database, apart from their windows.

// "dp" + yyyymmdd + ".back" in the folder.
QString BackupFileName(const QString &folder, const QDate &day);
// A missing folder is created after asking "当前目录 … 不存在，是否创建！"; a folder that cannot
// be made shows "目录" + folder + failureTail. False when there is no folder to write to.
bool EnsureFolder(const QString &folder, const QString &failureTail);
// Writes a consistent, encrypted copy of the connected database to target; throws db::DbError.
void WriteBackup(const QString &target);

// The access codes of restore and stock zeroing: config.ini [config] RestoreCode and ZeroCode,
// with their documented defaults.
QString RestoreCode();
QString StockZeroCode();

// The tables a file must hold to be restored as this system's database.
const QStringList &SystemTables();

// One box of the data-clearing window and the statements it runs.
struct ClearGroup {
    const char *box;
    QString caption;
    QStringList statements;
};
// The sixteen boxes in the order their statements run.
const std::vector<ClearGroup> &ClearGroups();
// Runs the statements of the groups whose boxes are checked (by index of ClearGroups()) in one
// transaction; false (and nothing deleted) when one fails.
bool ClearData(const std::vector<size_t> &groups);
// Empties every document, payment and opening stock, in one transaction; master data, invoices,
// bills of materials, option lists, categories and accounts stay. step reports progress 2..12.
// Throws db::DbError.
void ZeroStock(const std::function<void(int)> &step = {});
