/*
 * Builds and caches an SQLite database of invented trading history with a requested number of
 * stock lines. The caller gets a folder named after the line count and a digest of the inputs; if
 * its file exists nothing is generated, otherwise it is built under a temporary name behind a lock
 * file and then renamed. One generator fills it in a single transaction: master data first,
 * because later steps pick goods from memory, then opening stock, stock documents with their
 * orders, payments and invoices, and last the fund documents. Apart from invoices, the randomness
 * comes from one seeded engine, so an added or moved draw changes everything after it.
 */
#include "Generate.h"

#include "platform/db/Connection.h"
#include "platform/db/DbBuilder.h"

// The SQLCipher header declares its keying functions only under this macro, so it has to stand
// before the include.
#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

namespace bench {

namespace {

// Bump when the generated data changes, so that cached files are rebuilt.
constexpr int generatorVersion = 5;

// The goods code doubles as the rank in sales: goods 1 to 30 and 31 to 300 get the raised weights
// in pickGoods, so changing this count moves those borders too.
constexpr int goodsCount = 3000;
constexpr int supplierCount = 150;
constexpr int clientCount = 600;
constexpr int yearsOfDocuments = 4;
// Four years from here are 1461 days, 2024 being a leap year; stock and fund documents both spread
// over exactly this span.
const QDate firstDay(2022, 1, 1);
// Fills date columns that have nothing to say: the F_RQ columns, F_JHdate of stock documents and
// F_AudDate of unaudited ones.
const QString floorDate = QStringLiteral("1900-08-14");

// Positions matter: documents() takes index 4 as the product depot and index 5 as the materials
// depot of kinds 12 and 13.
const char *const depotNames[] = {"总仓", "一号仓", "二号仓", "三号仓", "成品仓", "原料仓"};
constexpr int depotCount = int(std::size(depotNames));
// Documents draw from this with the literal bounds 0 to 5 and % 6, so a longer list would leave
// names unused and a shorter one would be read past its end. The income, expense and invoice type
// lists are drawn with literal bounds as well.
const char *const employeeNames[] = {"张伟", "王芳", "李娜", "刘洋", "陈静", "杨磊"};
const char *const topCategories[] = {"五金", "电子", "化工", "包装", "成品"};
const char *const subCategories[] = {"标准件", "配件", "原料", "耗材"};
const char *const units[] = {"个", "件", "箱", "公斤", "米"};
// Money accounts with their opening amounts; the last one is disabled.
const struct {
    const char *name;
    double opening;
} accounts[] = {{"现金", 50000},      {"工商银行", 500000}, {"农业银行", 200000},
                {"建设银行", 100000}, {"支付宝", 0},        {"旧信用社", 1000}};
// Serves both as the number of usable accounts and as the index of the disabled one, which
// therefore has to stay last.
constexpr int activeAccounts = int(std::size(accounts)) - 1;
const char *const payModes[] = {"现金", "转帐", "支票", "汇票"};
const char *const incomeTypes[] = {"利息收入", "租金收入", "其他收入"};
const char *const expenseTypes[] = {"房租", "水电费", "工资", "运费", "办公费"};
const char *const invoiceTypes[] = {"增值税专用发票", "普通发票"};

// One stock kind of the document mix: header kind, sign, number prefix and its share.
struct Kind {
    // Goes to F_Flag and steers documents() and dueFor(); a new kind needs a look at the branches
    // there, or it is treated as a production document.
    int flag;
    // Goes to F_OperFlag only. Line quantities are not multiplied by it, so an outgoing document
    // also has positive quantities.
    int sign;
    const char *prefix;
    // Share in documents, not in lines. The weights add up to 94, so the 34 of XSD make about 36 %
    // of the documents.
    int weight;
};
const Kind kinds[] = {
    {1, 1, "CGD", 20},  {-1, -1, "CTD", 2}, {2, 1, "XTD", 3},   {-2, -1, "XSD", 34},
    {3, 1, "SCD", 5},   {-3, -1, "LCD", 5}, {4, 1, "LTD", 1},   {5, 1, "JRD", 2},
    {-5, -1, "JCD", 2}, {8, 1, "WRD", 2},   {-8, -1, "WCD", 2}, {9, 1, "DRD", 1},
    {-9, -1, "DCD", 1}, {10, 1, "DBD", 8},  {11, 1, "PDD", 2},  {12, -1, "ZZD", 3},
    {13, 1, "CXD", 1},
};

// Reads the message from the handle, which describes the latest failed call, so it must run before
// another call on the same connection.
[[noreturn]] void fail(sqlite3 *h) {
    throw db::DbError(QString::fromUtf8(sqlite3_errmsg(h)), sqlite3_errcode(h));
}

// A prepared insert with positional values, run once per row.
class Insert {
public:
    // Preparing needs the tables to exist already, so the schema has to be in place before an
    // Insert is made. The connection must outlive it, as the destructor hands the statement back.
    Insert(db::Connection &c, const char *sql) : h(c.handle()), conn(c) {
        stmt = c.prepare(QString::fromUtf8(sql));
    }
    ~Insert() { conn.release(stmt); }
    Insert &text(const QString &v) {
        const QByteArray b = v.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because b is gone when
        // this returns. A null QString is bound as empty text, not as NULL.
        check(sqlite3_bind_text(stmt, ++col, b.constData(), int(b.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Insert &num(double v) {
        check(sqlite3_bind_double(stmt, ++col, v));
        return *this;
    }
    Insert &integer(qint64 v) {
        check(sqlite3_bind_int64(stmt, ++col, v));
        return *this;
    }
    // Resetting makes the statement ready for the next row but keeps the old bindings, so a chain
    // that leaves out a value at the end would silently repeat the one from the row before.
    // Setting col back to 0 makes the next chain start at the first placeholder.
    void run() {
        if (sqlite3_step(stmt) != SQLITE_DONE)
            fail(h);
        sqlite3_reset(stmt);
        col = 0;
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK)
            fail(h);
    }
    sqlite3 *h;
    db::Connection &conn;
    sqlite3_stmt *stmt = nullptr;
    // Number of the placeholder bound last. SQLite counts them from 1, hence the increment before
    // each use; the order of calls in a chain must match the order of the question marks.
    int col = 0;
};

// Kept in memory after the insert, because document lines copy these texts and derive their prices
// from the price here.
struct Goods {
    QString code, name, type, spec, unit, barcode;
    double price;
};

class Generator {
public:
    // The seed is fixed, so the same line count gives the same data with the same standard
    // library. Another library may differ, since the distributions are left to the implementation.
    Generator(db::Connection &c, int lines) : conn(c), lineTarget(lines), rng(20260101u) {}

    // One transaction spares a disk sync per row, and the commit is reached only if every step
    // succeeded. masterData() has to come first because it fills the goods that the other steps
    // pick from.
    void run() {
        db::Transaction t(conn);
        masterData();
        openingStock();
        documents();
        fundDocuments();
        t.commit();
    }

private:
    // Both ends are included. The distribution is made anew for each call, so the engine is the
    // only state that carries over.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    double real(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    }
    QString depot(int i) const { return QString::fromUtf8(depotNames[i]); }
    // Documents store this name rather than the partner's code, so masterData() and documents()
    // have to form it the same way.
    QString supplier(int i) const { return QStringLiteral("供应商%1").arg(i, 3, 10, QChar('0')); }
    QString client(int i) const { return QStringLiteral("客户%1").arg(i, 4, 10, QChar('0')); }

    void masterData() {
        // A subcategory's code is its parent's three digits plus three of its own: 001 is the
        // first top category and 001002 its second child. F_likecode holds the full path, two
        // backslashes before the top name and one before the sub name.
        Insert tree(conn, "INSERT INTO t_treecode (F_code, F_name, F_likecode, F_flag) "
                          "VALUES (?, ?, ?, 'goodtype')");
        QStringList paths;
        for (int i = 0; i < int(std::size(topCategories)); ++i) {
            const QString top = QString::fromUtf8(topCategories[i]);
            const QString code = QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0'));
            tree.text(code).text(top).text("\\\\" + top).run();
            for (int j = 0; j < int(std::size(subCategories)); ++j) {
                const QString sub = QString::fromUtf8(subCategories[j]);
                const QString path = "\\\\" + top + "\\" + sub;
                tree.text(code + QStringLiteral("%1").arg(j + 1, 3, 10, QChar('0')))
                    .text(sub)
                    .text(path)
                    .run();
                // Only the second level is collected, so goods never sit directly in a top
                // category.
                paths << path;
            }
        }
        Insert goodsRow(conn, "INSERT INTO t_goods (F_Code, F_Name, F_Type, F_Spec, F_Unit, "
                              "F_Barcode, F_EnterPrice, F_SalePrice, F_BegAmount, F_DeptUp, "
                              "F_DeptDown, F_Depot, F_Flag, F_Address, F_RQ1, F_RQ2, F_RQ3) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, '本地', ?, ?, ?)");
        for (int i = 1; i <= goodsCount; ++i) {
            Goods g;
            g.code = QStringLiteral("%1").arg(i, 6, 10, QChar('0'));
            g.name = QStringLiteral("货品%1").arg(g.code);
            // Deals the goods round the 20 paths in turn: goods 1 gets paths[1], goods 19 the last
            // and goods 20 paths[0].
            g.type = paths[i % paths.size()];
            g.spec = QStringLiteral("%1x%2mm").arg(uniform(1, 99)).arg(uniform(1, 999));
            g.unit = QString::fromUtf8(units[i % std::size(units)]);
            g.barcode = QStringLiteral("69%1").arg(i, 11, 10, QChar('0'));
            // Rounded to two decimals once here, so the price in the table and the one used for
            // document lines are the same.
            g.price = std::round(real(1, 500) * 100) / 100;
            // The sale price is 30 % above the purchase price, rounded to two decimals: 10.50
            // gives round(1365) / 100 = 13.65. Only goods whose number divides by 7 get the limits
            // 500 and 20; the others have 0 in both columns.
            goodsRow.text(g.code)
                .text(g.name)
                .text(g.type)
                .text(g.spec)
                .text(g.unit)
                .text(g.barcode)
                .num(g.price)
                .num(std::round(g.price * 130) / 100)
                .num(i % 7 == 0 ? 500 : 0)
                .num(i % 7 == 0 ? 20 : 0)
                .text(depot(i % depotCount))
                .text(floorDate)
                .text(floorDate)
                .text(floorDate)
                .run();
            // The vector does not grow after this loop, which is what lets lines and remembered
            // orders hold plain pointers to its elements.
            goods.push_back(g);
        }
        Insert depotRow(conn, "INSERT INTO T_depot (F_code, F_name, F_empName, F_flag) "
                              "VALUES (?, ?, ?, 0)");
        for (int i = 0; i < depotCount; ++i)
            depotRow.text(QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0')))
                .text(depot(i))
                .text(QString::fromUtf8(employeeNames[i % std::size(employeeNames)]))
                .run();
        // The last value tells the two sides apart: 0 for suppliers, 1 for clients.
        Insert partner(conn, "INSERT INTO t_client (F_Code, F_Name, F_Type, F_BegPrice, "
                             "F_KPprice, F_useFlag, F_operFlag) VALUES (?, ?, '', 0, 0, 0, ?)");
        for (int i = 1; i <= supplierCount; ++i)
            partner.text(QStringLiteral("S%1").arg(i, 3, 10, QChar('0')))
                .text(supplier(i))
                .integer(0)
                .run();
        for (int i = 1; i <= clientCount; ++i)
            partner.text(QStringLiteral("C%1").arg(i, 4, 10, QChar('0')))
                .text(client(i))
                .integer(1)
                .run();
        Insert account(conn, "INSERT INTO t_Account (F_Code, F_Name, F_BegPrice, F_Flag) "
                             "VALUES (?, ?, ?, ?)");
        for (int i = 0; i < int(std::size(accounts)); ++i)
            account.text(QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0')))
                .text(QString::fromUtf8(accounts[i].name))
                .num(accounts[i].opening)
                .integer(i < activeAccounts ? 0 : 1)
                .run();
        Insert employee(conn, "INSERT INTO t_employee (F_Code, F_Name, F_Flag) VALUES (?, ?, 0)");
        for (int i = 0; i < int(std::size(employeeNames)); ++i)
            employee.text(QStringLiteral("%1").arg(i + 1, 3, 10, QChar('0')))
                .text(QString::fromUtf8(employeeNames[i]))
                .run();
    }

    // Puts each goods into one to three neighbouring depots. From first = 5 with n = 3 the depots
    // are 5, 0 and 1; as n is below the number of depots, no depot comes twice for the same goods.
    void openingStock() {
        Insert row(conn, "INSERT INTO t_begDept (F_Depot, F_GoodCode, F_Amount, F_Price, "
                         "F_totalPrice) VALUES (?, ?, ?, ?, ?)");
        for (const Goods &g : goods) {
            const int first = uniform(0, depotCount - 1);
            const int n = uniform(1, 3);
            for (int k = 0; k < n; ++k) {
                const double qty = uniform(10, 500);
                row.text(depot((first + k) % depotCount))
                    .text(g.code)
                    .num(qty)
                    .num(g.price)
                    .num(qty * g.price)
                    .run();
            }
        }
    }

    // Draws r from 1 to the total weight and subtracts the weights in turn until it is used up.
    // With r = 20 the first kind is taken; with r = 21 the first leaves 1 and the second, weight
    // 2, takes it.
    const Kind &pickKind() {
        static const int total = [] {
            int s = 0;
            for (const Kind &k : kinds)
                s += k.weight;
            return s;
        }();
        int r = uniform(1, total);
        for (const Kind &k : kinds) {
            r -= k.weight;
            if (r <= 0)
                return k;
        }
        // Not reached while r stays within the total, as the loop has then subtracted everything;
        // the function still has to return something.
        return kinds[0];
    }

    QString nextNumber(const Kind &k, const QString &day) { return nextNumber(k.prefix, day); }
    // Numbers run per prefix and day, for example CGD20220103001. A new key starts at 0, so the
    // first number is 001; three digits are a minimum, and the thousandth document of a day simply
    // gets four. Kind 12 and account transfers share the prefix ZZD, so transfers carry on from
    // the stock documents of that day.
    QString nextNumber(const char *prefix, const QString &day) {
        const QString key = QString::fromLatin1(prefix) + day;
        return key + QStringLiteral("%1").arg(++counters[key], 3, 10, QChar('0'));
    }

    // total and cost are for the whole quantity, not per unit. role is 1 for the product line of
    // kinds 12 and 13 and 0 otherwise, and is stored as F_flag.
    struct Line {
        const Goods *g;
        double qty, price, total, cost;
        int role;
    };

    // Movement is skewed as in a real business: the first 1 % of the goods are on 30 times as
    // many lines as the median goods, the next 9 % on 3 times as many.
    const Goods &pickGoods() {
        // The weights add up to 30 * 30 + 270 * 3 + 2700 = 4410, so the first 30 goods take about
        // a fifth of the lines. The drawn index goes straight into goods, which must therefore
        // hold goodsCount entries.
        static std::discrete_distribution<int> weights = [] {
            std::vector<double> w(goodsCount, 1.0);
            for (int i = 0; i < goodsCount / 10; ++i)
                w[std::size_t(i)] = i < goodsCount / 100 ? 30.0 : 3.0;
            return std::discrete_distribution<int>(w.begin(), w.end());
        }();
        return goods[std::size_t(weights(rng))];
    }

    // qtySign is -1 only for shortages found in stocktaking; every other caller passes 1.
    Line line(int role, double qtySign, bool atCost) {
        const Goods &g = pickGoods();
        const double qty = qtySign * uniform(1, 50);
        return lineOf(g, role, qty, atCost);
    }

    Line lineOf(const Goods &g, int role, double qty, bool atCost) {
        // The cost varies by up to 10 % around the goods' price. It is not rounded itself, so even
        // a line priced at cost can have a total that differs from its cost: 50 pieces at 10.004
        // give a price of 10.00, a total of 500.00 and a cost of 500.20.
        const double unitCost = g.price * real(0.9, 1.1);
        const double price = std::round((atCost ? unitCost : g.price * real(1.1, 1.5)) * 100) / 100;
        return {&g,
                qty,
                price,
                std::round(qty * price * 100) / 100,
                std::round(qty * unitCost * 100) / 100,
                role};
    }

    // The goods columns every line copies: code, name, category, spec and unit.
    static Insert &copyGoods(Insert &row, const Goods &g) {
        // Binds five placeholders in a row, so the caller binds the document code before it and
        // the amounts after it, as both line statements list them.
        return row.text(g.code).text(g.name).text(g.type).text(g.spec).text(g.unit);
    }

    // A document that later documents complete by naming it in F_JHcode: an order, an
    // outsourced issue or a receipt of client materials.
    struct Due {
        QString code, partner;
        // The goods and the quantity due for each line; the completing document works out new
        // prices.
        std::vector<std::pair<const Goods *, double>> lines;
    };
    // The last few of a kind, any of which a later document may name.
    struct DuePool {
        std::vector<Due> recent;
        // Counts replacements once the pool is full; its remainder is the slot to overwrite next.
        std::size_t next = 0;
    };

    const Due &remember(DuePool &pool, const QString &code, const QString &partner,
                        const std::vector<Line> &lines) {
        Due due{code, partner, {}};
        for (const Line &l : lines)
            due.lines.emplace_back(l.g, l.qty);
        // Up to 40 entries are appended, then the oldest is overwritten: the 41st goes to slot 0,
        // the 42nd to slot 1. The returned reference holds only until the pool is next changed,
        // because appending may move the entries and a slot is reused.
        if (pool.recent.size() < 40) {
            pool.recent.push_back(std::move(due));
            return pool.recent.back();
        }
        Due &slot = pool.recent[pool.next++ % pool.recent.size()];
        slot = std::move(due);
        return slot;
    }

    const Due *pick(DuePool &pool) {
        // An empty pool gives null without a draw, and the document is then made up freely.
        return pool.recent.empty()
                   ? nullptr
                   : &pool.recent[std::size_t(uniform(0, int(pool.recent.size()) - 1))];
    }

    // What a completing line takes of the due quantity: mostly all of it, now and then part of
    // it or more; a return gives back a little.
    double completed(int flag, double due) {
        // A return gives back a quarter, but at least 1: 10 due gives round(2.5) = 3, and 1 due
        // gives 1 rather than 0.
        if (flag == -1 || flag == 2)
            return std::max(1.0, std::round(due / 4));
        const int r = uniform(0, 9);
        // Seven in ten take the due quantity exactly, two take half of it and one takes 1 to 5
        // more, so the reports meet finished, open and overfilled lines.
        return r < 7 ? due : r < 9 ? std::max(1.0, std::round(due / 2)) : due + uniform(1, 5);
    }

    // The due document a stock document of the kind completes, or none. Four receipts and
    // deliveries in ten come from an order written the same day (and one order in twenty is
    // never fulfilled); half of the returns and most processing receipts and deliveries name a
    // recent one.
    const Due *dueFor(int flag, const QString &day, const QString &depotName,
                      const QString &partner, int n) {
        switch (flag) {
        case 1:
        case -2: {
            DuePool &pool = flag == 1 ? purchaseOrders : salesOrders;
            // This extra order is named by no receipt or delivery, but it does enter the pool, so
            // a later return may pick it.
            if (uniform(0, 19) == 0)
                order(pool, flag, day, depotName, partner, n);
            if (uniform(0, 9) >= 4)
                return nullptr;
            // The order is written at this moment, before the document that names it, and with the
            // same number of lines, so the caller can complete all of them.
            return &order(pool, flag, day, depotName, partner, n);
        }
        case -1:
            return uniform(0, 1) ? pick(purchaseOrders) : nullptr;
        case 2:
            return uniform(0, 1) ? pick(salesOrders) : nullptr;
        // These pools are filled by documents() as it writes processing documents, so early in the
        // history there may be nothing to pick and null comes back.
        case 8:
            return uniform(0, 9) < 8 ? pick(outsourced) : nullptr;
        case -9:
            return uniform(0, 9) < 8 ? pick(forClients) : nullptr;
        default:
            return nullptr;
        }
    }

    // A purchase (1) or sales (-2) order of n lines, kept in the pool.
    const Due &order(DuePool &pool, int flag, const QString &day, const QString &depotName,
                     const QString &partner, int n) {
        const QString code = nextNumber(flag == 1 ? "CDD" : "XDD", QString(day).remove('-'));
        std::vector<Line> lines;
        double qtySum = 0, totalSum = 0;
        for (int i = 0; i < n; ++i) {
            // The reference taken below is good for this round only, as the next push_back may
            // move the lines.
            lines.push_back(line(0, 1, flag == 1));
            const Line &l = lines.back();
            qtySum += l.qty;
            totalSum += l.total;
            copyGoods(orderLine.text(code), *l.g)
                .num(l.qty)
                .num(l.price)
                .num(uniform(0, 9) == 0 ? 0.9 : 1)
                .num(l.total)
                .run();
        }
        // Four in five orders are audited; the flag changes nothing else in the order's row.
        const bool audited = uniform(0, 9) < 8;
        orderHeader.text(code)
            .integer(flag)
            .integer(flag == 1 ? 1 : -1)
            .text(day)
            .text(day)
            .text(depotName)
            .text(partner)
            .text(QString::fromUtf8(employeeNames[uniform(0, 5)]))
            .num(std::round(totalSum * 100) / 100)
            .num(qtySum)
            .integer(audited ? 1 : 0)
            .text(day)
            .run();
        return remember(pool, code, partner, lines);
    }

    void documents() {
        Insert header(conn, "INSERT INTO DepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, "
                            "F_Depot, F_Client, F_EmpName, F_OldCode, F_Mem, F_TotalPrice, "
                            "F_Amount, F_Maker, F_Auditer, F_AudDate, F_CheckFlag, F_MBcode, "
                            "F_JHdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, '管理员', "
                            "?, ?, ?, '', ?)");
        Insert lineRow(conn, "INSERT INTO depotD (F_Code, F_GoodCode, F_GoodName, F_Type, F_Spec, "
                             "F_Address, F_Unit, F_Amount, F_Price, F_Rate, F_TotalPrice, "
                             "F_CBprice, F_flag, F_JHcode, F_CurAmount, F_SJamount, F_TMcode, "
                             "F_Mem, F_RQ1, F_RQ2, F_RQ3) VALUES (?, ?, ?, ?, ?, '本地', ?, ?, ?, "
                             "1, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?)");
        // Each document's day is written * days / lineTarget, which stays below days because
        // written is below the target: halfway through, it is day 730, 2024-01-01. The product is
        // taken in 64 bits, since an int would overflow at about 1.47 million lines.
        const int days = firstDay.daysTo(firstDay.addYears(yearsOfDocuments));
        int written = 0;
        std::vector<Line> lines;
        // Ends exactly at the target, as each document is capped at the lines still missing and
        // has at least one. A target of 0 writes no stock documents and never gets to the
        // division.
        while (written < lineTarget) {
            const Kind &k = pickKind();
            // Documents come in date order, as they are entered, so F_ID grows with the date.
            const QString day = firstDay.addDays(qint64(written) * days / lineTarget)
                                    .toString(QStringLiteral("yyyy-MM-dd"));
            const QString code = nextNumber(k, QString(day).remove('-'));
            QString depotName = depot(uniform(0, depotCount - 1));
            QString other;
            QString source; // the order or processing document the lines complete
            lines.clear();
            const int n = std::min(uniform(1, 9), lineTarget - written);
            if (k.flag == 12 || k.flag == 13) {
                // Materials come from F_Client, the product goes to F_Depot (or the reverse).
                depotName = depot(4);
                other = depot(5);
                // The product is the first line and the only one with role 1; with n = 1 the
                // document has no material lines.
                lines.push_back(line(1, 1, true));
                for (int i = 1; i < n; ++i)
                    lines.push_back(line(0, 1, true));
            } else if (k.flag == 10) {
                const int from = uniform(0, depotCount - 1);
                other = depot(from);
                // Adding 1 to 5 before the remainder keeps the target different from the source:
                // from = 4 plus 3 gives depot 1. The source is stored in F_Client.
                depotName = depot((from + uniform(1, depotCount - 1)) % depotCount);
                for (int i = 0; i < n; ++i)
                    lines.push_back(line(0, 1, true));
            } else if (k.flag == 11) {
                other = QString();
                // Each line is a surplus or a shortage with equal chance; the sign is on the
                // quantity here, unlike in the other kinds.
                for (int i = 0; i < n; ++i)
                    lines.push_back(line(0, uniform(0, 1) ? 1 : -1, true));
            } else {
                // What belongs to neither side, that is 3, -3, 4, 5 and -5, has the production
                // department as its partner.
                const bool purchaseSide =
                    k.flag == 1 || k.flag == -1 || k.flag == 8 || k.flag == -8;
                const bool salesSide = k.flag == 2 || k.flag == -2 || k.flag == 9 || k.flag == -9;
                other = purchaseSide ? supplier(uniform(1, supplierCount))
                        : salesSide  ? client(uniform(1, clientCount))
                                     : QStringLiteral("生产部");
                // Kind 2 takes back sales, so it is priced like a sale although its flag is
                // positive.
                const bool atCost = k.flag > 0 && k.flag != 2;
                // The partner is taken over from the due document so that both name the same one;
                // a picked document will usually have another than the one just drawn.
                if (const Due *due = dueFor(k.flag, day, depotName, other, n)) {
                    source = due->code;
                    other = due->partner;
                    // Takes the due lines from the front up to n. If the due document has 3 lines
                    // and n is 5, this document has 3 as well.
                    for (const auto &[g, qty] : due->lines)
                        if (int(lines.size()) < n)
                            lines.push_back(lineOf(*g, 0, completed(k.flag, qty), atCost));
                } else {
                    for (int i = 0; i < n; ++i)
                        lines.push_back(line(0, 1, atCost));
                }
            }
            // The header's sums come from the lines, so the lines are written first. The total is
            // rounded again below to drop the error of adding doubles.
            double qtySum = 0, totalSum = 0;
            for (const Line &l : lines) {
                qtySum += l.qty;
                totalSum += l.total;
                // Only stocktaking has a book quantity. With 40 in the books and a difference of
                // -15, F_CurAmount is 40 and F_SJamount 25; for other kinds they are 0 and the
                // line's quantity.
                const double book = k.flag == 11 ? uniform(0, 100) : 0;
                copyGoods(lineRow.text(code), *l.g)
                    .num(l.qty)
                    .num(l.price)
                    .num(l.total)
                    .num(l.cost)
                    .integer(l.role)
                    .text(source)
                    .num(book)
                    .num(book + l.qty)
                    .text(l.g->barcode)
                    .text(floorDate)
                    .text(floorDate)
                    .text(floorDate)
                    .run();
            }
            const bool audited = uniform(0, 9) < 8;
            header.text(code)
                .integer(k.flag)
                .integer(k.sign)
                .text(day)
                .text(day)
                .text(depotName)
                .text(other)
                .text(QString::fromUtf8(employeeNames[uniform(0, 5)]))
                .num(std::round(totalSum * 100) / 100)
                .num(qtySum)
                .text(audited ? QStringLiteral("管理员") : QString())
                .text(audited ? day : floorDate)
                .integer(audited ? 1 : 0)
                .text(floorDate)
                .run();
            // Counts the lines really written, which can be fewer than n when a due document was
            // completed.
            written += int(lines.size());
            // Processing documents stay open for the receipts or deliveries that complete them.
            if (k.flag == -8 || k.flag == 9)
                remember(k.flag == -8 ? outsourced : forClients, code, other, lines);
            // Close to half of the purchases and sales are settled by a payment or receipt of
            // their own, most of them on the same day.
            if ((k.flag == 1 || k.flag == -2) && uniform(0, 99) < 45)
                settle(k.flag == 1, code, day, other, std::round(totalSum * 100) / 100);
            // About a third of them are invoiced, from a stream of their own so that the rest
            // of the data stays as earlier versions made it.
            if ((k.flag == 1 || k.flag == -2) && invoiceDraw(invoiceRng) < 35)
                invoice(k.flag == 1, code, day, other, std::round(totalSum * 100) / 100);
        }
    }

    QString account() {
        // Now and then a document names the disabled account, as old data does.
        return QString::fromUtf8(
            accounts[uniform(0, 99) == 0 ? activeAccounts : uniform(0, activeAccounts - 1)].name);
    }

    // A money header; F_Date is the audit day of an audited one.
    void money(const QString &code, int flag, int sign, const QString &day, const QString &client,
               const QString &toAccount, const QString &fromAccount, const QString &payType,
               double total, double moved) {
        // An unaudited money document has an empty F_Date, whereas stock documents and orders
        // carry their day in F_Date either way.
        const bool audited = uniform(0, 9) < 8;
        cashHeader.text(code)
            .integer(flag)
            .integer(sign)
            .text(day)
            .text(audited ? day : QString())
            .text(client)
            .text(toAccount)
            .text(fromAccount)
            .text(QString::fromUtf8(payModes[uniform(0, int(std::size(payModes)) - 1)]))
            .text(payType)
            .num(total)
            .num(moved)
            .text(QString::fromUtf8(employeeNames[uniform(0, 5)]))
            .text(QStringLiteral("PZ%1").arg(uniform(1, 99999)))
            .text(audited ? QStringLiteral("管理员") : QString())
            .integer(audited ? 1 : 0)
            .run();
    }

    // A supplier payment or customer receipt of a purchase or sale: one line naming the
    // document; the money moved is now and then short of what it settles (a discount).
    void settle(bool purchase, const QString &document, const QString &day, const QString &partner,
                double total) {
        const QString code = nextNumber(purchase ? "FKD" : "SKD", QString(day).remove('-'));
        // One in ten moves 97 % of the total: 200 gives round(19400) / 100 = 194. The header's
        // F_TotalPrice and the line keep the full 200, so the document counts as settled in full.
        const double moved = uniform(0, 9) == 0 ? std::round(total * 97) / 100 : total;
        money(code, purchase ? -1 : 1, purchase ? -1 : 1, day, partner, account(), QString(),
              QString(), total, moved);
        cashLine.text(code).text(document).num(total).run();
    }

    // Transfers between accounts, other income and expense, and a few advances, every day.
    void fundDocuments() {
        // Fund documents depend on the days alone, so their number does not grow with the line
        // target.
        const int days = firstDay.daysTo(firstDay.addYears(yearsOfDocuments));
        for (int i = 0; i < days; ++i) {
            const QString day = firstDay.addDays(i).toString(QStringLiteral("yyyy-MM-dd"));
            const QString number = QString(day).remove('-');
            // The count is drawn once and run down; drawing it in the condition would draw again
            // on every round. The other loop of this kind works the same way.
            for (int n = uniform(0, 2); n > 0; --n) {
                const double amount = uniform(1, 500) * 100;
                const QString to = account();
                QString from = account();
                if (from == to)
                    from = QString::fromUtf8(accounts[0].name);
                money(nextNumber("ZZD", number), 2, 1, day, QString(), to, from, QString(), amount,
                      amount);
            }
            if (uniform(0, 2) == 0) {
                const double amount = std::round(real(10, 5000) * 100) / 100;
                money(nextNumber("SRD", number), 3, 1, day, QString(), account(), QString(),
                      QString::fromUtf8(incomeTypes[uniform(0, 2)]), amount, amount);
            }
            for (int n = uniform(1, 3); n > 0; --n) {
                const double amount = std::round(real(10, 8000) * 100) / 100;
                money(nextNumber("ZCD", number), -4, -1, day, QString(), account(), QString(),
                      QString::fromUtf8(expenseTypes[uniform(0, 4)]), amount, amount);
            }
            // About one day in twenty has an advance, from a client (8) or to a supplier (-8),
            // with no line naming a document.
            if (uniform(0, 19) == 0) {
                const bool receipt = uniform(0, 1) == 0;
                const double amount = uniform(10, 200) * 100;
                money(nextNumber(receipt ? "YSD" : "YFD", number), receipt ? 8 : -8,
                      receipt ? 1 : -1, day,
                      receipt ? client(uniform(1, clientCount))
                              : supplier(uniform(1, supplierCount)),
                      account(), QString(), QString(), amount, amount);
            }
        }
    }

    // A purchase or sales invoice of one document: one line naming it, for its whole value.
    void invoice(bool purchase, const QString &document, const QString &day,
                 const QString &partner, double total) {
        const QString code = nextNumber(purchase ? "CKP" : "XKP", QString(day).remove('-'));
        // Every draw in this function has to use invoiceRng; one call to uniform() would shift all
        // the stock documents that follow.
        const bool audited = invoiceDraw(invoiceRng) < 80;
        // The document is named in F_CGDmem of the header and in F_CGDcode of the line, while the
        // header's own F_CGDcode stays empty.
        invoiceHeader.text(code)
            .integer(purchase ? -1 : 1)
            .text(day)
            .text(day)
            .text(partner)
            .text(QString::fromUtf8(invoiceTypes[invoiceDraw(invoiceRng) % 2]))
            .text(QStringLiteral("FP%1").arg(invoiceDraw(invoiceRng)))
            .text(partner)
            .num(total)
            .num(total)
            .text(document)
            .text(QString::fromUtf8(employeeNames[invoiceDraw(invoiceRng) % 6]))
            .integer(audited ? 1 : 0)
            .text(audited ? QStringLiteral("管理员") : QString())
            .run();
        invoiceLine.text(code).text(document).num(total).run();
    }

    // Has to be declared before the Insert members: members are initialised in declaration order,
    // and those prepare their statements on this connection.
    db::Connection &conn;
    std::mt19937 invoiceRng{20261217u};
    std::uniform_int_distribution<int> invoiceDraw{0, 99};
    Insert invoiceHeader{conn, "INSERT INTO KPdepotM (F_code, F_flag, F_MakeDate, F_date, "
                               "F_cltName, F_KPtype, F_KPcode, F_KPname, F_totalprice, F_KPprice, "
                               "F_CGDcode, F_CGDmem, F_memo1, F_KPemp, F_checkFlag, F_Auditer, "
                               "F_maker) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, '', ?, ?, ?, "
                               "'管理员')"};
    Insert invoiceLine{conn,
                       "INSERT INTO KPdepotD (F_code, F_CGDcode, F_totalprice) VALUES (?, ?, ?)"};
    Insert cashHeader{conn, "INSERT INTO cashPayM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, "
                            "F_Client, F_Account, F_OutAccount, F_PayMode, F_PayType, "
                            "F_TotalPrice, F_SKprice, F_EmpName, F_OldCode, F_Maker, F_Auditer, "
                            "F_CheckFlag, F_Mem) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                            "'管理员', ?, ?, '')"};
    Insert orderHeader{conn,
                       "INSERT INTO ddDepotM (F_Code, F_Flag, F_OperFlag, F_MakeDate, F_Date, "
                       "F_Depot, F_Client, F_EmpName, F_OldCode, F_Mem, F_TotalPrice, F_Amount, "
                       "F_Maker, F_CheckFlag, F_JHdate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', "
                       "?, ?, '管理员', ?, ?)"};
    Insert orderLine{conn, "INSERT INTO ddDepotD (F_Code, F_GoodCode, F_GoodName, F_Type, "
                           "F_Spec, F_Address, F_Unit, F_Amount, F_Price, F_Rate, F_TotalPrice, "
                           "F_RQ1, F_RQ2, F_RQ3) VALUES (?, ?, ?, ?, ?, '本地', ?, ?, ?, ?, ?, "
                           "'1900-08-14', '1900-08-14', '1900-08-14')"};
    DuePool purchaseOrders, salesOrders, outsourced, forClients;
    Insert cashLine{conn,
                    "INSERT INTO cashPayD (F_Code, F_CGDCode, F_TotalPrice) VALUES (?, ?, ?)"};
    int lineTarget;
    std::mt19937 rng;
    std::vector<Goods> goods;
    std::map<QString, int> counters;
};

QString sqlFolder() {
    return QStringLiteral(DEPOT_SOURCE_DIR) + "/db";
}

// A digest of the schema and seed files and of the generator version.
QString sourceDigest() {
    QCryptographicHash h(QCryptographicHash::Sha1);
    h.addData(QByteArray::number(generatorVersion));
    QStringList files{sqlFolder() + "/schema.sql"};
    const QDir seed(sqlFolder() + "/seed");
    // Sorted by name, so the digest does not depend on the order in which the file system lists
    // the files.
    for (const QString &name : seed.entryList({"*.sql"}, QDir::Files, QDir::Name))
        files << seed.filePath(name);
    for (const QString &path : files) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    // Twelve hex digits keep the folder name short. A changed schema or seed file leads to a new
    // folder, and the old one stays on disk.
    return QString::fromLatin1(h.result().toHex().left(12));
}

QString cacheRoot() {
    const QByteArray env = qgetenv("DEPOT_BENCH_DATA");
    // The environment variable wins; otherwise the data goes to bench-data beside the executable's
    // own folder, so <build>/bench/x uses <build>/bench-data. Asking /proc/self/exe makes this
    // independent of the working directory, on Linux.
    if (!env.isEmpty())
        return QString::fromUtf8(env);
    // The executable lives in <build>/bench/.
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe");
    return QString::fromStdString((exe.parent_path().parent_path() / "bench-data").string());
}

} // namespace

void makeOnce(const QString &file, const std::function<void(const QString &building)> &make) {
    // The usual case, answered without the lock. This is sound because the file gets its final
    // name only when it is complete.
    if (QFileInfo::exists(file))
        return;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QLockFile lock(file + ".lock");
    // Held for as long as the making takes; only a maker that died leaves it behind.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw db::DbError(QStringLiteral("cannot lock %1").arg(file));
    // Looked up again because another process may have made the file while this one waited for the
    // lock.
    if (QFileInfo::exists(file))
        return;
    const QString building = file + ".making";
    QFile::remove(building); // what a maker that died left
    make(building);
    // Both names are in the same folder, so the rename does not copy and no half-written file
    // shows under the final name. If make throws, this is not reached and the next attempt starts
    // by removing the leftovers.
    if (!QFile::rename(building, file))
        throw db::DbError(QStringLiteral("cannot create %1").arg(file));
}

QString generatedDatabaseFolder(int lines) {
    const QString folder =
        QStringLiteral("%1/lines%2-%3").arg(cacheRoot()).arg(lines).arg(sourceDigest());
    // The Generator is a temporary and gives its statements back before the connection goes, and
    // the connection goes before makeOnce renames the file.
    makeOnce(folder + "/depot.db", [lines](const QString &building) {
        std::fprintf(stderr, "generating %d lines into %s ...\n", lines, qPrintable(building));
        db::buildDatabase(sqlFolder(), building, db::defaultPassword(), true);
        db::Connection c;
        c.open(building, db::defaultPassword());
        // No ANALYZE: a shipped database has no statistics either, so the plans measured are
        // the plans the program gets.
        Generator(c, lines).run();
    });
    return folder;
}

} // namespace bench
