#include "trade/OrderLinePicker.h"

#include "core/DocKinds.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataSetModel.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>

namespace {

// What tells the two pickers apart: the order kind, the stock kinds that fulfil and return it,
// and the names of the window and its grid layouts.
struct Orders {
    QString formName, caption;
    TDocKind order, done, returned;
    QString doneTitle;     // 已入库数量, 已出库数量
    QString gridKeyPrefix; // documents "…1", lines "…2"
};

TLinePickerDescription describe(const Orders &v) {
    using Filter = TLinePickerDescription::Filter;
    using Test = Filter::Test;
    using Chooser = Filter::Chooser;
    TLinePickerDescription d;
    d.formName = v.formName;
    d.caption = v.caption;
    const int orderFlag = docKind(v.order).flag;
    d.documentsSql = QStringLiteral("Select * from ddDepotM where F_Flag = %1").arg(orderFlag);
    d.documentsOrder = " Order by F_ID";
    // An operator kept to some depots sees the orders of those and the orders without a depot.
    d.operatorsDepotsOnly = true;
    d.workTable = "tempDdGood";
    // Ordered less what receipts or deliveries naming the order took plus what returns naming it
    // gave back, from the saved documents, audited or not.
    using Role = linepickers::TOutstanding::Role;
    const auto stock = [](TDocKind k, Role role) {
        const DocKindInfo &kind = docKind(k);
        return linepickers::TOutstanding::Source{kind.headerTable(), kind.lineTable(), kind.flag,
                                                 role};
    };
    d.fillSql = {
        linepickers::outstandingSql({{stock(v.order, Role::Owed), stock(v.done, Role::Taken),
                                      stock(v.returned, Role::GivenBack)}})};
    d.workTableDocument = "F_JHcode";
    d.linesSql = "Select rowid as F_RowId, * from tempDdGood Where F_JHcode = :Code";
    d.linesOrder = " Order by F_code";
    d.outstandingColumn = "F_weiWG";
    const bool supplier = counterpartyOf(v.order) == TCounterparty::Supplier;
    const QString partnerLabel = supplier ? "供 应 商" : "客    户";
    d.filters = {
        {"edtCode", "货品编码", "F_code", Test::StartsWith, true},
        {"edtName", "货品名称", "F_name", Test::Contains, true},
        {"edttype", "货品类型", "F_type", Test::InCategory, true, Chooser::Category},
        {"edtJHcode", "计划单号", "F_JHcode", Test::Contains, true},
        {"dtpFromDate", "订货日期 自", "F_MakeDate", Test::From},
        {"dtpToDate", "至", "F_MakeDate", Test::To},
        {"cbbEmpName", "经 手 人", "F_EmpName", Test::StartsWith, false, Chooser::Employees},
        {"edtoldcode", "原始单号", "F_OldCode", Test::Contains},
        {"cbeClient", partnerLabel, "F_Client", Test::Partner, false, Chooser::Partner},
    };
    d.partnerKind = partnerKindOf(v.order);
    d.paperNumberBox = "edtoldcode";
    d.documentColumns = {{"F_Code", "订单编号"},    {"F_MakeDate", "订货日期"},
                         {"F_JHdate", "交货日期"},  {"F_Client", partnerLabel},
                         {"F_Depot", "仓库"},       {"F_EmpName", "业务员"},
                         {"F_OldCode", "原始单号"}, {"F_TotalPrice", "金额"}};
    d.lineColumns = {{"F_JHcode", "订单编号"},  {"F_code", "货品编号"},  {"F_name", "货品名称"},
                     {"F_type", "货品类别"},    {"F_spec", "规格型号"},  {"F_unit", "单位"},
                     {"F_yinWG", "订货数量"},   {"F_yiWG", v.doneTitle}, {"F_yiTH", "已退货数量"},
                     {"F_weiWG", "未完成数量"}, {"F_price", "单价"}};
    d.documentsGridKey = v.gridKeyPrefix + "1";
    d.linesGridKey = v.gridKeyPrefix + "2";
    d.linesFormat = TColumnFormat::OrderQuantities; // the quantities ("wg", "th")
    // Nothing left to take, or more taken than ordered.
    d.lineStyle = [](const db::DataSet &lines, int pos, grid::CellStyle &style) {
        if (std::nearbyint(lines.valueAt(pos, "F_weiWG").toDouble()) <= 0) {
            style.foreground = Qt::red;
            style.background = QGuiApplication::palette().color(QPalette::Button);
        }
    };
    d.lineValues = [](const db::DataSet &line, const db::DataSet &) {
        return linepickers::workTableLine(line, "F_JHcode", "F_weiWG");
    };
    return d;
}

} // namespace

TLinePickerDescription purchaseOrderLines() {
    return describe({"DlgCgddXz", "采购订单货品选择", TDocKind::dkPurchaseOrder,
                     TDocKind::dkPurchaseReceipt, TDocKind::dkPurchaseReturn, "已入库数量",
                     "dlgcgddxz"});
}

TLinePickerDescription salesOrderLines() {
    return describe({"DlgXsddXz", "销售订单货品选择", TDocKind::dkSalesOrder,
                     TDocKind::dkSalesDelivery, TDocKind::dkSalesReturn, "已出库数量",
                     "dlgxsddxz"});
}
