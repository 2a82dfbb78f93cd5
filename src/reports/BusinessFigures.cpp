#include "reports/BusinessFigures.h"

#include "platform/db/EngineRules.h"
#include "platform/db/Statement.h"
#include "reports/ReportConditions.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace business {

namespace {

FigureRow row(const char *section, Source source, int kind, const char *count,
              const char *quantity, const char *amount, const char *countCaption,
              const char *quantityCaption, const char *amountCaption) {
    FigureRow r;
    r.section = QString::fromUtf8(section);
    r.source = source;
    r.kind = kind;
    r.count = QString::fromLatin1(count);
    r.quantity = QString::fromLatin1(quantity);
    r.amount = QString::fromLatin1(amount);
    r.countCaption = QString::fromUtf8(countCaption);
    r.quantityCaption = QString::fromUtf8(quantityCaption);
    r.amountCaption = QString::fromUtf8(amountCaption);
    return r;
}

FigureRow money(const char *section, Source source, int kind, const char *count,
                const char *amount, const char *countCaption, const char *amountCaption) {
    return row(section, source, kind, count, "", amount, countCaption, "", amountCaption);
}

// A total: one figure, the signed sum of the terms ("+rceCG12 -rceCG13 …").
FigureRow total(const char *section, const char *name, const char *caption, const char *terms) {
    FigureRow r = row(section, Source::Total, 0, "", "", name, "", "", caption);
    for (const QString &t : QString::fromLatin1(terms).split(' ', Qt::SkipEmptyParts))
        r.terms.emplace_back(t.startsWith('-') ? -1 : 1, t.mid(1));
    return r;
}

const char *const Purchase = "采购业务统计", *const Sales = "销售业务统计",
                  *const Depot = "仓库出入库统计", *const Cash = "收款付款统计",
                  *const OtherMoney = "其他收入支出统计", *const Finance = "财务合计";

std::vector<FigureRow> makeRows() {
    using S = Source;
    return {
        row(Purchase, S::Order, 1, "rceCG1", "rceCG11", "ceCG1", "订单数量：", "订货数量：",
            "订货金额："),
        row(Purchase, S::Stock, 1, "rceCG2", "rceCG12", "ceCG2", "入库单数：", "入库数量：",
            "入库金额："),
        row(Purchase, S::Stock, -1, "rceCG3", "rceCG13", "ceCG3", "退货单数：", "退货数量：",
            "退货金额："),
        row(Purchase, S::Stock, -8, "rceCG4", "rceCG14", "ceCG4", "委托出库：", "出库数量：",
            "出库金额："),
        row(Purchase, S::Stock, 8, "rceCG5", "rceCG15", "ceCG5", "委托入库：", "入库数量：",
            "入库金额："),
        total(Purchase, "rceCGhj", "合计数量：", "+rceCG12 -rceCG13 -rceCG14 +rceCG15"),
        total(Purchase, "ceCGhj", "合计金额：", "+ceCG2 -ceCG3 -ceCG4 +ceCG5"),
        row(Sales, S::Order, -2, "rceXS1", "rceXS11", "ceXS1", "订单数量：", "订货数量：",
            "订货金额："),
        row(Sales, S::Stock, -2, "rceXS2", "rceXS12", "ceXS2", "出库单数：", "出库数量：",
            "出库金额："),
        row(Sales, S::Stock, 2, "rceXS3", "rceXS13", "ceXS3", "退货单数：", "退货数量：",
            "退货金额："),
        row(Sales, S::Stock, 9, "rceXS4", "rceXS14", "ceXS4", "代工入库：", "入库数量：",
            "入库金额："),
        row(Sales, S::Stock, -9, "rceXS5", "rceXS15", "ceXS5", "代工出库：", "出库数量：",
            "出库金额："),
        total(Sales, "rceXShj", "合计数量：", "+rceXS12 -rceXS13 -rceXS14 +rceXS15"),
        total(Sales, "ceXShj", "合计金额：", "+ceXS2 -ceXS3 -ceXS4 +ceXS5"),
        row(Depot, S::Stock, 3, "rceCK1", "rceCK11", "ceCK1", "生产入库：", "入库数量：",
            "入库金额："),
        row(Depot, S::Stock, -3, "rceCK2", "rceCK12", "ceCK2", "领用出库：", "出库数量：",
            "出库金额："),
        row(Depot, S::Stock, 4, "rceCK3", "rceCK13", "ceCK3", "领用退货：", "退货数量：",
            "退货金额："),
        row(Depot, S::Stock, -5, "rceCK4", "rceCK14", "ceCK4", "其他出库：", "出库数量：",
            "出库金额："),
        row(Depot, S::Stock, 5, "rceCK5", "rceCK15", "ceCK5", "其他入库：", "入库数量：",
            "入库金额："),
        row(Depot, S::Transfer, 10, "rceCK6", "rceCK16", "ceCK6", "库存调拨：", "调拨数量：",
            "调拨金额："),
        row(Depot, S::Stock, 11, "rceCK7", "rceCK17", "ceCK7", "库存盘点：", "盘点数量：",
            "盘点金额："),
        row(Depot, S::Assembly, 12, "rceCK8", "rceCK18", "ceCK8", "货品组装：", "组装数量：",
            "组装金额："),
        row(Depot, S::Assembly, 13, "rceCK9", "rceCK19", "ceCK9", "货品拆卸", "拆卸数量：",
            "拆卸金额："),
        // Transfers move stock between depots and are left out.
        total(Depot, "rceCKhj", "合计数量：",
              "+rceCK11 -rceCK12 +rceCK13 -rceCK14 +rceCK15 +rceCK17 -rceCK18 +rceCK19"),
        total(Depot, "ceCKhj", "合计金额：",
              "+ceCK1 -ceCK2 +ceCK3 -ceCK4 +ceCK5 +ceCK7 -ceCK8 +ceCK9"),
        money(Cash, S::Money, 1, "rceSK1", "ceSK1", "收款单数：", "收款金额："),
        money(Cash, S::Money, 8, "rceSK2", "ceSK2", "预收单数：", "预收金额："),
        money(Cash, S::Money, -1, "rceFK1", "ceFK1", "付款单数：", "付款金额："),
        money(Cash, S::Money, -8, "rceFK2", "ceFK2", "预付单数：", "预付金额："),
        total(Cash, "ceSKhj", "收款合计：", "+ceSK1 +ceSK2"),
        total(Cash, "ceFKhj", "付款合计：", "+ceFK1 +ceFK2"),
        total(Cash, "ceYEhj", "余    额：", "+ceSKhj -ceFKhj"),
        money(OtherMoney, S::Other, 3, "rceSR", "ceSR", "其他收入：", "收入金额："),
        money(OtherMoney, S::Other, -4, "rceZC", "ceZC", "其他支出：", "支出金额："),
        money(OtherMoney, S::Other, 2, "rceZZ", "ceZZ", "转帐单数：", "转帐金额："),
        total(OtherMoney, "ceQThj", "余    额：", "+ceSR -ceZC"),
        // The sales amount and cost of deliveries less returns (kind 0 amount, 1 cost).
        row(Finance, S::Sales, 0, "", "", "ceXS", "", "", "销售金额："),
        row(Finance, S::Sales, 1, "", "", "ceCB", "", "", "销售成本："),
        total(Finance, "ceQT", "其他收入：", "+ceQThj"),
        total(Finance, "ceLR", "销售毛利：", "+ceXS -ceCB +ceQT"),
    };
}

// Deliveries and returns: the kinds of the sales gross profit.
bool isSalesKind(int kind) {
    return kind == -2 || kind == 2;
}

// Per kind: count, quantity, amount (and for stock documents the sales sums and the product
// line's share).
struct KindSums {
    double count = 0, quantity = 0, amount = 0;
    double productQuantity = 0, productAmount = 0; // lines with F_flag 1
    double materialQuantity = 0, materialAmount = 0; // lines with F_flag other than 1
    double signedAmount = 0, signedCost = 0;         // times F_OperFlag
    double moved = 0;                                // money documents: F_SKprice
};

// Seeking one document's lines costs about as much as reading this many lines in order.
constexpr qint64 SeekShare = 16;

// The dashboard's conditions as SQL over the header "m".
class Reader {
public:
    // shortPeriod: the dates hold few of the file's documents.
    Reader(const Conditions &c, bool shortPeriod) : c_(c), shortPeriod_(shortPeriod) {}

    // D: the dates (every figure); E: the salesman; P: the header's depot.
    db::Condition where(bool salesman, bool depot) const {
        db::Condition t;
        const QString from = t.nextParam(c_.period.from), to = t.nextParam(c_.period.to);
        // Over a long period the dates are no index range: each source reads its kinds whole
        // from an index that holds the dates and what the figures need, instead of a date index
        // and the row of nearly every document.
        const QString date = shortPeriod_ ? "m.F_makedate" : "+m.F_makedate";
        t.add("and (" + date + " >= " + from + " and " + date + " <= " + to + ") ");
        if (salesman)
            t.addValue("m.F_empName", db::Match::Prefix, c_.salesman);
        if (depot)
            t.addValue("m.F_depot", db::Match::Prefix, c_.depot);
        return t;
    }

private:
    const Conditions &c_;
    bool shortPeriod_;
};

// Whether the period holds fewer than a SeekShare-th of the stock documents, counted from the
// date index no further than that.
bool isShortPeriod(const Conditions &c, db::Connection &conn) {
    const qint64 enough =
        db::scalar("select max(rowid) from DepotM", {}, conn).toLongLong() / SeekShare + 1;
    db::Params params{{"n", enough}};
    c.period.bind(params);
    return db::scalar("select count(*) from (select 1 from DepotM where F_MakeDate >= :FromDate "
                      "and F_MakeDate <= :ToDate limit :n)",
                      params, conn)
               .toLongLong() < enough;
}

// Document numbers, each to the last header read with it, compared as "d.F_code = m.F_code"
// compares them (NOCASE: ASCII letters meet whatever their case). Open addressing over one block
// of the folded numbers, so that adding a header allocates nothing of its own.
class NumberIndex {
public:
    // The header of this number, or -1.
    int find(const unsigned char *text, int size) {
        fold(text, size);
        const std::uint64_t hash = hashOf(key_);
        for (size_t i = hash & mask(); !slots_.empty() && slots_[i].header >= 0;
             i = (i + 1) & mask())
            if (matches(slots_[i], hash))
                return slots_[i].header;
        return -1;
    }
    // Files header under its number; the header filed before under the same number, or -1.
    int add(const unsigned char *text, int size, int header) {
        if ((used_ + 1) * 2 > slots_.size())
            grow();
        fold(text, size);
        const std::uint64_t hash = hashOf(key_);
        size_t i = hash & mask();
        for (; slots_[i].header >= 0; i = (i + 1) & mask())
            if (matches(slots_[i], hash))
                return std::exchange(slots_[i].header, header);
        slots_[i] = {hash, std::uint32_t(numbers_.size()), std::uint32_t(key_.size()), header};
        numbers_ += key_;
        ++used_;
        return -1;
    }

    size_t size() const { return used_; }
    // Calls f with each number as filed (folded).
    template <typename F>
    void forEach(F f) {
        for (const Slot &s : slots_)
            if (s.header >= 0) {
                key_.assign(numbers_, s.offset, s.size);
                f(key_);
            }
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t offset = 0, size = 0;
        int header = -1;
    };

    size_t mask() const { return slots_.size() - 1; }
    void fold(const unsigned char *text, int size) {
        key_.assign(reinterpret_cast<const char *>(text), size_t(size));
        for (char &ch : key_)
            ch = db::engine::fold(ch);
    }
    static std::uint64_t hashOf(const std::string &key) {
        std::uint64_t h = 14695981039346656037ULL; // FNV-1a, then mixed: numbers differ late
        for (unsigned char ch : key)
            h = (h ^ ch) * 1099511628211ULL;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdULL;
        return h ^ (h >> 33);
    }
    bool matches(const Slot &s, std::uint64_t hash) const {
        return s.hash == hash && s.size == key_.size() &&
               std::memcmp(numbers_.data() + s.offset, key_.data(), key_.size()) == 0;
    }
    void grow() {
        std::vector<Slot> old(std::max<size_t>(1024, slots_.size() * 2));
        old.swap(slots_);
        for (const Slot &s : old)
            if (s.header >= 0) {
                size_t i = s.hash & mask();
                while (slots_[i].header >= 0)
                    i = (i + 1) & mask();
                slots_[i] = s;
            }
    }

    std::vector<Slot> slots_;
    std::string numbers_, key_;
    size_t used_ = 0;
};

// Headers joined to their lines by document number. Joining through the lines' number index
// seeks the index once per header and compares every line's number on the way, which on a whole
// history costs several times the reading of the lines. Here the headers are filed by number and
// every line table is read once, in number order, by aggregate functions of this connection that
// add each line to its header's kind; the lines never leave the engine one by one.
class HeaderJoin {
public:
    explicit HeaderJoin(db::Connection &conn) : conn_(conn) {
        sqlite3 *h = conn_.handle();
        sqlite3_create_function(h, HeaderFunction, 4, SQLITE_UTF8, this, nullptr,
                                &HeaderJoin::headerStep, &HeaderJoin::done);
        sqlite3_create_function(h, LineFunction, 5, SQLITE_UTF8, this, nullptr,
                                &HeaderJoin::lineStep, &HeaderJoin::done);
    }
    ~HeaderJoin() {
        sqlite3 *h = conn_.handle();
        sqlite3_create_function(h, HeaderFunction, 4, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                nullptr);
        sqlite3_create_function(h, LineFunction, 5, SQLITE_UTF8, nullptr, nullptr, nullptr,
                                nullptr);
    }
    HeaderJoin(const HeaderJoin &) = delete;
    HeaderJoin &operator=(const HeaderJoin &) = delete;

    // Counts the headers of "m" that conditions select in their kinds (of kinds); the lines of
    // those for which linesCount holds are summed by sumLines. The headers' table is headers.
    void addHeaders(const QString &headers, const QString &kinds, const QString &linesCount,
                    const db::Condition &conditions, std::map<int, KindSums> &out) {
        out_ = &out;
        db::Statement q(QStringLiteral("select %1(m.F_code, m.F_flag, m.F_OperFlag, %2) from %3 "
                                       "as m where m.F_flag in (%4) ")
                                .arg(QLatin1String(HeaderFunction), linesCount, headers, kinds) +
                            conditions.text(),
                        conditions.params(), conn_);
        q.exec();
    }

    // Sums the lines of table (columns: number, quantity, money and cost, the cost "0" where
    // there is none) into their headers' kinds. Every line of the table is read once, in number
    // order (read names the table with the index giving it, or the table alone where its rows
    // lie in that order), unless the headers are few against the lines (a short period): then
    // each header's lines are sought by number.
    void sumLines(const QString &columns, const QString &table, const QString &read) {
        const qint64 lines =
            db::scalar(QStringLiteral("select max(rowid) from %1").arg(table), {}, conn_)
                .toLongLong();
        if (qint64(numbers_.size()) * SeekShare >= lines) {
            run(columns, read, false);
            return;
        }
        lastKnown_ = false;
        db::Statement q(QStringLiteral("select %1(%2, 0) from %3 where F_code = :number")
                            .arg(QLatin1String(LineFunction), columns, table),
                        conn_);
        sqlite3_stmt *h = q.handle();
        // One read transaction for all the seeks: each statement on its own would take the
        // file's lock and check (decrypt) its first page again.
        db::exec(QStringLiteral("SAVEPOINT dashboard_lines"), {}, conn_);
        try {
            numbers_.forEach([&](const std::string &number) {
                sqlite3_reset(h);
                sqlite3_bind_text(h, 1, number.data(), int(number.size()), SQLITE_TRANSIENT);
                int rc;
                while ((rc = sqlite3_step(h)) == SQLITE_ROW) {
                }
                if (rc != SQLITE_DONE)
                    throw db::DbError(QString::fromUtf8(sqlite3_errmsg(conn_.handle())), rc);
            });
        } catch (...) {
            sqlite3_reset(h);
            db::exec(QStringLiteral("RELEASE dashboard_lines"), {}, conn_);
            throw;
        }
        sqlite3_reset(h);
        db::exec(QStringLiteral("RELEASE dashboard_lines"), {}, conn_);
    }

    // Sums the product lines that from selects (number, quantity, money) into their headers'
    // kinds as such.
    void sumProducts(const QString &columns, const QString &from) { run(columns, from, true); }

private:
    void run(const QString &columns, const QString &from, bool products) {
        lastKnown_ = false;
        db::Statement q(QStringLiteral("select %1(%2, %3) from %4")
                            .arg(QLatin1String(LineFunction), columns,
                                 QLatin1String(products ? "1" : "0"), from),
                        conn_);
        q.exec();
    }

    static constexpr const char *HeaderFunction = "depot_dashboard_header";
    static constexpr const char *LineFunction = "depot_dashboard_line";

    struct Header {
        KindSums *sums;
        double operFlag;
        bool signs; // F_OperFlag is not NULL
        int next;   // another header of the same number, or -1
    };

    static HeaderJoin &self(sqlite3_context *c) {
        return *static_cast<HeaderJoin *>(sqlite3_user_data(c));
    }

    // A failure in a step function ends the statement with an error instead of leaving the C
    // call through the engine.
    template <typename F>
    static void guarded(sqlite3_context *c, F f) {
        try {
            f();
        } catch (const std::bad_alloc &) {
            sqlite3_result_error_nomem(c);
        } catch (...) {
            sqlite3_result_error(c, "dashboard sums failed", -1);
        }
    }

    static void headerStep(sqlite3_context *c, int, sqlite3_value **v) {
        guarded(c, [&] {
            HeaderJoin &j = self(c);
            KindSums &sums = (*j.out_)[sqlite3_value_int(v[1])];
            sums.count += 1;
            if (sqlite3_value_type(v[0]) == SQLITE_NULL || sqlite3_value_int(v[3]) == 0)
                return; // a NULL number joins nothing
            Header header{&sums, sqlite3_value_double(v[2]),
                          sqlite3_value_type(v[2]) != SQLITE_NULL, -1};
            const int at = int(j.headers_.size());
            j.headers_.push_back(header);
            j.headers_.back().next = j.numbers_.add(sqlite3_value_text(v[0]),
                                                    sqlite3_value_bytes(v[0]), at);
        });
    }

    static void lineStep(sqlite3_context *c, int, sqlite3_value **v) {
        guarded(c, [&] {
            HeaderJoin &j = self(c);
            if (sqlite3_value_type(v[0]) == SQLITE_NULL)
                return;
            const unsigned char *text = sqlite3_value_text(v[0]);
            const int size = sqlite3_value_bytes(v[0]);
            // The lines of a document come together: one look-up per document.
            if (!j.lastKnown_ || j.last_.size() != size_t(size) ||
                std::memcmp(j.last_.data(), text, size_t(size)) != 0) {
                j.last_.assign(reinterpret_cast<const char *>(text), size_t(size));
                j.lastHeader_ = j.numbers_.find(text, size);
                j.lastKnown_ = true;
            }
            const double quantity = sqlite3_value_double(v[1]),
                         money = sqlite3_value_double(v[2]), cost = sqlite3_value_double(v[3]);
            const bool products = sqlite3_value_int(v[4]) != 0;
            for (int i = j.lastHeader_; i >= 0; i = j.headers_[size_t(i)].next) {
                const Header &header = j.headers_[size_t(i)];
                KindSums &k = *header.sums;
                if (products) {
                    k.productQuantity += quantity;
                    k.productAmount += money;
                    continue;
                }
                k.quantity += quantity;
                k.amount += money;
                if (header.signs) {
                    k.signedAmount += money * header.operFlag;
                    k.signedCost += cost * header.operFlag;
                }
            }
        });
    }

    static void done(sqlite3_context *c) { sqlite3_result_null(c); }

    db::Connection &conn_;
    std::map<int, KindSums> *out_ = nullptr;
    std::vector<Header> headers_;
    NumberIndex numbers_;
    std::string last_;
    bool lastKnown_ = false;
    int lastHeader_ = -1;
};

} // namespace

const std::vector<QString> &sections() {
    static const std::vector<QString> s{QString::fromUtf8(Purchase), QString::fromUtf8(Sales),
                                        QString::fromUtf8(Depot),    QString::fromUtf8(Cash),
                                        QString::fromUtf8(OtherMoney), QString::fromUtf8(Finance)};
    return s;
}

const std::vector<FigureRow> &rows() {
    static const std::vector<FigureRow> r = makeRows();
    return r;
}

std::vector<QString> figureNames() {
    std::vector<QString> out;
    for (const FigureRow &r : rows())
        for (const QString &n : {r.count, r.quantity, r.amount})
            if (!n.isEmpty())
                out.push_back(n);
    return out;
}

bool isCountOrQuantity(const QString &name) {
    return name.startsWith(QLatin1String("rce"));
}

Figures zeroFigures() {
    Figures f;
    for (const QString &n : figureNames())
        f[n] = 0;
    return f;
}

namespace {

// The read sums of every source; a source not read (yet) is missing.
struct Sums {
    std::optional<std::map<int, KindSums>> orders, stock, cash;
    std::optional<KindSums> transfer;
};

// Writes the figures of every source read; the totals only when every source was read, so a
// total never adds up figures of which some are missing.
void fill(Sums &s, Figures &out) {
    const bool complete = s.orders && s.stock && s.cash && s.transfer;
    auto set = [&](const QString &name, double v) {
        if (!name.isEmpty())
            out[name] = v;
    };
    for (const FigureRow &row : rows()) {
        KindSums k;
        switch (row.source) {
        case Source::Order:
            if (!s.orders)
                continue;
            k = (*s.orders)[row.kind];
            break;
        case Source::Stock:
            if (!s.stock)
                continue;
            k = (*s.stock)[row.kind];
            break;
        case Source::Transfer:
            if (!s.transfer)
                continue;
            k = *s.transfer;
            break;
        case Source::Assembly:
            if (!s.stock)
                continue;
            k = (*s.stock)[row.kind];
            k.quantity = k.materialQuantity - k.productQuantity;
            k.amount = k.materialAmount - k.productAmount;
            break;
        case Source::Money:
        case Source::Other:
            if (!s.cash)
                continue;
            k = (*s.cash)[row.kind];
            if (row.source == Source::Money)
                k.amount = k.moved;
            break;
        case Source::Sales: {
            if (!s.stock)
                continue;
            double sum = 0;
            for (const auto &[kind, k] : *s.stock)
                if (isSalesKind(kind))
                    sum -= row.kind == 0 ? k.signedAmount : k.signedCost;
            set(row.amount, sum);
            continue;
        }
        case Source::Total: {
            if (!complete)
                continue;
            double sum = 0;
            for (const auto &[sign, name] : row.terms)
                sum += sign * out[name];
            set(row.amount, sum);
            continue;
        }
        }
        set(row.count, k.count);
        set(row.quantity, k.quantity);
        set(row.amount, k.amount);
    }
}

// The kinds of the rows read from these sources, as an SQL list.
QString kindList(std::initializer_list<Source> sources) {
    QStringList kinds;
    for (const FigureRow &row : rows())
        if (std::find(sources.begin(), sources.end(), row.source) != sources.end())
            kinds << QString::number(row.kind);
    return kinds.join(QStringLiteral(", "));
}

void read(const Conditions &c, db::Connection &conn, Sums &s) {
    Reader r(c, isShortPeriod(c, conn));
    const db::Condition dep = r.where(true, true);
    std::map<int, KindSums> orders, stock, cash;
    {
        HeaderJoin join(conn);
        join.addHeaders("ddDepotM", kindList({Source::Order}), "1", dep, orders);
        join.sumLines("F_code, F_amount, F_totalPrice, 0", "ddDepotD", "ddDepotD");
    }
    s.orders = orders;
    // Transfers: counted whoever made them and wherever; their lines count when either the
    // receiving depot (F_depot) or the sending one (F_client) is the chosen depot.
    db::Condition transfers = r.where(false, false);
    QString transferLines = QStringLiteral("1 = 1");
    if (!c.salesman.isEmpty())
        transferLines +=
            " and " + transfers.comparison("m.F_empName", db::Match::Prefix, c.salesman);
    if (!c.depot.isEmpty())
        transferLines += " and (" + transfers.comparison("m.F_depot", db::Match::Prefix, c.depot) +
                         " Or " + transfers.comparison("m.F_client", db::Match::Prefix, c.depot) +
                         ")";
    std::map<int, KindSums> transfer;
    {
        HeaderJoin join(conn);
        join.addHeaders("DepotM", kindList({Source::Stock, Source::Assembly}), "1", dep, stock);
        join.addHeaders("DepotM", kindList({Source::Transfer}), transferLines, transfers,
                        transfer);
        join.sumLines("F_code, F_amount, F_totalPrice, F_CBprice", "depotD",
                      "depotD indexed by ix_depotD_code_lines");
        // The line's role is in no index of every line: the product lines (F_flag 1; the role
        // is never NULL) are read apart, and the materials are the rest.
        join.sumProducts("F_code, F_amount, F_totalPrice, 0",
                         "depotD indexed by ix_depotD_products where F_flag = 1");
    }
    for (auto &[kind, k] : stock) {
        k.materialQuantity = k.quantity - k.productQuantity;
        k.materialAmount = k.amount - k.productAmount;
    }
    s.stock = stock;
    s.transfer = transfer.empty() ? KindSums() : transfer.begin()->second;
    {
        const db::Condition t = r.where(true, false);
        db::Statement q("select m.F_flag, count(*), sum(m.F_SKprice), sum(m.F_totalPrice) from "
                        "cashPayM as m where (1=1) " +
                            t.text() + "group by m.F_flag",
                        t.params(), conn);
        while (q.next()) {
            KindSums &k = cash[q.value(0).toInt()];
            k.count = q.value(1).toDouble();
            k.moved = q.value(2).toDouble();
            k.amount = q.value(3).toDouble();
        }
    }
    s.cash = cash;
}

} // namespace

void compute(const Conditions &c, Figures &out, db::Connection &conn) {
    Sums s;
    try {
        read(c, conn, s);
    } catch (...) {
        fill(s, out);
        throw;
    }
    fill(s, out);
}

} // namespace business
