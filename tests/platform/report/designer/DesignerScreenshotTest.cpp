// Pictures of the designer for a person to look at: run with DEPOT_DESIGNER_SHOTS set to a
// folder (under xvfb-run for real fonts) and the designer is grabbed there as PNG files.
#include "DesignerFixture.h"

#include "platform/report/designer/PropertyPanel.h"

#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <QTest>

using namespace report;
using namespace report::designer;

namespace {

void shoot(QWidget *w, const QString &name) {
    QTest::qWait(50);
    const QString dir = qEnvironmentVariable("DEPOT_DESIGNER_SHOTS");
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath(name)));
}

} // namespace

TEST_F(DesignerTest, Screenshots) {
    if (qEnvironmentVariableIsEmpty("DEPOT_DESIGNER_SHOTS"))
        GTEST_SKIP() << "DEPOT_DESIGNER_SHOTS not set";
    // As the program sets it; the offscreen platform knows no icon folders of its own.
    QIcon::setThemeSearchPaths({"/usr/share/icons"});
    QIcon::setThemeName("breeze");
    // A document template of the program.
    report.loadFromFile(DEPOT_SOURCE_DIR "/Qr/frCaigouInDept.fr3");
    report.setDataSet("frxDM", header.get(), true);
    report.setDataSet("frxDD", lines.get());
    window = std::make_unique<DesignerWindow>(report, report.tpl());
    window->resize(1400, 900);
    window->show();
    model().selectObjects({{2, 5}, {2, 6}, {2, 7}});
    shoot(window.get(), "designer-document.png");
    model().select({{}, 1});
    shoot(window.get(), "designer-band.png");
    canvas().editInPlace({0, 2});
    shoot(window.get(), "designer-inplace.png");
    canvas().commitInPlace();
    window.reset();

    // A list template.
    report.loadFromFile(DEPOT_SOURCE_DIR "/Qr/frGoodMan.fr3");
    report.clearDataSets();
    report.setDataSet("frxDM", lines.get());
    window = std::make_unique<DesignerWindow>(report, report.tpl());
    window->resize(1400, 900);
    window->show();
    window->setZoomText("页宽");
    model().selectObjects({{0, 1}});
    shoot(window.get(), "designer-list.png");
    window.reset();

    // The shared list template whose columns come from the printing window.
    report.loadFromFile(DEPOT_SOURCE_DIR "/Qr/frCommonList.fr3");
    window = std::make_unique<DesignerWindow>(report, report.tpl());
    window->resize(1400, 900);
    window->show();
    shoot(window.get(), "designer-generic.png");
    window.reset();

    // A document whose template does not exist yet.
    report.loadFromFile(dir.path() + "/none.fr3");
    report.setDataSet("frxDM", header.get(), true);
    report.setDataSet("frxDD", lines.get());
    report.addCategory(" 自定义变量");
    report.addVariable("PageMaxRow", "5", " 自定义变量");
    report.addVariable("sCurKHname", "", " 自定义变量");
    prompts.answerDialog([&](QDialog *d) {
        d->resize(1400, 900);
        d->show();
        shoot(d, "designer-new.png");
        return int(QDialog::Rejected);
    });
    openDesigner(report);
}
