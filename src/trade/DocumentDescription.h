#pragma once

#include "basedata/PickerKinds.h"
#include "core/ColumnBinding.h"
#include "core/ViewOptions.h"
#include "core/DocumentSurface.h"
#include "core/Settlement.h"
#include "trade/LineKind.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum class TDocKind;
struct DocKindInfo;
class TDocumentForm;
namespace db {
class DataSet;
}

// The fixed values of one member of the document-entry template: everything in which one
// document window differs from another without code of its own. The kind's behaviour (tables,
// flags, stock sign, price rule, how goods lines are filled) comes from core's kind table through
// setKind(); every other default is neutral, so that a member states what it has.
struct TDocumentDescription {
    // Takes the kind's record and its tables, F_Flag, F_OperFlag, prefix and action.
    void setKind(TDocKind kind);

    // ---- kind (from setKind) -----------------------------------------------------------------
    const DocKindInfo *kind = nullptr;
    QString headerTable;
    QString lineTable;
    int flag = 0;                // F_Flag literal of the insert and of the day list
    std::optional<int> operFlag; // F_OperFlag literal; none for the invoice headers
    QString prefix;              // number prefix, e.g. "CGD"
    int action = 0;              // main-window action that opens the form (302: Action302)

    // ---- captions ----------------------------------------------------------------------------
    QString caption; // window caption
    QString title;   // Label20
    QString makeDateLabel = QStringLiteral("开单日期：");
    QString depotLabel;   // empty: the form has no depot box
    QString partnerLabel; // empty: the form has no second header box for F_Client
    // The second header box and its column, known to other windows as THeaderField::Partner:
    // the partner box with its picker button (a text box), or a plain list (a combo: departments,
    // a transfer's source depot) filled by clientComboSql.
    TColumnBinding partnerBox{QStringLiteral("F_Client"), QStringLiteral("cbeClient"),
                              TColumnBinding::Kind::Text, true};
    QString clientComboSql;
    // The document word of the print and design menus; empty: the title.
    QString printWord;
    // cbbDepot shows the first depot when the window opens, and a new document keeps the depot
    // chosen last; otherwise it starts empty and every new document clears it.
    bool depotRemembered = true;

    // ---- save ----------------------------------------------------------------------------------
    // The header fields a save requires (their boxes' trimmed texts not empty), in this order.
    struct Required {
        THeaderField field;
        QString message; // shown with kind 0, then the field's box takes the focus
    };
    std::vector<Required> required;
    // Two fields that may not name the same thing (trimmed texts compared exactly), tested after
    // the required ones: the message is shown with kind 0, then the first box takes the focus.
    struct Distinct {
        THeaderField field;
        THeaderField other;
        QString message;
    };
    std::vector<Distinct> distinct;
    // What the save does with a line still open in the grid: post it (a blank one is then
    // dropped with the other blank lines), or cancel it when its key field is blank, so that an
    // edited line whose goods code was cleared gets its old values back.
    enum class OpenLineOnSave { Post, CancelWhenBlank } openLineOnSave = OpenLineOnSave::Post;
    // The depot the lines leave, whose unit cost a line's cost is fixed at (a transfer issues
    // from its source depot, which is its partner field). The save's stock rule reads every
    // depot a document moves from its movements.
    THeaderField stockCheckDepot = THeaderField::Depot;

    // Header columns beyond the template's, each with a box of its own in the header group: the
    // column binding of the box, its label, and the header field other windows know it by.
    struct ExtraColumn {
        using Kind = TColumnBinding::Kind;
        QString column;  // e.g. "F_JHdate"
        QString control; // objectName of its box
        QString label;
        Kind kind = Kind::Text;
        QString comboSql; // Combo: the statement that fills the list when the form is created
        std::optional<THeaderField> field;
        // Date: a new document proposes today plus these days (a stored date that was never
        // set shows today).
        int newDocumentDays = 0;
        bool trimmed = false; // the value saved is the trimmed text
    };
    std::vector<ExtraColumn> extraColumns;
    // The extra column other windows know as field; nullptr when the member has none.
    const ExtraColumn *extraColumn(THeaderField field) const;
    // The template's 经手人, 原始单号 and 备注 boxes (F_EmpName, F_OldCode, F_Mem); a member whose
    // header names those columns otherwise declares its own boxes as extra columns.
    bool standardBoxes = true;
    TColumnBinding paperNumberBox{QStringLiteral("F_OldCode"), QStringLiteral("edtOldCode"),
                                  TColumnBinding::Kind::Text, true}; // 原始单号
    // The header has F_Amount, the sum of the lines' quantities (the settlement headers do not).
    bool headerHasAmount = true;
    // The header lists the documents its lines settle in F_CGDmem ('c1','c2': the trimmed
    // non-blank settled numbers in line order); its own F_CGDcode is saved empty.
    bool listsSettledDocuments = false;
    // A header amount column (the amount paid or invoiced) that, left at 0, is saved as the sum
    // of the line amounts; empty: none.
    QString lineSumWhenZero;

    // ---- showing a document --------------------------------------------------------------------
    // The line code of no document: the lines query of an empty day list finds nothing under it.
    QString placeholderCode = QStringLiteral("1");
    bool todayForUnsetEntryDate = false; // edtDate of a stored row without entry date
    bool numberReadOnly = true;          // edtCode cannot be typed into
    // A condition on the lines the grid shows of a stored document ("F_flag <> 1": not the
    // product line of an assembly, which its header shows); empty: all of them.
    QString linesCondition;
    bool auditDateBox = false; // the footer's edtAudDate shows F_AudDate when audited
    // The footer's ceTotalPrice under this label: the sum of the shown document's line amounts,
    // shown only (other windows set it as the total amount); empty: the footer has none.
    QString totalBoxLabel;

    // ---- line entry ----------------------------------------------------------------------------
    // The line's quantity as a rule of other fields (a stocktaking's difference of counted and
    // book quantity): run on every change of one of quantityFields, before the formulas that the
    // new quantity then runs. Empty: the quantity is typed.
    QStringList quantityFields;
    std::function<void(db::DataSet &lines)> quantityRule;
    // The line formulas: run on every change of one of formulaFields.
    QStringList formulaFields{QStringLiteral("F_Amount"), QStringLiteral("F_Price"),
                              QStringLiteral("F_Rate")};
    std::function<void(db::DataSet &lines)> lineFormula;
    // After the formula, a change of one of these fields fixes the line's cost at the depot's
    // current unit cost: F_CBprice := F_Amount × CostPrice (the document's own saved lines left
    // out), at the depot of stockCheckDepot. Empty: the formula alone sets the cost.
    QStringList costFields;
    bool costTimesRate = false; // the cost is also multiplied by F_Rate
    // Said when a goods code typed into the grid names no active goods (%1 = the code).
    QString unknownGoodsMessage = QStringLiteral("商品\"%1\"不存在，请检查输入？");
    // actDel asks this question (with %1 = the line's goods name) first; empty: deletes at once.
    QString lineDeleteQuestion;
    // What the lines are: goods or money (their columns, key field, Enter walk, goods entry).
    std::shared_ptr<const TLineKind> lineKind = TLineKind::goods();
    // The line field that makes a line count: a line without it is blank. Blank lines are
    // dropped by the save unless the member keeps them.
    QString lineKeyField() const { return lineKind->keyField(); }
    bool dropBlankLines = true;
    std::optional<TImportKind> importKind; // the Excel import of lines; none: the member has none
    // The captions of 增行 and 删行 (the keys are shown beside them on the line buttons).
    QString addLineCaption = QStringLiteral("增行");
    QString deleteLineCaption = QStringLiteral("删行");
    // The first line button Button1: 增行 itself, or the goods picker (N5) under 增行's caption.
    // AddLinePicksGoods: 增行 itself (button and key) opens the goods picker.
    enum class FirstLineButton {
        AddLine,
        GoodsPicker,
        AddLinePicksGoods
    } firstLineButton = FirstLineButton::AddLine;
    // 增行 refuses a line to a document that has been audited meanwhile (by another workstation
    // while this one edits it); a new document is never audited.
    bool addLineRefusedWhenAudited = false;
    // 增行 and an ellipsis in the key column run this picker instead of appending an empty line
    // (the open items a settlement document settles); empty: 增行 appends a line.
    std::function<void(TDocumentForm &form)> addLinePicker;
    // tbCopy 复制: the shown document's header and lines as a new, unaudited document, each
    // line with these fields in this order (a blank line is not copied).
    bool copyButton = false;
    QStringList copiedLineFields{
        QStringLiteral("F_GoodCode"),   QStringLiteral("F_GoodName"), QStringLiteral("F_Type"),
        QStringLiteral("F_Spec"),       QStringLiteral("F_Address"),  QStringLiteral("F_Unit"),
        QStringLiteral("F_Amount"),     QStringLiteral("F_Price"),    QStringLiteral("F_Rate"),
        QStringLiteral("F_TotalPrice"), QStringLiteral("F_Mem"),      QStringLiteral("F_TMcode"),
        QStringLiteral("F_ZF1"),        QStringLiteral("F_ZF2"),      QStringLiteral("F_ZF3"),
        QStringLiteral("F_ZF4"),        QStringLiteral("F_ZF5"),      QStringLiteral("F_SZ1"),
        QStringLiteral("F_SZ2"),        QStringLiteral("F_SZ3"),      QStringLiteral("F_RQ1"),
        QStringLiteral("F_RQ2"),        QStringLiteral("F_RQ3")};
    QString copyEmptyMessage = QStringLiteral("此表为空，没有记录能够复制！");

    // ---- member actions ------------------------------------------------------------------------
    // The member's own actions (line pickers, hand-offs to other documents), each on a line
    // button Button3… after 增行 and 删行, in this order.
    struct MemberAction {
        QString name;    // objectName, e.g. "actCgd"
        QString caption; // 采购订单
        int key = 0;     // Qt::Key_F6 …
        // Line pickers work on the document being entered; hand-offs on an audited one shown,
        // or on any saved one shown while the window browses.
        enum class EnabledWhen {
            Editing,
            AuditedShown,
            SavedShown
        } enabledWhen = EnabledWhen::Editing;
        // What a trigger does. For a hand-off it runs first, with the member's checks and
        // messages, and false stops the hand-off.
        std::function<bool(TDocumentForm &form)> run;
        // A hand-off opens the document window of this main-window action at a new document and
        // lets handOff write into it; without the right to that action, or to new documents,
        // nothing happens. An action with neither run nor a hand-off, or whose target window is
        // not built yet, answers that it is not open.
        int opens = 0;
        std::function<void(TDocumentForm &form, IDocumentSurface &target)> handOff;
        // A hand-off that creates a settlement document needs the new-document right as well;
        // the follow-up documents of an order or a processing document need the action alone.
        bool needsNewRight = true;
        QString button; // the line button's name; empty: Button3, Button4 … in this order
    };
    std::vector<MemberAction> memberActions;
    // The grid menu PopupMenu1 by action name ("N5" the goods picker, "-" a separator).
    QStringList gridMenu{QStringLiteral("N5"),      QStringLiteral("actAdd"),
                         QStringLiteral("actDel"),  QStringLiteral("-"),
                         QStringLiteral("actDisp"), QStringLiteral("actSave")};

    // ---- grid and print ------------------------------------------------------------------------
    QString gridKey; // cfg_Grid layout of the line grid; empty: fixed columns
    // The titles of the line kind's columns, in their order, where the member names them itself.
    QStringList columnTitles;
    // The data module's column formats of the line grid (quantity, price, amount by field name).
    TColumnFormat columnFormat = TColumnFormat::DocumentLines;
    // Price columns of an operator who may not see prices: kept, removed or hidden.
    TPriceHiding priceHiding = TPriceHiding::Hidden;
    QString templateName; // report template; "1" (A4) and "2" (without prices) appended
    // When set, the member prints one template without variants, chosen by the line under the
    // grid's cursor: templateName when its key field is filled, this one when it is blank.
    QString blankLineTemplate;
    // Which report variables a print declares and answers: the purchase side's partner data, the
    // sales side's (with the mobile phone), or the data module's own (inventory documents).
    // Settlement: the company's data and the line total in capital money words (memoPrice).
    enum class PrintSide {
        Sales = -1,
        Inventory = 0,
        Purchase = 1,
        Settlement = 2
    } printSide = PrintSide::Inventory;

    // ---- delete, audit, partner ----------------------------------------------------------------
    QString auditedDeleteMessage = QStringLiteral("此单据已经审核，不能再修改！");
    // "真的要删除当前" + word + " " + number + "吗？"; empty: the title.
    QString deleteWord;
    bool unauditAppendsMem = true; // un-audit appends "反审" to F_Mem
    bool auditWritesDate = false;  // audit writes F_AudDate (from the kind)
    // Audit and un-audit move the document to the day of the change (F_Date).
    bool auditMovesEntryDay = false;
    // The audit writes its day into F_Date, which an un-audit keeps (the fund documents).
    bool auditStampsEntryDay = false;
    // An un-audit leaves the auditor column empty instead of naming who reversed it.
    bool unauditClearsAuditor = false;
    // The partner picker's list behind the partner box: the kind's counterparty.
    TPartnerKind partnerKind() const;
    // The member's side effects of a delete or an audit (order remainders, invoice links,
    // settlement), run by the document service inside the transaction of the change, with the
    // document's number; a DbError thrown by a hook rolls the change back.
    struct Hooks {
        std::function<void(const QString &code)> beforeDelete;
        std::function<void(const QString &code)> afterAudit;
    } hooks;
};

// The statement that fills a depot box: the depots the operator may use, in code order.
QString depotListSql();

// The partner picker's list for documents of a kind, the document windows' and their line
// pickers' alike: clients where the kind's counterparty is a client, suppliers otherwise.
TPartnerKind partnerKindOf(TDocKind kind);

// Hand-offs shared by several members.
namespace handoffs {
// Hands the unsettled remainder of the audited document shown to a new settlement document of
// action opens: what is left to settle of it by the lines of by (the settlement module's rule)
// becomes one line and both amounts of the target, with its partner, employee and paper number.
// zeroMessage and settledMessage stop it when there is nothing to settle.
TDocumentDescription::MemberAction settleRemainder(const QString &name, const QString &caption,
                                                   int key, int opens, settlement::TBy by,
                                                   const QString &zeroMessage,
                                                   const QString &settledMessage);
// Hands the audited return shown to a new settlement document of kind target (a refund or a
// reversing invoice): one line naming the return for what it still has to give back (its
// negative remainder, at first minus its total), as both amounts of the target, with its partner,
// employee and paper number; saved, the line closes the return's open item. zeroMessage stops a
// return of 0, noneMessage a partner whose documents of that kind add up to nothing to give
// back; a return given back already is said so.
TDocumentDescription::MemberAction refund(const QString &name, const QString &caption, int key,
                                          TDocKind target, const QString &zeroMessage,
                                          const QString &noneMessage);
// The follow-up stock document of an audited document (the receipt or delivery of an order, the
// receipt of a processing issue) in the window of action opens, with the action's right alone:
// the header fields given first, so that each line is costed at the follow-up's depot, then
// every goods line of the document with its quantity, price, rate and amount, naming the
// document in F_JHcode.
TDocumentDescription::MemberAction followUp(const QString &name, const QString &caption, int key,
                                            int opens, std::vector<THeaderField> fields);
} // namespace handoffs

// Line formulas shared by several members.
namespace lineformulas {
// F_TotalPrice := F_Amount × F_Price × F_Rate in double precision, then F_CBprice := the stored
// F_TotalPrice: a purchase line's cost is its own amount.
void purchaseAmount(db::DataSet &lines);
// F_TotalPrice := F_Amount × F_Price × F_Rate in currency arithmetic (the price taken to four
// decimals, the product rounded half-even to four); the cost is left to the cost fields.
void salesAmount(db::DataSet &lines);
// F_TotalPrice := F_Price as currency × F_Amount, rounded half-even to 1/10000; the cost is left
// to the cost fields.
void amountAtPrice(db::DataSet &lines);
// amountAtPrice, then F_CBprice := the same amount: a stock movement that is not trade is valued
// at the price it is entered with.
void inventoryAmount(db::DataSet &lines);
// The sales amount, and F_CBprice := that amount: an order moves no stock, so its cost is what
// was ordered.
void orderAmount(db::DataSet &lines);
} // namespace lineformulas
