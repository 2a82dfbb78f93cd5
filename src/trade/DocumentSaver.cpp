#include "trade/DocumentSaver.h"

#include "core/CarriedCost.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "trade/DocumentDescription.h"

#include <QDate>
#include <QStringList>

#include <map>

namespace {

// The quantity as the operator sees it: formatted with the quantity format and read back.
double shownQuantity(double value) {
    QString text = db::formatFloat(session().QtyFormat, value);
    text.remove(QLatin1Char(','));
    return text.toDouble();
}

} // namespace

TDocumentSaver::TDocumentSaver(const TDocumentDescription &description, db::DataSet &lines)
    : d(description), lines_(lines) {}

QString TDocumentSaver::nextNumber(const TDocumentDescription &description) {
    const QString head = description.prefix + QDate::currentDate().toString("yyyyMMdd");
    return dmData->NextDocNumber(
        QStringLiteral("Select Max(F_Code) As F_Code From %1 Where (F_Code Like :Head) "
                       "And F_Flag = %2")
            .arg(description.headerTable)
            .arg(description.flag),
        description.prefix, 3, {{"Head", head + "%"}});
}

bool TDocumentSaver::checkNegativeStock(const QString &code) {
    if (d.stockSign == 0)
        return true;
    // The document's quantity of each goods, summed over all its lines: two lines that each
    // fit into the stock may not together take it below zero.
    std::map<QString, double> quantities;
    std::vector<QString> order;
    for (int pos = 0; pos < lines_.recordCount(); ++pos) {
        const QString goods = lines_.valueAt(pos, "F_GoodCode").toString().trimmed();
        if (goods.isEmpty())
            continue; // dropped by the stamping; it never reaches the stock
        if (!quantities.count(goods))
            order.push_back(goods);
        quantities[goods] += lines_.valueAt(pos, "F_Amount").toDouble();
    }
    for (const QString &goods : order)
        if (!stockAllows(stockDepotText, goods, d.stockSign * quantities[goods], code))
            return false;
    return true;
}

bool TDocumentSaver::stockAllows(const QString &depotText, const QString &goods, double change,
                                 const QString &code) {
    if (change >= 0)
        return true; // raises the stock or leaves it: nothing can go below zero by it
    double s = shownQuantity(dmData->StockQty(depotText.trimmed(), goods, code.trimmed()));
    s = s + change;
    if (s >= 0)
        return true;
    const QString text =
        QStringLiteral("货品 \"%1\" 在仓库 \"%2\" 中已经不足，操作会造成库存为 \"%3\"")
            .arg(goods, depotText, db::formatFloat(session().QtyFormat, s));
    if (!session().AllowNegativeStock) {
        ui::ShowMess(text + QStringLiteral("，当前操作不能继续！"), ui::mkError);
        return false;
    }
    return ui::ShowMess(text + QStringLiteral("，当前操作继续吗？"), ui::mkQuestion) == 1;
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

// An edited document may be saved only while it is still there and unaudited: another
// workstation may have audited or deleted it since this one opened it.
bool TDocumentSaver::documentStillOpen() {
    db::Statement s(QStringLiteral("Select F_CheckFlag From %1 Where F_ID = :ID And F_Flag = %2")
                        .arg(d.headerTable)
                        .arg(d.flag),
                    {{"ID", editId}});
    return s.next() && !s.value(0).toBool();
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

TDocumentSaver::Result TDocumentSaver::save() {
    error_.clear();
    try {
        // The write lock first: what the checks below read cannot change before the commit.
        db::Transaction transaction;
        if (editing) {
            if (!documentStillOpen())
                return Result::Stale;
        } else {
            if (db::scalar(
                    QStringLiteral("Select F_ID From %1 Where F_Code = :Code").arg(d.headerTable),
                    {{"Code", number.trimmed()}})
                    .isValid())
                number = nextNumber(d);
            // Lines stored under this number without a header belong to no document; they
            // would otherwise join this one.
            db::exec(QStringLiteral("Delete From %1 Where F_Code = :Code").arg(d.lineTable),
                     {{"Code", number.trimmed()}});
        }
        const QString code = number.trimmed();
        settleOpenLine();
        if (!checkNegativeStock(code))
            return Result::Refused;
        if (memberChecks && !memberChecks(code))
            return Result::Refused;
        stampLines(code);
        lines_.applyUpdates();
        if (!writeHeader(code))
            return Result::Stale;
        if (memberStatements)
            memberStatements(code);
        if (d.kind)
            stock::fixCarriedCost(*d.kind, code);
        transaction.commit();
        return Result::Saved;
    } catch (const db::DbError &e) {
        error_ = e.message();
        return Result::Failed;
    } catch (const db::Abort &) {
        return Result::Refused;
    }
}
