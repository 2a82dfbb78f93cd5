// Pictures of the screen for a person to look at, not a test: run under xvfb-run with
// QT_QPA_PLATFORM=xcb and DEPOT_SHOTS set to a folder (see the README). The program's windows
// are set up as a clerk would use them, on a fresh database with a few master records, and each
// is grabbed as a PNG file into that folder.
#include "trade/TradeTest.h"

#include "core/ActionRegistry.h"
#include "core/FrmHelp.h"
#include "core/FrmMain.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/QtServices.h"
#include "reports/RegisterActions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>

namespace {

class Shots : public TradeTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DEPOT_SHOTS"))
            GTEST_SKIP() << "DEPOT_SHOTS not set";
        TradeTest::SetUp();
        // As the program sets them up.
        QIcon::setThemeName(QStringLiteral("breeze"));
        QApplication::setWindowIcon(QIcon(QStringLiteral(DEPOT_SOURCE_DIR "/app/depot.svg")));
        ini = std::make_unique<ui::IniFile>(dataFolder() + "config.ini");
        session().ConfigIni = ini.get();
        installManual();
        registerAllActions();
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, true);
    }
    void TearDown() override {
        if (IsSkipped())
            return;
        delete FrmMain.data();
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, false);
        session().ConfigIni = nullptr;
        TradeTest::TearDown();
    }

    void installManual() {
        const QDir from(DEPOT_SOURCE_DIR "/help");
        ASSERT_TRUE(QDir().mkpath(dataFolder() + "help"));
        for (const QString &name : from.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(from.filePath(name), dataFolder() + "help/" + name));
    }

    // The main window as the program first shows it: maximised. A display without a window
    // manager does not maximise, so the window is given the whole screen there.
    void openMainWindow() {
        FrmMain = new TFrmMain;
        FrmMain->ShowAsLastLeft();
        FrmMain->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        FrmMain->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FrmMain));
    }

    // The window an action opens from the navigation panel or the menu.
    QWidget *openAction(int number) {
        FrmMain->Action(number)->trigger();
        QMdiSubWindow *sub = FrmMain->MdiClient->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }

    // A new document with three goods entered at the keyboard, then blank lines (F9) up to the
    // count.
    static void enterLines(QWidget *form, int count) {
        QTest::keyClick(form, Qt::Key_A, Qt::ControlModifier);
        form->findChild<QComboBox *>("cbbDepot")->setEditText("总仓");
        form->findChild<QLineEdit *>("cbeClient")->setText("宏达五金厂");
        auto *grid = form->findChild<grid::DataGrid *>("DBGridEh1");
        auto *lines = form->findChild<db::DataSet *>("QryDetail");
        const std::pair<QString, double> goods[] = {{"G001", 100}, {"G002", 200}, {"G001", 50}};
        for (const auto &[code, qty] : goods) {
            for (const auto &[field, value] :
                 {std::pair<QString, QVariant>{"F_GoodCode", code}, {"F_Amount", qty}}) {
                const int column = grid->findColumn(field);
                grid->setCurrentColumn(column);
                grid->model()->setData(grid->model()->index(lines->recNo(), column), value,
                                       Qt::EditRole);
                QTest::keyClick(grid, Qt::Key_Return);
            }
        }
        auto *addLine = form->findChild<QAction *>("actAdd");
        while (grid->model()->rowCount() < count) {
            const int before = grid->model()->rowCount();
            addLine->trigger();
            if (grid->model()->rowCount() == before)
                break;
        }
    }

    static void shoot(const QString &name) {
        QTest::qWait(400);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(screen.save(QDir(qEnvironmentVariable("DEPOT_SHOTS")).filePath(name)))
            << name.toStdString();
    }

    std::unique_ptr<ui::IniFile> ini;
};

TEST_F(Shots, Take) {
    openMainWindow();
    shoot("main-window.png");
    // Menus with their accelerators and the keys of their entries.
    for (const char *name : {"mi300", "vWindows", "nFz"}) {
        QMenu *menu = FrmMain->Menu(QString::fromLatin1(name));
        QAction *title = menu->menuAction();
        const QRect at = FrmMain->menuBar()->actionGeometry(title);
        menu->popup(FrmMain->menuBar()->mapToGlobal(at.bottomLeft()));
        shoot(QStringLiteral("menu-%1.png").arg(QString::fromLatin1(name)));
        menu->hide();
    }
    // Without the desktop picture in front (maximised, it would make every window open
    // maximised), each window opens at its own size.
    FrmMain->MdiClient->closeAllSubWindows();

    // A purchase receipt with seven lines (three goods, four blank), the count that once froze
    // the program, filling the window area of the maximised main window.
    QWidget *receipt = openAction(302);
    ASSERT_NE(receipt, nullptr);
    enterLines(receipt, 7);
    shoot("receipt-7-lines.png");

    // The same receipt at the size document windows used to open at.
    auto *sub = qobject_cast<QMdiSubWindow *>(receipt->parentWidget());
    const bool maximised = sub->isMaximized();
    sub->showNormal();
    sub->setGeometry(40, 30, 750, 535);
    shoot("receipt-7-lines-small.png");
    if (maximised)
        sub->showMaximized();
    else
        sub->setGeometry(FrmMain->MdiClient->viewport()->rect());

    // The help window at the receipt's page, as F1 opens it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    shoot("help.png");
    if (auto *help = FrmMain->findChild<TFrmHelp *>("FrmHelp"))
        help->close();

    // A report after a run, and a list, each at the size it opens at.
    QWidget *report = openAction(629);
    ASSERT_NE(report, nullptr);
    report->findChild<QToolButton *>("tbQuery")->click();
    shoot("report-stock-movement.png");
    openAction(204);
    shoot("goods-list.png");

    QFileDialog files(FrmMain, QStringLiteral("导出"), dataFolder(),
                      QStringLiteral("Excel 文档 (*.xlsx);;文本文件 (*.txt)"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    ui::fitFileDialog(files);
    files.show();
    shoot("file-dialog.png");
    files.hide();

    QMessageBox question(QMessageBox::Question, QStringLiteral("系统提示"),
                         QStringLiteral("真的要退出“") + ProductTitle + QStringLiteral("”吗？"),
                         QMessageBox::Yes | QMessageBox::No, FrmMain);
    question.show();
    shoot("message-box.png");

    files.move(FrmMain->x() + 40, FrmMain->y() + 160);
    files.show();
    question.raise();
    shoot("all.png");
}

} // namespace
