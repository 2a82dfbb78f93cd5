// The main window with the trade documents registered, as a clerk uses it: a document opened
// from the navigation panel and used from the keyboard; and, for a person to look at, pictures
// of the screen: run under xvfb-run with QT_QPA_PLATFORM=xcb and DEPOT_SHOTS set to a folder,
// and the main window with a purchase receipt being entered, the export file dialog and a
// question over it are grabbed there as PNG files.
#include "TradeTest.h"

#include "core/ActionRegistry.h"
#include "core/FrmMain.h"
#include "core/RegisterCoreActions.h"
#include "platform/ui/WindowPlacement.h"
#include "trade/RegisterActions.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>

namespace {

class MainWindowDocuments : public TradeTest {
protected:
    void TearDown() override {
        delete FrmMain.data();
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, false);
        TradeTest::TearDown();
    }
    // The main window on the whole screen, active, every action offered.
    void openMainWindow() {
        registerCoreActions();
        registerTradeActions();
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, true);
        FrmMain = new TFrmMain;
        FrmMain->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        FrmMain->show();
        FrmMain->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FrmMain));
    }
    // The purchase receipt, from its entry in the navigation panel.
    QWidget *openPurchaseReceipt() {
        QTest::mouseClick(FrmMain->findChild<QToolButton *>("rzg300_Action302"), Qt::LeftButton);
        QMdiSubWindow *sub = FrmMain->MdiClient->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    static void shoot(const QString &name) {
        QTest::qWait(300);
        const QPixmap screen = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_TRUE(screen.save(QDir(qEnvironmentVariable("DEPOT_SHOTS")).filePath(name)));
    }
};

TEST_F(MainWindowDocuments, ADocumentOpenedFromTheNavigationPanelTakesTheKeysAtOnce) {
    openMainWindow();
    QWidget *form = openPurchaseReceipt();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->objectName(), "FrmInCaiGouDeptGl");
    QWidget *focus = QApplication::focusWidget();
    ASSERT_TRUE(focus == form || form->isAncestorOf(focus));

    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier); // 新增
    EXPECT_EQ(form->findChild<QLineEdit *>("edtCode")->text(), todayNumber(1));
}

TEST_F(MainWindowDocuments, Screenshots) {
    if (qEnvironmentVariableIsEmpty("DEPOT_SHOTS"))
        GTEST_SKIP() << "DEPOT_SHOTS not set";
    // As the program sets them up.
    QIcon::setThemeName(QStringLiteral("breeze"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(DEPOT_SOURCE_DIR "/app/depot.svg")));
    openMainWindow();

    // A purchase receipt opened from the navigation panel and begun from the keyboard.
    QWidget *form = openPurchaseReceipt();
    ASSERT_NE(form, nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    form->findChild<QComboBox *>("cbbDepot")->setEditText("总仓");
    form->findChild<QLineEdit *>("cbeClient")->setText("宏达五金厂");
    auto *grid = form->findChild<grid::DataGrid *>("DBGridEh1");
    auto *lines = form->findChild<db::DataSet *>("QryDetail");
    for (const auto &[code, qty] : {std::pair<QString, double>{"G001", 100}, {"G002", 200}}) {
        for (const auto &[field, value] :
             {std::pair<QString, QVariant>{"F_GoodCode", code}, {"F_Amount", qty}}) {
            const int column = grid->findColumn(field);
            grid->setCurrentColumn(column);
            grid->model()->setData(grid->model()->index(lines->recNo(), column), value,
                                   Qt::EditRole);
            QTest::keyClick(grid, Qt::Key_Return);
        }
    }
    shoot("clerk-document.png");

    QFileDialog files(FrmMain, QStringLiteral("导出"), dataFolder(),
                      QStringLiteral("Excel 工作簿 (*.xlsx);;文本文件 (*.txt)"));
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.resize(640, 420);
    ui::centreOn(&files, ui::openingArea(FrmMain));
    files.show();
    shoot("clerk-file-dialog.png");
    files.hide();

    QMessageBox question(QMessageBox::Question, QStringLiteral("系统提示"),
                         QStringLiteral("真的要退出“") + ProductTitle + QStringLiteral("”吗？"),
                         QMessageBox::Yes | QMessageBox::No, FrmMain);
    question.show();
    shoot("clerk-message-box.png");

    files.move(FrmMain->x() + 40, FrmMain->y() + 160);
    files.show();
    question.raise();
    shoot("clerk-all.png");
}

} // namespace
