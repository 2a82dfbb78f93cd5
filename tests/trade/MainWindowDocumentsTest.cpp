// The main window with the trade documents registered, as a clerk uses it: a document opened
// from the navigation panel and used from the keyboard.
#include "TradeTest.h"

#include "core/ActionRegistry.h"
#include "core/FrmHelp.h"
#include "core/FrmMain.h"
#include "core/RegisterCoreActions.h"
#include "trade/RegisterActions.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>

namespace {

// The action registry and FrmMain outlive a single test, so TearDown deletes the window and hides
// every action again before the base class cleans up.
class MainWindowDocuments : public TradeTest {
protected:
    void TearDown() override {
        // Deleting null does nothing, so a test that failed before opening the window still tears
        // down.
        delete FrmMain.data();
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, false);
        TradeTest::TearDown();
    }
    // The main window on the whole screen, active, every action offered.
    void openMainWindow() {
        // Registration comes first: the loop below can only show actions that are already in the
        // registry.
        registerCoreActions();
        registerTradeActions();
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, true);
        FrmMain = new TFrmMain;
        FrmMain->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        FrmMain->show();
        FrmMain->activateWindow();
        // Without an active window QApplication::focusWidget() is null, and the key presses in the
        // tests would have no target.
        ASSERT_TRUE(QTest::qWaitForWindowActive(FrmMain));
    }
    // The purchase receipt, from its entry in the navigation panel.
    QWidget *openPurchaseReceipt() {
        // The result is null when the click opened no subwindow; callers assert on that.
        QTest::mouseClick(FrmMain->findChild<QToolButton *>("rzg300_Action302"), Qt::LeftButton);
        QMdiSubWindow *sub = FrmMain->MdiClient->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
};

TEST_F(MainWindowDocuments, ADocumentOpenedFromTheNavigationPanelTakesTheKeysAtOnce) {
    openMainWindow();
    QWidget *form = openPurchaseReceipt();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->objectName(), "FrmInCaiGouDeptGl");
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == form || form->isAncestorOf(focus));

    // The key goes to whatever holds the focus, as a clerk's would. A line edit normally takes
    // Ctrl+A as select all, so the document has to win it.
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier); // 新增
    EXPECT_EQ(form->findChild<QLineEdit *>("edtCode")->text(), todayNumber(1));
}

TEST_F(MainWindowDocuments, F1InADocumentShowsItsPageOfTheManual) {
    const QDir from(DEPOT_SOURCE_DIR "/help");
    ASSERT_TRUE(QDir().mkpath(dataFolder() + "help"));
    // The manual is copied before the window opens. QFile::copy does not overwrite, so the target
    // folder must not hold these names yet.
    for (const QString &name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), dataFolder() + "help/" + name));
    openMainWindow();
    QWidget *form = openPurchaseReceipt();
    ASSERT_NE(form, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier); // 新增
    // The focus is asked for again because the new document may have moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);

    auto *help = FrmMain->findChild<TFrmHelp *>("FrmHelp");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The page carries the section's anchor, and the scroll position below shows that the anchor
    // was followed.
    EXPECT_EQ(help->currentPage(), "purchase.html#a302");
    EXPECT_TRUE(help->Browser->toPlainText().contains("采购入库单"));
    EXPECT_GT(help->Browser->verticalScrollBar()->value(), 0) << "scrolled to the section";
    EXPECT_TRUE(prompts.messages().isEmpty());
}

} // namespace
