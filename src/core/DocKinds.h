#pragma once

#include <QString>

#include <span>

// Every document kind of the system. A kind is the pair (header table, F_Flag); numbering,
// stock, the entry forms and the reports take its fixed values from docKind() rather than
// repeating literals.
enum class TDocKind {
    dkPurchaseReceipt,
    dkPurchaseReturn,
    dkSalesReturn,
    dkSalesDelivery,
    dkProductionReceipt,
    dkRequisitionIssue,
    dkRequisitionReturn,
    dkOtherReceipt,
    dkOtherIssue,
    dkOutsourceIn,
    dkOutsourceOut,
    dkContractIn,
    dkContractOut,
    dkTransfer,
    dkStocktaking,
    dkAssembly,
    dkDisassembly,
    dkPurchaseOrder,
    dkSalesOrder,
    dkPurchaseInvoice,
    dkSalesInvoice,
    dkSupplierPayment,
    dkCustomerReceipt,
    dkAccountTransfer,
    dkOtherIncome,
    dkOtherExpense,
    dkAdvanceReceipt,
    dkAdvancePayment,
};

// The role of a stock-document line (F_flag of depotD).
enum TDocLineKind {
    lkNormal = 0,  // an ordinary line; in assembly and disassembly a material line
    lkProduct = 1, // the one product line of an assembly or disassembly
};

// The four header/line table pairs, joined on the document number F_Code.
enum class TDocTable { Stock, Order, Invoice, Cash };

struct DocKindInfo {
    TDocKind kind;
    const char *name; // the enum member's name, "dkPurchaseReceipt"
    TDocTable table;
    int flag; // F_Flag of the header
    // F_OperFlag written with the header: +1 in, -1 out; 0 for invoices, whose header has no
    // sign column.
    int operFlag;
    const char *prefix; // number prefix, "" for the kinds that no form numbers
    int action;         // main-window action that opens the kind's window; 0 when none
    QString caption;    // 采购进货

    const char *headerTable() const; // "DepotM"
    const char *lineTable() const;   // "depotD"
    bool hasSign() const { return operFlag != 0; }
    bool isNumbered() const { return prefix[0] != '\0'; }
    // Stock documents move stock; orders, invoices and money documents do not.
    bool movesStock() const { return table == TDocTable::Stock; }
};

// All kinds, in the order of TDocKind.
std::span<const DocKindInfo> docKinds();
const DocKindInfo &docKind(TDocKind kind);
// The kind stored in a header table under F_Flag; nullptr for an unknown pair. The table name
// is matched without regard to case, as SQL names are.
const DocKindInfo *findDocKind(TDocTable table, int flag);
const DocKindInfo *findDocKind(const QString &headerTable, int flag);

const char *headerTableOf(TDocTable table);
const char *lineTableOf(TDocTable table);
