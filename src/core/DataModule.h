#pragma once

#include "core/ViewOptions.h"
#include "platform/db/Connection.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QComboBox;
class QDate;
struct TNumberSequence;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}
namespace report {
class Report;
struct ListColumn;
}
namespace ui {
class IniFile;
}

// Data of a category tree node: code length, code, name and the category path.
struct tNodeData {
    int codeLength = 0;
    QString code;
    QString name;
    QString likeCode;
};

// The data module: the one connection and the services every window calls. The statement and
// lookup services show the fixed message on a database error and return a neutral result; the
// numbering, tree, stock and cost services let errors through to the caller.
class TdmData : public QObject {
    Q_OBJECT
public:
    explicit TdmData(QObject *parent = nullptr);
    ~TdmData() override;

    // DataModuleCreate: opens config.ini and the connection, asking for the database file until
    // it opens or the operator cancels. False when cancelled.
    bool DataModuleCreate();
    bool ConnectOk() const { return connectOk_; }
    // Opens the database of a folder directly (tests, tools); throws db::DbError.
    void connectTo(const QString &folder);
    QString DatabaseFolder() const; // with a trailing "/"
    QString DatabaseFile() const;
    db::Connection &ADOcnn() { return *conn_; }

    // The splash label's progress texts go through this (null: none); the splash is hidden
    // while the recovery dialog asks for the database file.
    std::function<void(const QString &)> onProgress;
    std::function<void(bool visible)> onSplashVisible;

    // ---- statements and lookups --------------------------------------------------------------
    bool ExecSql(const QString &sql, const db::Params &params = {});
    bool DeleteById(const QString &tableName, qint64 id);
    // The delete of a master record that documents may use: inUse names a use that keeps the
    // record (empty: none) and is asked first; then confirm (when given) asks the operator; then
    // one write transaction asks inUse again (another workstation may have used the record
    // meanwhile) and runs remove, the delete with what goes with the record (false: it was not
    // deleted and said why; everything rolls back). inUse and remove let db::DbError through; a
    // failure rolls everything back and is reported as the lookups and DeleteById report theirs.
    // The caller shows the use.
    struct DeleteOutcome {
        bool deleted = false;
        QString use; // the use that kept the record
    };
    DeleteOutcome DeleteInUseCheck(const std::function<QString()> &inUse,
                                   const std::function<bool()> &confirm,
                                   const std::function<bool()> &remove);
    QString LookupString(const QString &sql, const db::Params &params = {});
    double LookupFloat(const QString &sql, const db::Params &params = {});
    qint64 LookupInt(const QString &sql, const db::Params &params = {});
    // The same lookups for window-less services (a save, a stock run): a database error reaches
    // the caller, who rolls back and says what failed, instead of a message box midway.
    QString ReadString(const QString &sql, const db::Params &params = {});
    double ReadFloat(const QString &sql, const db::Params &params = {});
    qint64 ReadInt(const QString &sql, const db::Params &params = {});
    bool OpenQuery(const QString &sql, db::DataSet &query, const db::Params &params = {});
    // The combo's list := the statement's first column (blank values left out). The list then
    // follows its table: it is read again as it drops down and when master data is saved here,
    // keeping what the box shows.
    void FillCombo(const QString &sql, QComboBox *combo, const db::Params &params = {});
    // The statement FillCombo last filled the combo from; empty for another combo.
    static QString ComboListSql(const QComboBox *combo);
    // A master list was written (a depot, an account, an employee, a partner, an option): the
    // lists of open windows are read again.
    void NotifyMasterDataChanged() { Q_EMIT MasterDataChanged(); }
    bool HasRight(const QString &rightCode);

    // ---- numbering and the category tree (errors reach the caller) ---------------------------
    // Today's next document number of the sequence (core/DocNumber).
    QString NextDocNumber(const TNumberSequence &sequence);
    QString NextPlainCode(const QString &sql, int digits, const db::Params &params = {});
    void LoadTree(QTreeWidget *tree, const QString &rootCaption, const QString &flag);
    // Loads the tree again from the table, keeping its current node where that still exists (the
    // root where it was deleted); a tree without a current node keeps none.
    void ReloadTree(QTreeWidget *tree, const QString &rootCaption, const QString &flag);
    // Whoever writes a tree's rows says so, and every open window showing that tree loads it
    // again (TreeChanged).
    void NotifyTreeChanged(const QString &flag) { Q_EMIT TreeChanged(flag); }
    static tNodeData NodeData(const QTreeWidgetItem *node);
    // Stores a node's data where NodeData reads it (the category editor's new and renamed nodes).
    static void SetNodeData(QTreeWidgetItem *node, const tNodeData &data);
    static QString TreePath(const QTreeWidgetItem *node, int mode);
    QString NextTreeCode(const QString &code, const QString &flag, int mode);

    // ---- stock, cost and last prices (errors reach the caller) -------------------------------
    double StockQty(const QString &depot, const QString &goodCode,
                    const QString &excludeDocCode = QString());
    double CostPrice(const QString &depot, const QString &goodCode,
                     const QString &excludeDocCode = QString());
    double LastPrice(const QString &goodCode, const QString &partnerName, int docFlag);
    double LastOrderPrice(const QString &goodCode, const QString &partnerName, int docFlag);

    // ---- grid layouts, formats, export and printing ----------------------------------------------
    // Layouts are the cfg_Grid rows of a layout name; a name without rows keeps the designed
    // columns, and saving only updates rows that exist.
    void LoadGridLayout(grid::DataGrid *grid, const QString &layoutName);
    void SaveGridLayout(grid::DataGrid *grid, const QString &layoutName);
    // The grid pop-up's 保存当前设置: asks first, then saves the layout.
    void ConfirmSaveGridLayout(grid::DataGrid *grid, const QString &layoutName);
    // The column chooser TFrmDispFieldXZ: OK sets each column's visibility from its mark.
    void ChooseVisibleColumns(grid::DataGrid *grid);
    // Price hiding by right, then the quantity, price and amount formats of the window's kind.
    void ApplyColumnFormats(grid::DataGrid *grid, TColumnFormat formatKind, TPriceHiding priceMode);
    void ApplyCustomFieldCaptions(grid::DataGrid *grid);
    // The sum of F_totalPrice over all rows, also where the amount column is not shown.
    double FooterTotalPrice(grid::DataGrid *grid, int mode);
    // Editable lines with the goods copies read-only; a grid lacking one of those columns
    // throws std::runtime_error.
    void MakeDetailGridEditable(grid::DataGrid *grid);
    void ExportGrid(grid::DataGrid *grid, const QString &defaultFileName, int filterIndex);
    // Fit modes: 0 fit to the page width with rows stretched to their texts, 1 fit with rows of
    // one line, others keep the options of the last print. footerText "date" prints the date.
    void PrintGrid(grid::DataGrid *grid, const QString &title, const QString &headerText,
                   const QString &footerText, int fitMode);
    // tbFirst, tbPrior, tbNext, tbLast, tbPrint, tbSet, tbExport in this order; the first name
    // the form lacks ends the call.
    static void EnableNavButtons(QWidget *form, bool enabled);

    // ---- report printing and design (ReportServices.cpp) ----------------------------------------
    // The one report component: templates from the program's Qr folder, the data sets "frxDM"
    // (Master or Query) and "frxDD" (Detail). A window that answers its own variables sets
    // frxReport1().setValueHandler(this, …) before printing.
    static report::Report &frxReport1();
    static QString TemplatePath(const QString &templateName);
    // Modes -1 (sales side), 0 (data module answers), 1 (purchase side), 2 (settlement: the
    // company and memoPrice), others: no variables.
    // Only the document under Master's cursor prints. Nothing when Master is empty.
    void PrintDocument(const QString &templateName, db::DataSet *master, db::DataSet *detail,
                       int mode);
    void DesignDocument(const QString &templateName, db::DataSet *master, db::DataSet *detail,
                        int mode);
    // Nothing when Query is empty. With columns, a generic list template (one whose data band
    // holds no objects) takes its columns from them.
    void PrintList(const QString &templateName, db::DataSet *query);
    void PrintList(const QString &templateName, db::DataSet *query,
                   const std::vector<report::ListColumn> &columns);
    // Declares sCurKHname and memoDate, with memoCaption as well for WithMemoCaption.
    void DesignList(const QString &templateName, db::DataSet *query, TListVariables variables);
    // The same, declaring the given variables (name, start value) instead of a mode's.
    void DesignList(const QString &templateName, db::DataSet *query,
                    const std::vector<std::pair<QString, QString>> &variables);
    // The data module's value handler; names compared exactly, others left unanswered.
    static void frxReport1GetValue(const QString &varName, QVariant &value);
    static QVariant frxReport1UserFunction(const QString &methodName, const QVariantList &params);
    // Every position written, zeros not folded, the sign dropped: 100 gives 壹佰零拾零元整.
    static QString MoneyToChineseUpper(double amount);
    // "统计日期：自 … 至 …" from two date pickers with a check box each.
    // What a failed result select shows.
    static QString OpenFailedText();
    static QString DateRangeText(const QDate &from, bool fromChecked, const QDate &to,
                                 bool toChecked);

    // ---- backup --------------------------------------------------------------------------------
    void DailyBackup();
    // Compacts the connected database in place (closes and reopens the connection).
    bool CompactDatabase();

Q_SIGNALS:
    void TreeChanged(const QString &flag);
    void MasterDataChanged();

private:
    std::unique_ptr<db::Connection> conn_;
    bool connectOk_ = false;
};

// The one data module of the process.
extern TdmData *dmData;

// Counter step of the numbering services: the digits after "1"+tail, plus one. A tail of nines
// that would wrap to zeros throws db::DbError instead of handing out a number that exists.
QString NextCounter(const QString &tail);
