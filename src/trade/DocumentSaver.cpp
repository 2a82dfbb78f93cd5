#include "trade/DocumentSaver.h"

#include "core/CarriedCost.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/DocNumber.h"
#include "core/Session.h"
#include "core/SessionLoad.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "trade/DocumentDescription.h"
#include "trade/Remainders.h"
#include "trade/SaveStop.h"
#include "trade/StockCheck.h"

#include <QStringList>

namespace {

// Thrown inside the transaction when the edited document is no longer there unaudited.
struct StaleDocument {};

QVariant headerValue(const db::Params &values, const QString &column) {
    for (const auto &[name, value] : values)
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return value;
    return QVariant();
}

bool exists(const QString &sql, const QString &name) {
    return db::scalar(sql, {{"Name", name}}).isValid();
}

[[noreturn]] void refuseMissing(const QString &what, const QString &name, const QString &box) {
    throw TSaveStop::refusal(QStringLiteral("%1\"%2\"不存在或已被删除，不能保存！").arg(what, name),
                             ui::mkWarning, box);
}

// A depot named in a header box: in the depot list and, for an operator kept to his own
// depots, one of them (the box takes typing, so its list alone guarantees neither).
void checkDepot(const QString &name, const QString &box) {
    if (name.isEmpty())
        return;
    if (!exists(QStringLiteral("select 1 from T_depot where F_name = :Name"), name))
        refuseMissing(QStringLiteral("仓库"), name, box);
    const Session &s = session();
    if (s.OwnDepotsOnly == 1 &&
        !ParseDepotList(s.OperDepotList).contains(name, Qt::CaseInsensitive))
        throw TSaveStop::refusal(QStringLiteral("您无权使用仓库\"%1\"，不能保存！").arg(name),
                                 ui::mkWarning, box);
}

} // namespace

TDocumentSaver::TDocumentSaver(const TDocumentDescription &description, db::DataSet &lines)
    : d(description), lines_(lines) {}

QString TDocumentSaver::nextNumber(const TDocumentDescription &description) {
    return dmData->NextDocNumber({description.headerTable, description.prefix, description.flag});
}

void TDocumentSaver::stampLines(const QString &code) {
    lines_.post();
    lines_.disableControls();
    // By position: after a blank line is dropped, the line that followed takes its place and is
    // visited next, so every line is stamped exactly once.
    int pos = 0;
    while (pos < lines_.recordCount()) {
        lines_.moveTo(pos);
        lines_.setValue("F_Code", code);
        lines_.post();
        if (d.dropBlankLines && d.lineKind->isBlank(lines_, pos))
            lines_.remove();
        else
            ++pos;
    }
    lines_.enableControls();
}

void TDocumentSaver::settleOpenLine() {
    if (!lines_.editing())
        return;
    if (d.openLineOnSave == TDocumentDescription::OpenLineOnSave::CancelWhenBlank &&
        lines_.asString(d.lineKeyField()).trimmed().isEmpty())
        lines_.cancel();
    else
        lines_.post();
}

QString TDocumentSaver::claimNumber() {
    if (editing) {
        // Another workstation may have audited or deleted the document since this one opened it.
        db::Statement s(
            QStringLiteral("Select F_CheckFlag From %1 Where F_ID = :ID And F_Flag = %2")
                .arg(d.headerTable)
                .arg(d.flag),
            {{"ID", editId}});
        if (!s.next() || s.value(0).toBool())
            throw StaleDocument{};
        return number.trimmed();
    }
    const QString shown = number.trimmed();
    const bool taken =
        !shown.isEmpty() &&
        db::scalar(QStringLiteral("Select F_ID From %1 Where F_Code = :Code").arg(d.headerTable),
                   {{"Code", shown}})
            .isValid();
    if (shown.isEmpty() || taken) {
        // A number the window proposed and another workstation took meanwhile is replaced
        // silently; one the clerk typed is replaced and the clerk is told.
        if (taken && shown != drawnNumber.trimmed())
            replacedTyped_ = shown;
        number = nextNumber(d);
    }
    const QString code = number.trimmed();
    // Lines stored under this number without a header belong to no document; they would
    // otherwise join this one.
    db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code").arg(d.lineTable),
             {{"Code", code}});
    return code;
}

bool TDocumentSaver::writeHeader(const QString &code) {
    db::Params values = headerValues;
    double amount = 0;
    db::Currency total;
    for (int pos = 0; pos < lines_.recordCount(); ++pos) {
        if (d.headerHasAmount)
            amount += lines_.valueAt(pos, "F_Amount").toDouble();
        total += db::Currency::fromDouble(lines_.valueAt(pos, "F_TotalPrice").toDouble());
    }
    values.push_back({"F_TotalPrice", total.toDouble()});
    // The document's quantity is the sum of its lines, whatever the grid's footer shows.
    if (d.headerHasAmount)
        values.push_back({"F_Amount", amount});
    if (!d.lineSumWhenZero.isEmpty())
        for (auto &[column, value] : values)
            if (column.compare(d.lineSumWhenZero, Qt::CaseInsensitive) == 0 &&
                db::roundHalfEven(value.toDouble(), 4) == 0)
                value = total.toDouble();
    if (d.listsSettledDocuments) {
        QStringList settled;
        for (int pos = 0; pos < lines_.recordCount(); ++pos) {
            const QString number = lines_.valueAt(pos, "F_CGDcode").toString().trimmed();
            if (!number.isEmpty())
                settled << "'" + number + "'";
        }
        values.push_back({"F_CGDcode", QString("")});
        values.push_back({"F_CGDmem", settled.join(",")});
    }

    if (editing) {
        db::Params params = values;
        params.push_back({"ID", editId});
        return db::exec(
                   bindings::updateSql(d.headerTable, values, "F_ID = :ID And F_CheckFlag = 0"),
                   params) == 1;
    }
    values.insert(values.begin(), {"F_Code", code});
    values.push_back({"F_Flag", d.flag});
    if (d.operFlag)
        values.push_back({"F_OperFlag", *d.operFlag});
    db::exec(bindings::insertSql(d.headerTable, values), values);
    return true;
}

// Everything a document names from a master list is read again under the write lock: typed
// names that are in no list, and records another workstation deleted meanwhile, are refused.
void TDocumentSaver::checkMasterLists() {
    if (!d.depotLabel.isEmpty())
        checkDepot(headerValue(headerValues, "F_Depot").toString().trimmed(),
                   QStringLiteral("cbbDepot"));
    const QString partner = headerValue(headerValues, d.partnerBox.column).toString().trimmed();
    if (d.kind && !d.partnerLabel.isEmpty() && !partner.isEmpty()) {
        switch (counterpartyOf(d.kind->kind)) {
        // Any partner of the partner list: one company may be a supplier and a client at once.
        case TCounterparty::Supplier:
        case TCounterparty::Client:
            if (!exists(QStringLiteral("select 1 from t_client where F_Name = :Name"), partner))
                refuseMissing(counterpartyOf(d.kind->kind) == TCounterparty::Client
                                  ? QStringLiteral("客户")
                                  : QStringLiteral("供应商"),
                              partner, d.partnerBox.box);
            break;
        case TCounterparty::Depot:
            checkDepot(partner, d.partnerBox.box);
            break;
        case TCounterparty::Department:
        case TCounterparty::Nobody:
            break;
        }
    }
    if (const TDocumentDescription::ExtraColumn *box = d.extraColumn(THeaderField::Account)) {
        const QString account = headerValue(headerValues, box->column).toString().trimmed();
        if (!account.isEmpty() &&
            !exists(QStringLiteral("select 1 from t_Account where F_Name = :Name"), account))
            refuseMissing(QStringLiteral("帐户"), account, box->control);
    }
    if (!d.lineKind->takesGoods())
        return;
    QStringList seen;
    for (int pos = 0; pos < lines_.recordCount(); ++pos) {
        const QString goods = lines_.valueAt(pos, "F_GoodCode").toString().trimmed();
        if (goods.isEmpty() || seen.contains(goods))
            continue;
        seen << goods;
        if (!exists(QStringLiteral("select 1 from t_goods where F_Code = :Name"), goods))
            refuseMissing(QStringLiteral("货品"), goods, QStringLiteral("DBGridEh1"));
    }
}

void TDocumentSaver::attempt(const TSaveAnswers &answers) {
    // The write lock first: what the checks below read cannot change before the commit.
    db::Transaction transaction;
    const QString code = claimNumber();
    settleOpenLine();
    checkMasterLists();
    remainders::TOffered none;
    remainders::check(d, lines_, code, offered ? *offered : none);
    if (memberChecks)
        memberChecks(code, answers);
    const bool movesStock = d.kind && d.kind->movesStock();
    const std::vector<stockcheck::Effect> before =
        movesStock && editing ? stockcheck::effectsOf(code) : std::vector<stockcheck::Effect>{};
    stampLines(code);
    lines_.applyUpdates();
    if (!writeHeader(code))
        throw StaleDocument{};
    if (memberStatements)
        memberStatements(code);
    if (d.kind)
        stock::fixCarriedCost(*d.kind, code);
    if (movesStock)
        stockcheck::check(code, before, answers);
    transaction.commit();
}

TDocumentSaver::Result TDocumentSaver::save() {
    error_ = db::DbError(QString());
    focus_.clear();
    replacedTyped_.clear();
    try {
        if (!savetalk::run([this](const TSaveAnswers &answers) { attempt(answers); }, &focus_))
            return Result::Refused;
    } catch (const StaleDocument &) {
        return Result::Stale;
    } catch (const db::DbError &e) {
        error_ = e;
        return Result::Failed;
    } catch (const db::Abort &) {
        return Result::Refused;
    }
    return Result::Saved;
}
