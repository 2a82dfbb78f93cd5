/*
 * Checks reading and writing of a settings file, and prompts answered from a queue instead of by a
 * user. The first test changes a small file through one IniFile, then reads it back through a
 * second one and as raw text.
 */
#include "platform/ui/IniFile.h"
#include "platform/ui/ScriptedServices.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(IniFileTest, SectionsAndKeysIgnoreCaseAndWritesKeepTheRest) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/config.ini";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The spaces around one equals sign and the backslash ending a value are deliberate input:
    // neither may disturb the reading.
    f.write("; 设置\n[Config]\nds=D:\\数据\\\nibak = 2\n\n[other]\nx=1\n");
    f.close();

    ui::IniFile ini(path);
    EXPECT_EQ(ini.readString("config", "DS"), "D:\\数据\\");
    EXPECT_EQ(ini.readInteger("CONFIG", "ibak"), 2);
    // An absent key yields the default passed in, or false for the flag read without one.
    EXPECT_EQ(ini.readInteger("config", "iPrintNum", 5), 5);
    EXPECT_FALSE(ini.readBool("config", "bTM"));

    ini.writeString("config", "CurOperCode", "001");
    ini.writeBool("config", "bTM", true);
    ini.writeString("CONFIG", "ibak", "3");
    ini.writeString("new", "k", "v");

    ui::IniFile again(path);
    EXPECT_EQ(again.readString("config", "curopercode"), "001");
    EXPECT_TRUE(again.readBool("config", "btm"));
    EXPECT_EQ(again.readInteger("config", "ibak"), 3);
    EXPECT_EQ(again.readString("other", "x"), "1");
    EXPECT_EQ(again.readString("new", "k"), "v");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The changed key stays in its place, "ibak = 2" becoming "ibak=3", with the comment and
    // section spelling kept.
    EXPECT_TRUE(text.startsWith("; 设置\n[Config]\nds=D:\\数据\\\nibak=3\n"))
        << text.toStdString();
}

TEST(ScriptedServicesTest, AnswersInOrderAndReportsUnexpectedPrompts) {
    ui::ScriptedServices s;
    QStringList unexpected;
    s.onUnexpected = [&](const QString &w) { unexpected << w; };
    s.answerYes();
    s.answerNo();
    s.answerInput("abc");
    EXPECT_EQ(s.showMess("继续吗？", ui::mkQuestion), 1);
    EXPECT_EQ(s.showMess("提示", ui::mkInformation), 0) << "notices take no answer";
    EXPECT_EQ(s.showMess("再继续吗？", ui::mkQuestion), 2);
    QString value = "old";
    EXPECT_TRUE(s.inputBox("密码提示", "请输入", value, true));
    EXPECT_EQ(value, "abc");
    EXPECT_TRUE(unexpected.isEmpty());

    // The queue is now empty: the question returns 2, as for no, the dialog is rejected, and each
    // is reported once.
    EXPECT_EQ(s.showMess("没有答案？", ui::mkQuestion), 2);
    QDialog dlg;
    EXPECT_EQ(s.execDialog(&dlg), QDialog::Rejected);
    EXPECT_EQ(unexpected.size(), 2);
    EXPECT_EQ(s.messages(), QStringList({"继续吗？", "提示", "再继续吗？", "没有答案？"}));

    // The queued function receives the dialog itself, and its return value becomes the result of
    // execDialog.
    s.answerDialog([](QDialog *d) {
        d->setWindowTitle("seen");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(s.execDialog(&dlg), QDialog::Accepted);
    EXPECT_EQ(dlg.windowTitle(), "seen");
}

} // namespace
