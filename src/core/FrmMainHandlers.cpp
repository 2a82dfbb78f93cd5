// The main window's handlers: showing, closing, the clock, the actions and the auxiliary menu.
#include "core/FrmMain.h"

#include "core/ActionRegistry.h"
#include "core/AppLinks.h"
#include "core/DataModule.h"
#include "core/FrmHelp.h"
#include "core/FrmOperLogin.h"
#include "core/MasterLists.h"
#include "core/Session.h"
#include "core/SessionLoad.h"
#include "core/WindowDispatch.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/Services.h"

#include <QCloseEvent>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

QString TFrmMain::ClockText() const {
    return QStringLiteral(" ") + Clock().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void TFrmMain::Timer1Timer() {
    panels_[3]->setText(ClockText());
}

void TFrmMain::ShowOperator() {
    panels_[1]->setText(QStringLiteral(" ") + session().CurOperName);
    panels_[3]->setText(ClockText());
}

void TFrmMain::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

// Completes the session once the operator is known: the workstation settings, the database
// options and the display formats, before any other window can open. Dates are formatted by the
// program itself as yyyy-MM-dd; the desktop's own settings are left alone.
void TFrmMain::FormShow() {
    setWindowTitle(ProductCaption);
    actions::openTool(actions::Tool::Desktop, this);
    ShowOperator();
    ReadWorkstationSettings();
    ReadDatabaseOptions();
    // A new database says what to set up first, once the window stands on the screen.
    QMetaObject::invokeMethod(
        this,
        [] {
            QString guidance;
            try {
                if (dmData)
                    guidance = masterlists::startGuidance(dmData->ADOcnn());
            } catch (const db::DbError &) {
                return; // the windows that read the lists say what failed
            }
            if (!guidance.isEmpty())
                ui::ShowMess(guidance, ui::mkInformation);
        },
        Qt::QueuedConnection);
}

// The windows of their own that the main window owns (depots, fund documents) are asked too,
// before they would be freed with it.
bool TFrmMain::closeOwnedWindows() {
    bool all = true;
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() || !w->isVisible() || qobject_cast<QDialog *>(w))
            continue;
        QPointer<QWidget> window = w;
        if (!window->close() && window)
            all = false;
    }
    return all;
}

void TFrmMain::closeEvent(QCloseEvent *event) {
    // The children are asked after the exit question, so that a window with unsaved work can
    // still keep the program open.
    const bool confirmed = exitConfirmed_ || FormCloseQuery();
    exitConfirmed_ = false;
    if (!confirmed || !CloseAllMdiChildren() || !closeOwnedWindows()) {
        event->ignore();
        return;
    }
    keepWindowState();
    FormClose();
    event->accept();
}

namespace {
const QString MainWindowKey = QStringLiteral("FrmMain");
} // namespace

void TFrmMain::ShowAsLastLeft() {
    const ui::IniFile *ini = session().ConfigIni;
    const QByteArray state = QByteArray::fromBase64(
        ini ? ini->readString(WindowSettingsSection, MainWindowKey).toLatin1() : QByteArray());
    if (!state.isEmpty() && restoreGeometry(state))
        show();
    else
        showMaximized();
}

// The workstation keeps how the clerk left the main window: maximised, or its size and place.
void TFrmMain::keepWindowState() {
    if (ui::IniFile *ini = session().ConfigIni)
        ini->writeString(WindowSettingsSection, MainWindowKey,
                         QString::fromLatin1(saveGeometry().toBase64()));
}

bool TFrmMain::FormCloseQuery() {
    return ui::ShowMess(QStringLiteral("真的要退出“") + ProductTitle + QStringLiteral("”吗？"),
                        ui::mkQuestion) == 1;
}

bool TFrmMain::BackupOffered(int autoBackupMode, const QDate &today) {
    switch (autoBackupMode) {
    case abOnEveryClose:
        return true;
    case abOnMondays:
        return today.dayOfWeek() == Qt::Monday;
    case abOnFirstOfMonth:
        return today.day() == 1;
    default:
        return false;
    }
}

void TFrmMain::FormClose() {
    if (!BackupOffered(session().AutoBackupMode, Clock().date()))
        return;
    if (ui::ShowMess(QStringLiteral("软件关闭，要备份当前数据吗？"), ui::mkQuestion) == 1)
        dmData->DailyBackup();
}

void TFrmMain::RunAction(int number) {
    if (!ActionRight(number))
        return;
    actions::open(number, this);
}

// Compacts the connected database. Every child window closes first through its own close, so a
// window holding unsaved work can ask; when one stays open nothing is compacted.
void TFrmMain::Action111Execute() {
    if (!ActionRight(111) || !CloseAllMdiChildren())
        return;
    if (dmData->CompactDatabase())
        ui::ShowMess(QStringLiteral("压缩数据库成功！"), ui::mkInformation);
    else
        ui::ShowMess(QStringLiteral("压缩数据库失败！"), ui::mkError);
}

// Names the database folder for the next start; nothing changes in this run.
void TFrmMain::Action112Execute() {
    if (!ActionRight(112))
        return;
    const QString file =
        ui::services().openFileName(this, QStringLiteral("连接网络数据库"), session().ProgramFolder,
                                    QStringLiteral("数据库文件 (*.db);;所有文件 (*)"));
    if (file.isEmpty() || !session().ConfigIni)
        return;
    ui::IniFile *ini = session().ConfigIni;
    if (!ini->writeString(QStringLiteral("config"), QStringLiteral("ds"),
                          QFileInfo(file).absolutePath() + QStringLiteral("/")))
        ui::ShowMess(QStringLiteral("无法写入配置文件 %1，数据库文件夹没有保存。")
                         .arg(QDir::toNativeSeparators(ini->path())),
                     ui::mkWarning);
}

void TFrmMain::ReLoginClick() {
    ShowLogin(true);
}

namespace {
// A desktop without the tool says so, rather than leaving the entry doing nothing.
void startDesktopTool(const QString &program, const QString &what) {
    if (program.isEmpty() || !ui::services().startProgram(program, {}))
        ui::ShowMess(QStringLiteral("找不到%1程序。").arg(what), ui::mkInformation);
}
} // namespace

void TFrmMain::CalculatorClick() {
    startDesktopTool(CalculatorProgram(), QStringLiteral("计算器"));
}

void TFrmMain::NotepadClick() {
    startDesktopTool(TextEditorProgram(), QStringLiteral("笔记本"));
}

// The updater replaces the program's files, so the program must be leaving before it starts:
// the exit question comes first, then each open window's unsaved work; only when all of that
// lets the program go does the updater start, and the program ends. Answering no starts
// nothing.
void TFrmMain::UpgradeClick() {
    const QString updater = UpdaterProgram();
    if (!QFileInfo::exists(updater)) {
        ui::ShowMess(QStringLiteral("找不到升级程序：%1").arg(QDir::toNativeSeparators(updater)),
                     ui::mkInformation);
        return;
    }
    if (!FormCloseQuery() || !CloseAllMdiChildren() || !closeOwnedWindows())
        return;
    if (!ui::services().startProgram(updater, {})) {
        ui::ShowMess(
            QStringLiteral("升级程序 %1 无法启动。").arg(QDir::toNativeSeparators(updater)),
            ui::mkWarning);
        return;
    }
    exitConfirmed_ = true;
    close();
}

void TFrmMain::HelpClick() {
    ShowHelp(HelpPageFor(CurrentWindow()));
}

void TFrmMain::WebSiteClick() {
    ui::services().openUrl(WebSiteAddress());
}

namespace {

QList<QMdiSubWindow *> tiledWindows(QMdiArea *area) {
    QList<QMdiSubWindow *> out;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isVisible())
            continue;
        if (sub->isMinimized() || sub->isMaximized())
            sub->showNormal();
        out << sub;
    }
    return out;
}

} // namespace

// One window above the other, each as wide as the area.
void TFrmMain::TileHorizontal() {
    const QList<QMdiSubWindow *> windows = tiledWindows(MdiClient);
    if (windows.isEmpty())
        return;
    const QRect area = MdiClient->viewport()->rect();
    const int h = area.height() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(0, i * h, area.width(), h);
}

// Side by side, each as high as the area.
void TFrmMain::TileVertical() {
    const QList<QMdiSubWindow *> windows = tiledWindows(MdiClient);
    if (windows.isEmpty())
        return;
    const QRect area = MdiClient->viewport()->rect();
    const int w = area.width() / int(windows.size());
    for (int i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(i * w, 0, w, area.height());
}
