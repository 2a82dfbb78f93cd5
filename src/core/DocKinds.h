#pragma once

#include "core/PickMode.h"

#include <QString>

#include <span>
#include <vector>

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

// How a new goods line's unit price is proposed (PriceRecallMode decides between the parts).
enum class TPriceRule {
    None,     // 0
    Purchase, // default mode: cost price; recall modes: last price, then cost price
    Sales,    // recall modes: last price
    Cost,     // cost price at the document's depot
    // Cost price at the depot the goods leave, the header's second depot (F_Client): a
    // transfer's source, an assembly's materials depot.
    SourceCost,
};

// Where the cost a saved goods line carries (F_CBprice) comes from. Only purchases, receipts of
// other kinds and stocktaking bring value in; a document that moves goods from one place to
// another moves the value they had where they left, whatever price its note shows.
enum class TLineCost {
    AsEntered,    // what the line was entered with: its amount, or its quantity at the cost
                  // price of the depot it leaves when the quantity was typed
    LeavesSource, // the quantity at the source depot's cost price at the save (a transfer)
    Assembled,    // each material at the materials depot's cost price at the save, the product
                  // the sum of its materials (an assembly)
    Disassembled, // the product at its depot's cost price at the save, shared by the materials
                  // in proportion to their amounts (a disassembly)
};

// The fields a picked goods line takes after the goods fields and the price, in the kind's order.
enum class TLineStep { Code, Mem, Rate, Amount };

// How goods lines of a kind are filled, whether typed, scanned or picked.
struct TKindLineRules {
    // The goods picker's mode for the kind; None: the kind has no goods lines.
    TPickMode pickMode = TPickMode::None;
    TPriceRule priceRule = TPriceRule::None;
    int lastPriceFlag = 0;            // the kind whose last price is recalled
    bool lastPriceFromOrders = false; // recalled from the order tables
    // The t_goods price a proposal of 0 falls back to; empty: none.
    const char *goodsPriceColumn = "F_enterPrice";
    std::vector<TLineStep> pickSteps;
    bool rateAndAmountIfZero = false; // processing kinds keep a quantity already there
    bool copyBarcode = true;          // F_TMcode from the goods' barcode (a scan always copies)
    bool clearOrderCode = false;      // F_JHcode emptied: the line no longer belongs to an order
    bool typedClearsOrderCode = false; // the same for a goods code typed or scanned only
    bool bookStock = false;           // stocktaking: book and counted stock instead of quantity
    TLineCost lineCost = TLineCost::AsEntered;
};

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
    // The sign with which a line's quantity changes the stock of the depot a save tests: the
    // header's depot, or a transfer's source depot; 0 for the kinds that move no stock. A
    // stocktaking line's quantity is its difference to the book stock.
    int stockSign;
    TKindLineRules lines;

    const char *headerTable() const; // "DepotM"
    const char *lineTable() const;   // "depotD"
    bool hasSign() const { return operFlag != 0; }
    bool isNumbered() const { return prefix[0] != '\0'; }
    // Stock documents move stock; orders, invoices and money documents do not.
    bool movesStock() const { return table == TDocTable::Stock; }
    // Stock and order headers record the audit's day (F_AudDate); invoices and money do not.
    bool hasAuditDate() const { return table == TDocTable::Stock || table == TDocTable::Order; }
};

// All kinds, in the order of TDocKind.
std::span<const DocKindInfo> docKinds();
const DocKindInfo &docKind(TDocKind kind);
// The kind stored in a header table under F_Flag; nullptr for an unknown pair. The table name
// is matched without regard to case, as SQL names are.
const DocKindInfo *findDocKind(TDocTable table, int flag);
const DocKindInfo *findDocKind(const QString &headerTable, int flag);

// The kind whose goods lines the goods picker fills in pickMode; nullptr for the picker's other
// modes.
const DocKindInfo *findDocKindByPickMode(TPickMode pickMode);

// What the partner column of a header (F_Client; F_cltName of invoices) names in documents of a
// kind: a supplier, a client, a department, a depot (the source of a transfer, the materials
// depot of assembly and disassembly) or no one.
enum class TCounterparty { Nobody, Supplier, Client, Department, Depot };
TCounterparty counterpartyOf(TDocKind kind);

const char *headerTableOf(TDocTable table);
const char *lineTableOf(TDocTable table);
