#include "reports/FrmGoodJXCdetailTJ.h"

#include "core/StockRule.h"
#include "reports/StockReportParts.h"

#include "platform/db/GroupSums.h"

QPointer<TfrmGoodJXCdetailTJ> frmGoodJXCdetailTJ;

namespace {

// Where the rows of the stock rule land, and with which factor on the rule's signed figures. The
// rule's ordinary lines count at the header's depot with the header's sign, so a purchase adds
// and its return takes away; the issue columns show the stored values of what went out, hence
// the factor -1 on them.
std::vector<stockreports::FigureColumns> landings() {
    using namespace stock;
    const auto src = [](Source s) { return QStringLiteral("Src = %1").arg(unsigned(s)); };
    const QString lines = src(srcLines);
    return {
        {"F_begin", "F_begin1", "F_beginPrice", lines + " and Kind in (1, -1, 8, -8)", 1},
        {"F_enter", "F_enter1", "F_enterPrice", lines + " and Kind in (2, -2, 9, -9)", -1},
        {"F_out", "F_out1", "F_outPrice",
         "(" + lines + " and Dir = -1 and Kind not in (-1, -2)) or (" + src(srcMaterials) +
             " and Kind = 12) or " + src(srcTransferOut) + " or (" + src(srcProducts) +
             " and Kind = 13)",
         -1},
        {"F_end", "F_end1", "F_endPrice",
         "(" + lines + " and Dir = 1 and Kind not in (1, 2)) or (" + src(srcMaterials) +
             " and Kind = 13) or (" + src(srcProducts) + " and Kind = 12)",
         1},
    };
}

} // namespace

TReportDescription TfrmGoodJXCdetailTJ::describe() {
    using namespace filters;
    using namespace stockreports;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = "frmGoodJXCdetailTJ";
    d.caption = "货品进销存发生汇总统计";
    d.dateLabel = "发生日期：";
    d.dateColumn = "m.F_makedate";
    d.filters = {combo("cbbDepot", "仓库名称：", "", db::Match::Prefix, depotListSql()),
                 goodsName("d.F_goodname"), goodsCode("d.F_goodcode"), goodsType("d.F_type")};
    // The depot compares the column each reading of the lines counts at.
    d.filters[0].manual = true;
    d.select = "select td.F_depot,td.F_goodcode,td.F_goodName,td.F_begin, td.F_begin1,"
               "td.F_beginPrice,td.F_enter,td.F_enter1,td.F_enterPrice,td.F_out, td.F_out1,"
               "td.F_outPrice,td.F_end,td.F_end1,td.F_endPrice, g.F_spec,g.F_type,g.F_address,"
               "g.F_unit from tempDepot as td Left join t_Goods as g on td.F_goodcode = g.F_code ";
    d.orderBy = "order by td.F_goodcode ";
    d.depotRestriction = TDepotRestriction::NotDepotFilter;
    d.layoutKey = "goodjxcdetailtj";
    d.columns = {{"F_depot", "仓库"},
                 {"F_goodcode", "货品编号"},
                 {"F_goodName", "货品名称", 140},
                 {"F_type", "类型"},
                 {"F_spec", "规格"},
                 {"F_unit", "单位", 50},
                 sumFooter("F_begin", "采购|数量"),
                 sumFooter("F_beginPrice", "采购|金额", 100),
                 sumFooter("F_enter", "销售|数量"),
                 sumFooter("F_enterPrice", "销售|金额", 100),
                 sumFooter("F_out", "仓库出库|数量"),
                 sumFooter("F_outPrice", "仓库出库|金额", 100),
                 sumFooter("F_end", "仓库入库|数量"),
                 sumFooter("F_endPrice", "仓库入库|金额", 100)};
    d.formatKind = TColumnFormat::StockFigures;
    d.priceMode = TPriceHiding::PriceColumns;
    d.exportFileName = "仓库本期发生汇总";
    d.templateName = "frGoodJXCdetailTJ";
    d.twoFormats = true;
    d.statistics.progressMax = 13;
    return d;
}

TfrmGoodJXCdetailTJ::TfrmGoodJXCdetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

void TfrmGoodJXCdetailTJ::buildWorkTable() {
    TConditionOptions co;
    co.goodsSubselect = false;
    db::Condition c = filterConditions(co);
    stock::RuleOptions o;
    o.sources = stock::srcDocuments;
    o.detail = true;
    // The period is one of headers, and every row needs its line and header anyway.
    o.byDocument = true;
    // The money columns are the lines' amounts as entered, also where a transfer or an
    // assembly moves stock value at its cost.
    o.extraColumns = {{"GoodName", "d.F_GoodName", ""}, {"Amount", "d.F_TotalPrice * s.F_Dir", ""}};
    o.lineCondition = "1=1 " + c.text();
    o.depotCondition = c.comparison("{depot}", db::Match::Prefix, filterText("cbbDepot"));

    // One pass over the period's rows fills all four groups, summed per depot, goods and name
    // by a hash: the engine would sort every movement of the period on its three texts first.
    QStringList columns, values, places;
    stockreports::figureValues(landings(), columns, values, "Amount");
    for (int i = 1; i <= columns.size() + 3; ++i)
        places << QStringLiteral("?%1").arg(i);
    runStep("delete from tempDepot");
    const QString rows = "select Depot, GoodCode, GoodName, " + values.join(", ") + " from (" +
                         stock::rowsSql(o) + ")";
    db::groupsums::sumInto(rows, stockreports::paramsIn(rows, c.params()), 3,
                           "insert into tempDepot (F_depot, F_goodcode, F_goodName, " +
                               columns.join(", ") + ", F_flag) values (" + places.join(", ") +
                               ", 0)",
                           dmData->ADOcnn());
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    // The groups are whole already: what stays is the goods still in use.
    runStep("update tempDepot set F_flag = 1 where F_goodcode in (select F_code from t_goods "
            "where F_flag = 0)");
    runStep("delete from tempDepot where (F_flag = 0 " +
            depotRestrictionText(TDepotRestriction::NotDepotFilter) + ") ");
}
