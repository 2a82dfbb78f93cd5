#include "trade/OrderLinePicker.h"

#include "core/DocKinds.h"
#include "platform/db/DataSet.h"

namespace {

// Per order and goods of the partner's orders: the ordered quantity, what the stock documents
// naming the order in F_JHcode have fulfilled and returned of it, and the outstanding rest, in one
// statement over the saved documents, audited or not. The goods columns come from an order line
// where there is one (the one min() makes the bare columns follow the row holding it), so a
// goods renamed after the order stays one row; the price is that of the order's first line of
// the goods.
QString fillSql(int orderFlag, int doneFlag, int returnFlag) {
    return QStringLiteral(
               "insert into tempDdGood(F_JHcode,F_code,F_name,F_type,F_spec,F_address,F_unit,"
               "F_yinWG,F_yiWG,F_yiTH,F_weiWG,F_flag,F_price) "
               "select F_JHcode,F_code,F_name,F_type,F_spec,F_address,F_unit,ordered,done,"
               "returned,ordered - done + returned,1,"
               "coalesce((select p.F_Price from ddDepotD p where p.F_Code = g.F_JHcode "
               "and p.F_GoodCode = g.F_code order by p.F_ID limit 1),0) "
               "from (select F_JHcode,F_code,F_name,F_type,F_spec,F_address,F_unit,"
               "min(src) as src,sum(ordered) as ordered,sum(done) as done,"
               "sum(returned) as returned from ("
               "select m.F_Code as F_JHcode,d.F_GoodCode as F_code,d.F_GoodName as F_name,"
               "d.F_Type as F_type,d.F_Spec as F_spec,d.F_Address as F_address,d.F_Unit as F_unit,"
               "0 as src,d.F_Amount as ordered,0 as done,0 as returned "
               "from ddDepotM m join ddDepotD d on d.F_Code = m.F_Code "
               "where m.F_Flag = %1 and m.F_Client = :Partner "
               "union all "
               "select d.F_JHcode,d.F_GoodCode,d.F_GoodName,d.F_Type,d.F_Spec,d.F_Address,"
               "d.F_Unit,1,0,case when m.F_Flag = %2 then d.F_Amount else 0 end,"
               "case when m.F_Flag = %3 then d.F_Amount else 0 end "
               "from depotM m join depotD d on d.F_Code = m.F_Code "
               "where m.F_Flag in (%2,%3) and m.F_Client = :Partner and d.F_JHcode <> '') "
               "group by F_JHcode,F_code) g")
        .arg(orderFlag)
        .arg(doneFlag)
        .arg(returnFlag);
}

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
    d.fillSql = {fillSql(orderFlag, docKind(v.done).flag, docKind(v.returned).flag)};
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
    d.partnerKind = supplier ? 0 : 1;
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
    // Quantities ("wg", "th") and the price in their formats.
    d.documentFormats = {2};
    d.lineFormats = {4, 1};
    d.lineValues = [](const db::DataSet &line, const db::DataSet &) {
        return linepickers::workTableLine(line, "F_weiWG");
    };
    return d;
}

} // namespace

TLinePickerDescription purchaseOrderLines() {
    return describe({"DlgCgddXz", "采购订单货品选择", TDocKind::dkPurchaseOrder,
                     TDocKind::dkPurchaseReceipt, TDocKind::dkPurchaseReturn, "已入库数量",
                     "dlgcgddxz"});
}
