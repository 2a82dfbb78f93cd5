#include "core/DocKinds.h"

#include <array>

namespace {

using enum TDocKind;
constexpr TDocTable S = TDocTable::Stock, O = TDocTable::Order, I = TDocTable::Invoice,
                    C = TDocTable::Cash;

#define KIND(k) k, #k

using S_ = TLineStep;
using M = TPickMode;

TKindLineRules purchase(TPickMode pickMode, int lastFlag, bool goodsPriceFallback = true) {
    return {.pickMode = pickMode,
            .priceRule = TPriceRule::Purchase,
            .lastPriceFlag = lastFlag,
            .goodsPriceColumn = goodsPriceFallback ? "F_enterPrice" : "",
            .pickSteps = {S_::Code, S_::Mem, S_::Rate, S_::Amount}};
}

TKindLineRules sales(TPickMode pickMode, int lastFlag, std::vector<TLineStep> steps) {
    return {.pickMode = pickMode,
            .priceRule = TPriceRule::Sales,
            .lastPriceFlag = lastFlag,
            .goodsPriceColumn = "F_salePrice",
            .pickSteps = std::move(steps)};
}

TKindLineRules order(TKindLineRules rules) {
    rules.lastPriceFromOrders = true;
    rules.pickSteps = {S_::Code, S_::Rate, S_::Amount};
    return rules;
}

TKindLineRules cost(TPickMode pickMode) {
    return {.pickMode = pickMode,
            .priceRule = TPriceRule::Cost,
            .pickSteps = {S_::Amount, S_::Code, S_::Mem}};
}

// A document that moves goods between depots or into other goods: proposed at the cost where
// the goods leave (rule) and carrying the value they leave with (how).
TKindLineRules moves(TPickMode pickMode, TPriceRule rule, TLineCost how) {
    TKindLineRules r = cost(pickMode);
    r.priceRule = rule;
    r.lineCost = how;
    return r;
}

// Processing documents: a picked line keeps a quantity already there; a retyped goods code
// leaves the document the line answered (F_JHcode).
TKindLineRules processing(TPickMode pickMode) {
    TKindLineRules r = cost(pickMode);
    r.pickSteps = {S_::Code, S_::Mem};
    r.rateAndAmountIfZero = true;
    r.typedClearsOrderCode = true;
    return r;
}

// A counted goods typed by its code keeps no barcode; a scanned one does.
TKindLineRules stocktaking() {
    TKindLineRules r = cost(TPickMode::Stocktaking);
    r.pickSteps = {S_::Code, S_::Mem};
    r.bookStock = true;
    r.copyBarcode = false;
    return r;
}

// A typed goods code re-reads the goods: the line no longer belongs to an order, and only a
// scanned line keeps the barcode.
TKindLineRules delivery() {
    TKindLineRules r =
        sales(TPickMode::SalesDelivery, -2, {S_::Code, S_::Mem, S_::Rate, S_::Amount});
    r.copyBarcode = false;
    r.clearOrderCode = true;
    return r;
}

// A typed goods code keeps no barcode; the recalled or cost price of 0 stays 0.
TKindLineRules purchaseReturn() {
    TKindLineRules r = purchase(TPickMode::PurchaseReturn, -1, false);
    r.copyBarcode = false;
    return r;
}

// As the delivery's: a retyped goods code takes the line off the order its source fulfilled.
TKindLineRules salesReturn() {
    TKindLineRules r = sales(TPickMode::SalesReturn, 2, {S_::Code, S_::Amount, S_::Mem});
    r.copyBarcode = false;
    r.clearOrderCode = true;
    return r;
}

TKindLineRules none() {
    return {.goodsPriceColumn = ""};
}

// The kinds share four tables; a number prefix is unique within its table only (an account
// transfer and an assembly are both ZZD…), so every lookup names the table. The advance
// receipts and payments (±8 of cashPayM) have no form: the money reports read them, nothing
// writes them.
const std::array<DocKindInfo, 28> &table() {
    static const std::array<DocKindInfo, 28> kinds{{
        {KIND(dkPurchaseReceipt), S, 1, +1, "CGD", 302, QStringLiteral("采购进货"), +1,
         purchase(M::PurchaseReceipt, 1)},
        {KIND(dkPurchaseReturn), S, -1, -1, "CTD", 303, QStringLiteral("采购退货"), -1,
         purchaseReturn()},
        {KIND(dkSalesReturn), S, 2, +1, "XTD", 403, QStringLiteral("销售退货"), +1, salesReturn()},
        {KIND(dkSalesDelivery), S, -2, -1, "XSD", 402, QStringLiteral("销售出库"), -1, delivery()},
        {KIND(dkProductionReceipt), S, 3, +1, "SCD", 501, QStringLiteral("生产入库"), +1,
         cost(M::ProductionReceipt)},
        {KIND(dkRequisitionIssue), S, -3, -1, "LCD", 502, QStringLiteral("领用出库"), -1,
         cost(M::RequisitionIssue)},
        {KIND(dkRequisitionReturn), S, 4, +1, "LTD", 503, QStringLiteral("领用退货"), +1,
         cost(M::RequisitionReturn)},
        {KIND(dkOtherReceipt), S, 5, +1, "JRD", 504, QStringLiteral("其他入库"), +1,
         cost(M::OtherReceipt)},
        {KIND(dkOtherIssue), S, -5, -1, "JCD", 505, QStringLiteral("其他出库"), -1,
         cost(M::OtherIssue)},
        {KIND(dkOutsourceIn), S, 8, +1, "WRD", 311, QStringLiteral("委托加工入库"), +1,
         processing(M::OutsourceIn)},
        {KIND(dkOutsourceOut), S, -8, -1, "WCD", 310, QStringLiteral("委托加工出库"), -1,
         processing(M::OutsourceOut)},
        {KIND(dkContractIn), S, 9, +1, "DRD", 410, QStringLiteral("代工入库"), +1,
         processing(M::ContractIn)},
        {KIND(dkContractOut), S, -9, -1, "DCD", 411, QStringLiteral("代工出库"), -1,
         processing(M::ContractOut)},
        {KIND(dkTransfer), S, 10, +1, "DBD", 506, QStringLiteral("库存调拨"), -1,
         moves(M::Transfer, TPriceRule::SourceCost, TLineCost::LeavesSource)},
        {KIND(dkStocktaking), S, 11, +1, "PDD", 507, QStringLiteral("库存盘点"), +1, stocktaking()},
        {KIND(dkAssembly), S, 12, -1, "ZZD", 509, QStringLiteral("货品组装"), -1,
         moves(M::Assembly, TPriceRule::SourceCost, TLineCost::Assembled)},
        // A disassembly's materials enter: their proposed prices, at the finished-goods depot,
        // only weigh how the product's cost is shared among them.
        {KIND(dkDisassembly), S, 13, +1, "CXD", 510, QStringLiteral("货品拆卸"), +1,
         moves(M::Disassembly, TPriceRule::Cost, TLineCost::Disassembled)},
        {KIND(dkPurchaseOrder), O, 1, +1, "CDD", 301, QStringLiteral("采购订单"), 0,
         order(purchase(M::PurchaseOrder, 1))},
        {KIND(dkSalesOrder), O, -2, -1, "XDD", 401, QStringLiteral("销售订单"), 0,
         order(sales(M::SalesOrder, -2, {}))},
        {KIND(dkPurchaseInvoice), I, -1, 0, "CKP", 304, QStringLiteral("采购开票"), 0, none()},
        {KIND(dkSalesInvoice), I, 1, 0, "XKP", 404, QStringLiteral("销售开票"), 0, none()},
        {KIND(dkSupplierPayment), C, -1, -1, "FKD", 305, QStringLiteral("采购付款"), 0, none()},
        {KIND(dkCustomerReceipt), C, 1, +1, "SKD", 405, QStringLiteral("销售收款"), 0, none()},
        {KIND(dkAccountTransfer), C, 2, +1, "ZZD", 701, QStringLiteral("帐户转帐"), 0, none()},
        {KIND(dkOtherIncome), C, 3, +1, "SRD", 702, QStringLiteral("其他收入"), 0, none()},
        {KIND(dkOtherExpense), C, -4, -1, "ZCD", 703, QStringLiteral("其他支出"), 0, none()},
        {KIND(dkAdvanceReceipt), C, 8, +1, "", 0, QStringLiteral("预收"), 0, none()},
        {KIND(dkAdvancePayment), C, -8, -1, "", 0, QStringLiteral("预付"), 0, none()},
    }};
    return kinds;
}

#undef KIND

} // namespace

std::span<const DocKindInfo> docKinds() {
    return table();
}

const DocKindInfo &docKind(TDocKind kind) {
    return table()[static_cast<size_t>(kind)];
}

const DocKindInfo *findDocKind(TDocTable t, int flag) {
    for (const DocKindInfo &k : table())
        if (k.table == t && k.flag == flag)
            return &k;
    return nullptr;
}

const DocKindInfo *findDocKind(const QString &headerTable, int flag) {
    for (const DocKindInfo &k : table())
        if (headerTable.compare(QLatin1String(k.headerTable()), Qt::CaseInsensitive) == 0 &&
            k.flag == flag)
            return &k;
    return nullptr;
}

const DocKindInfo *findDocKindByPickMode(TPickMode pickMode) {
    if (pickMode == TPickMode::None)
        return nullptr;
    for (const DocKindInfo &k : table())
        if (k.lines.pickMode == pickMode)
            return &k;
    return nullptr;
}

TCounterparty counterpartyOf(TDocKind kind) {
    using enum TCounterparty;
    switch (kind) {
    case dkPurchaseReceipt:
    case dkPurchaseReturn:
    case dkOutsourceIn:
    case dkOutsourceOut:
    case dkPurchaseOrder:
    case dkPurchaseInvoice:
    case dkSupplierPayment:
    case dkAdvancePayment:
        return Supplier;
    // Other receipts and issues name a client, as do the kinds of processing for clients.
    case dkSalesReturn:
    case dkSalesDelivery:
    case dkOtherReceipt:
    case dkOtherIssue:
    case dkContractIn:
    case dkContractOut:
    case dkSalesOrder:
    case dkSalesInvoice:
    case dkCustomerReceipt:
    case dkAdvanceReceipt:
        return Client;
    case dkProductionReceipt:
    case dkRequisitionIssue:
    case dkRequisitionReturn:
        return Department;
    case dkTransfer:
    case dkAssembly:
    case dkDisassembly:
        return Depot;
    case dkStocktaking:
    case dkAccountTransfer:
    case dkOtherIncome:
    case dkOtherExpense:
        return Nobody;
    }
    return Nobody;
}

const char *headerTableOf(TDocTable t) {
    switch (t) {
    case TDocTable::Stock:
        return "DepotM";
    case TDocTable::Order:
        return "ddDepotM";
    case TDocTable::Invoice:
        return "KPdepotM";
    case TDocTable::Cash:
        return "cashPayM";
    }
    return "";
}

const char *lineTableOf(TDocTable t) {
    switch (t) {
    case TDocTable::Stock:
        return "depotD";
    case TDocTable::Order:
        return "ddDepotD";
    case TDocTable::Invoice:
        return "KPdepotD";
    case TDocTable::Cash:
        return "cashPayD";
    }
    return "";
}

const char *DocKindInfo::headerTable() const {
    return headerTableOf(table);
}

const char *DocKindInfo::lineTable() const {
    return lineTableOf(table);
}
