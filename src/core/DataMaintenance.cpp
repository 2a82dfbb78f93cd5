/*
 * Helpers for backing up, restoring and emptying the database. The backup side builds a dated file
 * name, makes sure its folder exists and writes a copy. The clearing side runs fixed lists of SQL
 * statements, each list in one transaction on the shared connection of dmData, so a run is
 * committed whole or not at all.
 */
#include "core/DataMaintenance.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/Statement.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/Services.h"

#include <QDir>
#include <QFileInfo>

// The name depends on the day alone, so two backups into one folder on the same day share it:
// folder "D:/bak" on 5 March 2024 gives "D:/bak/dp20240305.back".
QString BackupFileName(const QString &folder, const QDate &day) {
    QString f = QDir::fromNativeSeparators(folder);
    if (!f.endsWith('/'))
        f += '/';
    return f + QStringLiteral("dp") + day.toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral(".back");
}

// Any answer but 1 returns false without a further message; failureTail is shown only when
// creating fails. An empty folder is asked about too, but then takes the failure path. mkpath also
// creates missing parent folders.
bool EnsureFolder(const QString &folder, const QString &failureTail) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return true;
    if (ui::ShowMess(QStringLiteral("当前目录") + folder + QStringLiteral(" 不存在，是否创建！"),
                     ui::mkQuestion) != 1)
        return false;
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        ui::ShowMess(QStringLiteral("目录") + folder + failureTail, ui::mkError);
        return false;
    }
    return true;
}

void WriteBackup(const QString &target) {
    db::exportCopy(dmData->ADOcnn(), target, db::defaultPassword());
}

namespace {

// A missing ini file, a missing entry and an entry of blanks all lead to the fallback.
QString accessCode(const QString &key, const QString &fallback) {
    const ui::IniFile *ini = session().ConfigIni;
    const QString code = ini ? ini->readString(QStringLiteral("config"), key).trimmed() : QString();
    return code.isEmpty() ? fallback : code;
}

} // namespace

QString RestoreCode() {
    return accessCode(QStringLiteral("RestoreCode"), QStringLiteral("592836"));
}

QString StockZeroCode() {
    return accessCode(QStringLiteral("ZeroCode"), QStringLiteral("374625"));
}

const QStringList &SystemTables() {
    static const QStringList tables{"SysInfo",   "KeyValue",  "OperList", "PartList", "PartLimit",
                                    "Limits",    "cfg_Grid",  "t_goods",  "t_client", "T_depot",
                                    "t_Account", "t_begDept", "DepotM",   "depotD",   "ddDepotM",
                                    "ddDepotD",  "KPdepotM",  "KPdepotD", "cashPayM", "cashPayD"};
    return tables;
}

// ClearData picks groups by their index here, so inserting or moving an entry changes what an
// index clears. Headers are chosen by F_flag but lines by the prefix of F_code, and the two
// conditions of a group must cover the same documents. CheckBox1 leaves out what CheckBox3 and
// CheckBox6 delete: a header with F_flag 10 goes with CheckBox3, together with the DBD and PDD
// lines.
const std::vector<ClearGroup> &ClearGroups() {
    static const std::vector<ClearGroup> groups{
        {"CheckBox1",
         QStringLiteral("库存出入库单"),
         {"delete from depotM where ((F_flag <> 10)and(F_flag <>11) and(F_flag <> 12)and"
          "(F_flag <>13))",
          "delete from depotD where (not(F_code Like 'DBD%')and not(F_code like 'PDD%')and "
          "not(F_code like 'ZZD%') and not(F_code like 'CXD%')) "}},
        {"CheckBox2",
         QStringLiteral("现金收付款"),
         {"delete from cashPayM where (F_flag = 1 or F_flag = -1)",
          "delete from cashPayD where (F_code like 'SKD%' or F_code like 'FKD%')"}},
        {"CheckBox3",
         QStringLiteral("盘点和调拨"),
         {"delete from depotM where ((F_flag = 10)Or(F_flag =11))",
          "delete from depotD where ((F_code Like 'DBD%')Or (F_code like 'PDD%')) "}},
        {"CheckBox4",
         QStringLiteral("其他收付款"),
         {"delete from cashPayM where (F_flag <> 1 and F_flag <> -1)",
          "delete from cashPayD where not (F_code like 'SKD%' or F_code like 'FKD%')"}},
        {"CheckBox5", QStringLiteral("库存订单"), {"delete from dddepotM", "delete from dddepotD"}},
        {"CheckBox6",
         QStringLiteral("组装和拆卸"),
         {"delete from depotM where ((F_flag = 12)Or(F_flag =13))",
          "delete from depotD where ((F_code Like 'ZZD%')Or (F_code like 'CXD%')) "}},
        {"CheckBox7",
         QStringLiteral("产品BOM模版"),
         {"delete from t_GD", "delete from t_GDdetail"}},
        {"CheckBox8", QStringLiteral("开票管理"), {"delete from KPdepotD", "delete from KPdepotM"}},
        {"CheckBox11", QStringLiteral("员工档案"), {"delete from t_employee"}},
        {"CheckBox12",
         QStringLiteral("供应商档案"),
         {"delete from t_client where F_operFlag = 0 "}},
        {"CheckBox13", QStringLiteral("客户资料"), {"delete from t_client where F_operFlag <> 0 "}},
        {"CheckBox14",
         QStringLiteral("货品资料"),
         {"delete from t_goods", "delete from t_begDept"}},
        {"CheckBox15", QStringLiteral("选项..."), {"delete from t_code"}},
        {"CheckBox16", QStringLiteral("货品类型"), {"delete from t_treecode"}},
        {"CheckBox17", QStringLiteral("帐户资料"), {"delete from t_account"}},
        {"CheckBox18", QStringLiteral("仓库资料"), {"delete from t_depot"}},
    };
    return groups;
}

// The chosen groups share one transaction, so an error in the last leaves the earlier ones
// uncommitted too. An empty list succeeds without deleting. Only database errors become false; an
// index out of range throws std::out_of_range from at() to the caller.
bool ClearData(const std::vector<size_t> &groups) {
    try {
        db::Connection &c = dmData->ADOcnn();
        db::Transaction t(c);
        for (size_t g : groups)
            for (const QString &statement : ClearGroups().at(g).statements)
                db::exec(statement, {}, c);
        t.commit();
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}

// Unlike ClearData it lets database errors reach the caller. Opening stock is cleared in both
// places that hold it, the T_BegDept rows and t_goods.F_begAmount.
void ZeroStock(const std::function<void(int)> &step) {
    // The statements and the progress position reached after each.
    static const std::vector<std::pair<QString, int>> statements{
        {"delete from T_BegDept", 2}, {"delete from ddDepotM", 3},
        {"delete from ddDepotD", 5},  {"delete from depotM", 6},
        {"delete from depotD", 8},    {"delete from cashPayM", 9},
        {"delete from cashPayD", 11}, {"update t_goods set F_begAmount = 0 ", 12},
    };
    db::Connection &c = dmData->ADOcnn();
    db::Transaction t(c);
    for (const auto &[sql, position] : statements) {
        db::exec(sql, {}, c);
        // Called while the transaction is still open: position 12 is reported before the commit,
        // so it does not yet mean that the changes are stored.
        if (step)
            step(position);
    }
    t.commit();
}
