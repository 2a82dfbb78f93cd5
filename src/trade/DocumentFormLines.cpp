// Line entry, save, delete, audit and print of the document-entry template.
#include "trade/DocumentForm.h"

#include "basedata/DlgGoodXz.h"
#include "basedata/LineInsertion.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/MasterLists.h"
#include "core/ReportServices.h"
#include "core/SaveFailure.h"
#include "platform/report/Report.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/report/Report.h"
#include "platform/ui/Services.h"
#include "trade/DocumentSaver.h"
#include "trade/DocumentService.h"
#include "trade/SaveStop.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

// The data module's message for a statement that failed outside a save.
const QString kAuditFailed = QStringLiteral("操作失败，请检查数据连接... ");

} // namespace

// Gathers what the line kind works on for one call; each caller builds a fresh host instead of
// keeping one. d.kind is dereferenced here, so it must be set before a line is entered or scanned.
TLineHost TDocumentForm::lineHost() {
    return TLineHost{*this, *d.kind, *QryDetail, *DBGridEh1, d.unknownGoodsMessage};
}

// The cost is fixed when the quantity is entered, at the unit cost of the goods in the depot the
// document issues from; a later change of price or depot leaves it as it is.
void TDocumentForm::fixLineCost(db::DataSet &lines) {
    const QString depot = headerValue(d.stockCheckDepot).toString().trimmed();
    try {
        const double unitCost = dmData->CostPrice(depot, lines.asString("F_GoodCode").trimmed(),
                                                  edtCode->text().trimmed());
        // With d.costTimesRate the cost also counts F_Rate: amount 3, unit cost 2.5 and rate 12
        // give 3 * 2.5 * 12 = 90, without it 3 * 2.5 = 7.5.
        const double rate = d.costTimesRate ? lines.asFloat("F_Rate") : 1.0;
        lines.setValue("F_CBprice", lines.asFloat("F_Amount") * unitCost * rate);
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
    }
}

void TDocumentForm::gridEnter() {
    TLineHost host = lineHost();
    d.lineKind->enter(host);
}

// Turns one barcode into one posted line. The two early returns leave the text in its box with the
// focus there, so that it can be corrected.
void TDocumentForm::edtTMEnter() {
    const QString barcode = edtTM->text().trimmed();
    if (barcode.isEmpty()) {
        ui::ShowMess("请输入条码！", ui::mkInformation);
        edtTM->setFocus();
        return;
    }
    // A half-typed line gives way to the scanned goods.
    if (QryDetail->editing())
        QryDetail->cancel();
    db::DataSet goods;
    dmData->OpenQuery(goodsRowSelect("F_barCode"), goods, {{"Value", barcode}});
    if (goods.isEmpty()) {
        ui::ShowMess("条码\"" + barcode + "\"不存在，请检查输入？", ui::mkInformation);
        edtTM->setFocus();
        return;
    }
    // If several goods share the barcode, the first row of the result is taken.
    goods.first();
    moveToEntryLine();
    TLineHost host = lineHost();
    d.lineKind->fillFromGoods(host, goods, true);
    // Set after fillFromGoods, so the quantity of the barcode panel stands whatever the fill put
    // there. In a stocktaking F_SJamount is built on the same quantity: book stock 10 and quantity
    // 2 give 12.
    QryDetail->setValue("F_Amount", barcodeQuantity->value());
    // A scan during a stocktaking counts the scanned goods on top of the book stock: a surplus.
    if (d.kind->lines.bookStock)
        QryDetail->setValue("F_SJamount",
                            QryDetail->asFloat("F_CurAmount") + barcodeQuantity->value());
    QryDetail->post();
    // barcodeQuantity is not reset here, so a quantity of 5 applies to the following scans too
    // until it is changed.
    edtTM->clear();
    edtTM->setFocus();
}

void TDocumentForm::pickGoods() {
    LineInsertion::Target target;
    target.document = this;
    PickGoodsLines(this, d.kind->lines.pickMode, target);
}

// ---- lines by hand and the grid layout ---------------------------------------------------------

void TDocumentForm::actAddExecute() {
    // The audit state is asked from the service and not read from the loaded row, because another
    // operator may have audited the document since editing began. No answer counts as not audited,
    // and the line may be added.
    if (d.addLineRefusedWhenAudited && IsEditing &&
        TDocumentService(d).auditState(CurrentCode).value_or(false)) {
        ui::ShowMess(QStringLiteral("此单据已经审核，不能再修改！"), ui::mkWarning);
        return;
    }
    // Three ways to add a line, tried in this order: the goods picker, the description's own
    // picker, then the plain entry line.
    if (d.firstLineButton == TDocumentDescription::FirstLineButton::AddLinePicksGoods) {
        pickGoods();
        return;
    }
    if (d.addLinePicker) {
        d.addLinePicker(*this);
        return;
    }
    moveToEntryLine();
}

void TDocumentForm::actDelExecute() {
    if (QryDetail->isEmpty())
        return;
    if (!d.lineDeleteQuestion.isEmpty() &&
        ui::ShowMess(d.lineDeleteQuestion.arg(QryDetail->asString(d.lineKind->nameField())),
                     ui::mkQuestion) != 1)
        return;
    // A line still being inserted has not been posted, so dropping it is a cancel and does not
    // mark the lines as changed. Removing a posted line does.
    if (QryDetail->state() == db::DataSet::State::Insert) {
        QryDetail->cancel();
    } else {
        QryDetail->remove();
        linesDirty_ = true;
    }
}

void TDocumentForm::actDispExecute() {
    dmData->ChooseVisibleColumns(DBGridEh1);
}

void TDocumentForm::actSaveExecute() {
    if (d.gridKey.isEmpty())
        return; // fixed columns: there is no layout to keep
    dmData->ConfirmSaveGridLayout(DBGridEh1, d.gridKey);
}

// The saved layout goes first; formats, price hiding and custom captions are then applied to the
// columns it leaves. In the other order a loaded layout could overwrite them.
void TDocumentForm::loadGridLayout() {
    if (!d.gridKey.isEmpty())
        dmData->LoadGridLayout(DBGridEh1, d.gridKey);
    dmData->ApplyColumnFormats(DBGridEh1, d.columnFormat, d.priceHiding);
    dmData->ApplyCustomFieldCaptions(DBGridEh1);
}

void TDocumentForm::makeGridEditable() {
    d.lineKind->makeEditable(*DBGridEh1);
    const int key = DBGridEh1->findColumn(d.lineKeyField());
    if (d.addLinePicker && key >= 0)
        DBGridEh1->setColumnButton(key, grid::EditButton::Always);
}

// The reverse of makeGridEditable. It takes the column buttons away as well, and skips a column
// the grid does not hold, for which findColumn gives a negative index.
void TDocumentForm::lockGrid() {
    DBGridEh1->setReadOnly(true);
    const int goodName = DBGridEh1->findColumn("F_GoodName");
    if (goodName >= 0)
        DBGridEh1->setColumnButton(goodName, grid::EditButton::None);
    const int key = DBGridEh1->findColumn(d.lineKeyField());
    if (d.addLinePicker && key >= 0)
        DBGridEh1->setColumnButton(key, grid::EditButton::None);
}

// ---- save
// ----------------------------------------------------------------------------------------

void TDocumentForm::tbSaveClick() {
    // A 保存 clicked straight from the partner box saves the partner the typed text stands for.
    resolvePartnerBox();
    // Shows a refusal and puts the focus on the box bound to the field. For a field without a box
    // the message appears and the focus stays where it is.
    auto refuse = [this](const QString &message, THeaderField field) {
        QWidget *w = boxOf(field);
        QString text = masterlists::refusalText(message, w);
        if (w && w == cbeClient && noPartners())
            text += "\n" + masterlists::emptyListHint(partnerListSql());
        ui::ShowMess(text, ui::mkInformation);
        if (w)
            w->setFocus();
    };
    // The rules are checked in the order of the description, and the first failure ends the save.
    // Values are trimmed, so a box of spaces counts as empty.
    for (const auto &r : d.required)
        if (headerValue(r.field).toString().trimmed().isEmpty())
            return refuse(r.message, r.field);
    // Compared after trimming, "A " and "A" are equal and refused. So are two empty boxes, unless
    // a required rule has stopped the save earlier.
    for (const auto &r : d.distinct)
        if (headerValue(r.field).toString().trimmed() == headerValue(r.other).toString().trimmed())
            return refuse(r.message, r.field);
    // The entry day decides in which day list the document appears: it must be a real date.
    const QDate entryDay = QDate::fromString(edtDate->text().trimmed(), "yyyy-MM-dd");
    if (!entryDay.isValid()) {
        ui::ShowMess("制单日期必须是有效的日期（yyyy-MM-dd）！", ui::mkInformation);
        edtDate->setFocus();
        return;
    }

    // The saver must have its number, edit state, callbacks and header values before save() runs.
    // The id is read from the current master row, so QryMain must still stand on the document
    // being edited.
    TDocumentSaver saver(d, *QryDetail);
    saver.number = edtCode->text();
    saver.drawnNumber = drawnNumber_;
    saver.offered = &offered_;
    saver.editing = IsEditing;
    if (IsEditing)
        saver.editId = QryMain->asInt("F_ID");
    saver.memberChecks = [this](const QString &code, const TSaveAnswers &answers) {
        saveChecks(code, answers);
    };
    saver.memberStatements = [this, editing = IsEditing](const QString &code) {
        saveStatements(code, editing);
    };
    collectHeaderValues(saver.headerValues);
    // The grid is cut off from the rows while the saver works on them, and joined again before any
    // message or focus change.
    QryDetail->disableControls();
    const TDocumentSaver::Result result = saver.save();
    QryDetail->enableControls();
    edtCode->setText(saver.number);
    // Refused and Failed keep the edit state, so the operator can correct the document and save
    // again. Stale gives the edits up through documentChangedElsewhere.
    switch (result) {
    case TDocumentSaver::Result::Refused:
        if (QWidget *box = saver.focus().isEmpty() ? nullptr : findChild<QWidget *>(saver.focus()))
            box->setFocus();
        return;
    case TDocumentSaver::Result::Stale:
        documentChangedElsewhere(saver.number.trimmed());
        return;
    case TDocumentSaver::Result::Failed:
        ui::ShowMess(saveFailureText(saver.error()), ui::mkError);
        return;
    case TDocumentSaver::Result::Saved:
        break;
    }
    if (!saver.replacedTypedNumber().isEmpty())
        ui::ShowMess(QStringLiteral("单据编号 %1 已被使用，本单据已保存为 %2。")
                         .arg(saver.replacedTypedNumber(), saver.number.trimmed()),
                     ui::mkInformation);
    offered_.clear();
    lockGrid();
    // An edited document is found again by its id, while a new one is taken to be the last row.
    // The choice depends on IsEditing, which is therefore reset at the very end.
    const qint64 id = saver.editId;
    QryMain->open();
    if (IsEditing)
        QryMain->locate("F_ID", id);
    else
        QryMain->last();
    SetBrowseState(true);
    ShowDocument(true);
    IsEditing = false;
}

// Replaces the contents of h with the columns bound as written, then adds three that come from
// elsewhere. Columns bound for display alone sit in shownColumns_ and are not collected.
void TDocumentForm::collectHeaderValues(db::Params &h) {
    h = bindings::values(Panel1, headerColumns_);
    // The maker is whoever saves; the auditor is saved as shown.
    h.push_back({"F_Maker", session().CurOperName});
    h.push_back({"F_Auditer", edtAuditer->text()});
    h.push_back({"F_date", edtDate->text().trimmed()});
}

// ---- delete, audit, un-audit -----------------------------------------------------------------

void TDocumentForm::reloadAt(const QString &number) {
    // Runs the master query again and shows the numbered document. If it is gone from the result
    // the first one is shown, and with no documents left the form is cleared.
    QryMain->open();
    if (QryMain->locate("F_Code", number)) {
        ShowDocument(true);
    } else if (QryMain->isEmpty()) {
        edtCode->clear();
        ShowDocument(false);
    } else {
        QryMain->first();
        ShowDocument(true);
    }
}

// Gives up the operator's edits when the stored document no longer matches the screen. The open
// line is cancelled first, then the pending line changes are dropped, and the form is back in the
// browse state before reloadAt fills it.
void TDocumentForm::documentChangedElsewhere(const QString &number) {
    ui::ShowMess("单据已被其他操作员审核或删除", ui::mkWarning);
    if (inEditState()) {
        QryDetail->cancel();
        QryDetail->cancelUpdates();
        SetBrowseState(true);
        lockGrid();
        IsEditing = false;
    }
    reloadAt(number);
}

// Compares the audit flag on screen with the stored one before a delete, audit or un-audit. On
// false the operator has already seen a message, so the callers just return.
bool TDocumentForm::shownStateHolds() {
    const QString number = QryMain->asString("F_Code");
    std::optional<bool> audited;
    try {
        audited = TDocumentService(d).auditState(number);
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
        return false;
    }
    // An optional without a value equals neither true nor false, so a document for which the
    // service gives no state counts as changed too.
    if (audited == QryMain->asBool("F_CheckFlag"))
        return true;
    documentChangedElsewhere(number);
    return false;
}

void TDocumentForm::tbDelClick() {
    if (QryMain->isEmpty() || !shownStateHolds())
        return;
    if (QryMain->asBool("F_CheckFlag")) {
        ui::ShowMess(d.auditedDeleteMessage, ui::mkWarning);
        return;
    }
    const QString number = QryMain->asString("F_Code");
    if (ui::ShowMess("真的要删除当前" + d.deleteWord + " " + number + "吗？", ui::mkQuestion) != 1)
        return;
    TDocumentService service(d);
    switch (service.remove(number)) {
    case TDocumentService::Result::Stale:
        documentChangedElsewhere(number);
        return;
    case TDocumentService::Result::Refused:
        return;
    case TDocumentService::Result::Failed:
        ui::ShowMess(saveFailureText(service.error()), ui::mkError);
        return;
    case TDocumentService::Result::Done:
        break;
    }
    QryMain->open();
    if (QryMain->isEmpty()) {
        edtCode->clear();
        ShowDocument(false);
    } else {
        QryMain->first();
        ShowDocument(true);
    }
}

// Common end of audit and un-audit. It takes the service object that did the work because the
// error is read from it. Done reloads, so the new flag comes from the database; Refused does
// nothing here.
void TDocumentForm::refreshAfterAudit(const QString &number, const TDocumentService &service,
                                      TDocumentService::Result result) {
    if (result == TDocumentService::Result::Stale)
        documentChangedElsewhere(number);
    else if (result == TDocumentService::Result::Failed)
        ui::ShowMess(failureText(service.error(), kAuditFailed), ui::mkError);
    else if (result == TDocumentService::Result::Done)
        reloadAt(number);
}

void TDocumentForm::tbCheckClick() {
    if (QryMain->isEmpty() || !shownStateHolds())
        return;
    if (QryMain->asBool("F_CheckFlag")) {
        ui::ShowMess("此单据已经审核！", ui::mkWarning);
        return;
    }
    if (ui::ShowMess("审核记帐以后，单据不能再修改，真的要审核记帐吗？", ui::mkQuestion) != 1)
        return;
    const QString number = QryMain->asString("F_Code");
    TDocumentService service(d);
    refreshAfterAudit(number, service,
                      service.audit(number, session().CurOperName, QDate::currentDate()));
}

void TDocumentForm::tbFcheckClick() {
    // The button is shown to the built-in operator only; the rule holds for every way in.
    if (!session().isSuperUser())
        return;
    // The loaded flag is tested before shownStateHolds asks the database, so an unaudited document
    // ends here without a message.
    if (QryMain->isEmpty() || !QryMain->asBool("F_CheckFlag") || !shownStateHolds())
        return;
    if (ui::ShowMess("此单据已经经过审核，真的要反审核此单吗？", ui::mkQuestion) != 1)
        return;
    const QString number = QryMain->asString("F_Code");
    TDocumentService service(d);
    refreshAfterAudit(number, service,
                      service.unaudit(number, session().CurOperName, QDate::currentDate()));
}

// ---- print -------------------------------------------------------------------------------------

QVariant TDocumentForm::reportValue(const QString &name) {
    const Session &s = session();
    // An invalid QVariant means the name is not answered here, while an empty string is an answer.
    // For a settlement, PageMaxRow and the partner variables stay unanswered.
    if (d.printSide == TDocumentDescription::PrintSide::Settlement) {
        if (name == "memoPrice")
            return TdmData::MoneyToChineseUpper(lineTotal());
        if (name != "bsPhone" && name != "bsFax" && name != "sCurKHname")
            return QVariant();
    }
    if (name == "PageMaxRow")
        return s.PageRows;
    if (name == "bsPhone")
        return s.CompanyPhone;
    if (name == "bsFax")
        return s.CompanyMobile;
    if (name == "sCurKHname")
        return s.CompanyName;
    static const QStringList partnerVars{"sLinkMan", "sPhone", "sFax", "sAddress", "sHandPhone"};
    if (!partnerVars.contains(name))
        return QVariant();
    const QString partner = partnerName();
    if (partner.isEmpty())
        return QString();
    db::DataSet row;
    dmData->OpenQuery("select F_name,F_linkman,F_phone,F_fax,F_address,F_handPhone from t_client "
                      "where F_name = :Name",
                      row, {{"Name", partner}});
    if (row.isEmpty())
        return QString();
    static const QHash<QString, QString> columns{{"sLinkMan", "F_linkman"},
                                                 {"sPhone", "F_phone"},
                                                 {"sFax", "F_fax"},
                                                 {"sAddress", "F_address"},
                                                 {"sHandPhone", "F_handPhone"}};
    // Each name in partnerVars has an entry in columns. The two must be extended together, or the
    // lookup yields an empty column name.
    return row.asString(columns.value(name));
}

void TDocumentForm::printTemplate(int variant, bool design) {
    // Variant 0 is the plain template name; variant 2 of a template named X is X2.
    QString name = d.templateName + (variant == 0 ? "" : QString::number(variant));
    if (!d.blankLineTemplate.isEmpty()) {
        if (QryMain->isEmpty())
            return;
        // With a blank-line template the variant plays no part: no line, or a current line without
        // a key, prints that template, and any other line prints the normal one.
        const bool blank = QryDetail->isEmpty() ||
                           QryDetail->asString(d.lineKeyField()).trimmed().isEmpty();
        name = blank ? d.blankLineTemplate : d.templateName;
    }
    // Mode 0 leaves the variables to the data module; the trade members answer their own.
    if (d.printSide != TDocumentDescription::PrintSide::Inventory)
        TdmData::frxReport1().setValueHandler(this, [this](const QString &var, QVariant &value) {
            // An invalid answer leaves value as the report passed it in.
            const QVariant v = reportValue(var);
            if (v.isValid())
                value = v;
        });
    if (design)
        dmData->DesignDocument(name, QryMain, QryDetail, int(d.printSide));
    else
        dmData->PrintDocument(name, QryMain, QryDetail, int(d.printSide));
}
