// Program entry: splash, data module and connection, main window, login, then the event loop.
#include "core/DataModule.h"
#include "core/FrmMain.h"
#include "core/FrmOperLogin.h"
#include "core/FrmSplash.h"
#include "core/Session.h"
#include "core/WaitNotice.h"
#include "platform/ui/Application.h"
#include "platform/ui/ChineseLocale.h"
#include "platform/ui/QtServices.h"
#include "reports/RegisterActions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QThread>

int main(int argc, char *argv[]) {
    ui::prepareChineseLocale();
    ui::Application app(argc, argv);
    ui::useChineseLocale(app);
    // The program's own picture on every window and in the taskbar.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/depot.svg")));
    // Tool-bar and menu pictures come from the freedesktop icon names; outside a desktop that
    // names a theme, the Breeze theme the program installs supplies them.
    QIcon::setFallbackThemeName(QStringLiteral("breeze"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("breeze"));
    ui::QtServices services;
    ui::setServices(&services);
    installWaitNotice();

    frmSplash = new TfrmSplash;
    frmSplash->show();
    frmSplash->repaint();
    QApplication::processEvents();

    // The taskbar text; the display name would be appended to every window title.
    QCoreApplication::setApplicationName(ProductTitle);
    // The work tables are registered by the data module itself, for every connection it opens.
    registerAllActions();

    dmData = new TdmData;
    dmData->onProgress = [](const QString &text) {
        if (frmSplash)
            frmSplash->setProgress(text);
    };
    dmData->onSplashVisible = [](bool visible) {
        if (frmSplash)
            frmSplash->setVisible(visible);
    };
    if (!dmData->DataModuleCreate()) {
        delete frmSplash;
        delete dmData;
        dmData = nullptr;
        return 0;
    }

    if (frmSplash)
        frmSplash->setProgress(QStringLiteral("连接成功，正在登录 ....."));
    FrmMain = new TFrmMain;
    if (QScreen *screen = QGuiApplication::primaryScreen(); screen && screen->size().width() > 1024)
        FrmMain->move(screen->geometry().center() - FrmMain->rect().center());
    if (frmSplash) {
        frmSplash->setProgress(QStringLiteral("连接成功，正在登录 ..."));
        QThread::msleep(20);
        frmSplash->setProgress(QStringLiteral("连接成功，正在登录 ....."));
        delete frmSplash;
    }

    int rc = 0;
    if (ShowLogin(false)) {
        FrmMain->ShowAsLastLeft();
        rc = QApplication::exec();
    }
    delete FrmMain;
    dmData->onProgress = nullptr;
    dmData->onSplashVisible = nullptr;
    delete dmData;
    dmData = nullptr;
    ui::setServices(nullptr);
    return rc;
}
