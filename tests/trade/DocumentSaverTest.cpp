/*
 * Runs a TDocumentSaver on a document description and a set of posted lines, then checks the
 * result, the prompts raised and the rows in the database. The fixture puts 10 of G001 into the
 * depot 总仓, and the tests move quantities around that figure to bring about a refusal, a question
 * or a save. Lines stay pending in the data set until a save succeeds, so a test can correct them
 * and call save() again.
 */
#include "TradeTest.h"

#include "trade/DocumentDescription.h"
#include "trade/DocumentSaver.h"

#include "core/DocKinds.h"

namespace {

// The save without a window, on an issuing kind that tests the stock.
class DocumentSaverTest : public TradeTest {
protected:
    void SetUp() override {
        TradeTest::SetUp();
        d.setKind(TDocKind::dkPurchaseReturn);
        d.lineFormula = lineformulas::purchaseAmount;
        // The expected remainders count from these 10: issuing 12 leaves -2, issuing 11 leaves -1.
        db::exec("insert into t_begDept(F_Depot,F_GoodCode,F_Amount,F_totalPrice) values"
                 "('总仓','G001',10,25)");
        // In batch mode post() keeps a line as a pending update, so nothing reaches depotD before
        // the saver writes it.
        lines.setBatchMode(true);
        lines.setTableName("depotD");
        lines.open("select * from depotD where F_Code = :C", {{"C", "1"}});
    }
    void addLine(const QString &goods, double qty) {
        lines.append();
        lines.setValue("F_GoodCode", goods);
        lines.setValue("F_Amount", qty);
        lines.post();
    }
    TDocumentSaver::Result save(const QString &number = "CTD20240101001") {
        // A new saver for each call works on d and lines as they stand now, so a test may change
        // either between two saves.
        TDocumentSaver saver(d, lines);
        saver.number = number;
        saver.headerValues = {{"F_Depot", "总仓"}, {"F_date", "2024-01-01"}};
        return saver.save();
    }

    TDocumentDescription d;
    db::DataSet lines;
};

// Two lines of one goods are tested together against the stock, not each alone.
TEST_F(DocumentSaverTest, StockTestSumsTheLinesOfEachGoods) {
    // Either line of 6 would fit into the stock of 10, but 6 + 6 = 12 leaves -2. G002 with
    // quantity 0 brings no message.
    addLine("G001", 6);
    addLine("G002", 0);
    addLine("G001", 6);
    EXPECT_EQ(save(), TDocumentSaver::Result::Refused);
    EXPECT_EQ(prompts.messages(),
              QStringList{"货品 \"G001\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 \"-2\"，"
                          "当前操作不能继续！"});
    EXPECT_EQ(db::scalar("select count(*) from depotD").toInt(), 0);
    EXPECT_EQ(db::scalar("select count(*) from DepotM").toInt(), 0);

    // Positions count from 0, so this is the second G001 line. 6 + 4 = 10 uses up the stock
    // exactly, and a remainder of 0 is accepted.
    lines.moveTo(2);
    lines.setValue("F_Amount", 4);
    lines.post();
    prompts.clear();
    EXPECT_EQ(save(), TDocumentSaver::Result::Saved);
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), 0);
}

// A stock refusal rolls the transaction back and shows its own message only.
TEST_F(DocumentSaverTest, RefusalInsideTheTransactionShowsOnlyTheStockMessage) {
    d.openLineOnSave = TDocumentDescription::OpenLineOnSave::CancelWhenBlank;
    addLine("G001", 11);
    EXPECT_EQ(save(), TDocumentSaver::Result::Refused);
    EXPECT_EQ(prompts.messages(),
              QStringList{"货品 \"G001\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 \"-1\"，"
                          "当前操作不能继续！"});
    EXPECT_EQ(db::scalar("select count(*) from depotD").toInt(), 0);
    EXPECT_EQ(db::scalar("select count(*) from DepotM").toInt(), 0);
    EXPECT_TRUE(lines.hasPendingUpdates()) << "the line stays for a corrected save";
}

// With negative stock allowed the shortage becomes a question: No returns Refused and writes no
// header, Yes saves and lets the stock fall to 10 - 12 = -2.
TEST_F(DocumentSaverTest, AllowedNegativeStockAsksAndNoKeepsTheDocumentUnsaved) {
    session().AllowNegativeStock = true;
    addLine("G001", 12);
    prompts.answerNo();
    EXPECT_EQ(save(), TDocumentSaver::Result::Refused);
    EXPECT_EQ(prompts.lastMessage(), "货品 \"G001\" 在仓库 \"总仓\" 中已经不足，操作会造成库存为 "
                                     "\"-2\"，当前操作继续吗？");
    EXPECT_EQ(db::scalar("select count(*) from DepotM").toInt(), 0);
    // The line is not entered again: it is still pending after the No.
    prompts.answerYes();
    EXPECT_EQ(save(), TDocumentSaver::Result::Saved);
    EXPECT_DOUBLE_EQ(dmData->StockQty("总仓", "G001"), -2);
}

// Whatever the kind, every goods whose lines lower the stock is tested, and only those: a
// negative receipt quantity is an issue, a negative delivery quantity a receipt.
TEST_F(DocumentSaverTest, StockTestCoversEveryKindThatLowersTheStock) {
    // The sign of the quantity works together with the kind: a return of 11 and a receipt of -11
    // both leave 10 - 11 = -1, while a purchase order of 11 moves no stock.
    struct Case {
        TDocKind kind;
        double quantity;
        bool refused;
    } cases[] = {
        {TDocKind::dkPurchaseReturn, 11, true},   {TDocKind::dkPurchaseReturn, -50, false},
        {TDocKind::dkPurchaseReceipt, -11, true}, {TDocKind::dkPurchaseReceipt, 50, false},
        {TDocKind::dkStocktaking, -11, true},     {TDocKind::dkStocktaking, 11, false},
        {TDocKind::dkSalesDelivery, 11, true},    {TDocKind::dkPurchaseOrder, 11, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(docKind(c.kind).name + QString(" %1").arg(c.quantity).toStdString());
        d = TDocumentDescription();
        d.setKind(c.kind);
        // The line table depends on the kind, so the data set is reopened on it and told to write
        // there.
        lines.open("select * from " + d.lineTable + " where F_Code = '1'");
        lines.setTableName(d.lineTable);
        addLine("G001", c.quantity);
        prompts.clear();
        // The counter is padded to three digits, so the first case gets the prefix followed by
        // 20240101001.
        const QString number = d.prefix + QString("20240101%1").arg(++n, 3, 10, QChar('0'));
        EXPECT_EQ(save(number),
                  c.refused ? TDocumentSaver::Result::Refused : TDocumentSaver::Result::Saved);
        EXPECT_EQ(prompts.messages().size(), c.refused ? 1 : 0);
        EXPECT_EQ(
            count("select count(*) from " + d.headerTable + " where F_Code = :C", {{"C", number}}),
            c.refused ? 0 : 1);
        // A refused case leaves its line pending and a saved one leaves rows, and both would
        // distort the next case: the saved return of -50 would raise the stock to 60, and the
        // receipt of -11 would then pass.
        lines.cancelUpdates();
        db::exec("delete from " + d.headerTable);
        db::exec("delete from " + d.lineTable);
    }
}

// Blank lines anywhere are dropped and every other line is stamped exactly once.
TEST_F(DocumentSaverTest, StampingDropsBlankLinesAndStampsTheRest) {
    addLine("G001", 1);
    addLine("", 0);
    // A goods code of a single space counts as blank too.
    addLine(" ", 0);
    addLine("G001", 2);
    addLine("", 0);
    EXPECT_EQ(save("CTD20240101009"), TDocumentSaver::Result::Saved);
    db::Statement s("select F_GoodCode,F_Code from depotD order by F_ID");
    QStringList stored;
    while (s.next())
        stored << s.value(0).toString() + "/" + s.value(1).toString();
    EXPECT_EQ(stored, (QStringList{"G001/CTD20240101009", "G001/CTD20240101009"}));
    // The header carries the total of the lines that were kept, 1 + 2 = 3.
    EXPECT_DOUBLE_EQ(db::scalar("select F_Amount from DepotM").toDouble(), 3);
    EXPECT_EQ(db::scalar("select F_Flag || '/' || F_OperFlag from DepotM").toString(), "-1/-1");
}

} // namespace
