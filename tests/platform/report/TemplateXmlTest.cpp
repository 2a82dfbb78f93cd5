// Template files: what is written, what survives a load and save, and what is refused.
#include "ReportFixtures.h"

#include "platform/report/Report.h"
#include "platform/report/TemplateXml.h"
#include "platform/ui/ScriptedServices.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace report;

namespace {

// Opens without text mode, so the bytes reach the disk with no line-end translation, and any
// content the file had before is truncated. The file closes when f goes out of scope, so a load
// right after the call reads it complete.
void writeAll(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Builds on the shared document template and moves values away from what a new template would
// hold, so that a save has to write them. Later checks rely on the order here: the title is object
// 0 of the page header, Line1 lands at index 3 behind the three fixture objects, and the picture
// comes last.
Template richTemplate() {
    Template t = fixtures::documentTemplate();
    TemplatePage &p = t.pages[0];
    p.orientation = Orientation::Landscape;
    p.marginLeft = 12.5;
    Band &head = *p.findBand("PageHeader1");
    ReportObject line;
    line.kind = ObjectKind::Line;
    line.name = "Line1";
    line.top = 15.2;
    line.width = 221;
    line.frameWidth = 0.5;
    head.objects.push_back(line);
    ReportObject rect;
    rect.kind = ObjectKind::Rect;
    rect.name = "Rect1";
    rect.width = rect.height = 10;
    rect.fill = QColor("#ffeecc");
    head.objects.push_back(rect);
    ReportObject pic;
    pic.kind = ObjectKind::Picture;
    pic.name = "Logo";
    pic.width = pic.height = 8;
    // The length is given explicitly: eight signature bytes and twelve characters of text make 20.
    // No decoder would accept it as an image, so the round trip has to carry the raw bytes,
    // control characters included, and cannot re-encode a picture.
    pic.picture = QByteArray("\x89PNG\r\n\x1a\n-not-really-", 20);
    head.objects.push_back(pic);
    // Taken only after the last push_back, because growing the list can move its elements and
    // would leave an earlier reference dangling.
    ReportObject &title = head.objects[0];
    title.font.bold = true;
    title.color = QColor("#204080");
    // The line break, the two leading spaces, the ampersand and the angle bracket are what an XML
    // writer or reader loses when it does not escape text or trims white space.
    title.text = "第一行\n  第二行 [sCurKHname] & <b>";
    return t;
}

// File a is written from memory and file b from what was loaded out of a, so a value lost,
// reordered or formatted differently on the way shows up as a byte difference. The second half
// repeats this with attributes the program does not know.
TEST(TemplateFile, SaveLoadSaveIsByteIdenticalAndKeepsUnknownAttributes) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.fr3"), b = dir.filePath("b.fr3");
    ASSERT_TRUE(saveTemplate(a, richTemplate()));
    const QByteArray saved = readFile(a);
    Template loaded;
    ASSERT_EQ(loadTemplate(a, loaded).status, LoadStatus::Ok);
    ASSERT_TRUE(saveTemplate(b, loaded));
    EXPECT_EQ(readFile(b), saved);

    // A newer program's attributes on every level survive, in their order, after the known ones.
    QByteArray xml = saved;
    xml.replace("<report format=\"depot-report\" version=\"1\"",
                "<report format=\"depot-report\" version=\"1\" author=\"张三\"");
    // The extra attribute is put in right behind the name, ahead of other known ones. The save has
    // to move it to the end, which is why the check below looks for it after marginBottom.
    xml.replace("<page name=\"Page1\"", "<page name=\"Page1\" watermark=\"样本\"");
    xml.replace("<band type=\"MasterData\"",
                "<band type=\"MasterData\" keepTogether=\"1\" z=\"0\"");
    xml.replace("<text name=\"Cell2\"", "<text name=\"Cell2\" shadow=\"2\"");
    writeAll(a, xml);
    // The variable loaded still holds the first load. The count of two variables checked further
    // down would come out higher if loading added to the old content instead of replacing it.
    ASSERT_EQ(loadTemplate(a, loaded).status, LoadStatus::Ok);
    ASSERT_TRUE(saveTemplate(b, loaded));
    const QByteArray withExtras = readFile(b);
    // The closing bracket belongs to the searched text: it proves that nothing follows the unknown
    // attribute.
    EXPECT_TRUE(withExtras.contains("marginBottom=\"5\" watermark=\"样本\">"));
    EXPECT_TRUE(withExtras.contains("rowsPerPage=\"[PageMaxRow]\" keepTogether=\"1\" z=\"0\">"));
    EXPECT_TRUE(withExtras.contains("frame=\"LTRB\" shadow=\"2\">"));
    // Once the extras stand behind the known attributes, another load and save must change nothing
    // more.
    Template again;
    ASSERT_EQ(loadTemplate(b, again).status, LoadStatus::Ok);
    ASSERT_TRUE(saveTemplate(b, again));
    EXPECT_EQ(readFile(b), withExtras);

    const Band *rows = loaded.pages[0].findBand("MasterData1");
    EXPECT_EQ(rows->extra, ExtraAttributes({{"keepTogether", "1"}, {"z", "0"}}));
    EXPECT_EQ(rows->objects[1].extra, ExtraAttributes({{"shadow", "2"}}));
    EXPECT_EQ(loaded.extra, ExtraAttributes({{"author", QStringLiteral("张三")}}));
    EXPECT_EQ(rows->rowsPerPage, "[PageMaxRow]");
    EXPECT_EQ(rows->dataSet, "frxDD");
    EXPECT_EQ(loaded.variables.size(), 2u);
    EXPECT_EQ(loaded.categories.front(), QStringLiteral(" 自定义变量"));
    const Band *head = loaded.pages[0].findBand("PageHeader1");
    EXPECT_EQ(head->objects[0].text, QStringLiteral("第一行\n  第二行 [sCurKHname] & <b>"));
    EXPECT_EQ(head->objects[0].color, QColor("#204080"));
    EXPECT_EQ(head->objects.back().picture,
              richTemplate().pages[0].findBand("PageHeader1")->objects.back().picture);
    EXPECT_EQ(loaded.pages[0].orientation, Orientation::Landscape);
    EXPECT_DOUBLE_EQ(loaded.pages[0].marginLeft, 12.5);
    EXPECT_DOUBLE_EQ(head->objects[3].top, 15.2);
}

// The band's 10 and the text's two zeros do not turn up in the expected tags, while the text's 20
// and 5 do, and a page left as constructed becomes a bare tag. Changing a default in the code
// therefore changes which attributes a file contains.
TEST(TemplateFile, OnlyValuesOtherThanTheDefaultsAreWritten) {
    Template t;
    TemplatePage p;
    Band b = fixtures::band(BandType::MasterData, "MasterData1", 10);
    b.objects.push_back(fixtures::text("Memo1", "x", 0, 0, 20, 5));
    p.bands.push_back(b);
    t.pages.push_back(p);
    const QString xml = QString::fromUtf8(templateToXml(t));
    EXPECT_TRUE(xml.contains("<page>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<band type=\"MasterData\" name=\"MasterData1\">"));
    EXPECT_TRUE(xml.contains("<text name=\"Memo1\" width=\"20\" height=\"5\">x</text>"));
}

TEST(TemplateFile, SavingKeepsThePreviousFileAsBak) {
    QTemporaryDir dir;
    const QString f = dir.filePath("frTest.fr3");
    Template t = richTemplate();
    ASSERT_TRUE(saveTemplate(f, t));
    const QByteArray first = readFile(f);
    // There was nothing to keep at the first save, so no backup may appear.
    EXPECT_FALSE(QFile::exists(f + ".bak"));
    t.pages[0].marginLeft = 20;
    ASSERT_TRUE(saveTemplate(f, t));
    EXPECT_EQ(readFile(f + ".bak"), first);
    // Shows that the second save really wrote something else. Without it the backup check would
    // also pass if the file had not been touched.
    EXPECT_NE(readFile(f), first);
    QString error;
    // Missing folders are not created: the save returns false and puts its message into the
    // optional third argument.
    EXPECT_FALSE(saveTemplate(dir.filePath("no/such/folder/x.fr3"), t, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("保存失败")));
}

// Runs the same steps for four kinds of bad content. A file without our root element is foreign
// even if it is not XML at all, while one that starts as ours and then breaks, here through a band
// that is not closed, counts as unreadable.
TEST(TemplateFile, ForeignOrNewerFilesGiveAMessageAndAnEmptyReport) {
    QTemporaryDir dir;
    struct FileCase {
        const char *content;
        LoadStatus status;
        const char *message;
    };
    const FileCase cases[] = {
        {"<?xml version=\"1.0\"?><TfrxReport Version=\"4.0\"/>", LoadStatus::NotOurFormat,
         "不是本系统的报表格式"},
        {"not xml at all", LoadStatus::NotOurFormat, "不是本系统的报表格式"},
        {"<report format=\"depot-report\" version=\"2\"><page/></report>", LoadStatus::NewerVersion,
         "版本 2"},
        {"<report format=\"depot-report\" version=\"1\"><page><band></page></report>",
         LoadStatus::Unreadable, "无法读取"},
    };
    for (const auto &c : cases) {
        const QString f = dir.filePath("bad.fr3");
        writeAll(f, c.content);
        // Made anew for every case, so that the count of shown messages starts at zero.
        ui::ScriptedServices prompts;
        installScriptedServices(prompts);
        Report r;
        // The report is filled first; the empty template checked after the load is then the work
        // of the failed load and not the state of a new report.
        r.tpl() = richTemplate();
        EXPECT_EQ(r.loadFromFile(f), c.status) << c.content;
        EXPECT_TRUE(r.tpl().isEmpty()) << c.content;
        ASSERT_EQ(prompts.shown.size(), 1u) << c.content;
        EXPECT_EQ(prompts.shown[0].kind, ui::mkWarning);
        EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromUtf8(c.message)))
            << prompts.shown[0].text.toStdString();
        // An empty report yields no pages and needs no check by the caller beforehand.
        EXPECT_TRUE(r.prepare().empty());
        // Puts the fallback back in place before the local prompts object is destroyed at the end
        // of the loop body.
        installScriptedServices(fallbackPrompts());
    }
}

// Unlike a file with bad content, a missing one is told to the caller by the status alone, so the
// caller can offer a starting layout without a warning first.
TEST(TemplateFile, AMissingFileIsAnEmptyReportWithoutMessage) {
    ui::ScriptedServices prompts;
    installScriptedServices(prompts);
    Report r;
    EXPECT_EQ(r.loadFromFile("/nonexistent/frNothing.fr3"), LoadStatus::Missing);
    EXPECT_TRUE(r.tpl().isEmpty());
    EXPECT_TRUE(prompts.shown.empty());
    installScriptedServices(fallbackPrompts());
}

} // namespace
