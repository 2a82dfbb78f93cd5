// The stock movements against the rule written as joins of lines and headers: whatever writes the
// documents, and however, the movements must give what the join gives.
#include "JoinStockRule.h"

#include "core/DataModule.h"
#include "core/StockMoves.h"
#include "core/StockRule.h"
#include "platform/db/Statement.h"
#include "support/TestDb.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <vector>

namespace {

// Goods codes in two spellings of one code, depots including an empty and a missing name.
const QStringList goodsCodes{"G1", "g1", "G2", "G3", "G4", "G5"};
// QVariant rather than QString, because the last entry has to reach the database as NULL and not
// as an empty name.
const std::vector<QVariant> depots{QStringLiteral("甲仓"), QStringLiteral("乙仓"),
                                   QStringLiteral("丙仓"), QStringLiteral(""), QVariant()};
// Written to F_Client for the kinds that do not name a second depot there.
const QStringList partners{"供应商甲", "客户乙", "生产部"};

// A pair of values for F_Flag and F_OperFlag, which are written together so that a new header
// never gets a mixed pair.
struct Kind {
    int flag;
    int sign;
};
// The sign follows that of the flag except for 12, a positive flag with sign -1. For 10, 12 and 13
// the header's F_Client holds a second depot.
const Kind stockKinds[] = {{1, 1},   {-1, -1}, {2, 1},   {-2, -1}, {3, 1},   {-3, -1},
                           {4, 1},   {5, 1},   {-5, -1}, {8, 1},   {-8, -1}, {9, 1},
                           {-9, -1}, {10, 1},  {11, 1},  {12, -1}, {13, 1}};

// A random script of what clerks, imports, repairs and the SQL console do to the documents.
class Script {
public:
    // The seed fixes what pick() returns. Rows chosen by random() in the SQL do not depend on it,
    // so two runs with one seed can still touch different documents.
    explicit Script(unsigned seed) : rng(seed) {}

    void run(int steps) {
        for (int i = 0; i < steps; ++i)
            step();
    }

    void step() {
        // The cases are weighted: of 14 numbers, three save a document, two fall to the default
        // and add lines, and the other nine steps have one each.
        switch (pick(14)) {
        case 0:
        case 1:
        case 2:
            saveDocument();
            break;
        case 3:
            editHeader();
            break;
        case 4:
            moveLine();
            break;
        case 5:
            editLine();
            break;
        case 6:
            deleteDocument();
            break;
        case 7:
            bulkHeaderUpdate();
            break;
        case 8:
            openingStock();
            break;
        case 9:
            replaceRows();
            break;
        case 10: {
            // A save that fails half way leaves nothing behind.
            db::Connection &c = db::Connection::current();
            c.begin();
            saveDocument();
            editHeader();
            // The rollback must undo the movements written by the triggers along with the rows,
            // including those of another document that editHeader() may have picked.
            c.rollback();
            break;
        }
        case 11:
            renumber();
            break;
        default:
            addLines(randomCode(), 1 + pick(3));
        }
    }

    // Writes one document of a random kind: a header and one to four lines, in either order. Kinds
    // 12 and 13 ask for a first line marked with F_flag 1.
    void saveDocument() {
        const Kind k = stockKinds[pick(int(std::size(stockKinds)))];
        // The counter is raised first, so the first document is D0001.
        const QString code = QStringLiteral("D%1").arg(++counter, 4, 10, QChar('0'));
        const bool linesFirst = pick(3) == 0; // an import may write lines before the header
        if (linesFirst)
            addLines(code, 1 + pick(4), k.flag == 12 || k.flag == 13);
        // If the lines are already there, their movements can only arise now, because depot, date
        // and sign come from the header.
        header(code, k);
        if (!linesFirst)
            addLines(code, 1 + pick(4), k.flag == 12 || k.flag == 13);
    }

    QString randomCode() {
        return db::scalar(QStringLiteral("SELECT F_Code FROM DepotM ORDER BY random() LIMIT 1"))
            .toString();
    }

private:
    // Gives 0 to n - 1, so n must be at least 1.
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    QVariant depot() { return depots[std::size_t(pick(int(depots.size())))]; }
    // Days stop at 28 so that each month has them, and both parts are padded to two digits so that
    // comparing the texts compares the dates: picks of 2 and 4 give 2026-03-05.
    QString date() {
        return QStringLiteral("2026-%1-%2")
            .arg(1 + pick(12), 2, 10, QChar('0'))
            .arg(1 + pick(28), 2, 10, QChar('0'));
    }
    // 0.00 to 999.99, in steps of a hundredth.
    double money() { return double(pick(100000)) / 100; }

    void header(const QString &code, const Kind &k) {
        // These kinds take a depot in F_Client, which may be empty, null or the same as F_Depot.
        const bool depotPair = k.flag == 10 || k.flag == 12 || k.flag == 13;
        // The movements carry F_MakeDate. F_Date is drawn separately about half the time, so that
        // a rule reading the wrong one of the two gives other results.
        const QString when = date();
        db::exec(QStringLiteral("INSERT INTO DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, "
                                "F_Date, F_Depot, F_Client, F_EmpName) VALUES (:Code, :Flag, "
                                ":Sign, :Made, :Entered, :Depot, :Client, '张伟')"),
                 {{"Code", code},
                  {"Flag", k.flag},
                  {"Sign", k.sign},
                  {"Made", when},
                  {"Entered", pick(2) ? when : date()},
                  {"Depot", depot()},
                  {"Client", depotPair ? depot() : QVariant(partners[pick(3)])}});
    }

    // With withProduct the first line always gets F_flag 1. Any other line gets it with a chance
    // of one in ten, so marked lines also turn up in kinds that do not ask for them.
    void addLines(const QString &code, int n, bool withProduct = false) {
        for (int i = 0; i < n; ++i) {
            // Between 1 and 50, and negative for about one line in eight; a new line never has
            // quantity 0.
            const double qty = double(1 + pick(50)) * (pick(8) == 0 ? -1 : 1);
            // Price, total and cost are drawn independently of each other and of the quantity, so
            // taking one money column for another shows up as a difference.
            db::exec(QStringLiteral("INSERT INTO depotD (F_Code, F_GoodCode, F_GoodName, "
                                    "F_Amount, F_Price, F_TotalPrice, F_CBprice, F_flag) VALUES "
                                    "(:Code, :Goods, :Goods, :Qty, :Price, :Total, :Cost, :Role)"),
                     {{"Code", code},
                      {"Goods", goodsCodes[pick(int(goodsCodes.size()))]},
                      {"Qty", qty},
                      {"Price", money()},
                      {"Total", money()},
                      {"Cost", money()},
                      {"Role", withProduct && i == 0 ? 1 : (pick(10) == 0 ? 1 : 0)}});
        }
    }

    void editHeader() {
        const QString code = randomCode();
        const Kind k = stockKinds[pick(int(std::size(stockKinds)))];
        switch (pick(5)) {
        case 0:
            db::exec("UPDATE DepotM SET F_Depot = :V WHERE F_Code = :C",
                     {{"V", depot()}, {"C", code}});
            break;
        case 1: // the second depot of a transfer or assembly
            db::exec("UPDATE DepotM SET F_Client = :V WHERE F_Code = :C",
                     {{"V", depot()}, {"C", code}});
            break;
        case 2:
            // Only the kind changes and F_Client stays, so a partner's name can end up where the
            // new kind expects a depot, and the other way round.
            db::exec("UPDATE DepotM SET F_Flag = :F, F_OperFlag = :S WHERE F_Code = :C",
                     {{"F", k.flag}, {"S", k.sign}, {"C", code}});
            break;
        case 3:
            db::exec("UPDATE DepotM SET F_MakeDate = :V WHERE F_Code = :C",
                     {{"V", date()}, {"C", code}});
            break;
        default: // an audit touches no stock column
            db::exec("UPDATE DepotM SET F_CheckFlag = 1 - F_CheckFlag WHERE F_Code = :C",
                     {{"C", code}});
        }
    }

    // A line moved to another document, or to a number no header has.
    void moveLine() {
        // No header is ever given the number NOHEADER, so a line there has no depot, date or sign
        // to take. A later call may pick the same line and bring it back to a real document.
        const QString target = pick(4) == 0 ? QStringLiteral("NOHEADER") : randomCode();
        db::exec("UPDATE depotD SET F_Code = :T WHERE F_ID = (SELECT F_ID FROM depotD "
                 "ORDER BY random() LIMIT 1)",
                 {{"T", target}});
    }

    void editLine() {
        // Each statement changes a different thing the movements may depend on: quantity, goods,
        // role, money, a remark that should not matter, and the line's existence.
        const char *const statements[] = {
            "UPDATE depotD SET F_Amount = F_Amount + 3 WHERE F_ID = %1",
            "UPDATE depotD SET F_GoodCode = 'G%2' WHERE F_ID = %1",
            "UPDATE depotD SET F_flag = 1 - F_flag WHERE F_ID = %1",
            "UPDATE depotD SET F_TotalPrice = F_TotalPrice * 2, F_CBprice = 7.25 WHERE F_ID = %1",
            "UPDATE depotD SET F_Mem = 'x' WHERE F_ID = %1",
            "DELETE FROM depotD WHERE F_ID = %1",
        };
        const qint64 id =
            db::scalar("SELECT F_ID FROM depotD ORDER BY random() LIMIT 1").toLongLong();
        // Just one statement has a %2, and replace() leaves the others alone, where arg() would
        // warn about a missing marker.
        db::exec(QString::fromLatin1(statements[pick(int(std::size(statements)))])
                     .replace("%1", QString::number(id))
                     .replace("%2", QString::number(1 + pick(5))));
    }

    void deleteDocument() {
        const QString code = randomCode();
        // Both orders are tried because triggers on either table must cope: with the header gone
        // first, the lines are deleted when they no longer have one.
        switch (pick(3)) {
        case 0:
            db::exec("DELETE FROM DepotM WHERE F_Code = :C", {{"C", code}});
            db::exec("DELETE FROM depotD WHERE F_Code = :C", {{"C", code}});
            break;
        case 1:
            db::exec("DELETE FROM depotD WHERE F_Code = :C", {{"C", code}});
            db::exec("DELETE FROM DepotM WHERE F_Code = :C", {{"C", code}});
            break;
        default: // the header alone: its lines are left without one
            db::exec("DELETE FROM DepotM WHERE F_Code = :C", {{"C", code}});
        }
    }

    // What a repair or the SQL console does to many headers at once.
    void bulkHeaderUpdate() {
        // One statement reaches many rows, so the triggers have to work row by row. The second can
        // make a transfer from 甲仓 to itself, the third moves documents past every upper date the
        // checks use, and the fourth restores the signs when it runs twice.
        const char *const statements[] = {
            "UPDATE DepotM SET F_Depot = '乙仓' WHERE F_MakeDate < '2026-04-01'",
            "UPDATE DepotM SET F_Client = '甲仓' WHERE F_Flag = 10",
            "UPDATE DepotM SET F_MakeDate = '2027-01-01' WHERE F_Flag IN (12, 13)",
            "UPDATE DepotM SET F_OperFlag = -F_OperFlag WHERE F_Flag = 11",
        };
        // The texts contain depot names in Chinese, so they must be read as UTF-8; editLine() can
        // use Latin-1 because its statements are plain ASCII.
        db::exec(QString::fromUtf8(statements[pick(int(std::size(statements)))]));
    }

    void openingStock() {
        switch (pick(3)) {
        case 0:
            // The quantity runs from 0 to 99, and the total is not derived from quantity and
            // price.
            db::exec("INSERT INTO t_begDept (F_Depot, F_GoodCode, F_Amount, F_Price, "
                     "F_totalPrice) VALUES (:D, :G, :Q, 1, :T)",
                     {{"D", depot()},
                      {"G", goodsCodes[pick(int(goodsCodes.size()))]},
                      {"Q", double(pick(100))},
                      {"T", money()}});
            break;
        case 1:
            // Quantity and depot change together, so the old depot must lose its movement as well
            // as the new one gain it.
            db::exec("UPDATE t_begDept SET F_Amount = F_Amount * 2, F_Depot = '丙仓' "
                     "WHERE F_ID = (SELECT F_ID FROM t_begDept ORDER BY random() LIMIT 1)");
            break;
        default:
            db::exec("DELETE FROM t_begDept WHERE F_ID = (SELECT F_ID FROM t_begDept "
                     "ORDER BY random() LIMIT 1)");
        }
    }

    // Rows replaced under their key remove the old row without a DELETE statement.
    void replaceRows() {
        // Selecting F_ID from an existing row forces the key conflict. SQLite runs delete triggers
        // for rows removed this way only while recursive_triggers is on.
        if (pick(2)) {
            // Quantity, total and cost get the distinct values 11, 22 and 33, so a swapped column
            // cannot go unnoticed.
            db::exec("INSERT OR REPLACE INTO depotD (F_ID, F_Code, F_GoodCode, F_Amount, "
                     "F_TotalPrice, F_CBprice, F_flag) SELECT F_ID, :C, 'G3', 11, 22, 33, 0 "
                     "FROM depotD ORDER BY random() LIMIT 1",
                     {{"C", randomCode()}});
        } else {
            // The two depot columns are selected crosswise, F_Client into F_Depot and back, so the
            // new row differs from the old in depot as well as in kind. Half the time it takes a
            // number that a header already has.
            const Kind k = stockKinds[pick(int(std::size(stockKinds)))];
            db::exec("INSERT OR REPLACE INTO DepotM (F_ID, F_Code, F_Flag, F_OperFlag, "
                     "F_MakeDate, F_Depot, F_Client) SELECT F_ID, :C, :F, :S, F_MakeDate, "
                     "F_Client, F_Depot FROM DepotM ORDER BY random() LIMIT 1",
                     {{"C", pick(2) ? randomCode() : QStringLiteral("R%1").arg(++counter)},
                      {"F", k.flag},
                      {"S", k.sign}});
        }
    }

    // A number taken again in another spelling, or a renumbered document.
    void renumber() {
        // The first branch turns D0007 into d0007 while the lines are written in the old spelling,
        // and the match must ignore case. The second gives the header a fresh number and does not
        // itself touch depotD.
        if (pick(2))
            db::exec("UPDATE DepotM SET F_Code = lower(F_Code) WHERE F_Code = :C",
                     {{"C", randomCode()}});
        else
            db::exec("UPDATE DepotM SET F_Code = :N WHERE F_Code = :C",
                     {{"N", QStringLiteral("D%1").arg(++counter, 4, 10, QChar('0'))},
                      {"C", randomCode()}});
    }

    std::mt19937 rng;
    // Only ever goes up, also when a save is rolled back, so the numbers built from it do not
    // repeat within one script.
    int counter = 0;
};

// A result row as text, codes and names folded as the database compares them.
QString rowKey(db::Statement &q, int columns) {
    // A row of G1, a null depot and 5.0 becomes "g1|<null>|5". Null has its own mark so that it is
    // not taken for an empty depot name.
    QStringList parts;
    for (int i = 0; i < columns; ++i) {
        const QVariant v = q.value(i);
        if (v.isNull())
            parts << QStringLiteral("<null>");
        else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong)
            parts << QString::number(v.toDouble(), 'g', 12);
        else
            parts << v.toString().toLower();
    }
    return parts.join('|');
}

// The two forms may deliver their rows in different orders, so they are sorted. Duplicates are
// kept, which means a movement written twice is noticed.
std::vector<QString> sortedRows(const QString &sql, const db::Params &params) {
    std::vector<QString> rows;
    db::Statement q(sql, params);
    while (q.next())
        rows.push_back(rowKey(q, q.columnCount()));
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Sums per goods and depot; the two forms add the same values in different orders.
std::map<QString, std::array<double, 3>> totals(const QString &sql, const db::Params &params) {
    // The key is the first two columns, goods and depot, and the next three are the sums. The
    // query must give one row per pair, since a later row with the same key replaces the earlier
    // one.
    std::map<QString, std::array<double, 3>> result;
    db::Statement q(sql, params);
    while (q.next())
        result[rowKey(q, 2)] = {q.value(2).toDouble(), q.value(3).toDouble(),
                                q.value(4).toDouble()};
    return result;
}

class StockMoveTest : public DbTest {
protected:
    // As the program's connections do: a row that INSERT OR REPLACE removes takes its
    // movements with it.
    void SetUp() override {
        // Done before the base class sets up its database, so that the hook is already in place
        // for the connection used there.
        stock::registerMovementHook();
        DbTest::SetUp();
    }

    // Every goods and depot, with and without a document left out, and the totals and rows of
    // every date range and option tried.
    void expectMovementsEqualJoins() {
        stock::RuleOptions one;
        one.oneGoods = one.oneDepot = true;
        stock::RuleOptions excluding = one;
        excluding.excludeDoc = true;
        // The document with the lowest F_ID is the one left out in every check of this call.
        const QString excluded =
            db::scalar("SELECT F_Code FROM DepotM ORDER BY F_ID LIMIT 1").toString();
        for (const QString &goods : goodsCodes)
            for (const QVariant &depot : depots)
                for (const stock::RuleOptions &o : {one, excluding}) {
                    db::Params p{{"GoodCode", goods}, {"Depot", depot}};
                    // A parameter is bound only when its option puts it into the SQL; the same
                    // holds for the dates and the goods below.
                    if (o.excludeDoc)
                        p.emplace_back("ExcludeDoc", excluded);
                    db::Statement a(stock::sumSql(o), p), b(joinrule::sumSql(o), p);
                    // ASSERT leaves only this helper and not the test that called it, so a calling
                    // loop goes on with its next round.
                    ASSERT_TRUE(a.next() && b.next());
                    for (int i = 0; i < 3; ++i)
                        EXPECT_NEAR(a.value(i).toDouble(), b.value(i).toDouble(), 1e-6)
                            << qPrintable(goods + "/" + depot.toString() + " column " +
                                          QString::number(i));
                }

        // Open at both ends, at either end and at neither, then a start later than its end, and
        // finally a single day.
        const std::pair<const char *, const char *> ranges[] = {
            {nullptr, nullptr},           {"2026-04-01", nullptr},
            {nullptr, "2026-06-30"},      {"2026-03-01", "2026-09-30"},
            {"2026-10-01", "2026-02-01"}, {"2026-05-05", "2026-05-05"},
        };
        for (const auto &[fromDate, toDate] : ranges) {
            stock::RuleOptions o;
            o.fromDate = fromDate != nullptr;
            o.toDate = toDate != nullptr;
            db::Params p;
            if (fromDate)
                p.emplace_back("FromDate", fromDate);
            if (toDate)
                p.emplace_back("ToDate", toDate);
            SCOPED_TRACE(std::string(fromDate ? fromDate : "-") + " .. " + (toDate ? toDate : "-"));
            const auto moved = totals(stock::totalsSql(o), p);
            const auto joined = totals(joinrule::totalsSql(o), p);
            // Equal sizes, together with each joined key being found below, mean that both sides
            // have the same goods and depots.
            ASSERT_EQ(moved.size(), joined.size());
            for (const auto &[key, sums] : joined) {
                ASSERT_TRUE(moved.count(key)) << qPrintable(key);
                for (int i = 0; i < 3; ++i)
                    EXPECT_NEAR(moved.at(key)[i], sums[i], 1e-6) << qPrintable(key);
            }
            // The same options are used again row by row, because errors that cancel each other
            // within a sum only show in the detail.
            o.detail = true;
            EXPECT_EQ(sortedRows(stock::rowsSql(o), p), sortedRows(joinrule::rowsSql(o), p));
        }

        // The options of the reports: one source at a time, a depot prefix, conditions and
        // columns of the caller on the line, its header, the opening row and its goods.
        struct Variant {
            const char *what;
            stock::RuleOptions options;
        };
        std::vector<Variant> variants;
        // The sources are bit flags, and the shift visits them one at a time from the first to the
        // last. That relies on their being consecutive single bits.
        for (unsigned src = stock::srcOpening; src <= stock::srcTransferOut; src <<= 1) {
            stock::RuleOptions o;
            o.sources = src;
            o.detail = true;
            variants.push_back({"one source", o});
        }
        stock::RuleOptions o;
        o.sources = stock::srcDocuments;
        o.detail = true;
        // {depot} is no SQL: each of the two builders puts its own expression there, as it does
        // for {goods} below.
        o.depotCondition = "{depot} LIKE '甲%'";
        variants.push_back({"documents of depots by prefix", o});
        // Starts from the defaults again, so that no option of the previous variant carries over.
        o = {};
        o.detail = true;
        o.goodsCondition = "{goods} LIKE 'G1%'";
        variants.push_back({"goods by prefix", o});
        o = {};
        o.detail = true;
        // The conditions use the aliases of the rule's queries: d for the line, m for its header,
        // b for the opening row and g for the goods. Both builders have to keep these names.
        o.lineCondition = "d.F_GoodName LIKE 'g%' AND m.F_EmpName = '张伟'";
        o.openingCondition = "g.F_Name IS NULL";
        // The opening condition reads g.F_Name, so the goods table has to be joined for it.
        o.openingJoinsGoods = true;
        // A name, then the expression for document lines, then the one for opening rows.
        o.extraColumns = {{"Price", "d.F_Price", "b.F_Price"}, {"Emp", "m.F_EmpName", ""}};
        variants.push_back({"caller's conditions and columns", o});
        o = {};
        o.oneGoods = true;
        o.excludeDoc = true;
        o.toDate = true;
        o.detail = true;
        variants.push_back({"one goods up to a day without a document", o});
        for (const Variant &v : variants) {
            db::Params p;
            // The lower-case spelling is bound on purpose of the two in goodsCodes, as lines are
            // written with either.
            if (v.options.oneGoods)
                p.emplace_back("GoodCode", "g1");
            if (v.options.excludeDoc)
                p.emplace_back("ExcludeDoc", excluded);
            if (v.options.toDate)
                p.emplace_back("ToDate", "2026-08-31");
            EXPECT_EQ(sortedRows(stock::rowsSql(v.options), p),
                      sortedRows(joinrule::rowsSql(v.options), p))
                << v.what;
        }
    }
};

TEST_F(StockMoveTest, EveryWriterKeepsTheMovementsEqualToTheJoin) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        // Each seed starts without documents and opening rows, so a difference belongs to the seed
        // named in the trace.
        db::exec("DELETE FROM depotD");
        db::exec("DELETE FROM DepotM");
        db::exec("DELETE FROM t_begDept");
        Script script(seed);
        // The later steps pick existing rows, so there must be some before the script runs.
        for (int i = 0; i < 20; ++i)
            script.saveDocument();
        // Comparing after each 60 steps, rather than once at the end, narrows down where a
        // difference arose.
        for (int round = 0; round < 4; ++round) {
            db::Transaction t; // a savepoint inside it still rolls back alone
            script.run(60);
            t.commit();
            expectMovementsEqualJoins();
        }
        // The movements are there to be read, not kept: nothing is left when the documents go.
        db::exec("DELETE FROM depotD");
        // The headers stay: movements come from lines and opening rows, so without those two the
        // table must be empty.
        db::exec("DELETE FROM t_begDept");
        EXPECT_EQ(db::scalar("SELECT count(*) FROM StockMove").toInt(), 0);
    }
}

// A file made before the movements existed: its documents were written without triggers.
TEST_F(StockMoveTest, AnOlderFileGainsTheMovementsWhenOpened) {
    Script script(7);
    for (int i = 0; i < 30; ++i)
        script.saveDocument();
    script.run(40);
    QStringList drops;
    {
        // In LIKE an underscore matches any character, hence the escapes. The order puts tables
        // last, so that triggers, views and indexes are dropped before the table they belong to.
        // The inner block ends the query before the drops run.
        db::Statement objects("SELECT type, name FROM sqlite_master WHERE name LIKE "
                              "'tr\\_%\\_stock\\_%' ESCAPE '\\' OR name LIKE 'StockMove%' "
                              "OR name = 'StockReading' "
                              "OR name IN ('ix_t_goods_code', 'ix_cashPayM_account_money', "
                              "'ix_cashPayM_makedate_code', 'ix_depotD_code_lines') "
                              "ORDER BY type = 'table'");
        while (objects.next())
            drops << QStringLiteral("DROP %1 IF EXISTS %2;")
                         .arg(objects.value(0).toString().toUpper(), objects.value(1).toString());
    }
    conn->execScript(drops.join('\n'));
    ASSERT_TRUE(stock::movementsNeedUpgrade(*conn));
    script.run(40); // written by a program that knew no movements
    // The file is closed before the data module opens it. From then on the script and the queries
    // work on the data module's connection.
    conn->close();

    TdmData dm;
    dm.connectTo(dataFolder());
    EXPECT_FALSE(stock::movementsNeedUpgrade(dm.ADOcnn()));
    // The four indexes dropped above must be back, although they do not all belong to the
    // movements.
    EXPECT_EQ(db::scalar("SELECT count(*) FROM sqlite_master WHERE name IN ('ix_t_goods_code', "
                         "'ix_cashPayM_account_money', 'ix_cashPayM_makedate_code', "
                         "'ix_depotD_code_lines')")
                  .toInt(),
              4);
    expectMovementsEqualJoins();
    script.run(40); // and its triggers now keep them
    expectMovementsEqualJoins();
}

// A file made with the first movement index (without the direction), the former plain index of
// the lines' numbers and goods and without the newer line indexes: opening it puts the new
// indexes in the old ones' place.
TEST_F(StockMoveTest, AFileWithTheFormerIndexesGetsTheNewOnesWhenOpened) {
    Script script(5);
    for (int i = 0; i < 10; ++i)
        script.saveDocument();
    // Swaps the newer indexes for the older ones by hand; the documents and movements themselves
    // stay correct, so only the indexes call for the upgrade.
    conn->execScript("DROP INDEX ix_StockMove_sums; DROP INDEX ix_depotD_goods;"
                     "DROP INDEX ix_depotD_code_lines;"
                     "CREATE INDEX ix_depotD_code ON depotD(F_Code);"
                     "CREATE INDEX ix_depotD_good ON depotD(F_GoodCode, F_Code);"
                     "CREATE INDEX ix_StockMove_goods ON StockMove(F_GoodCode, F_Depot, "
                     "F_MakeDate, F_Src, F_DocCode, F_Qty, F_Money, F_Cost);");
    ASSERT_TRUE(stock::movementsNeedUpgrade(*conn));
    conn->close();

    TdmData dm;
    dm.connectTo(dataFolder());
    EXPECT_FALSE(stock::movementsNeedUpgrade(dm.ADOcnn()));
    QStringList indexes;
    db::Statement q("SELECT name FROM sqlite_master WHERE type = 'index' AND (name LIKE "
                    "'ix\\_StockMove%' ESCAPE '\\' OR name LIKE 'ix\\_depotD\\_good%' ESCAPE "
                    "'\\' OR name LIKE 'ix\\_depotD\\_code%' ESCAPE '\\') ORDER BY name");
    while (q.next())
        indexes << q.value(0).toString();
    // The full list is compared, so an old index left beside the new ones fails too. Capitals sort
    // first in SQLite's default order, which puts the StockMove index at the front.
    EXPECT_EQ(indexes, (QStringList{"ix_StockMove_sums", "ix_depotD_code_lines",
                                    "ix_depotD_goods"}));
    expectMovementsEqualJoins();
}

// A file whose movements took every line's amount, also of transfers, assemblies and
// disassemblies: opening it derives them again, so that those move the cost their lines carry.
TEST_F(StockMoveTest, AFileWithTheFormerLinesViewGetsItsMovementsAgain) {
    Script script(13);
    for (int i = 0; i < 40; ++i)
        script.saveDocument();
    // SQLite keeps the text that created an object, so the former view and triggers can be derived
    // from the present ones.
    const auto sqlOf = [](const char *name) {
        return db::scalar("SELECT sql FROM sqlite_master WHERE name = :N", {{"N", name}})
            .toString();
    };
    QString former = sqlOf("StockMoveOfDocLines");
    // The replaced text must match the view's definition to the letter. If its wording changes,
    // nothing is replaced, and the assertion below stops the test.
    former.replace("StockMoveOfDocLines", "StockMoveOfLines")
        .replace("(CASE WHEN m.F_Flag IN (10, 12, 13) THEN d.F_CBprice ELSE d.F_TotalPrice END)",
                 "d.F_TotalPrice");
    ASSERT_NE(former.indexOf("d.F_TotalPrice *"), -1) << qPrintable(former);
    // The triggers that read the view read the former one.
    QString triggers;
    {
        // Each trigger is dropped and created again from its own text with the view's name
        // exchanged.
        db::Statement q("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND sql "
                        "LIKE '%StockMoveOfDocLines%'");
        while (q.next())
            triggers += "DROP TRIGGER " + q.value(0).toString() + ";" +
                        q.value(1).toString().replace("StockMoveOfDocLines", "StockMoveOfLines") +
                        ";";
    }
    ASSERT_FALSE(triggers.isEmpty());
    const QString columns = "F_ID, F_GoodCode, F_Depot, F_MakeDate, F_Src, F_DocCode, F_Qty, "
                            "F_Money, F_Cost, F_Dir";
    // The former view is created first, the triggers are pointed at it, and only then is the
    // present view dropped; a trigger naming a missing view would make the next write fail. Last,
    // the movements are filled again from the former view and the opening rows.
    conn->execScript(former + ";" + triggers + "DROP VIEW StockMoveOfDocLines;" +
                     "DELETE FROM StockMove; INSERT INTO StockMove (" + columns + ") SELECT " +
                     columns + " FROM StockMoveOfLines UNION ALL SELECT " + columns +
                     " FROM StockMoveOfOpening;");
    script.run(20); // written by the former program
    // Counts the movements of transfers, assemblies and disassemblies whose money is not their
    // cost: some before the upgrade, none after it.
    const QString movedAtAmount =
        "SELECT count(*) FROM StockMove s JOIN DepotM m ON m.F_Code = s.F_DocCode "
        "WHERE m.F_Flag IN (10, 12, 13) AND s.F_Src <> 1 AND s.F_Money <> s.F_Cost";
    // Without such movements the zero expected after opening would prove nothing.
    ASSERT_GT(db::scalar(movedAtAmount).toInt(), 0);
    ASSERT_TRUE(stock::movementsNeedUpgrade(*conn));
    conn->close();

    TdmData dm;
    dm.connectTo(dataFolder());
    EXPECT_FALSE(stock::movementsNeedUpgrade(dm.ADOcnn()));
    EXPECT_EQ(
        db::scalar("SELECT count(*) FROM sqlite_master WHERE name = 'StockMoveOfLines'").toInt(),
        0);
    EXPECT_EQ(db::scalar(movedAtAmount).toInt(), 0);
    expectMovementsEqualJoins();
    script.run(20);
    expectMovementsEqualJoins();
}

TEST_F(StockMoveTest, UpgradeReportsItsStepsAndRunsOnce) {
    Script script(11);
    for (int i = 0; i < 10; ++i)
        script.saveDocument();
    // With this trigger gone the next document's lines leave no movements, which gives the upgrade
    // something to repair. It runs here on the open connection, without opening the file again.
    conn->execScript("DROP TRIGGER tr_depotD_stock_add;");
    script.saveDocument(); // lines no trigger saw
    std::vector<std::pair<int, int>> steps;
    stock::upgradeMovements(*conn, [&](int step, int of) { steps.emplace_back(step, of); });
    ASSERT_FALSE(steps.empty());
    // The last report must reach the announced total, and the loop below checks that the steps
    // count 1, 2, 3 without a gap.
    EXPECT_EQ(steps.back().first, steps.back().second);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i].first, int(i) + 1);
    expectMovementsEqualJoins();

    steps.clear();
    // A second run finds nothing to do and must not report a single step.
    stock::upgradeMovements(*conn, [&](int step, int of) { steps.emplace_back(step, of); });
    EXPECT_TRUE(steps.empty());
}

} // namespace
