#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

enum class TDocKind;
namespace db {
class DataSet;
}

// The fixed values of one member of the document-entry template: everything in which one
// document window differs from another without code of its own.
struct TDocumentDescription {
    // Takes the tables, F_Flag, F_OperFlag, prefix and action of a document kind.
    void setKind(TDocKind kind);

    // ---- kind --------------------------------------------------------------------------------
    QString headerTable = QStringLiteral("depotM");
    QString lineTable = QStringLiteral("depotD");
    int flag = 1;                    // F_Flag literal of the insert and of the day list
    std::optional<int> operFlag = 1; // F_OperFlag literal; none for the invoice headers
    QString prefix;                  // number prefix, e.g. "CGD"
    int action = 0;                  // main-window action that opens the form (302: Action302)

    // ---- captions ----------------------------------------------------------------------------
    QString caption; // window caption
    QString title;   // Label20
    QString makeDateLabel = QStringLiteral("开单日期：");
    QString depotLabel;   // empty: the form has no depot box
    QString partnerLabel; // empty: the form has no second header box for F_Client
    // The second header box, which holds F_Client: the partner box with its picker button, or a
    // plain list (departments, a transfer's source depot) filled by clientComboSql.
    QString clientControl = QStringLiteral("cbeClient");
    QString clientComboSql;
    QString printWord; // the document word of the print and design menus

    // ---- save ----------------------------------------------------------------------------------
    struct Required {
        QString control; // objectName of the box tested (trimmed text)
        QString message; // shown with kind 0, then the box takes the focus
    };
    std::vector<Required> required;
    // T1: the lines are stamped inside the save's transaction; T2: before it.
    enum class SavePattern { T1, T2 } savePattern = SavePattern::T2;
    // Whether the stamping tests the stock of each goods, and with which sign the document's
    // quantity meets the book stock (-1 an issue, +1 the stocktaking's difference).
    bool checkNegativeStock = false;
    int stockCheckSign = -1;
    // The box whose depot the stock test uses (a transfer issues from its source depot).
    QString stockCheckDepotControl = QStringLiteral("cbbDepot");

    // Header columns beyond the template's, each with a box of its own in the header group.
    struct ExtraColumn {
        enum class Kind { Text, Date, Combo, Number, Memo };
        QString column;  // e.g. "F_JHdate"
        QString control; // objectName of its box
        QString label;
        Kind kind = Kind::Text;
        QString comboSql; // Combo: the statement that fills the list when the form is created
    };
    std::vector<ExtraColumn> extraColumns;
    // The template's 经手人, 原始单号 and 备注 boxes (F_EmpName, F_OldCode, F_Mem); a member whose
    // header names those columns otherwise declares its own boxes as extra columns.
    bool standardBoxes = true;
    // The header has F_Amount, the sum of the lines' quantities (the settlement headers do not).
    bool headerHasAmount = true;

    // ---- showing a document --------------------------------------------------------------------
    QString placeholderCode = QStringLiteral("1"); // line code of no document
    bool linesOrderedById = false;
    bool makerOnNewDocument = true;     // edtMaker shows the operator on a new document
    bool todayForUnsetEntryDate = true; // edtDate of a stored row without entry date
    QStringList auditedOnlyActions;     // enabled only while an audited document is shown
    bool numberReadOnly = true;         // edtCode cannot be typed into

    // ---- line entry ----------------------------------------------------------------------------
    QString goodsPriceColumn =
        QStringLiteral("f_Enterprice"); // t_goods column of the default price
    bool copyBarcode = true;            // F_TMcode from the goods' barcode
    bool clearOrderCode = false;        // F_JHcode emptied on entry
    // How a new line's price is proposed.
    enum class PriceRule {
        Purchase, // recall mode: cost price, or last price then cost price; then the goods' price
        Sales,    // recall mode: the goods' price, or last price then the goods' price
        Cost,     // cost price, then the goods' price
        None      // 0
    } priceRule = PriceRule::Cost;
    int lastPriceFlag = 1;            // document kind whose last price is recalled
    bool lastPriceFromOrders = false; // recall from the order tables
    bool goodsPriceFallback = true;   // a proposal of 0 takes the goods' price
    // The line formulas: run on every change of one of formulaFields.
    QStringList formulaFields{QStringLiteral("F_Amount"), QStringLiteral("F_Price"),
                              QStringLiteral("F_Rate")};
    std::function<void(db::DataSet &lines)> lineFormula;
    // After the formula, a change of one of these fields fixes the line's cost at the depot's
    // current unit cost: F_CBprice := F_Amount × CostPrice (the document's own saved lines left
    // out). Empty: the formula alone sets the cost.
    QStringList costFields;
    // actDel asks this question (with %1 = the line's goods name) first; empty: deletes at once.
    QString lineDeleteQuestion;
    // The line field that makes a line count: a line without it is blank. Blank lines are
    // dropped by the save unless the member keeps them (the settlement lines).
    QString lineKeyField = QStringLiteral("F_GoodCode");
    bool dropBlankLines = true;
    int pickMode = 1;    // goods picker mode
    int importKind = 10; // Excel import kind

    // ---- member actions ------------------------------------------------------------------------
    // The member's actions whose windows come with later work (line pickers, hand-offs to the
    // settlement forms): shown with their keys on the line buttons Button3… after 增行 and 删行,
    // and disabled.
    struct PendingAction {
        QString name;
        QString caption;
        int key = 0;
    };
    std::vector<PendingAction> pendingActions;
    // The grid menu PopupMenu1 by action name ("N5" the goods picker, "-" a separator). A member
    // that lists it here has its line buttons and grid menu built by the template.
    QStringList gridMenu;

    // ---- grid and print ------------------------------------------------------------------------
    QString gridKey;    // cfg_Grid layout of the line grid; empty: fixed columns
    int formatKind = 1; // ApplyColumnFormats of the line grid
    int priceMode = 3;
    QString templateName; // report template; "1" (A4) and "2" (without prices) appended
    int printMode = 1;    // 1 purchase side, -1 sales side, 0 inventory

    // ---- delete, audit, partner ----------------------------------------------------------------
    QString auditedDeleteMessage = QStringLiteral("此单据已经审核，不能再修改！");
    QString deleteWord;            // "真的要删除当前" + word + " " + number + "吗？"
    bool unauditAppendsMem = true; // un-audit appends "反审" to F_Mem
    bool auditWritesDate = true;   // audit writes F_AudDate
    int partnerKind = 0;           // partner picker: 0 supplier, 1 client
};

// Line formulas shared by several members.
namespace lineformulas {
// F_TotalPrice := F_Amount × F_Price × F_Rate in double precision, then F_CBprice := the stored
// F_TotalPrice: a purchase line's cost is its own amount.
void purchaseAmount(db::DataSet &lines);
// F_TotalPrice := F_Amount × F_Price × F_Rate in currency arithmetic (the price taken to four
// decimals, the product rounded half-even to four); the cost is left to the cost fields.
void salesAmount(db::DataSet &lines);
} // namespace lineformulas
