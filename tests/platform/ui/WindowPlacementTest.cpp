#include "platform/ui/QtServices.h"
#include "platform/ui/WindowPlacement.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QScreen>
#include <QTest>
#include <QToolBar>

namespace {

QRect globalRect(const QWidget *w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Centres compared to the pixel: an odd difference of sizes rounds either way.
void expectCentredOn(const QRect &inner, const QRect &outer) {
    EXPECT_LE(std::abs(inner.center().x() - outer.center().x()), 1) << inner.x();
    EXPECT_LE(std::abs(inner.center().y() - outer.center().y()), 1) << inner.y();
}

TEST(WindowPlacementTest, DialogsOpenCentredOnTheWindowAreaAndWithinTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow main;
    main.addToolBar(new QToolBar(&main));
    auto *area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.setGeometry(screen.left() + 40, screen.top() + 30, screen.width() / 2,
                     screen.height() / 2);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    ui::QtServices services;

    QDialog small(&main);
    small.resize(200, 120);
    services.dispFormPos(&small, 1);
    EXPECT_EQ(small.size(), QSize(200, 120));
    expectCentredOn(small.frameGeometry(), globalRect(area));

    // Larger than the screen: shrunk to it and kept on it.
    QDialog large(&main);
    large.resize(screen.width() * 2, screen.height() * 2);
    services.dispFormPos(&large, 1);
    EXPECT_LE(large.width(), screen.width());
    EXPECT_LE(large.height(), screen.height());
    EXPECT_TRUE(screen.contains(large.frameGeometry())) << large.x() << "," << large.y();

    // Near the screen's edge, centring would leave the screen: shifted back onto it.
    QDialog edge(&main);
    edge.resize(screen.width() * 3 / 4, screen.height() * 3 / 4);
    main.move(screen.right() - main.width() / 3, screen.top());
    services.dispFormPos(&edge, 1);
    EXPECT_TRUE(screen.contains(edge.frameGeometry())) << edge.x() << "," << edge.y();
}

} // namespace
