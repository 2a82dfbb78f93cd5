/*
 * Paints a frameless start-up window by hand: a gradient, a pyramid of crates, the product title
 * and the version. The progress text is a child label on top of that picture, so setProgress
 * changes only the label.
 */
#include "core/FrmSplash.h"

#include "core/Session.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

QPointer<TfrmSplash> frmSplash;

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(470, 294);
    Label1 = new QLabel(QStringLiteral("系统正在启动，请稍候 ....."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->setGeometry(14, 294 - 30, 300, 20);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        // Half the window size is taken off the screen's centre, because move places the top left
        // corner.
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
}

void TfrmSplash::setProgress(const QString &text) {
    Label1->setText(text);
    Label1->repaint();
}

void TfrmSplash::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0.0, QColor(24, 72, 140));
    sky.setColorAt(1.0, QColor(8, 28, 64));
    p.fillRect(rect(), sky);

    // A stack of crates: three on the floor, two on them, one on top.
    const QColor crate(230, 168, 60);
    // Each level has one crate fewer and starts 20 further right, half the column step of 40, so
    // it sits centred on the one below. Level 0 has x 320, 360 and 400 at y 212, level 1 has 340
    // and 380 at y 178, level 2 has 360 at y 144.
    for (int level = 0; level < 3; ++level)
        for (int col = 0; col < 3 - level; ++col) {
            const QRect box(320 + level * 20 + col * 40, 212 - level * 34, 36, 30);
            p.fillRect(box, crate.darker(100 + level * 12));
        }

    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(20);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(24, 60, 420, 40), Qt::AlignLeft | Qt::AlignVCenter, ProductTitle);
    QFont sub = font();
    sub.setPointSize(11);
    p.setFont(sub);
    p.setPen(QColor(200, 220, 255));
    p.drawText(QRect(26, 104, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("进货 · 销售 · 库存 · 资金  ") + ProductVersion);
    p.setPen(QColor(255, 255, 255, 60));
    p.drawLine(24, 250, 446, 250);
}
