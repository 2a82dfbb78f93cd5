#include "basedata/ExcelImport.h"
#include "basedata/UniqueName.h"
#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

// The finish of the import per kind: what a row becomes in its table or in the document.
namespace excelimport {

namespace {

// The kinds whose lines take their discount rate from the workbook; the others take 1.
bool rateFromWorkbook(TImportKind kind) {
    using enum TImportKind;
    return kind == PurchaseReceiptLines || kind == SalesReturnLines ||
           kind == PurchaseReturnLines || kind == SalesDeliveryLines ||
           kind == PurchaseOrderLines || kind == SalesOrderLines;
}

// A preview row's cells, one text per plan column.
std::vector<QString> cellsAt(const db::DataSet &preview, int pos, const ImportPlan &plan) {
    std::vector<QString> cells;
    cells.reserve(plan.columns.size());
    for (const ImportColumn &c : plan.columns)
        cells.push_back(preview.valueAt(pos, c.field).toString());
    return cells;
}

// Checks every preview row again; a refused row goes into result, a taken one's values to take.
template <typename Take>
void eachTakenRow(const ImportPlan &plan, const db::DataSet &preview, RowRules &rules,
                  FinishResult &result, Take take) {
    std::vector<QVariant> values;
    for (int pos = 0; pos < preview.recordCount(); ++pos) {
        const int row = preview.valueAt(pos, QString::fromLatin1(RowField)).toInt();
        const QString problems = rules.check(cellsAt(preview, pos, plan), values, row, true);
        if (problems.isEmpty())
            take(values);
        else
            result.refused.push_back({row, problems});
    }
}

// What an empty cell stores: an empty text, the floor date, or null for the column's default.
QVariant stored(const QVariant &value, db::FieldType type) {
    if (!value.isNull())
        return value;
    switch (type) {
    case db::FieldType::Text:
        return QString();
    case db::FieldType::Date:
        return DateFloor;
    default:
        return QVariant();
    }
}

// Suppliers, clients, or goods with their opening rows, in one write transaction: the rules are
// applied again to what the file holds now.
FinishResult finishMasterData(const ImportPlan &plan, const db::DataSet &preview) {
    db::Connection &c = db::Connection::current();
    FinishResult result;
    db::Transaction transaction(c);
    RowRules rules(plan, StoredRecords::read(plan, c));
    QStringList columns, places;
    for (size_t i = 0; i < plan.columns.size(); ++i) {
        columns << plan.columns[i].field;
        places << QStringLiteral(":v%1").arg(i);
    }
    // Imported records are active; a partner's kind is the import's.
    const bool goods = plan.kind == TImportKind::Goods;
    columns << (goods ? QStringLiteral("F_Flag") : QStringLiteral("F_useFlag"));
    places << QStringLiteral("0");
    if (!goods) {
        columns << QStringLiteral("F_operFlag");
        places << QString::number(partnerKindOf(plan.kind));
    }
    // The table and its columns are the plan's, taken from the table itself.
    const QString insert =
        QStringLiteral("insert into %1(%2) values(%3)")
            .arg(plan.table, columns.join(QLatin1Char(',')), places.join(QLatin1Char(',')));
    const int code = plan.columnOf(QStringLiteral("F_Code"));
    const int opening = plan.columnOf(QStringLiteral("F_BegAmount"));
    const int price = plan.columnOf(QStringLiteral("F_EnterPrice"));
    eachTakenRow(plan, preview, rules, result, [&](const std::vector<QVariant> &values) {
        db::Params params;
        for (size_t i = 0; i < plan.columns.size(); ++i)
            params.emplace_back(QStringLiteral("v%1").arg(i),
                                stored(values[i], plan.columns[i].type));
        db::exec(insert, params, c);
        const double quantity = opening < 0 ? 0 : values[size_t(opening)].toDouble();
        if (goods && quantity != 0) {
            const double unitPrice = price < 0 ? 0 : values[size_t(price)].toDouble();
            db::exec(QStringLiteral("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, "
                                    "F_Price, F_totalPrice) values(:Depot, :Code, :Amount, "
                                    ":Price, :Total)"),
                     {{"Depot", rules.stored().depot},
                      {"Code", values[size_t(code)].toString().trimmed()},
                      {"Amount", quantity},
                      {"Price", unitPrice},
                      {"Total", db::roundHalfEven(quantity * unitPrice, 4)}},
                     c);
        }
        ++result.imported;
    });
    transaction.commit();
    return result;
}

// The values of one imported line, in the order the document's own field rules need them. The
// line names its goods by the stored code; texts the sheet leaves empty are the goods'.
db::Params lineValues(const ImportPlan &plan, const std::vector<QVariant> &values,
                      const StoredRecords::Goods &goods, IDocumentSurface &target) {
    auto value = [&](const char *field) {
        const int c = plan.columnOf(QString::fromLatin1(field));
        return c < 0 ? QVariant() : values[size_t(c)];
    };
    auto text = [&](const char *field, const QString &otherwise) {
        const QString t = value(field).toString().trimmed();
        return t.isEmpty() ? otherwise : t;
    };
    const double amount = value("F_Amount").toDouble();
    // An empty rate cell means no discount: a rate of 0 would zero the line and its cost.
    const QVariant rate = value("F_Rate");
    db::Params v{{"F_GoodCode", goods.code},
                 {"F_GoodName", text("F_GoodName", goods.name)},
                 {"F_Type", text("F_Type", goods.type)},
                 {"F_Spec", text("F_Spec", goods.spec)},
                 {"F_Address", text("F_Address", goods.address)},
                 {"F_Unit", text("F_Unit", goods.unit)},
                 {"F_Amount", amount},
                 {"F_Rate", rateFromWorkbook(plan.kind) && !rate.isNull() ? rate.toDouble() : 1.0},
                 {"F_Price", value("F_Price").toDouble()}};
    // An empty amount cell leaves the amount the document works out from quantity and price.
    if (!value("F_TotalPrice").isNull())
        v.emplace_back("F_TotalPrice", value("F_TotalPrice").toDouble());
    if (plan.kind == TImportKind::StocktakingLines) {
        // The workbook gives the difference found; book stock leaves out the document itself.
        const double book =
            dmData->StockQty(target.depotText().trimmed(), goods.code, target.currentCode());
        v.emplace_back("F_CurAmount", book);
        v.emplace_back("F_SJamount", book + amount);
    }
    v.emplace_back("F_Code", target.currentCode());
    for (const char *f : {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5"})
        v.emplace_back(QString::fromLatin1(f), value(f).toString());
    for (const char *f : {"F_SZ1", "F_SZ2", "F_SZ3"})
        v.emplace_back(QString::fromLatin1(f), value(f).toDouble());
    for (const char *f : {"F_RQ1", "F_RQ2", "F_RQ3"}) {
        const QString date = value(f).toString();
        v.emplace_back(QString::fromLatin1(f), date.isEmpty() ? DateFloor : date);
    }
    return v;
}

FinishResult appendDocumentLines(const ImportPlan &plan, const db::DataSet &preview,
                                 IDocumentSurface &target) {
    FinishResult result;
    RowRules rules(plan, StoredRecords::read(plan, db::Connection::current()));
    std::vector<db::Params> all;
    const int code = plan.columnOf(QStringLiteral("F_GoodCode"));
    eachTakenRow(plan, preview, rules, result, [&](const std::vector<QVariant> &values) {
        const StoredRecords::Goods goods =
            rules.stored().goods.value(uniquename::key(values[size_t(code)].toString()));
        all.push_back(lineValues(plan, values, goods, target));
    });
    db::DataSet &lines = target.detailLines();
    const int before = lines.recordCount();
    try {
        for (const db::Params &line : all)
            target.appendLine(line);
    } catch (...) {
        if (lines.editing())
            lines.cancel();
        while (lines.recordCount() > before) {
            lines.last();
            lines.remove();
        }
        throw;
    }
    result.imported = int(all.size());
    return result;
}

} // namespace

FinishResult FinishImport(const ImportPlan &plan, db::DataSet &preview, IDocumentSurface *target) {
    if (preview.editing())
        preview.post();
    if (!importsLines(plan.kind))
        return finishMasterData(plan, preview);
    if (!target)
        return {};
    return appendDocumentLines(plan, preview, *target);
}

void CleanUp(TImportKind kind) {
    switch (kind) {
    case TImportKind::Suppliers:
    case TImportKind::Clients:
        dmData->ExecSql(QStringLiteral("delete from t_client where F_operFlag = :Kind and "
                                       "((F_code = '')or(F_code is null)) and "
                                       "((F_name = '')or(F_name is null)) "),
                        {{"Kind", partnerKindOf(kind)}});
        dmData->ExecSql(
            QStringLiteral("update t_client set F_useFlag = 0 where F_useFlag is null "));
        break;
    case TImportKind::Goods:
        dmData->ExecSql(
            QStringLiteral("delete from t_goods where ((F_code = '')or(F_code is null)) "
                           "and ((F_name = '')or(F_name is null)) "));
        dmData->ExecSql(QStringLiteral("update t_goods set F_Flag = 0 where F_Flag is null "));
        break;
    default:
        dmData->ExecSql(
            QStringLiteral("delete from depotD where ((F_code = '')or(F_code is null)) "));
        break;
    }
}

} // namespace excelimport
