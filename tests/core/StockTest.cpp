/*
 * Checks the stock quantity, cost price and last price rules against rows inserted with plain SQL.
 * The static helpers write goods, opening stock, documents and orders, and the tests then ask
 * either TdmData or the SQL built by the stock namespace for the result. Several tests share the
 * movements of stockLedger(), so a changed quantity there shifts expected figures in more than one
 * of them. Costing and price recall follow modes held in the global session, which a test sets
 * before it calls the lookup.
 */
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/StockRule.h"
#include "platform/db/Statement.h"
#include "support/TestDb.h"

#include <optional>

namespace {

const QString depotA = QStringLiteral("甲仓");
const QString depotB = QStringLiteral("乙仓");
const QString materials = QStringLiteral("原料仓");
const QString products = QStringLiteral("成品仓");

// One document line, filled by position in the tests: {"L1", 1, 5, 5, 0, 5} is goods L1, quantity
// 1, total 5, cost 5, role 0, price 5. A new field has to go at the end, or the existing
// initializers shift their values into the wrong columns.
struct Line {
    QString goods;
    double qty;
    double total = 0;
    // Goes to F_CBprice as the cost of the whole line, not of one unit: the C1 receipt of 10
    // pieces carries 300 here and is averaged as 300.
    double cost = 0;
    std::optional<int> role = 0; // nullopt: F_flag NULL
    double price = 0;
};

class StockTest : public DbTest {
protected:
    // dm is connected to the data folder of the test, which is why rows inserted through db::exec
    // show up in what it returns.
    void SetUp() override {
        DbTest::SetUp();
        savedSession = session();
        dm.connectTo(dataFolder());
    }
    // session() gives a reference to the shared object, so without this a CostMode or
    // PriceRecallMode set by one test would still hold in the next.
    void TearDown() override {
        session() = savedSession;
        DbTest::TearDown();
    }

    // The code doubles as the name. The enter price is what CostPrice returns under the fixed
    // price mode, and what it falls back to when a depot holds no quantity to average over.
    static void goods(const QString &code, double enterPrice) {
        db::exec(QStringLiteral("INSERT INTO t_goods (F_Code, F_Name, F_EnterPrice) "
                                "VALUES (:Code, :Code, :Price)"),
                 {{"Code", code}, {"Price", enterPrice}});
    }
    // The value is for the whole quantity, so 10 pieces worth 100 start at a unit cost of 10. The
    // row has no date and no document number, so neither a period nor an excluded document affects
    // it.
    static void opening(const QString &depot, const QString &code, double qty, double value) {
        db::exec(QStringLiteral("INSERT INTO t_begDept (F_Depot, F_GoodCode, F_Amount, "
                                "F_totalPrice) VALUES (:Depot, :Code, :Qty, :Value)"),
                 {{"Depot", depot}, {"Code", code}, {"Qty", qty}, {"Value", value}});
    }
    // Inserts the lines for both stock documents and orders. Without withRole the cost and role of
    // a Line are ignored, because the statement then names neither F_CBprice nor F_flag.
    static void lines(const QString &table, const QString &code, const std::vector<Line> &ls,
                      bool withRole) {
        for (const Line &l : ls) {
            db::Params p{{"Code", code},
                         {"Goods", l.goods},
                         {"Qty", l.qty},
                         {"Total", l.total},
                         {"Price", l.price}};
            QString sql =
                "INSERT INTO " + table + " (F_Code, F_GoodCode, F_Amount, F_TotalPrice, F_Price";
            QString values = "VALUES (:Code, :Goods, :Qty, :Total, :Price";
            // The column, its placeholder and its parameter are added together. Leaving one of the
            // three out would make the statement and its bindings disagree.
            if (withRole) {
                sql += ", F_CBprice, F_flag";
                values += ", :Cost, :Role";
                p.push_back({"Cost", l.cost});
                // An empty QVariant binds as NULL, which is how a test writes a line with no role
                // at all.
                p.push_back({"Role", l.role ? QVariant(*l.role) : QVariant()});
            }
            db::exec(sql + ") " + values + ")", p);
        }
    }
    // Writes the header and then its lines, joined by F_Code. Quantities are normally positive and
    // the header's sign gives the direction: XSD001 has sign -1 and quantity 3, so it takes 3 out.
    // The one date fills both F_MakeDate and F_Date, and documents that don't pass one all share
    // the same day.
    static void document(const QString &code, int flag, int sign, const QString &depot,
                         const QString &client, const std::vector<Line> &ls,
                         const QString &date = QStringLiteral("2026-03-05")) {
        db::exec(QStringLiteral("INSERT INTO DepotM (F_Code, F_Flag, F_OperFlag, F_Depot, "
                                "F_Client, F_MakeDate, F_Date) VALUES (:Code, :Flag, :Sign, "
                                ":Depot, :Client, :Date, :Date)"),
                 {{"Code", code},
                  {"Flag", flag},
                  {"Sign", sign},
                  {"Depot", depot},
                  {"Client", client},
                  {"Date", date}});
        lines(QStringLiteral("depotD"), code, ls, true);
    }
    // Orders live in their own pair of tables, always for depotA here, and get no date.
    static void order(const QString &code, int flag, int sign, const QString &client,
                      const std::vector<Line> &ls) {
        db::exec(QStringLiteral("INSERT INTO ddDepotM (F_Code, F_Flag, F_OperFlag, F_Depot, "
                                "F_Client) VALUES (:Code, :Flag, :Sign, :Depot, :Client)"),
                 {{"Code", code},
                  {"Flag", flag},
                  {"Sign", sign},
                  {"Depot", depotA},
                  {"Client", client}});
        lines(QStringLiteral("ddDepotD"), code, ls, false);
    }

    // One goods per situation, so that the situations do not disturb each other.
    static void stockLedger() {
        opening(depotA, "OPEN", 10, 100);

        opening(depotA, "RD", 10, 100);
        document("CGD001", 1, 1, depotA, "供应商甲", {{"RD", 5}});
        document("XSD001", -2, -1, depotA, "客户乙", {{"RD", 3}});

        // A transfer names the receiving depot in F_Depot and the source in F_Client.
        opening(depotA, "TR", 10, 100);
        // A single line counts twice: 4 arrive in depotB and 4 leave depotA, so TR ends at 4 and
        // 6.
        document("DBD001", 10, 1, depotB, depotA, {{"TR", 4}});

        // Assembly: materials leave F_Client, the product line (role 1) enters F_Depot.
        opening(materials, "MAT", 10, 100);
        // The role decides which depot a line touches. With sign -1 the two MAT leave the
        // materials depot, 10 - 2 = 8, while the product line goes against the sign and adds 1 PRD
        // to the products depot.
        document("ZZD001", 12, -1, products, materials, {{"MAT", 2}, {"PRD", 1, 0, 0, 1}});
        // Disassembly: the reverse.
        opening(products, "DPRD", 5, 50);
        document("CXD001", 13, 1, products, materials, {{"DPRD", 1, 0, 0, 1}, {"DMAT", 2}});

        document("JRD001", 5, 1, depotA, "", {{"NUL1", 7, 0, 0, std::nullopt}});
        opening(depotA, "NUL2", 10, 100);
        document("DBD002", 10, 1, depotB, depotA, {{"NUL2", 3, 0, 0, std::nullopt}});

        opening(depotA, "TAKE", 10, 100);
        // A stocktaking document has sign 1 and carries the difference itself, so a loss is a
        // negative quantity: 10 + (-2) = 8.
        document("PDD001", 11, 1, depotA, "", {{"TAKE", -2}});

        opening(depotA, "ORD", 10, 100);
        // The quantity is far above the stock, so an order counted by mistake would give 110
        // instead of 10.
        order("CDD001", 1, 1, "供应商甲", {{"ORD", 100}});

        // The line has no DepotM row, so nothing tells its depot or direction. It must add to no
        // total and produce no row.
        db::exec(QStringLiteral("INSERT INTO depotD (F_Code, F_GoodCode, F_Amount, F_flag) "
                                "VALUES ('NOHEADER', 'ORPH', 9, 0)"));
    }

    TdmData dm;
    Session savedSession;
};

TEST_F(StockTest, StockQtyFollowsTheFiveSources) {
    stockLedger();
    struct Case {
        const char *what;
        QString depot;
        QString goods;
        // Number of a document whose movements are left out. RD is 10 + 5 - 3 = 12, so leaving out
        // the delivery of 3 gives 15 and leaving out the receipt of 5 gives 7.
        QString exclude;
        double expected;
    };
    const Case cases[] = {
        {"opening stock only", depotA, "OPEN", "", 10},
        {"opening stock of another depot", depotB, "OPEN", "", 0},
        {"receipt and delivery", depotA, "RD", "", 12},
        {"the delivery excluded", depotA, "RD", "XSD001", 15},
        {"the excluded number is trimmed", depotA, "RD", " XSD001 ", 15},
        {"the receipt excluded", depotA, "RD", "CGD001", 7},
        {"a blank number excludes nothing", depotA, "RD", "   ", 12},
        {"transfer source", depotA, "TR", "", 6},
        {"transfer destination", depotB, "TR", "", 4},
        {"transfer excluded", depotB, "TR", "DBD001", 0},
        {"assembly materials leave the materials depot", materials, "MAT", "", 8},
        {"assembly materials are not at the product depot", products, "MAT", "", 0},
        {"assembly product enters the product depot", products, "PRD", "", 1},
        {"assembly product is not at the materials depot", materials, "PRD", "", 0},
        {"disassembly product leaves the product depot", products, "DPRD", "", 4},
        {"disassembly materials enter the materials depot", materials, "DMAT", "", 2},
        // The database stores a role written as NULL as 0, an ordinary line, rather than
        // letting the line drop out of the role tests.
        {"receipt line written without a role", depotA, "NUL1", "", 7},
        {"transfer line written without a role leaves the source", depotA, "NUL2", "", 7},
        {"transfer line written without a role arrives", depotB, "NUL2", "", 3},
        {"stocktaking loss", depotA, "TAKE", "", 8},
        {"orders move no stock", depotA, "ORD", "", 10},
        {"a line without its header counts nowhere", depotA, "ORPH", "", 0},
        {"unknown goods", depotA, "NONE", "", 0},
    };
    // The comparison is exact, which works because every quantity here is a small whole number
    // that a double holds without rounding.
    for (const Case &c : cases)
        EXPECT_EQ(dm.StockQty(c.depot, c.goods, c.exclude), c.expected) << c.what;
}

// The all-goods form of the rule that the stock views and reports read gives, per goods and
// depot, what the one-goods service gives.
TEST_F(StockTest, TotalsOfAllGoodsAgreeWithStockQty) {
    stockLedger();
    // The columns are read by position: goods, depot, quantity. Empty options put no restriction
    // on goods, depot or period.
    db::Statement q(stock::totalsSql({}));
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString goods = q.value(0).toString();
        const QString depot = q.value(1).toString();
        EXPECT_EQ(q.value(2).toDouble(), dm.StockQty(depot, goods)) << qPrintable(goods + depot);
    }
    // One row per goods and depot that any source counts for (a transfer at both depots), none
    // for the line without a header.
    EXPECT_EQ(rows, 13);
}

TEST_F(StockTest, DetailRowsNameSourceDirectionAndCounterparty) {
    stockLedger();
    stock::RuleOptions o;
    o.oneGoods = true;
    o.detail = true;
    // The first text is the output name that the outer SELECT reads, the other two are the SQL
    // expressions that feed it. Opening stock and document lines come from different tables, so
    // each needs its own.
    o.extraColumns = {{"LinePrice", "d.F_Price", "b.F_Price"}};
    db::Statement q("SELECT Src, Depot, Qty, Dir, DocCode, Kind, Counterparty, MakeDate, "
                    "LinePrice FROM (" +
                        stock::rowsSql(o) + ") ORDER BY Src",
                    {{"GoodCode", "TR"}});
    // Sorting by Src makes the order fixed: opening stock, then the line as written, then the
    // source side of the transfer. The quantities come out signed, so 10 and -4 add up to the 6
    // that StockQty gives for depotA.
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), int(stock::srcOpening));
    EXPECT_EQ(q.value(1).toString(), depotA);
    EXPECT_EQ(q.value(2).toDouble(), 10);
    EXPECT_TRUE(q.value(4).isNull());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), int(stock::srcLines));
    EXPECT_EQ(q.value(1).toString(), depotB);
    EXPECT_EQ(q.value(2).toDouble(), 4);
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toString(), "DBD001");
    EXPECT_EQ(q.value(5).toInt(), 10);
    EXPECT_EQ(q.value(6).toString(), depotA);
    EXPECT_EQ(q.value(7).toString(), "2026-03-05");
    ASSERT_TRUE(q.next());
    // The source side mirrors the row before it: depot and counterparty change places, and
    // quantity and direction turn negative.
    EXPECT_EQ(q.value(0).toInt(), int(stock::srcTransferOut));
    EXPECT_EQ(q.value(1).toString(), depotA);
    EXPECT_EQ(q.value(2).toDouble(), -4);
    EXPECT_EQ(q.value(3).toInt(), -1);
    EXPECT_EQ(q.value(6).toString(), depotB);
    EXPECT_FALSE(q.next());
}

TEST_F(StockTest, DateRangeLimitsDocumentsButNotOpeningStock) {
    stockLedger();
    document("CGD002", 1, 1, depotA, "供应商甲", {{"RD", 20}}, "2026-04-01");
    struct Case {
        const char *from;
        const char *to;
        double expected;
    };
    // RD has 10 at opening, 5 - 3 on 5 March and 20 on 1 April. Starting on 6 March gives 10 + 20
    // = 30, and the single day 5 March gives 12, which shows that both ends of the period are
    // included. A period after all documents still leaves the opening 10.
    const Case cases[] = {
        {"1900-08-14", "3000-08-14", 32}, {"2026-03-06", "3000-08-14", 30},
        {"1900-08-14", "2026-03-31", 12}, {"2026-03-05", "2026-03-05", 12},
        {"2026-04-02", "3000-08-14", 10},
    };
    // Each option set here puts a named placeholder into the SQL, so the four parameters bound
    // below have to match the four options.
    stock::RuleOptions o;
    o.oneGoods = true;
    o.oneDepot = true;
    o.fromDate = true;
    o.toDate = true;
    for (const Case &c : cases) {
        const double qty =
            db::scalar(
                stock::sumSql(o),
                {{"GoodCode", "RD"}, {"Depot", depotA}, {"FromDate", c.from}, {"ToDate", c.to}})
                .toDouble();
        EXPECT_EQ(qty, c.expected) << c.from << " " << c.to;
    }
}

// Reading the movements by header and line gives the rows a scan of the movements gives: every
// reading of every line, the header's columns, and a period of headers, whatever the case of the
// number the lines carry.
TEST_F(StockTest, ReadingByDocumentGivesTheMovementsRows) {
    stockLedger();
    document("CGD002", 1, 1, depotA, "供应商甲", {{"RD", 20, 30, 25}}, "2026-04-01");
    // The lower case number must still find the header CGD002. A join that minds case would lose
    // this line and give one row fewer.
    db::exec(
        "INSERT INTO depotD (F_Code, F_GoodCode, F_Amount, F_flag) VALUES ('cgd002', 'RD', 1, 0)");
    // Returns each row as one joined string, so a difference in any column, and not just in the
    // quantity, makes the two ways of reading unequal.
    const auto rows = [](bool byDocument, const db::Params &period) {
        stock::RuleOptions o;
        o.sources = stock::srcDocuments;
        o.detail = true;
        o.byDocument = byDocument;
        // An empty period must leave both options off, since the SQL would otherwise contain date
        // placeholders that nothing binds.
        o.fromDate = o.toDate = !period.empty();
        o.extraColumns = {{"Amount", "d.F_TotalPrice * s.F_Dir", ""}};
        QStringList out;
        // The two readings may deliver rows in different orders, so they are sorted before
        // comparing. A transfer line yields two rows with the same LineId, and Src settles which
        // comes first.
        db::Statement q("SELECT * FROM (" + stock::rowsSql(o) + ") ORDER BY LineId, Src", period);
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.columnCount(); ++i)
                values << q.value(i).toString();
            out << values.join('|');
        }
        return out;
    };
    // Every movement, a month after the first documents, one day, and a year without any.
    const db::Params periods[] = {{},
                                  {{"FromDate", "2026-03-06"}, {"ToDate", "2026-04-30"}},
                                  {{"FromDate", "2026-03-05"}, {"ToDate", "2026-03-05"}},
                                  {{"FromDate", "2027-01-01"}, {"ToDate", "2027-12-31"}}};
    // Fixed counts keep two equally wrong results from passing. The ledger has 10 lines with a
    // header, two of them transfers that give a second row, so 12; the two lines of CGD002 in
    // April make 14.
    const qsizetype expected[] = {14, 2, 12, 0};
    for (size_t i = 0; i < std::size(periods); ++i) {
        const QStringList scanned = rows(false, periods[i]);
        EXPECT_EQ(scanned.size(), expected[i]) << i;
        EXPECT_EQ(rows(true, periods[i]), scanned) << i;
    }
}

// Cost is value divided by quantity, with the line costs as value under the moving average and the
// line totals under average cost. For C1 that is (100 + 300) / 20 = 20 and (100 + 250) / 20 =
// 17.5.
TEST_F(StockTest, CostPriceByCostingMode) {
    goods("C1", 12);
    opening(depotA, "C1", 10, 100);
    document("CGD101", 1, 1, depotA, "供应商甲", {{"C1", 10, 250, 300}});
    goods("C2", 8);
    opening(depotA, "C2", 5, 50);
    document("XSD101", -2, -1, depotA, "客户乙", {{"C2", 5, 70, 50}});
    goods("C3", 9);
    // Stock below zero is still averaged, since both signs cancel: -30 / -2 = 15 by line cost and
    // -40 / -2 = 20 by line total.
    document("XSD102", -2, -1, depotA, "客户乙", {{"C3", 2, 40, 30}});
    goods("C5", 6);
    // In binary floating point 0.1 + 0.2 - 0.3 can leave a remainder near 5.6e-17. Dividing by
    // that would give a meaningless cost, so such a rest has to count as no stock and yield the
    // enter price 6.
    document("CGD102", 1, 1, depotA, "供应商甲", {{"C5", 0.1, 1, 1}, {"C5", 0.2, 2, 2}});
    document("XSD103", -2, -1, depotA, "客户乙", {{"C5", 0.3, 3, 3}});
    struct Case {
        const char *what;
        int mode;
        QString depot;
        QString goods;
        QString exclude;
        double expected;
    };
    const Case cases[] = {
        {"fixed price", cmFixedPrice, depotA, "C1", "", 12},
        {"moving average on the line costs", cmMovingAverage, depotA, "C1", "", 20},
        {"average cost on the line amounts", cmAverageCost, depotA, "C1", "", 17.5},
        {"moving average without the receipt", cmMovingAverage, depotA, "C1", "CGD101", 10},
        {"no stock in the depot", cmAverageCost, depotB, "C1", "", 12},
        {"stock back to 0, moving average", cmMovingAverage, depotA, "C2", "", 8},
        {"stock back to 0, average cost", cmAverageCost, depotA, "C2", "", 8},
        {"negative stock, moving average", cmMovingAverage, depotA, "C3", "", 15},
        {"negative stock, average cost", cmAverageCost, depotA, "C3", "", 20},
        {"stock back to 0 through fractions", cmMovingAverage, depotA, "C5", "", 6},
        {"goods unknown", cmMovingAverage, depotA, "C4", "", 0},
        {"goods unknown, fixed price", cmFixedPrice, depotA, "C4", "", 0},
    };
    for (const Case &c : cases) {
        session().CostMode = c.mode;
        EXPECT_DOUBLE_EQ(dm.CostPrice(c.depot, c.goods, c.exclude), c.expected) << c.what;
    }
}

// Both lookups must throw instead of returning 0, which a caller could not tell from empty stock,
// and must not show a prompt of their own. The failure hits one statement only, so it is armed
// again before the second call.
TEST_F(StockTest, StockAndCostLetDatabaseErrorsThrough) {
    session().CostMode = cmMovingAverage;
    dm.ADOcnn().failNextStatementContaining("StockMove");
    EXPECT_THROW(dm.StockQty(depotA, "X"), db::DbError);
    dm.ADOcnn().failNextStatementContaining("StockMove");
    EXPECT_THROW(dm.CostPrice(depotA, "X"), db::DbError);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(StockTest, LastPricesByRecallMode) {
    // The receipts share one date and the orders have none, so a date alone cannot decide which is
    // newest; the one written last, with the higher number, has to win.
    document("CGD201", 1, 1, depotA, "供应商甲", {{"L1", 1, 5, 5, 0, 5}});
    document("CGD202", 1, 1, depotB, "供应商乙", {{"L1", 1, 6, 6, 0, 6}});
    document("XSD201", -2, -1, depotA, "客户丙", {{"L1", 1, 9, 5, 0, 9}});
    order("CDD201", 1, 1, "供应商甲", {{"L1", 1, 7, 0, 0, 7}});
    order("CDD202", 1, 1, "供应商乙", {{"L1", 1, 8, 0, 0, 8}});
    struct Case {
        const char *what;
        int mode;
        QString goods;
        QString partner;
        int flag;
        double last;
        double lastOrder;
    };
    // Flag 1 matches the receipts and orders to buy, -2 the delivery. With the recall by partner,
    // 供应商甲 gets its own 5 and 7 although 供应商乙 came later with 6 and 8. Nothing found gives 0, not
    // an error.
    const Case cases[] = {
        {"recall off", pmDefaultPrice, "L1", "供应商甲", 1, 0, 0},
        {"newest of the kind, any partner and depot", pmLastPrice, "L1", "供应商甲", 1, 6, 8},
        {"newest of the partner", pmLastPartnerPrice, "L1", "供应商甲", 1, 5, 7},
        {"partner who never bought", pmLastPartnerPrice, "L1", "供应商丁", 1, 0, 0},
        {"another kind", pmLastPrice, "L1", "", -2, 9, 0},
        {"another kind and partner", pmLastPartnerPrice, "L1", "客户丙", -2, 9, 0},
        {"goods never on a document", pmLastPrice, "L9", "", 1, 0, 0},
    };
    for (const Case &c : cases) {
        session().PriceRecallMode = c.mode;
        EXPECT_EQ(dm.LastPrice(c.goods, c.partner, c.flag), c.last) << c.what;
        EXPECT_EQ(dm.LastOrderPrice(c.goods, c.partner, c.flag), c.lastOrder) << c.what;
    }
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(StockTest, LastPriceWithRecallOffReadsNothing) {
    session().PriceRecallMode = pmDefaultPrice;
    // Makes the next statement that mentions F_Price fail, so a lookup that read a price despite
    // the mode would use up the failure here.
    dm.ADOcnn().failNextStatementContaining("F_Price");
    EXPECT_EQ(dm.LastPrice("L1", "", 1), 0);
    EXPECT_EQ(dm.LastOrderPrice("L1", "", 1), 0);
    // The marker is still armed: the first statement that reads a price fails, and the lookup
    // reports it and gives 0.
    session().PriceRecallMode = pmLastPrice;
    EXPECT_EQ(dm.LastPrice("L1", "", 1), 0);
    EXPECT_EQ(prompts.messages(), QStringList{"操作失败，请检查数据连接... "});
}

} // namespace
