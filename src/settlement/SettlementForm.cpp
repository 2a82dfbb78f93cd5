/*
 * Configures one common document form as supplier payment, customer receipt, purchase invoice or
 * sales invoice. A row of kMembers holds the wording and switches of a kind; makeDescription()
 * turns it into the description that the base form is constructed with. Payments and receipts
 * differ from invoices in their tables and header boxes, while the lines, grid menu and printing
 * side are set up alike. Adding a line leads through a callback to the open-item picker, which
 * needs a partner first.
 */
#include "settlement/SettlementForm.h"

#include "core/DocKinds.h"
#include "platform/ui/Services.h"
#include "settlement/DlgCGDXZ.h"

QPointer<TfrmFkCaiGouDeptGl> frmFkCaiGouDeptGl;
QPointer<TfrmSkXiaoshouDeptGl> frmSkXiaoshouDeptGl;
QPointer<TfrmKPcaigouDeptGL> frmKPcaigouDeptGL;
QPointer<TfrmKPxiaoshouDeptGL> frmKPxiaoshouDeptGL;

namespace {

// What the four members say in their own words.
struct SettlementMember {
    TDocKind kind;
    bool cash; // payment or receipt (cashPayM) rather than invoice (KPdepotM)
    bool sales;
    const char *caption, *title, *word;
    // The account label is empty for invoices, whose branch of makeDescription() creates no
    // account box.
    const char *makeDateLabel, *accountLabel, *amountLabel;
    const char *partnerRequired, *partnerToPick;
    // Must agree with cash and sales: a receipt has both true and uses omReceipt, a purchase
    // invoice has both false and uses omPurchaseInvoice.
    int openItemMode;
    const char *codeTitle, *amountTitle, *totalLabel;
    const char *templateWithCode, *templateWithoutCode;
    const char *lineWord, *lineWhat; // 删行's question: 真的要删除当前<word>编号为 "…" <what>吗？
};

// Rows are filled by position, and neighbouring strings can be swapped without a compile error.
// Mind the template pair: the receipt's template with code ends in 1, while in the other three
// rows the one without code does.
const SettlementMember kMembers[] = {
    {TDocKind::dkSupplierPayment, true, false, "采购付款管理", "采购付款单", "采购付款单",
     "付款日期：", "付款帐户：", "付款金额：", "供应商不能为空！", "采购供应商不能为空，请选择！",
     omPayment, "采购单编号", "本次付款金额", "采购金额：", "frFKcaigouDeptGL",
     "frFKcaigouDeptGL1", "采购", "付款记录"},
    {TDocKind::dkCustomerReceipt, true, true, "销售收款管理", "销售收款单", "销售收款单",
     "收款日期：", "收款帐户：", "收款金额：", "销售客户不能为空！", "销售客户不能为空，请选择！",
     omReceipt, "销售单编号", "本次收款金额", "销售金额：", "frSKxiaoshouDeptGL1",
     "frSKxiaoshouDeptGL", "销售", "收款记录"},
    {TDocKind::dkPurchaseInvoice, false, false, "采购开票管理", "采购开票单", "采购开票单",
     "开票日期：", "", "开票金额：", "供应商名称不能为空！", "供应商不能为空，请选择！",
     omPurchaseInvoice, "采购单编号", "本次开票金额", "采购金额：", "frKPcaigouDeptGL",
     "frKPcaigouDeptGL1", "采购开票", "付款记录"},
    {TDocKind::dkSalesInvoice, false, true, "销售开票管理", "销售开票单", "销售开票单",
     "开票日期：", "", "开票金额：", "客户名称不能为空！", "客户不能为空，请选择！",
     omSalesInvoice, "销售单编号", "本次开票金额", "销售金额：", "frKPxiaoshouDeptGL",
     "frKPxiaoshouDeptGL1", "销售开票", "收款记录"},
};

// A kind without a row gets the supplier payment's wording instead of an error, so a new kind
// needs its own row.
const SettlementMember &member(TDocKind kind) {
    for (const SettlementMember &m : kMembers)
        if (m.kind == kind)
            return m;
    return kMembers[0];
}

} // namespace

// Static, because its result is an argument of the base constructor, when no form object exists
// yet. setKind() comes first so that the assignments after it have the last word.
TDocumentDescription TSettlementForm::makeDescription(TDocKind kind) {
    using Extra = TDocumentDescription::ExtraColumn;
    using Kind = Extra::Kind;
    const SettlementMember &m = member(kind);
    TDocumentDescription d;
    d.setKind(kind); // cashPayM/cashPayD or KPdepotM/KPdepotD, flags, prefix, action
    d.caption = m.caption;
    d.title = m.title;
    d.makeDateLabel = m.makeDateLabel;
    d.partnerLabel = m.sales ? "客    户：" : "供 应 商：";
    // Builds one header box and marks it as trimmed unless it holds a number: F_PayMode is
    // trimmed, F_SKprice is not.
    auto extra = [](const char *column, const char *control, const QString &label, Kind kind,
                    const QString &comboSql = {}, std::optional<THeaderField> field = {}) {
        Extra e{column, control, label, kind, comboSql, field};
        e.trimmed = kind != Kind::Number;
        return e;
    };
    const QString employees =
        QStringLiteral("select distinct f_name from t_employee where (F_flag = 0)");
    if (m.cash) {
        // 经手人, 原始单号 and 备注 are the template's own boxes.
        d.required = {{THeaderField::Account, "收款帐户不能为空！"},
                      {THeaderField::Partner, m.partnerRequired}};
        d.extraColumns = {extra("F_Account", "cbbAccount", m.accountLabel, Kind::Combo,
                                "select f_name from t_account Where (F_flag = 0) ",
                                THeaderField::Account),
                          extra("F_PayMode", "cbbPaymode", "支付方式：", Kind::Combo,
                                "select distinct f_name from t_code where (f_type = 'paymode')"),
                          extra("F_SKprice", "ceSKprice", m.amountLabel, Kind::Number, {},
                                THeaderField::SettledAmount),
                          extra("F_itemName", "cbbItemName", "项    目：", Kind::Combo,
                                "select distinct f_name from t_code where (f_type = 'itemname')")};
        // Each branch names the amount column of its own header table, the same one its amount box
        // is bound to; the two must change together.
        d.lineSumWhenZero = "F_SKprice";
    } else {
        d.partnerBox = {"F_CLTname", "cbeCLTname", Kind::Text, true};
        // With the standard boxes off, handler, paper number and memo have to be listed below as
        // extra columns. Their THeaderField values tell the form which box plays which part.
        d.standardBoxes = false;
        d.required = {{THeaderField::Partner, m.partnerRequired}};
        d.extraColumns = {
            extra("F_KPemp", "cbbKPemp", "经 手 人：", Kind::Combo, employees,
                  THeaderField::Employee),
            extra("F_KPcode", "edtKPcode", "票据单号：", Kind::Text, {}, THeaderField::PaperNumber),
            extra("F_KPtype", "cbbKPtype", "票据类型：", Kind::Combo,
                  "select distinct F_name from t_code where f_name <> '' and F_type = 'kptype' "),
            extra("F_KPname", "edtKPname", "开票名称：", Kind::Text),
            extra("F_KPprice", "ceKPprice", m.amountLabel, Kind::Number, {},
                  THeaderField::SettledAmount),
            extra("F_memo1", "Memo1", "备    注：", Kind::Memo, {}, THeaderField::Memo)};
        d.lineSumWhenZero = "F_KPprice";
        d.unauditAppendsMem = false; // an invoice header has no memo of that kind
    }
    d.headerHasAmount = false;
    d.listsSettledDocuments = true;
    d.totalBoxLabel = m.totalLabel;
    d.placeholderCode = kind == TDocKind::dkCustomerReceipt ? "-1" : "1";
    d.lineKind = TLineKind::money();
    d.columnTitles = {m.codeTitle, m.amountTitle, "备注"};
    // The three-argument arg() replaces all its markers in one pass, so the "%1" put in for %2
    // survives as the place for the line's document number. A payment gives 真的要删除当前采购编号为 "%1"
    // 付款记录吗？ Chained arg() calls would fill that marker too early.
    d.lineDeleteQuestion =
        QStringLiteral("真的要删除当前%1编号为 \"%2\" %3吗？").arg(m.lineWord, "%1", m.lineWhat);
    const int mode = m.openItemMode;
    const QString toPick = m.partnerToPick;
    // The callback is stored in the description and runs long after this function has returned, so
    // it captures mode and text by value.
    d.addLinePicker = [mode, toPick](TDocumentForm &form) {
        // The picker lists the open documents of one partner by exact name, so without a partner
        // there is nothing to look up. The clerk is told and put into the partner box.
        if (form.partnerName().isEmpty()) {
            ui::ShowMess(toPick, ui::mkInformation);
            form.focusHeaderField(THeaderField::Partner);
            return;
        }
        PickOpenItems(form, mode);
    };
    d.gridMenu = {"actAdd", "actDel"};
    d.priceHiding = TPriceHiding::None;
    d.templateName = m.templateWithCode;
    d.blankLineTemplate = m.templateWithoutCode;
    d.printSide = TDocumentDescription::PrintSide::Settlement;
    d.auditedDeleteMessage = "此单据已经审核，不能再删除！";
    return d;
}

// initialize() is called here because virtual calls made from the base constructor would not reach
// overrides of this class.
TSettlementForm::TSettlementForm(TDocKind kind, const QString &formName, QWidget *parent)
    : TDocumentForm(makeDescription(kind), formName, parent) {
    initialize();
}

// Kind and form name are passed separately and nothing here compares them, so each constructor
// must keep its pair matched.
TfrmFkCaiGouDeptGl::TfrmFkCaiGouDeptGl(QWidget *parent)
    : TSettlementForm(TDocKind::dkSupplierPayment, "frmFkCaiGouDeptGl", parent) {}

TfrmSkXiaoshouDeptGl::TfrmSkXiaoshouDeptGl(QWidget *parent)
    : TSettlementForm(TDocKind::dkCustomerReceipt, "frmSkXiaoshouDeptGl", parent) {}

TfrmKPcaigouDeptGL::TfrmKPcaigouDeptGL(QWidget *parent)
    : TSettlementForm(TDocKind::dkPurchaseInvoice, "frmKPcaigouDeptGL", parent) {}

TfrmKPxiaoshouDeptGL::TfrmKPxiaoshouDeptGL(QWidget *parent)
    : TSettlementForm(TDocKind::dkSalesInvoice, "frmKPxiaoshouDeptGL", parent) {}
