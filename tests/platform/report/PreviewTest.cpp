// The preview as an operator uses it: pages, zoom, print, export and design.
#include "ReportFixtures.h"

#include "platform/report/PageView.h"
#include "platform/report/PreviewDialog.h"
#include "platform/report/Report.h"
#include "platform/ui/ScriptedServices.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

using namespace report;

namespace {

// Runs the real preview dialog with scripted answers in place of an operator. The document has 20
// lines and the handler answers 8 rows per page, so it comes to three pages of 8, 8 and 4 lines;
// the page numbers expected in the tests rest on that.
class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        installScriptedServices(prompts);
        report.tpl() = fixtures::documentTemplate();
        report.setDataSet("frxDM", head.get(), true);
        report.setDataSet("frxDD", lines.get());
        report.setValueHandler(nullptr, [](const QString &name, QVariant &v) {
            if (name == "PageMaxRow")
                v = 8;
            else if (name == "sCurKHname")
                v = QStringLiteral("星河公司");
        });
    }
    void TearDown() override {
        // An answer still queued means that a dialog the test expected never opened.
        EXPECT_FALSE(prompts.pendingAnswers());
        // The hook outlives the test that set it, and the design test's hook refers to a local
        // counter of that test, so it must be gone before the next test runs.
        setDesignerHook(nullptr);
        // prompts is a member and is destroyed with the fixture, so the installed services must
        // not keep pointing to it.
        installScriptedServices(fallbackPrompts());
    }

    // Shows the preview and hands it to check while it is up.
    void withPreview(const std::function<void(PreviewDialog &)> &check) {
        // The answer has to be queued before showPreview, which uses it when the dialog comes up.
        // check runs inside that answer, so it can queue further answers for dialogs opened from
        // the preview.
        prompts.answerDialog([&](QDialog *d) {
            auto *dlg = qobject_cast<PreviewDialog *>(d);
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                check(*dlg);
            return int(QDialog::Rejected);
        });
        report.showPreview();
    }

    // Finds a control by its object name. It uses EXPECT because ASSERT works only in functions
    // returning void; a missing control therefore comes back as null after the failure is
    // recorded.
    template <class T> static T *child(QWidget &w, const char *name) {
        T *c = w.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    ui::ScriptedServices prompts;
    // The report is given plain pointers to both data sets. Members are destroyed in reverse
    // order, so report must stay declared after them to go first.
    std::unique_ptr<db::DataSet> head = fixtures::documentHeader();
    std::unique_ptr<db::DataSet> lines = fixtures::documentLines(20);
    Report report;
};

TEST_F(Preview, NavigatesPagesByButtonsAndPageBox) {
    withPreview([&](PreviewDialog &d) {
        auto *page = child<QSpinBox>(d, "edtPage");
        auto *first = child<QToolButton>(d, "tbFirst");
        auto *prior = child<QToolButton>(d, "tbPrior");
        auto *next = child<QToolButton>(d, "tbNext");
        auto *last = child<QToolButton>(d, "tbLast");
        EXPECT_EQ(child<QLabel>(d, "lblPages")->text(), " / 3 ");
        EXPECT_EQ(d.currentPage(), 1);
        EXPECT_FALSE(first->isEnabled());
        EXPECT_FALSE(prior->isEnabled());
        next->click();
        EXPECT_EQ(d.currentPage(), 2);
        EXPECT_EQ(page->value(), 2);
        last->click();
        EXPECT_EQ(d.currentPage(), 3);
        EXPECT_FALSE(next->isEnabled());
        EXPECT_FALSE(last->isEnabled());
        prior->click();
        EXPECT_EQ(d.currentPage(), 2);
        first->click();
        EXPECT_EQ(d.currentPage(), 1);
        // Setting the value of the page box alone must turn the page, with no button pressed.
        page->setValue(3);
        EXPECT_EQ(d.currentPage(), 3);
        // The dialog counts pages from 1 and the view from 0, so page 3 is index 2.
        EXPECT_EQ(child<PageView>(d, "PageView")->page(), 2);
    });
}

TEST_F(Preview, OpensNoLargerThanTheScreen) {
    withPreview([&](PreviewDialog &d) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The test screen is narrower than the preview would like to be.
        ASSERT_LT(screen.width(), 1000);
        EXPECT_LT(d.width(), screen.width());
        EXPECT_LT(d.height(), screen.height());
    });
}

TEST_F(Preview, ZoomsByPercentPageWidthAndWholePage) {
    withPreview([&](PreviewDialog &d) {
        // The two fitting zooms depend on the real size of the window, so it is sized and shown
        // before they are tried.
        d.resize(900, 700);
        d.show();
        auto *view = child<PageView>(d, "PageView");
        auto *zoom = child<QComboBox>(d, "cbbZoom");
        QStringList entries;
        for (int i = 0; i < zoom->count(); ++i)
            entries << zoom->itemText(i);
        EXPECT_EQ(entries, QStringList({"50%", "75%", "100%", "125%", "150%", "200%", "300%",
                                        "400%", "页宽", "整页"}));
        d.setZoomText("200%");
        EXPECT_DOUBLE_EQ(view->effectiveZoom(), 200);
        const QSize at200 = view->size();
        d.setZoomText("50%");
        // 24 pixels of the width are a margin that does not scale, so they are taken off before
        // comparing: 50% is a quarter of 200%. If the view were 1024 wide at 200%, it would be
        // 1000 / 4 + 24 = 274 at 50%. The tolerance of 2 covers rounding to whole pixels.
        EXPECT_NEAR(view->size().width() - 24, (at200.width() - 24) / 4.0, 2);
        d.setZoomText("页宽");
        const double widthFit = view->effectiveZoom();
        d.setZoomText("整页");
        // Fitting the whole page must also respect the height, so it can never zoom in further
        // than fitting the width.
        EXPECT_LE(view->effectiveZoom(), widthFit);
        EXPECT_LE(view->height(), view->parentWidget()->height() + 1);
    });
}

TEST_F(Preview, PrintsTheChosenPagesThroughThePrintDialog) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("printed.pdf");
    withPreview([&](PreviewDialog &d) {
        // Queued while the preview is up, because clicking the print button opens this second
        // dialog on top of it.
        prompts.answerDialog([&](QDialog *dlg) {
            auto *pd = qobject_cast<QPrintDialog *>(dlg);
            EXPECT_NE(pd, nullptr);
            // An output file name ending in .pdf makes QPrinter write a PDF, so no real printer is
            // needed.
            pd->printer()->setOutputFileName(pdf);
            // The from and to pages count only when the print range is PageRange.
            pd->printer()->setPrintRange(QPrinter::PageRange);
            pd->printer()->setFromTo(2, 3);
            return int(QDialog::Accepted);
        });
        child<QToolButton>(d, "tbPrint")->click();
    });
    QProcess p;
    // Needs the pdftotext program on the machine. It ends each page with a form feed, so splitting
    // at '\f' and skipping empty parts gives one entry per page.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    const QStringList pages =
        QString::fromUtf8(p.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    // The printed pages keep their numbers from the whole report: the first sheet still says page
    // 2 of 3.
    EXPECT_TRUE(pages[0].contains(QStringLiteral("第2页 共3页")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("第3页 共3页")));
}

TEST_F(Preview, ExportsEachFormatToTheChosenFile) {
    QTemporaryDir dir;
    // The order must match the entries of the export menu, as the loop pairs them by index.
    const QStringList files{"r.pdf", "r.png", "r.txt", "r.htm", "r.rtf"};
    withPreview([&](PreviewDialog &d) {
        const auto actions = child<QToolButton>(d, "tbExport")->menu()->actions();
        ASSERT_EQ(actions.size(), files.size());
        for (int i = 0; i < files.size(); ++i) {
            prompts.answerSaveFile(dir.filePath(files[i]));
            actions[i]->trigger();
        }
        prompts.answerSaveFile(QString()); // cancelled: nothing written
        actions[0]->trigger();
    });
    // A picture holds one page, so r.png becomes r-1.png to r-3.png. QFile gives size 0 for a file
    // that does not exist, so this check also catches one that was never written.
    for (const char *f : {"r.pdf", "r-1.png", "r-3.png", "r.txt", "r.htm", "r.rtf"})
        EXPECT_GT(QFile(dir.filePath(f)).size(), 100) << f;
    // Each written file is told, with where it went.
    QStringList told;
    for (const QString &f : files)
        told << "已导出到：" + QDir::toNativeSeparators(dir.filePath(f));
    // The message names the file as chosen, so r.png is told even though numbered files were
    // written. The cancelled export adds no message.
    EXPECT_EQ(prompts.messages(), told);
}

// The file is proposed under what it holds: the document number or the report's title, not the
// template's name.
TEST_F(Preview, ExportProposesTheNameOfWhatItHolds) {
    // Spaces and characters that do not belong in file names become underscores, and a run of them
    // becomes just one: "2026/03: 汇总" turns into "2026_03_汇总", where the colon and the space after
    // it share an underscore.
    const std::pair<QString, QString> cases[] = {
        {"CGD20260301001", "CGD20260301001.pdf"},
        {"采购进货查询", "采购进货查询.pdf"},
        {"统计 2026/03: 汇总", "统计_2026_03_汇总.pdf"},
        {"", "报表.pdf"}, // neither a name nor a template file
    };
    for (const auto &[name, proposed] : cases) {
        report.setExportName(name);
        // The names gather in prompts from one round to the next, so they are cleared to leave
        // only this round's proposal.
        prompts.proposed.clear();
        withPreview([&](PreviewDialog &d) {
            prompts.answerSaveFile(QString());
            child<QToolButton>(d, "tbExport")->menu()->actions()[0]->trigger();
        });
        EXPECT_EQ(prompts.proposed, QStringList{proposed}) << name.toStdString();
    }
}

TEST_F(Preview, DesignButtonOnlyWhereAllowedAndADesignerExists) {
    // isVisible is true only when the parent window is shown as well, so the dialog is shown
    // before asking.
    auto designShown = [&](PreviewDialog &d) {
        d.show();
        return child<QToolButton>(d, "tbDesign")->isVisible();
    };
    // The three rounds add one condition at a time: neither permission nor designer, permission
    // alone, then both. Only the last shows the button.
    withPreview([&](PreviewDialog &d) { EXPECT_FALSE(designShown(d)); });
    report.setDesignAllowed(true);
    withPreview([&](PreviewDialog &d) { EXPECT_FALSE(designShown(d)); });
    int designed = 0;
    setDesignerHook([&](Report &r, QWidget *) {
        ++designed;
        // The designer changed the template: the preview shows it laid out anew.
        r.tpl().pages[0].findBand("PageHeader1")->objects[0].text = "改过的标题";
    });
    withPreview([&](PreviewDialog &d) {
        EXPECT_TRUE(designShown(d));
        child<QToolButton>(d, "tbDesign")->click();
        // Read while the preview is still open: the pages must already come from the changed
        // template, without closing and showing it again.
        EXPECT_EQ(report.pages().pages[0].find("Title")->text(), QStringLiteral("改过的标题"));
    });
    EXPECT_EQ(designed, 1);
}

TEST_F(Preview, WarningsShowBelowThePageWithoutAMessage) {
    report.tpl().pages[0].findBand("PageHeader1")->objects[0].text = "[NoSuchName]";
    withPreview([&](PreviewDialog &d) {
        auto *label = child<QLabel>(d, "lblWarnings");
        // isHidden asks about the label's own state, so it works although this test does not show
        // the dialog.
        EXPECT_FALSE(label->isHidden());
        EXPECT_TRUE(label->text().contains("NoSuchName"));
    });
    EXPECT_TRUE(prompts.messages().isEmpty());
}

} // namespace
