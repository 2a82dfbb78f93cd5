#pragma once

// Suppliers and clients share t_client and are told apart by F_operFlag.
enum TPartnerKind { pkSupplier = 0, pkClient = 1 };

// What the Excel import writes: suppliers or clients, goods with their opening stock, or the
// lines of a document appended to the window that opened the import, one value per kind of
// document.
enum class TImportKind {
    Suppliers = 0,
    Clients = 1,
    Goods = 2,
    PurchaseReceiptLines = 10,
    SalesReturnLines = 11,
    ProductionReceiptLines = 12,
    RequisitionReturnLines = 13,
    OtherReceiptLines = 14,
    OutsourceInLines = 15,
    ContractInLines = 16,
    PurchaseReturnLines = 20,
    SalesDeliveryLines = 21,
    RequisitionIssueLines = 22,
    OtherIssueLines = 23,
    OutsourceOutLines = 24,
    ContractOutLines = 25,
    TransferLines = 30,
    StocktakingLines = 31,
    AssemblyLines = 32,
    DisassemblyLines = 33,
    PurchaseOrderLines = 101,
    SalesOrderLines = 211,
};
