#pragma once

// What the goods picker fills in the window that opened it: the goods lines of a document kind
// (the kind's F_Flag; the orders 7 and -7), the component rows of a bill of materials, or the
// product header of an assembly or disassembly. None leaves the picker a plain selection.
enum class TPickMode {
    None = 0,
    PurchaseReceipt = 1,
    PurchaseReturn = -1,
    SalesReturn = 2,
    SalesDelivery = -2,
    ProductionReceipt = 3,
    RequisitionIssue = -3,
    RequisitionReturn = 4,
    OtherReceipt = 5,
    OtherIssue = -5,
    PurchaseOrder = 7,
    SalesOrder = -7,
    OutsourceIn = 8,
    OutsourceOut = -8,
    ContractIn = 9,
    ContractOut = -9,
    Transfer = 10,
    Stocktaking = 11,
    Assembly = 12,
    Disassembly = 13,
    BomComponent = 111,
    AssemblyProduct = 121,
    DisassemblyProduct = 131,
};
