#include "reports/BusinessFigures.h"

#include "platform/db/Statement.h"
#include "reports/ReportConditions.h"

#include <algorithm>
#include <optional>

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

class Reader {
public:
    Reader(const Conditions &c, db::Connection &conn) : c_(c), conn_(conn) {}

    // D: the dates (every figure); E: the salesman; P: the header's depot.
    TReportConditions where(bool salesman, bool depot) const {
        TReportConditions t;
        const QString from = t.nextParam(c_.fromDate), to = t.nextParam(c_.toDate);
        t.add("and (m.F_makedate >= " + from + " and m.F_makeDate <= " + to + ") ");
        if (salesman)
            t.addValue("m.F_empName", TMatch::Prefix, c_.salesman);
        if (depot)
            t.addValue("m.F_depot", TMatch::Prefix, c_.depot);
        return t;
    }

    // Header counts per kind.
    void counts(const QString &headers, const TReportConditions &t, const QString &kinds,
                std::map<int, KindSums> &out) {
        db::Statement q("select m.F_flag, count(*) from " + headers + " as m where m.F_flag in (" +
                            kinds + ") " + t.text() + "group by m.F_flag",
                        t.params(), conn_);
        while (q.next())
            out[q.value(0).toInt()].count = q.value(1).toDouble();
    }

    // Line sums per kind of the kinds given, with the money times F_OperFlag and the product
    // line apart when asked (each sum costs time on every line, and the line's role is in no
    // index of the lines). One row per kind, read in the order of the kind index, so the lines
    // need no sorting.
    void lines(const QString &lineTable, const QString &headers, const TReportConditions &t,
               const QString &kinds, bool signedSums, bool withRoles,
               std::map<int, KindSums> &out) {
        const auto part = [withRoles](const char *test, const char *column) {
            return withRoles ? QStringLiteral(", sum(case when d.F_flag %1 then d.%2 else 0 end)")
                                   .arg(QLatin1String(test), QLatin1String(column))
                             : QStringLiteral(", 0");
        };
        const QString signedParts =
            signedSums ? ", sum(d.F_totalPrice * m.F_OperFlag), sum(d.F_CBprice * m.F_OperFlag)"
                       : ", 0, 0";
        db::Statement q("select m.F_flag, sum(d.F_amount), sum(d.F_totalPrice)" + signedParts +
                            part("= 1", "F_amount") + part("= 1", "F_totalPrice") +
                            part("<> 1", "F_amount") + part("<> 1", "F_totalPrice") + " from " +
                            headers + " as m join " + lineTable +
                            " as d on d.F_code = m.F_code where m.F_flag in (" + kinds + ") " +
                            t.text() + "group by m.F_flag",
                        t.params(), conn_);
        while (q.next()) {
            KindSums &k = out[q.value(0).toInt()];
            k.quantity = q.value(1).toDouble();
            k.amount = q.value(2).toDouble();
            k.signedAmount = q.value(3).toDouble();
            k.signedCost = q.value(4).toDouble();
            k.productQuantity = q.value(5).toDouble();
            k.productAmount = q.value(6).toDouble();
            k.materialQuantity = q.value(7).toDouble();
            k.materialAmount = q.value(8).toDouble();
        }
    }

    double scalar(const QString &sql, const TReportConditions &t) {
        db::Statement q(sql + t.text(), t.params(), conn_);
        return q.next() ? q.value(0).toDouble() : 0;
    }

private:
    const Conditions &c_;
    db::Connection &conn_;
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

// The kinds of the rows read from these sources, as an SQL list; with sales, only (or, without,
// all but) deliveries and returns.
QString kindList(std::initializer_list<Source> sources, std::optional<bool> sales = {}) {
    QStringList kinds;
    for (const FigureRow &row : rows())
        if (std::find(sources.begin(), sources.end(), row.source) != sources.end() &&
            (!sales || *sales == isSalesKind(row.kind)))
            kinds << QString::number(row.kind);
    return kinds.join(QStringLiteral(", "));
}

void read(const Conditions &c, db::Connection &conn, Sums &s) {
    Reader r(c, conn);
    const TReportConditions dep = r.where(true, true);
    std::map<int, KindSums> orders, stock, cash;
    const QString orderKinds = kindList({Source::Order}),
                  stockKinds = kindList({Source::Stock, Source::Assembly});
    r.counts("ddDepotM", dep, orderKinds, orders);
    r.lines("ddDepotD", "ddDepotM", dep, orderKinds, false, false, orders);
    s.orders = orders;
    r.counts("DepotM", dep, stockKinds, stock);
    // Only the sales gross profit needs the signed sums, and only assemblies the line roles.
    r.lines("depotD", "DepotM", dep, kindList({Source::Stock}, false), false, false, stock);
    r.lines("depotD", "DepotM", dep, kindList({Source::Stock}, true), true, false, stock);
    r.lines("depotD", "DepotM", dep, kindList({Source::Assembly}), false, true, stock);
    s.stock = stock;
    {
        const TReportConditions t = r.where(true, false);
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
    // Transfers: counted whoever made them and wherever; their lines count when either the
    // receiving depot (F_depot) or the sending one (F_client) is the chosen depot.
    KindSums transfer;
    transfer.count =
        r.scalar("select count(*) from DepotM as m where m.F_flag = 10 ", r.where(false, false));
    TReportConditions t = r.where(true, false);
    if (!c.depot.isEmpty())
        t.add("and (" + t.comparison("m.F_depot", TMatch::Prefix, c.depot) + " Or " +
              t.comparison("m.F_client", TMatch::Prefix, c.depot) + ") ");
    db::Statement q("select sum(d.F_amount), sum(d.F_totalPrice) from depotD as d join DepotM "
                    "as m on d.F_code = m.F_code where m.F_flag = 10 " +
                        t.text(),
                    t.params(), conn);
    if (q.next()) {
        transfer.quantity = q.value(0).toDouble();
        transfer.amount = q.value(1).toDouble();
    }
    s.transfer = transfer;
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
