#include "basedata/ExcelImport.h"

#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/excel/Workbook.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>

#include <vector>

namespace excelimport {

namespace {

// The kinds whose lines take their discount rate from the workbook; the others take 1.
bool rateFromWorkbook(int kind) {
    return kind == 10 || kind == 11 || kind == 20 || kind == 21 || kind == 101 || kind == 211;
}

// A date as a clerk writes it, with - / or . between the parts, a time after it ignored.
QString parsedDate(const QString &text) {
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{4})[-/.](\\d{1,2})[-/.](\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2})?)?$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return QString();
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// The cell text into its preview column, or FieldError when the column cannot take it.
void setCell(db::DataSet &preview, int column, const QString &cell, const QString &excelField) {
    const QString text = cell.trimmed();
    if (text.isEmpty()) {
        preview.setValue(column, QVariant());
        return;
    }
    switch (preview.field(column).type) {
    case db::FieldType::Integer:
    case db::FieldType::AutoInc:
    case db::FieldType::Double:
    case db::FieldType::Currency: {
        bool ok = false;
        const double number = QString(text).remove(QLatin1Char(',')).toDouble(&ok);
        if (!ok)
            throw FieldError(excelField);
        preview.setValue(column, number);
        break;
    }
    case db::FieldType::Date: {
        const QString date = parsedDate(text);
        if (date.isEmpty())
            throw FieldError(excelField);
        preview.setValue(column, date);
        break;
    }
    case db::FieldType::Boolean: {
        static const QStringList yes{"1", "true", "是", "Y"}, no{"0", "false", "否", "N"};
        if (yes.contains(text, Qt::CaseInsensitive))
            preview.setValue(column, true);
        else if (no.contains(text, Qt::CaseInsensitive))
            preview.setValue(column, false);
        else
            throw FieldError(excelField);
        break;
    }
    default:
        preview.setValue(column, text);
        break;
    }
}

// A missing date is stored as the floor date, as the editors store it.
void fillMissingDates(db::DataSet &preview) {
    std::vector<int> dates;
    for (int i = 0; i < preview.fieldCount(); ++i)
        if (preview.field(i).type == db::FieldType::Date)
            dates.push_back(i);
    for (preview.first(); !preview.eof(); preview.next()) {
        for (int column : dates)
            if (preview.isNull(preview.field(column).name))
                preview.setValue(column, DateFloor);
        preview.post();
    }
}

// Takes out the rows whose code a stored record of the kind already has, or an earlier row of
// the preview, and returns those codes. Rows without code are left to the clean-up.
QStringList refuseDuplicates(int kind, db::DataSet &preview) {
    const QString sql = kind == ikGoods
                            ? QStringLiteral("select count(*) from t_goods where F_Code = :Code")
                            : QStringLiteral("select count(*) from t_client where F_Code = :Code "
                                             "and F_operFlag = :Kind");
    QStringList refused;
    QSet<QString> seen;
    std::vector<int> drop;
    for (int pos = 0; pos < preview.recordCount(); ++pos) {
        const QString code = preview.valueAt(pos, "F_Code").toString().trimmed();
        if (code.isEmpty())
            continue;
        db::Params p{{"Code", code}};
        if (kind != ikGoods)
            p.emplace_back("Kind", kind);
        const bool taken = seen.contains(code.toLower()) || db::scalar(sql, p).toInt() > 0;
        seen.insert(code.toLower());
        if (taken) {
            refused << code;
            drop.push_back(pos);
        }
    }
    for (auto it = drop.rbegin(); it != drop.rend(); ++it) {
        preview.moveTo(*it);
        preview.remove();
    }
    return refused;
}

// Suppliers, clients, or goods with their opening rows, in one write transaction.
FinishResult finishMasterData(int kind, db::DataSet &preview, const QString &depot) {
    FinishResult result;
    db::Transaction transaction;
    if (kind != ikGoods) {
        for (preview.first(); !preview.eof(); preview.next()) {
            preview.setValue("F_operFlag", kind);
            preview.post();
        }
    }
    result.refusedCodes = refuseDuplicates(kind, preview);
    if (kind == ikGoods) {
        // A row without a goods code gets no opening row: nothing could ever find it.
        for (int pos = 0; pos < preview.recordCount(); ++pos) {
            const QString code = preview.valueAt(pos, "F_Code").toString().trimmed();
            if (code.isEmpty())
                continue;
            const double amount = preview.valueAt(pos, "F_BegAmount").toDouble();
            const double price = preview.valueAt(pos, "F_enterPrice").toDouble();
            db::exec(QStringLiteral("insert into t_begDept(F_Depot, F_GoodCode, F_Amount, "
                                    "F_Price, F_totalPrice) values(:Depot, :Code, :Amount, "
                                    ":Price, :Total)"),
                     {{"Depot", depot.trimmed()},
                      {"Code", code},
                      {"Amount", amount},
                      {"Price", price},
                      {"Total", db::roundHalfEven(amount * price, 4)}});
        }
    }
    fillMissingDates(preview);
    preview.applyUpdates();
    transaction.commit();
    return result;
}

// The values of one imported line, in the order the document's own field rules need them.
db::Params lineValues(int kind, const db::DataSet &preview, int pos, IDocumentSurface &target) {
    auto text = [&](const char *f) { return preview.valueAt(pos, f).toString(); };
    auto number = [&](const char *f) { return preview.valueAt(pos, f).toDouble(); };
    const QString goodCode = text("F_GoodCode");
    const double amount = number("F_Amount");
    // An empty rate cell means no discount: a rate of 0 would zero the line and its cost.
    const QVariant rate = preview.valueAt(pos, "F_Rate");
    db::Params v{{"F_GoodCode", goodCode},
                 {"F_GoodName", text("F_GoodName")},
                 {"F_Type", text("F_Type")},
                 {"F_Spec", text("F_Spec")},
                 {"F_Address", text("F_Address")},
                 {"F_Unit", text("F_Unit")},
                 {"F_Amount", amount},
                 {"F_Rate", rateFromWorkbook(kind) && !rate.isNull() ? rate.toDouble() : 1.0},
                 {"F_Price", number("F_Price")}};
    // An empty amount cell leaves the amount the document works out from quantity and price.
    if (!preview.valueAt(pos, "F_TotalPrice").isNull())
        v.emplace_back("F_TotalPrice", number("F_TotalPrice"));
    if (kind == 31) {
        // The workbook gives the difference found; book stock leaves out the document itself.
        const double book = dmData->StockQty(target.depotText().trimmed(), goodCode,
                                             target.currentCode());
        v.emplace_back("F_CurAmount", book);
        v.emplace_back("F_SJamount", book + amount);
    }
    v.emplace_back("F_Code", target.currentCode());
    for (const char *f : {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5"})
        v.emplace_back(QString::fromLatin1(f), text(f));
    for (const char *f : {"F_SZ1", "F_SZ2", "F_SZ3"})
        v.emplace_back(QString::fromLatin1(f), number(f));
    for (const char *f : {"F_RQ1", "F_RQ2", "F_RQ3"}) {
        const QString date = text(f);
        v.emplace_back(QString::fromLatin1(f), date.isEmpty() ? DateFloor : date);
    }
    return v;
}

void appendDocumentLines(int kind, db::DataSet &preview, IDocumentSurface &target) {
    std::vector<db::Params> all;
    for (int pos = 0; pos < preview.recordCount(); ++pos)
        all.push_back(lineValues(kind, preview, pos, target));
    db::DataSet &lines = target.detailLines();
    const int before = lines.recordCount();
    try {
        for (const db::Params &values : all)
            target.appendLine(values);
    } catch (...) {
        if (lines.editing())
            lines.cancel();
        while (lines.recordCount() > before) {
            lines.last();
            lines.remove();
        }
        throw;
    }
}

} // namespace

FieldError::FieldError(const QString &f)
    : std::runtime_error("field " + f.toStdString()), field(f) {}

QString tableOfKind(int kind) {
    if (kind == ikSuppliers || kind == ikClients)
        return QStringLiteral("t_client");
    return kind == ikGoods ? QStringLiteral("t_goods") : QStringLiteral("depotD");
}

QString sampleOfKind(int kind) {
    switch (kind) {
    case ikSuppliers:
        return QStringLiteral("sample3.xls");
    case ikClients:
        return QStringLiteral("sample2.xls");
    case ikGoods:
        return QStringLiteral("sample1.xls");
    default:
        return QStringLiteral("sample10.xls");
    }
}

void loadSheet(const excel::Sheet &sheet, db::DataSet &rows) {
    const QStringList header = sheet.header();
    std::vector<db::Field> fields;
    QSet<QString> taken;
    for (int i = 0; i < header.size(); ++i) {
        QString name = header[i].trimmed();
        if (name.isEmpty() || taken.contains(name.toLower()))
            name = QStringLiteral("F%1").arg(i + 1);
        taken.insert(name.toLower());
        db::Field f;
        f.name = name;
        fields.push_back(f);
    }
    rows.close();
    rows.createInMemory(fields);
    rows.disableControls();
    for (int r = 1; r < sheet.rows.size(); ++r) {
        rows.append();
        const excel::Row &row = sheet.rows[r];
        for (int c = 0; c < row.size() && c < int(fields.size()); ++c)
            if (!row[c].isEmpty())
                rows.setValue(c, row[c].text);
        rows.post();
    }
    rows.first();
    rows.enableControls();
}

void openMapping(const QString &table, db::DataSet &mapping) {
    mapping.close();
    mapping.setTableName(QString());
    mapping.open(QStringLiteral("select * from cfg_import where (F_tablename = :Table) and "
                                "(F_iFlag = 1)"),
                 {{"Table", table}});
}

void openPreview(const QString &table, db::DataSet &preview) {
    preview.close();
    preview.setTableName(table);
    preview.setBatchMode(true);
    // The table name is one of the three import targets, never typed.
    preview.open("select * from " + table + " where (1<>1)");
}

void BuildImportPreview(const db::DataSet &sheet, db::DataSet &mapping, db::DataSet &preview,
                        const std::function<void(int)> &progress) {
    if (sheet.isEmpty() || mapping.isEmpty())
        return;
    struct Mapped {
        int sheetColumn;
        int previewColumn;
        QString excelField;
    };
    std::vector<Mapped> mapped;
    for (int m = 0; m < mapping.recordCount(); ++m) {
        const QString excelField = mapping.valueAt(m, "F_field").toString();
        if (excelField.trimmed().isEmpty())
            continue;
        const int target = preview.fieldIndex(mapping.valueAt(m, "S_Field").toString());
        const int source = sheet.fieldIndex(excelField.trimmed());
        mapped.push_back({source, target, excelField});
    }
    preview.disableControls();
    try {
        for (int r = 0; r < sheet.recordCount(); ++r) {
            preview.append();
            for (const Mapped &m : mapped) {
                if (m.sheetColumn < 0 || m.previewColumn < 0)
                    throw FieldError(m.excelField);
                setCell(preview, m.previewColumn, sheet.valueAt(r, m.sheetColumn).toString(),
                        m.excelField);
            }
            if (mapped.empty())
                preview.cancel();
            else
                preview.post();
            if (progress)
                progress(r + 1);
        }
    } catch (...) {
        if (preview.editing())
            preview.cancel();
        preview.first();
        preview.enableControls();
        throw;
    }
    preview.first();
    preview.enableControls();
}

FinishResult FinishImport(int kind, db::DataSet &preview, const QString &depot,
                          IDocumentSurface *target) {
    if (kind < FirstDocumentKind)
        return finishMasterData(kind, preview, depot);
    if (target)
        appendDocumentLines(kind, preview, *target);
    return {};
}

void CleanUp(int kind) {
    switch (kind) {
    case ikSuppliers:
    case ikClients:
        dmData->ExecSql(QStringLiteral("delete from t_client where F_operFlag = :Kind and "
                                       "((F_code = '')or(F_code is null)) and "
                                       "((F_name = '')or(F_name is null)) "),
                        {{"Kind", kind}});
        dmData->ExecSql(QStringLiteral("update t_client set F_useFlag = 0 where F_useFlag is null "));
        break;
    case ikGoods:
        dmData->ExecSql(QStringLiteral("delete from t_goods where ((F_code = '')or(F_code is null)) "
                                       "and ((F_name = '')or(F_name is null)) "));
        dmData->ExecSql(QStringLiteral("update t_goods set F_Flag = 0 where F_Flag is null "));
        break;
    default:
        dmData->ExecSql(QStringLiteral("delete from depotD where ((F_code = '')or(F_code is null)) "));
        break;
    }
}

} // namespace excelimport
