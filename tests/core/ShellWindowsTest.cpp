/*
 * Drives the SQL console and the picture viewer without a person at the screen. An answer is
 * queued in prompts before the call that opens a window; it then works the window's fields and
 * buttons and returns the result. Messages and file choices go through prompts too, so a test
 * reads there what the user would have been told. The viewer is also created directly and operated
 * through its actions.
 */
#include "CoreFixture.h"

#include "core/FrmImageDisp.h"
#include "core/ShellWindows.h"

#include <QAction>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class ShellWindowsTest : public CoreTest {};

TEST_F(ShellWindowsTest, SqlConsoleRunsTheStatementAndReportsErrors) {
    QString result1, result2;
    // The lambda runs while ShowSqlConsole is still on the stack, so capturing the local strings
    // by reference is valid.
    prompts.answerDialog([&](QDialog *d) {
        auto *dlg = static_cast<TDlgZhiXingSQL *>(d);
        dlg->Memo1->setPlainText("insert into T_depot (F_Code, F_Name) values ('009', '九号库')");
        dlg->btnExec->click();
        result1 = dlg->Memo2->toPlainText();
        // The delete works by itself and only the insert after it fails. Depot 009 must still
        // exist afterwards, which shows that the script takes effect as a whole or not at all.
        dlg->Memo1->setPlainText("delete from T_depot; insert into nowhere values (1)");
        dlg->btnExec->click();
        result2 = dlg->Memo2->toPlainText();
        dlg->Memo1->setPlainText("   ");
        dlg->btnExec->click();
        EXPECT_EQ(dlg->Memo2->toPlainText(), result2) << "a blank statement does nothing";
        return int(QDialog::Rejected);
    });
    ShowSqlConsole(nullptr);
    EXPECT_EQ(result1, "语句执行成功！");
    EXPECT_TRUE(result2.contains("no such table")) << result2.toStdString();
    EXPECT_EQ(db::scalar("select F_Name from T_depot where F_Code = '009'").toString(), "九号库")
        << "the failing script changed nothing";
}

TEST_F(ShellWindowsTest, SqlConsoleRefusesOtherOperators) {
    // No dialog answer is queued, because the call must end with a single message naming operator
    // 000.
    session().CurOperatorCode = "001";
    ShowSqlConsole(nullptr);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().contains("000"));
}

TEST_F(ShellWindowsTest, PictureViewerZoomStepsAndStatusTexts) {
    TfrmImageDisp v;
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    v.SetPicture(img);
    v.SetCurrentFile("/tmp/a.jpg");
    EXPECT_EQ(v.StatusText(1), "/tmp/a.jpg");
    EXPECT_EQ(v.StatusText(2), "200x100");
    EXPECT_EQ(v.StatusText(3), "100%");
    struct Step {
        int index;
        const char *text;
    } steps[] = {{6, "30%"}, {4, "15%"}, {8, "70%"}, {15, "1000%"}, {1, "5%"}};
    for (const auto &s : steps) {
        // Fit() may leave the zoom at any step, so the two loops walk up or down from there; at
        // most one of them does any work. The indexes tried lie within 1 to 15, the ends at which
        // the zoom actions are switched off.
        v.Fit();
        while (v.ZoomIndex() < s.index)
            v.ZoomIn();
        while (v.ZoomIndex() > s.index)
            v.ZoomOut();
        EXPECT_EQ(v.StatusText(3), s.text) << s.index;
        EXPECT_EQ(v.ActMax->isEnabled(), s.index < 15);
        EXPECT_EQ(v.ActMin->isEnabled(), s.index > 1);
    }
    // The loop ended at step 1, so reaching 9 shows that the action sets the step whatever the
    // zoom was.
    v.ActOld->trigger();
    EXPECT_EQ(v.ZoomIndex(), 9);
    v.ActClear->trigger();
    EXPECT_TRUE(v.Picture().isNull());
    EXPECT_EQ(v.CurrentFile(), "");
}

// 输出 writes the format of the chosen extension, offers no GIF (Qt cannot write one), and says so
// when the file cannot be written.
TEST_F(ShellWindowsTest, PictureViewerExportWritesOrSaysWhyNot) {
    TfrmImageDisp v;
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    v.SetPicture(img);
    // A name typed without an extension gets .jpg, as c becomes c.jpg.
    const struct {
        QString typed, written;
    } cases[] = {{"a.bmp", "a.bmp"}, {"b.jpg", "b.jpg"}, {"c", "c.jpg"}};
    for (const auto &c : cases) {
        prompts.answerSaveFile(dir.filePath(c.typed));
        v.ActExport->trigger();
        // QImage is null when the file is absent or cannot be decoded, so this covers both.
        EXPECT_FALSE(QImage(dir.filePath(c.written)).isNull()) << c.typed.toStdString();
    }
    EXPECT_TRUE(prompts.messages().isEmpty());

    // The folder does not exist, which makes the write fail.
    prompts.answerSaveFile(dir.path() + "/missing/x.bmp");
    v.ActExport->trigger();
    EXPECT_EQ(prompts.lastMessage(), "文件“" + dir.path() + "/missing/x.bmp”无法写入");
}

TEST_F(ShellWindowsTest, PictureViewerKeepsThePictureOfAnUnreadableFile) {
    const QString bad = dir.path() + "/bad.jpg";
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    TfrmImageDisp v;
    // The pixels are left unset, since only the size is compared to tell whether this picture
    // survived.
    QImage img(10, 10, QImage::Format_RGB32);
    v.SetPicture(img);
    v.LoadPicture(bad);
    EXPECT_EQ(v.Picture().size(), QSize(10, 10));
    EXPECT_EQ(v.CurrentFile(), "") << "a file names the viewer's picture only once it loaded";
    EXPECT_EQ(prompts.lastMessage(), "读取文件：" + bad +
                                         "时发生错误！\n"
                                         "该文件不是标准格式的文件，或者该文件已经被损坏！");
}

TEST_F(ShellWindowsTest, EditPictureReturnsThePictureOnlyOnOk) {
    QImage pic(4, 4, QImage::Format_RGB32);
    pic.fill(Qt::red);
    QString newName;
    prompts.answerDialog([](QDialog *d) {
        static_cast<TfrmImageDisp *>(d)->ActClear->trigger();
        return int(QDialog::Rejected);
    });
    // Clearing inside the window must not reach pic until the window is accepted. On cancel
    // newName is still filled, with the name passed in.
    EXPECT_FALSE(EditPicture("a.jpg", pic, 0, newName));
    EXPECT_EQ(newName, "a.jpg");
    EXPECT_FALSE(pic.isNull());
    prompts.answerDialog([](QDialog *d) {
        static_cast<TfrmImageDisp *>(d)->ActClear->trigger();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(EditPicture("a.jpg", pic, 0, newName));
    EXPECT_TRUE(pic.isNull());
    EXPECT_EQ(newName, "");
}

} // namespace
