#include "GoodPickerFixture.h"

#include "basedata/LineInsertion.h"

#include <algorithm>

namespace {

class GoodPickerInsertion : public GoodPickerTest {
protected:
    void SetUp() override {
        GoodPickerTest::SetUp();
        addGoods("G1", "红笔",
                 {{"F_Type", Root + "A"},
                  {"F_Spec", "0.5mm"},
                  {"F_Address", "上海"},
                  {"F_Unit", "支"},
                  {"F_EnterPrice", 5},
                  {"F_SalePrice", 9},
                  {"F_Mem", "畅销"},
                  {"F_ZF1", "蓝盒"},
                  {"F_SZ1", 2.5},
                  {"F_RQ1", "2026-02-03"}});
        // Stock at the cost sum 0: its cost price is 0 whatever the mode.
        addGoods("G2", "赠品", {{"F_EnterPrice", 5}, {"F_SalePrice", 0}});
        addOpening("总仓", "G1", 10, 100); // cost price 10 at 总仓
        addOpening("总仓", "G2", 10, 0);
        // Earlier prices, all at 二号仓, which they leave without stock.
        addDocument("CGD001", 1, 1, "二号仓", "乙供应", {{"G1", 1, 7, 7}});
        addDocument("XSD001", -2, -1, "二号仓", "丙客户", {{"G1", 1, 12, 7}});
        addDocument("CDD001", 1, 1, "二号仓", "甲供应", {{"G1", 1, 8, 0}}, "ddDepotM");
        addDocument("XDD001", -2, -1, "二号仓", "丙客户", {{"G1", 1, 11, 0}}, "ddDepotM");
    }

    // The goods row as the picker's list holds it.
    std::unique_ptr<db::DataSet> goodsRow(const QString &code) {
        auto goods = std::make_unique<db::DataSet>();
        goods->open("select F_code,F_name,F_type,F_spec,F_unit,F_address,F_enterPrice,"
                    "F_salePrice,F_mem,F_ZF1,F_ZF2,F_ZF3,F_ZF4,F_ZF5,F_SZ1,F_SZ2,F_SZ3,F_RQ1,"
                    "F_RQ2,F_RQ3 from t_goods where F_code = :c",
                    {{"c", code}});
        return goods;
    }
};

const QStringList GoodsFields{"f_goodcode", "f_goodname", "f_type",
                              "f_spec",     "f_address",  "f_unit"};
const QStringList CustomFields{"f_zf1", "f_zf2", "f_zf3", "f_zf4", "f_zf5", "f_sz1",
                               "f_sz2", "f_sz3", "f_rq1", "f_rq2", "f_rq3"};

TEST_F(GoodPickerInsertion, EachModeWritesItsFieldsInItsOrderAndNothingReachesTheDatabase) {
    using M = TPickMode;
    struct Case {
        TPickMode mode;
        QStringList order; // after the six goods fields, before the custom fields
        double price;
        double amount;
        QString mem;
    };
    const QStringList purchaseOrder{"f_price", "f_code", "f_mem", "f_rate", "f_amount"};
    const QStringList inventoryOrder{"f_price", "f_amount", "f_code", "f_mem"};
    const Case cases[] = {
        {M::PurchaseReceipt, purchaseOrder, 10, 1, "畅销"},
        {M::PurchaseReturn, purchaseOrder, 10, 1, "畅销"},
        {M::SalesReturn, {"f_price", "f_code", "f_amount", "f_mem", "f_jhcode"}, 9, 1, "畅销"},
        {M::SalesDelivery, purchaseOrder + QStringList{"f_jhcode"}, 9, 1, "畅销"},
        {M::PurchaseOrder, {"f_price", "f_code", "f_rate", "f_amount"}, 10, 1, ""},
        {M::SalesOrder, {"f_price", "f_code", "f_rate", "f_amount"}, 9, 1, ""},
        {M::ProductionReceipt, inventoryOrder, 10, 1, "畅销"},
        {M::RequisitionReturn, inventoryOrder, 10, 1, "畅销"},
        {M::OtherReceipt, inventoryOrder, 10, 1, "畅销"},
        {M::RequisitionIssue, inventoryOrder, 10, 1, "畅销"},
        {M::OtherIssue, inventoryOrder, 10, 1, "畅销"},
        // Proposed at the depot the goods leave, the second box's: none at 甲供应, the
        // purchase price.
        {M::Transfer, inventoryOrder, 5, 1, "畅销"},
        {M::Assembly, inventoryOrder, 5, 1, "畅销"},
        {M::Disassembly, inventoryOrder, 10, 1, "畅销"},
        {M::Stocktaking,
         {"f_price", "f_code", "f_mem", "f_curamount", "f_sjamount"},
         10,
         0,
         "畅销"},
        {M::OutsourceOut, purchaseOrder, 10, 1, "畅销"},
        {M::OutsourceIn, purchaseOrder, 10, 1, "畅销"},
        {M::ContractOut, purchaseOrder, 10, 1, "畅销"},
        {M::ContractIn, purchaseOrder, 10, 1, "畅销"},
    };
    const qint64 savedLines = count("depotD");
    auto goods = goodsRow("G1");
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        FakeDocument doc;
        LineInsertion::InsertPickedGoods(c.mode, doc, *goods);
        EXPECT_EQ(doc.assigned, GoodsFields + c.order + CustomFields);
        db::DataSet &line = doc.lines;
        ASSERT_EQ(line.recordCount(), 1);
        EXPECT_EQ(line.state(), db::DataSet::State::Browse);
        EXPECT_EQ(line.asString("F_GoodCode"), "G1");
        EXPECT_EQ(line.asString("F_GoodName"), "红笔");
        EXPECT_EQ(line.asString("F_Type"), Root + "A");
        EXPECT_EQ(line.asString("F_Spec"), "0.5mm");
        EXPECT_EQ(line.asString("F_Address"), "上海");
        EXPECT_EQ(line.asString("F_Unit"), "支");
        EXPECT_EQ(line.asString("F_Code"), doc.code);
        EXPECT_EQ(line.asString("F_Mem"), c.mem);
        EXPECT_DOUBLE_EQ(line.asFloat("F_Price"), c.price);
        EXPECT_DOUBLE_EQ(line.asFloat("F_Amount"), c.amount);
        // The form's own rules ran with the final values.
        if (c.mode != M::Stocktaking) {
            EXPECT_DOUBLE_EQ(line.asFloat("F_TotalPrice"), c.price * c.amount);
        }
        if (c.mode == M::Stocktaking) {
            EXPECT_DOUBLE_EQ(line.asFloat("F_CurAmount"), 10);
            EXPECT_DOUBLE_EQ(line.asFloat("F_SJamount"), 10);
        }
        EXPECT_EQ(line.asString("F_ZF1"), "蓝盒");
        EXPECT_DOUBLE_EQ(line.asFloat("F_SZ1"), 2.5);
        EXPECT_DOUBLE_EQ(line.asFloat("F_SZ2"), 0);
        EXPECT_EQ(line.asString("F_RQ1"), "2026-02-03");
        EXPECT_EQ(line.asString("F_RQ2"), DateFloor);
        EXPECT_TRUE(line.hasPendingUpdates());
        EXPECT_EQ(count("depotD"), savedLines);
    }
}

TEST_F(GoodPickerInsertion, PriceProposalFollowsTheModeAndTheRecallSetting) {
    using M = TPickMode;
    struct Case {
        TPickMode mode;
        int recall;
        QString goods;
        QString partner;
        QString depot;
        double price;
    };
    const Case cases[] = {
        {M::PurchaseReceipt, pmDefaultPrice, "G1", "甲供应", "总仓", 10}, // cost price
        {M::PurchaseReceipt, pmLastPrice, "G1", "甲供应", "总仓", 7},     // the newest receipt
        {M::PurchaseReceipt, pmLastPartnerPrice, "G1", "甲供应", "总仓",
         10}, // none from 甲供应: cost
        {M::PurchaseReceipt, pmLastPartnerPrice, "G1", "乙供应", "总仓", 7},
        {M::PurchaseReturn, pmLastPrice, "G1", "甲供应", "总仓", 10}, // no earlier return: cost
        {M::PurchaseReceipt, pmDefaultPrice, "G2", "甲供应", "总仓",
         5}, // cost 0: the purchase price
        {M::PurchaseReturn, pmDefaultPrice, "G2", "甲供应", "总仓",
         0},                                                        // a return stops at the cost
        {M::PurchaseOrder, pmLastPrice, "G1", "甲供应", "总仓", 8}, // the newest purchase order
        {M::PurchaseOrder, pmDefaultPrice, "G2", "甲供应", "总仓", 5},
        {M::SalesDelivery, pmDefaultPrice, "G1", "丙客户", "总仓", 9}, // the sale price
        {M::SalesDelivery, pmLastPrice, "G1", "丁客户", "总仓", 12},
        {M::SalesDelivery, pmLastPartnerPrice, "G1", "丁客户", "总仓", 9},
        {M::SalesDelivery, pmDefaultPrice, "G2", "丙客户", "总仓", 0}, // a sale price of 0 stands
        {M::SalesReturn, pmLastPrice, "G1", "丙客户", "总仓", 9},      // no earlier sales return
        {M::SalesOrder, pmLastPartnerPrice, "G1", "丙客户", "总仓", 11},
        {M::ProductionReceipt, pmLastPrice, "G1", "丙客户", "总仓", 10}, // cost whatever the recall
        {M::ProductionReceipt, pmDefaultPrice, "G2", "丙客户", "总仓",
         5}, // cost 0: the purchase price
        // A transfer at its source, the second box: none at 二号仓, the purchase price; the
        // box is trimmed. An assembly's materials at the materials depot, a disassembly's at the
        // finished-goods depot.
        {M::Transfer, pmDefaultPrice, "G1", "二号仓", "总仓", 5},
        {M::Transfer, pmDefaultPrice, "G1", " 总仓 ", "二号仓", 10},
        {M::Assembly, pmDefaultPrice, "G1", "总仓", "二号仓", 10},
        {M::Disassembly, pmDefaultPrice, "G1", "二号仓", " 总仓 ", 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString("mode %1 recall %2 %3")
                         .arg(int(c.mode))
                         .arg(c.recall)
                         .arg(c.goods)
                         .toStdString());
        session().PriceRecallMode = c.recall;
        FakeDocument doc;
        doc.partner = c.partner;
        doc.depot = c.depot;
        LineInsertion::InsertPickedGoods(c.mode, doc, *goodsRow(c.goods));
        EXPECT_DOUBLE_EQ(doc.lines.asFloat("F_Price"), c.price);
    }
}

TEST_F(GoodPickerInsertion, CostLeavesOutTheNumberShownAndBookStockTheDocumentBeingEntered) {
    // A saved stocktaking and a saved issue of the goods, numbered as the form's two numbers.
    addDocument("PDD001", 11, 1, "总仓", "", {{"G1", 3, 0, 30}});
    addDocument("LCD001", -3, -1, "总仓", "", {{"G1", 5, 0, 50}});
    FakeDocument doc;
    doc.code = "PDD001";
    doc.number = " LCD001 ";
    LineInsertion::InsertPickedGoods(TPickMode::Stocktaking, doc, *goodsRow("G1"));
    EXPECT_DOUBLE_EQ(doc.lines.asFloat("F_CurAmount"), 10 - 5); // PDD001 left out
    EXPECT_DOUBLE_EQ(doc.lines.asFloat("F_Amount"), 0);
    // The cost leaves out LCD001: 13 units worth 130.
    EXPECT_DOUBLE_EQ(doc.lines.asFloat("F_Price"), 10);
}

TEST_F(GoodPickerInsertion, ProcessingDocumentsKeepAQuantityTheNewLineAlreadyHas) {
    FakeDocument doc;
    doc.lines.onNewRecord = [](db::DataSet &d) { d.setValueSilently("F_Amount", 4); };
    LineInsertion::InsertPickedGoods(TPickMode::OutsourceOut, doc, *goodsRow("G1"));
    EXPECT_DOUBLE_EQ(doc.lines.asFloat("F_Amount"), 4);
    EXPECT_FALSE(doc.assigned.contains("f_rate"));
}

// Only a document mode writes lines into a document; no goods writes nothing.
TEST_F(GoodPickerInsertion, ModesWithoutDocumentLinesAndAnEmptyListWriteNothing) {
    FakeDocument doc;
    LineInsertion::InsertPickedGoods(TPickMode::None, doc, *goodsRow("G1"));
    LineInsertion::InsertPickedGoods(TPickMode::AssemblyProduct, doc, *goodsRow("G1"));
    LineInsertion::InsertPickedGoods(TPickMode::BomComponent, doc, *goodsRow("G1"));
    LineInsertion::InsertPickedGoods(TPickMode::PurchaseReceipt, doc, *goodsRow("nothing"));
    EXPECT_EQ(doc.lines.recordCount(), 0);
}

TEST_F(GoodPickerInsertion, BomComponentTakesThePurchasePriceAndTheBillNumber) {
    db::DataSet components;
    components.setTableName("t_GDdetail");
    components.setBatchMode(true);
    components.open("select * from t_GDdetail where F_MBcode = 'BOM01'");
    LineInsertion::InsertBomComponent(components, "BOM01", *goodsRow("G1"));
    ASSERT_EQ(components.recordCount(), 1);
    EXPECT_EQ(components.asString("F_MBcode"), "BOM01");
    EXPECT_EQ(components.asString("F_code"), "G1");
    EXPECT_EQ(components.asString("F_name"), "红笔");
    EXPECT_EQ(components.asString("F_unit"), "支");
    EXPECT_DOUBLE_EQ(components.asFloat("F_price"), 5);
    EXPECT_DOUBLE_EQ(components.asFloat("F_amount"), 1);
    EXPECT_DOUBLE_EQ(components.asFloat("F_totalprice"), 5);
    EXPECT_EQ(components.asString("F_ZF1"), "蓝盒");
    EXPECT_TRUE(components.isNull("F_mem"));
    EXPECT_EQ(count("t_GDdetail"), 0);
}

TEST_F(GoodPickerInsertion, ProductHeaderTakesTheGoodsAndKeepsATypedQuantity) {
    using F = THeaderField;
    for (double typed : {0.0, 3.0}) {
        SCOPED_TRACE(typed);
        FakeDocument doc;
        doc.header[F::ProductQuantity] = typed;
        LineInsertion::FillProductHeader(doc, *goodsRow("G1"));
        EXPECT_EQ(doc.header[F::ProductCode].toString(), "G1");
        EXPECT_EQ(doc.header[F::ProductName].toString(), "红笔");
        EXPECT_EQ(doc.header[F::ProductType].toString(), Root + "A");
        EXPECT_EQ(doc.header[F::ProductUnit].toString(), "支");
        EXPECT_EQ(doc.header[F::ProductSpec].toString(), "0.5mm");
        EXPECT_EQ(doc.header[F::ProductAddress].toString(), "上海");
        // The goods' cost price, not its cost at 总仓 (10): a product is priced alike however
        // it is picked.
        EXPECT_DOUBLE_EQ(doc.header[F::ProductPrice].toDouble(), 5);
        EXPECT_DOUBLE_EQ(doc.header[F::ProductQuantity].toDouble(), typed == 0 ? 1 : typed);
        EXPECT_EQ(doc.header[productText(0)].toString(), "蓝盒");
        EXPECT_DOUBLE_EQ(doc.header[productNumber(0)].toDouble(), 2.5);
        EXPECT_EQ(doc.header[productDate(0)].toString(), "2026-02-03");
        // The price is set after the goods texts, so the product amount uses the final price.
        const auto at = [&doc](THeaderField f) {
            return std::find(doc.headerOrder.begin(), doc.headerOrder.end(), f) -
                   doc.headerOrder.begin();
        };
        EXPECT_LT(at(F::ProductSpec), at(F::ProductPrice));
        EXPECT_EQ(doc.lines.recordCount(), 0);
    }
}

// The line the clerk stands on stays current, so that the next pick fills it.
TEST_F(GoodPickerInsertion, ExclusionHoldsEveryLineCodeBlankOnesIncluded) {
    FakeDocument doc;
    doc.appendLine({{"F_GoodCode", "G1"}});
    doc.appendLine({{"F_GoodName", "未填编码"}});
    doc.appendLine({{"F_GoodCode", "G2"}});
    doc.lines.moveTo(1);
    LineInsertion::RefillExclusion(doc.lines);
    EXPECT_EQ(count("tempCode"), 3);
    EXPECT_EQ(count("tempCode where F_code in ('G1', 'G2')"), 2);
    EXPECT_EQ(doc.lines.recNo(), 1);
}

} // namespace
