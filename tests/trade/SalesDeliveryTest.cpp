#include "DocumentFormTest.h"

#include "trade/FrmOutXiaoshouDeptGl.h"
#include "trade/RegisterActions.h"

#include "basedata/DlgCltXz.h"
#include "basedata/DlgGoodXz.h"
#include "core/ActionRegistry.h"
#include "core/ReportServices.h"
#include "platform/report/Report.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>

namespace {

// The sales delivery window on a depot that holds 10 bolts (worth 25.00) and 100 washers, and
// two clients, one with full contact data.
class SalesDeliveryTest : public DocumentFormTest<TFrmOutXiaoshouDeptGl> {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        db::exec("insert into t_client(F_Code,F_Name,F_Type,F_LinkMan,F_Phone,F_handPhone,F_fax,"
                 "F_Address,F_useFlag,F_operFlag) values"
                 "('C001','恒通机电','客户','陈静','0571-5555','13900001111','0571-5556',"
                 "'杭州市拱墅区湖墅南路18号',0,1),"
                 "('C002','远大建材','客户','','','','','',0,1)");
        db::exec("insert into t_begDept(F_Depot,F_GoodCode,F_Amount,F_totalPrice) values"
                 "('总仓','G001',10,25),('总仓','G002',100,20)");
        openForm();
    }

    static QString number(int n) {
        return "XSD" + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    void saveDelivery(const std::vector<std::pair<QString, double>> &goods,
                      const QString &client = "恒通机电") {
        enterDocument(client, goods);
        click("tbSave");
    }
    static QString stockMessage(const QString &goods, const QString &after, bool allowed) {
        return "货品 \"" + goods + "\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 \"" + after +
               "\"" + (allowed ? "，当前操作继续吗？" : "，当前操作不能继续！");
    }
};

// Captions, buttons and menus are in the family test; these are the delivery's own.
TEST_F(SalesDeliveryTest, NewDeliveryShowsItsMakerAndWaitsForItsLaterWindows) {
    click("tbNew");
    EXPECT_EQ(text("edtMaker"), "系统管理员") << "the operator who will save it";
    EXPECT_TRUE(w<QPushButton>("Button1")->isEnabled());
    EXPECT_EQ(grid->column(grid->findColumn("F_JHcode")).title, "订单编号");
}

// 销售出库管理 of the sales menu opens the one delivery window, or brings it forward; without the
// right nothing opens.
TEST_F(SalesDeliveryTest, Action402OpensTheOneDeliveryWindow) {
    registerTradeActions();
    actions::setVisible(402, false);
    actions::open(402, nullptr);
    EXPECT_TRUE(FrmOutXiaoshouDeptGl.isNull());
    actions::setVisible(402, true);
    actions::open(402, nullptr);
    QPointer<TFrmOutXiaoshouDeptGl> opened = FrmOutXiaoshouDeptGl;
    ASSERT_FALSE(opened.isNull());
    EXPECT_EQ(opened->windowTitle(), "销售出库管理");
    actions::open(402, nullptr);
    EXPECT_EQ(FrmOutXiaoshouDeptGl.data(), opened.data());
    actions::setVisible(402, false);
    delete opened.data();
    EXPECT_TRUE(FrmOutXiaoshouDeptGl.isNull());
}

TEST_F(SalesDeliveryTest, DeliveryLowersTheStockOfItsDepot) {
    // A receipt of the same day is not listed among the deliveries.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Date) values"
             "('CGD20240101001',1,1,'分仓',:D)",
             {{"D", today()}});
    saveDelivery({{"G001", 4}});
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    db::Statement h("select F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Maker,F_Amount,"
                    "F_TotalPrice from DepotM where F_Flag = -2");
    ASSERT_TRUE(h.next());
    EXPECT_EQ(h.value(0).toString(), number(1));
    EXPECT_EQ(h.value(1).toInt(), -2);
    EXPECT_EQ(h.value(2).toInt(), -1);
    EXPECT_EQ(h.value(3).toString(), "总仓");
    EXPECT_EQ(h.value(4).toString(), "恒通机电");
    EXPECT_EQ(h.value(5).toString(), "系统管理员");
    EXPECT_DOUBLE_EQ(h.value(6).toDouble(), 4);
    EXPECT_DOUBLE_EQ(h.value(7).toDouble(), 14);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 6);
    EXPECT_DOUBLE_EQ(dmData->StockQty("分仓", "G001"), 0);
    EXPECT_EQ(text("edtMaker"), "系统管理员");
    EXPECT_EQ(days->recordCount(), 1);

    saveDelivery({{"G001", 6}}, "远大建材");
    EXPECT_EQ(text("edtCode"), number(2));
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 0);
}

TEST_F(SalesDeliveryTest, RequiredHeaderFields) {
    struct Case {
        QString depot, client, message;
        const char *focus;
    } cases[] = {{" ", "恒通机电", "出货仓库不能为空！", "cbbDepot"},
                 {"总仓", "", "销售客户不能为空！", "cbeClient"}};
    for (const Case &c : cases) {
        openForm();
        prompts.clear();
        enterDocument(c.client, {{"G001", 1}}, c.depot);
        click("tbSave");
        EXPECT_EQ(prompts.messages(), QStringList{c.message});
        EXPECT_EQ(QApplication::focusWidget(), w(c.focus)) << c.focus;
        EXPECT_EQ(count("select count(*) from DepotM"), 0);
    }
}

// A delivery beyond the stock: refused when negative stock is not allowed; asked when it is, and
// only a yes saves.
TEST_F(SalesDeliveryTest, SaveChecksTheStockOfEachGoods) {
    struct Case {
        bool allowed;
        int answer; // 0: no question expected
        double quantity;
        bool saved;
        double stockAfter;
    } cases[] = {
        {false, 0, 10, true, 0},   // exactly the stock
        {false, 0, 12, false, 10}, // refused
        {true, 2, 12, false, 10},  // asked, no
        {true, 1, 12, true, -2},   // asked, yes
    };
    for (const Case &c : cases) {
        db::exec("delete from DepotM");
        db::exec("delete from depotD");
        session().AllowNegativeStock = c.allowed;
        openForm();
        prompts.clear();
        enterDocument("恒通机电", {{"G001", c.quantity}});
        if (c.answer == 1)
            prompts.answerYes();
        else if (c.answer == 2)
            prompts.answerNo();
        click("tbSave");
        const QStringList expected =
            c.quantity > 10 ? QStringList{stockMessage("G001", "-2", c.allowed)} : QStringList{};
        EXPECT_EQ(prompts.messages(), expected) << c.quantity << " " << c.allowed;
        EXPECT_EQ(count("select count(*) from DepotM"), c.saved ? 1 : 0);
        EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), c.stockAfter);
        EXPECT_EQ(w<QToolButton>("tbSave")->isEnabled(), !c.saved) << "a refusal keeps editing";
        if (!c.saved) {
            // Nothing was written, but the lines carry the number for the next try.
            lines->first();
            EXPECT_EQ(lines->asString("F_Code"), number(1));
        }
    }
}

// Editing a delivery: its own saved quantities are back in the stock the check sees.
TEST_F(SalesDeliveryTest, EditedDeliveryDoesNotCountAgainstItself) {
    saveDelivery({{"G001", 8}});
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 2);

    click("tbEdit");
    lines->first();
    typeCell("F_Amount", 10);
    click("tbSave");
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.lastMessage().toStdString();
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 0);

    click("tbEdit");
    lines->first();
    typeCell("F_Amount", 11);
    click("tbSave");
    EXPECT_EQ(prompts.messages(), QStringList{stockMessage("G001", "-1", false)});
    EXPECT_DOUBLE_EQ(db::scalar("select F_Amount from depotD").toDouble(), 10);
}

// The line's cost is its quantity at the depot's unit cost under the costing mode, fixed when the
// quantity (or rate) is entered; the total follows quantity, price and rate.
TEST_F(SalesDeliveryTest, LineCostIsQuantityTimesCostPriceUnderEachMode) {
    // Opening 10 worth 25.00 and a receipt of 10 with amount 35.00 and cost 15.00.
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Date) values"
             "('CGD20240101001',1,1,'总仓','宏达五金厂','2024-01-01')");
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_Price,F_TotalPrice,F_CBprice) "
             "values('CGD20240101001','G001',10,3.5,35,15)");
    struct Case {
        int mode;
        double unitCost;
    } cases[] = {
        {cmFixedPrice, 2.5},  // the goods' purchase price
        {cmMovingAverage, 2}, // (25 + 15) / 20
        {cmAverageCost, 3},   // (25 + 35) / 20
    };
    for (const Case &c : cases) {
        session().CostMode = c.mode;
        openForm();
        click("tbNew");
        w<QLineEdit>("cbeClient")->setText("恒通机电");
        typeCell("F_GoodCode", "G001");
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 3.5) << "the goods' sale price";
        typeCell("F_Amount", 4);
        lines->first();
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 14) << c.mode;
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 4 * c.unitCost) << c.mode;

        // A new price changes the total, not the cost.
        editCell("F_Price", 5);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 20);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 4 * c.unitCost);
        // A new quantity changes both; a rate changes the total and the cost is taken anew.
        editCell("F_Amount", 6);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 30);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 6 * c.unitCost);
        editCell("F_Rate", 0.5);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 15);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 6 * c.unitCost);
        // A change of depot afterwards leaves the cost as it was.
        w<QComboBox>("cbbDepot")->setEditText("分仓");
        EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 6 * c.unitCost);
        click("tbCancel");
    }
}

// The total is money: the price counts to four decimals and the product is rounded half-even.
TEST_F(SalesDeliveryTest, LineTotalInCurrencyArithmetic) {
    struct Case {
        double amount, price, rate, total;
    } cases[] = {
        {3, 3.33335, 1, 10.0002}, // the price first becomes 3.3334
        {1, 0.00005, 1, 0.0000},  // 0.00005 is a half: to the even 0.0000
        {0.5, 0.0003, 1, 0.0002}, // 0.00015: to the even 0.0002
        {2, 1.25, 0, 0},          // a zero rate gives no total
    };
    click("tbNew");
    typeCell("F_GoodCode", "G002");
    for (const Case &c : cases) {
        editCell("F_Rate", c.rate);
        editCell("F_Price", c.price);
        editCell("F_Amount", c.amount);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), c.total) << c.amount << " x " << c.price;
    }
}

// By code or barcode the proposal is the goods' sale price or the last delivery price, never
// the cost price.
TEST_F(SalesDeliveryTest, PriceProposalFollowsRecallMode) {
    db::exec("insert into DepotM(F_Code,F_Flag,F_OperFlag,F_Depot,F_Client,F_Date) values"
             "('XSD20240101001',-2,-1,'总仓','恒通机电','2024-01-01'),"
             "('XSD20240102001',-2,-1,'分仓','远大建材','2024-01-02'),"
             "('XTD20240103001',2,1,'总仓','恒通机电','2024-01-03')");
    db::exec("insert into depotD(F_Code,F_GoodCode,F_Amount,F_Price,F_TotalPrice) values"
             "('XSD20240101001','G001',1,4,4),('XSD20240102001','G001',1,4.5,4.5),"
             "('XTD20240103001','G001',1,9,9)");
    struct Case {
        int mode;
        QString client, goods;
        double price;
    } cases[] = {
        {pmDefaultPrice, "恒通机电", "G001", 3.5},     // the goods' sale price
        {pmLastPrice, "恒通机电", "G001", 4.5},        // the newest delivery, to anyone
        {pmLastPartnerPrice, "恒通机电", "G001", 4},   // the newest delivery to this client
        {pmLastPartnerPrice, "远大建材", "G001", 4.5}, // another client's own last price
        {pmLastPartnerPrice, "新客户", "G001", 3.5},   // never delivered to: the sale price
        {pmLastPrice, "恒通机电", "G002", 0.35},       // never delivered: the sale price
    };
    for (const Case &c : cases) {
        session().PriceRecallMode = c.mode;
        openForm();
        click("tbNew");
        w<QLineEdit>("cbeClient")->setText(c.client);
        typeCell("F_GoodCode", c.goods);
        EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), c.price)
            << c.mode << " " << c.client.toStdString() << " " << c.goods.toStdString();
    }
}

// A line taken from a sales order keeps the order number until its goods code is entered again:
// then it is an ordinary line, re-read with a fresh price and rate 1.
TEST_F(SalesDeliveryTest, GridEnterOnALineClearsItsOrderNumber) {
    db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_Client) values"
             "('XDD20240101001',-2,-1,'恒通机电')");
    db::exec("insert into ddDepotD(F_Code,F_GoodCode,F_Amount) values('XDD20240101001','G001',2),"
             "('XDD20240101001','G002',5)");
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("恒通机电");
    IDocumentSurface &surface = *form;
    lines->cancel(); // the empty line 新增 opened
    surface.appendLine({{"F_GoodCode", "G001"},
                        {"F_GoodName", "六角螺栓"},
                        {"F_JHcode", "XDD20240101001"},
                        {"F_Amount", 2},
                        {"F_Price", 3},
                        {"F_Rate", 0.9}});
    surface.appendLine({{"F_GoodCode", "G002"},
                        {"F_GoodName", "平垫圈"},
                        {"F_JHcode", "XDD20240101001"},
                        {"F_Amount", 5},
                        {"F_Price", 0.3},
                        {"F_Rate", 1}});
    lines->first();
    typeCell("F_GoodCode", "G001");
    EXPECT_EQ(lines->asString("F_JHcode"), "");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 3.5);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Rate"), 1);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 7);
    EXPECT_EQ(lines->asString("F_TMcode"), "") << "a typed code does not copy the barcode";
    click("tbSave");
    EXPECT_EQ(db::scalar("select F_JHcode from depotD where F_GoodCode = 'G001'").toString(), "");
    EXPECT_EQ(db::scalar("select F_JHcode from depotD where F_GoodCode = 'G002'").toString(),
              "XDD20240101001");
    // The lines come back in the order they were entered.
    lines->first();
    EXPECT_EQ(lines->asString("F_GoodCode"), "G001");
}

TEST_F(SalesDeliveryTest, ScannedLineHasRateOneAndItsBarcode) {
    session().BarcodeInput = true;
    openForm();
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("恒通机电");
    form->findChild<QDoubleSpinBox *>("rceAmount")->setValue(3);
    auto *tm = w<QLineEdit>("edtTM");
    tm->setText("6901001");
    QTest::keyClick(tm, Qt::Key_Return);
    lines->last();
    EXPECT_EQ(lines->asString("F_GoodCode"), "G001");
    EXPECT_EQ(lines->asString("F_TMcode"), "6901001");
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Rate"), 1);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 10.5);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 7.5);
}

TEST_F(SalesDeliveryTest, DeletingALineAsksFirst) {
    enterDocument("恒通机电", {{"G001", 1}, {"G002", 2}});
    lines->first();
    prompts.answerNo();
    QTest::keyClick(w("edtOldCode"), Qt::Key_F10);
    EXPECT_EQ(prompts.lastMessage(), "真的要删除当前商品 \"六角螺栓\" 吗？");
    EXPECT_EQ(lines->recordCount(), 3);
    prompts.answerYes();
    QTest::keyClick(w("edtOldCode"), Qt::Key_F10);
    EXPECT_EQ(lines->recordCount(), 2);
    lines->first();
    EXPECT_EQ(lines->asString("F_GoodCode"), "G002");

    click("tbSave");
    prompts.answerNo();
    click("tbDel");
    EXPECT_EQ(prompts.lastMessage(), "真的要删除当前销售出库单 " + number(1) + "吗？");
}

// The goods picker in the delivery's pick mode: a sales line at the sale price, with rate 1 and
// its cost at the depot's cost price.
TEST_F(SalesDeliveryTest, GoodsPickerAppendsASalesLine) {
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("恒通机电");
    pickGoodsFromPopup(TPickMode::SalesDelivery, "G002");
    EXPECT_EQ(lines->asString("F_GoodCode"), "G002");
    EXPECT_EQ(lines->asString("F_Code"), number(1));
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Price"), 0.35);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Rate"), 1);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_Amount"), 1);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_TotalPrice"), 0.35);
    EXPECT_DOUBLE_EQ(lines->asFloat("F_CBprice"), 0.2);
}

TEST_F(SalesDeliveryTest, ClientEllipsisListsClients) {
    click("tbNew");
    w<QLineEdit>("cbeClient")->setText("远大");
    prompts.answerDialog([](QDialog *dialog) {
        auto *picker = qobject_cast<TDlgCltXz *>(dialog);
        EXPECT_NE(picker, nullptr);
        EXPECT_EQ(picker->PartnerKind, pkClient);
        EXPECT_FALSE(picker->QryTable->locate("F_Name", "宏达五金厂")) << "a supplier";
        EXPECT_TRUE(picker->QryTable->locate("F_Name", "远大建材"));
        return int(QDialog::Accepted);
    });
    form->findChild<QAction *>("cbeClientButton")->trigger();
    EXPECT_EQ(text("cbeClient"), "远大建材");
}

// The printed note: the client with contact, telephones and address from the report variables,
// the lines, the total in figures and in capitals, the signatures.
TEST_F(SalesDeliveryTest, PrintedNoteShowsTheClientsContactData) {
    ASSERT_TRUE(
        installTemplates({"frXiaoshouOutDept", "frXiaoshouOutDept1", "frXiaoshouOutDept2"}));
    registerReportFunctions();
    session().CompanyPhone = "0571-8000";
    saveDelivery({{"G001", 4}, {"G002", 10}});
    const report::Report &r = TdmData::frxReport1();
    auto print = [&](const char *action) {
        prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        form->findChild<QAction *>(action)->trigger();
        EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();
        return r.pages().pages.empty() ? QStringList() : r.pages().pages[0].texts();
    };

    const QStringList texts = print("nPrint1");
    EXPECT_EQ(r.fileName(), dataFolder() + "Qr/frXiaoshouOutDept.fr3");
    EXPECT_EQ(r.pages().count(), 1);
    for (const QString &expected :
         {QString("华东五金贸易有限公司"), QString("销售出库单"), "单据编号：" + number(1),
          QString("客    户：恒通机电"), QString("联 系 人：陈静"),
          QString("电    话：0571-5555    手机：13900001111"), QString("传    真：0571-5556"),
          QString("地    址：杭州市拱墅区湖墅南路18号"), QString("仓    库：总仓"),
          QString("六角螺栓"), QString("3.50"), QString("14.00"), QString("3.50"), QString("17.50"),
          QString("金额大写：壹拾柒元伍角零分"), QString("制 单 人：系统管理员"),
          QString("客户签收："), QString("电话：0571-8000    手机：")})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString();

    EXPECT_TRUE(print("nPrint2").contains("联 系 人：陈静"));
    EXPECT_EQ(r.fileName(), dataFolder() + "Qr/frXiaoshouOutDept1.fr3");

    const QStringList priceFree = print("nPrint3");
    EXPECT_TRUE(priceFree.contains("电    话：0571-5555    手机：13900001111"));
    EXPECT_FALSE(priceFree.contains("单价"));
    EXPECT_FALSE(priceFree.contains("17.50"));

    // A client without a row of its own prints empty contact fields.
    db::exec("update DepotM set F_Client = '散客'");
    IDocumentSurface &surface = *form;
    surface.openAtDocument(number(1), QDate::currentDate());
    EXPECT_EQ(text("cbeClient"), "散客");
    const QStringList walkIn = print("nPrint1");
    EXPECT_TRUE(walkIn.contains("联 系 人："));
    EXPECT_TRUE(walkIn.contains("电    话：    手机："));
}

} // namespace
