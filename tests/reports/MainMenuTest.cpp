// Every entry of the main menu, opened as a clerk would: the main window of the program with every
// layer registered on a fresh database, each action triggered in menu order, every dialog it
// raises answered (shown, then rejected), and the windows it opened closed again before the next.
#include "core/ShellFixture.h"

#include "reports/RegisterActions.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace {

// Prompts as a clerk who looks at every dialog and then cancels it, and says no to every
// question: nothing is saved, removed or restored on the way.
class ClerkPrompts : public ui::ScriptedServices {
public:
    int execDialog(QDialog *dialog) override {
        shown.push_back({"dialog", dialog->metaObject()->className(), -1});
        QPointer<QDialog> running(dialog);
        // Shown without its modal loop: the test drives the events itself.
        dialog->setWindowModality(Qt::NonModal);
        dialog->show();
        QCoreApplication::processEvents();
        if (running) {
            running->reject();
            if (running && running->testAttribute(Qt::WA_DeleteOnClose))
                delete running;
        }
        return QDialog::Rejected;
    }
};

void flushDeletes() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

std::set<QWidget *> visibleTopLevels() {
    std::set<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.insert(w);
    return out;
}

class MainMenu : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        QDir().mkpath(dataFolder() + "Qr");
        const QDir shipped(QStringLiteral(DEPOT_SOURCE_DIR "/Qr"));
        for (const QString &name : shipped.entryList({"*.fr3"}, QDir::Files))
            QFile::copy(shipped.filePath(name), dataFolder() + "Qr/" + name);
        clerk.onUnexpected = [](const QString &) {};
        ui::setServices(&clerk);
    }
    void TearDown() override {
        CloseAllMdiChildren();
        flushDeletes();
        installScriptedServices(prompts);
        ShellTest::TearDown();
        flushDeletes();
    }

    ClerkPrompts clerk;
};

struct Outcome {
    QString opened;          // the window or dialog classes that showed
    QStringList messages;    // what the clerk was told
    bool notAvailable = false;
};

TEST_F(MainMenu, EveryEntryOpensItsWindow) {
    registerAllActions();
    for (const actions::ActionInfo &a : actions::all())
        actions::setVisible(a.number, true);
    FrmMain = new TFrmMain;
    FrmMain->resize(1280, 800);
    FrmMain->show();
    flushDeletes();

    // A window that runs its own modal loop past the prompt services would hang the program's
    // tests and is a fault: note it and close it.
    QStringList ownModalLoops;
    QTimer watchdog;
    watchdog.setInterval(100);
    QObject::connect(&watchdog, &QTimer::timeout, [&ownModalLoops] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ownModalLoops << modal->metaObject()->className();
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            else
                modal->close();
        }
    });
    watchdog.start();

    // Every entry of the menu bar in the order shown, submenus included; leaving the program
    // (退出, 重新登录) and the list of open windows are not windows of their own.
    std::map<QAction *, int> numbers;
    for (const actions::ActionInfo &a : actions::all())
        numbers[FrmMain->Action(a.number)] = a.number;
    std::vector<QAction *> entries;
    std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        for (QAction *a : menu->actions()) {
            if (a->menu())
                collect(a->menu());
            else if (!a->isSeparator() && a->isVisible() &&
                     (numbers.count(a) || (!a->objectName().isEmpty() &&
                                           a->objectName() != QLatin1String("miReLogin") &&
                                           !a->text().contains(QStringLiteral("退出")))))
                entries.push_back(a);
        }
    };
    for (QAction *a : FrmMain->menuBar()->actions())
        if (a->menu())
            collect(a->menu());
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [&](QAction *a) { return numbers.count(a) > 0; }),
              qsizetype(actions::all().size()));

    for (QAction *entry : entries) {
        const int number = numbers.count(entry) ? numbers[entry] : 0;
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(number ? QStringLiteral("Action%1").arg(number)
                                                          : entry->objectName(),
                                                   entry->text())
                         .toStdString());
        Outcome o;
        clerk.clear();
        clerk.started.clear();
        clerk.opened.clear();
        const std::set<QWidget *> before = visibleTopLevels();
        const qsizetype childrenBefore = FrmMain->MdiClient->subWindowList().size();
        try {
            entry->trigger();
            flushDeletes();
        } catch (const std::exception &e) {
            ADD_FAILURE() << "exception: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "unknown exception";
        }

        for (const auto &s : clerk.shown) {
            if (s.what == "dialog")
                o.opened += s.text + " ";
            else if (!s.text.isEmpty())
                o.messages << s.text;
            if (s.what == "mess" && s.kind == ui::mkError)
                ADD_FAILURE() << "error shown: " << s.text.toStdString();
        }
        o.notAvailable = o.messages.contains(actions::NotAvailableText);
        const QList<QMdiSubWindow *> children = FrmMain->MdiClient->subWindowList();
        for (QMdiSubWindow *sub : children)
            if (sub->widget())
                o.opened += QString(sub->widget()->metaObject()->className()) + " ";
        const std::set<QWidget *> after = visibleTopLevels();
        std::vector<QPointer<QWidget>> newTopLevels;
        for (QWidget *w : after)
            if (!before.count(w)) {
                newTopLevels.emplace_back(w);
                o.opened += QString(w->metaObject()->className()) + " ";
            }
        // An entry that shows nothing at all leaves the clerk wondering whether it was clicked;
        // the window arrangement entries only rearrange.
        if (entry->parent() != FrmMain->Menu(QStringLiteral("vWindows"))) {
            EXPECT_TRUE(!o.opened.isEmpty() || !o.messages.isEmpty() || !clerk.started.isEmpty() ||
                        !clerk.opened.isEmpty())
                << "nothing happened";
        }
        if (number) {
            EXPECT_TRUE(actions::hasOpener(number)) << "the action has no window";
        }
        EXPECT_FALSE(o.notAvailable) << "answers " << actions::NotAvailableText.toStdString();
        EXPECT_LE(children.size(), childrenBefore + 1) << o.opened.toStdString();

        EXPECT_TRUE(CloseAllMdiChildren()) << "a window stayed open: " << o.opened.toStdString();
        for (const QPointer<QWidget> &w : newTopLevels)
            if (w)
                w->close();
        flushDeletes();
        for (const QPointer<QWidget> &w : newTopLevels)
            EXPECT_TRUE(!w || !w->isVisible())
                << "a window stayed open: " << w->metaObject()->className();
        EXPECT_TRUE(FrmMain->isVisible());
    }
    watchdog.stop();
    EXPECT_TRUE(ownModalLoops.isEmpty()) << ownModalLoops.join(", ").toStdString();
}

} // namespace
