/*
 * Shows per depot and goods the opening stock, receipts, issues and closing stock of a period. The
 * description starts from the one shared by the stock movement windows and adds this window's
 * columns and look. Before the result is read, buildWorkTable() lets BuildStockMovement() fill
 * tempDepot, which the plain select then returns.
 */
#include "reports/FrmDepotChangeFx.h"

#include "reports/StockMovement.h"
#include "reports/StockReportParts.h"

QPointer<TFrmDepotChangeFx> FrmDepotChangeFx;

TReportDescription TFrmDepotChangeFx::describe() {
    using namespace stockreports;
    TReportDescription d =
        stockMovementDescription("FrmDepotChangeFx", "仓库本期发生汇总统计", db::Match::Prefix);
    d.select = "select * from tempDepot ";
    d.depotRestriction = TDepotRestriction::NotDepotFilter;
    d.layoutKey = "depotchangefx";
    // Captions sharing the text before the bar belong together: quantity and money of the same
    // figure.
    d.columns = {{"F_Depot", "仓库"},
                 {"F_GoodCode", "货品编号"},
                 {"F_GoodName", "货品名称", 140},
                 {"F_Type", "类型"},
                 {"F_Spec", "规格"},
                 {"F_Unit", "单位", 50},
                 sumFooter("F_Begin", "期初结存|数量"),
                 sumFooter("F_beginPrice", "期初结存|金额", 100),
                 sumFooter("F_Enter", "本期入库|数量"),
                 sumFooter("F_enterPrice", "本期入库|金额", 100),
                 sumFooter("F_Out", "本期出库|数量"),
                 sumFooter("F_outPrice", "本期出库|金额", 100),
                 sumFooter("F_End", "期末结存|数量"),
                 sumFooter("F_endPrice", "期末结存|金额", 100)};
    d.formatKind = TColumnFormat::StockFigures;
    d.priceMode = TPriceHiding::PriceColumns;
    d.titleSort = TTitleSort::DescendingFirst;
    // Makes goods with a negative closing stock stand out.
    d.rowColour = TRowColour::below("F_End", 0, false, TRowColour::Style::PaleOrange);
    d.exportFileName = "仓库本期发生汇总";
    d.exportFilterIndex = 1;
    d.templateName = "frDeptChangeTotal";
    // delete, the goods whose lines carry the master texts, the other goods, the depots outside
    // the operator's own, the result.
    d.statistics.progressMax = 5;
    return d;
}

TFrmDepotChangeFx::TFrmDepotChangeFx(QWidget *parent) : TStockMovementForm(describe(), parent) {
    initialize();
}

void TFrmDepotChangeFx::buildWorkTable() {
    // Every statement of the builder comes back through runStep(). The progress maximum of 5
    // stands for four such steps and the result, so another step means raising it.
    BuildStockMovement(movementFilter(),
                       [this](const QString &sql, const db::Params &p) { runStep(sql, p); });
}
