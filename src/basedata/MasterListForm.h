#pragma once

#include "basedata/MasterRecordList.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridColumn.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class QToolButton;
class TCheckDatePicker;

namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// One choice of the search column box ("查询类型："): the column the text applies to and how.
struct TMasterSearch {
    QString caption;
    QString field;
    bool prefix = false; // true: the column starts with the text; false: contains it
    // A statement whose first column lists the values offered in ComboBox2 instead of Edit1;
    // empty for a typed text.
    QString valuesSql;
};

// A list of documents that are audited in the list itself (审核, 反审): the columns the audit
// writes. An audited row is neither changed nor deleted from the list.
struct TMasterAudit {
    QString flagField = QStringLiteral("F_CheckFlag");
    std::function<bool()> right; // enables 审核; unset: always
    // Audits (true) or un-audits the document numbered code, in its own transaction that finds
    // it still in the state the list showed, and says whatever the clerk must hear; the list is
    // reopened at the document afterwards.
    std::function<void(const QString &code, bool audited)> change;
};

// The fixed values of one master-data list window.
struct TMasterListDescription {
    QString formName; // objectName, the form reference's name ("FrmGoodGl")
    QString caption;
    QString table; // the member table ("t_goods")
    // The disabled flag ("F_Flag", "F_useFlag"); empty: the table has none (no 包含已停用 box).
    QString inactiveField;
    QString inactiveCaption = QStringLiteral("包含已停用");
    QString layoutKey;    // cfg_Grid layout name
    QString templateName; // list report template in Qr, without extension
    // The template name takes the price-hidden suffix of the operator ("1" without the right).
    bool priceVariant = false;
    QString exportName;                             // default file name of the export
    QString exportCaption = QStringLiteral("导出"); // the export button's text
    bool exportNeedsRows = false;                   // export only on a non-empty list
    std::vector<TMasterSearch> searches;
    QString searchButton = QStringLiteral("SpeedButton1"); // the 查询 button's designer name
    // The first search column is chosen at show; false: none until the operator picks one.
    bool searchChosenAtShow = true;
    // With a column chosen and no text: false lists every row; true keeps the rows whose column
    // holds something.
    bool emptySearchKeepsFilled = false;
    // The pickers dtpFromDate and dtpToDate "日期：" (unticked at show) on this column; empty:
    // none.
    QString dateColumn;
    // 打印 prints the grid as shown under this title, with the date range as page header, when
    // the list has no template (then there is no 设置 either).
    QString printTitle;
    // The first click on a column title sorts descending.
    bool sortDescendingFirst = false;
    std::vector<grid::GridColumn> columns; // design-time columns (a stored layout replaces them)
    QString orderBy = QStringLiteral("f_code"); // the order of a rebuilt list
    // The right that edits (and so deletes) a record of this table.
    std::function<bool()> editRight;
    // Rights of their own for 新增, 修改 and 删除 (a list of documents); unset: 新增 and 修改
    // always enabled, 删除 by editRight.
    std::function<bool()> newRight, changeRight, deleteRight;
    // The delete question is a yes/no question of the message box instead of the OK/Cancel box
    // "系统提示".
    bool deleteAsksQuestion = false;
    std::optional<TMasterAudit> audit;
    // The message kind (ui::MessKind) of a delete refused for a use.
    int inUseKind = 3;
};

// The master-data list window: tool bar, search row, the list (read-only, whole rows,
// multi-selection, one footer row), status bar, and what every such list does: the rebuild by the
// search column and text, the include-inactive box, title-click sort with markers, navigation,
// keys, red inactive rows, the grid layout pop-up, print, design, export and the delete flow.
//
// A member passes its description to the constructor, creates its own controls in
// createMemberControls() (a side widget goes into bodyLayout before the grid), and calls
// initialize() at the end of its constructor. Required hooks: openEditor. Optional hooks:
// baseCondition, extraConditions, listReady, readyForFirstListing, currentUse, deleteConfirmText,
// afterDelete, listShown. The member's editors reach the list through IMasterRecordList.
class TMasterListForm : public QWidget, public IMasterRecordList {
    Q_OBJECT
public:
    TMasterListForm(const TMasterListDescription &description, QWidget *parent = nullptr);
    ~TMasterListForm() override;

    const TMasterListDescription &description() const { return d; }

    // Rebuilds the list from the search row, the inactive box and the member's conditions.
    void RefreshList();

    // ---- IMasterRecordList --------------------------------------------------------------------
    db::DataSet &records() override { return *QryTable; }
    void reopenAt(const QString &code) override;

    // The text of status panel 0..3.
    QString statusText(int panel) const;
    // The grid column carrying the title-click sort mark and its direction; -1 when none.
    int sortMarkColumn() const { return sortColumn_; }
    bool sortMarkDescending() const { return sortDescending_; }
    // The report template this operator prints and designs.
    QString templateFile() const;

protected:
    void initialize();

    // ---- hooks --------------------------------------------------------------------------------
    virtual void createMemberControls() {}
    // Runs when the window first shows, after the grid layout is loaded.
    virtual void listShown() {}
    // The first condition of the statement (may bind parameters); "(1=1)" by default.
    virtual QString baseCondition(db::Params &) { return QStringLiteral("(1=1)"); }
    // Conditions after the search and inactive ones, each starting with "and ".
    virtual QString extraConditions(db::Params &) { return QString(); }
    // False leaves the list as it is (the goods list before a category is chosen).
    virtual bool listReady() const { return true; }
    // A record was saved before the list was ever built: a member that waits for a choice before
    // it lists makes the widest one.
    virtual void readyForFirstListing() {}
    // The member's use check on the current row: the message that refuses its delete, empty when
    // nothing uses it. Asked before the confirmation and again inside the delete's transaction;
    // lets db::DbError through.
    virtual QString currentUse() { return QString(); }
    virtual QString deleteConfirmText() const = 0;
    // What goes with the record: statements run inside the delete's transaction, after the delete
    // of the row with this code; they let db::DbError through, which undoes the delete too.
    virtual void afterDelete(const QString & /*code*/) {}
    // Opens the member's editor: mode 0 new, 1 change the current row.
    virtual void openEditor(int mode) = 0;
    // Deletes the current row inside the delete's transaction, after the confirmation; false when
    // it failed (the member said why), which rolls back and leaves the list as it is; lets
    // db::DbError through. By default the row of the member table by F_ID.
    virtual bool deleteCurrent();
    // 打印 and 设置: the member's template over the list.
    virtual void printList();
    virtual void designList();
    // A double-click on the list: 修改 when it is enabled.
    virtual void listDoubleClicked();

    // ---- services -----------------------------------------------------------------------------
    bool hasRows() const;
    // 更改类型 of a goods list: after the question, the category the operator chooses goes into
    // field of each selected row, each row on its own so that a refused row leaves the others
    // changed. Returns keyField of the rows that kept their category; nothing when the operator
    // declined, chose no category or selected no row (said).
    std::optional<QStringList> changeSelectedCategory(const QString &field,
                                                      const QString &keyField);
    // Title-click sort of the list by a field, with the mark on column of DBGridEh1 (-1: none).
    void sortListBy(const QString &field, int column);
    void setStatusText(int panel, const QString &text);
    // The description with the member's runtime changes (a partner list switching its kind).
    TMasterListDescription d;

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QToolBar *ToolBar1;
    QToolButton *tbNew, *tbEdit, *tbDel, *tbFirst, *tbPrior, *tbNext, *tbLast, *tbPrint, *tbset,
        *tbExport, *tbExit;
    QToolButton *tbCheck = nullptr, *tbFcheck = nullptr;           // with an audit only
    TCheckDatePicker *dtpFromDate = nullptr, *dtpToDate = nullptr; // with a date column only
    QComboBox *ComboBox1, *ComboBox2;
    QLineEdit *Edit1;
    QToolButton *SpeedButton1; // the 查询 button, whatever its designer name
    QCheckBox *CheckBox2;
    QHBoxLayout *bodyLayout;
    grid::DataGrid *DBGridEh1 = nullptr;
    QAction *N1, *N2;
    QStatusBar *StatusBar1;
    db::DataSet *QryTable;

private:
    void buildToolBar();
    void buildGrid();
    void buildSearchRow(QWidget *panel);
    void searchColumnChanged();
    QString searchCondition(db::Params &params) const;
    void updateNavButtons();
    void titleClick(int column);
    void showSortMark();
    void tbEditClick();
    void tbDelClick();
    void tbPrintClick();
    void tbsetClick();
    void tbExportClick();
    void tbCheckClick();
    void tbFcheckClick();
    // Audits (or un-audits) the current row in one write transaction that first finds it still
    // unaudited (audited); the list is opened again either way.
    void setAudited(bool audited);
    bool deleteRightGiven() const;
    // The message that keeps the current row from being deleted, read from the table.
    QString auditedUse() const;

    std::vector<QLabel *> panels_;
    int sortColumn_ = -1;
    QString sortKey_; // what was sorted last: a column of DBGridEh1 or a field
    bool sortDescending_ = false;
    bool shown_ = false;
};
