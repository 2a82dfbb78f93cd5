/*
 * Checks the document windows built on TDocumentForm against tables of expected values, in two
 * tests. The first builds five members one after another on one database, compares their captions,
 * buttons and menus, then takes a new document through refused saves to an accepted one and reads
 * the stored header back. The second builds windows from descriptions with one deliberate mistake
 * and expects construction to throw. Both tests loop over local case tables, with SCOPED_TRACE
 * naming the failing row, so a further member or mistake is one more row.
 */
#include "DocumentFormTest.h"
#include "MoneyLinesMember.h"

#include "trade/FrmInCaiGouDeptGl.h"
#include "trade/FrmInXiaoShouDeptGl.h"
#include "trade/FrmOutCaigouDeptGl.h"
#include "trade/FrmOutXiaoshouDeptGl.h"

#include <QMenu>
#include <QPushButton>

#include <functional>
#include <stdexcept>

namespace {

// A member built from whatever description a case gives it.
class TDescribedMember : public TDocumentForm {
public:
    explicit TDescribedMember(const TDocumentDescription &description)
        : TDocumentForm(description, "frmDescribed") {
        // Runs once the TDocumentForm part is complete. An exception leaving it means that no
        // window object exists, which is what the second test relies on.
        initialize();
    }
};

// Clients as well as suppliers: no refusal meets an empty partner list.
class DocumentFamilyTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        // Comes after the base SetUp, which provides the database. The name has to match the
        // partner text typed in the member test below.
        db::exec("insert into t_client(F_Code,F_Name,F_useFlag,F_operFlag) "
                 "values('C001','宏达五金厂',0,1)");
    }
};

// Every member of the template, as its window shows it: names, captions, number, the save's
// required fields in their order, its line buttons, grid menu and print menus, and the kind its
// saved header carries.
TEST_F(DocumentFamilyTest, EachMemberIsItsDescription) {
    // The order of these entries is part of the expectation: it is the order in which the saves
    // must refuse.
    struct Required {
        const char *control;
        QString message;
    };
    struct Member {
        // A factory rather than a window, so that each member is built only when its turn in the
        // loop comes.
        std::function<TDocumentForm *()> make;
        QString objectName, caption, title, prefix, headerTable;
        int flag;
        QVariant operFlag; // null: the header has none
        std::vector<Required> required;
        QStringList lineButtons, gridMenu;
        QString printWord;
        bool takesGoods;
    };
    const Member members[] = {
        {[] { return new TFrmInCaiGouDeptGl; },
         "FrmInCaiGouDeptGl",
         "采购进货管理",
         "采购入库单",
         "CGD",
         "DepotM",
         1,
         1,
         {{"cbbDepot", "进货仓库不能为空！"}, {"cbeClient", "采购供应商不能为空！"}},
         {"增行(F9)", "删行(F10)", "采购订单(F6)", "采购开票(F7)", "采购付款(F8)"},
         {"N5", "Action1", "Action2", "actAdd", "actDel", "actCgd", "-", "actDisp", "actSave"},
         "采购入库单",
         true},
        {[] { return new TFrmOutXiaoshouDeptGl; },
         "FrmOutXiaoshouDeptGl",
         "销售出库管理",
         "销售出库单",
         "XSD",
         "DepotM",
         -2,
         -1,
         {{"cbbDepot", "出货仓库不能为空！"}, {"cbeClient", "销售客户不能为空！"}},
         {"增行(F9)", "删行(F10)", "销售订单(F6)", "销售开票(F7)", "销售收款(F8)"},
         {"N5", "actXsd", "Action1", "Action2", "actAdd", "actDel", "-", "actDisp", "actSave"},
         "销售出库单",
         true},
        {[] { return new TFrmOutCaigouDeptGl; },
         "FrmOutCaigouDeptGl",
         "采购退货管理",
         "采购退货单",
         "CTD",
         "DepotM",
         -1,
         -1,
         {{"cbbDepot", "进货仓库不能为空！"}, {"cbeClient", "采购供应商不能为空！"}},
         {"增行(F9)", "删行(F10)", "采购退货(F6)", "采购退票(F7)", "采购退款(F8)"},
         {"actBill", "Action1", "Action2", "-", "actAdd", "actDel", "actDisp", "actSave"},
         "采购退货单",
         true},
        {[] { return new TFrmInXiaoShouDeptGl; },
         "FrmInXiaoShouDeptGl",
         "销售退货入库管理",
         "销售退货单",
         "XTD",
         "DepotM",
         2,
         1,
         {{"cbbDepot", "进货仓库不能为空！"}, {"cbeClient", "销售客户不能为空！"}},
         {"增行(F9)", "删行(F10)", "销售退货(F6)", "销售退票(F7)", "销售退款(F8)"},
         {"actBill", "Action1", "Action2", "actAdd", "actDel", "-", "actDisp", "actSave"},
         "销售退货单",
         true},
        {[] { return new TFrmTestPayment; },
         "frmTestPayment",
         "采购付款管理",
         "采购付款单",
         "FKD",
         "cashPayM",
         -1,
         -1,
         {{"cbeClient", "供应商不能为空！"}},
         {"增行(F9)", "删行(F10)"},
         {"actAdd", "actDel", "-", "actDisp", "actSave"},
         "采购付款单",
         false},
    };
    for (const Member &m : members) {
        SCOPED_TRACE(m.objectName.toStdString());
        // All members share the fixture's prompts; without this the message counts below would
        // include those of earlier members.
        prompts.clear();
        std::unique_ptr<TDocumentForm> form(m.make());
        form->show();
        EXPECT_EQ(form->objectName(), m.objectName);
        EXPECT_EQ(form->windowTitle(), m.caption);
        EXPECT_EQ(form->findChild<QLabel *>("Label20")->text(), m.title);

        QStringList buttons;
        // Stops at the first missing number: with Button1 to Button5 present, the lookup of
        // Button6 returns null and ends the loop. Buttons must therefore be numbered from 1
        // without a gap to be seen here.
        for (int i = 1; auto *b = form->findChild<QPushButton *>(QString("Button%1").arg(i)); ++i)
            buttons << b->text();
        EXPECT_EQ(buttons, m.lineButtons);
        QStringList menu;
        for (QAction *a : form->findChild<QMenu *>("PopupMenu1")->actions())
            menu << (a->isSeparator() ? "-" : a->objectName());
        EXPECT_EQ(menu, m.gridMenu);
        const QString w = m.printWord;
        const QStringList prints{"打印" + w, "打印" + w + "(A4)", "打印" + w + "(不含单价和金额)"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(form->findChild<QAction *>(QString("nPrint%1").arg(i + 1))->text(),
                      prints[i]);
            // replace() changes the string in place, hence the copy. It swaps the two characters
            // 打印 for 设置, so 打印采购入库单 becomes 设置采购入库单.
            EXPECT_EQ(form->findChild<QAction *>(QString("nSet%1").arg(i + 1))->text(),
                      QString(prints[i]).replace(0, 2, "设置"));
        }
        // Asks about visibility relative to the form, so the answer does not depend on the form
        // itself being on screen.
        EXPECT_EQ(form->findChild<QToolButton *>("sbTM")->isVisibleTo(form.get()), m.takesGoods);

        form->findChild<QToolButton *>("tbNew")->click();
        // For the first row this is CGD, the eight digits of today and 001. Later rows expect 001
        // too, although earlier ones have already saved into the same DepotM, so numbering has to
        // run separately for each prefix.
        const QString number = m.prefix + QDate::currentDate().toString("yyyyMMdd") + "001";
        EXPECT_EQ(form->documentNumber(), number);
        // The ASSERT inside leaves only this lambda; the test itself goes on after a missing
        // control.
        auto setText = [&form](const char *control, const QString &text) {
            auto *box = form->findChild<QWidget *>(control);
            ASSERT_NE(box, nullptr) << control;
            if (auto *combo = qobject_cast<QComboBox *>(box))
                combo->setEditText(text);
            else
                qobject_cast<QLineEdit *>(box)->setText(text);
        };
        // Everything is emptied first, so that no value already in a box can satisfy a requirement
        // and hide its message.
        for (const Required &r : m.required)
            setText(r.control, "");
        // Each save must stop at the first field still empty. For the purchase receipt the first
        // click reports the depot, which is then filled with 总仓; the second reports the supplier,
        // which is filled in turn.
        for (const Required &r : m.required) {
            form->findChild<QToolButton *>("tbSave")->click();
            EXPECT_EQ(prompts.lastMessage(), r.message);
            setText(r.control, qobject_cast<QComboBox *>(form->findChild<QWidget *>(r.control))
                                   ? "总仓"
                                   : "宏达五金厂");
        }
        // Exactly one message per refused save: a save that reported all empty fields at once
        // would fail here.
        EXPECT_EQ(prompts.messages().size(), qsizetype(m.required.size()));
        form->findChild<QToolButton *>("tbSave")->click();
        EXPECT_EQ(prompts.messages().size(), qsizetype(m.required.size())) << "saved silently";
        db::Statement h("select F_Flag, F_OperFlag from " + m.headerTable + " where F_Code = :C",
                        {{"C", number}});
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toInt(), m.flag);
        // Compared as a QVariant because toInt() would turn a null into 0 and hide the difference.
        EXPECT_EQ(h.value(1), m.operFlag);
    }
}

// A description names its fields as data: one that names a field its window has no box for, or
// a column its tables lack, fails when the window is built instead of when a clerk saves. Each
// case spoils one name of a member that builds as it stands.
TEST_F(DocumentFamilyTest, AMisspeltFieldFailsTheMemberWhenItIsBuilt) {
    struct Case {
        const char *spoilt;
        // Returns a new description at each call, so what one case spoils cannot reach the next.
        std::function<TDocumentDescription()> base;
        std::function<void(TDocumentDescription &)> spoil;
    };
    const auto goods = [] { return TFrmInCaiGouDeptGl::makeDescription(); };
    const auto money = [] { return TFrmTestPayment::makeDescription(); };
    // The two "nothing" rows are the controls: they show that both bases build unspoilt, so a
    // failure in another row comes from its own change.
    const Case cases[] = {
        {"nothing", goods, [](TDocumentDescription &) {}},
        {"nothing", money, [](TDocumentDescription &) {}},
        {"an extra column", money,
         [](TDocumentDescription &d) { d.extraColumns[0].column = "F_SKprise"; }},
        {"the partner column", goods,
         [](TDocumentDescription &d) { d.partnerBox.column = "F_Cleint"; }},
        {"the paper number column", goods,
         [](TDocumentDescription &d) { d.paperNumberBox.column = "F_OldCoed"; }},
        {"the line sum column", money,
         [](TDocumentDescription &d) { d.lineSumWhenZero = "F_SKprise"; }},
        {"a line formula field", goods,
         [](TDocumentDescription &d) { d.formulaFields << "F_Amuont"; }},
        {"a cost field", goods, [](TDocumentDescription &d) { d.costFields = {"F_Amuont"}; }},
        {"a copied line field", goods,
         [](TDocumentDescription &d) {
             d.copyButton = true;
             d.copiedLineFields << "F_GoodCoed";
         }},
        {"a required field without a box", money,
         [](TDocumentDescription &d) {
             // Needs the money base: a goods document has a depot box, and the same entry would be
             // valid there.
             d.required.push_back({THeaderField::Depot, "仓库！"});
         }},
        {"a distinct field without a box", goods,
         [](TDocumentDescription &d) {
             // The goods window does have a depot box, so the account is the half of the pair that
             // must be refused.
             d.distinct.push_back({THeaderField::Depot, THeaderField::Account, "相同！"});
         }},
        {"the costing depot without a box", goods,
         [](TDocumentDescription &d) {
             // A correctly spelt cost field, so that the depot setting is the only mistake in this
             // case.
             d.costFields = {"F_Amount"};
             d.stockCheckDepot = THeaderField::DeliveryDate;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spoilt);
        TDocumentDescription d = c.base();
        c.spoil(d);
        // Converted to QString because comparing two char pointers would compare addresses, not
        // text.
        const bool spoilt = QString(c.spoilt) != "nothing";
        try {
            TDescribedMember member(d);
            // Reached only when the constructor did not throw, which is right for the controls
            // alone.
            EXPECT_FALSE(spoilt) << "built";
        } catch (const std::logic_error &e) {
            EXPECT_TRUE(spoilt) << e.what();
            // The prefix is the object name TDescribedMember passes to its base. It tells a
            // refusal of the description from some other std::logic_error, such as a
            // std::out_of_range.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("frmDescribed: ")) << e.what();
        }
    }
}

} // namespace
