#pragma once

#include "reports/ReportForm.h"

namespace db::groupsums {
class DueRows;
struct DueLines;
} // namespace db::groupsums

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What the order execution and processing completion windows share: per due document and goods
// the quantity due, what later documents naming it in F_JHcode did and gave back, and what is
// still outstanding, valued at the due line's price and rate.
namespace execreports {

// The documents that owe (orders, or processing documents) and those that complete them.
struct TExecutionSides {
    QString dueHeader, dueLines; // ddDepotM/ddDepotD for orders, DepotM/depotD for processing
    int dueKind = 0;
    int doneKind = 0;
    std::optional<int> returnKind; // stock documents that give back against the due document
};

// One row per due document and goods, with the columns of the work table tempDdGood: what is
// due, what the completing documents did and gave back, what is outstanding, and money at the
// price and rate of the document's first line of the goods. The conditions apply to each side's
// own header m and lines d; the number conditions are those on the due document's number
// (m.F_Code) and on the source number (d.F_JHcode). A completing line whose document and goods
// no due line has makes a row of its own without a due line (F_ID empty). period: conditions on
// the due header m alone that the result keeps rows by (dates, audit state), or empty; given,
// only the due documents they select and the lines naming them are read.
QString rowsStatement(const TExecutionSides &sides, const QString &conditions,
                      const QString &dueNumber, const QString &doneNumber,
                      const QString &period = QString());

// Whether the due documents that dates select (conditions on the due header m, with their
// parameters) are few enough, against all of their kind, that their completing lines are read
// faster document by document than all at once: up to half of them.
bool fewDueDocuments(const TExecutionSides &sides, const db::Condition &dates);

// The result over the rows with the due header m of each row: grouped by key (totals), or one
// row per due document and goods with its first due line md, in date order (detail).
QString totalsStatement(const TExecutionSides &sides, const QString &rows, const QString &key,
                        bool unit, const QString &conditions);
QString detailStatement(const TExecutionSides &sides, const QString &rows,
                        const QString &conditions);

// The two sides of rowsStatement read apart, each in number order, to meet in memory: the due
// lines with the columns the result takes from them (carried), and the lines naming them. The
// arguments are rowsStatement's, params their values; with a period, a row that no due document
// of the period has is left out, as the result leaves it out.
db::groupsums::DueLines dueLines(const TExecutionSides &sides, const QString &carried,
                                 const QString &conditions, const QString &dueNumber,
                                 const QString &doneNumber, const QString &period,
                                 const db::Params &params);
// The columns the totals and the detail carry from the due lines, for openTotals and openDetail.
QString totalsCarried(const QString &key);
QString detailCarried();
// result opened on what totalsStatement and detailStatement select, from the rows met in memory.
void openTotals(const db::groupsums::DueRows &rows, bool unit, db::DataSet &result);
// The detail's rows come in as a load does, under the columns of statement (detailStatement's
// select, prepared and never run), and keep rows until it ends.
void openDetail(std::shared_ptr<db::groupsums::DueRows> rows, const QString &statement,
                const db::Params &params, db::DataSet &result);

// What tells the eight windows apart.
struct TExecutionWindow {
    QString formName, caption, layoutKey, templateName, exportTitle;
    bool totals = false;
    TExecutionSides sides;
    QString dateLabel, partnerLabel, numberLabel, empLabel, depotLabel;
    int partnerKind = 0;
    bool goodsNameTrimmed = false;
    // Totals: the grouping captions (keys: handler, partner, depot, number) and whether the unit
    // is a column of its own.
    QStringList groupItems;
    bool unitColumn = false;
    std::vector<grid::GridColumn> columns;
};

// The description of an execution window: the filter panel, grid, formats, colours, print and
// statistics settings.
TReportDescription describe(const TExecutionWindow &w);

// The default columns of a totals and of a detail grid. quantities: the captions of the due,
// done, returned (empty: none) and outstanding columns.
std::vector<grid::GridColumn> totalsColumns(const QStringList &quantities, bool unit);
std::vector<grid::GridColumn> detailColumns(const QString &numberCaption,
                                            const QString &partnerCaption,
                                            const QStringList &quantities);

} // namespace execreports

// The window of an execution statistics: each run makes the rows from both sides and selects the
// due documents of the chosen dates and audit state, in one statement.
class TExecutionForm : public TReportForm {
    Q_OBJECT
public:
    TExecutionForm(const execreports::TExecutionWindow &w, QWidget *parent);

protected:
    bool fillResult(db::DataSet &result) override;
    QString resultStatement(db::Params &params) override;

private:
    // The conditions of the filter panel, parted as the rows take them.
    struct TRun {
        db::Condition conditions;
        QString dueNumber, doneNumber;
        // The conditions the result keeps due documents by (dates, audit state).
        QString period;
        // Whether the period holds few enough due documents to read them one by one.
        bool few = false;
    };
    TRun run() const;
    // The result statement of a run, and its parameters.
    QString statementOf(const TRun &r, db::Params &params) const;

    const execreports::TExecutionSides sides_;
    const bool totals_;
    const bool unit_;
};
