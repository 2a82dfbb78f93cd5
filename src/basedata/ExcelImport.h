#pragma once

#include "basedata/PickerKinds.h"
#include "platform/excel/Workbook.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

class IDocumentSurface;
namespace db {
class Connection;
class DataSet;
enum class FieldType;
} // namespace db

// The Excel import without its window: the workbook sheet as rows, the column mapping of
// cfg_import, the preview of what each row will become, and the finish that writes suppliers,
// clients or goods with their opening stock, or appends the rows as lines of a document. A row
// is taken only when every cell reads as its column means and the row keeps the rules the
// editors keep; any other row stays out, named with its row number and the reason, and the other
// rows go in.
namespace excelimport {

// The kinds that write suppliers or clients, and the partner list (F_operFlag) each writes.
bool importsPartners(TImportKind kind);
TPartnerKind partnerKindOf(TImportKind kind);
// The kinds that append lines to the document whose form opened the import.
bool importsLines(TImportKind kind);

// The target table of a kind: 't_client', 't_goods' or 'depotD'.
QString tableOfKind(TImportKind kind);
// The sample workbook offered for a kind (a file name in the program's samples folder).
QString sampleOfKind(TImportKind kind);

// The names of the sheet's columns: the header row's texts; a column without a header is named
// F1, F2, ... by its place, as is a second column under a header already taken.
QStringList columnNames(const excel::Sheet &sheet);

// rows := one text field per column (columnNames) and one row per later row of the sheet, blank
// rows included. Touches no database, so it may run on any thread.
void loadSheet(const excel::Sheet &sheet, db::DataSet &rows);

// The offered mapping rows of the table, in stored order; edits stay in memory.
void openMapping(const QString &table, db::DataSet &mapping);

// Clears, for this run, every workbook column the mapping names that the sheet lacks, and maps a
// column the sheet spells in other letter case to the sheet's spelling. Returns the captions of
// the target columns left unmapped that way.
QStringList unmapMissingColumns(db::DataSet &mapping, const QStringList &columns);

// The captions of the target columns that a row of the kind cannot do without and that the
// mapping leaves unmapped.
QStringList missingRequired(TImportKind kind, const db::DataSet &mapping);

// One target column of the import: every offered column is one (an unmapped one stays empty
// unless the operator fills it in the preview).
struct ImportColumn {
    QString field;   // S_Field, the target column
    QString caption; // F_FieldName
    int sheetColumn = -1;
    db::FieldType type{};
};

struct ImportPlan {
    TImportKind kind = TImportKind::Suppliers;
    QString table;
    std::vector<ImportColumn> columns;
    // The opening-stock depot of a goods import, as chosen.
    QString depot;
    // Workbook columns the mapping names that the sheet lacks.
    QStringList missingHeaders;

    // The plan of the mapping over the sheet's columns: each column's type is the target
    // column's declared type. Reads the database (the table's columns).
    static ImportPlan make(TImportKind kind, const db::DataSet &mapping,
                           const QStringList &sheetColumns);
    int columnOf(const QString &field) const; // -1 when the table has no such offered column
};

// What the rules compare a row with: the stored records of the kind, read before the preview is
// built and again inside the finish's write transaction.
struct StoredRecords {
    QHash<QString, QString> codes; // partners of the kind or goods: key (uniquename::key) → code
    QHash<QString, QString> names; // partners of the kind: key → name
    // Document lines: goods by code key.
    struct Goods {
        QString code;
        bool disabled = false;
        QString name, type, spec, unit, address;
    };
    QHash<QString, Goods> goods;
    // Goods import: the chosen depot as stored, empty when there is no such active depot.
    QString depot;
    bool anyDepot = false;

    static StoredRecords read(const ImportPlan &plan, db::Connection &c);
};

// True when a row of the sheet gives a goods an opening quantity other than 0.
bool holdsOpeningStock(const excel::Sheet &sheet, const ImportPlan &plan);

// The rules of one import run over its rows in order. A row's keys (codes, names) are remembered
// only when the row is taken, so a later row repeating a refused row's name still goes in.
class RowRules {
public:
    RowRules(const ImportPlan &plan, StoredRecords stored);

    // Reads the row's cells (one text per plan column) into values and checks them; the problems
    // ("进货价：“十二元”不是数字；货品编号不能为空"), empty when the row can be taken. remember: a
    // row taken is noted for the rows after it.
    QString check(const std::vector<QString> &cells, std::vector<QVariant> &values, int row,
                  bool remember);
    const StoredRecords &stored() const { return stored_; }

private:
    const ImportPlan &plan_;
    StoredRecords stored_;
    QHash<QString, int> codeRows_, nameRows_; // key → the row that took it
};

// The preview's own columns besides the plan's: the sheet row a preview row came from, and why
// the row will not be taken (empty when it will).
inline constexpr const char *RowField = "F_Row";
inline constexpr const char *ProblemField = "F_Problem";

// BuildImportPreview: one preview row per sheet row that holds anything in a mapped column, with
// its row number, each cell as read ("12%" as 0.12) or as written where it cannot be read, and
// its problems. Touches no database, so it may run on any thread. progress(rows done, rows)
// answering false throws excel::ReadCancelled.
void BuildImportPreview(const excel::Sheet &sheet, const ImportPlan &plan, RowRules &rules,
                        db::DataSet &preview, const excel::ReadProgress &progress = {});

// Reads the preview's current row again after the operator changed it, and sets its problems.
void recheckRow(db::DataSet &preview, const ImportPlan &plan, RowRules &rules);

struct RefusedRow {
    int row = 0;
    QString reasons;
};

// What a finish did.
struct FinishResult {
    int imported = 0;
    std::vector<RefusedRow> refused;
};

// FinishImport for every kind. Master data: the rows are read and checked again inside one write
// transaction, and the rows taken are written with their opening stock, all or nothing (a failure
// throws and leaves nothing, so a retry writes each row once). Document lines: only rows of
// existing active goods are appended to target, all worked out before the first is appended; a
// failing append takes the run's lines out again and throws.
FinishResult FinishImport(const ImportPlan &plan, db::DataSet &preview, IDocumentSurface *target);

// After the wizard closes with OK: rows left without code (and name) go, flags left null are
// cleared.
void CleanUp(TImportKind kind);

} // namespace excelimport
