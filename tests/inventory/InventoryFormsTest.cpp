#include "trade/DocumentFormTest.h"

#include "core/DocumentWindows.h"
#include "core/SessionLoad.h"
#include "inventory/FrmInJiehuoDeptGl.h"
#include "inventory/FrmInLinyongDeptGl.h"
#include "inventory/FrmInShenChanDeptGl.h"
#include "inventory/FrmOutJieHuoDeptGl.h"
#include "inventory/FrmOutLinyongDeptGl.h"
#include "inventory/RegisterActions.h"

#include "core/ReportServices.h"
#include "platform/report/Report.h"
#include "support/StockFixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

// The five stock documents that are not trade, each as its window shows it.
struct Member {
    const char *name;
    std::function<TDocumentForm *()> make;
    int action, flag, operFlag;
    TPickMode pickMode;
    QString prefix;
    const char *second; // the box that holds F_Client
    QString secondValue;
    std::vector<std::pair<const char *, QString>> required;
    bool issue;
};

const std::vector<Member> &members() {
    static const std::vector<Member> all = {
        {"FrmInShenChanDeptGl",
         [] { return new TFrmInShenChanDeptGl; },
         501,
         3,
         1,
         TPickMode::ProductionReceipt,
         "SCD",
         "cbbDept",
         "装配车间",
         {{"cbbDepot", "进货仓库不能为空！"}},
         false},
        {"FrmInLinyongDeptGl",
         [] { return new TFrmInLinyongDeptGl; },
         503,
         4,
         1,
         TPickMode::RequisitionReturn,
         "LTD",
         "cbbDept",
         "装配车间",
         {{"cbbDepot", "进货仓库不能为空！"}, {"cbbDept", "领用部门不能为空！"}},
         false},
        {"FrmInJiehuoDeptGl",
         [] { return new TFrmInJiehuoDeptGl; },
         504,
         5,
         1,
         TPickMode::OtherReceipt,
         "JRD",
         "cbeClient",
         "宏达五金厂",
         {{"cbbDepot", "进货仓库不能为空！"}, {"cbeClient", "供应商不能为空！"}},
         false},
        {"FrmOutLinyongDeptGl",
         [] { return new TFrmOutLinyongDeptGl; },
         502,
         -3,
         -1,
         TPickMode::RequisitionIssue,
         "LCD",
         "cbbDept",
         "装配车间",
         {{"cbbDepot", "领出仓库不能为空！"}, {"cbbDept", "领用部门不能为空！"}},
         true},
        {"FrmOutJieHuoDeptGl",
         [] { return new TFrmOutJieHuoDeptGl; },
         505,
         -5,
         -1,
         TPickMode::OtherIssue,
         "JCD",
         "cbeClient",
         "宏达五金厂",
         {{"cbbDepot", "进货仓库不能为空！"}, {"cbeClient", "供应商不能为空！"}},
         true},
    };
    return all;
}

const Member &member(const char *name) {
    for (const Member &m : members())
        if (QString(m.name) == name)
            return m;
    throw std::logic_error(name);
}

class InventoryFormsTest : public DocumentFormTest<TDocumentForm> {
protected:
    void SetUp() override {
        makeForm = members().front().make;
        DocumentFormTest::SetUp();
        db::exec("insert into t_code(F_name,F_type) values('装配车间','department'),"
                 "('机加车间','department'),('华东区','area')");
        // Partners of either kind: no refusal here meets an empty partner list.
        db::exec("insert into t_client(F_Code,F_Name,F_useFlag,F_operFlag) "
                 "values('C001','华东客户',0,1)");
    }

    void open(const Member &m) {
        makeForm = m.make;
        openForm();
        prompts.clear();
    }
    static QString number(const Member &m, int n) {
        return m.prefix + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    void setSecond(const Member &m, const QString &value) {
        if (QString(m.second) == "cbbDept")
            w<QComboBox>("cbbDept")->setEditText(value);
        else
            w<QLineEdit>("cbeClient")->setText(value);
    }
    // 新增 with the member's second box and one line per (goods, quantity).
    void enter(const Member &m, const std::vector<std::pair<QString, double>> &goods) {
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText("总仓");
        setSecond(m, m.secondValue);
        for (const auto &[code, qty] : goods) {
            typeCell("F_GoodCode", code);
            typeCell("F_Amount", qty);
        }
    }
    static QString shortage(const QString &goods, const QString &rest, bool question) {
        return QString("货品 \"%1\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 \"%2\"")
                   .arg(goods, rest) +
               (question ? "，当前操作继续吗？" : "，当前操作不能继续！");
    }
};

// A save writes one header of the member's kind under prefix + today + "001", the second box as
// F_Client, and its goods lines stamped with the number; a blank line between two goods lines is
// dropped, and the depot's stock moves by the member's sign.
TEST_F(InventoryFormsTest, SaveWritesHeaderAndStampedLinesAndMovesStock) {
    receiveStock("G001", 20, "总仓");
    receiveStock("G002", 20, "总仓");
    for (const Member &m : members()) {
        SCOPED_TRACE(m.name);
        db::exec("delete from DepotM where F_Flag <> 1");
        db::exec("delete from depotD where F_Code not like 'CGD%'");
        open(m);
        enter(m, {{"G001", 4}, {"G002", 3}, {"G001", 1}});
        EXPECT_EQ(text("edtCode"), number(m, 1));
        EXPECT_FALSE(w<QLineEdit>("edtCode")->isReadOnly()) << "a new number may be typed";
        lines->moveTo(1);
        lines->setValue("F_GoodCode", QString()); // the middle line made blank
        lines->post();
        click("tbSave");

        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        db::Statement h("select F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Amount,F_Maker,F_Date "
                        "from DepotM where F_Flag <> 1");
        ASSERT_TRUE(h.next());
        EXPECT_EQ(h.value(0).toString(), number(m, 1));
        EXPECT_EQ(h.value(1).toInt(), m.flag);
        EXPECT_EQ(h.value(2).toInt(), m.operFlag);
        EXPECT_EQ(h.value(3).toString(), "总仓");
        EXPECT_EQ(h.value(4).toString(), m.secondValue);
        EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 5);
        EXPECT_EQ(h.value(6).toString(), "系统管理员");
        EXPECT_EQ(h.value(7).toString(), today());
        EXPECT_FALSE(h.next());
        EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(m, 1)}}), 2);
        EXPECT_EQ(count("select count(*) from depotD where F_Code = :C and F_GoodCode = 'G001' "
                        "and F_CBprice = F_TotalPrice",
                        {{"C", number(m, 1)}}),
                  2);
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 20 + m.operFlag * 5);
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G002"), 20);
        EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 0);
        EXPECT_TRUE(w<QLineEdit>("edtCode")->isReadOnly() || !w("GroupBox1")->isEnabled());

        // The saved document's number cannot change under its lines while it is edited.
        click("tbEdit");
        EXPECT_TRUE(w<QLineEdit>("edtCode")->isReadOnly());
        click("tbCancel");
    }
}

// Each required box in its order: the member's message, the focus on the box, nothing written.
// The production receipt's department is optional.
TEST_F(InventoryFormsTest, RequiredBoxesRefuseWithMessageAndFocus) {
    for (const Member &m : members()) {
        for (const auto &[box, message] : m.required) {
            SCOPED_TRACE(std::string(m.name) + " " + box);
            open(m);
            enter(m, {{"G001", 1}});
            if (QString(box) == "cbbDepot")
                w<QComboBox>("cbbDepot")->setEditText(" ");
            else
                setSecond(m, " ");
            click("tbSave");
            EXPECT_EQ(prompts.messages(), QStringList{message});
            EXPECT_EQ(QApplication::focusWidget(), w(box));
            EXPECT_EQ(count("select count(*) from DepotM"), 0);
            EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
        }
    }
    const Member &receipt = member("FrmInShenChanDeptGl");
    open(receipt);
    enter(receipt, {{"G001", 1}});
    setSecond(receipt, "");
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_EQ(count("select count(*) from DepotM where F_Client = ''"), 1);
}

// The issues test the depot's stock of each goods, all its lines together, against the book
// stock rounded to the quantity decimals; a refusal or a "no" writes nothing.
TEST_F(InventoryFormsTest, IssuesRefuseAShortage) {
    session().QtyFormat = "0.00";
    receiveStock("G001", 9.996, "总仓");
    receiveStock("G002", 10, "总仓");
    for (const char *name : {"FrmOutLinyongDeptGl", "FrmOutJieHuoDeptGl"}) {
        SCOPED_TRACE(name);
        const Member &m = member(name);
        session().AllowNegativeStock = false;
        open(m);
        enter(m, {{"G002", 11}});
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{shortage("G002", "-1.00", false)});
        EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());

        // Two lines of one goods that each fit but together do not.
        open(m);
        enter(m, {{"G002", 6}, {"G002", 6}});
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{shortage("G002", "-2.00", false)});
        EXPECT_EQ(count("select count(*) from DepotM where F_Flag = :F", {{"F", m.flag}}), 0);

        session().AllowNegativeStock = true;
        prompts.clear();
        prompts.answerNo();
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{shortage("G002", "-2.00", true)});
        EXPECT_EQ(count("select count(*) from DepotM where F_Flag = :F", {{"F", m.flag}}), 0);
        EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(m, 1)}}), 0);

        // 9.996 counts as 10.00 under two quantity decimals: 10 may leave.
        session().AllowNegativeStock = false;
        open(m);
        enter(m, {{"G001", 10}});
        click("tbSave");
        EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
        EXPECT_EQ(count("select count(*) from DepotM where F_Flag = :F", {{"F", m.flag}}), 1);
        db::exec("delete from DepotM where F_Flag = :F", {{"F", m.flag}});
        db::exec("delete from depotD where F_Code = :C", {{"C", number(m, 1)}});
    }
}

// The line amount is the price as money times the quantity, rounded half-even to 1/10000, and
// the line's cost is that amount.
TEST_F(InventoryFormsTest, LineAmountInMoneyArithmeticIsTheCost) {
    struct Case {
        double price, quantity, amount;
    } cases[] = {{0.0001, 0.5, 0}, {0.0003, 0.5, 0.0002}, {2.5, 4, 10}, {1.23456, 3, 3.7038}};
    click("tbNew");
    typeCell("F_GoodCode", "G001");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.price);
        editCell("F_Price", c.price);
        editCell("F_Amount", c.quantity);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), c.amount);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), c.amount);
    }
}

// The main-window actions open the members; 增行 is the goods picker in the receipts (in the
// kind's pick mode) and a plain line in the issues; 删行 asks with the goods name.
TEST_F(InventoryFormsTest, ActionsLineButtonsAndLineDeletion) {
    registerInventoryActions();
    for (const Member &m : members()) {
        SCOPED_TRACE(m.name);
        ASSERT_TRUE(documents::hasWindow(m.action));
        IDocumentSurface *shown = documents::showWindow(m.action, nullptr);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->surfaceWidget()->objectName(), m.name);
        delete shown->surfaceWidget();

        open(m);
        click("tbNew");
        auto *button1 = w<QPushButton>("Button1");
        EXPECT_FALSE(w<QPushButton>("Button2")->text().isEmpty());
        lines->cancel();
        if (m.issue) {
            EXPECT_EQ(button1->text(), "增行(&F9)");
            button1->click();
            EXPECT_EQ(lines->recordCount(), 1);
            typeCell("F_GoodCode", "G002");
        } else {
            EXPECT_EQ(button1->text(), "增行");
            prompts.answerDialog([&m](QDialog *dialog) {
                auto *picker = qobject_cast<TDlgGoodXz *>(dialog);
                EXPECT_NE(picker, nullptr);
                if (!picker)
                    return int(QDialog::Rejected);
                EXPECT_EQ(picker->PickMode, m.pickMode);
                picker->findChild<QPushButton *>("BitBtn3")->click();
                EXPECT_TRUE(picker->QryTable->locate("F_Code", "G002"));
                picker->findChild<QPushButton *>("BitBtn1")->click();
                return int(QDialog::Accepted);
            });
            button1->click();
            lines->last();
        }
        EXPECT_EQ(lines->asString("F_GoodName"), "平垫圈");

        prompts.answerNo();
        w<QPushButton>("Button2")->click();
        EXPECT_EQ(prompts.lastMessage(), "真的要删除当前商品 \"平垫圈\" 吗？");
        EXPECT_EQ(lines->asString("F_GoodName"), "平垫圈");
        prompts.answerYes();
        w<QPushButton>("Button2")->click();
        EXPECT_EQ(lines->recordCount(), 0);
        click("tbCancel");
        // In the browse state neither button does anything.
        EXPECT_FALSE(button1->isEnabled());
    }
}

// An audited document refuses edit and delete; operator "000" un-audits it with "反审" appended
// to its remark; un-audit of an unaudited document does nothing.
TEST_F(InventoryFormsTest, AuditLocksTheDocument) {
    const Member &m = member("FrmInJiehuoDeptGl");
    open(m);
    enter(m, {{"G001", 2}});
    click("tbSave");
    click("tbFcheck");
    EXPECT_TRUE(prompts.messages().isEmpty()) << "nothing to un-audit";
    EXPECT_EQ(db::scalar("select F_Mem from DepotM").toString(), "");

    prompts.answerYes();
    click("tbCheck");
    EXPECT_EQ(w<QLabel>("Label22")->text(), "已审核");
    prompts.clear();
    click("tbEdit");
    click("tbDel");
    EXPECT_EQ(prompts.messages(),
              (QStringList{"此单据已经审核，不能再修改！", "此单据已经审核，不能再修改！"}));
    EXPECT_EQ(count("select count(*) from DepotM"), 1);

    prompts.answerYes();
    click("tbFcheck");
    EXPECT_EQ(w<QLabel>("Label22")->text(), "未审核");
    EXPECT_EQ(db::scalar("select F_Mem from DepotM").toString(), "反审");

    prompts.clear();
    prompts.answerYes();
    click("tbDel");
    EXPECT_EQ(prompts.lastMessage(), "真的要删除当前借货入库单 " + number(m, 1) + "吗？");
    EXPECT_EQ(count("select count(*) from DepotM"), 0);
    EXPECT_EQ(count("select count(*) from depotD"), 0);
}

// 增行 refuses a line to a document audited by another workstation while this one edits it.
TEST_F(InventoryFormsTest, AddLineRefusesADocumentAuditedMeanwhile) {
    const Member &m = member("FrmInJiehuoDeptGl");
    open(m);
    enter(m, {{"G001", 2}});
    click("tbSave");
    click("tbEdit");
    const int before = lines->recordCount();
    db::exec("update DepotM set F_CheckFlag = 1");
    form->findChild<QAction *>("actAdd")->trigger();
    EXPECT_EQ(prompts.messages(), QStringList{"此单据已经审核，不能再修改！"});
    EXPECT_EQ(lines->recordCount(), before);

    // A new document right after an audited one takes lines.
    click("tbCancel");
    click("tbNew");
    lines->cancel();
    form->findChild<QAction *>("actAdd")->trigger();
    EXPECT_EQ(lines->recordCount(), 1);
}

// 复制 of an audited requisition issue: a new, unaudited document under the next number of
// today, entered today, with the source's header boxes and goods lines.
TEST_F(InventoryFormsTest, CopyOfAnAuditedRequisitionIsANewDocument) {
    const Member &m = member("FrmOutLinyongDeptGl");
    receiveStock("G001", 50, "总仓");
    receiveStock("G002", 50, "总仓");
    open(m);
    click("tbCopy");
    EXPECT_EQ(prompts.messages(), QStringList{"此表为空，没有记录能够复制！"});
    prompts.clear();

    enter(m, {{"G001", 4}, {"G002", 3}});
    w<QLineEdit>("edtOldCode")->setText("REQ-9");
    click("tbSave");
    db::exec("update DepotM set F_Date = '2024-03-01', F_CheckFlag = 1, F_Auditer = '李四'");
    w<QDateEdit>("dtpXzDate")->setDate(QDate(2024, 3, 1));
    EXPECT_EQ(w<QLabel>("Label22")->text(), "已审核");

    session().CurOperName = "王五";
    click("tbCopy");
    EXPECT_EQ(text("edtCode"), number(m, 2));
    EXPECT_EQ(text("edtDate"), today());
    EXPECT_EQ(text("edtAuditer"), "");
    EXPECT_EQ(text("edtMaker"), "王五");
    EXPECT_EQ(w<QLabel>("Label22")->text(), "未审核");
    EXPECT_EQ(text("edtOldCode"), "REQ-9");
    EXPECT_EQ(w<QComboBox>("cbbDept")->currentText(), "装配车间");
    EXPECT_FALSE(w<QToolButton>("tbCopy")->isEnabled());
    EXPECT_EQ(lines->recordCount(), 2);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();

    db::Statement h("select F_CheckFlag,F_Auditer,F_Maker,F_Date,F_Client,F_OldCode from DepotM "
                    "where F_Code = :C",
                    {{"C", number(m, 2)}});
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toInt(), 0);
    EXPECT_EQ(h.value(1).toString(), "");
    EXPECT_EQ(h.value(2).toString(), "王五");
    EXPECT_EQ(h.value(3).toString(), today());
    EXPECT_EQ(h.value(4).toString(), "装配车间");
    EXPECT_EQ(h.value(5).toString(), "REQ-9");
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(m, 2)}}), 2);
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(m, 1)}}), 2);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 42);
}

// An operator kept to his own depots sees only those in the depot box and only their documents
// in the day list.
TEST_F(InventoryFormsTest, OwnDepotOperatorSeesOwnDepotsOnly) {
    const Member &m = member("FrmInShenChanDeptGl");
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date) values"
             "('SCD-A',3,1,'总仓',:D),('SCD-B',3,1,'分仓',:D)",
             {{"D", today()}});
    session().CurOperatorCode = "001";
    session().OwnDepotsOnly = 1;
    session().OperDepotList = "'分仓'";
    BuildDepotFilters(session());
    open(m);
    auto *depots = w<QComboBox>("cbbDepot");
    ASSERT_EQ(depots->count(), 1);
    EXPECT_EQ(depots->itemText(0), "分仓");
    EXPECT_EQ(days->recordCount(), 1);
    EXPECT_EQ(text("edtCode"), "SCD-B");
}

// A cleared number box draws a fresh number; a typed number another document has is replaced
// and the clerk told; a typed free number is kept. Header and lines always carry the number.
TEST_F(InventoryFormsTest, BlankAndTakenNumbersGetAFreshOne) {
    const Member &m = member("FrmInShenChanDeptGl");
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date) values"
             "('SCD20200101001',3,1,'总仓','2020-01-01')");
    struct Case {
        QString typed;
        QString stored;
        QStringList told;
    } cases[] = {
        {"", number(m, 1), {}},
        {"SCD20200101001",
         number(m, 2),
         {"单据编号 SCD20200101001 已被使用，本单据已保存为 " + number(m, 2) + "。"}},
        {"手工单号-7", "手工单号-7", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        enter(m, {{"G001", 2}});
        w<QLineEdit>("edtCode")->setText(c.typed);
        prompts.clear();
        click("tbSave");
        EXPECT_EQ(prompts.messages(), c.told);
        EXPECT_EQ(text("edtCode"), c.stored);
        EXPECT_EQ(count("select count(*) from DepotM where F_Code = :C", {{"C", c.stored}}), 1);
        EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", c.stored}}), 1);
    }
    EXPECT_EQ(count("select count(*) from depotD where F_Code = ''"), 0);
    EXPECT_EQ(count("select count(*) from DepotM where F_Code = ''"), 0);
}

// Each printed template shows the number, the depot, the second box, the lines and the totals;
// the price-free one has neither prices nor amounts.
TEST_F(InventoryFormsTest, PrintedDocumentsShowHeaderLinesAndTotals) {
    const char *templates[] = {"frShenchanInDept", "frLingyongInDept", "frJiehuoInDept",
                               "frLingyongOutDept", "frJieHuoOutDept"};
    QDir().mkpath(dataFolder() + "Qr");
    registerReportFunctions();
    receiveStock("G001", 50, "总仓");
    const report::Report &r = TdmData::frxReport1();
    for (std::size_t i = 0; i < members().size(); ++i) {
        const Member &m = members()[i];
        SCOPED_TRACE(m.name);
        const QString name = templates[i];
        ASSERT_TRUE(installTemplates({name, name + "1", name + "2"}));
        open(m);
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText("总仓");
        setSecond(m, m.secondValue);
        typeCell("F_GoodCode", "G001");
        editCell("F_Price", 3);
        typeCell("F_Amount", 4);
        click("tbSave");
        auto print = [&](const char *action) {
            prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
            form->findChild<QAction *>(action)->trigger();
            EXPECT_TRUE(r.pages().warnings.isEmpty())
                << r.pages().warnings.join("\n").toStdString();
            return r.pages().pages.empty() ? QString() : r.pages().pages[0].texts().join("|");
        };
        for (const char *action : {"nPrint1", "nPrint2", "nPrint3"}) {
            SCOPED_TRACE(action);
            const QString texts = print(action);
            for (const QString &expected :
                 {"单据编号：" + number(m, 1), QString("：总仓"), "：" + m.secondValue,
                  QString("六角螺栓"), QString("合    计"), QString("华东五金贸易有限公司")})
                EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
            const bool priced = QString(action) != "nPrint3";
            EXPECT_EQ(texts.contains("金额大写：壹拾贰元整"), priced) << texts.toStdString();
            EXPECT_EQ(texts.contains("12.00"), priced);
        }
    }
}

} // namespace
