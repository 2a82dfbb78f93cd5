#pragma once

#include "CoreFixture.h"

#include "core/ActionRegistry.h"
#include "core/FrmMain.h"
#include "core/FrmOperLogin.h"
#include "core/WindowDispatch.h"
#include "platform/db/Password.h"
#include "platform/ui/IniFile.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <set>

// The data module on a fresh database, a config.ini of its own, every action hidden, and
// helpers to add operators and roles and to drive the login window.
class ShellTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        QFile f(dataFolder() + "config.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[config]\nds=\nibak=0\niPrintNum=5\nbTM=0\nbRX=0\nCurOperCode=000\n");
        f.close();
        ini = std::make_unique<ui::IniFile>(dataFolder() + "config.ini");
        session().ConfigIni = ini.get();
        hideAllActions();
    }
    void TearDown() override {
        delete FrmMain.data();
        session().ConfigIni = nullptr;
        hideAllActions();
        CoreTest::TearDown();
    }

    static void hideAllActions() {
        for (const actions::ActionInfo &a : actions::all())
            actions::setVisible(a.number, false);
    }
    static std::set<int> visibleActions() {
        std::set<int> out;
        for (const actions::ActionInfo &a : actions::all())
            if (actions::isVisible(a.number))
                out.insert(a.number);
        return out;
    }

    void addRole(const QString &code, const std::vector<int> &rights, bool disabled = false) {
        sql("insert into PartList (F_Code, F_Name, F_Flag) values (:c, :n, :f)",
            {{"c", code}, {"n", "角色" + code}, {"f", disabled ? 1 : 0}});
        for (int r : rights)
            sql("insert into PartLimit (F_PartCode, F_LmtCode) values (:c, :r)",
                {{"c", code}, {"r", QString::number(r)}});
    }
    void addOperator(const QString &code, const QString &name, const QString &password,
                     const QString &role, bool disabled = false) {
        sql("insert into OperList (F_Code, F_Name, F_PassWord, F_PartCode, F_Flag) "
            "values (:c, :n, :p, :r, :f)",
            {{"c", code},
             {"n", name},
             {"p", db::HashPassword(password)},
             {"r", role},
             {"f", disabled ? 1 : 0}});
    }

    // Queues the login window's answer: the code typed, then one click of 确定 per password;
    // when the window is still open after them, 取消. terminated: whether the window said the
    // program ends.
    void scriptLogin(const QString &code, const QStringList &passwords,
                     bool *terminated = nullptr) {
        prompts.answerDialog([code, passwords, terminated](QDialog *d) {
            auto *login = static_cast<TfrmOperLogin *>(d);
            login->edtOperCode->setText(code);
            for (const QString &p : passwords) {
                if (login->Finished())
                    break;
                login->edtPassWord->setText(p);
                login->btnOk->click();
            }
            if (!login->Finished())
                login->btnCancel->click();
            if (terminated)
                *terminated = login->Terminated();
            return login->result();
        });
    }

    // Runs a modal window as its action does, with the steps of a person in place of the modal
    // loop; the window's result.
    template <class T> int runDialog(QPointer<T> &ref, const std::function<void(T &)> &steps) {
        prompts.answerDialog([&](QDialog *d) {
            steps(*static_cast<T *>(d));
            return d->result();
        });
        return ShowModalWindow(ref, nullptr);
    }

    std::unique_ptr<ui::IniFile> ini;
};
