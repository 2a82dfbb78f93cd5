/*
 * Runs a real main window through opening and closing children, the exit and backup questions,
 * menus, help, saved sizes and the first show. Each test starts with a new TFrmMain and no
 * registered openers; several close or delete it and build another to see what the next start
 * does. ShowOrCreateChild keeps the child windows in the guarded pointers below, which turn null
 * once a window is deleted, so flushDeletes must run between a close and a look at them. Answers
 * are queued in prompts before the step that asks, and prompts records the messages, started
 * programs and opened links that the tests compare.
 */
#include "ShellFixture.h"
#include "ProbeWindows.h"

#include "core/FrmHelp.h"
#include "core/RegisterCoreActions.h"
#include "core/WindowDispatch.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QTextBrowser>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// These pointers outlive a single test. Being QPointers they turn null when the window is
// destroyed, which lets ShowOrCreateChild build a new one in the next test.
QPointer<TFrmProbeGl> FrmProbeGl;
QPointer<TFrmDirtyGl> FrmDirtyGl;
QPointer<TfrmDepotGL> frmDepotGL;
QPointer<TFrmInCaiGouDeptGl> FrmInCaiGouDeptGl;
QPointer<TFrmListProbeGl> FrmListProbeGl;

// A window's deletion may post its frame's: run the deferred deletes until none is left.
void flushDeletes() {
    // Deferred deletes are sent by type because processEvents leaves them pending. The number of
    // passes is fixed at three, enough for a window whose deletion posts that of its frame.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindowTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Comes before the main window is built, so that it starts without openers left by another
        // test.
        clearOpeners();
        FrmMain = new TFrmMain;
    }
    // An opener may hold a reference to a local of the test that set it, as the counter for 629
    // does, so it must not outlive the test. The deletes run last, to include those posted during
    // the base TearDown.
    void TearDown() override {
        clearOpeners();
        ShellTest::TearDown();
        flushDeletes();
    }
    // Openers other tests registered would open their windows here (the desktop at first show).
    static void clearOpeners() {
        // An empty function takes the opener away again.
        for (const actions::ActionInfo &a : actions::all())
            actions::setOpener(a.number, {});
        for (auto tool : {actions::Tool::Desktop, actions::Tool::SqlConsole, actions::Tool::About})
            actions::setToolOpener(tool, {});
    }
    // Counts the frames in the window area only; a window standing on its own, such as the depot
    // window, is not among them.
    int subWindows() const { return int(FrmMain->MdiClient->subWindowList().size()); }
};

TEST_F(MainWindowTest, ShowOrCreateChildKeepsOneWindowPerClass) {
    TFrmProbeGl *first = ShowOrCreateChild(FrmProbeGl);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(FrmProbeGl.data(), first);
    EXPECT_EQ(subWindows(), 1);
    // The child sits inside a QMdiSubWindow, so its parent widget is the frame, and the frame has
    // to carry the title.
    EXPECT_EQ(first->parentWidget()->windowTitle(), "探针");

    EXPECT_EQ(ShowOrCreateChild(FrmProbeGl), first);
    EXPECT_EQ(subWindows(), 1);

    auto *sub = qobject_cast<QMdiSubWindow *>(first->parentWidget());
    ASSERT_NE(sub, nullptr);
    // Asking for an open but minimised window must restore and activate it, not just return the
    // pointer.
    sub->showMinimized();
    ASSERT_TRUE(sub->isMinimized());
    EXPECT_EQ(ShowOrCreateChild(FrmProbeGl), first);
    EXPECT_FALSE(sub->isMinimized());
    EXPECT_EQ(FrmMain->MdiClient->activeSubWindow(), sub);

    // Closes the frame from outside; further down the window closes itself. Both ways must leave
    // neither a pointer nor an empty frame.
    sub->close();
    flushDeletes();
    EXPECT_TRUE(FrmProbeGl.isNull());
    EXPECT_EQ(subWindows(), 0);

    TFrmProbeGl *again = ShowOrCreateChild(FrmProbeGl);
    EXPECT_NE(again, nullptr);
    again->close(); // a window closing itself takes its frame along
    flushDeletes();
    EXPECT_TRUE(FrmProbeGl.isNull());
    EXPECT_EQ(subWindows(), 0);
}

TEST_F(MainWindowTest, DepotWindowOpensOnItsOwn) {
    TfrmDepotGL *w = ShowOrCreateChild(frmDepotGL);
    // The main window owns it as parent, yet it is a top-level window and takes no place in the
    // window area.
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), FrmMain.data());
    EXPECT_EQ(subWindows(), 0);
    EXPECT_EQ(ShowOrCreateChild(frmDepotGL), w);
    w->close();
    flushDeletes();
    EXPECT_TRUE(frmDepotGL.isNull());
}

TEST_F(MainWindowTest, NewWindowsOpenCentredOnTheWindowAreaAndWithinTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    FrmMain->show();
    // Leaves a margin of 20 pixels on each side, so the main window lies wholly on the screen.
    FrmMain->setGeometry(screen.adjusted(20, 20, -20, -20));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrmMain));
    QMdiArea *area = FrmMain->MdiClient;
    // In screen coordinates, because the depot window is top-level. The frame of a child is
    // compared with the viewport rectangle instead, as its geometry is relative to that.
    const QRect areaRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    auto centred = [](const QRect &inner, const QRect &outer) {
        // To the width of a window frame, which the test platform draws on its own.
        return std::abs(inner.center().x() - outer.center().x()) <= 4 &&
               std::abs(inner.center().y() - outer.center().y()) <= 4;
    };

    TFrmProbeGl *probe = ShowOrCreateChild(FrmProbeGl);
    auto *sub = qobject_cast<QMdiSubWindow *>(probe->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_TRUE(centred(sub->geometry(), area->viewport()->rect())) << sub->x() << "," << sub->y();

    // The depot window, a window of its own, stands over the middle of the window area.
    TfrmDepotGL *depot = ShowOrCreateChild(frmDepotGL);
    EXPECT_EQ(depot->size(), QSize(320, 200));
    EXPECT_TRUE(centred(depot->geometry(), areaRect))
        << depot->x() << "," << depot->y() << " area " << areaRect.x() << "," << areaRect.y() << " "
        << areaRect.width() << "x" << areaRect.height();
    depot->close();
    flushDeletes();

    // One larger than the screen is made to fit it.
    TfrmDepotGL::startSize = screen.size() * 2;
    depot = ShowOrCreateChild(frmDepotGL);
    // startSize is static: left doubled, it would also apply to depot windows opened later, in
    // other tests too.
    TfrmDepotGL::startSize = QSize(320, 200);
    // The frame is measured, so the title bar and borders must fit on the screen as well.
    EXPECT_TRUE(screen.contains(depot->frameGeometry()))
        << depot->x() << "," << depot->y() << " " << depot->width() << "x" << depot->height();
    depot->close();
    flushDeletes();
}

TEST_F(MainWindowTest, ClockShowsTheInjectedTime) {
    // The clock is replaced and the timer's slot called by hand, so the panel can be checked
    // exactly and without waiting a second.
    FrmMain->Clock = [] { return QDateTime(QDate(2026, 3, 1), QTime(8, 5, 9)); };
    FrmMain->Timer1Timer();
    EXPECT_EQ(FrmMain->StatusPanel(3)->text(), " 2026-03-01 08:05:09");
    EXPECT_EQ(FrmMain->StatusPanel(0)->text(), " 当前用户");
    EXPECT_EQ(FrmMain->StatusPanel(2)->text(), " 当前日期时间");
    EXPECT_EQ(FrmMain->Timer1->interval(), 1000);
    EXPECT_TRUE(FrmMain->Timer1->isActive());
}

TEST_F(MainWindowTest, BackupOfferByModeAndDay) {
    // 1 March 2026 is a Sunday and 1 June 2026 a Monday. The first separates the monthly mode from
    // the Monday mode; the second satisfies both.
    const QDate sunday1st(2026, 3, 1), monday(2026, 3, 2), tuesday(2026, 3, 3),
        monday1st(2026, 6, 1);
    struct Case {
        int mode;
        QDate day;
        bool offered;
    };
    const Case cases[] = {
        {abNone, monday, false},
        {abNone, sunday1st, false},
        {abOnEveryClose, tuesday, true},
        {abOnEveryClose, sunday1st, true},
        {abOnMondays, monday, true},
        {abOnMondays, tuesday, false},
        {abOnMondays, sunday1st, false},
        {abOnMondays, monday1st, true},
        {abOnFirstOfMonth, sunday1st, true},
        {abOnFirstOfMonth, monday, false},
        {abOnFirstOfMonth, monday1st, true},
    };
    // BackupOffered is static and depends on mode and day alone, so no window has to be closed for
    // these cases.
    for (const Case &c : cases)
        EXPECT_EQ(TFrmMain::BackupOffered(c.mode, c.day), c.offered)
            << c.mode << " " << c.day.toString(Qt::ISODate).toStdString();
}

TEST_F(MainWindowTest, ClosingAsksThenOffersTheBackup) {
    const QString exitQuestion = "真的要退出“Kestrow进销存Tallyq管理软件”吗？";
    const QString backupQuestion = "软件关闭，要备份当前数据吗？";
    FrmMain->Clock = [] { return QDateTime(QDate(2026, 3, 3), QTime(18, 0)); }; // a Tuesday

    // Answering no must stop the close at once: one question, and no word of a backup.
    prompts.answerNo();
    EXPECT_FALSE(FrmMain->close());
    EXPECT_EQ(prompts.messages(), QStringList{exitQuestion});

    // Mondays only: on a Tuesday closing asks just the exit question.
    session().AutoBackupMode = abOnMondays;
    prompts.clear();
    prompts.answerYes();
    // This window counts as holding unsaved work from the start, so it blocks the close until
    // dirty is set to false.
    ShowOrCreateChild(FrmDirtyGl);
    EXPECT_FALSE(FrmMain->close()) << "a child holding unsaved work keeps the program open";
    FrmDirtyGl->dirty = false;
    // The depot window has to be made dirty by hand. It is not in the window area, so the close
    // must ask the main window's own windows too.
    ShowOrCreateChild(frmDepotGL)->dirty = true;
    prompts.answerYes();
    EXPECT_FALSE(FrmMain->close()) << "so does a window of its own";
    frmDepotGL->dirty = false;
    prompts.answerYes();
    EXPECT_TRUE(FrmMain->close());
    // Three attempts, each with its own queued yes, give three exit questions; the earlier no was
    // cleared away. A refusal by a window adds no message of its own.
    EXPECT_EQ(prompts.messages(), QStringList({exitQuestion, exitQuestion, exitQuestion}));
    flushDeletes();
    // The main window deletes itself after a successful close, which is why a new one is built for
    // the second half.
    EXPECT_TRUE(FrmMain.isNull());

    // Every close: the backup question follows, and yes makes the day's copy.
    const QString bakFolder = dataFolder() + "bak";
    // The target folder is read from SysInfo, so both the row and the folder must be in place
    // before closing.
    sql("update SysInfo set F_BakPath = :p", {{"p", bakFolder}});
    QDir().mkpath(bakFolder);
    FrmMain = new TFrmMain;
    session().AutoBackupMode = abOnEveryClose;
    prompts.clear();
    // The answers are used in order: the first yes is for leaving, the second for the backup.
    prompts.answerYes();
    prompts.answerYes();
    EXPECT_TRUE(FrmMain->close());
    EXPECT_EQ(prompts.messages(), QStringList({exitQuestion, backupQuestion}));
    EXPECT_EQ(QDir(bakFolder).entryList(QDir::Files).size(), 1);
}

TEST_F(MainWindowTest, HiddenActionsDoNothingAndUnbuiltOnesSaySo) {
    int opened = 0;
    // The opener is registered while the action is still hidden, so the first click shows that
    // being hidden alone is enough to stop it.
    actions::setOpener(629, [&opened](QWidget *) { ++opened; });
    QToolButton *stockTotal = FrmMain->ToolBar1->findChild<QToolButton *>("tbStockTotal");
    ASSERT_NE(stockTotal, nullptr);

    stockTotal->click();
    EXPECT_EQ(opened, 0);

    actions::setVisible(629, true);
    stockTotal->click();
    FrmMain->Action(629)->trigger();
    // One from the tool button and one from the action: both reach the same opener.
    EXPECT_EQ(opened, 2);

    // 204 is made visible but has no opener, since SetUp cleared them. Its message being the only
    // one also shows that the hidden click above was silent.
    actions::setVisible(204, true);
    FrmMain->ToolBar1->findChild<QToolButton *>("tbGoods")->click();
    EXPECT_EQ(prompts.messages(), QStringList{"该功能尚未开通"});
}

TEST_F(MainWindowTest, CompactionClosesTheChildrenFirst) {
    // SetUp removed the openers, so the real ones must be registered before the action can do
    // anything.
    registerCoreActions();
    actions::setVisible(111, true);
    // One window that closes freely and one that refuses: the refusal must stop the compaction,
    // but not the closing of the other.
    ShowOrCreateChild(FrmProbeGl);
    ShowOrCreateChild(FrmDirtyGl);

    FrmMain->Action(111)->trigger();
    flushDeletes();
    EXPECT_TRUE(prompts.messages().isEmpty()) << "a window kept its work: nothing is compacted";
    EXPECT_FALSE(FrmDirtyGl.isNull());
    EXPECT_TRUE(FrmProbeGl.isNull()) << "the other windows close all the same";

    FrmDirtyGl->dirty = false;
    FrmMain->Action(111)->trigger();
    flushDeletes();
    EXPECT_EQ(prompts.messages(), QStringList{"压缩数据库成功！"});
    EXPECT_EQ(subWindows(), 0);
    // A query after the compaction shows that the database is open again and still has its one
    // operator.
    EXPECT_EQ(db::scalar("select count(*) from OperList").toInt(), 1);
}

TEST_F(MainWindowTest, NetworkDatabaseIsRememberedForTheNextStart) {
    registerCoreActions();
    actions::setVisible(112, true);
    prompts.answerOpenFile("/srv/share/data/depot.db");
    FrmMain->Action(112)->trigger();
    // Only the folder is kept, with its closing slash; the file name depot.db is dropped.
    EXPECT_EQ(ui::IniFile(dataFolder() + "config.ini").readString("config", "ds"),
              "/srv/share/data/");

    // An empty name is what a cancelled file dialog gives; the folder stored before must survive
    // it.
    prompts.answerOpenFile("");
    FrmMain->Action(112)->trigger();
    EXPECT_EQ(ui::IniFile(dataFolder() + "config.ini").readString("config", "ds"),
              "/srv/share/data/");
}

TEST_F(MainWindowTest, AuxiliaryMenuStartsToolsAndOpensLinks) {
    ini->writeString("config", "Calculator", "/opt/tools/calc");
    ini->writeString("config", "TextEditor", "/opt/tools/edit");
    ini->writeString("config", "WebSite", "https://shop.example/");
    FrmMain->findChild<QAction *>("miCalculator")->trigger();
    FrmMain->findChild<QAction *>("miNotepad")->trigger();
    FrmMain->findChild<QAction *>("miWebSite")->trigger();
    // prompts notes down the configured commands, so the paths need not exist on the test machine.
    EXPECT_EQ(prompts.started, QStringList({"/opt/tools/calc", "/opt/tools/edit"}));
    EXPECT_EQ(prompts.opened, QStringList({"https://shop.example/"}));

    // A tool the desktop lacks is said, not silently skipped.
    ini->writeString("config", "Calculator", "no-such-calculator-here");
    FrmMain->findChild<QAction *>("miCalculator")->trigger();
    EXPECT_EQ(prompts.lastMessage(), "找不到计算器程序。");
}

// The updater replaces the program's files: it starts only once the program is leaving.
TEST_F(MainWindowTest, UpgradeAsksTheExitQuestionBeforeStartingTheUpdater) {
    const QString updater = session().ProgramFolder + "UpGrade";
    FrmMain->findChild<QAction *>("miUpgrade")->trigger();
    // With the updater missing, its message is the only one: the exit question must not be asked
    // for an upgrade that cannot start.
    EXPECT_EQ(prompts.messages(), QStringList{"找不到升级程序：" + updater});
    EXPECT_TRUE(prompts.started.isEmpty());

    // An empty file is enough to get past the check for existence, as the start itself is only
    // recorded.
    QFile file(updater);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    prompts.clear();
    prompts.answerNo();
    FrmMain->findChild<QAction *>("miUpgrade")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"真的要退出“Kestrow进销存Tallyq管理软件”吗？"});
    EXPECT_TRUE(prompts.started.isEmpty()) << "answering no leaves nothing started";
    EXPECT_FALSE(FrmMain.isNull());

    // A window holding unsaved work keeps the program, and the updater waits.
    prompts.clear();
    // The yes answers the exit question, but the dirty child still refuses to close, so nothing
    // may be started.
    prompts.answerYes();
    ShowOrCreateChild(FrmDirtyGl);
    FrmMain->findChild<QAction *>("miUpgrade")->trigger();
    EXPECT_TRUE(prompts.started.isEmpty());
    FrmDirtyGl->dirty = false;

    prompts.clear();
    prompts.answerYes();
    FrmMain->findChild<QAction *>("miUpgrade")->trigger();
    flushDeletes();
    EXPECT_EQ(prompts.messages(), QStringList{"真的要退出“Kestrow进销存Tallyq管理软件”吗？"})
        << "the question is asked once";
    // The start is recorded only in the attempt that also ends the main window, which the next
    // line confirms.
    EXPECT_EQ(prompts.started, QStringList{updater});
    EXPECT_TRUE(FrmMain.isNull());
}

TEST_F(MainWindowTest, MainWindowOpensMaximisedFirstThenAsLeft) {
    // Nothing has been saved yet at this point, so this is the very first opening.
    FrmMain->ShowAsLastLeft();
    EXPECT_TRUE(FrmMain->isMaximized());
    prompts.answerYes();
    ASSERT_TRUE(FrmMain->close());
    flushDeletes();

    FrmMain = new TFrmMain;
    FrmMain->ShowAsLastLeft();
    EXPECT_TRUE(FrmMain->isMaximized()) << "left maximised, opened maximised";
    // The window leaves the maximised state before it gets its size, so that closing saves 800 by
    // 600 as a normal window.
    FrmMain->showNormal();
    FrmMain->setGeometry(40, 50, 800, 600);
    prompts.answerYes();
    ASSERT_TRUE(FrmMain->close());
    flushDeletes();

    FrmMain = new TFrmMain;
    FrmMain->ShowAsLastLeft();
    EXPECT_FALSE(FrmMain->isMaximized());
    EXPECT_EQ(FrmMain->size(), QSize(800, 600));
}

TEST_F(MainWindowTest, ChildWindowsOpenAtASizeThatShowsThemAndKeepTheClerksSize) {
    FrmMain->resize(1200, 800);
    FrmMain->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FrmMain));
    // Taken after the window is exposed, when the layout has settled; earlier the viewport could
    // still have another size.
    const QRect room = FrmMain->MdiClient->viewport()->rect();

    // A document takes the whole window area.
    auto *document = ShowOrCreateChild(FrmInCaiGouDeptGl);
    auto *sub = qobject_cast<QMdiSubWindow *>(document->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry(), room);

    // A list takes the size its content asks for, in the middle of the area.
    auto *list = ShowOrCreateChild(FrmListProbeGl);
    // The size asked for is that of the list itself; the frame around it is larger, and it is the
    // frame that is centred.
    EXPECT_EQ(list->size(), QSize(420, 260));
    EXPECT_EQ(list->parentWidget()->geometry().center(), room.center());

    // The size the clerk gives a window is the one it opens at next time, also for a document.
    sub->resize(640, 400);
    sub->close();
    // document and sub are gone after this, so the window has to be fetched again before it is
    // used.
    flushDeletes();
    // The key is the class name and the value the size of the frame, width before height, as set
    // by the resize above.
    EXPECT_EQ(ini->readString(WindowSettingsSection, "TFrmInCaiGouDeptGl"), "640x400");
    document = ShowOrCreateChild(FrmInCaiGouDeptGl);
    EXPECT_EQ(document->parentWidget()->size(), QSize(640, 400));

    // A window closed at the size it opened at changes nothing; a maximised one neither.
    list->parentWidget()->close();
    flushDeletes();
    EXPECT_FALSE(ini->hasKey(WindowSettingsSection, "TFrmListProbeGl"));
    auto *again = qobject_cast<QMdiSubWindow *>(ShowOrCreateChild(FrmListProbeGl)->parentWidget());
    // Maximising changes the size too, but that is not a size the clerk chose, so no key may
    // appear.
    again->showMaximized();
    again->close();
    flushDeletes();
    EXPECT_FALSE(ini->hasKey(WindowSettingsSection, "TFrmListProbeGl"));
}

// The manual ships as the folder help/ beside the program.
void installManual() {
    const QString into = session().ProgramFolder + "help/";
    // A fatal assertion here leaves only this helper, not the calling test, which would then fail
    // at its own checks.
    ASSERT_TRUE(QDir().mkpath(into));
    const QDir from(DEPOT_SOURCE_DIR "/help");
    for (const QString &name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), into + name)) << name.toStdString();
}

TEST_F(MainWindowTest, HelpShowsTheManualInAWindowOfItsOwn) {
    FrmMain->show();
    FrmMain->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrmMain));
    prompts.clear(); // the start guidance of a file without depots
    // The manual is not installed yet, so the menu entry can only say which file it missed.
    FrmMain->findChild<QAction *>("miHelp")->trigger();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.lastMessage().startsWith("找不到帮助文件：" + session().ProgramFolder +
                                                 "help/index.html"))
        << prompts.lastMessage().toStdString();

    // Read by the program itself: no browser is asked for, nothing leaves the machine.
    installManual();
    prompts.clear();
    FrmMain->findChild<QToolButton *>("tbHelp")->click();
    auto *help = FrmMain->findChild<TFrmHelp *>("FrmHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->currentPage(), "index.html") << "the main window's page is the contents";
    EXPECT_EQ(help->Browser->documentTitle(), "进销存 使用说明");
    EXPECT_TRUE(prompts.opened.isEmpty());
    EXPECT_TRUE(prompts.messages().isEmpty());

    // A window's page is the section of its action, also for a dialog opened from it.
    TfrmDepotGL *depot = ShowOrCreateChild(frmDepotGL);
    // Lives on the stack with depot as its parent, so it must be destroyed first; depot stays open
    // until the test body has ended.
    QDialog dialog(depot);
    EXPECT_EQ(HelpPageFor(depot), "basedata.html#a206");
    // The dialog has no page of its own and gets the one of the window it belongs to.
    EXPECT_EQ(HelpPageFor(&dialog), "basedata.html#a206");
    EXPECT_EQ(HelpPageFor(FrmMain), "index.html");
    // Moves the help window that is already open to the new section, which also gives the back
    // button a page to return to.
    EXPECT_TRUE(ShowHelp(HelpPageFor(depot)));
    EXPECT_EQ(FrmMain->findChildren<TFrmHelp *>().size(), 1) << "one help window";
    EXPECT_EQ(help->currentPage(), "basedata.html#a206");
    EXPECT_TRUE(help->Browser->toPlainText().contains("仓库资料管理"));
    ASSERT_TRUE(help->tbBack->isEnabled());
    help->tbBack->click();
    EXPECT_EQ(help->currentPage(), "index.html");
    help->tbContents->click();
    EXPECT_EQ(help->currentPage(), "index.html");
}

// Every entry of every menu has its section in the manual, on its menu's page; and the manual
// tells of no function that is not there.
TEST_F(MainWindowTest, ManualCoversEveryMenuEntry) {
    const QDir manual(DEPOT_SOURCE_DIR "/help");
    // Maps the file name to its whole text, so each page is read once however many actions point
    // to it.
    std::map<QString, QString> pages;
    for (const QString &name : manual.entryList({"*.html"}, QDir::Files)) {
        QFile f(manual.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        pages[name] = QString::fromUtf8(f.readAll());
        EXPECT_FALSE(pages[name].contains(actions::NotAvailableText)) << name.toStdString();
    }
    for (const actions::ActionInfo &a : actions::all()) {
        // A help page is a file and an anchor: "basedata.html#a206" splits into the file
        // basedata.html and a206, which is then looked for as name="a206".
        const QStringList page = HelpPageOfAction(a.number).split('#');
        ASSERT_EQ(page.size(), 2);
        // Checked first because operator[] in the next step would add an empty page under an
        // unknown name.
        ASSERT_TRUE(pages.count(page[0])) << page[0].toStdString();
        EXPECT_TRUE(pages[page[0]].contains("name=\"" + page[1] + "\""))
            << a.number << " " << a.caption.toStdString() << " in " << page[0].toStdString();
    }
}

TEST_F(MainWindowTest, FirstShowCompletesTheSession) {
    // Settings and SysInfo are written before the show, which is when the session reads them: ibak
    // 2 becomes abOnMondays, iPrintNum 7 gives 7 page rows, and F_iAmount 3 gives the format
    // "0.###".
    ini->writeString("config", "ibak", "2");
    ini->writeString("config", "iPrintNum", "7");
    ini->writeString("config", "bTM", "1");
    sql("update SysInfo set F_iAmount = 3, F_b3 = 1");
    // No login takes place in this test, so the name for the status panel is put in directly.
    session().CurOperName = "系统管理员";
    // Set before the show, because the time panel must be filled by the show itself, without
    // waiting for a timer tick.
    FrmMain->Clock = [] { return QDateTime(QDate(2026, 3, 1), QTime(9, 0)); };
    FrmMain->show();
    EXPECT_EQ(FrmMain->windowTitle(), "Kestrow进销存Tallyq管理软件 V1.0");
    EXPECT_EQ(session().AutoBackupMode, int(abOnMondays));
    EXPECT_EQ(session().PageRows, 7);
    EXPECT_TRUE(session().BarcodeInput);
    EXPECT_EQ(session().QtyFormat, "0.###");
    EXPECT_EQ(session().PriceRecallMode, int(pmLastPrice));
    EXPECT_EQ(FrmMain->StatusPanel(1)->text(), " 系统管理员");
    EXPECT_EQ(FrmMain->StatusPanel(3)->text(), " 2026-03-01 09:00:00");
}

// A database without depots says, once the window stands, what to set up first and where; the
// lists already filled are left out, and a database with a depot says nothing.
TEST_F(MainWindowTest, ANewDatabaseSaysWhatToSetUpFirst) {
    // With a unit present, units are missing from the expected list, while depots and accounts,
    // both still empty, are named.
    sql("insert into t_code(F_name, F_type) values('个', 'goodunit')");
    FrmMain->show();
    // The message comes only after the show, so the event loop has to turn once before it is
    // recorded.
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.messages(),
              QStringList{"这是一个新的帐套，还没有录入基础资料。开单之前请先设置：\n"
                          "仓库：基本资料 → 仓库资料管理\n"
                          "收付款帐户：基本资料 → 帐户资料管理\n\n"
                          "设置好以后，货品、往来单位和员工也在“基本资料”菜单中录入。"});

    // Deleting instead of closing avoids the exit question, for which no answer is queued.
    delete FrmMain.data();
    prompts.clear();
    // One depot silences the message altogether, although the accounts are still empty.
    sql("insert into T_depot(F_code, F_name) values('001', '总仓')");
    FrmMain = new TFrmMain;
    FrmMain->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(prompts.messages(), QStringList());
}

TEST_F(MainWindowTest, WindowMenuArrangesAndCloses) {
    ShowOrCreateChild(FrmProbeGl);
    ShowOrCreateChild(frmDepotGL); // a window of its own is not among the children
    ShowOrCreateChild(FrmDirtyGl);
    FrmDirtyGl->dirty = false;
    FrmMain->resize(900, 700);
    FrmMain->show();
    FrmMain->TileVertical();
    // Creation order fixes subs[0] as the probe window and subs[1] as the dirty one, whichever is
    // active.
    const auto subs = FrmMain->MdiClient->subWindowList(QMdiArea::CreationOrder);
    ASSERT_EQ(subs.size(), 2);
    // Vertical tiling puts the windows side by side: same top, growing left edge. Horizontal
    // tiling is the reverse.
    EXPECT_EQ(subs[0]->geometry().top(), subs[1]->geometry().top());
    EXPECT_LT(subs[0]->geometry().left(), subs[1]->geometry().left());
    FrmMain->TileHorizontal();
    EXPECT_EQ(subs[0]->geometry().left(), subs[1]->geometry().left());
    EXPECT_LT(subs[0]->geometry().top(), subs[1]->geometry().top());

    FrmMain->findChild<QAction *>("miCloseWindow")->trigger();
    flushDeletes();
    EXPECT_EQ(subWindows(), 1);
    FrmMain->findChild<QAction *>("miCloseAll")->trigger();
    flushDeletes();
    EXPECT_EQ(subWindows(), 0);
    FrmMain->findChild<QAction *>("miCloseWindow")->trigger(); // none open: nothing happens
    // Closing all children must leave alone a window that stands on its own.
    EXPECT_FALSE(frmDepotGL.isNull());
}

// The keys the window menu shows beside 切换 and 关闭 work in the window area.
TEST_F(MainWindowTest, WindowKeysSwitchAndClose) {
    FrmMain->resize(900, 700);
    FrmMain->show();
    FrmMain->activateWindow();
    // The keys below go to the focus widget, which exists only while the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FrmMain));
    ShowOrCreateChild(FrmProbeGl);
    ShowOrCreateChild(FrmListProbeGl);
    QMdiSubWindow *first = FrmMain->MdiClient->activeSubWindow();
    ASSERT_NE(first, nullptr);
    // Without a focus widget the main window gets the key, since keyClick needs a widget to send
    // it to.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : FrmMain.data(),
                    Qt::Key_Tab, Qt::ControlModifier);
    QMdiSubWindow *second = FrmMain->MdiClient->activeSubWindow();
    EXPECT_NE(second, first);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : FrmMain.data(),
                    Qt::Key_F4, Qt::ControlModifier);
    flushDeletes();
    // Ctrl+F4 closes the active window and leaves the other one open.
    EXPECT_EQ(subWindows(), 1);
}

} // namespace
