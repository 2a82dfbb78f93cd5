/*
 * Describes the pickers from which a return takes the lines of earlier receipts or deliveries.
 * describe turns a Source into a full description, and the two public functions differ only in the
 * Source they pass. The partner's source lines are copied into tempDdGood, the lower grid shows
 * those of the current document, and lineValues turns a chosen one into values for the return.
 */
#include "trade/ReturnLinePicker.h"

#include "core/DocKinds.h"
#include "platform/db/DataSet.h"

namespace {

// What tells the two pickers apart: the documents whose lines are given back and the partner
// they name.
struct Source {
    QString formName, caption;
    TDocKind source; // the kind of the documents given back, in DepotM
    QString partnerLabel;
    QString goodsCodeBox;
    // Whether the goods code box offers a goods chooser; set for sales returns only.
    bool goodsCodeChooser = false;
    QString gridKeyPrefix; // documents "…1", lines "…2"
};

// The Source is a temporary of the caller: everything needed from it is copied into the
// description, and the lambda captures nothing.
TLinePickerDescription describe(const Source &s) {
    using Filter = TLinePickerDescription::Filter;
    using Test = Filter::Test;
    using Chooser = Filter::Chooser;
    const int sourceFlag = docKind(s.source).flag;
    TLinePickerDescription d;
    d.formName = s.formName;
    d.caption = s.caption;
    d.documentsSql = QStringLiteral("Select * from DepotM where F_Flag = %1").arg(sourceFlag);
    d.documentsOrder = " Order by F_Date, F_Code";
    d.operatorsDepotsOnly = true;
    d.workTable = "tempDdGood";
    // The source document's own number goes into F_OLDcode, while F_JHcode keeps the order it
    // fulfilled. Rows go in by date and line, so sorting on F_RowId later keeps lines of the same
    // goods in that order.
    d.fillSql = {QStringLiteral(
                     "insert into tempDdGood(F_OLDcode,F_JHcode,F_code,F_name,F_type,F_spec,F_unit,"
                     "F_address,F_amount,F_totalprice,F_rate,F_flag,F_price,F_CBprice) "
                     "select d.F_Code,d.F_JHcode,d.F_GoodCode,d.F_GoodName,d.F_Type,d.F_Spec,"
                     "d.F_Unit,d.F_Address,d.F_Amount,d.F_TotalPrice,d.F_Rate,0,d.F_Price,"
                     "d.F_CBprice from DepotM as m join depotD as d on d.F_Code = m.F_Code "
                     "where m.F_Flag = %1 and m.F_Client = :Partner order by m.F_MakeDate, d.F_ID")
                     .arg(sourceFlag)};
    d.linesSql = "Select rowid as F_RowId, * from tempDdGood where F_OLDcode = :Code";
    d.linesOrder = " Order by F_code, F_RowId";
    // Entries marked true name columns of tempDdGood, the others columns of DepotM. The
    // distinction matters for F_OldCode: in the document it is the paper number, in the work table
    // the source document's number.
    d.filters = {
        {s.goodsCodeBox, "货品编码", "F_code", Test::StartsWith, true,
         s.goodsCodeChooser ? Chooser::Goods : Chooser::None},
        {"edtName", "货品名称", "F_name", Test::Contains, true},
        {"cbeType", "货品类型", "F_type", Test::InCategory, true, Chooser::Category},
        {"edtJHcode", "计划单号", "F_JHcode", Test::Contains, true},
        {"dtpFromDate", "到货日期 自", "F_MakeDate", Test::From},
        {"dtpToDate", "至", "F_MakeDate", Test::To},
        {"cbbEmpName", "经 手 人", "F_EmpName", Test::StartsWith, false, Chooser::Employees},
        {"edtoldcode", "原始单号", "F_OldCode", Test::Contains},
        {"cbeClient", s.partnerLabel, "F_Client", Test::Partner, false, Chooser::Partner},
    };
    d.partnerKind = partnerKindOf(s.source);
    d.paperNumberBox = "edtoldcode";
    d.documentColumns = {{"F_Code", "单据编号", 130}, {"F_MakeDate", "开单日期", 90},
                         {"F_Depot", "仓库", 90},      {"F_Client", s.partnerLabel, 150},
                         {"F_EmpName", "经手人", 70},  {"F_OldCode", "原始单号", 100},
                         {"F_Amount", "数量", 70},     {"F_TotalPrice", "金额", 90},
                         {"F_Mem", "备注", 150}};
    d.lineColumns = {{"F_code", "货品编号", 90},      {"F_name", "货品名称", 150},
                     {"F_type", "货品类别", 90},      {"F_spec", "规格型号", 90},
                     {"F_unit", "单位", 50},          {"F_amount", "数量", 70},
                     {"F_price", "单价", 80},         {"F_rate", "折扣", 50},
                     {"F_totalprice", "金额", 90},    {"F_JHcode", "订单编号", 110},
                     {"F_address", "产地", 80}};
    d.documentsGridKey = s.gridKeyPrefix + "1";
    d.linesGridKey = s.gridKeyPrefix + "2";
    // The line's own rules give the amount and cost: the source's rate, amount and cost stay
    // behind, and the line keeps the order its source line fulfilled. It names the document it
    // gives back in F_OLDcode, so that document cannot be deleted or un-audited under it.
    d.lineValues = [](const db::DataSet &line, const db::DataSet &) {
        // Passes F_amount where the order picker passes F_weiWG: a delivery of 20 with 5 already
        // returned still offers 20.
        db::Params values = linepickers::workTableLine(line, "F_JHcode", "F_amount");
        values.push_back({"F_OLDcode", line.value("F_OLDcode")});
        return values;
    };
    return d;
}

} // namespace

// The values are matched to Source by position. Neighbouring strings such as the partner label and
// the box name can be swapped without a compile error.
TLinePickerDescription purchaseReceiptLines() {
    return describe({"DLGcgthXZ", "采购退货 - 采购入库单选择", TDocKind::dkPurchaseReceipt,
                     "供 应 商", "edtCode", false, "dlgcgthxz"});
}

// The prefix gives the layouts dlgxsthxz1 and dlgxsthxz2, apart from those of the purchase picker.
TLinePickerDescription salesDeliveryLines() {
    return describe({"DLGxsthXZ", "销售退货 - 销售出库单选择", TDocKind::dkSalesDelivery,
                     "客    户", "cbeCode", true, "dlgxsthxz"});
}
