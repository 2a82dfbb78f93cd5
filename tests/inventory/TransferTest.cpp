#include "trade/DocumentFormTest.h"

#include "support/StockFixture.h"
#include "core/DocumentWindows.h"
#include "core/ReportServices.h"
#include "core/SessionLoad.h"
#include "inventory/FrmInDiaoboDeptGl.h"
#include "inventory/RegisterActions.h"
#include "platform/report/Report.h"
#include "trade/OtherWorkstation.h"

#include <QDir>
#include <QFile>

namespace {

class TransferTest : public DocumentFormTest<TFrmInDiaoboDeptGl> {
protected:
    static QString number(int n) {
        return "DBD" + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    // 新增, the receiving and the source depot, and one line per (goods, quantity).
    void enter(const QString &into, const QString &from,
               const std::vector<std::pair<QString, double>> &goods) {
        click("tbNew");
        w<QComboBox>("cbbDepot")->setEditText(into);
        w<QComboBox>("cbbDept")->setEditText(from);
        for (const auto &[code, qty] : goods) {
            typeCell("F_GoodCode", code);
            typeCell("F_Amount", qty);
        }
    }
    static QString shortage(const QString &depot, const QString &rest) {
        return QString(
                   "货品 \"G001\" 在仓库 \"%1\" 中已经不足，操作会造成库存为 \"%2\"，当前操作不能"
                   "继续！")
            .arg(depot, rest);
    }
};

// A transfer of 5 from 总仓 to 分仓 takes 5 out of the one and puts 5 into the other, audited or
// not; its header keeps the receiving depot in F_Depot and the source in F_Client. The line is
// proposed at the source's cost and, whatever price the clerk types, carries what the goods cost
// there. An edited transfer is tested against the source's stock without itself; once audited it
// cannot be deleted, before that its delete undoes both moves.
TEST_F(TransferTest, MovesStockFromSourceToReceivingDepot) {
    registerInventoryActions();
    IDocumentSurface *shown = documents::showWindow(506, nullptr);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->surfaceWidget()->objectName(), "FrmInDiaoboDeptGl");
    EXPECT_EQ(shown->surfaceWidget()->windowTitle(), "库存调拨管理");
    delete shown->surfaceWidget();

    receiveStock("G001", 10, "总仓", 1);
    receiveStock("G001", 4, "分仓", 3);
    EXPECT_EQ(w<QLabel>("Label20")->text(), "库存调拨单");
    EXPECT_EQ(w<QComboBox>("cbbDept")->currentText(), "") << "the source starts empty";
    enter("分仓", "总仓", {{"G001", 5}});
    EXPECT_EQ(text("edtCode"), number(1));
    lines->first();
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 1);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 5);
    editCell("F_Price", 3);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    db::Statement l("select F_Price,F_TotalPrice,F_CBprice from depotD where F_Code = :C",
                    {{"C", number(1)}});
    ASSERT_TRUE(l.next());
    EXPECT_DOUBLE_EQ(l.value(0).toDouble(), 3);
    EXPECT_DOUBLE_EQ(l.value(1).toDouble(), 15);
    EXPECT_DOUBLE_EQ(l.value(2).toDouble(), 5);
    EXPECT_DOUBLE_EQ(dmData->CostPrice("总仓", "G001"), 1);
    EXPECT_DOUBLE_EQ(dmData->CostPrice("分仓", "G001"), 17.0 / 9);

    db::Statement h("select F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Amount from DepotM "
                    "where F_Flag = 10");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), number(1));
    EXPECT_EQ(h.value(1).toInt(), 10);
    EXPECT_EQ(h.value(2).toInt(), 1);
    EXPECT_EQ(h.value(3).toString(), "分仓");
    EXPECT_EQ(h.value(4).toString(), "总仓");
    EXPECT_DOUBLE_EQ(h.value(5).toDouble(), 5);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 5);
    EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 9);
    EXPECT_EQ(w<QComboBox>("cbbDept")->currentText(), "总仓");

    // 8 of the 10 at the source: without the transfer's own 5 left out it would be short.
    click("tbEdit");
    lines->first();
    typeCell("F_Amount", 8);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 2);
    EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 12);
    EXPECT_DOUBLE_EQ(
        db::scalar("select F_CBprice from depotD where F_Code = :C", {{"C", number(1)}}).toDouble(),
        8);

    prompts.answerYes();
    click("tbCheck");
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 2);
    EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 12);
    prompts.clear();
    click("tbDel");
    EXPECT_EQ(prompts.messages(), QStringList{"此单据已经审核，不能再删除！"});
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 10"), 1);

    db::exec("update DepotM set F_CheckFlag = 0 where F_Flag = 10");
    openForm();
    prompts.clear();
    prompts.answerYes();
    click("tbDel");
    EXPECT_EQ(prompts.lastMessage(), "真的要删除当前库存调拨单 " + number(1) + "吗？");
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 10);
    EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 4);
}

// Only the source depot is tested: 5 out of 3 is refused with -2 shown for it, while the
// receiving depot, which holds nothing, is never named; a "no" to the question writes nothing.
TEST_F(TransferTest, ShortageAtTheSourceRefusesTheSave) {
    receiveStock("G001", 3, "总仓");
    enter("分仓", "总仓", {{"G001", 5}});
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("总仓", "-2")});
    EXPECT_TRUE(w<QToolButton>("tbSave")->isEnabled());
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 10"), 0);

    session().AllowNegativeStock = true;
    prompts.clear();
    prompts.answerNo();
    click("tbSave");
    EXPECT_EQ(
        prompts.messages(),
        QStringList{
            QString(shortage("总仓", "-2")).replace("，当前操作不能继续！", "，当前操作继续吗？")});
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 10"), 0);
    EXPECT_EQ(count("select count(*) from depotD where F_Code = :C", {{"C", number(1)}}), 0);

    // The other way round: 分仓 holds nothing to send.
    session().AllowNegativeStock = false;
    prompts.clear();
    click("tbCancel");
    enter("总仓", "分仓", {{"G001", 1}});
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("分仓", "-1")});
}

// The source's stock is tested inside the save's write transaction: an issue that another
// workstation commits while this one waits for the lock counts.
TEST_F(TransferTest, SourceStockIssuedElsewhereMeanwhileCounts) {
    receiveStock("G001", 10, "总仓");
    enter("分仓", "总仓", {{"G001", 8}});
    OtherWorkstation other{conn};
    other.writeAndHold([](db::Connection &c) {
        db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date) "
                 "values('JCD19990102001',-5,-1,'总仓','1999-01-02')",
                 {}, c);
        db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount) values('JCD19990102001','G001',8)",
                 {}, c);
    });
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{shortage("总仓", "-6")});
    EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 10"), 0);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 2);
    EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 0);
}

// Each box in its order, with blanks around the names trimmed: the message, the focus on the box,
// nothing written.
TEST_F(TransferTest, EmptyOrSameDepotsRefuseWithMessageAndFocus) {
    receiveStock("G001", 10, "总仓");
    struct Case {
        const char *into, *from, *message, *focus;
    } cases[] = {
        {" ", "总仓", "调入仓库不能为空！", "cbbDepot"},
        {"分仓", "  ", "调出仓库不能为空！", "cbbDept"},
        {"", "", "调入仓库不能为空！", "cbbDepot"},
        {"总仓", " 总仓 ", "调出仓库跟调入仓库相同，请检查！", "cbbDepot"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.into) + "|" + c.from);
        prompts.clear();
        enter(c.into, c.from, {{"G001", 1}});
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), w(c.focus));
        EXPECT_EQ(count("select count(*) from DepotM where F_Flag = 10"), 0);
        click("tbCancel");
    }
}

// An operator kept to his own depots lists only those in both boxes and sees only the transfers
// into them.
TEST_F(TransferTest, OwnDepotOperatorSeesOwnDepotsInBothBoxes) {
    db::exec("insert into T_depot(F_code,F_name,F_flag) values('003','三仓',0)");
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Date) values"
             "('DBD-A',10,1,'总仓','分仓',:D),('DBD-B',10,1,'分仓','总仓',:D)",
             {{"D", today()}});
    session().CurOperatorCode = "001";
    session().OwnDepotsOnly = 1;
    session().OperDepotList = "'分仓','三仓'";
    BuildDepotFilters(session());
    openForm();
    for (const char *box : {"cbbDepot", "cbbDept"}) {
        SCOPED_TRACE(box);
        auto *depots = w<QComboBox>(box);
        ASSERT_EQ(depots->count(), 2);
        EXPECT_EQ(depots->itemText(0), "分仓");
        EXPECT_EQ(depots->itemText(1), "三仓");
    }
    EXPECT_EQ(days->recordCount(), 1);
    EXPECT_EQ(text("edtCode"), "DBD-B");
}

// The transfer note names both depots; the price-free one has neither prices nor amounts.
TEST_F(TransferTest, PrintedNoteNamesBothDepots) {
    registerReportFunctions();
    ASSERT_TRUE(installTemplates({"frDiaoboInDept", "frDiaoboInDept1", "frDiaoboInDept2"}));
    receiveStock("G001", 10, "总仓", 3);
    // At the source's cost price 3.
    enter("分仓", "总仓", {{"G001", 4}});
    click("tbSave");
    const report::Report &r = TdmData::frxReport1();
    for (const char *action : {"nPrint1", "nPrint2", "nPrint3"}) {
        SCOPED_TRACE(action);
        prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        form->findChild<QAction *>(action)->trigger();
        EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();
        ASSERT_FALSE(r.pages().pages.empty());
        const QString texts = r.pages().pages[0].texts().join("|");
        for (const QString &expected :
             {QString("库存调拨单"), QString("调出仓库：总仓"), QString("调入仓库：分仓"),
              "单据编号：" + number(1), QString("六角螺栓")})
            EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();
        const bool priced = QString(action) != "nPrint3";
        EXPECT_EQ(texts.contains("金额大写：壹拾贰元整"), priced) << texts.toStdString();
    }
}

} // namespace
