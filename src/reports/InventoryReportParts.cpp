/*
 * Holds the shared building blocks of a family of document reports: filters, descriptions,
 * columns, statements and the code that fills their results. describeCommon sets what the reports
 * share, and one of the other describe functions then adds either a line-by-line select or a
 * grouped summary without a statement. For the summaries, groupedLines and twoSidedLines write a
 * select of seven keys followed by the values to add, and the matching fill function sums it and
 * places the figures by position. sumTwoSided instead leaves its totals in tempDepot, using the
 * separate header and line statements that headerLines builds.
 */
#include "reports/InventoryReportParts.h"

#include "platform/db/GroupSums.h"
#include "reports/StockReportParts.h"

#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace invreports {

namespace {

// Aliases are case-blind in SQLite, so d. and D. mean the same table throughout. The trailing
// space lets a where clause be appended directly.
const QString Lines = QStringLiteral("from depotD As D join depotM As M On D.F_Code = M.F_Code ");
// These six columns and the chosen group key make the seven keys that groupedLines promises to
// fillGroupedSummary. Adding or moving one means changing that function's field names and its
// count of 7 as well.
const QString GoodsKeys =
    QStringLiteral("D.F_GoodCode, D.F_GoodName, D.F_Type, D.F_Spec, d.F_address, d.F_Unit");

} // namespace

// The caller chooses how the code is matched, and whether the name is used exactly as typed or
// trimmed first.
std::vector<TFilterControl> goodsFilters(db::Match codeMatch, bool nameAsTyped) {
    TFilterControl code = filters::goodsCode("d.F_GoodCode");
    code.match = codeMatch;
    TFilterControl name = filters::goodsName("d.F_GoodName");
    name.trimmed = !nameAsTyped;
    return {code, name, filters::goodsType("d.F_Type")};
}

// Belongs before the more specific describe functions: describeTwoSidedSummary replaces the
// formatKind set here, and the reverse order would put DocumentLines back.
void describeCommon(TReportDescription &d, const QString &formName, const QString &caption,
                    const QString &layoutKey, const QString &templateName,
                    const QString &exportTitle) {
    d.formName = formName;
    d.caption = caption;
    d.dateLabel = QStringLiteral("日    期：");
    d.dateColumn = QStringLiteral("m.F_makedate");
    d.goodsOnLines = true;
    d.depotRestriction = TDepotRestriction::MasterDepotFilterAlways;
    d.layoutKey = layoutKey;
    d.formatKind = TColumnFormat::DocumentLines;
    d.priceMode = TPriceHiding::PriceColumns;
    d.templateName = templateName;
    d.exportFileName = exportTitle;
}

void describeDetail(TReportDescription &d, const QString &kinds, const QString &sign,
                    const QString &moreColumns, bool bulkKinds) {
    // Several kinds, or kinds that hold much of the documents, read every header in number
    // order (its kind from the index) and its lines after it, which costs less than seeking
    // their headers and sorting all their lines; one kind seeks its headers in number order.
    // The unary plus keeps SQLite from seeking the kinds.
    const QString from = bulkKinds ? QStringLiteral("from depotM As M cross join depotD As D On "
                                                    "D.F_Code = M.F_Code ")
                                   : Lines;
    // Works on a copy, as replace edits in place. "m.F_flag = 1 or m.F_flag = 2" becomes
    // "+m.F_flag = 1 or +m.F_flag = 2"; a kind column written without its m. prefix would not be
    // caught.
    const QString where =
        bulkKinds ? QString(kinds).replace("m.F_flag", "+m.F_flag", Qt::CaseInsensitive) : kinds;
    // An empty sign leaves amount and money as stored. With m.F_Operflag as the sign, an amount of
    // 3 on a document whose flag is -1 is read as -3; the unit price is never multiplied.
    const QString times = sign.isEmpty() ? QString() : QStringLiteral(" * ") + sign;
    // The multiplied values keep the names F_Amount and F_TotalPrice, so columns and colouring
    // need not know about the sign. The parentheses around the kinds hold an "or" list together
    // when further conditions are appended with "and".
    d.select =
        QStringLiteral("select D.F_ID, D.F_Code, D.F_GoodCode, D.F_GoodName, D.F_Type, D.F_Spec, "
                       "D.F_Unit, d.F_address, D.F_Price, D.F_Amount") +
        times + QStringLiteral(" as F_Amount, D.F_TotalPrice") + times +
        QStringLiteral(" as F_TotalPrice, D.F_Mem, d.F_ZF1, d.F_ZF2, d.F_ZF3, d.F_ZF4, "
                       "d.F_ZF5, d.F_SZ1, d.F_SZ2, d.F_SZ3, d.F_RQ1, d.F_RQ2, d.F_RQ3, "
                       "m.F_makeDate, m.F_client, M.F_Oldcode, m.F_empName, m.F_depot") +
        (moreColumns.isEmpty() ? QString() : ", " + moreColumns) + ' ' + from +
        QStringLiteral("Where (") + where + QStringLiteral(") ");
    // The line's number is its header's: in the header's order the lines of one kind come from
    // the index of kind and number already sorted.
    d.orderBy = QStringLiteral("Order By M.F_Code");
    d.blankUnsetCustomDates = true;
    // Looks at the amount after the sign has been applied, since that is what F_Amount names in
    // the result.
    d.rowColour =
        TRowColour::roundsBelowZero(QStringLiteral("F_Amount"), TRowColour::Style::RedOnButtonFace);
    d.designMode = TListVariables::CompanyAndDate;
}

// The fields shown here are read by the select of describeDetail, so a column added here needs a
// matching one there or in moreColumns.
std::vector<grid::GridColumn> detailColumns(const QString &dateCaption,
                                            const QString &clientCaption,
                                            const QString &depotCaption) {
    std::vector<grid::GridColumn> out = {{"F_Code", "单据编号", 120}, {"F_makeDate", dateCaption}};
    // An empty caption drops the client column, giving 15 columns instead of 16; the select still
    // reads m.F_client.
    if (!clientCaption.isEmpty())
        out.emplace_back("F_client", clientCaption);
    const std::vector<grid::GridColumn> rest = {{"F_Oldcode", "原始单号"},
                                                {"F_depot", depotCaption},
                                                {"F_empName", "经手人"},
                                                {"F_GoodCode", "货品编号"},
                                                {"F_GoodName", "货品名称", 140},
                                                {"F_Type", "类型"},
                                                {"F_Spec", "规格"},
                                                {"F_Unit", "单位", 50},
                                                {"F_address", "产地"},
                                                {"F_Price", "单价"},
                                                {"F_Amount", "数量"},
                                                {"F_TotalPrice", "金额", 100},
                                                {"F_mem", "备注", 120}};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

void describeGroupedSummary(TReportDescription &d, const QStringList &groupItems,
                            const QStringList &exportPrefixes, const QString &priceCaption) {
    using stockreports::sumFooter;
    // The first column shows whichever key the rows are grouped by, although its field is named
    // F_client; its caption here fits the first entry of groupKeys. The price has no footer sum,
    // because adding up averages would mean nothing.
    d.columns = {stockreports::textFooter("F_client", "原始单号", "合    计", 120),
                 {"F_GoodCode", "货品编号"},
                 {"F_GoodName", "货品名称", 140},
                 {"F_Type", "类型"},
                 {"F_Spec", "规格"},
                 {"F_address", "产地"},
                 {"F_Unit", "单位", 50},
                 sumFooter("F_Amount", "数量"),
                 {"F_Price", priceCaption},
                 sumFooter("F_TotalPrice", "金额", 100)};
    // The run hands the groups to the result itself (fillGroupedSummary): no result statement.
    d.kind = TReportKind::Statistics;
    d.select.clear();
    d.orderBy.clear();
    d.statistics.progressBar = false;
    d.statistics.hourglass = false;
    d.designMode = TListVariables::WithMemoCaption;
    d.reportValues << QStringLiteral("memoCaption");
    d.statistics.groupControl = QStringLiteral("RadioGroup1");
    d.statistics.groupItems = groupItems;
    // The column chosen here goes into groupedLines as the key, and its values come back in the
    // field named by keyColumn.
    d.statistics.groupKeys = {"m.F_OLDcode", "m.F_client", "m.F_empName", "m.F_depot"};
    d.statistics.keyColumn = QStringLiteral("F_client");
    d.statistics.groupExportPrefixes = exportPrefixes;
    d.statistics.groupingDisablesButtons = true;
}

// After the seven keys come three values, all signed by the document's F_Operflag: quantity,
// quantity times price, and the stored money. fillGroupedSummary reads them as sums 0, 1 and 2, so
// their order is fixed. The conditions must be empty or begin with "and", as they directly follow
// the bracketed kinds.
QString groupedLines(const QString &key, const QString &kinds, const QString &conditions) {
    return "select " + key + ", " + GoodsKeys +
           ", D.F_Amount * M.F_Operflag, D.F_Amount * D.F_Price * M.F_Operflag, "
           "D.F_TotalPrice * M.F_Operflag " +
           Lines + "Where (" + kinds + ") " + conditions;
}

// kinds and conditions go into the statement as text, while params supplies the values for the
// names that the text mentions.
void fillGroupedSummary(db::DataSet &result, const QString &key, const QString &kinds,
                        const QString &conditions, const db::Params &params) {
    const QString select = groupedLines(key, kinds, conditions);
    const db::groupsums::Groups groups(select, stockreports::paramsIn(select, params), 7);
    // The fields are listed in the order of the select's keys, which lets the loop below copy them
    // by position; only then come the three figures.
    std::vector<db::Field> fields;
    for (const char *name :
         {"F_client", "F_GoodCode", "F_GoodName", "F_Type", "F_Spec", "F_Address", "F_Unit"})
        fields.push_back({name, db::FieldType::Text});
    for (const char *name : {"F_Amount", "F_Price", "F_TotalPrice"})
        fields.push_back({name, db::FieldType::Double});
    groups.openResult(result, std::move(fields), [&](int at, std::vector<QVariant> &values) {
        for (int k = 0; k < 7; ++k)
            values[size_t(k)] = groups.key(at, k);
        // A group whose quantities cancel out divides by 1 rather than by zero; sums of
        // quantities that cancel may leave float noise, hence the tolerance.
        const double quantity = groups.sum(at, 0), money = groups.sum(at, 1);
        values[7] = quantity;
        // The price is an average weighted by quantity: 10 at 2 and 5 at 4 give 40 / 15, about
        // 2.67, and not 3. If 10 come in at 2 and 10 go out at 3, the quantity is 0 and the money
        // -10, so the price shows -10.
        values[8] = money / (std::fabs(quantity) < 0.0000000005 ? 1 : quantity);
        // Taken from the stored line totals, so it need not equal quantity times the price shown.
        values[9] = groups.sum(at, 2);
    });
}

void describeTwoSidedSummary(TReportDescription &d, const QStringList &groupItems,
                             const QStringList &figureCaptions) {
    using stockreports::sumFooter;
    d.kind = TReportKind::Statistics;
    d.columns = {stockreports::textFooter("F_depot", "原始单号", "合    计", 120),
                 {"F_goodcode", "货品编码"},
                 {"F_goodname", "货品名称", 140},
                 {"F_type", "类型"},
                 {"F_spec", "规格"},
                 {"F_address", "产地"},
                 {"F_unit", "单位", 50}};
    // Quantity and money alternate, for the first side, the second side and their difference. The
    // captions must come in the same order; one that is missing leaves its heading empty, since
    // value() returns an empty string past the end.
    const QStringList fields = {"F_enter",    "F_enterPrice", "F_out",
                                "F_outPrice", "F_end",        "F_endprice"};
    for (int i = 0; i < fields.size(); ++i)
        d.columns.push_back(sumFooter(fields[i], figureCaptions.value(i), i % 2 ? 100 : 80));
    // Replaces the format that describeCommon sets.
    d.formatKind = TColumnFormat::StockFigures;
    // The run hands the groups to the result itself (fillTwoSidedSummary): no result statement.
    d.select.clear();
    d.orderBy.clear();
    // F_end is the first side minus the second, so 3 in and 5 out give -2.
    d.rowColour =
        TRowColour::below(QStringLiteral("F_end"), 0, false, TRowColour::Style::RedOnButtonFace);
    d.designMode = TListVariables::WithMemoCaption;
    d.reportValues << QStringLiteral("memoCaption");
    d.statistics.progressBar = false;
    d.statistics.hourglass = false;
    d.statistics.groupControl = QStringLiteral("RadioGroup1");
    d.statistics.groupItems = groupItems;
    d.statistics.groupKeys = {"m.F_OLDcode", "m.F_client", "m.F_empName", "m.F_depot"};
    d.statistics.keyColumn = QStringLiteral("F_depot");
    d.statistics.groupingDisablesButtons = true;
}

// Yields seven keys and six values per line. A line of the first kind with amount 5 gives the
// quantities 5, 0 and 5 (first, second, difference), and one of the second kind with amount 3
// gives 0, 3 and -3; together the group shows 5, 3 and 2. The kinds alone decide the side, and
// F_Operflag plays no part.
QString twoSidedLines(const QString &key, int firstKind, int secondKind,
                      const QString &conditions) {
    // Each line counts on its side, and first minus second.
    const QString first = QStringLiteral("m.F_flag = %1").arg(firstKind);
    // "not first" is enough for the second side, because the where clause admits only the two
    // kinds. Passing both texts in one arg call keeps a percent sign in the first from being taken
    // for a placeholder.
    const auto side = [&first](const QString &value, bool firstSide) {
        return QStringLiteral("case when %1 then %2 else 0 end")
            .arg(firstSide ? first : "not (" + first + ")", value);
    };
    // Only %1 is filled here. Each later arg call replaces both places of %2 with the column,
    // giving for example "else -d.F_amount".
    const QString difference = QStringLiteral("case when %1 then %2 else -%2 end").arg(first);
    return "select D.F_GoodCode, " + key +
           ", D.F_GoodName, D.F_Type, D.F_Spec, d.F_address, d.F_Unit, " +
           side("d.F_amount", true) + ", " + side("d.F_totalPrice", true) + ", " +
           side("d.F_amount", false) + ", " + side("d.F_totalPrice", false) + ", " +
           difference.arg("d.F_amount") + ", " + difference.arg("d.F_totalPrice") + " " + Lines +
           QStringLiteral("where (m.F_flag = %1 or m.F_flag = %2) ").arg(firstKind).arg(secondKind) +
           conditions;
}

void fillTwoSidedSummary(db::DataSet &result, const QString &key, int firstKind, int secondKind,
                         const QString &conditions, const db::Params &params) {
    // Grouped with the goods code first, the groups come in the order shown: by goods code, then
    // key, then the other texts.
    const QString select = twoSidedLines(key, firstKind, secondKind, conditions);
    const db::groupsums::Groups groups(select, stockreports::paramsIn(select, params), 7);
    // The result has the fields of tempDepot, the work table the other summaries of the family
    // show, so that a layout or template may name any of them.
    db::DataSet shape;
    // "where 0" returns no rows, so only the field names and types are taken; the table must
    // already exist.
    shape.open(QStringLiteral("select * from tempDepot where 0"));
    std::vector<db::Field> fields;
    for (int f = 0; f < shape.fieldCount(); ++f)
        fields.push_back(shape.field(f));
    // A template row: number fields that no group fills show 0 instead of null, and the remaining
    // fields stay null.
    std::vector<QVariant> unset(fields.size());
    for (size_t f = 0; f < fields.size(); ++f)
        if (fields[f].type == db::FieldType::Double || fields[f].type == db::FieldType::Currency)
            unset[f] = 0.0;
    // Positions are looked up by name, so the column order of tempDepot does not matter, but each
    // name used below must exist in it.
    const auto at = [&shape](const char *name) { return size_t(shape.fieldIndex(name)); };
    const size_t flag = at("F_flag");
    // The same F_flag value that sumTwoSided writes into its rows.
    unset[flag] = qlonglong(1);
    // In the order of the keys in twoSidedLines: goods code first, then the group key, which lands
    // in F_Depot whichever column it came from.
    const std::vector<size_t> keyFields = {at("F_GoodCode"), at("F_Depot"),   at("F_GoodName"),
                                           at("F_Type"),     at("F_Spec"),    at("F_Address"),
                                           at("F_Unit")};
    // In the order of the six values in twoSidedLines; swapping two entries would put figures
    // under the wrong heading.
    const std::vector<size_t> sumFields = {at("F_Enter"), at("F_enterPrice"), at("F_Out"),
                                           at("F_outPrice"), at("F_End"), at("F_endPrice")};
    groups.openResult(result, std::move(fields), [&](int row, std::vector<QVariant> &values) {
        // Starts each row from the template, so that nothing is carried over from the row before.
        values = unset;
        for (size_t k = 0; k < keyFields.size(); ++k)
            values[keyFields[k]] = groups.key(row, int(k));
        for (size_t s = 0; s < sumFields.size(); ++s)
            values[sumFields[s]] = groups.sum(row, int(s));
    });
}

// Totals per key only, without the goods, and replaces whatever tempDepot held. Conditions on
// documents and on lines come separately, since they go into different statements.
void sumTwoSided(const QString &key, int firstKind, int secondKind, const db::Condition &header,
                 const db::Condition &lines) {
    db::exec(QStringLiteral("delete from tempDepot"));
    // Each side's sums are the lines' times 1 on that side's headers and times 0 on the other's.
    const QString first = QStringLiteral("m.F_flag = %1").arg(firstKind);
    db::groupsums::HeaderLines s =
        headerLines({firstKind, secondKind},
                    key + ", case when " + first + " then 1 else 0 end, case when " + first +
                        " then 0 else 1 end",
                    header, QStringLiteral("d.F_Amount, d.F_TotalPrice"), lines);
    // Column 0 is F_Code on both sides, so header column 1 is the group key.
    s.keys = {{true, 1}};
    // Each pair multiplies a line column by a header column: 1 is the amount and 2 the money,
    // while header columns 2 and 3 are the 1 or 0 of the first and second side. A first-side line
    // with amount 5 and money 20 adds 5, 20, 0 and 0, which arrive as ?2 to ?5; the insert works
    // out the differences itself.
    s.sums = {{1, 2}, {2, 2}, {1, 3}, {2, 3}};
    db::groupsums::sumInto(s, QStringLiteral("insert into tempDepot (F_depot, F_enter, "
                                             "F_enterPrice, F_out, F_outPrice, F_end, F_endPrice, "
                                             "F_flag) values (?1, ?2, ?3, ?4, ?5, ?2 - ?4, "
                                             "?3 - ?5, 1)"));
}

// Header conditions may name only m and line conditions only d, because each statement reads a
// single table. Both texts must be empty or begin with "and" and end with a space, as an order
// clause follows directly.
db::groupsums::HeaderLines headerLines(const std::vector<int> &kinds, const QString &headerColumns,
                                       const db::Condition &header, const QString &lineColumns,
                                       const db::Condition &lines) {
    db::groupsums::HeaderLines s;
    // One statement for each kind, sorted by document number like the lines. headerColumns must
    // not contain a percent sign followed by a digit, or the second arg call could replace it.
    for (const int kind : kinds)
        s.headers << QStringLiteral("select m.F_Code, %1 from DepotM as m where m.F_flag = %2 ")
                             .arg(headerColumns)
                             .arg(kind) +
                         header.text() + "order by m.F_Code";
    // The first statement can stand for all of them, because they differ only in the kind written
    // into the text; with no kinds, value(0) is an empty string.
    s.headerParams = stockreports::paramsIn(s.headers.value(0), header.params());
    // :FromNumber sets the document number at which reading starts, so it must be bound in
    // addition to the parameters of the line conditions.
    s.lines = "select d.F_Code, " + lineColumns +
              " from depotD as d where d.F_Code >= :FromNumber " + lines.text() +
              "order by d.F_Code";
    s.lineParams = stockreports::paramsIn(s.lines, lines.params());
    return s;
}

} // namespace invreports
