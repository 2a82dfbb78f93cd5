#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

class IDocumentSurface;
namespace db {
class DataSet;
}
namespace excel {
struct Sheet;
}

// The Excel import without its window: the workbook sheet as rows, the column mapping of
// cfg_import, the preview shaped as the target table, and the finish that writes suppliers,
// clients or goods with their opening stock, or appends the rows as lines of a document.
namespace excelimport {

// ImportKind: 0 suppliers, 1 clients, 2 goods with opening stock; from 10 on the lines of the
// document kind whose form opened the import.
inline constexpr int ikSuppliers = 0;
inline constexpr int ikClients = 1;
inline constexpr int ikGoods = 2;
inline constexpr int FirstDocumentKind = 10;

// The target table of a kind: 't_client', 't_goods' or 'depotD'.
QString tableOfKind(int kind);
// The sample workbook offered for a kind (a file name in the program's samples folder).
QString sampleOfKind(int kind);

// A workbook column the sheet lacks, or a cell its preview column cannot take. field is the
// workbook header the mapping named.
class FieldError : public std::runtime_error {
public:
    explicit FieldError(const QString &field);
    QString field;
};

// rows := one text field per workbook column, named by the header row, and one row per later
// row of the sheet, blank rows included. A column without a header is named F1, F2, ... by its
// place, as is a second column under a header already taken.
void loadSheet(const excel::Sheet &sheet, db::DataSet &rows);

// The offered mapping rows of the table, in stored order; edits stay in memory.
void openMapping(const QString &table, db::DataSet &mapping);

// An empty batch data set shaped as the table, written to it only by the finish.
void openPreview(const QString &table, db::DataSet &preview);

// BuildImportPreview: one preview row per sheet row, each mapped target column := the text of
// its workbook column, converted to the column's type (an empty cell gives null). A row is kept
// when the mapping names at least one workbook column. Throws FieldError and keeps the rows
// finished before it. progress gets the number of each sheet row done.
void BuildImportPreview(const db::DataSet &sheet, db::DataSet &mapping, db::DataSet &preview,
                        const std::function<void(int)> &progress = {});

// What a finish did besides its writing.
struct FinishResult {
    // Codes refused because a record of the kind already holds them (or an earlier row of the
    // same run does); their rows are taken out of the preview and not written.
    QStringList refusedCodes;
};

// FinishImport for every kind: master data is written with its opening stock in one write
// transaction that leaves nothing behind when it fails, so a retry writes each row once;
// document lines are all worked out before the first is appended to target, and the lines of
// a run that fails are taken out again. depot is the opening-stock depot of a goods import.
FinishResult FinishImport(int kind, db::DataSet &preview, const QString &depot,
                          IDocumentSurface *target);

// After the wizard closes with OK: rows left without code (and name) go, flags left null are
// cleared.
void CleanUp(int kind);

} // namespace excelimport
