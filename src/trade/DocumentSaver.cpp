#include "trade/DocumentSaver.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "trade/DocumentDescription.h"

#include <QDate>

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
    // The document's own quantity of each goods, summed over all its lines: two lines that each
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
    const QString depot = stockDepotText.trimmed();
    for (const QString &goods : order) {
        double s = shownQuantity(dmData->StockQty(depot, goods, code.trimmed()));
        s = s + d.stockCheckSign * quantities[goods];
        if (s >= 0)
            continue;
        const QString text =
            QStringLiteral("货品 \"%1\" 在仓库 \"%2\" 中已经不足，操作会造成库存为 \"%3\"")
                .arg(goods, stockDepotText, db::formatFloat(session().QtyFormat, s));
        if (!session().AllowNegativeStock) {
            ui::ShowMess(text + QStringLiteral("，当前操作不能继续！"), ui::mkError);
            return false;
        }
        if (ui::ShowMess(text + QStringLiteral("，当前操作继续吗？"), ui::mkQuestion) != 1)
            return false;
    }
    return true;
}

bool TDocumentSaver::stampLines(const QString &code) {
    lines_.post();
    if (d.checkNegativeStock && !checkNegativeStock(code))
        return false;
    lines_.disableControls();
    // By position: after a blank line is dropped, the line that followed takes its place and is
    // visited next, so every line is stamped exactly once.
    int pos = 0;
    while (pos < lines_.recordCount()) {
        lines_.moveTo(pos);
        lines_.setValue("F_Code", code);
        lines_.post();
        if (d.dropBlankLines && lines_.asString(d.lineKeyField).trimmed().isEmpty())
            lines_.remove();
        else
            ++pos;
    }
    lines_.enableControls();
    return true;
}

void TDocumentSaver::writeHeader(const QString &code) {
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

    QStringList columns, markers;
    db::Params params;
    for (const auto &[column, value] : values) {
        columns << column;
        markers << ":" + column;
        params.push_back({column, value});
    }
    if (editing) {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + " = :" + c;
        params.push_back({"ID", editId});
        db::exec(
            QStringLiteral("Update %1 Set %2 Where F_ID = :ID").arg(d.headerTable, sets.join(",")),
            params);
        return;
    }
    columns.prepend("F_Code");
    markers.prepend(":F_Code");
    params.push_back({"F_Code", code});
    columns << "F_Flag";
    markers << QString::number(d.flag);
    if (d.operFlag) {
        columns << "F_OperFlag";
        markers << QString::number(*d.operFlag);
    }
    db::exec(QStringLiteral("Insert into %1(%2) Values(%3)")
                 .arg(d.headerTable, columns.join(","), markers.join(",")),
             params);
}

TDocumentSaver::Result TDocumentSaver::save() {
    error_.clear();
    try {
        if (!editing &&
            dmData->LookupInt(
                QStringLiteral("Select F_ID From %1 Where F_Code = :Code").arg(d.headerTable),
                {{"Code", number.trimmed()}}) > 0)
            number = nextNumber(d);
        const QString code = number.trimmed();
        if (d.savePattern == TDocumentDescription::SavePattern::T2 && !stampLines(code))
            return Result::Refused;

        db::Transaction transaction;
        if (d.savePattern == TDocumentDescription::SavePattern::T1) {
            if (lines_.editing()) {
                if (lines_.asString(d.lineKeyField).trimmed().isEmpty())
                    lines_.cancel();
                else
                    lines_.post();
            }
            if (!stampLines(code))
                return Result::Refused; // the guard rolls back; nothing was written yet
        } else {
            lines_.post();
        }
        lines_.applyUpdates();
        writeHeader(code);
        transaction.commit();
        return Result::Saved;
    } catch (const db::DbError &e) {
        error_ = e.message();
        return Result::Failed;
    } catch (const db::Abort &) {
        return Result::Refused;
    }
}
