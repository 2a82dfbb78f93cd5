/*
 * Runs three modal dialogs, for a caption, a text and a folder, without a user at the screen. A
 * test first queues an answer on the scripted services and then calls the dialog's own method.
 * That method runs the queued lambda, which finds widgets by object name, clicks a button and
 * hands back the dialog's result. The test then checks the returned value and, where a blank entry
 * is refused, the recorded message. The answer has to be queued before the call that opens the
 * dialog.
 */
#include "core/DLGaddText.h"
#include "core/DLGenterCaption.h"
#include "core/DlgSelectPath.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class EntryDialogs : public ::testing::Test {
protected:
    void SetUp() override { installScriptedServices(prompts); }
    void TearDown() override {
        // An answer still queued here means a dialog never opened, so the test fails instead of
        // passing without its checks.
        EXPECT_FALSE(prompts.pendingAnswers());
        // prompts is destroyed with the fixture, so the fallback takes its place first.
        installScriptedServices(fallbackPrompts());
    }

    // Queues a dialog answer that types text into the box and clicks a button, then clicks the
    // second button when the first left the dialog open; returns the dialog's result.
    void answerTyping(const char *box, const QString &text, const char *button,
                      const char *thenButton = nullptr) {
        // Captured by value, because the lambda runs after answerTyping has returned. Only the
        // pointers of the names are copied, so pass literals.
        prompts.answerDialog([=](QDialog *dialog) {
            // -1 is neither Rejected (0) nor Accepted (1), so it survives only while no button has
            // closed the dialog.
            dialog->setResult(-1);
            dialog->findChild<QLineEdit *>(box)->setText(text);
            dialog->findChild<QPushButton *>(button)->click();
            if (dialog->result() == -1 && thenButton)
                dialog->findChild<QPushButton *>(thenButton)->click();
            return dialog->result();
        });
    }

    ui::ScriptedServices prompts;
};

TEST_F(EntryDialogs, EnterCaptionReturnsTheTypedTextOrNothing) {
    struct Case {
        QString typed;
        const char *button;
        QString result;
        bool refused;
    };
    // Spaces alone count as blank and are refused, yet an accepted name keeps its outer spaces: "
    // 五金 " comes back untrimmed.
    const Case cases[] = {
        {"  五金 ", "btnOk", "  五金 ", false},
        {"五金", "btnCancel", "", false},
        {"   ", "btnOk", "", true},
        {"", "btnOk", "", true},
    };
    for (const Case &c : cases) {
        // Drops the messages of the case before, so each case is compared with its own alone.
        prompts.clear();
        installScriptedServices(prompts);
        answerTyping("edtCurValue", c.typed, c.button, "btnCancel");
        TDLGenterCaption dialog;
        EXPECT_EQ(dialog.EnterCaption("添加 000 商品类型 子类"), c.result) << c.typed.toStdString();
        EXPECT_EQ(dialog.windowTitle(), "添加 000 商品类型 子类");
        EXPECT_EQ(prompts.messages(), c.refused ? QStringList{"名称不能为空！"} : QStringList{});
    }
}

TEST_F(EntryDialogs, EnterCaptionStartsWithTheGivenName) {
    prompts.answerDialog([](QDialog *dialog) {
        EXPECT_EQ(dialog->findChild<QLineEdit *>("edtCurValue")->text(), "五金");
        dialog->findChild<QPushButton *>("btnOk")->click();
        return dialog->result();
    });
    TDLGenterCaption dialog;
    EXPECT_EQ(dialog.EnterCaption("修改类别 001 五金 子类", "五金"), "五金");
}

TEST_F(EntryDialogs, InputTextChangesTheTextOnlyOnOk) {
    QString text = "原值";
    answerTyping("edtName", " 现金 ", "btnOk");
    TDLGaddText ok;
    EXPECT_TRUE(ok.InputText(text));
    EXPECT_EQ(text, " 现金 ");

    answerTyping("edtName", "支票", "btnClose");
    TDLGaddText closed;
    EXPECT_FALSE(closed.InputText(text));
    EXPECT_EQ(text, " 现金 ");

    // The refused blank leaves the dialog open; btnClose then ends it and InputText returns false.
    answerTyping("edtName", "  ", "btnOk", "btnClose");
    TDLGaddText blank;
    EXPECT_FALSE(blank.InputText(text));
    EXPECT_EQ(prompts.messages(), QStringList{"名称不能为空！"});
}

TEST_F(EntryDialogs, SelectPathOpensTheInitialFolderAndReturnsTheChosenOne) {
    QTemporaryDir tmp;
    ASSERT_TRUE(QDir(tmp.path()).mkpath("backup/daily"));
    const QString start = QDir::cleanPath(tmp.path() + "/backup");

    prompts.answerDialog([&](QDialog *dialog) {
        EXPECT_EQ(dialog->findChild<QLabel *>("lblPath")->text(), start);
        auto *list = dialog->findChild<QListWidget *>("DirectoryListBox1");
        const auto found = list->findItems("daily", Qt::MatchEndsWith);
        EXPECT_EQ(found.size(), 1);
        // The signal is emitted by hand in place of a double click; it enters the folder, so btnOk
        // returns start plus "/daily".
        if (!found.isEmpty())
            emit list->itemActivated(found.first());
        dialog->findChild<QPushButton *>("btnOk")->click();
        return dialog->result();
    });
    TDlgSelectPath dialog;
    EXPECT_EQ(dialog.SelectPath(start), start + "/daily");
}

TEST_F(EntryDialogs, SelectPathKeepsTheInitialTextOnCancel) {
    QTemporaryDir tmp;
    const QString gone = tmp.path() + "/no-such-folder";
    prompts.answerDialog([&](QDialog *dialog) {
        // A missing folder leaves the list where it stands.
        EXPECT_EQ(dialog->findChild<QLabel *>("lblPath")->text(),
                  QDir::cleanPath(QDir::currentPath()));
        dialog->findChild<QPushButton *>("btnCancel")->click();
        return dialog->result();
    });
    TDlgSelectPath dialog;
    // Cancel returns the argument itself, not the folder the list was showing.
    EXPECT_EQ(dialog.SelectPath(gone), gone);
}

} // namespace
