#pragma once

#include "basedata/ListWindowParts.h"
#include "basedata/RecordUses.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridColumn.h"

#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The fixed values of a list window that edits its records in a panel above the grid.
struct TPanelListDescription {
    QString formName; // objectName, the form reference's name ("frmDepotGL")
    QString caption;
    QString table;     // "T_depot"
    QString layoutKey; // cfg_Grid layout name
    QString printTitle;
    QString exportName;
    std::vector<grid::GridColumn> columns; // design-time columns (a stored layout replaces them)
    // What documents name these records as: a delete is refused while anything names the record,
    // and a rename is carried into everything that does.
    TNamedRecord named = TNamedRecord::Depot;
    // Messages of the save and delete checks.
    QString emptyCodeText, duplicateCodeText, emptyNameText, duplicateNameText, inUseText;
    // The delete question: this text, the name between straight double quotes, then "？".
    QString deleteQuestion;
    // The empty-name check runs before the code checks.
    bool nameCheckedFirst = false;
};

// A master-data list that adds and changes its records in an edit panel shown above the grid,
// switching the tool bar between browsing and editing: depots and money accounts. Every record is
// listed, disabled ones too, in code order; no search, no title sort. New records get the next
// three-digit code. Codes and names are unique and not empty: documents refer to these records
// by name, so two of one name would be counted as one. The code is written only when a record is
// added. A record that a document names is not deleted; a renamed one takes its documents along,
// in the save's transaction, and a new name that documents already carry is refused.
//
// A member passes its description to the constructor, creates its boxes in createPanelFields()
// and calls initialize() at the end of its constructor. Required hooks: createPanelFields,
// LoadRecord, writeRecord, codeBox, nameBox. Optional: listShown.
class TPanelListForm : public QWidget {
    Q_OBJECT
public:
    TPanelListForm(const TPanelListDescription &description, QWidget *parent = nullptr);
    ~TPanelListForm() override;

    const TPanelListDescription &description() const { return d; }

    // Browse: the list and its buttons are enabled, the panel hidden, save and cancel disabled;
    // editing: the reverse.
    void SetEditState(bool browse);
    bool Browsing() const { return browsing_; }
    // false: the panel adds a record; true: it changes the current one.
    bool EditingExisting = false;

    void New();
    void Edit();
    void Save();
    // Gives the panel's entries up, after asking when they were changed; false when the operator
    // keeps them.
    bool Cancel();
    void Delete();

    QString statusText(int panel) const;

    QToolBar *ToolBar1;
    QToolButton *tbNew, *tbEdit, *tbDel, *tbFirst, *tbPrior, *tbNext, *tbLast, *tbSave, *tbCancel,
        *tbPrint, *tbExport, *tbExit;
    QWidget *Panel1; // the edit panel
    grid::DataGrid *DBGridEh1;
    QStatusBar *StatusBar1;
    db::DataSet *QryTable;

protected:
    void initialize();

    // ---- hooks --------------------------------------------------------------------------------
    virtual void createPanelFields(QWidget *panel) = 0;
    // Copies the current row into the boxes; a null row clears them for a new record.
    virtual void LoadRecord(const db::DataSet *row) = 0;
    // The insert (adding) or the update of the row id, with the boxes' values; lets
    // db::DbError through.
    virtual void writeRecord(bool adding, qint64 id) = 0;
    virtual QLineEdit *codeBox() const = 0;
    virtual QLineEdit *nameBox() const = 0;
    // After the list is first opened and its layout loaded.
    virtual void listShown() {}

    // ---- services -----------------------------------------------------------------------------
    // Places a labelled box in the panel's next cell (two per row); a wide box takes a row.
    void addPanelField(const QString &label, QWidget *box, bool wide = false);

    TPanelListDescription d;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void openList();
    void reopen(const QString &field, const QVariant &value);
    void showCount();
    void rowChanged();
    bool validate(qint64 id);
    bool refuse(const QString &text, QWidget *box);
    bool takenByOther(const QString &field, const QString &value, qint64 id) const;
    // Inside the save's transaction: whether another record or any document holds the name the
    // record is being renamed to.
    bool renameTaken(const QString &name, qint64 id) const;
    // The in-use message while anything names the record; throws db::DbError.
    QString useOf(const QString &name) const;

    std::vector<QLabel *> panels_;
    listparts::FieldGrid panelFields_;
    bool browsing_ = true;
    bool shown_ = false;
    QStringList unchanged_; // the panel's boxes as New or Edit filled them
};
