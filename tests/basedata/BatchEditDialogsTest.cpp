/*
 * Drives the two modal questions AskColumnValue and AskGoodsCategory. A handler queued on prompts
 * beforehand works the dialog's widgets, and what it returns stands for the dialog's result.
 */
#include "MasterDataFixture.h"

#include "basedata/DLGeditCurList.h"
#include "basedata/DlgEditGoodType.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class BatchEdit : public MasterDataTest {};

TEST_F(BatchEdit, ColumnValueIsTheTextAsTypedOnOkAndEmptyOtherwise) {
    struct Case {
        QString typed;
        const char *button; // nullptr: the close box
        QString result;
    };
    const Case cases[] = {
        {"  带空格  ", "btnOK", "  带空格  "},
        {"值", "btnCancel", ""},
        {"值", nullptr, ""},
    };
    for (const Case &c : cases) {
        // Queued before AskColumnValue opens its dialog. Holding c by reference works because the
        // handler runs within the same pass of the loop.
        prompts.answerDialog([&c](QDialog *d) {
            auto *box = d->findChild<QLineEdit *>("edtCurValue");
            EXPECT_EQ(box->text(), "");
            box->setText(c.typed);
            if (c.button)
                d->findChild<QPushButton *>(c.button)->click();
            else
                d->reject();
            return d->result();
        });
        EXPECT_EQ(AskColumnValue(nullptr, "F_Mem"), c.result) << c.typed.toStdString();
    }
}

TEST_F(BatchEdit, CategoryComesFromTheTreePickerAndIsRequired) {
    sql("insert into t_treecode(F_code, F_name, F_likecode, F_flag) "
        "values('001', '文具', '\\\\文具', 'goodtype')");
    // This handler answers the category dialog and the one queued after it the tree picker, which
    // opens while this one is still running.
    prompts.answerDialog([this](QDialog *d) {
        auto &dlg = *static_cast<TDlgEditGoodType *>(d);
        EXPECT_TRUE(dlg.Edit1->isReadOnly());
        // Pressed with the field empty: the message appears and the result is still Rejected.
        dlg.BitBtn1->click();
        EXPECT_EQ(prompts.lastMessage(), "商品类型名称不能为空！");
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        dlg.SpeedButton1->click(); // the tree picker (answered below)
        dlg.BitBtn1->click();
        return dlg.result();
    });
    prompts.answerDialog([](QDialog *tree) {
        auto *view = tree->findChild<QTreeWidget *>("tvTree");
        // The top-level item is the root; its first child is the inserted category 001.
        view->setCurrentItem(view->topLevelItem(0)->child(0));
        tree->findChild<QPushButton *>("BitBtn1")->click();
        return tree->result();
    });
    EXPECT_EQ(AskGoodsCategory(nullptr), "\\\\文具");

    prompts.answerDialog([](QDialog *d) {
        // Text is present here, so the empty answer comes from the cancel.
        static_cast<TDlgEditGoodType *>(d)->Edit1->setText("\\\\文具");
        d->reject();
        return d->result();
    });
    EXPECT_EQ(AskGoodsCategory(nullptr), "");
}

} // namespace
