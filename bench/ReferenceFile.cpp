/*
 * Strips a copied database back to a state without stock movements, for measurements that need one
 * to compare with. The work is one SQL script: drops for the triggers and views that the copy's
 * own catalogue lists, drops for the fixed list of indexes, then the movement table, the older
 * indexes and a vacuum. The script runs on the copy, so the source file is only read.
 */
#include "ReferenceFile.h"
#include "Generate.h"

#include "platform/db/Connection.h"
#include "platform/db/Statement.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace bench {

QStringList indexesSinceMovements() {
    // The names of today's schema and those they replaced, which a file may still hold.
    return {"ix_DepotM_code_kind_date",      "ix_DepotM_code_flag",
            "ix_DepotM_code_makedate",       "ix_DepotM_flag_client_money",
            "ix_DepotM_flag_code_header",    "ix_DepotM_flag_emp_code",
            "ix_KPdepotD_code_line",         "ix_KPdepotM_flag_client_dated",
            "ix_StockMove_sums",             "ix_StockMove_goods_doc",
            "ix_T_depot_code",               "ix_cashPayD_code_line",
            "ix_cashPayM_account_money",     "ix_cashPayM_flag_client_dated",
            "ix_cashPayM_flag_client_money", "ix_cashPayM_makedate_code",
            "ix_cashPayM_outaccount_money",  "ix_ddDepotM_flag_code",
            "ix_depotD_code_lines",          "ix_depotD_code_goods",
            "ix_depotD_code_money",          "ix_depotD_code_source",
            "ix_depotD_cost_anomaly",        "ix_depotD_goodname",
            "ix_depotD_products",            "ix_depotD_texts",
            "ix_depotD_goods",               "ix_t_Account_code",
            "ix_t_client_code",              "ix_t_employee_code",
            "ix_t_goods_code"};
}

QString referenceFile(const QString &file) {
    // The name does not depend on the file's own, so a directory holds one reference:
    // /data/a/bench.db gives /data/a/without-movements.db.
    const QString reference = QFileInfo(file).absolutePath() + "/without-movements.db";
    makeOnce(reference, [&](const QString &building) {
        std::fprintf(stderr, "making %s ...\n", qPrintable(reference));
        // QFile::copy does not overwrite: it also returns false where the target exists, and the
        // throw then ends the making.
        if (!QFile::copy(file, building))
            throw db::DbError(QStringLiteral("cannot copy %1").arg(file));
        db::Connection c;
        c.open(building, db::defaultPassword());
        QStringList drops;
        // The catalogue's type doubles as the keyword of the DROP. The escape makes the underscore
        // literal, so the pattern asks for names beginning with tr_ that contain stock.
        db::Statement q(QStringLiteral("select type, name from sqlite_master where type = "
                                       "'trigger' and name like 'tr\\_%stock%' escape '\\' or "
                                       "type = 'view' and name like 'StockMove%' or type = "
                                       "'view' and name = 'StockReading'"),
                        c);
        // Read to its end before the script runs, since SQLite refuses VACUUM while a statement is
        // still in progress.
        while (q.next())
            drops << QStringLiteral("DROP %1 IF EXISTS %2;")
                         .arg(q.value(0).toString().toUpper(), q.value(1).toString());
        for (const QString &index : indexesSinceMovements())
            drops << QStringLiteral("DROP INDEX IF EXISTS %1;").arg(index);
        // The three indexes the schema had before the movements, which later ones replaced.
        drops << QStringLiteral("DROP TABLE IF EXISTS StockMove;")
              << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_depotD_code ON depotD(F_Code);")
              << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_depotD_good ON depotD(F_GoodCode, "
                                "F_Code, F_flag, F_Amount, F_TotalPrice, F_CBprice);")
              << QStringLiteral("CREATE INDEX IF NOT EXISTS ix_cashPayM_outaccount ON "
                                "cashPayM(F_OutAccount);")
              << QStringLiteral("VACUUM;");
        // VACUUM stays last: drops only put pages on the free list, and the file shrinks when it
        // is rebuilt.
        c.execScript(drops.join('\n'));
    });
    return reference;
}

} // namespace bench
