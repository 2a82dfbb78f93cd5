/*
 * Sets up four windows that compare orders with the documents fulfilling them: purchase or sales,
 * each as totals or as detail. orders() fills in what depends on those two choices, titled() adds
 * the names and captions of one window, and the result goes to TExecutionForm, which does the
 * rest. The window classes therefore add nothing but their constructors.
 */
#include "reports/FrmDdExecutionTj.h"

QPointer<TFrmCaigouDdTotalTj> FrmCaigouDdTotalTj;
QPointer<TFrmCaigouDdDetailTj> FrmCaigouDdDetailTj;
QPointer<TFrmXiaoshouDdTotalTj> FrmXiaoshouDdTotalTj;
QPointer<TfrmXiaoshouDdDetailTj> frmXiaoshouDdDetailTj;

namespace {

using execreports::TExecutionWindow;

// Purchase orders are fulfilled by receipts and given back by purchase returns; sales orders by
// deliveries and sales returns.
TExecutionWindow orders(bool purchase, bool totals) {
    TExecutionWindow w;
    w.totals = totals;
    // The values are positional. The numbers are document kinds: 1, 1, -1 for purchases and -2,
    // -2, 2 for sales, so a return has the opposite sign of the document it gives back.
    w.sides = {QStringLiteral("ddDepotM"), QStringLiteral("ddDepotD"), purchase ? 1 : -2,
               purchase ? 1 : -2, purchase ? -1 : 2};
    w.dateLabel = QStringLiteral("订货日期：");
    w.partnerLabel = purchase ? QStringLiteral("供 货 商：") : QStringLiteral("客    户：");
    w.partnerKind = purchase ? 0 : 1;
    w.numberLabel = QStringLiteral("计划单号：");
    w.empLabel = QStringLiteral("业 务 员：");
    w.depotLabel = purchase ? QStringLiteral("采购仓库：") : QStringLiteral("销售仓库：");
    // One list serves both branches, so totals and detail name the four quantities alike.
    const QStringList quantities = {QStringLiteral("订货"),
                                    purchase ? QStringLiteral("已入库") : QStringLiteral("已出库"),
                                    QStringLiteral("已退货"), QStringLiteral("未完成")};
    // Only a totals window offers a choice of grouping; a detail window leaves groupItems at its
    // default.
    if (totals) {
        w.groupItems = {QStringLiteral("业 务 员"),
                        purchase ? QStringLiteral("供 应 商") : QStringLiteral("客    户"),
                        QStringLiteral("仓    库"), QStringLiteral("计划单号")};
        w.columns = execreports::totalsColumns(quantities, false);
    } else {
        w.columns = execreports::detailColumns(
            QStringLiteral("订单编号"),
            purchase ? QStringLiteral("供应商") : QStringLiteral("客户"), quantities);
    }
    return w;
}

// Works on its own copy of w and returns it. The five texts have the same type, so two of them
// swapped would still compile.
TExecutionWindow titled(TExecutionWindow w, const QString &formName, const QString &caption,
                        const QString &layoutKey, const QString &templateName,
                        const QString &exportTitle) {
    w.formName = formName;
    w.caption = caption;
    w.layoutKey = layoutKey;
    w.templateName = templateName;
    w.exportTitle = exportTitle;
    return w;
}

// Differs from the other three windows in goodsNameTrimmed alone, which they leave at its default.
TExecutionWindow purchaseDetail() {
    TExecutionWindow w = orders(true, false);
    w.goodsNameTrimmed = true;
    return w;
}

} // namespace

TFrmCaigouDdTotalTj::TFrmCaigouDdTotalTj(QWidget *parent)
    : TExecutionForm(titled(orders(true, true), "FrmCaigouDdTotalTj", "采购订货执行汇总统计",
                            "caigouddtotaltj", "frCaigouDdTotalTJ", "采购订货执行汇总统计"),
                     parent) {}

TFrmCaigouDdDetailTj::TFrmCaigouDdDetailTj(QWidget *parent)
    : TExecutionForm(titled(purchaseDetail(), "FrmCaigouDdDetailTj", "采购订单执行明细统计",
                            "caigoudddetailtj", "frCaigouDdDetailTJ", "采购订单执行明细统计"),
                     parent) {}

// The export title has 情况 in it and the caption does not, which is why titled() takes both.
TFrmXiaoshouDdTotalTj::TFrmXiaoshouDdTotalTj(QWidget *parent)
    : TExecutionForm(titled(orders(false, true), "FrmXiaoshouDdTotalTj", "销售订货执行汇总统计",
                            "xiaoshouddtotaltj", "frXiaoshouDdTotalTJ", "销售订货执行情况汇总统计"),
                     parent) {}

TfrmXiaoshouDdDetailTj::TfrmXiaoshouDdDetailTj(QWidget *parent)
    : TExecutionForm(titled(orders(false, false), "frmXiaoshouDdDetailTj", "销售订单执行明细统计",
                            "xiaoshoudddetailtj", "frXiaoshouDdDetailTJ", "销售订单执行明细统计"),
                     parent) {}
