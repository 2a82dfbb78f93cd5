/*
 * Turns a workbook sheet and a column mapping into rows checked for import. The mapping is first
 * matched to the sheet's column names, then joined with the target table's columns into an
 * ImportPlan, whose column order indexes the cells and values of every later step. StoredRecords
 * takes a snapshot of what the database holds for that kind, and RowRules compares rows with it
 * and with rows taken earlier. The preview runs each sheet row through those rules in sheet order,
 * and a row edited there goes through the same rules again. The plan's depot has to be set before
 * the snapshot is read, because the depot is looked up at that point.
 */
#include "basedata/ExcelImport.h"

#include "basedata/ImportCells.h"
#include "basedata/UniqueName.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QSet>

#include <cmath>

namespace excelimport {

namespace {

// The target columns a row of the kind cannot do without.
QStringList requiredFields(TImportKind kind) {
    if (importsLines(kind))
        return {QStringLiteral("F_GoodCode"), QStringLiteral("F_Amount")};
    return {QStringLiteral("F_Code"), QStringLiteral("F_Name")};
}

// Currency units are ten-thousandths, so the limit is divided down to compare with products of
// quantity and price held as doubles.
const double kMaxMoney = double(db::Currency::kMaxUnits) / 10000.0;

} // namespace

bool importsPartners(TImportKind kind) {
    return kind == TImportKind::Suppliers || kind == TImportKind::Clients;
}

TPartnerKind partnerKindOf(TImportKind kind) {
    return kind == TImportKind::Clients ? pkClient : pkSupplier;
}

// Defined by exclusion: a kind added to the enum counts as a line import, with depotD as its
// table, until this test and the functions built on it are told otherwise.
bool importsLines(TImportKind kind) {
    return !importsPartners(kind) && kind != TImportKind::Goods;
}

// Suppliers and clients share t_client and are told apart by F_operFlag, which partnerKindOf
// supplies.
QString tableOfKind(TImportKind kind) {
    if (importsPartners(kind))
        return QStringLiteral("t_client");
    return kind == TImportKind::Goods ? QStringLiteral("t_goods") : QStringLiteral("depotD");
}

QString sampleOfKind(TImportKind kind) {
    switch (kind) {
    case TImportKind::Suppliers:
        return QStringLiteral("sample3.xls");
    case TImportKind::Clients:
        return QStringLiteral("sample2.xls");
    case TImportKind::Goods:
        return QStringLiteral("sample1.xls");
    default:
        return QStringLiteral("sample10.xls");
    }
}

QStringList columnNames(const excel::Sheet &sheet) {
    const QStringList header = sheet.header();
    QStringList names;
    QSet<QString> taken;
    // Names are compared without letter case, as the mapping compares them. Headers "Code", "code"
    // and an empty one become "Code", "F2" and "F3": the number is the column's place, not a count
    // of renamed columns.
    for (int i = 0; i < header.size(); ++i) {
        QString name = header[i].trimmed();
        if (name.isEmpty() || taken.contains(name.toLower()))
            name = QStringLiteral("F%1").arg(i + 1);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

void loadSheet(const excel::Sheet &sheet, db::DataSet &rows) {
    std::vector<db::Field> fields;
    for (const QString &name : columnNames(sheet)) {
        db::Field f;
        f.name = name;
        fields.push_back(f);
    }
    // Taken before the fields are moved into openRows, since the vector can't be relied on
    // afterwards.
    const size_t width = fields.size();
    // Starts past the header row. The callback is asked for one row at a time, so the position
    // lives outside it, and false ends the rows.
    int r = 1;
    rows.openRows(std::move(fields), [&](std::vector<QVariant> &values) {
        if (r >= sheet.rows.size())
            return false;
        const excel::Row &row = sheet.rows[r++];
        // A sheet row may be shorter than the header; the cells it lacks become null, the same as
        // empty ones.
        for (size_t c = 0; c < width; ++c)
            values[c] = c < size_t(row.size()) && !row[qsizetype(c)].isEmpty()
                            ? QVariant(row[qsizetype(c)].text)
                            : QVariant();
        return true;
    });
}

void openMapping(const QString &table, db::DataSet &mapping) {
    mapping.close();
    mapping.setTableName(QString());
    mapping.open(QStringLiteral("select * from cfg_import where (F_tablename = :Table) and "
                                "(F_iFlag = 1)"),
                 {{"Table", table}});
}

// Walks the mapping with its own cursor and leaves it on the first row. Entries that were already
// empty are passed over and not reported, so the result names only columns that lost their mapping
// here.
QStringList unmapMissingColumns(db::DataSet &mapping, const QStringList &columns) {
    QStringList unmapped;
    for (mapping.first(); !mapping.eof(); mapping.next()) {
        const QString header = mapping.asString("F_field").trimmed();
        if (header.isEmpty())
            continue;
        const auto found = std::find_if(columns.begin(), columns.end(), [&](const QString &c) {
            return c.compare(header, Qt::CaseInsensitive) == 0;
        });
        // Compared with the untrimmed stored text, so a padded or differently cased entry is
        // rewritten too: " code " becomes "Code" when the sheet says "Code". ImportPlan::make
        // looks headers up by exact case and depends on this.
        if (found != columns.end() && *found == mapping.asString("F_field"))
            continue;
        if (found == columns.end())
            unmapped << mapping.asString("F_FieldName");
        mapping.setValue("F_field", found == columns.end() ? QString() : *found);
        mapping.post();
    }
    mapping.first();
    return unmapped;
}

QStringList missingRequired(TImportKind kind, const db::DataSet &mapping) {
    QStringList missing;
    for (const QString &field : requiredFields(kind)) {
        bool mapped = false;
        // The field's own name stands in as caption when the mapping has no row for it at all;
        // such a field is reported as missing too.
        QString caption = field;
        for (int m = 0; m < mapping.recordCount(); ++m) {
            if (mapping.valueAt(m, "S_Field").toString().compare(field, Qt::CaseInsensitive) != 0)
                continue;
            caption = mapping.valueAt(m, "F_FieldName").toString();
            mapped = !mapping.valueAt(m, "F_field").toString().trimmed().isEmpty();
        }
        if (!mapped)
            missing << caption;
    }
    return missing;
}

ImportPlan ImportPlan::make(TImportKind kind, const db::DataSet &mapping,
                            const QStringList &sheetColumns) {
    ImportPlan plan;
    plan.kind = kind;
    plan.table = tableOfKind(kind);
    // The condition is never true, so the query brings no rows, only the table's column names and
    // types.
    db::DataSet shape;
    // The table name is one of the three import targets, never typed.
    shape.open("select * from " + plan.table + " where (1<>1)");
    for (int m = 0; m < mapping.recordCount(); ++m) {
        // Mapping rows whose target is not a column of the table drop out here, so plan positions
        // can differ from mapping positions.
        const int target = shape.fieldIndex(mapping.valueAt(m, "S_Field").toString());
        if (target < 0)
            continue;
        ImportColumn column;
        column.field = shape.field(target).name;
        column.caption = mapping.valueAt(m, "F_FieldName").toString();
        column.type = shape.field(target).type;
        const QString header = mapping.valueAt(m, "F_field").toString().trimmed();
        // An entry without a header stays in the plan with sheetColumn -1 and is not a missing
        // header; its cells start empty and can be filled in the preview.
        if (!header.isEmpty()) {
            column.sheetColumn = int(sheetColumns.indexOf(header));
            if (column.sheetColumn < 0)
                plan.missingHeaders << header;
        }
        plan.columns.push_back(column);
    }
    return plan;
}

// The result is a position in columns, not in the sheet; the sheet position is that column's
// sheetColumn.
int ImportPlan::columnOf(const QString &field) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

StoredRecords StoredRecords::read(const ImportPlan &plan, db::Connection &c) {
    StoredRecords s;
    // Only the parts the kind's rules use are filled. Partners are limited to their own list, so a
    // client may carry a code that a supplier already has.
    if (importsPartners(plan.kind)) {
        db::Statement q(
            QStringLiteral("select F_Code, F_Name from t_client where F_operFlag = :Kind"),
            {{"Kind", partnerKindOf(plan.kind)}}, c);
        while (q.next()) {
            const QString code = q.value(0).toString(), name = q.value(1).toString();
            if (!code.trimmed().isEmpty())
                s.codes.insert(uniquename::key(code), code);
            if (!name.trimmed().isEmpty())
                s.names.insert(uniquename::key(name), name);
        }
    } else if (plan.kind == TImportKind::Goods) {
        db::Statement q(QStringLiteral("select F_Code from t_goods where F_Code <> ''"), {}, c);
        while (q.next())
            s.codes.insert(uniquename::key(q.value(0).toString()), q.value(0).toString());
        // Kept apart from the chosen depot so that a refused row can say whether there are no
        // depots at all or just not the one chosen.
        s.anyDepot =
            db::scalar(QStringLiteral("select count(*) from T_depot where F_flag = 0"), {}, c)
                .toInt() > 0;
        // Matched without regard to outer spaces or letter case, but the stored spelling is what
        // is kept. A blank choice leaves depot empty, which refuses just the rows with an opening
        // quantity.
        if (!plan.depot.trimmed().isEmpty())
            s.depot = db::scalar(QStringLiteral("select F_name from T_depot where F_flag = 0 and "
                                                "trim(F_name) = trim(:Depot) collate nocase"),
                                 {{"Depot", plan.depot}}, c)
                          .toString();
    } else {
        db::Statement q(QStringLiteral("select F_Code, F_Flag, F_Name, F_Type, F_Spec, F_Unit, "
                                       "F_Address from t_goods where F_Code <> ''"),
                        {}, c);
        while (q.next()) {
            StoredRecords::Goods g{q.value(0).toString(), q.value(1).toInt() != 0,
                                   q.value(2).toString(), q.value(3).toString(),
                                   q.value(4).toString(), q.value(5).toString(),
                                   q.value(6).toString()};
            s.goods.insert(uniquename::key(g.code), g);
        }
    }
    return s;
}

bool holdsOpeningStock(const excel::Sheet &sheet, const ImportPlan &plan) {
    const int c = plan.columnOf(QStringLiteral("F_BegAmount"));
    const int from = c < 0 ? -1 : plan.columns[size_t(c)].sheetColumn;
    if (from < 0)
        return false;
    for (qsizetype r = 1; r < sheet.rows.size(); ++r) {
        const excel::Row &row = sheet.rows[r];
        if (from < row.size()) {
            // Read with the column's type, as RowRules reads it; a cell that yields no value
            // doesn't count as opening stock.
            const CellReading read = readCell(row[from].text, plan.columns[size_t(c)].type);
            if (!read.value.isNull() && read.value.toDouble() != 0)
                return true;
        }
    }
    return false;
}

// The plan is held by reference and must outlive the rules; the stored records are taken over.
RowRules::RowRules(const ImportPlan &plan, StoredRecords stored)
    : plan_(plan), stored_(std::move(stored)) {}

QString RowRules::check(const std::vector<QString> &cells, std::vector<QVariant> &values, int row,
                        bool remember) {
    // Problems are gathered rather than stopping at the first, so the operator sees everything
    // wrong with a row at once.
    QStringList problems;
    values.assign(plan_.columns.size(), QVariant());
    for (size_t i = 0; i < plan_.columns.size(); ++i) {
        // Cells are matched to plan columns by position, and missing trailing ones read as empty.
        // An unreadable cell leaves its value null, so a code that can't be read is reported both
        // as unreadable and as empty.
        const CellReading r =
            readCell(i < cells.size() ? cells[i] : QString(), plan_.columns[i].type);
        if (r.ok())
            values[i] = r.value;
        else
            problems << plan_.columns[i].caption + QStringLiteral("：") + r.problem;
    }
    auto caption = [&](const char *field, const char *fallback) {
        const int c = plan_.columnOf(QString::fromLatin1(field));
        return c < 0 ? QString::fromUtf8(fallback) : plan_.columns[size_t(c)].caption;
    };
    auto text = [&](const char *field) {
        const int c = plan_.columnOf(QString::fromLatin1(field));
        return c < 0 ? QString() : values[size_t(c)].toString().trimmed();
    };
    // A column that is absent and a cell without a value both give the fallback, so callers choose
    // one that is neutral in their product.
    auto number = [&](const char *field, double otherwise) {
        const int c = plan_.columnOf(QString::fromLatin1(field));
        return c < 0 || values[size_t(c)].isNull() ? otherwise : values[size_t(c)].toDouble();
    };
    // A key held by a stored record, or by an earlier row that was taken.
    auto unique = [&](const QString &what, const QString &value,
                      const QHash<QString, QString> &held, const QHash<QString, int> &rows) {
        const QString key = uniquename::key(value);
        if (held.contains(key))
            return what + QStringLiteral("“%1”已经存在").arg(value);
        // Zero means the key is not taken, as data rows start at 2. Only a smaller row number
        // clashes: when row 7 is checked again it finds its own entry 7 and must not be refused
        // for repeating itself.
        const int first = rows.value(key, 0);
        if (first > 0 && first < row)
            return what + QStringLiteral("“%1”与第%2行重复").arg(value).arg(first);
        return QString();
    };

    QString code, name;
    if (!importsLines(plan_.kind)) {
        const QString codeCaption = caption("F_Code", "编号");
        const QString nameCaption = caption("F_Name", "名称");
        code = text("F_Code");
        name = text("F_Name");
        if (code.isEmpty())
            problems << codeCaption + QStringLiteral("不能为空");
        else if (QString p = unique(codeCaption, code, stored_.codes, codeRows_); !p.isEmpty())
            problems << p;
        // A goods name must be present but may repeat; only partner names have to be unique.
        if (name.isEmpty())
            problems << nameCaption + QStringLiteral("不能为空");
        else if (plan_.kind != TImportKind::Goods)
            if (QString p = unique(nameCaption, name, stored_.names, nameRows_); !p.isEmpty())
                problems << p;
        const double opening = number("F_BegAmount", 0);
        // A depot matters only when there is stock to put in it, so goods without an opening
        // quantity pass even when no depot exists.
        if (plan_.kind == TImportKind::Goods && opening != 0) {
            if (!stored_.anyDepot)
                problems << QStringLiteral("期初数量：系统中还没有仓库，请先建立仓库");
            else if (stored_.depot.isEmpty())
                problems << QStringLiteral("期初仓库“%1”不存在").arg(plan_.depot.trimmed());
            if (std::fabs(opening * number("F_EnterPrice", 0)) > kMaxMoney)
                problems << QStringLiteral("期初金额超出允许的范围");
        }
    } else {
        const QString goodCaption = caption("F_GoodCode", "货品编号");
        code = text("F_GoodCode");
        if (code.isEmpty()) {
            problems << goodCaption + QStringLiteral("不能为空");
        } else {
            const auto goods = stored_.goods.constFind(uniquename::key(code));
            if (goods == stored_.goods.constEnd())
                problems << QStringLiteral("货品“%1”不存在").arg(code);
            else if (goods->disabled)
                problems << QStringLiteral("货品“%1”已停用").arg(code);
        }
        // A missing rate counts as 1 and a missing price as 0: quantity 10 at price 5 without a
        // rate gives 50, and without a price gives 0. The absolute value puts the same limit on
        // negative amounts.
        const double amount = number("F_Amount", 0) * number("F_Price", 0) * number("F_Rate", 1);
        if (std::fabs(amount) > kMaxMoney)
            problems << QStringLiteral("金额超出允许的范围");
    }
    // A refused row claims no key, and neither does a recheck. Line imports note their codes as
    // well but never look them up, so the same goods may stand on several lines.
    if (problems.isEmpty() && remember) {
        if (!code.isEmpty())
            codeRows_.insert(uniquename::key(code), row);
        if (!name.isEmpty())
            nameRows_.insert(uniquename::key(name), row);
    }
    return problems.join(QStringLiteral("；"));
}

void BuildImportPreview(const excel::Sheet &sheet, const ImportPlan &plan, RowRules &rules,
                        db::DataSet &preview, const excel::ReadProgress &progress) {
    std::vector<db::Field> fields;
    db::Field number;
    number.name = QString::fromLatin1(RowField);
    number.type = db::FieldType::Integer;
    number.displayLabel = QStringLiteral("行号");
    number.readOnly = true;
    fields.push_back(number);
    // The column's type is deliberately not copied to the preview field: the field must also hold
    // text that can't be read as that type.
    for (const ImportColumn &c : plan.columns) {
        db::Field f;
        f.name = c.field;
        f.displayLabel = c.caption;
        fields.push_back(f);
    }
    db::Field problem;
    problem.name = QString::fromLatin1(ProblemField);
    problem.displayLabel = QStringLiteral("问题");
    problem.readOnly = true;
    fields.push_back(problem);

    const size_t width = plan.columns.size();
    std::vector<QString> cells(width);
    std::vector<QVariant> read;
    const qsizetype total = sheet.rows.size();
    qsizetype r = 1;
    preview.openRows(std::move(fields), [&](std::vector<QVariant> &values) {
        for (; r < total; ++r) {
            // Asked once per thousand sheet rows, blank ones included, to keep the callback cheap.
            // Cancelling leaves openRows by exception.
            if (progress && r % 1000 == 0 && !progress(r, total))
                throw excel::ReadCancelled();
            const excel::Row &row = sheet.rows[r];
            bool any = false;
            for (size_t c = 0; c < width; ++c) {
                const int from = plan.columns[c].sheetColumn;
                cells[c] = from >= 0 && from < row.size() ? row[from].text.trimmed() : QString();
                any = any || !cells[c].isEmpty();
            }
            // A row that holds nothing in a mapped column carries nothing to import.
            if (!any)
                continue;
            // The index counts from 0 and the operator's rows from 1, so the first row under the
            // header is row 2.
            const int sheetRow = int(r) + 1;
            // Remembering makes the order count: if rows 5 and 9 share a new code and row 5 has no
            // problems, row 5 takes it and row 9 is reported as repeating row 5.
            const QString problems = rules.check(cells, read, sheetRow, true);
            values[0] = sheetRow;
            // Plan columns sit one place to the right, after the row number, with the problem
            // column last. A cell with text but no value keeps its text, so the operator can see
            // and correct it.
            for (size_t c = 0; c < width; ++c)
                values[c + 1] = read[c].isNull()
                                    ? QVariant(cells[c].isEmpty() ? QVariant() : QVariant(cells[c]))
                                    : QVariant(shownText(read[c]));
            values[width + 1] = problems.isEmpty() ? QVariant() : QVariant(problems);
            // Returning skips the loop's own increment; without this step the next call would
            // deliver the same row again, without end.
            ++r;
            return true;
        }
        return false;
    });
}

void recheckRow(db::DataSet &preview, const ImportPlan &plan, RowRules &rules) {
    // Gathered in plan order, because check pairs cells with columns by position.
    std::vector<QString> cells;
    for (const ImportColumn &c : plan.columns)
        cells.push_back(preview.asString(c.field));
    std::vector<QVariant> read;
    // The row keeps its sheet number from the preview, which is what lets check tell its own
    // earlier claim on a code or name from another row's.
    const QString problems =
        rules.check(cells, read, int(preview.asInt(QString::fromLatin1(RowField))), false);
    preview.setValueSilently(QString::fromLatin1(ProblemField),
                             problems.isEmpty() ? QVariant() : QVariant(problems));
}

} // namespace excelimport
