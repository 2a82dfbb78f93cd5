/*
 * Describes and queries two listings of order lines, purchase and sales, from the same ddDepotD
 * and ddDepotM tables. One bool chooses the header flag, the labels, the prefix of the follow-up
 * document and the names of form, layout and template. The static describe() runs before the base
 * form is built and hands it the finished description; the constructor then calls initialize().
 * When a query runs, resultStatement() joins the stored select, the conditions of the filled
 * controls and the sort order into one statement.
 */
#include "reports/FrmDDDetailTJ.h"

#include "reports/StockReportParts.h"

// Both pointers start null, and QPointer resets them when their window is destroyed, so test them
// before use. The constructors below do not assign them.
QPointer<TFrmDDcaigouDetailTJ> FrmDDcaigouDetailTJ;
QPointer<TfrmDDxiaoshouDetailTJ> frmDDxiaoshouDetailTJ;

// Purchase orders are followed by receipts ("CGD…"), sales orders by deliveries ("XSD…").
TReportDescription TOrderLinesForm::describe(bool purchase) {
    using namespace filters;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = purchase ? "FrmDDcaigouDetailTJ" : "frmDDxiaoshouDetailTJ";
    d.caption = purchase ? "采购订货查询明细统计" : "销售订货查询明细统计";
    d.dateLabel = "订货日期：";
    d.dateColumn = "m.F_MakeDate";
    // An order counts as followed as soon as any line of a receipt or delivery names it,
    // whatever that document's date or audit state.
    const QString followed =
        QStringLiteral("exists (select 1 from depotD as r where r.F_JHcode = m.F_Code and "
                       "r.F_Code like '%1%') ")
            .arg(purchase ? "CGD" : "XSD");
    TFilterControl code = goodsCode("d.F_GoodCode");
    // The goods code is compared whole here: a partial code finds nothing, unlike the order
    // number, which matches anywhere in the text.
    code.match = db::Match::Equal;
    TFilterControl name = goodsName("d.F_GoodName");
    name.trimmed = false;
    // The values of RadioGroup1 are pieces of SQL appended to the where clause, so each starts
    // with "and" or is empty. In `followed`, arg() replaces only %1, so '%1%' becomes 'CGD%', a
    // prefix match; its closing blank keeps the next condition apart.
    d.filters = {
        partner("cbeClient", purchase ? "供 货 商：" : "客    户：", "m.F_Client", db::Match::Equal,
                purchase ? 0 : 1),
        edit("edtOldcode", "原始单号：", "m.F_OldCode", db::Match::Contains),
        combo("cbbempName", "业 务 员：", "m.F_EmpName", db::Match::Prefix, EmployeeListSql),
        code,
        name,
        goodsType("d.F_Type"),
        combo("cbbDepot", purchase ? "采购仓库：" : "销售仓库：", "m.F_Depot", db::Match::Prefix,
              depotListSql()),
        radio("RadioGroup1", QString(), {"全  部", "未  发", "已  发"},
              {QString(), "and not " + followed, "and " + followed}),
        audit("rgSH", "m.F_CheckFlag")};
    d.goodsOnLines = true;
    // The inner join drops an order without lines. The where clause stays open at its end, as
    // further conditions are appended to it.
    d.select = QStringLiteral(
                   "select m.F_Code, m.F_MakeDate, m.F_JHdate, m.F_EmpName, m.F_Client, "
                   "m.F_OldCode, m.F_Depot, m.F_Date, m.F_Flag, d.F_GoodCode, d.F_GoodName, "
                   "d.F_Type, d.F_Spec, d.F_Address, d.F_Unit, d.F_Amount, d.F_ZF1, d.F_ZF2, "
                   "d.F_ZF3, d.F_ZF4, d.F_ZF5, d.F_SZ1, d.F_SZ2, d.F_SZ3, d.F_RQ1, d.F_RQ2, "
                   "d.F_RQ3, d.F_Rate, d.F_Price, d.F_TotalPrice, d.F_Mem from ddDepotD as d join "
                   "ddDepotM as m on d.F_Code = m.F_Code where (m.F_Flag = %1) ")
                   .arg(purchase ? 1 : -2);
    // The leading blank separates this from the condition text before it. Only the order number is
    // sorted, so the sequence of lines within one order is not fixed.
    d.orderBy = " Order By m.F_Code ";
    d.depotRestriction = TDepotRestriction::MasterDepotFilterIfOwn;
    d.layoutKey = purchase ? "ddcaigoudetailtj" : "ddxiaoshoudetailtj";
    // The first column carries the footer's label; quantity and amount are summed, while unit
    // price and discount are not, as their sums would mean nothing.
    d.columns = {grid::textFooter("F_Code", "订单编号", "合    计", 120),
                 {"F_MakeDate", "订货日期"},
                 {"F_JHdate", "交货日期"},
                 {"F_Client", purchase ? "供应商" : "客户", 120},
                 {"F_Depot", "仓库"},
                 {"F_EmpName", "业务员"},
                 {"F_OldCode", "原始单号"},
                 {"F_GoodCode", "货品编号"},
                 {"F_GoodName", "货品名称", 140},
                 {"F_Type", "类型"},
                 {"F_Spec", "规格"},
                 {"F_Address", "产地"},
                 {"F_Unit", "单位", 50},
                 grid::sumFooter("F_Amount", "数量"),
                 {"F_Price", "单价"},
                 {"F_Rate", "折扣", 50},
                 grid::sumFooter("F_TotalPrice", "金额", 100),
                 {"F_Mem", "备注", 120}};
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    d.formatKind = TColumnFormat::DocumentLines;
    d.priceMode = TPriceHiding::PriceColumns;
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
    d.rowColour = TRowColour::zebra();
    d.exportFileName = d.caption;
    d.templateName = purchase ? "frDDcaigouDetailTJ" : "frDDxiaoshouDetailTJ";
    d.designMode = TListVariables::CompanyAndDate;
    d.statistics.progressMax = 9;
    return d;
}

TOrderLinesForm::TOrderLinesForm(bool purchase, QWidget *parent)
    : TReportForm(describe(purchase), parent) {
    // Called here and not left to the base constructor, a virtual function used by initialize()
    // can reach this class's overrides. Overrides added in the two windows below would still not
    // be reached.
    initialize();
}

// The select with the depot restriction and every filled control, as a query window builds it.
QString TOrderLinesForm::resultStatement(db::Params &params) {
    const db::Condition c = queryConditions();
    // Text and values come from the same condition object, so the placeholders match; whatever
    // params held before is replaced.
    params = c.params();
    return description().select + c.text() + description().orderBy;
}

TFrmDDcaigouDetailTJ::TFrmDDcaigouDetailTJ(QWidget *parent) : TOrderLinesForm(true, parent) {}

TfrmDDxiaoshouDetailTJ::TfrmDDxiaoshouDetailTJ(QWidget *parent) : TOrderLinesForm(false, parent) {}
