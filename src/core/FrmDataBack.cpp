/*
 * Saves the backup settings, writes a backup into the chosen folder and restores the database from
 * a backup file. A restore passes its tests in a fixed order: the restore code, the choice of a
 * file, the checks on that file and the operator's consent; after these the present data is copied
 * aside and the import starts. Database errors of the copying steps are caught here, and causeOf()
 * sorts them so that the message can tell a busy database from a damaged file.
 */
#include "core/FrmDataBack.h"

#include "core/DataMaintenance.h"
#include "core/DataModule.h"
#include "core/StockMoves.h"
#include "core/DlgSelectPath.h"
#include "core/RadioGroup.h"
#include "core/Session.h"
#include "platform/db/DatabaseCopy.h"
#include "platform/db/Statement.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

QPointer<TFrmDataBack> FrmDataBack;

namespace {

// Also put back by btnRestoreClick(), which shows another title while it works.
const QString kCaption = QStringLiteral("系统备份及恢复");

// The hourglass while the database is copied.
struct BusyCursor {
    // Placed inside a try block, the object is destroyed before the catch clause runs, so the
    // normal cursor is back when an error message opens.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};

const QString kDamagedBackup = QStringLiteral("备份文件已损坏或不是本系统的备份");
const QString kInUse = QStringLiteral("数据库正在被使用！请确定已关闭其它使用该数据库程序！");

// Why the engine refused: another workstation holds the file, or the backup read is damaged.
enum class Cause { InUse, Damaged, Other };

Cause causeOf(const db::DbError &e) {
    // SQLite keeps the primary result code in the low byte of an extended one.
    // SQLITE_BUSY_SNAPSHOT, 517, becomes 5 and counts as InUse like plain SQLITE_BUSY.
    switch (e.code() & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return Cause::InUse;
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return Cause::Damaged;
    default:
        return Cause::Other;
    }
}

} // namespace

TFrmDataBack::TFrmDataBack(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("FrmDataBack");
    setWindowTitle(kCaption);
    edtBackPath = new QLineEdit(this);
    edtBackPath->setObjectName("edtBackPath");
    btnSelectPath = new QToolButton(this);
    btnSelectPath->setObjectName("btnSelectPath");
    btnSelectPath->setText(QStringLiteral("..."));
    // The index of an item is the stored mode, so the order must stay as it is: 0 no backup, 1 at
    // each start, 2 on Mondays, 3 on the first of the month. Reordering would change the meaning
    // of saved settings.
    rgAutoBackup =
        new TRadioGroup("rgAutoBackup", QStringLiteral("自动备份"),
                        {QStringLiteral("不备份"), QStringLiteral("每次系统启动备份"),
                         QStringLiteral("每周星期一备份"), QStringLiteral("每月一号备份")},
                        this);
    btnOk = namedButton("btnOk", QStringLiteral("确定"));
    btnBackup = namedButton("btnBackup", QStringLiteral("备份"));
    btnRestore = namedButton("btnRestore", QStringLiteral("恢复"));
    btnClose = namedButton("btnClose", QStringLiteral("关闭"));
    connect(btnSelectPath, &QToolButton::clicked, this, &TFrmDataBack::btnSelectPathClick);
    connect(btnOk, &QPushButton::clicked, this, &TFrmDataBack::btnOkClick);
    connect(btnBackup, &QPushButton::clicked, this, &TFrmDataBack::btnBackupClick);
    connect(btnRestore, &QPushButton::clicked, this, &TFrmDataBack::btnRestoreClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *lay = new QVBoxLayout(this);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("备份路径："), this));
    pathRow->addWidget(edtBackPath, 1);
    pathRow->addWidget(btnSelectPath);
    lay->addLayout(pathRow);
    lay->addWidget(new QLabel(QStringLiteral("注意：路径指的是数据库所在机器上的目录"), this));
    lay->addWidget(rgAutoBackup);
    lay->addLayout(buttonRow({btnOk, btnBackup, btnRestore, btnClose}));

    edtBackPath->setText(dmData->LookupString(QStringLiteral("Select F_BakPath from SysInfo")));
    rgAutoBackup->setItemIndex(session().AutoBackupMode);
    // The restored data is read afresh by a new start; open windows still show the old.
    Restart = [this] {
        done(QDialog::Accepted);
        QCoreApplication::exit(0);
    };
}

void TFrmDataBack::btnSelectPathClick() {
    const QString current = edtBackPath->text().trimmed();
    TDlgSelectPath dialog(this);
    const QString chosen = dialog.SelectPath(current);
    // Compared with the trimmed text, so getting the same folder back leaves the box as it was
    // typed.
    if (chosen != current)
        edtBackPath->setText(chosen);
}

void TFrmDataBack::btnOkClick() {
    const QString folder = edtBackPath->text();
    if (!EnsureFolder(folder, QStringLiteral("创建失败,请检测路径是否合法!"))) {
        edtBackPath->setFocus();
        return;
    }
    // The database comes first: if the update fails, the session and the ini file keep their old
    // mode and the dialog stays open.
    if (!dmData->ExecSql(QStringLiteral("Update SysInfo Set F_BakPath = :BakPath"),
                         {{"BakPath", folder}}))
        return;
    // An index below 0, no item selected, is saved as 0, no backup.
    const int mode = std::max(0, rgAutoBackup->itemIndex());
    session().AutoBackupMode = mode;
    if (session().ConfigIni)
        session().ConfigIni->writeInteger(QStringLiteral("config"), QStringLiteral("ibak"), mode);
    ui::ShowMess(QStringLiteral("当前软件设置更改成功！"), ui::mkInformation);
    accept();
}

void TFrmDataBack::btnBackupClick() {
    const QString folder = edtBackPath->text().trimmed();
    if (!EnsureFolder(folder, QStringLiteral(" 创建失败,请检测路径是否合法!")))
        return;
    const QString target = BackupFileName(folder, Today());
    // The name is built from the folder and the day, so a second backup on one day can meet the
    // file of the first; it is overwritten only after a yes.
    if (QFileInfo::exists(target) &&
        ui::ShowMess(QStringLiteral("备份文件 \"") + target + QStringLiteral("\" 已经存在，\n") +
                         QStringLiteral("真的要复盖当前备份吗？"),
                     ui::mkQuestion) != 1)
        return;
    try {
        BusyCursor busy;
        WriteBackup(target);
    } catch (const db::DbError &e) {
        // A busy database gets its own text because trying again later can help.
        ui::ShowMess(causeOf(e) == Cause::InUse
                         ? QStringLiteral("数据备份失败！其他工作站正在写入数据库，请稍后再试。")
                         : QStringLiteral("数据备份失败！"),
                     ui::mkError);
        return;
    }
    // Compacting rewrites the whole file, which no other workstation may be reading meanwhile;
    // the backup is made either way.
    if (ui::ShowMess(QStringLiteral("是否需要压缩当前数据库！"), ui::mkQuestion) == 1 &&
        !dmData->CompactDatabase()) {
        ui::ShowMess(QStringLiteral("数据备份成功！但数据库正在被其他工作站使用，未能压缩。"),
                     ui::mkWarning);
        return;
    }
    // Reached when compacting was declined as well as when it succeeded.
    ui::ShowMess(QStringLiteral("数据备份成功！"), ui::mkInformation);
}

void TFrmDataBack::btnRestoreClick() {
    QString code;
    if (!ui::services().inputBox(QStringLiteral("密码提示"), QStringLiteral("请输入恢复密码"), code,
                                 true))
        return;
    // The comparison is exact: upper and lower case and surrounding blanks count.
    if (code != RestoreCode()) {
        ui::ShowMess(QStringLiteral("对不起,恢复密码错误，你没有恢复数据的权限！"), ui::mkError);
        return;
    }
    btnRestore->setEnabled(false);
    setWindowTitle(QStringLiteral("正在恢复数据...."));
    const QString file = ui::services().openFileName(
        this, QStringLiteral("打开备份文件列表"), edtBackPath->text().trimmed(),
        QStringLiteral("备份文件 (*.back);;所有文件 (*)"));
    if (!file.isEmpty())
        restoreFrom(file);
    // Runs after a cancelled file choice as well as after restoreFrom(), which reports its
    // outcomes itself and returns nothing.
    btnRestore->setEnabled(true);
    setWindowTitle(kCaption);
}

// The chosen file must open with the database password, hold the system's tables and pass the
// engine's check before anything is touched. The database as it was is kept beside it as a copy
// when the restore goes ahead, and only then.
void TFrmDataBack::restoreFrom(const QString &file) {
    const QFileInfo current(dmData->DatabaseFile());
    // Canonical paths resolve links and relative parts, so the database in use is recognised even
    // when it was chosen by another spelling of its path.
    if (QFileInfo(file).canonicalFilePath() == current.canonicalFilePath()) {
        ui::ShowMess(QStringLiteral("所选文件就是当前使用的数据库，不能用它恢复！"), ui::mkError);
        return;
    }
    // Tested before the question below, so the operator is not asked to give up data for a file
    // that cannot be used.
    if (!db::holdsTables(file, db::defaultPassword(), SystemTables())) {
        ui::ShowMess(kDamagedBackup, ui::mkError);
        return;
    }
    if (ui::ShowMess(QStringLiteral("此操作将使上次备份以来的所有数据丢失，是否继续？"),
                     ui::mkQuestion) != 1)
        return;
    // completeBaseName() drops only the last suffix: data.v2.db restored at 09:05:30 on 15 March
    // 2024 is kept as data.v2-恢复前-20240315-090530.db in the same folder. The seconds keep copies
    // of successive restores apart.
    const QString keep = current.absolutePath() + QStringLiteral("/") + current.completeBaseName() +
                         QStringLiteral("-恢复前-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss")) +
                         QStringLiteral(".db");
    // Read together after the try block: restored false means the import did not complete;
    // restored true with a failure means the data was replaced but the step after it failed;
    // restored true without one is success.
    bool restored = false;
    std::optional<Cause> failure;
    try {
        BusyCursor busy;
        // Must come before the import, which replaces the data being copied. If this copy fails,
        // the exception skips the import.
        WriteBackup(keep);
        db::importCopy(dmData->ADOcnn(), file, db::defaultPassword());
        // Set between the two calls so that an error from upgradeMovements() is not taken for a
        // failed import, which would delete the copy of the old data.
        restored = true;
        // A backup made before the stock movements existed gets them now, as on opening.
        stock::upgradeMovements(dmData->ADOcnn());
    } catch (const db::DbError &e) {
        failure = causeOf(e);
    }
    if (!restored) {
        // Nothing was replaced: a copy of the data as it still is would only mislead.
        QFile::remove(keep);
        if (failure == Cause::Damaged) {
            ui::ShowMess(kDamagedBackup, ui::mkError);
            return;
        }
        // Unlike the damaged case this does not return, so the general failure message follows the
        // warning.
        if (failure == Cause::InUse)
            ui::ShowMess(kInUse, ui::mkWarning);
        ui::ShowMess(QStringLiteral("恢复失败！"), ui::mkError);
        return;
    }
    const QString kept =
        QStringLiteral("恢复前的数据已另存为：\n") + QDir::toNativeSeparators(keep);
    // The import succeeded and upgradeMovements() threw. The copy stays on disk and the message
    // says where, since it holds the data from before the restore.
    if (failure) {
        ui::ShowMess(QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理...\n") + kept,
                     ui::mkError);
        return;
    }
    if (ui::ShowMess(QStringLiteral("数据恢复成功,") + kept +
                         QStringLiteral("\n重新启动当前程序吗？"),
                     ui::mkQuestion) == 1) {
        // exit() only tells the event loop to end, so with the default Restart control comes back
        // here and btnRestoreClick() still resets its button and title.
        if (Restart)
            Restart();
        return;
    }
    // The operator goes on without a restart, so a small query tests whether the open connection
    // can read the restored data. The count itself is not used; only an exception matters.
    try {
        db::scalar(QStringLiteral("select count(*) from SysInfo"), {}, dmData->ADOcnn());
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("恢复失败,数据文件已破坏，请联系技术人员处理..."), ui::mkError);
    }
}
