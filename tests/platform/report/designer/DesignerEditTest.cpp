// Properties, text and field insertion, undo, bands, saving and closing.
#include "DesignerFixture.h"

#include "platform/grid/DataGrid.h"
#include "platform/report/ReportFunctions.h"
#include "platform/report/TemplateXml.h"
#include "platform/report/designer/BandRules.h"
#include "platform/report/designer/PageSetupDialog.h"
#include "platform/report/designer/PropertyPanel.h"
#include "platform/report/designer/StartingLayout.h"
#include "platform/report/designer/TextEditPanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QUndoStack>

using namespace report;
using namespace report::designer;

namespace {

// Finds a widget at any depth by its object name. A missing one is reported with that name, which
// a plain failure on the null result would not tell. The names are part of what these tests depend
// on: renaming a widget breaks them.
template <class W> W *child(QWidget *w, const char *name) {
    auto *c = w->findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(nullptr, c) << name;
    return c;
}

// Searches the menu depth first, going down into submenus before looking at the entry itself, and
// gives null if nothing matches.
QAction *menuAction(QMenu *menu, const QString &expression) {
    for (QAction *a : menu->actions()) {
        if (a->menu())
            if (QAction *sub = menuAction(a->menu(), expression))
                return sub;
        // The comparison uses the expression stored as the action's data and not its caption, so
        // captions can be worded freely.
        if (a->data().toString() == expression)
            return a;
    }
    return nullptr;
}

} // namespace

TEST_F(DesignerTest, APropertyChangeOnSeveralObjectsIsOneUndoStep) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    model().selectObjects({{Rows, 1}, {Rows, 2}, {Rows, 3}});
    child<QToolButton>(window.get(), "tbBold")->click();
    auto *size = child<QComboBox>(window.get(), "cbbFontSize");
    // Setting the index from code does not send textActivated, which Qt keeps for choices made by
    // the user. The test therefore sends it itself, and the panel reacts only to that.
    size->setCurrentIndex(size->findText("12"));
    emit size->textActivated("12");
    child<QCheckBox>(window.get(), "chkFrameLeft")->click();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(obj(Rows, i).font.bold);
        EXPECT_EQ(12.0, obj(Rows, i).font.size);
        // The cells start with a full frame; taking off the left side leaves the three others as
        // they were.
        EXPECT_EQ(FrameTop | FrameRight | FrameBottom, obj(Rows, i).frame);
    }
    EXPECT_FALSE(obj(Rows, 0).font.bold);
    // Three changes on three objects make three steps, not nine.
    ASSERT_EQ(3, model().undoStack()->count());
    // Two undos take back the frame and then the font size, newest first. Bold was the first
    // change, so it has to survive until the third undo.
    model().undoStack()->undo();
    model().undoStack()->undo();
    for (int i = 1; i <= 3; ++i) {
        EXPECT_TRUE(obj(Rows, i).font.bold);
        EXPECT_EQ(10.0, obj(Rows, i).font.size);
    }
    model().undoStack()->undo();
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(obj(Rows, i).font.bold);
}

TEST_F(DesignerTest, DisplayFormatsAreOfferedByKindAndVisibilityKeepsTheObjectOffPaper) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    model().selectObjects({{PageHeader, 1}});
    auto *kind = child<QComboBox>(window.get(), "cbbFormatKind");
    auto *format = child<QComboBox>(window.get(), "cbbFormat");
    // Index 2 is the date kind. Choosing a kind also sets a first pattern for it, so the object is
    // not left with a pattern of the former kind. As with the font size, the signal has to be sent
    // by hand.
    kind->setCurrentIndex(2);
    emit kind->activated(2);
    EXPECT_EQ(FormatKind::Date, obj(PageHeader, 1).formatKind);
    EXPECT_EQ("yyyy-mm-dd", obj(PageHeader, 1).format);
    EXPECT_EQ(PropertyPanel::datePatterns().size(), format->count());
    format->setCurrentIndex(1);
    emit format->textActivated(format->currentText());
    EXPECT_EQ("yyyy年mm月dd日", obj(PageHeader, 1).format);
    // A pattern typed in is taken when the typing is finished, as one step.
    const int steps = model().undoStack()->count();
    format->lineEdit()->setText("yyyy.mm.dd");
    // Setting the text alone does not finish the editing; the model takes the pattern at this
    // signal, which is why the step count rises by one and not by one for every character.
    emit format->lineEdit()->editingFinished();
    EXPECT_EQ("yyyy.mm.dd", obj(PageHeader, 1).format);
    EXPECT_EQ(steps + 1, model().undoStack()->count());

    child<QCheckBox>(window.get(), "chkVisible")->click();
    EXPECT_FALSE(obj(PageHeader, 1).visible);
    const auto pages = fixtures::layout(model().tpl(), header.get(), lines.get());
    EXPECT_EQ(nullptr, pages.pages.front().find("DocCode"));
    // The neighbour is still printed, so the page lacks just the hidden object and not the whole
    // band.
    EXPECT_NE(nullptr, pages.pages.front().find("Client"));
    // The file keeps it.
    Template back;
    // Visibility has to pass through the XML in both directions; the second object shows that the
    // flag is kept for each object separately.
    ASSERT_EQ(LoadStatus::Ok, templateFromXml(templateToXml(model().tpl()), back).status);
    EXPECT_FALSE(back.pages[0].bands[PageHeader].objects[1].visible);
    EXPECT_TRUE(back.pages[0].bands[PageHeader].objects[2].visible);
}

TEST_F(DesignerTest, InsertingAFieldPutsItsExpressionIntoTheText) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    model().selectObjects({{ColumnTitles, 2}});
    auto *memText = child<QPlainTextEdit>(window.get(), "memText");
    ASSERT_EQ("数量", memText->toPlainText());
    QTextCursor c = memText->textCursor();
    c.movePosition(QTextCursor::End);
    // textCursor() hands out a copy. Without setting it back the insertion would go to the old
    // position instead of the end.
    memText->setTextCursor(c);
    QAction *field =
        menuAction(child<QToolButton>(window.get(), "tbInsertField")->menu(), "frxDD.\"F_Qty\"");
    ASSERT_NE(nullptr, field);
    field->trigger();
    // The cursor stood in plain text, so the brackets that mark an expression are added. The model
    // is already up to date without the editor losing the focus.
    EXPECT_EQ("数量[frxDD.\"F_Qty\"]", obj(ColumnTitles, 2).text);

    // Inside brackets the expression goes in bare.
    memText->setPlainText("[MoneyMinToBig()]");
    c = memText->textCursor();
    // Position 15 lies between the parentheses: one bracket, thirteen letters of the name and the
    // opening parenthesis come before it.
    c.setPosition(15);
    memText->setTextCursor(c);
    QAction *sum =
        menuAction(child<QToolButton>(window.get(), "tbInsertFunction")->menu(), "SUM()");
    ASSERT_NE(nullptr, sum);
    sum->trigger();
    EXPECT_EQ("[MoneyMinToBig(SUM())]", obj(ColumnTitles, 2).text);
    // SUM() takes up positions 15 to 20. The cursor ends at 19, inside its parentheses, ready for
    // the argument.
    EXPECT_EQ(19, memText->textCursor().position());
}

TEST_F(DesignerTest, DroppingAFieldOnABandMakesATextObjectThere) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    QMimeData mime;
    // The dragged data carries the bare expression; the brackets are added when the text object is
    // made.
    mime.setData(DesignCanvas::ExpressionMime, "frxDD.\"F_Amount\"");
    const QPoint where = at(Rows, 60, 0);
    // The events are sent straight to the canvas, as a real drag would need the window system. The
    // enter event comes first because a drop is delivered only to a widget that has accepted it.
    QDragEnterEvent enter(where, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&canvas(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(&canvas(), &drop);
    ASSERT_EQ(5u, model().page().bands[Rows].objects.size());
    const ReportObject &o = obj(Rows, 4);
    EXPECT_EQ(ObjectKind::Text, o.kind);
    EXPECT_EQ("[frxDD.\"F_Amount\"]", o.text);
    // The drop point becomes the upper left corner of the new object, which is appended behind the
    // four cells.
    EXPECT_EQ(60.0, o.left);
    EXPECT_EQ(0.0, o.top);
}

TEST_F(DesignerTest, ExpressionFaultsShowWhileTyping) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // The checker only needs to know that the function exists, so its body returns an empty value
    // and is not meant to calculate anything.
    registerFunction({"MoneyMinToBig", "function MoneyMinToBig(rMoney: real): string;", "myTest",
                      "金额小写转大写", [](const QVariantList &) { return QVariant(); }});
    model().selectObjects({{PageHeader, 0}});
    auto *memText = child<QPlainTextEdit>(window.get(), "memText");
    auto *error = child<QLabel>(window.get(), "lblExprError");
    struct Case {
        const char *text;
        const char *fault; // part of the message; empty: none
    };
    // The first three texts are valid and also guard against false alarms: system names such as
    // Page#, declared variables and a band as the second argument of SUM. The others each have one
    // fault: syntax, field, data set, variable, function and band.
    const Case cases[] = {
        {"单号：[frxDM.\"F_Code\"] 第[Page#]页", ""},
        {"[SUM(<frxDD.\"F_Amount\">, MasterData1)] [MoneyMinToBig(12)]", ""},
        {"[sCurKHname] [PageMaxRow]", ""},
        {"[frxDM.\"F_Code\" +]", "[frxDM.\"F_Code\" +]"},
        {"[frxDD.\"F_Nothing\"]", "没有字段“F_Nothing”"},
        {"[frxXX.\"F_Code\"]", "数据集“frxXX”不存在"},
        {"[sNoSuch]", "变量“sNoSuch”没有声明"},
        {"[NoFunction(1)]", "函数“NoFunction”不存在"},
        {"[SUM(<frxDD.\"F_Amount\">, Footer1)]", "数据带“Footer1”不存在"},
    };
    for (const auto &c : cases) {
        // Replacing the selection goes through the cursor, much as typing does. Nothing is
        // confirmed afterwards, so the message has to follow the text alone.
        memText->selectAll();
        memText->insertPlainText(QString::fromUtf8(c.text));
        if (*c.fault)
            EXPECT_TRUE(error->text().contains(QString::fromUtf8(c.fault)))
                << c.text << " → " << error->text().toStdString();
        else
            EXPECT_EQ("", error->text()) << c.text;
    }
    // The function list is shared by the whole program; an entry left behind would change the
    // result of later tests.
    unregisterFunction("MoneyMinToBig");
}

TEST_F(DesignerTest, TenChangesUndoneGiveBackTheTemplateByteForByte) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // Taken after opening, so that it is compared with the model's own first state and not with
    // the template handed in.
    const QByteArray original = templateToXml(model().tpl());

    QTest::mouseClick(&canvas(), Qt::LeftButton, {}, at(PageHeader, 30, 11));
    QTest::keyClick(&canvas(), Qt::Key_Right);                   // 1 move
    QTest::keyClick(&canvas(), Qt::Key_Down, Qt::ShiftModifier); // 2 resize
    child<QToolButton>(window.get(), "tbItalic")->click();       // 3 font
    const QPoint grab = at(PageHeader, 30, 11);
    drag(grab, grab + QPoint(px(6), px(12))); // 4 into the titles band
    model().addBand(BandType::ReportTitle);   // 5 band
    model().addObject(0, ReportObject{});     // 6 object
    // The report title was inserted above the other bands and pushed them down by one. The data
    // rows are therefore at Rows + 1 from here on, and an index remembered from before would name
    // the wrong band.
    model().selectObjects({{Rows + 1, 0}, {Rows + 1, 1}});
    model().align(AlignKind::SameWidth); // 7 align
    model().bringToFront();              // 8 order
    model().setBandHeight(Rows + 1, 9);  // 9 band height
    // Queued before the action is triggered: the function runs in place of the operator while the
    // page setup dialog is up, and its return value is the dialog's result.
    prompts.answerDialog([](QDialog *d) {
        auto *dlg = static_cast<PageSetupDialog *>(d);
        dlg->findChild<QRadioButton *>("rbLandscape")->setChecked(true);
        dlg->findChild<QDoubleSpinBox *>("spnMarginLeft")->setValue(15);
        return int(QDialog::Accepted);
    });
    window->findChild<QAction *>("actPageSetup")->trigger(); // 10 page
    EXPECT_EQ(Orientation::Landscape, model().page().orientation);
    // Guards both ways: an action that changed nothing would give fewer steps, and one that split
    // up, such as the two page settings, would give more.
    ASSERT_EQ(10, model().undoStack()->count());
    const QByteArray changed = templateToXml(model().tpl());

    auto *undo = window->findChild<QAction *>("actUndo");
    for (int i = 0; i < 10; ++i)
        undo->trigger();
    EXPECT_EQ(original, templateToXml(model().tpl()));
    // Going back to the state of the opening also clears the modified mark; it depends on the
    // position in the undo list and not on whether something was once edited.
    EXPECT_FALSE(model().isModified());
    for (int i = 0; i < 10; ++i)
        window->findChild<QAction *>("actRedo")->trigger();
    // Redo has to work without the selection or dialog of the first time, so each step must carry
    // what it needs itself.
    EXPECT_EQ(changed, templateToXml(model().tpl()));
}

TEST_F(DesignerTest, BandsGoWhereTheLayoutReadsThem) {
    auto types = [](const TemplatePage &p) {
        std::vector<BandType> out;
        for (const auto &b : p.bands)
            out.push_back(b.type);
        return out;
    };
    using B = BandType;
    TemplatePage p;
    EXPECT_EQ((std::vector<B>{B::ReportTitle, B::PageHeader, B::MasterData, B::ReportSummary,
                              B::PageFooter}),
              bandsThatFit(p));
    DesignModel m{Template{}};
    // The order of adding is mixed up on purpose, with the page footer first. The model has to
    // find the place itself. It returns the index of the new band, or -1 if the type does not fit.
    for (B add :
         {B::PageFooter, B::MasterData, B::ReportTitle, B::PageHeader, B::DetailData, B::Footer,
          B::Footer, B::Header, B::Header, B::GroupHeader, B::GroupFooter, B::ReportSummary})
        EXPECT_GE(m.addBand(add), 0) << bandTypeName(add).toStdString();
    // Headers and footers come in two pairs: one encloses the group and the master rows, the other
    // only the detail rows. The group header stands directly above the master rows, and its footer
    // comes after the detail footer.
    EXPECT_EQ((std::vector<B>{B::ReportTitle, B::PageHeader, B::Header, B::GroupHeader,
                              B::MasterData, B::Header, B::DetailData, B::Footer, B::GroupFooter,
                              B::Footer, B::ReportSummary, B::PageFooter}),
              types(m.page()));
    // What is complete takes no more: only further groups fit.
    EXPECT_EQ((std::vector<B>{B::GroupHeader}), bandsThatFit(m.page()));
    EXPECT_EQ(-1, m.addBand(B::DetailData));

    // A group needs its condition before it prints.
    m.change("condition", [](Template &t, Selection &) {
        // Index 3 is the group header in the order just checked.
        t.pages[0].bands[3].condition = "frxDM.\"F_Client\"";
    });
    // A layout without warnings shows that the order produced by the model is also one the layout
    // accepts.
    const auto pages = fixtures::layout(m.tpl(), header.get(), lines.get());
    EXPECT_TRUE(pages.warnings.isEmpty()) << pages.warnings.join("\n").toStdString();
}

TEST_F(DesignerTest, SavingWritesTheFileAndKeepsThePreviousOneAsBak) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // Read before the edit, since the save moves this content into the backup and the original
    // file is overwritten.
    const QByteArray before = fileBytes();
    model().selectObjects({{PageHeader, 0}});
    child<QToolButton>(window.get(), "tbUnderline")->click();
    EXPECT_TRUE(window->windowTitle().endsWith(" *"));
    window->findChild<QAction *>("actSave")->trigger();
    EXPECT_FALSE(model().isModified());
    QFile bak(file() + ".bak");
    ASSERT_TRUE(bak.open(QIODevice::ReadOnly));
    EXPECT_EQ(before, bak.readAll());
    EXPECT_EQ(templateToXml(model().tpl()), fileBytes());
    // Saving also hands the edited template over to the report, so that the next print uses it
    // without loading the file again.
    EXPECT_TRUE(report.tpl().pages[0].bands[0].objects[0].font.underline);
    // Closing after a save asks nothing.
    window->reject();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DesignerTest, ClosingWithChangesAsksAndNoLeavesTheFileUntouched) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    const QByteArray before = fileBytes();
    model().selectObjects({{PageHeader, 0}});
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    // The answer is prepared before closing, because the question is asked inside reject().
    prompts.answerNo();
    window->reject();
    EXPECT_EQ("报表格式已经修改，要保存吗？", prompts.lastMessage());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(before, fileBytes());
    // A missing backup shows that no save took place at all, as even a save of equal content would
    // have had a previous file to keep.
    EXPECT_FALSE(QFile::exists(file() + ".bak"));
}

TEST_F(DesignerTest, ClosingWithChangesAndYesSaves) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    model().selectObjects({{PageHeader, 0}});
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    prompts.answerYes();
    window->reject();
    EXPECT_FALSE(window->isVisible());
    Template saved;
    // Read back from the disk, so the check does not rest on the model in memory.
    ASSERT_EQ(LoadStatus::Ok, loadTemplate(file(), saved).status);
    EXPECT_EQ(2u, saved.pages[0].bands[0].objects.size());
    EXPECT_TRUE(QFile::exists(file() + ".bak"));
}

TEST_F(DesignerTest, AMissingTemplateStartsFromTheDataAndIsSavedWhereTheOperatorChooses) {
    report.clearVariables();
    report.addCategory(" 自定义变量");
    report.addVariable("PageMaxRow", "5", " 自定义变量");
    report.addVariable("sCurKHname", "", " 自定义变量");
    // The file does not exist yet. The variables are declared again after the load and the data
    // sets are bound, and the report still counts as empty: neither is template content in the
    // sense of isEmpty().
    report.loadFromFile(file());
    report.setDataSet("frxDM", header.get(), true);
    report.setDataSet("frxDD", lines.get());
    report.clearVariables();
    report.addCategory(" 自定义变量");
    report.addVariable("PageMaxRow", "5", " 自定义变量");
    report.addVariable("sCurKHname", "", " 自定义变量");
    ASSERT_TRUE(report.tpl().isEmpty());

    // Runs while design() is waiting for the window. The designer can only be examined in here, as
    // it is gone once the call returns.
    prompts.answerDialog([&](QDialog *d) {
        auto *w = qobject_cast<DesignerWindow *>(d);
        EXPECT_NE(nullptr, w);
        const TemplatePage &p = w->model()->page();
        QStringList texts;
        for (const auto &b : p.bands)
            for (const auto &o : b.objects)
                texts << o.text;
        EXPECT_TRUE(texts.contains("[sCurKHname]"));
        // These fields have no caption of their own, so the field name serves as the label in
        // front of the value.
        EXPECT_TRUE(texts.contains("F_Client：[frxDM.\"F_Client\"]"));
        EXPECT_TRUE(texts.contains("[frxDD.\"F_GoodsName\"]"));
        EXPECT_TRUE(texts.contains("第[Page#]页 共[TotalPages#]页"));
        // The declared variables are carried over into the starting layout; without them the
        // expressions that use them would be reported as unknown.
        EXPECT_EQ(2u, w->model()->tpl().variables.size());
        // What the layout makes of it prints the document.
        const auto pages = fixtures::layout(w->model()->tpl(), header.get(), lines.get());
        EXPECT_TRUE(pages.pages.front().texts().contains("商品2"));
        EXPECT_TRUE(pages.warnings.isEmpty()) << pages.warnings.join("\n").toStdString();

        const QString chosen = dir.path() + "/chosen";
        // The name is given without an ending, and the save adds .fr3. The path that was tried at
        // loading stays unused, because the operator has chosen another one.
        prompts.answerSaveFile(chosen);
        EXPECT_TRUE(w->save());
        EXPECT_TRUE(QFile::exists(chosen + ".fr3"));
        EXPECT_FALSE(QFile::exists(file()));
        return int(QDialog::Rejected);
    });
    // Makes design() open the real designer window. The hook is taken away again at the end so
    // that it does not reach other tests.
    installDesigner();
    report.design();
    setDesignerHook(nullptr);
}

TEST_F(DesignerTest, CancellingTheFileChoiceSavesNothingAndKeepsTheDesignerOpen) {
    report.loadFromFile(file());
    report.setDataSet("frxDM", header.get(), true);
    // The window is built directly with a template, as there is no file behind the report. This
    // forces the save to ask for a path.
    window = std::make_unique<DesignerWindow>(report, fixtures::documentTemplate());
    window->show();
    model().selectObjects({{PageHeader, 0}});
    QTest::keyClick(&canvas(), Qt::Key_Delete);
    // The two answers are used in order: yes to saving, then a cancelled file choice.
    prompts.answerYes();
    prompts.answerSaveFile("");
    window->reject();
    // A cancelled save must also cancel the closing, or the changes would be lost although the
    // operator had asked to keep them.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(model().isModified());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(DesignerTest, PreviewLaysOutTheEditedCopyWithTheBoundDataAndLeavesTheReportAlone) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    // One line per page: the three lines of the document make three pages.
    model().select({{}, Rows});
    auto *rows = child<QLineEdit>(window.get(), "edtRowsPerPage");
    // The declared variable is PageMaxRow without an s. The fault shows while typing, before the
    // value is taken into the model.
    rows->setText("[PageMaxRows]");
    EXPECT_TRUE(child<QLabel>(window.get(), "lblBandError")->text().contains("PageMaxRows"));
    rows->setText("1");
    EXPECT_EQ("", child<QLabel>(window.get(), "lblBandError")->text());
    // Only now does the model receive the value; until then just the message followed the typing.
    emit rows->editingFinished();
    EXPECT_EQ("1", model().page().bands[Rows].rowsPerPage);
    QString pagesShown;
    // Starts with the value that would fail, so the test cannot pass if the preview does not open.
    bool designOffered = true;
    prompts.answerDialog([&](QDialog *d) {
        EXPECT_EQ("PreviewDialog", d->objectName());
        pagesShown = d->findChild<QLabel *>("lblPages")->text();
        // isVisibleTo() asks whether the button would show once its dialog does, which works even
        // if the dialog is not on the screen.
        designOffered = d->findChild<QToolButton *>("tbDesign")->isVisibleTo(d);
        return int(QDialog::Rejected);
    });
    window->findChild<QAction *>("actPreview")->trigger();
    // Three lines with one per page give three pages. This proves that the edited copy was laid
    // out, as the check on the report's own template finds the old expression there.
    EXPECT_EQ(" / 3 ", pagesShown);
    EXPECT_FALSE(designOffered);
    EXPECT_EQ("[PageMaxRow]", report.tpl().pages[0].bands[Rows].rowsPerPage);
    EXPECT_TRUE(model().isModified());
    // The rows per page are still unsaved, so closing asks and needs an answer.
    prompts.answerNo();
    window->reject();
}

TEST_F(DesignerTest, TextIsEditedInPlaceByDoubleClick) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    const QPoint where = at(PageHeader, 30, 11);
    QTest::mouseDClick(&canvas(), Qt::LeftButton, {}, where);
    QPlainTextEdit *ed = canvas().inPlaceEditor();
    ASSERT_NE(nullptr, ed);
    // The editor shows the raw text with its expression, not a value from the data.
    EXPECT_EQ("单号：[frxDM.\"F_Code\"]", ed->toPlainText());
    ed->setPlainText("编号：[frxDM.\"F_Code\"]");
    // Return alone could be part of a text of several lines, so Ctrl is held to finish. The editor
    // is removed and the change becomes one step.
    QTest::keyClick(ed, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(nullptr, canvas().inPlaceEditor());
    EXPECT_EQ("编号：[frxDM.\"F_Code\"]", obj(PageHeader, 1).text);
    EXPECT_EQ(1, model().undoStack()->count());

    // Esc drops what was typed.
    QTest::keyClick(&canvas(), Qt::Key_Return);
    // Return on the canvas opens the editor for the selected object, the same one as before.
    ASSERT_NE(nullptr, canvas().inPlaceEditor());
    canvas().inPlaceEditor()->setPlainText("丢弃");
    QTest::keyClick(canvas().inPlaceEditor(), Qt::Key_Escape);
    EXPECT_EQ("编号：[frxDM.\"F_Code\"]", obj(PageHeader, 1).text);
    EXPECT_EQ(1, model().undoStack()->count());
}

TEST_F(DesignerTest, AMissingListTemplateStartsAsAListOfTheQueryColumns) {
    db::DataSet query;
    query.createInMemory({{"F_ID", db::FieldType::AutoInc},
                          {"F_Code", db::FieldType::Text},
                          {"F_Date", db::FieldType::Date},
                          {"F_Money", db::FieldType::Currency}});
    // Only this column gets a caption, so the test sees both cases: the caption where there is one
    // and the field name where there is none.
    query.field(1).displayLabel = "编号";
    query.appendRecord(
        {{"F_ID", 1}, {"F_Code", "A01"}, {"F_Date", "2024-03-05"}, {"F_Money", 12.5}});
    query.appendRecord(
        {{"F_ID", 2}, {"F_Code", "A02"}, {"F_Date", "2024-03-06"}, {"F_Money", 7.5}});
    Template declared;
    declared.variables = {{"sCurKHname", " 自定义变量", ""}, {"memoDate", " 自定义变量", ""}};
    const Template t = startingLayout(declared, &query, nullptr);
    EXPECT_EQ(2u, t.variables.size());
    LayoutInput in;
    in.tpl = &t;
    // The layout input is filled by hand here, with the data set's name in lower case, while the
    // expressions write it as frxDM.
    in.dataSets["frxdm"] = {&query, false};
    const PageList pages = layoutReport(in);
    ASSERT_EQ(1, pages.count());
    // The page holds texts of the captions, the rows and the total: 12.5 + 7.5 is printed as
    // 20.00, with two decimals as for the single amounts.
    const QStringList texts = pages.pages[0].texts();
    // The autonumber stays out; captions come from the fields; money is summed.
    for (const char *s : {"编号", "F_Date", "F_Money", "A01", "2024-03-05", "12.50", "20.00"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(texts.contains("F_ID"));
    double right = 0;
    for (const auto &o : t.pages[0].findBand("MasterData1")->objects)
        right = std::max(right, o.left + o.width);
    // The columns are spread so that the last one ends at the right margin, neither beyond it nor
    // short of it.
    EXPECT_NEAR(t.pages[0].printableWidth(), right, 1e-6);
}

TEST_F(DesignerTest, AMissingDocumentTemplateTakesTheLinesAsTheirGridShowsThem) {
    grid::DataGrid grid;
    // The designer is not given the grid. What connects the two is the data set, which is bound to
    // the report as well.
    grid.setDataSet(lines.get());
    grid::GridColumn qty("F_Qty", "数量", 60);
    qty.displayFormat = "0.00";
    qty.footerType = grid::FooterType::Sum;
    grid::GridColumn name("F_GoodsName", "货品名称", 180);
    grid::GridColumn hidden("F_Price", "单价", 60);
    hidden.visible = false;
    // The order in this call decides: goods name before quantity, although the quantity was
    // created first.
    grid.setColumns({name, qty, hidden});

    report.loadFromFile(file());
    report.setDataSet("frxDM", header.get(), true);
    report.setDataSet("frxDD", lines.get());
    prompts.answerDialog([&](QDialog *d) {
        const Template &t = static_cast<DesignerWindow *>(d)->model()->tpl();
        const auto pages = fixtures::layout(t, header.get(), lines.get());
        EXPECT_EQ((QStringList{"序号", "货品名称", "数量"}),
                  pages.pages.front().texts().mid(pages.pages.front().texts().indexOf("序号"), 3));
        // The grid's sum of the quantities is the document's total: 1 + 2 + 3.
        EXPECT_TRUE(pages.pages.front().texts().contains("6.00"));
        EXPECT_FALSE(pages.pages.front().texts().contains("单价"));
        // Column widths keep the grid's proportions on the paper.
        const Band *rows = t.pages[0].findBand("DetailData1");
        // Object 0 is the running number, which the grid does not have. Name and quantity follow
        // with grid widths of 180 and 60, hence a ratio of 3.
        EXPECT_NEAR(3.0, rows->objects[1].width / rows->objects[2].width, 1e-6);
        return int(QDialog::Rejected);
    });
    openDesigner(report);
}

// The first selected object is the model and stays put. Right gives 10 + 40 - 20 = 30, Bottom 2 +
// 6 - 3 = 5, and the centre across 30 - 10 = 20. The centre down is 5 - 1.5 = 3.5, which shows
// that alignment does not snap to the grid.
TEST_F(DesignerTest, AlignmentFollowsTheFirstSelectedObject) {
    struct Case {
        AlignKind kind;
        double left, top, width, height; // of the second object afterwards
    };
    // First: (10, 2) 40 × 6; second: (60, 4) 20 × 3.
    const Case cases[] = {
        {AlignKind::Left, 10, 4, 20, 3},
        {AlignKind::Right, 30, 4, 20, 3},
        {AlignKind::Top, 60, 2, 20, 3},
        {AlignKind::Bottom, 60, 5, 20, 3},
        {AlignKind::CenterHorizontally, 20, 4, 20, 3},
        {AlignKind::CenterVertically, 60, 3.5, 20, 3},
        {AlignKind::SameWidth, 60, 4, 40, 3},
        {AlignKind::SameHeight, 60, 4, 20, 6},
        {AlignKind::SameSize, 60, 4, 40, 6},
    };
    for (const auto &c : cases) {
        // Built anew for every case, so that no alignment starts from the result of the one
        // before.
        Template t;
        TemplatePage p;
        Band b = fixtures::band(BandType::PageHeader, "PageHeader1", 12);
        b.objects = {fixtures::text("A", "a", 10, 2, 40, 6),
                     fixtures::text("B", "b", 60, 4, 20, 3)};
        p.bands = {b};
        t.pages = {p};
        DesignModel m(t);
        m.selectObjects({{0, 0}, {0, 1}});
        EXPECT_TRUE(m.align(c.kind));
        EXPECT_EQ(1, m.undoStack()->count());
        const ReportObject &o = m.page().bands[0].objects[1];
        EXPECT_EQ(c.left, o.left) << int(c.kind);
        EXPECT_EQ(c.top, o.top) << int(c.kind);
        EXPECT_EQ(c.width, o.width) << int(c.kind);
        EXPECT_EQ(c.height, o.height) << int(c.kind);
        EXPECT_EQ(10.0, m.page().bands[0].objects[0].left);
    }
}

// The order within the band is the drawing order, with the front at the end of the list. Several
// objects moved together keep their order among themselves.
TEST_F(DesignerTest, BringingToFrontAndSendingToBackReorderTheBandAndKeepTheSelection) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    auto names = [&] {
        QStringList out;
        for (const auto &o : model().page().bands[Rows].objects)
            out << o.name;
        return out.join(',');
    };
    model().selectObjects({{Rows, 1}, {Rows, 2}});
    window->findChild<QAction *>("actBringToFront")->trigger();
    EXPECT_EQ("Cell1,Cell4,Cell2,Cell3", names());
    // The selection refers to positions and not to objects. After the move the same two cells are
    // at 2 and 3 instead of 1 and 2, so the references have to be changed along with the list.
    EXPECT_EQ((std::vector<ObjectRef>{{Rows, 2}, {Rows, 3}}), model().selection().objects);
    model().selectObjects({{Rows, 3}});
    window->findChild<QAction *>("actSendToBack")->trigger();
    // Index 3 was Cell3; it goes to the start of the list and remains the current object.
    EXPECT_EQ("Cell3,Cell1,Cell4,Cell2", names());
    EXPECT_EQ("Cell3", model().currentObject()->name);
}

TEST_F(DesignerTest, NamesStayUnique) {
    const Template t = fixtures::documentTemplate();
    open(&t);
    model().selectObjects({{PageHeader, 1}});
    auto *name = child<QLineEdit>(window.get(), "edtName");
    // Differs from the existing Client only in case, which is enough to be refused. The object
    // keeps its name, and the field goes back to it so that panel and model agree.
    name->setText("client");
    emit name->editingFinished();
    EXPECT_EQ("名称“client”已经用过了，请换一个名称。", prompts.lastMessage());
    EXPECT_EQ("DocCode", obj(PageHeader, 1).name);
    EXPECT_EQ("DocCode", name->text());
    name->setText("DocNumber");
    emit name->editingFinished();
    EXPECT_EQ("DocNumber", obj(PageHeader, 1).name);

    model().select({{}, Rows});
    auto *band = child<QLineEdit>(window.get(), "edtBandName");
    // Bands are checked too: Header1 is already in use.
    band->setText("Header1");
    emit band->editingFinished();
    EXPECT_EQ("MasterData1", model().page().bands[Rows].name);
    // Of the three attempts only DocNumber was accepted, and refused names leave no step behind.
    EXPECT_EQ(1, model().undoStack()->count());
}
