#include "reports/StockMovement.h"

#include "core/Session.h"
#include "core/StockRule.h"
#include "core/WorkTables.h"
#include "reports/StockReportParts.h"

#include <QRegularExpression>

#include <array>
#include <tuple>

namespace {

// The four figures of a movement row, each as quantity, cost and money, over the rule's detail
// columns. The opening counts the opening stock and every line before the period, the closing
// the opening stock and every line up to its end, on their own rather than as opening +
// received - issued. Received and issued are the period's rows that add to the depot and that
// take from it, as stored: a stocktaking loss is a negative receipt.
std::vector<stockreports::FigureColumns> figures() {
    const QString period =
        QStringLiteral("Src <> 1 and MakeDate >= :FromDate and MakeDate <= :ToDate and Dir = ");
    return {
        {"F_Begin", "F_begin1", "F_beginPrice", "Src = 1 or MakeDate < :FromDate", 1},
        {"F_Enter", "F_enter1", "F_enterPrice", period + "1", 1},
        {"F_Out", "F_out1", "F_outPrice", period + "-1", -1},
        {"F_End", "F_end1", "F_endPrice", "Src = 1 or MakeDate <= :ToDate", 1},
    };
}

const QStringList CustomTexts{"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5"};
const QStringList CustomNumbers{"F_SZ1", "F_SZ2", "F_SZ3"};
const QStringList CustomDates{"F_RQ1", "F_RQ2", "F_RQ3"};

QStringList customFields() {
    return CustomTexts + CustomNumbers + CustomDates;
}

// The columns of a tempBill row in the order the inserts below give them.
const QString BillColumns = "F_goodCode, F_code, F_makeDate, F_date, F_type, F_amount, F_price, "
                            "F_totalPrice, F_client, F_address, F_flag, " +
                            customFields().join(", ");

// The custom fields of a row that is no document: empty texts, zero numbers, the row's date.
QString emptyCustomFields(const QString &date) {
    return "'', '', '', '', '', 0, 0, 0, " + date + ", " + date + ", " + date;
}

// The opening, closing and separator rows of every goods: one row of each kind, the closing only
// when some stock counts up to the period's end. D is the row's dates, R its custom dates.
const QString RowKinds = QStringLiteral(
    "(select -100 as T, '1900-08-14' as D, '1900-08-14' as R union all select 100, "
    "'3000-08-14', '3000-08-14' union all select 101, '3001-08-14', '3000-08-14')");

// The range of codes that begin with the typed text up to its first wildcard, on every movement
// ({goods}), which the movement index seeks (a like with a bound pattern it cannot); empty when
// nothing is typed before a wildcard.
QString goodsCodeRange(db::Condition &c, const QString &code) {
    const QString head = code.left(code.indexOf(QRegularExpression("[%_]")));
    if (head.isEmpty())
        return {};
    const char32_t last = 0x10FFFF;
    const QString from = c.nextParam(head);
    const QString to = c.nextParam(head + QString::fromUcs4(&last, 1));
    return QStringLiteral("{goods} >= %1 and {goods} < %2").arg(from, to);
}

// The panel's controls on the rule: goods filters against the lines' copies and the goods
// master, the depot as a prefix of the depot each reading counts at.
void applyFilters(stock::RuleOptions &o, db::Condition &c, const TStockMovementFilter &f,
                  db::Match typeMatch) {
    const std::map<QString, QString> text{
        {"edtGoodName", f.goodsName}, {"cbeGoodCode", f.goodsCode}, {"cbeType", f.goodsType}};
    stockreports::applyGoodsFilters(
        o, c,
        {{"edtGoodName", "d.F_GoodName", "g.F_Name", db::Match::Contains},
         {"cbeGoodCode", "s.F_GoodCode", "g.F_Code", db::Match::Prefix},
         {"cbeType", "d.F_Type", "g.F_Type", typeMatch}},
        [&text](const QString &control) { return text.at(control); });
    const QString depot = c.comparison("{depot}", db::Match::Prefix, f.depot);
    o.depotCondition = depot.isEmpty() ? QStringLiteral("1=1") : depot;
    o.goodsCondition = goodsCodeRange(c, f.goodsCode);
}

// The rule's source, date and direction as columns of the caller's own, read from the movement
// index alone: the detail columns would fetch every movement's row.
void addSumColumns(stock::RuleOptions &o) {
    // Opening rows hold source 1 and no date themselves: plain columns, no case.
    o.extraColumns.push_back({"Src", "s.F_Src", "s.F_Src"});
    o.extraColumns.push_back({"MakeDate", "s.F_MakeDate", "s.F_MakeDate"});
}

} // namespace

TReportDescription stockMovementDescription(const QString &formName, const QString &caption,
                                            db::Match typeMatch) {
    using namespace filters;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = formName;
    d.caption = caption;
    d.dateLabel = "发生日期：";
    // A control compares the opening stock, the lines and the depot each reading counts at
    // differently.
    TFilterControl type = goodsType();
    type.match = typeMatch;
    d.filters = {combo("cbbDepot", "仓库名称：", "", db::Match::Prefix, depotListSql()),
                 goodsName(), goodsCode(), type};
    for (TFilterControl &f : d.filters)
        f.manual = true;
    d.twoFormats = true;
    return d;
}

TStockMovementFilter TStockMovementForm::movementFilter() const {
    TStockMovementFilter f;
    f.period = period();
    f.depot = filterText(QStringLiteral("cbbDepot"));
    f.goodsName = filterText(QStringLiteral("edtGoodName"));
    f.goodsCode = filterText(QStringLiteral("cbeGoodCode"));
    f.goodsType = filterText(QStringLiteral("cbeType"));
    return f;
}

void BuildStockMovement(const TStockMovementFilter &f, const TStepRunner &run) {
    db::Condition c;
    const int mode = session().CostMode;
    // Average cost values by the lines' amounts, the other modes by their costs; the fixed price
    // only replaces the money columns.
    const QString value = mode == cmAverageCost ? QStringLiteral("Money") : QStringLiteral("Cost");
    const auto money = [mode](const QString &quantity, const QString &valued) {
        return mode == cmFixedPrice
                   ? "coalesce((select p.F_enterPrice from t_goods p where p.F_Code = "
                     "tempGoodCode), 0) * " + quantity
                   : valued;
    };
    const QString result =
        "insert into tempDepot (F_Depot, F_GoodCode, F_GoodName, F_Type, F_Spec, F_Unit, "
        "F_Address, F_Begin, F_begin1, F_beginPrice, F_Enter, F_enter1, F_enterPrice, F_Out, "
        "F_out1, F_outPrice, F_End, F_end1, F_endPrice, F_flag) ";
    // Four figures from quantity and value expressions over a row set, each figure's money by
    // the costing mode; the placeholder tempGoodCode names the row's goods.
    const auto figureColumns = [&](const std::array<std::pair<QString, QString>, 4> &sums) {
        QStringList out;
        for (const auto &[quantity, valued] : sums)
            out << quantity << valued << money(quantity, valued);
        return out.join(", ");
    };
    const bool period = f.period.from <= f.period.to;

    // Goods some of whose lines carry other texts than the goods master: the index of the lines'
    // texts gives each goods' first and last texts, alike only when every line's are.
    const QString textKey = QStringLiteral(
        "(ifnull(%1, char(2)) || char(1) || ifnull(%2F_Type, char(2)) || char(1) || "
        "ifnull(%2F_Spec, char(2)) || char(1) || ifnull(%2F_Unit, char(2)))");
    const QString lineTexts = "(select " + textKey.arg("tl.F_GoodName", "tl.") +
                              " from depotD tl where tl.F_GoodCode = tg.F_Code order by "
                              "tl.F_GoodName %1, tl.F_Type %1, tl.F_Spec %1, tl.F_Unit %1 limit 1)";
    const QString master = textKey.arg("tg.F_Name", "tg.") + " COLLATE NOCASE";
    const QString mixedTexts = "select tg.F_Code from t_goods tg where tg.F_flag = 0 and "
                               "tg.F_Code is not null and (" +
                               lineTexts.arg("") + " <> " + master + " or " +
                               lineTexts.arg("desc") + " <> " + master + ")";

    db::Params params;
    const auto runStep = [&](const QString &sql) {
        run(sql, stockreports::paramsIn(sql, params));
    };
    runStep("delete from tempDepot");

    // Goods whose lines all carry the master's texts: one row per depot and goods under the
    // master's texts, summed from the movement index alone in its order (goods, depot,
    // direction). The period's figures are what counts up to its end less what counts before
    // it, received where the movement adds to the depot and issued where it takes away.
    {
        stock::RuleOptions o;
        const QString depot = c.comparison("{depot}", db::Match::Prefix, f.depot);
        o.depotCondition = depot.isEmpty() ? QStringLiteral("1=1") : depot;
        o.goodsCondition = goodsCodeRange(c, f.goodsCode);
        o.lineCondition = "s.F_MakeDate < :FromDate or s.F_MakeDate <= :ToDate";
        o.extraColumns = {{"Dir", "s.F_Dir", "s.F_Dir"}};
        addSumColumns(o);
        const QString before = "(Src = 1 or MakeDate < :FromDate)";
        const QString upToEnd = period ? QString() : "(Src = 1 or MakeDate <= :ToDate)";
        const auto when = [](const QString &rows, const QString &what) {
            return rows.isEmpty() ? "sum(" + what + ")"
                                  : "sum(case when " + rows + " then " + what + " end)";
        };
        const QString inner = "select GoodCode, Depot, Dir, " + when(before, "Qty") + " as BQ, " +
                              when(before, value) + " as BV, " + when(upToEnd, "Qty") +
                              " as EQ, " + when(upToEnd, value) + " as EV from (" +
                              stock::rowsSql(o) + ") group by GoodCode, Depot, Dir";
        const auto inPeriod = [period](int dir, const QString &figure) {
            if (!period)
                return QStringLiteral("0");
            return QStringLiteral("coalesce(sum(case when x.Dir = %1 then %2 * (coalesce(x.E%3, "
                                  "0) - coalesce(x.B%3, 0)) end), 0)")
                .arg(dir)
                .arg(dir)
                .arg(figure);
        };
        QStringList masterFilters{QStringLiteral("1=1")};
        for (const auto &[column, match, text] :
             {std::tuple{"g.F_Name", db::Match::Contains, f.goodsName},
              std::tuple{"g.F_Code", db::Match::Prefix, f.goodsCode},
              std::tuple{"g.F_Type", db::Match::Prefix, f.goodsType}}) {
            const QString p = c.comparison(column, match, text);
            if (!p.isEmpty())
                masterFilters << p;
        }
        const QString sql =
            result + "select x.Depot, x.GoodCode, g.F_Name, g.F_Type, g.F_Spec, g.F_Unit, '', " +
            QString(figureColumns({{{"coalesce(sum(x.BQ), 0)", "coalesce(sum(x.BV), 0)"},
                                    {inPeriod(1, "Q"), inPeriod(1, "V")},
                                    {inPeriod(-1, "Q"), inPeriod(-1, "V")},
                                    {"coalesce(sum(x.EQ), 0)", "coalesce(sum(x.EV), 0)"}}}))
                .replace("tempGoodCode", "x.GoodCode") +
            ", 1 from (" + inner + ") x join t_goods g on g.F_Code = x.GoodCode and g.F_flag = 0 "
            "where " + masterFilters.join(" and ") + " and x.GoodCode not in (" + mixedTexts +
            ") group by x.Depot COLLATE NOCASE, x.GoodCode COLLATE NOCASE";
        params = c.params();
        f.period.bind(params);
        runStep(sql);
    }

    // The other goods row by row: one row per depot and goods texts, the lines' copies (the
    // master's for the opening stock), so that a line with other texts gives its own row.
    {
        db::Condition mixed;
        stock::RuleOptions o;
        applyFilters(o, mixed, f, db::Match::Prefix);
        o.goodsCondition += QString(o.goodsCondition.isEmpty() ? "" : " and ") + "{goods} in (" +
                            mixedTexts + ")";
        o.lineCondition += " and (s.F_MakeDate < :FromDate or s.F_MakeDate <= :ToDate)";
        o.extraColumns = {{"GoodName", "d.F_GoodName", "g.F_Name"},
                          {"GoodType", "d.F_Type", "g.F_Type"},
                          {"Spec", "d.F_Spec", "g.F_Spec"},
                          {"Unit", "d.F_Unit", "g.F_Unit"},
                          {"Dir", "s.F_Dir", "s.F_Dir"}};
        addSumColumns(o);
        // Each figure's quantity and value out of its quantity, cost and money sums.
        QStringList columns, figureSums;
        stockreports::figureSums(figures(), columns, figureSums);
        std::array<std::pair<QString, QString>, 4> sums;
        for (int i = 0; i < 4; ++i)
            sums[size_t(i)] = {figureSums[3 * i],
                               figureSums[3 * i + (mode == cmAverageCost ? 2 : 1)]};
        const QString sql =
            result + "select Depot, GoodCode, GoodName, GoodType, Spec, Unit, '', " +
            QString(figureColumns(sums)).replace("tempGoodCode", "GoodCode") + ", 1 from (" +
            stock::rowsSql(o) +
            ") group by Depot COLLATE NOCASE, GoodCode COLLATE NOCASE, GoodName COLLATE "
            "NOCASE, GoodType COLLATE NOCASE, Spec COLLATE NOCASE, Unit COLLATE NOCASE "
            "having exists (select 1 from t_goods a where a.F_Code = GoodCode and "
            "a.F_flag = 0)";
        params = mixed.params();
        f.period.bind(params);
        runStep(sql);
    }
    runStep("delete from tempDepot where (F_flag = 0 " +
            depotRestrictionText(TDepotRestriction::NotDepotFilter) + ") ");
}

void BuildStockLedger(const TStockMovementFilter &f, const TStepRunner &run) {
    db::Condition c;
    stock::RuleOptions o;
    applyFilters(o, c, f, db::Match::Contains);
    const QString own = ownDepotCondition(QStringLiteral("{depot}"));
    if (!own.isEmpty())
        o.depotCondition += " and " + own;
    // The goods filters alone, on the goods master, for goods without movement.
    const QString goodsCondition = o.openingCondition;

    db::Params params = c.params();
    f.period.bind(params);
    params.emplace_back("ShowZero", f.showZero ? 1 : 0);
    const auto step = [&](const QString &sql) { run(sql, stockreports::paramsIn(sql, params)); };

    step("delete from tempBill");

    // Opening: the opening stock and every line before the period; closing: the same up to its
    // end. Cost goes into F_price, to become the unit value when valued, money into F_totalPrice.
    stock::RuleOptions sums = o;
    sums.lineCondition += " and (s.F_MakeDate < :FromDate or s.F_MakeDate <= :ToDate)";
    addSumColumns(sums);
    // Up to the end of a period that starts no later than it ends is every row read.
    const QString opening = "Src = 1 or MakeDate < :FromDate",
                  closing =
                      f.period.from <= f.period.to ? QString() : "Src = 1 or MakeDate <= :ToDate";
    // The costing mode values these rows by the cost (moving average) or by the money (average
    // cost) or by neither (fixed price): only that sum is taken, one sum less per movement.
    const int mode = session().CostMode;
    const bool byCost = mode == cmMovingAverage, byMoney = mode != cmFixedPrice && !byCost;
    QStringList figures;
    for (const QString &rows : {opening, closing})
        for (const auto &[value, used] :
             {std::pair{"Qty", true}, std::pair{"Cost", byCost}, std::pair{"Money", byMoney}})
            figures << (!used           ? QStringLiteral("0")
                        : rows.isEmpty() ? QStringLiteral("sum(%1)").arg(QLatin1String(value))
                                         : QStringLiteral("sum(case when %1 then %2 else 0 end)")
                                               .arg(rows, QString::fromLatin1(value)));
    // Every goods read has a row up to the end of a period that starts no later than it ends.
    figures << (closing.isEmpty() ? "1" : "sum(case when " + closing + " then 1 else 0 end)");
    // The separator closing each goods' rows comes with them: every goods listed has an opening.
    step("insert into tempBill (" + BillColumns +
         ") select x.GoodCode, '', k.D, k.D, k.T, case k.T when -100 then x.BQ when 100 then x.EQ "
         "else 0 end, case k.T when -100 then x.BC when 100 then x.EC else 0 end, case k.T when "
         "-100 then x.BM when 100 then x.EM else 0 end, '', '', 1, " +
         emptyCustomFields("k.R") + " from (select GoodCode, " +
         QStringLiteral("%1 as BQ, %2 as BC, %3 as BM, %4 as EQ, %5 as EC, %6 as EM, %7 as EN")
             .arg(figures[0], figures[1], figures[2], figures[3], figures[4], figures[5],
                  figures[6]) +
         " from (" + stock::rowsSql(sums) + ") group by GoodCode COLLATE NOCASE) x join " +
         RowKinds + " k where k.T <> 100 or x.EN > 0");

    // 显示零发生: every goods the goods filters let through, whatever its depot or flag, has all
    // three.
    step("insert into tempBill (" + BillColumns +
         ") select g.F_Code, '', k.D, k.D, k.T, 0, 0, "
         "0, '', '', 1, " +
         emptyCustomFields("k.R") + " from t_goods g join " + RowKinds +
         " k where :ShowZero = 1 and " + goodsCondition +
         " and not exists (select 1 from tempBill t where t.F_goodCode = g.F_Code and "
         "t.F_type = k.T)");

    // Valued before the period's lines come in, which never carry the opening or closing kind:
    // the updates then read the few sentinel rows only.
    const QString sentinelRows = QStringLiteral("(F_type = 100 or F_type = -100)");
    switch (mode) {
    case cmFixedPrice:
        step("update tempBill set F_price = coalesce((select g.F_enterPrice from t_goods g where "
             "g.F_Code = tempBill.F_goodCode), 0), F_totalPrice = coalesce((select "
             "g.F_enterPrice from t_goods g where g.F_Code = tempBill.F_goodCode), 0) * F_amount "
             "where " +
             sentinelRows);
        break;
    case cmMovingAverage:
        step("update tempBill set F_price = F_price / (case when F_amount = 0 then 1 else "
             "F_amount end), F_totalPrice = F_price where " +
             sentinelRows);
        break;
    default:
        step("update tempBill set F_price = F_totalPrice / (case when F_amount = 0 then 1 else "
             "F_amount end) where " +
             sentinelRows);
        break;
    }
    step("update tempBill set F_price = 0, F_totalPrice = 0 where " + sentinelRows +
         " and (F_amount = 0 or F_amount is null)");

    // The period's lines, signed, at their unit price, one row each, read in goods order from
    // the movement index, which holds all a line's movement gives (a sort of every line costs
    // more than all the rest). A line without quantity has no price or amount either. tempBill's
    // index is dropped meanwhile and built again afterwards in one pass over rows that already
    // come by goods, which costs less than placing every line in it as it comes; the result
    // then reads tempBill's rows nearly in their stored order.
    const QString orderIndex = QStringLiteral("ix_tempBill_order");
    step("drop index if exists temp." + orderIndex);
    stock::RuleOptions docs = o;
    docs.sources = stock::srcDocuments;
    docs.fromDate = docs.toDate = true;
    docs.detail = true;
    // A period that starts after the first day holds a part of the history: its headers found
    // by date and their lines by number are read, in that order, instead of every movement with
    // a look-up of its line and header in the order of neither; tempBill's index puts them in
    // goods order. One goods (a code prefix) is a range of the movement index, fewer rows than
    // any period's documents.
    docs.byDocument = f.period.from != DateFloor && o.goodsCondition.isEmpty();
    // A document row shows its line's amount, also where a transfer or an assembly moves stock
    // value at its cost.
    docs.extraColumns = {{"Price", "d.F_Price", ""},
                         {"Address", "d.F_Address", ""},
                         {"Amount", "d.F_TotalPrice * s.F_Dir", ""}};
    for (const QString &field : customFields())
        docs.extraColumns.push_back({field, "d." + field, ""});
    docs.extraColumns.push_back({"MoveId", "s.F_ID", ""});
    step("insert into tempBill (" + BillColumns +
         ", F_moveId) select GoodCode, DocCode, MakeDate, EntryDate, Kind, Qty, case when Qty = 0 "
         "then 0 else Price end, case when Qty = 0 then 0 else Amount end, Counterparty, Address, "
         "1, " +
         customFields().join(", ") + ", MoveId from (" + stock::rowsSql(docs) + ")" +
         (docs.byDocument ? QString() : QStringLiteral(" order by GoodCode")));
    step(workTableIndexSql(orderIndex));

    // Lines of one document alike in price and custom fields make one row. Only rows of one
    // goods, date, document and counterparty can be alike, and tempBill's index holds those in
    // order: the rows of such groups of more than one row are set apart (flag 2) and merged, and
    // the rows set apart removed.
    const QString documentRows = QStringLiteral("F_type not in (-100, 100, 101)");
    step("update tempBill set F_flag = 2 where rowid in (select t.rowid from (select "
         "F_goodCode, F_makeDate, F_code, F_client from tempBill where " +
         documentRows +
         " group by F_goodCode, F_makeDate, F_code, F_client having count(*) > 1) m join "
         "tempBill t on t.F_goodCode is m.F_goodCode and t.F_makeDate is m.F_makeDate and "
         "t.F_code is m.F_code and t.F_client is m.F_client where t." +
         documentRows + ")");
    QStringList keys{"F_goodCode", "F_code",    "F_makeDate", "F_type",
                     "F_price",    "F_client", "F_address",  "F_date"};
    keys << customFields();
    // The rows set apart come in the movement index's order whatever order they were read in,
    // so that the row merged from lines whose texts differ only in case shows the same texts.
    step("insert into tempBill (" + BillColumns +
         ") select F_goodCode, F_code, F_makeDate, F_date, F_type, sum(F_amount), F_price, "
         "sum(F_totalPrice), F_client, F_address, 1, " +
         customFields().join(", ") +
         " from (select t.* from tempBill t not indexed cross join StockMove s on s.F_ID = "
         "t.F_moveId where t.F_flag = 2 order by s.F_GoodCode, s.F_Depot, s.F_Dir, "
         "s.F_MakeDate, s.F_Src, s.F_DocCode, s.F_Qty, s.F_Money, s.F_Cost, s.F_ID) group by " +
         keys.join(", "));
    step("delete from tempBill where F_flag = 2");
}
