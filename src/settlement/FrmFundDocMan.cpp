/*
 * Builds the list windows for account transfers, other income and other expense from one shared
 * class. describe() turns the fixed values of a kind into the searches, columns, rights and audit
 * callback that the base list form is constructed with, and the overridden methods add the kind
 * filter, the delete question and the call of the editor. Audit changes go through changeAudit()
 * to a document service created for that one call. The three subclasses choose the kind and enter
 * themselves in their global reference.
 */
#include "settlement/FrmFundDocMan.h"

#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/SaveFailure.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Services.h"
#include "settlement/FrmFundDocEdit.h"
#include "settlement/FundDocKind.h"
#include "trade/DocumentDescription.h"
#include "trade/DocumentService.h"

// A QPointer is null until a window enters itself and becomes null again when Qt destroys that
// window, so it must be tested before use.
QPointer<TfrmAccountMoveMan> frmAccountMoveMan;
QPointer<TfrmOtherEnterMan> frmOtherEnterMan;
QPointer<TfrmOtherOutMan> frmOtherOutMan;

namespace {

const QString kEmployees =
    QStringLiteral("select f_name from t_Employee where (f_flag = 0) order by F_code");
const QString kAccounts =
    QStringLiteral("select f_name from t_Account where F_flag = 0 order by F_code");
const QString kPayModes = QStringLiteral("select f_name from t_code where f_type = 'paymode' ");
const QString kPayTypes = QStringLiteral("select f_name from t_code where f_type = 'paytype' ");

// A transfer is searched by both of its accounts; the other kinds have one account and add pay
// mode and type, which a transfer does not have.
std::vector<TMasterSearch> searches(const TFundDocKind &k) {
    const TMasterSearch code{QStringLiteral("单据编号"), "F_Code", false, {}};
    const TMasterSearch handler{QStringLiteral("经 手 人"), "F_EmpName", true, kEmployees};
    const TMasterSearch voucher{QStringLiteral("票据号码"), "F_OldCode", false, {}};
    const TMasterSearch memo{QStringLiteral("备    注"), "F_Mem", false, {}};
    if (k.isTransfer())
        return {code,
                handler,
                {QStringLiteral("转入帐户"), "F_Account", true, kAccounts},
                {QStringLiteral("转出帐户"), "F_OutAccount", true, kAccounts},
                voucher,
                memo};
    return {code,
            handler,
            voucher,
            {QStringLiteral("收款方式"), "F_PayMode", true, kPayModes},
            {QStringLiteral("收款帐户"), "F_Account", true, kAccounts},
            {QStringLiteral("发生类型"), "F_PayType", false, kPayTypes},
            memo};
}

// The footer puts the word 合计 under the number column and the sum under the amount column. Auditor
// and audit day are columns of the transfer list alone.
std::vector<grid::GridColumn> columns(const TFundDocKind &k) {
    const auto code = grid::textFooter("F_Code", "单据编号", "合  计", 110);
    const auto amount = grid::sumFooter("F_TotalPrice", "金额", 100);
    if (k.isTransfer())
        return {code,
                {"F_EmpName", "经手人"},
                {"F_MakeDate", "开单日期"},
                {"F_Account", "转入帐户", 100},
                {"F_OutAccount", "转出帐户", 100},
                {"F_OldCode", "票据号码"},
                amount,
                {"F_Auditer", "审核人"},
                {"F_Date", "审核日期"},
                {"F_Mem", "备注", 200}};
    // Income and expense read the same columns; this flag changes only the titles of pay mode and
    // account.
    const bool income = k.kind == TDocKind::dkOtherIncome;
    return {code,
            {"F_EmpName", "经手人"},
            {"F_MakeDate", "开单日期"},
            {"F_OldCode", "票据号码"},
            {"F_PayMode", income ? "收款方式" : "付款方式"},
            {"F_Account", income ? "收款帐户" : "付款帐户", 100},
            {"F_PayType", "发生类型"},
            amount,
            {"F_Mem", "备注", 200}};
}

// Audit and un-audit through the document service, as every document: the audit writes its day
// into F_Date (the list's 审核日期), which the un-audit keeps; the un-audit clears the auditor.
void changeAudit(TDocKind kind, const QString &code, bool audited) {
    // This description serves the audit alone. The three switches are set after setKind(), so
    // nothing setKind() assigns can replace them.
    TDocumentDescription d;
    d.setKind(kind);
    d.auditStampsEntryDay = true;
    d.unauditClearsAuditor = true;
    d.unauditAppendsMem = false;
    TDocumentService service(d);
    const QString &name = session().CurOperName;
    // The audit day is the date of this workstation's clock; the un-audit takes no day.
    switch (audited ? service.audit(code, name, QDate::currentDate())
                    : service.unaudit(code, name)) {
    // The document is already in the state asked for, so the text depends on the direction:
    // already audited, or in no need of an un-audit.
    case TDocumentService::Result::Stale:
        ui::ShowMess(audited ? QStringLiteral("此单据已经审核！")
                             : QStringLiteral("此单据不需要反审核！"),
                     ui::mkWarning);
        break;
    case TDocumentService::Result::Failed:
        ui::ShowMess(failureText(service.error(), QStringLiteral("操作失败，请检查数据连接... ")),
                     ui::mkError);
        break;
    // Neither result gives a message here; a refusal ends as quietly as a success.
    case TDocumentService::Result::Refused:
    case TDocumentService::Result::Done:
        break;
    }
}

TMasterListDescription describe(const TFundDocKind &k) {
    TMasterListDescription d;
    d.formName = k.listName;
    d.caption = k.listCaption;
    d.table = "cashPayM";
    d.layoutKey = k.layoutKey;
    d.printTitle = k.printTitle;
    d.exportName = k.exportName;
    d.searches = searches(k);
    d.searchButton = "Button1";
    d.searchChosenAtShow = false;
    d.emptySearchKeepsFilled = true;
    d.dateColumn = "F_MakeDate";
    d.sortDescendingFirst = true;
    d.columns = columns(k);
    // The rights are functions, not values: each call reads the session as it is then, not as it
    // was when the window was built.
    d.newRight = [] { return session().CanNew; };
    d.changeRight = [] { return session().CanEdit; };
    d.deleteRight = [] { return session().CanDelete; };
    d.deleteAsksQuestion = true;
    d.inUseKind = 2;
    TMasterAudit audit;
    audit.right = [] { return session().CanCheck; };
    // The callback keeps its own copy of the kind, so it does not depend on the reference k after
    // describe() has returned.
    audit.change = [kind = k.kind](const QString &code, bool audited) {
        changeAudit(kind, code, audited);
    };
    d.audit = audit;
    return d;
}

} // namespace

// The base is constructed before kind_ is set, so the kind is looked up twice; both lookups give
// the same table row. initialize() runs here and not in the base constructor because virtual calls
// made during base construction would miss this class's overrides. Overrides added in the three
// subclasses would still be missed.
TfrmFundDocMan::TfrmFundDocMan(TDocKind kind, QWidget *parent)
    : TMasterListForm(describe(fundDocKind(kind)), parent), kind_(fundDocKind(kind)) {
    initialize();
}

void TfrmFundDocMan::createMemberControls() {
    // An unaudited document has no audit day: the floor date or nothing shows blank.
    QryTable->onGetText = [](const db::DataSet &rows, int pos, int column) -> QString {
        // Other columns return a null QString, which is distinct from the empty one returned for a
        // blanked day; keep the two forms apart.
        if (rows.field(column).name.compare("F_Date", Qt::CaseInsensitive) != 0)
            return QString();
        const QString day = rows.valueAt(pos, column).toString();
        // This compares text, not dates, so it depends on days written year first with padded
        // parts. A missing day becomes empty text, which sorts before any non-empty floor.
        return day < DisplayDateFloor ? QStringLiteral("") : day;
    };
}

void TfrmFundDocMan::listShown() {
    dmData->ApplyColumnFormats(DBGridEh1, TColumnFormat::Amounts, TPriceHiding::None);
    RefreshList();
}

// cashPayM also holds supplier payments and customer receipts, so the flag keeps them out of this
// list. The text and the :Kind parameter belong together: a query using one without the other
// cannot run.
QString TfrmFundDocMan::baseCondition(db::Params &params) {
    params.push_back({"Kind", kind_.info().flag});
    return QStringLiteral("(F_Flag = :Kind)");
}

// The number comes from the current row of QryTable, so the question must be asked before that row
// moves. For a transfer it reads 真的要删除当前帐户转帐单, then the number and 吗？
QString TfrmFundDocMan::deleteConfirmText() const {
    return QStringLiteral("真的要删除当前") + kind_.deleteNoun + ' ' +
           QryTable->asString("F_Code") + QStringLiteral("吗？");
}

// The window is passed twice, as the owner of the dialog and as the record list it works on. Mode
// 1 changes the current row; other values open a new document.
void TfrmFundDocMan::openEditor(int mode) {
    EditFundDocument(this, this, kind_.kind, mode);
}

// The reference is set after the base constructor, so code run by initialize() does not find this
// window through it yet. A second window of the class would take the reference over.
TfrmAccountMoveMan::TfrmAccountMoveMan(QWidget *parent)
    : TfrmFundDocMan(TDocKind::dkAccountTransfer, parent) {
    frmAccountMoveMan = this;
}

TfrmOtherEnterMan::TfrmOtherEnterMan(QWidget *parent)
    : TfrmFundDocMan(TDocKind::dkOtherIncome, parent) {
    frmOtherEnterMan = this;
}

TfrmOtherOutMan::TfrmOtherOutMan(QWidget *parent)
    : TfrmFundDocMan(TDocKind::dkOtherExpense, parent) {
    frmOtherOutMan = this;
}
