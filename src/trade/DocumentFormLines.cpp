// Line entry, save, delete, audit and print of the document-entry template.
#include "trade/DocumentForm.h"

#include "basedata/DlgGoodXz.h"
#include "core/DataModule.h"
#include "core/ReportServices.h"
#include "platform/report/Report.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"
#include "trade/DocumentSaver.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const char *const CopiedCustomFields[] = {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5", "F_SZ1",
                                          "F_SZ2", "F_SZ3", "F_RQ1", "F_RQ2", "F_RQ3"};

} // namespace

QString TDocumentForm::goodsSelect(const QString &whereColumn) const {
    return QStringLiteral("select F_code,f_name,f_type,f_spec,f_unit,F_address,%1 as F_price,"
                          "F_barCode,F_ZF1,F_ZF2,F_ZF3,F_ZF4,F_ZF5,F_SZ1,F_SZ2,F_SZ3,F_RQ1,"
                          "F_RQ2,F_RQ3 from t_goods where F_flag = 0 and %2 = :Value")
        .arg(d.goodsPriceColumn, whereColumn);
}

double TDocumentForm::proposedPrice(const QString &goodCode, double goodsPrice) {
    using Rule = TDocumentDescription::PriceRule;
    const QString depot = cbbDepot ? cbbDepot->currentText().trimmed() : QString();
    const QString number = edtCode->text().trimmed();
    const int mode = session().PriceRecallMode;
    auto last = [&] {
        return d.lastPriceFromOrders
                   ? dmData->LastOrderPrice(goodCode, partnerName(), d.lastPriceFlag)
                   : dmData->LastPrice(goodCode, partnerName(), d.lastPriceFlag);
    };
    double p = 0;
    switch (d.priceRule) {
    case Rule::Purchase:
        if (mode == pmDefaultPrice)
            p = dmData->CostPrice(depot, goodCode, number);
        else if (mode == pmLastPrice || mode == pmLastPartnerPrice) {
            p = last();
            if (p == 0)
                p = dmData->CostPrice(depot, goodCode, number);
        }
        break;
    case Rule::Sales:
        if (mode == pmLastPrice || mode == pmLastPartnerPrice)
            p = last();
        break;
    case Rule::Cost:
        p = dmData->CostPrice(depot, goodCode, number);
        break;
    case Rule::None:
        break;
    }
    if (p == 0 && d.goodsPriceFallback)
        p = goodsPrice;
    return p;
}

// A scanned line always keeps the goods' barcode; a code typed into the grid only where the
// member copies it.
void TDocumentForm::fillLineFromGoods(db::DataSet &goods, bool scanned) {
    const QString code = goods.asString("F_code");
    QryDetail->edit();
    QryDetail->setValue("F_GoodCode", code);
    QryDetail->setValue("F_GoodName", goods.asString("f_name"));
    QryDetail->setValue("F_Type", goods.asString("f_type"));
    QryDetail->setValue("F_Spec", goods.asString("f_spec"));
    QryDetail->setValue("F_Unit", goods.asString("f_unit"));
    QryDetail->setValue("F_Address", goods.asString("F_address"));
    if (d.copyBarcode || scanned)
        QryDetail->setValue("F_TMcode", goods.asString("F_barCode"));
    if (d.clearOrderCode)
        QryDetail->setValue("F_JHcode", QString());
    for (const char *field : CopiedCustomFields)
        if (QryDetail->hasField(field))
            QryDetail->setValue(field, goods.value(field));
    QryDetail->setValue("F_Price", proposedPrice(code, goods.asFloat("F_price")));
    QryDetail->setValue("F_Rate", 1);
    QryDetail->setValue("F_Code", CurrentCode);
}

// The cost is fixed when the quantity is entered, at the unit cost of the goods in the depot the
// document issues from; a later change of price or depot leaves it as it is.
void TDocumentForm::fixLineCost(db::DataSet &lines) {
    const QString depot = headerValue(d.stockCheckDepotControl).toString().trimmed();
    try {
        const double unitCost = dmData->CostPrice(depot, lines.asString("F_GoodCode").trimmed(),
                                                  edtCode->text().trimmed());
        lines.setValue("F_CBprice", lines.asFloat("F_Amount") * unitCost);
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
    }
}

void TDocumentForm::gridEnter() {
    if (QryDetail->editing())
        QryDetail->post();
    if (QryDetail->isEmpty())
        return;
    const QString code = QryDetail->asString("F_GoodCode").trimmed();
    if (code.isEmpty())
        return;
    const QString column = gridFieldAtCurrentColumn().toLower();
    if (column == "f_goodcode") {
        db::DataSet goods;
        dmData->OpenQuery(goodsSelect("f_code"), goods, {{"Value", code}});
        if (goods.isEmpty()) {
            ui::ShowMess("商品\"" + code + "\"不存在，请检查输入？", ui::mkInformation);
            DBGridEh1->setCurrentColumn(0);
            return;
        }
        fillLineFromGoods(goods, false);
        QryDetail->post();
    }
    if (DBGridEh1->currentColumn() != 0) {
        if (column == "f_amount") {
            if (QryDetail->asFloat("F_Amount") != 0) {
                QryDetail->append();
                DBGridEh1->setCurrentColumn(0);
            } else {
                ui::ShowMess("对不起，货品数量不能为零！", ui::mkInformation);
            }
        }
    } else {
        DBGridEh1->setCurrentColumn(DBGridEh1->findColumn("F_Amount"));
    }
}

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
    dmData->OpenQuery(goodsSelect("F_barCode"), goods, {{"Value", barcode}});
    if (goods.isEmpty()) {
        ui::ShowMess("条码\"" + barcode + "\"不存在，请检查输入？", ui::mkInformation);
        edtTM->setFocus();
        return;
    }
    goods.first();
    QryDetail->append();
    fillLineFromGoods(goods, true);
    QryDetail->setValue("F_Amount", rceAmount->value());
    QryDetail->post();
    edtTM->clear();
    edtTM->setFocus();
}

void TDocumentForm::pickGoods() {
    LineInsertion::Target target;
    target.document = this;
    PickGoodsLines(this, d.pickMode, target);
}

// ---- lines by hand and the grid layout ---------------------------------------------------------

void TDocumentForm::actAddExecute() {
    QryDetail->append();
}

void TDocumentForm::actDelExecute() {
    if (QryDetail->isEmpty())
        return;
    if (!d.lineDeleteQuestion.isEmpty() &&
        ui::ShowMess(d.lineDeleteQuestion.arg(QryDetail->asString("F_GoodName")), ui::mkQuestion) !=
            1)
        return;
    if (QryDetail->state() == db::DataSet::State::Insert)
        QryDetail->cancel();
    else
        QryDetail->remove();
}

void TDocumentForm::actDispExecute() {
    dmData->ChooseVisibleColumns(DBGridEh1);
}

void TDocumentForm::actSaveExecute() {
    dmData->ConfirmSaveGridLayout(DBGridEh1, d.gridKey);
}

void TDocumentForm::loadGridLayout() {
    if (!d.gridKey.isEmpty())
        dmData->LoadGridLayout(DBGridEh1, d.gridKey);
    dmData->ApplyColumnFormats(DBGridEh1, d.formatKind, d.priceMode);
    dmData->ApplyCustomFieldCaptions(DBGridEh1);
}

void TDocumentForm::makeGridEditable() {
    dmData->MakeDetailGridEditable(DBGridEh1);
}

void TDocumentForm::lockGrid() {
    DBGridEh1->setReadOnly(true);
    const int goodName = DBGridEh1->findColumn("F_GoodName");
    if (goodName >= 0)
        DBGridEh1->setColumnButton(goodName, grid::EditButton::None);
}

// ---- save
// ----------------------------------------------------------------------------------------

void TDocumentForm::tbSaveClick() {
    for (const auto &r : d.required) {
        const QString text = headerValue(r.control).toString().trimmed();
        if (text.isEmpty()) {
            ui::ShowMess(r.message, ui::mkInformation);
            if (QWidget *w = findChild<QWidget *>(r.control))
                w->setFocus();
            return;
        }
    }
    // The entry day decides in which day list the document appears: it must be a real date.
    const QDate entryDay = QDate::fromString(edtDate->text().trimmed(), "yyyy-MM-dd");
    if (!entryDay.isValid()) {
        ui::ShowMess("制单日期必须是有效的日期（yyyy-MM-dd）！", ui::mkInformation);
        edtDate->setFocus();
        return;
    }

    TDocumentSaver saver(d, *QryDetail);
    saver.number = edtCode->text();
    saver.editing = IsEditing;
    if (IsEditing)
        saver.editId = QryMain->asInt("F_ID");
    saver.stockDepotText = headerValue(d.stockCheckDepotControl).toString();
    collectHeaderValues(saver.headerValues);
    QryDetail->disableControls();
    const TDocumentSaver::Result result = saver.save();
    QryDetail->enableControls();
    edtCode->setText(saver.number);
    if (result == TDocumentSaver::Result::Refused)
        return;
    if (result == TDocumentSaver::Result::Failed) {
        ui::ShowMess("保存失败，请检测数据库连接！", ui::mkError);
        return;
    }
    lockGrid();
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

void TDocumentForm::collectHeaderValues(db::Params &h) {
    h.push_back({"F_MakeDate", dtpMakeDate->date().toString("yyyy-MM-dd")});
    h.push_back({"F_Maker", session().CurOperName});
    h.push_back({"F_Auditer", edtAuditer->text()});
    if (cbbDepot)
        h.push_back({"F_Depot", cbbDepot->currentText().trimmed()});
    if (d.standardBoxes) {
        h.push_back({"F_EmpName", cbbEmpName->currentText()});
        h.push_back({"F_Mem", Mem->toPlainText()});
    }
    if (!d.partnerLabel.isEmpty())
        h.push_back({"F_Client", partnerName()});
    if (d.standardBoxes)
        h.push_back({"F_OldCode", edtOldCode->text().trimmed()});
    h.push_back({"F_date", edtDate->text().trimmed()});
    for (const auto &extra : d.extraColumns)
        h.push_back({extra.column, headerValue(extra.control)});
}

// ---- delete, audit, un-audit -----------------------------------------------------------------

void TDocumentForm::tbDelClick() {
    if (QryMain->isEmpty())
        return;
    if (QryMain->asBool("F_CheckFlag")) {
        ui::ShowMess(d.auditedDeleteMessage, ui::mkWarning);
        return;
    }
    const QString number = QryMain->asString("F_Code");
    if (ui::ShowMess("真的要删除当前" + d.deleteWord + " " + number + "吗？", ui::mkQuestion) != 1)
        return;
    try {
        db::Transaction transaction;
        db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code").arg(d.headerTable),
                 {{"Code", number}});
        db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code").arg(d.lineTable),
                 {{"Code", number}});
        transaction.commit();
    } catch (const db::DbError &) {
        ui::ShowMess("保存失败，请检测数据库连接！", ui::mkError);
        return;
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

void TDocumentForm::refreshAfterAudit(const QString &number) {
    QryMain->open();
    QryMain->locate("F_Code", number);
    ShowDocument(true);
}

void TDocumentForm::tbCheckClick() {
    if (QryMain->isEmpty())
        return;
    if (QryMain->asBool("F_CheckFlag")) {
        ui::ShowMess("此单据已经审核！", ui::mkWarning);
        return;
    }
    if (ui::ShowMess("审核记帐以后，单据不能再修改，真的要审核记帐吗？", ui::mkQuestion) != 1)
        return;
    const QString number = QryMain->asString("F_Code");
    const QString sql = d.auditWritesDate
                            ? QStringLiteral("update %1 Set F_Auditer = :Auditer,F_CheckFlag = 1,"
                                             "F_AudDate = :Day Where F_Code = :Code")
                            : QStringLiteral("update %1 Set F_Auditer = :Auditer,F_CheckFlag = 1 "
                                             "Where F_Code = :Code");
    db::Params params{{"Auditer", session().CurOperName}, {"Code", number}};
    if (d.auditWritesDate)
        params.push_back({"Day", QDate::currentDate().toString("yyyy-MM-dd")});
    if (dmData->ExecSql(sql.arg(d.headerTable), params))
        refreshAfterAudit(number);
}

void TDocumentForm::tbFcheckClick() {
    if (QryMain->isEmpty() || !QryMain->asBool("F_CheckFlag"))
        return;
    if (ui::ShowMess("此单据已经经过审核，真的要反审核此单吗？", ui::mkQuestion) != 1)
        return;
    const QString number = QryMain->asString("F_Code");
    const QString sql =
        QStringLiteral("update %1 Set F_Auditer = :Auditer,F_CheckFlag = 0%2 Where F_Code = :Code")
            .arg(d.headerTable, d.unauditAppendsMem ? ",F_Mem = COALESCE(F_Mem,'') || '反审'" : "");
    if (dmData->ExecSql(sql, {{"Auditer", session().CurOperName}, {"Code", number}}))
        refreshAfterAudit(number);
}

// ---- print -------------------------------------------------------------------------------------

QVariant TDocumentForm::reportValue(const QString &name) {
    const Session &s = session();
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
    return row.asString(columns.value(name));
}

void TDocumentForm::printTemplate(int variant, bool design) {
    const QString name = d.templateName + (variant == 0 ? "" : QString::number(variant));
    // Mode 0 leaves the variables to the data module; the trade members answer their own.
    if (d.printMode != 0)
        TdmData::frxReport1().setValueHandler(this, [this](const QString &var, QVariant &value) {
            const QVariant v = reportValue(var);
            if (v.isValid())
                value = v;
        });
    if (design)
        dmData->DesignDocument(name, QryMain, QryDetail, d.printMode);
    else
        dmData->PrintDocument(name, QryMain, QryDetail, d.printMode);
}
