#include "reports/ExecutionReportParts.h"

#include "core/DataModule.h"
#include "platform/db/DueLines.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "reports/StockReportParts.h"

namespace execreports {

namespace {

// Each named quantity as a pair of columns under one upper title: quantity and money.
void addQuantityColumns(std::vector<grid::GridColumn> &out, const QStringList &quantities) {
    const QStringList fields = {"F_yinWG", "F_yiWG", "F_yiTH", "F_weiWG"};
    for (int i = 0; i < fields.size(); ++i) {
        if (quantities.value(i).isEmpty())
            continue;
        out.push_back(grid::sumFooter(fields[i], quantities[i] + "|数量"));
        out.push_back(grid::sumFooter(fields[i] + "2", quantities[i] + "|金额", 100));
    }
}

// What a completing line m, d gives back against its due document, and the kinds of the
// completing documents.
QString givenBack(const TExecutionSides &s) {
    return s.returnKind ? QStringLiteral("case when m.F_Flag = %1 then d.F_Amount else 0.0 end")
                              .arg(*s.returnKind)
                        : QStringLiteral("0.0");
}

QString completingKinds(const TExecutionSides &s) {
    return s.returnKind ? QStringLiteral("%1, %2").arg(s.doneKind).arg(*s.returnKind)
                        : QString::number(s.doneKind);
}

} // namespace

QString rowsStatement(const TExecutionSides &s, const QString &conditions, const QString &dueNumber,
                      const QString &doneNumber, const QString &period) {
    // K the due document, G the goods, I the due line with its goods code GC, name N and unit U,
    // price P and rate R; A due, B done, C given back. Every quantity is a REAL, zeros included:
    // a result column without a declared type takes the type of its first value.
    const QString due =
        QStringLiteral("select m.F_Code as K, d.F_GoodCode as G, d.F_ID as I, d.F_GoodCode as GC, "
                       "d.F_GoodName as N, d.F_Unit as U, d.F_Price as P, d.F_Rate as R, "
                       "d.F_Amount as A, 0.0 as B, 0.0 as C from %1 as d join %2 as m on "
                       "m.F_Code = d.F_Code where (m.F_Flag = %3) ")
            .arg(s.dueLines, s.dueHeader)
            .arg(s.dueKind) +
        dueNumber + conditions + period;
    const QString given = givenBack(s), kinds = completingKinds(s);
    // A row the period leaves out of the result is not made: completing lines are then read only
    // for the period's due documents, each found by the lines' source-number index (the cross
    // join keeps the engine from reading every completing document of the history instead).
    // Without a period, they are read from the line index alone, unless a goods text is
    // filtered.
    const QString periodDocuments =
        period.isEmpty() ? QString()
                         : QStringLiteral("and d.F_JHcode in (select m.F_Code from %1 as m where "
                                          "(m.F_Flag = %2) ")
                                   .arg(s.dueHeader)
                                   .arg(s.dueKind) +
                               period + QStringLiteral(") ");
    const QString done =
        QStringLiteral("select d.F_JHcode, d.F_GoodCode, NULL, NULL, NULL, NULL, NULL, NULL, 0.0, "
                       "case when m.F_Flag = %1 then d.F_Amount else 0.0 end, %2 from depotD as d "
                       "%4 DepotM as m on m.F_Code = d.F_Code where (d.F_JHcode <> '') and "
                       "(m.F_Flag in (%3)) ")
            .arg(s.doneKind)
            .arg(given, kinds,
                 period.isEmpty() ? QStringLiteral("join") : QStringLiteral("cross join")) +
        doneNumber + conditions + periodDocuments;
    // Completing and giving back are read in one pass over their kinds' lines. With min(I) the
    // only min() or max() of the grouping, SQLite takes the other bare columns from the row that
    // holds the minimum: the first due line gives the row its goods texts, price and rate, and a
    // row without a due line keeps them empty.
    return "select K as F_OLDcode, GC as F_code, N as F_name, U as F_unit, I as F_ID, A as "
           "F_yinWG, B as F_yiWG, C as F_yiTH, W as F_weiWG, P * R * A as F_yinWG2, P * R * B as "
           "F_yiWG2, P * R * C as F_yiTH2, P * R * W as F_weiWG2, 0.0 as F_yinWG1, 0.0 as "
           "F_yiWG1, 0.0 as F_yiTH1, 0.0 as F_weiWG1 from (select K, G, min(I) as I, GC, N, U, "
           "P, R, sum(A) as A, sum(B) as B, sum(C) as C, sum(A) - sum(B) + sum(C) as W from (" +
           due + " union all " + done + ") group by K COLLATE NOCASE, G COLLATE NOCASE)";
}

bool fewDueDocuments(const TExecutionSides &s, const db::Condition &dates) {
    if (dates.isEmpty())
        return false;
    // Both counts read the index of headers by kind and date alone.
    const QString count = QStringLiteral("select count(*) from %1 as m where (m.F_Flag = %2) ")
                              .arg(s.dueHeader)
                              .arg(s.dueKind);
    db::Connection &c = dmData->ADOcnn();
    const qint64 selected = db::scalar(count + dates.text(), dates.params(), c).toLongLong();
    const qint64 all = db::scalar(count, {}, c).toLongLong();
    return selected * 2 <= all;
}

QString totalsStatement(const TExecutionSides &s, const QString &rows, const QString &key,
                        bool unit, const QString &conditions) {
    // The goods texts are the first due line's, kept in the row: only the due header is looked
    // up, and only for a row that has a due line.
    const QString goods = unit ? QStringLiteral("d.F_code, d.F_name, d.F_unit")
                               : QStringLiteral("d.F_code, d.F_name");
    return "select " + key + " as F_client, d.F_code as F_code, d.F_name as F_name, " +
           (unit ? QStringLiteral("d.F_unit as F_unit, ") : QString()) +
           "sum(d.F_yinWG) as F_yinWG, sum(d.F_yiWG) as F_yiWG, sum(d.F_yiTH) as F_yiTH, "
           "sum(d.F_weiWG) as F_weiWG, sum(d.F_yinWG2) as F_yinWG2, sum(d.F_yiWG2) as F_yiWG2, "
           "sum(d.F_yiTH2) as F_yiTH2, sum(d.F_weiWG2) as F_weiWG2 from (" +
           rows + ") as d left join " + s.dueHeader +
           " as m on d.F_ID is not null and m.F_Code = d.F_OLDcode where (1=1) " + conditions +
           "group by " + key + ", " + goods;
}

QString detailStatement(const TExecutionSides &s, const QString &rows, const QString &conditions) {
    // Named one by one: SQLite may merge the rows into this select, and a column it takes from
    // an expression is named by its text unless it is given a name.
    QStringList named;
    for (const char *q : {"F_yinWG", "F_yiWG", "F_weiWG", "F_yiTH"})
        for (const char *suffix : {"", "1", "2"})
            named << QStringLiteral("d.%1%2 as %1%2").arg(QLatin1String(q), QLatin1String(suffix));
    const QString quantities = named.join(QStringLiteral(", "));
    return QStringLiteral(
               "select m.F_Code as F_JHcode, m.F_MakeDate as F_makedate, m.F_JHdate as F_JHdate, "
               "m.F_EmpName as F_empName, m.F_OldCode as F_oldcode, m.F_Client as F_client, md.F_GoodCode as "
               "F_code, md.F_GoodName as F_name, md.F_Type as F_type, md.F_Spec as F_spec, "
               "md.F_Address as F_address, md.F_Unit as F_unit, md.F_Price as F_price, md.F_Rate "
               "as F_rate, %4 from (%1) as d "
               "left join %2 as md on md.F_ID = d.F_ID left join %3 as m on m.F_Code = md.F_Code "
               "where (1=1) ")
               .arg(rows, s.dueLines, s.dueHeader, quantities) +
           conditions + "Order By m.F_MakeDate";
}

db::groupsums::DueLines dueLines(const TExecutionSides &s, const QString &carried,
                                 const QString &conditions, const QString &dueNumber,
                                 const QString &doneNumber, const QString &period,
                                 const db::Params &params) {
    db::groupsums::DueLines l;
    // The due headers of the kind by number, each with its lines; the naming lines as the
    // engine reads them fastest: the headers of their kinds, each with its lines, from indexes
    // that hold every column read.
    l.due = QStringLiteral("select m.F_Code, d.F_GoodCode, d.F_ID, d.F_Amount, %1 from %2 as d "
                           "join %3 as m on m.F_Code = d.F_Code where (m.F_Flag = %4) ")
                .arg(carried, s.dueLines, s.dueHeader)
                .arg(s.dueKind) +
            dueNumber + conditions + period + QStringLiteral("order by m.F_Code");
    const QString given = givenBack(s), kinds = completingKinds(s);
    l.done = QStringLiteral("select d.F_JHcode, d.F_GoodCode, case when m.F_Flag = %1 then "
                            "d.F_Amount else 0.0 end, %2 from depotD as d join DepotM as m on "
                            "m.F_Code = d.F_Code where (d.F_JHcode <> '') and (m.F_Flag in (%3)) ")
                 .arg(s.doneKind)
                 .arg(given, kinds) +
             doneNumber + conditions;
    l.dueParams = stockreports::paramsIn(l.due, params);
    l.doneParams = stockreports::paramsIn(l.done, params);
    l.keepUnmet = period.isEmpty();
    return l;
}

namespace {

// The carried columns of the totals (key, goods code, name, unit, price, rate) and where the
// detail's price is (its rate follows).
constexpr int TotalsPrice = 4, DetailPrice = 12;

// The quantities of a row, due, done, given back and outstanding, as the rows statement sums
// them, and their money at the due line's price and rate (NULL without a due line).
struct Quantities {
    double q[4];
    std::optional<double> money(int i) const {
        if (!priced)
            return std::nullopt;
        return factor * q[i];
    }
    bool priced = false;
    double factor = 0;
};

Quantities quantitiesOf(const db::groupsums::DueRows &rows, int at, int price) {
    Quantities r;
    const double due = rows.due(at), done = rows.done(at), back = rows.givenBack(at);
    r.q[0] = due;
    r.q[1] = done;
    r.q[2] = back;
    r.q[3] = due - done + back;
    const std::optional<double> p = rows.carriedNumber(at, price),
                                rate = rows.carriedNumber(at, price + 1);
    r.priced = p && rate;
    if (r.priced)
        r.factor = *p * *rate;
    return r;
}

// A column the statement computes takes the type of its first value that is not NULL; with none,
// it stays text.
db::FieldType computed(bool anyValue) {
    return anyValue ? db::FieldType::Double : db::FieldType::Text;
}

QVariant orNull(const std::optional<double> &v) {
    return v ? QVariant(*v) : QVariant();
}

} // namespace

QString totalsCarried(const QString &key) {
    return key + QStringLiteral(", d.F_GoodCode, d.F_GoodName, d.F_Unit, d.F_Price, d.F_Rate");
}

QString detailCarried() {
    return QStringLiteral("m.F_Code, m.F_MakeDate, m.F_JHdate, m.F_EmpName, m.F_OldCode, "
                          "m.F_Client, d.F_GoodCode, d.F_GoodName, d.F_Type, d.F_Spec, "
                          "d.F_Address, d.F_Unit, d.F_Price, d.F_Rate");
}

void openTotals(const db::groupsums::DueRows &rows, bool unit, db::DataSet &result) {
    using Group = db::groupsums::DueRows::Group;
    // Grouped by key, goods code and name (and unit): sums of the four quantities, then of the
    // four moneys.
    std::vector<int> keys = {0, 1, 2};
    if (unit)
        keys.push_back(3);
    const std::vector<Group> groups =
        rows.groupBy(keys, 8, [&rows](int at, std::optional<double> *sums) {
            const Quantities q = quantitiesOf(rows, at, TotalsPrice);
            for (int i = 0; i < 4; ++i) {
                sums[i] = q.q[i];
                sums[4 + i] = q.money(i);
            }
        });
    std::vector<db::Field> fields = {{"F_client"}, {"F_code"}, {"F_name"}};
    if (unit)
        fields.push_back({"F_unit"});
    bool priced = false;
    for (const Group &g : groups)
        priced = priced || g.sums[4].has_value();
    for (const char *f : {"F_yinWG", "F_yiWG", "F_yiTH", "F_weiWG"})
        fields.push_back({QLatin1String(f), computed(!groups.empty())});
    for (const char *f : {"F_yinWG2", "F_yiWG2", "F_yiTH2", "F_weiWG2"})
        fields.push_back({QLatin1String(f), computed(priced)});
    size_t next = 0;
    result.openRows(std::move(fields), [&](std::vector<QVariant> &values) {
        if (next == groups.size())
            return false;
        const Group &g = groups[next++];
        size_t i = 0;
        for (const int k : keys)
            values[i++] = rows.carried(g.last, k);
        for (const std::optional<double> &sum : g.sums)
            values[i++] = orNull(sum);
        return true;
    });
}

void openDetail(std::shared_ptr<db::groupsums::DueRows> rows, const QString &statement,
                const db::Params &params, db::DataSet &result) {
    // In the order of the due documents' dates, a row without a due document (no date) first.
    rows->orderBy(1, false);
    // The carried columns, then each quantity, its second and its money, as the detail
    // statement names them; the statement gives the columns their names and types.
    const int carried = rows->carriedCount();
    static constexpr int order[] = {0, 1, 3, 2};
    // Tens of thousands of rows: the grid shows the first while the rest come in.
    result.openProduced(statement, params,
                        [rows, carried, at = 0](std::vector<QVariant> &values) mutable {
                            if (at == rows->count())
                                return false;
                            const Quantities q = quantitiesOf(*rows, at, DetailPrice);
                            size_t i = 0;
                            for (int c = 0; c < carried; ++c)
                                values[i++] = rows->carried(at, c);
                            for (const int k : order) {
                                values[i++] = q.q[k];
                                values[i++] = 0.0;
                                values[i++] = orNull(q.money(k));
                            }
                            ++at;
                            return true;
                        });
}

std::vector<grid::GridColumn> totalsColumns(const QStringList &quantities, bool unit) {
    std::vector<grid::GridColumn> out = {grid::textFooter("F_client", "业 务 员", "合    计", 100),
                                         {"F_code", "货品编号"},
                                         {"F_name", "货品名称", 140}};
    if (unit)
        out.emplace_back("F_unit", "单位", 50);
    addQuantityColumns(out, quantities);
    return out;
}

std::vector<grid::GridColumn> detailColumns(const QString &numberCaption,
                                            const QString &partnerCaption,
                                            const QStringList &quantities) {
    std::vector<grid::GridColumn> out = {
        grid::textFooter("F_JHcode", numberCaption, "合    计", 120),
        {"F_makedate", "订货日期"},
        {"F_JHdate", "交货日期"},
        {"F_empName", "业务员"},
        {"F_oldcode", "原始单号"},
        {"F_client", partnerCaption, 120},
        {"F_code", "货品编号"},
        {"F_name", "货品名称", 140},
        {"F_type", "货品类型"},
        {"F_spec", "货品规格"},
        {"F_address", "产地"},
        {"F_unit", "单位", 50},
        {"F_price", "订货价"},
        {"F_rate", "折扣", 50}};
    addQuantityColumns(out, quantities);
    return out;
}

TReportDescription describe(const TExecutionWindow &w) {
    using namespace filters;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = w.formName;
    d.caption = w.caption;
    d.dateLabel = w.dateLabel;
    d.dateColumn = QStringLiteral("m.F_MakeDate");
    TFilterControl code = goodsCode("d.F_GoodCode");
    code.match = db::Match::Equal;
    TFilterControl name = goodsName("d.F_GoodName");
    name.trimmed = w.goodsNameTrimmed;
    // The number compares the due document's own number on one side and the source number on
    // the other: the run builds both conditions itself.
    TFilterControl number = edit("edtOldcode", w.numberLabel, QString(), db::Match::Contains);
    number.manual = true;
    d.filters = {
        partner("cbeClient", w.partnerLabel, "m.F_Client", db::Match::Equal, w.partnerKind),
        number,
        combo("cbbempName", w.empLabel, "m.F_EmpName", db::Match::Prefix, EmployeeListSql),
        code,
        name,
        goodsType("d.F_Type"),
        combo("cbbDepot", w.depotLabel, "m.F_Depot", db::Match::Prefix, depotListSql()),
        audit("rgSH", "m.F_CheckFlag")};
    d.goodsOnLines = true;
    d.depotRestriction = TDepotRestriction::MasterDepotFilterIfOwn;
    d.layoutKey = w.layoutKey;
    d.columns = w.columns;
    d.exportFileName = w.exportTitle;
    d.templateName = w.templateName;
    d.twoFormats = true;
    d.statistics.progressMax = 9;
    d.statistics.showAllCaption = QStringLiteral("显示已完");
    d.statistics.showAllFilter = rowfilters::positive(QStringLiteral("F_weiWG"));
    if (w.totals) {
        d.formatKind = TColumnFormat::OrderQuantities;
        d.priceMode = TPriceHiding::PriceAndSecondColumns;
        d.designMode = TListVariables::WithMemoCaption;
        d.reportValues << QStringLiteral("memoCaption");
        // The totals' outstanding quantity is compared as a whole number: a remainder of a half
        // or less is shown (it is above 0) yet drawn as done.
        d.rowColour = TRowColour::roundsBelowZero(QStringLiteral("F_weiWG"),
                                                  TRowColour::Style::RedOnButtonFace, true);
        d.statistics.groupItems = w.groupItems;
        d.statistics.groupKeys = {"m.F_EmpName", "m.F_Client", "m.F_Depot", "m.F_Code"};
        d.statistics.keyColumn = QStringLiteral("F_client");
    } else {
        // The detail applies the quantity formats after these (see the window).
        d.formatKind = TColumnFormat::PricesAsMoney;
        d.priceMode = TPriceHiding::None;
        d.designMode = TListVariables::CompanyAndDate;
        d.rowColour = TRowColour::below(QStringLiteral("F_weiWG"), 0, true,
                                        TRowColour::Style::RedOnButtonFace);
    }
    return d;
}

} // namespace execreports

TExecutionForm::TExecutionForm(const execreports::TExecutionWindow &w, QWidget *parent)
    : TReportForm(execreports::describe(w), parent), sides_(w.sides), totals_(w.totals),
      unit_(w.unitColumn) {
    initialize();
    // The money of the rows is an expression: the detail types it as the money it is.
    if (!totals_) {
        for (const char *money : {"F_yinWG2", "F_yiWG2", "F_yiTH2", "F_weiWG2"})
            QryTable->setFieldType(QLatin1String(money), db::FieldType::Currency);
        dmData->ApplyColumnFormats(DBGridEh1, TColumnFormat::OrderQuantities,
                                   TPriceHiding::PriceAndSecondColumns);
    }
}

TExecutionForm::TRun TExecutionForm::run() const {
    // Dates and the audit state select due documents in the result; the other controls count
    // on each side for that side's own documents.
    TConditionOptions o;
    o.goodsSubselect = false;
    o.dates = false;
    o.columns = {{QStringLiteral("rgSH"), QString()}};
    TRun r;
    r.conditions = filterConditions(o);
    r.conditions.add(depotRestrictionText(description().depotRestriction));
    const QString number = filterText(QStringLiteral("edtOldcode"));
    const auto prefixed = [](const QString &s) {
        return s.isEmpty() ? s : QStringLiteral("and ") + s + QLatin1Char(' ');
    };
    r.dueNumber =
        prefixed(r.conditions.comparison(QStringLiteral("m.F_Code"), db::Match::Contains, number));
    r.doneNumber = prefixed(
        r.conditions.comparison(QStringLiteral("d.F_JHcode"), db::Match::Contains, number));
    TConditionOptions kept;
    for (const TFilterControl &f : description().filters)
        if (f.control != QLatin1String("rgSH"))
            kept.columns[f.control] = QString();
    r.period = r.conditions.adopt(filterConditions(kept));
    // Reading the completing lines document by document pays only for a period that holds few
    // of the due documents (the audit state alone selects about half of the history): a month
    // takes a twentieth of the time, the whole history about one and a half times as long.
    TConditionOptions datesOnly = kept;
    datesOnly.columns[QStringLiteral("rgSH")] = QString();
    r.few = execreports::fewDueDocuments(sides_, filterConditions(datesOnly));
    return r;
}

bool TExecutionForm::fillResult(db::DataSet &result) {
    const TRun r = run();
    if (r.few)
        return false;
    // Otherwise both sides are read whole, each in number order, and met in memory: the
    // engine's sort of all their lines before the first row was most of the wait.
    const QString key = groupKey();
    auto rows = std::make_shared<db::groupsums::DueRows>(execreports::dueLines(
        sides_, totals_ ? execreports::totalsCarried(key) : execreports::detailCarried(),
        r.conditions.text(), r.dueNumber, r.doneNumber, r.period, r.conditions.params()));
    if (totals_) {
        execreports::openTotals(*rows, unit_, result);
    } else {
        db::Params params;
        const QString statement = statementOf(r, params);
        execreports::openDetail(rows, statement, params, result);
    }
    return true;
}

QString TExecutionForm::resultStatement(db::Params &params) {
    return statementOf(run(), params);
}

QString TExecutionForm::statementOf(const TRun &r, db::Params &params) const {
    params = r.conditions.params();
    const QString rows = execreports::rowsStatement(sides_, r.conditions.text(), r.dueNumber,
                                                    r.doneNumber, r.few ? r.period : QString());
    return totals_ ? execreports::totalsStatement(sides_, rows, groupKey(), unit_, r.period)
                   : execreports::detailStatement(sides_, rows, r.period);
}
