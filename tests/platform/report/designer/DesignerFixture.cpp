/*
 * Drives a designer window for the tests. SetUp installs the scripted prompts and builds the data
 * sets; open then loads the template file, binds the data and shows the window, which the canvas
 * helpers and obj rely on.
 */
#include "DesignerFixture.h"

#include "../../../support/TestDb.h"
#include "platform/report/TemplateXml.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTest>

using namespace report;
using namespace report::designer;

void DesignerTest::SetUp() {
    installScriptedServices(prompts);
    ASSERT_TRUE(dir.isValid());
    header = fixtures::documentHeader();
    lines = fixtures::documentLines(3);
}

void DesignerTest::TearDown() {
    // Closing comes before the check and the switch of services, so a prompt raised by closing
    // still meets the scripted answers.
    window.reset();
    EXPECT_FALSE(prompts.pendingAnswers()) << "answers queued but never asked for";
    installScriptedServices(fallbackPrompts());
}

DesignerWindow &DesignerTest::open(const Template *t) {
    if (t) {
        QString error;
        EXPECT_TRUE(saveTemplate(file(), *t, &error)) << error.toStdString();
        // Clears a backup left beside the file, so one found later stems from the test's own
        // saving.
        QFile::remove(file() + ".bak");
    }
    report.loadFromFile(file());
    report.setDataSet("frxDM", header.get(), true);
    report.setDataSet("frxDD", lines.get());
    const Template start = report.tpl();
    window = std::make_unique<DesignerWindow>(report, start);
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // The first show may fit a wide page to the window; the tests work at full size.
    QCoreApplication::processEvents();
    window->setZoomText("100%");
    canvas().setFocus();
    return *window;
}

const ReportObject &DesignerTest::obj(int band, int index) const {
    return window->model()->page().bands[size_t(band)].objects[size_t(index)];
}

QPoint DesignerTest::at(int band, double xMm, double yMm) {
    return canvas().toPixels(band, {xMm, yMm}).toPoint();
}

int DesignerTest::px(double mm) {
    return qRound(mm * canvas().scale());
}

void DesignerTest::drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods) {
    QWidget *w = &canvas();
    QTest::mousePress(w, Qt::LeftButton, mods, from);
    for (int i = 1; i <= 4; ++i) {
        // A drag of 100 pixels moves to 25, 50, 75 and 100, so the last move already lies on the
        // release point.
        const QPointF p = from + (to - from) * (i / 4.0);
        // QTest::mouseMove carries no modifiers; the event is sent as the platform would.
        QMouseEvent move(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                         mods);
        QApplication::sendEvent(w, &move);
    }
    QTest::mouseRelease(w, Qt::LeftButton, mods, to);
}

QByteArray DesignerTest::fileBytes() const {
    QFile f(file());
    // A file that can't be opened gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
