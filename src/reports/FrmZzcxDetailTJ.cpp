/*
 * Describes and runs a report that lists assembly and disassembly documents line by line, each
 * material beside the product of its document. The static describe() gathers filters, statement,
 * columns and colouring into one description, which the constructor hands to the base form before
 * anything else exists. After initialize() the constructor wraps the table's text handler, so that
 * F_flag0 shows as words while the stored number still drives the row colour.
 */
#include "reports/FrmZzcxDetailTJ.h"

#include "reports/AssemblyReportParts.h"
#include "reports/StockReportParts.h"

// A QPointer turns null by itself when the form is destroyed, so test it before use.
QPointer<TfrmZzcxDetailTJ> frmZzcxDetailTJ;

TReportDescription TfrmZzcxDetailTJ::describe() {
    TReportDescription d;
    d.formName = "frmZzcxDetailTJ";
    d.caption = "组装拆卸明细统计";
    // In both the goods filters and the columns below, names ending in 1 belong to the product and
    // the same names without it to the material.
    assemblyreports::describeFilters(
        d, "F_makedate", "F_depot", "F_outDepot",
        {"F_goodCode", "F_goodname", "F_type", "F_goodCode1", "F_goodname1", "F_type1"},
        "F_flag0", filters::depotListSql());
    d.goodsOnLines = true;
    d.select = "select * from chaixiezuzhuang Where (1=1) ";
    d.orderBy = "order by F_makeDate,F_code,F_goodCode ";
    d.depotRestriction = TDepotRestriction::DepotFilter;
    d.layoutKey = "zzcxdetailtj";
    d.columns = {{"F_flag0", "单据类型"},      {"F_code", "单据编号", 120},
                 {"F_makeDate", "制单日期"},   {"F_depot", "成品仓库"},
                 {"F_outDepot", "物料仓库"},   {"F_goodcode1", "成品编码"},
                 {"F_goodname1", "成品名称", 120}, {"F_type1", "成品类型"},
                 {"F_spec1", "成品规格"},      {"F_unit1", "成品单位", 50},
                 {"F_price1", "成品单价"},     {"F_amount1", "成品数量"},
                 {"F_totalprice1", "成品金额"}, {"F_goodcode", "物料编码"},
                 {"F_goodname", "物料名称", 120}, {"F_type", "物料类型"},
                 {"F_spec", "物料规格"},       {"F_unit", "物料单位", 50},
                 {"F_price", "物料单价"},      {"F_amount", "物料数量"},
                 {"F_totalprice", "物料金额"}};
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    // Added after the custom fields so that the remark stays the last column.
    d.columns.push_back({"F_mem", "备注", 120});
    d.formatKind = TColumnFormat::DocumentLines;
    d.priceMode = TPriceHiding::PriceColumns;
    d.customFieldCaptions = true;
    d.blankUnsetCustomDates = true;
    d.titleSort = TTitleSort::None;
    // Tests the stored number, not the text shown: 13 is the disassembly kind in kindText, and a
    // null flag reads as 0 and stays uncoloured.
    d.rowColour = TRowColour{[](const db::DataSet &rows, int pos) {
                                 return rows.valueAt(pos, "F_flag0").toInt() == 13;
                             },
                             TRowColour::Style::RedOnButtonFace};
    d.exportButton = "tbExpert";
    d.exportFileName = "组装拆卸明细统计";
    d.templateName = "frZzcxDetail";
    d.designMode = TListVariables::CompanyAndDate;
    return d;
}

TfrmZzcxDetailTJ::TfrmZzcxDetailTJ(QWidget *parent) : TReportForm(describe(), parent) {
    // Comes before the handler is read and replaced below; a handler installed later would
    // overwrite the wrapper.
    initialize();
    // The kind shows as words; the custom dates keep the shell's blanking.
    auto dates = QryTable->onGetText;
    QryTable->onGetText = [dates](const db::DataSet &rows, int pos, int column) -> QString {
        // The table's own spelling of the field may differ in case from the one used here.
        if (rows.field(column).name.compare("F_flag0", Qt::CaseInsensitive) == 0)
            return kindText(rows.valueAt(pos, column));
        return dates ? dates(rows, pos, column) : QString();
    };
}

QString TfrmZzcxDetailTJ::kindText(const QVariant &flag) {
    bool ok = false;
    // Text holding a number converts too, so "12" gives 货品组装; a failed conversion or another
    // number such as 14 ends at the empty text.
    const int kind = flag.toInt(&ok);
    if (ok && kind == 12)
        return QStringLiteral("货品组装");
    if (ok && kind == 13)
        return QStringLiteral("货品拆卸");
    // An empty text that is not null, so that the grid shows no number either.
    return QStringLiteral("");
}
