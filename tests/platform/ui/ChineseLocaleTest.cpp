// Qt's own texts as the program shows them, whatever the machine's language (the test harness
// runs under LANG=C.UTF-8 and sets up the application as the program does).
#include <gtest/gtest.h>

#include <QAction>
#include <QCalendarWidget>
#include <QDir>
#include <QFileSystemModel>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// A missing label gives "(none)", so the comparison fails with a readable text instead of a null
// pointer being followed.
QString labelText(const QWidget &w, const char *name) {
    const auto *label = w.findChild<QLabel *>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("(none)");
}

TEST(ChineseLocaleTest, MessageBoxButtonsAreChinese) {
    // A button has to be requested here to be looked up below: button() returns null for one the
    // box doesn't hold.
    QMessageBox box(QMessageBox::Question, QStringLiteral("系统提示"), QStringLiteral("？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const std::pair<QMessageBox::StandardButton, const char *> cases[] = {
        {QMessageBox::Yes, "是(&Y)"},
        {QMessageBox::No, "否(&N)"},
        {QMessageBox::Ok, "确定"},
        {QMessageBox::Cancel, "取消"},
    };
    for (const auto &[button, text] : cases)
        EXPECT_EQ(box.button(button)->text(), QString::fromUtf8(text)) << text;
}

TEST(ChineseLocaleTest, FileDialogIsTheProgramsOwnAndChinese) {
    QFileDialog open(nullptr, QStringLiteral("连接网络数据库"));
    // The desktop's dialog would speak the desktop's language.
    EXPECT_TRUE(open.testOption(QFileDialog::DontUseNativeDialog) ||
                QCoreApplication::testAttribute(Qt::AA_DontUseNativeDialogs));
    // These object names belong to the widgets Qt builds for its own dialog, so the lookups also
    // depend on that dialog being used.
    EXPECT_EQ(labelText(open, "lookInLabel"), "查找范围：");
    EXPECT_EQ(labelText(open, "fileNameLabel"), "文件名称(&N)：");
    EXPECT_EQ(labelText(open, "fileTypeLabel"), "文件类型：");

    QFileDialog save(nullptr, QStringLiteral("导出"));
    // The accept button's text follows the accept mode, so the mode is set before the texts are
    // collected.
    save.setAcceptMode(QFileDialog::AcceptSave);
    QStringList buttons;
    for (const QPushButton *b : save.findChildren<QPushButton *>())
        buttons << b->text();
    EXPECT_TRUE(buttons.contains("保存(&S)")) << buttons.join('|').toStdString();
    EXPECT_TRUE(buttons.contains("取消")) << buttons.join('|').toStdString();
}

// The file list: a folder's type and every modification date in Chinese, also where Qt takes
// them from texts its translation lacks or from the workstation's own locale.
TEST(ChineseLocaleTest, FileDialogListsTypesAndDatesInChinese) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("data")));
    QFileSystemModel model;
    // The model reads folders in the background. The spy is attached before setRootPath starts the
    // reading, so the signal can't be missed.
    QSignalSpy loaded(&model, &QFileSystemModel::directoryLoaded);
    const QModelIndex root = model.setRootPath(dir.path());
    ASSERT_TRUE(loaded.wait(5000));
    // The new folder is the sole entry, which makes row 0 below certain to be it.
    ASSERT_EQ(model.rowCount(root), 1);
    const QModelIndex folder = model.index(0, 0, root);
    // Column 2 of the model holds the type and column 3 the modification date.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "类型");
    EXPECT_EQ(model.headerData(3, Qt::Horizontal).toString(), "修改日期");
    EXPECT_EQ(model.data(folder.siblingAtColumn(2)).toString(), "文件夹");
    const QString date = model.data(folder.siblingAtColumn(3)).toString();
    // The folder is created during the run, so just the shape of its date can be checked: 2024/3/5
    // 9:07 matches, while 05.03.24 or a trailing AM fails on the anchored pattern.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{2}$"))
                    .match(date)
                    .hasMatch())
        << date.toStdString();
}

TEST(ChineseLocaleTest, CalendarAndPrintPreviewAreChinese) {
    QCalendarWidget calendar;
    calendar.setCurrentPage(2026, 12);
    // The button is found by Qt's internal object name; the assertion ends the test before a null
    // result is used.
    const auto *month = calendar.findChild<QToolButton *>("qt_calendar_monthbutton");
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), "十二月");
    // Qt counts weekdays from 1 for Monday.
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), "周一");

    QPrintPreviewDialog preview;
    EXPECT_EQ(preview.windowTitle(), "打印预览");
    QStringList actions;
    for (const QAction *a : preview.findChildren<QAction *>())
        actions << a->text();
    // The list is compared by whole texts, so an action with an added shortcut mark would not
    // count as found.
    for (const char *text : {"打印", "下一页", "适应宽度"})
        EXPECT_TRUE(actions.contains(QString::fromUtf8(text))) << text;
}

} // namespace
