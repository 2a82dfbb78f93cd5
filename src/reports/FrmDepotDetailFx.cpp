/*
 * Shows a stock ledger per goods: opening stock, the document lines of the period, closing stock
 * and a separator. buildWorkTable() has BuildStockLedger() fill tempBill, and the select joins the
 * goods texts to it. All row kinds share the same columns and are told apart by F_itype and by
 * special dates in F_makeDate. The text hook set in the constructor and rowStyle() use these to
 * blank cells and colour rows, leaving the data itself unchanged.
 */
#include "reports/FrmDepotDetailFx.h"

#include "core/DocKinds.h"
#include "core/Session.h"
#include "platform/grid/DataGrid.h"
#include "reports/StockMovement.h"
#include "reports/StockReportParts.h"

#include <QCheckBox>

#include <map>

QPointer<TFrmDepotDetailFx> FrmDepotDetailFx;

QString ledgerKindText(int kind) {
    static const std::map<int, QString> texts{
        {1, "采购进货"},  {-1, "采购退货"},        {2, "销售退货"},         {-2, "销售出库"},
        {3, "生产入库"},  {-3, "部门领用"},        {4, "领用退库"},         {5, "其他入库"},
        {-5, "其他出库"}, {8, "委托入库"},         {-8, "委托出库"},        {9, "代工入库"},
        {-9, "代工出库"}, {10, "仓库调入"},        {11, "仓库盘点"},        {12, "货品组装"},
        {13, "货品拆卸"}, {lrOpening, "期初结存"}, {lrClosing, "期末结存"},
    };
    const auto it = texts.find(kind);
    // The fallback is empty but not null. The text hook returns a null string to leave a cell's
    // own text, so a null here would let a separator show its number, 101.
    return it == texts.end() ? QStringLiteral("") : it->second;
}

TReportDescription TFrmDepotDetailFx::describe() {
    TReportDescription d =
        stockMovementDescription("FrmDepotDetailFx", "仓库本期发生明细统计", db::Match::Contains);
    // The row kind is renamed F_itype because the goods' own F_type is in the same result.
    d.select = "select tb.F_goodcode,g.F_name,g.F_type,g.F_spec,g.F_address,g.F_unit, "
               "tb.F_code,tb.F_type as F_itype,tb.F_makeDate,tb.F_amount,tb.F_price, "
               "tb.F_totalPrice,tb.F_client,tb.F_date,tb.F_ZF1,tb.F_ZF2,tb.F_ZF3,tb.F_ZF4,"
               "tb.F_ZF5, tb.F_SZ1,tb.F_SZ2,tb.F_SZ3,tb.F_RQ1,tb.F_RQ2,tb.F_RQ3 from tempBill as "
               "tb Left join t_goods g on tb.F_goodcode = g.F_code ";
    // The special dates of opening, closing and separator rows take part in this sort and so
    // decide where those rows stand among the documents of their goods.
    d.orderBy = "order by tb.F_goodcode,tb.F_makeDate,tb.F_code ";
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = "depotdetailfx";
    d.columns = {{"F_goodcode", "货品编号"},
                 {"F_name", "货品名称", 140},
                 {"F_type", "类型"},
                 {"F_spec", "规格"},
                 {"F_unit", "单位", 50},
                 {"F_itype", "业务类型"},
                 {"F_makeDate", "发生日期"},
                 {"F_code", "单据编号", 110},
                 {"F_client", "对方单位及部门", 120},
                 {"F_amount", "数量"},
                 {"F_price", "单价"},
                 {"F_totalPrice", "金额", 100},
                 {"F_date", "制单日期"}};
    for (const grid::GridColumn &c : stockreports::customFieldColumns())
        d.columns.push_back(c);
    d.formatKind = TColumnFormat::DocumentLines;
    d.priceMode = TPriceHiding::PriceColumns;
    d.titleSort = TTitleSort::AscendingFirst;
    d.exportFileName = "仓库本期货品发生明细";
    d.exportFilterIndex = 6;
    d.templateName = "frDeptChangeDetail";
    // delete, opening, closing and separators, goods without movement, valuation, zero
    // quantities, the period's lines with their index dropped and built again, setting apart,
    // merging and removal of alike lines, the result.
    d.statistics.progressMax = 12;
    d.statistics.hourglass = false;
    // Read by the next run only.
    d.statistics.showAllCaption = "显示零发生";
    TDrillDown drill;
    drill.table = TDocTable::Stock;
    // These are the document kinds named in ledgerKindText(), without opening, closing and
    // separator rows, which have no document to open. A new kind has to be added in both places.
    drill.flags = {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, -1, -2, -3, -5, -8, -9};
    // The three fields are names in the result, not in tempBill, hence the alias F_itype.
    drill.flagField = "F_itype";
    drill.numberField = "F_code";
    drill.dayField = "F_date";
    d.drillDown = drill;
    return d;
}

TFrmDepotDetailFx::TFrmDepotDetailFx(QWidget *parent) : TStockMovementForm(describe(), parent) {
    initialize();
    // Opening, closing and separator rows, told by their dates, show only what belongs to them;
    // their values stay in the result for the printed form.
    QryTable->onGetText = [](const db::DataSet &rows, int pos, int column) -> QString {
        // The lists below are in lower case, so the field name has to be as well.
        const QString name = rows.field(column).name.toLower();
        const QVariant value = rows.valueAt(pos, column);
        // Answered before the dates are looked at, so opening and closing rows keep their kind
        // text although most of their other cells are blanked.
        if (name == QLatin1String("f_itype"))
            return ledgerKindText(value.toInt());
        const QString day = rows.valueAt(pos, QStringLiteral("F_makeDate")).toString();
        const bool separator = day == SeparatorDate;
        // A separator counts as a sentinel too, so both lists apply to it. A closing row falls
        // under the second list only: its goods code, name and quantity stay visible while price,
        // amount and date are blank.
        const bool sentinel = separator || day == DateFloor || day == DateCeiling;
        static const QStringList onSeparator{"f_goodcode", "f_name", "f_amount"};
        static const QStringList onSentinel{"f_type",  "f_spec",       "f_unit",     "f_address",
                                            "f_price", "f_totalprice", "f_makedate", "f_zf1",
                                            "f_zf2",   "f_zf3",        "f_zf4",      "f_zf5",
                                            "f_rq1",   "f_rq2",        "f_rq3"};
        if ((separator && onSeparator.contains(name)) || (sentinel && onSentinel.contains(name)))
            return QStringLiteral("");
        // F_date is judged by its own value and not by the row's F_makeDate.
        if (name == QLatin1String("f_date")) {
            const QString text = value.toString();
            if (text == DateFloor || text == DateCeiling || text == SeparatorDate)
                return QStringLiteral("");
        }
        // Null, not empty: the cell keeps its normal text.
        return QString();
    };
}

void TFrmDepotDetailFx::buildWorkTable() {
    TStockMovementFilter f = movementFilter();
    f.showZero = CheckBox1->isChecked();
    BuildStockLedger(f, [this](const QString &sql, const db::Params &p) { runStep(sql, p); });
}

void TFrmDepotDetailFx::rowStyle(const db::DataSet &rows, int pos, grid::CellStyle &style) {
    // Reads the stored number, not the text the hook shows for it. Purchase returns, deliveries,
    // department issues and other issues turn red; kinds not listed, -8 and -9 among them, keep
    // the default look.
    switch (rows.valueAt(pos, QStringLiteral("F_itype")).toInt()) {
    case lrClosing:
        style.foreground = Qt::blue;
        style.background = palette().color(QPalette::Button);
        break;
    case lrSeparator:
        style.background = Qt::blue;
        break;
    case -1:
    case -2:
    case -3:
    case -5:
        style.foreground = Qt::red;
        break;
    default:
        break;
    }
}
