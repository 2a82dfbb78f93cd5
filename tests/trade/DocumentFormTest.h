#pragma once

#include "TradeTest.h"

#include "basedata/DlgGoodXz.h"

#include <QApplication>
#include <QPushButton>
#include <QPointer>

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

// A document window of type Form on the trade fixture, driven by its control names: buttons are
// clicked, cells are typed into and Enter is pressed in the grid, as at the keyboard.
template <class Form> class DocumentFormTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        openForm();
    }
    void TearDown() override {
        delete form.data();
        TradeTest::TearDown();
    }

    void openForm() {
        delete form.data();
        if constexpr (std::is_default_constructible_v<Form>)
            form = new Form;
        else
            form = makeForm(); // a fixture over several members of one base
        form->resize(1000, 700);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        grid = form->template findChild<grid::DataGrid *>("DBGridEh1");
        lines = form->template findChild<db::DataSet *>("QryDetail");
        days = form->template findChild<db::DataSet *>("QryMain");
    }

    template <class T = QWidget> T *w(const char *name) {
        T *found = form->template findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char *name) { w<QToolButton>(name)->click(); }
    QString text(const char *name) { return w<QLineEdit>(name)->text(); }

    // Types into the current line's cell of a field and presses Enter.
    void typeCell(const QString &field, const QVariant &value) {
        const int column = grid->findColumn(field);
        ASSERT_GE(column, 0) << field.toStdString();
        grid->setCurrentColumn(column);
        const QModelIndex index = grid->model()->index(lines->recNo(), column);
        ASSERT_TRUE(grid->model()->setData(index, value, Qt::EditRole)) << field.toStdString();
        QTest::keyClick(grid, Qt::Key_Return);
    }
    // Types into a cell of the current line without pressing Enter.
    void editCell(const QString &field, const QVariant &value) {
        const int column = grid->findColumn(field);
        ASSERT_GE(column, 0) << field.toStdString();
        grid->setCurrentColumn(column);
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(lines->recNo(), column), value,
                                           Qt::EditRole))
            << field.toStdString();
    }

    // 新增, depot and partner, and one line per (goods, quantity).
    void enterDocument(const QString &partner, const std::vector<std::pair<QString, double>> &goods,
                       const QString &depot = "总仓") {
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText(depot);
        w<QLineEdit>("cbeClient")->setText(partner);
        for (const auto &[code, qty] : goods) {
            typeCell("F_GoodCode", code);
            typeCell("F_Amount", qty);
        }
    }

    // 货品资料 in the grid's pop-up: the goods picker opens in the form's pick mode, lists every
    // goods and takes the one of the code; the new line is the current one afterwards.
    void pickGoodsFromPopup(TPickMode expectedPickMode, const QString &code) {
        prompts.answerDialog([expectedPickMode, code](QDialog *dialog) {
            auto *picker = qobject_cast<TDlgGoodXz *>(dialog);
            EXPECT_NE(picker, nullptr);
            if (!picker)
                return int(QDialog::Rejected);
            EXPECT_EQ(picker->PickMode, expectedPickMode);
            picker->findChild<QPushButton *>("BitBtn3")->click(); // list every goods
            EXPECT_TRUE(picker->QryTable->locate("F_Code", code));
            picker->findChild<QPushButton *>("BitBtn1")->click();
            return int(QDialog::Accepted);
        });
        form->template findChild<QAction *>("N5")->trigger();
        lines->last();
    }

    std::function<Form *()> makeForm;
    QPointer<Form> form;
    grid::DataGrid *grid = nullptr;
    db::DataSet *lines = nullptr;
    db::DataSet *days = nullptr;
};
