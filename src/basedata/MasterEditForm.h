#pragma once

#include "core/ColumnBinding.h"
#include "platform/db/Connection.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace db {
class DataSet;
}

class IMasterRecordList;

// Thrown by a member's writeRecord when a check made inside the save's transaction refuses (what
// the checks before it saw has changed meanwhile): the save rolls back and shows the text as a
// failed validation does, with the focus in the box.
struct TSaveRefused {
    QString text;
    QWidget *box = nullptr;
    int kind = 0; // the message kind (ui::MessKind): information, unless the refusal warns
};

// The modal record editor of a master-data list: the member's boxes above, then 连续新增
// (CheckBox1), the navigator over the list's rows (DBNavigator1), 确定 (Button1) and 取消
// (Button2). EditMode 0 creates a record, 1 changes the list's current record; FromPicker marks
// an editor opened by a picker's 新增 button (no 连续新增, no navigator, the picker's list is
// re-opened after the save).
//
// The save runs the member's validations in order (the first failure shows its message, focuses
// its box and ends the save), writes the record in one transaction, re-finds it in the list and
// closes, or clears the boxes for the next record when 连续新增 is ticked. A database failure
// rolls back and keeps the dialog open with the operator's entries; a duplicate code that slips
// past the check (two workstations at once) is refused by the table's unique index with the
// member's duplicate-code message.
//
// A member creates its boxes in createFields(), where it also declares the table columns they edit
// (Columns), and calls initialize() at the end of its constructor: loading a record, the insert
// and the update follow from that one declaration. Required hooks: createFields, LoadRecord,
// validate, writeRecord, codeBox, duplicateCodeText, mayEdit. Optional: modeCaption, prepareMode,
// pickerSaved, readyForNext. The caller sets the list with setList() (not needed with FromPicker)
// and calls runEditor(mode) from its entry (EditGoods, EditPartner, …).
class TMasterEditForm : public QDialog {
    Q_OBJECT
public:
    explicit TMasterEditForm(const QString &formName, QWidget *parent = nullptr);
    ~TMasterEditForm() override;

    void setList(IMasterRecordList *list) { list_ = list; }
    IMasterRecordList *list() const { return list_; }

    // 0 new, 1 change.
    int EditMode = 0;
    bool FromPicker = false;

    // Shows the mode's controls and caption.
    void SetEditMode(int mode);
    // Sets FromPicker; when set, hides 连续新增 and the navigator and clears the boxes.
    void SetFromPicker(bool value);
    // The entry: prepares the dialog for the mode and runs it modally; the dialog's result.
    int runEditor(int mode);

    // Button1Click: validate, write, re-find, close or continue.
    void save();

    // The boxes or the member's own rows differ from the record as last loaded or saved; never
    // while 确定 is disabled (nothing could be saved).
    bool hasUnsavedChanges() const;
    // 取消, Esc and closing the window: a changed record is given up only after asking.
    void reject() override;

    QVBoxLayout *mainLayout;
    QWidget *Panel1; // the member's boxes
    QCheckBox *CheckBox1;
    QWidget *DBNavigator1;
    QToolButton *nbFirst, *nbPrior, *nbNext, *nbLast;
    QPushButton *Button1, *Button2;

protected:
    void initialize();

    // ---- hooks --------------------------------------------------------------------------------
    // Creates the member's boxes on body (a layout of its own).
    virtual void createFields(QWidget *body) = 0;
    // Copies the edited columns of row into the boxes; a null row clears them for a new record.
    virtual void LoadRecord(const db::DataSet *row) = 0;
    // The member's checks in their order; a failure returns refuse(text, box).
    virtual bool validate() = 0;
    // The insert (EditMode 0) or the update of the row Id (EditMode 1) and any follow-up
    // statements; runs inside the save's transaction and lets db::DbError and TSaveRefused
    // through.
    virtual void writeRecord() = 0;
    // The box of the code the saved record is found by in the list; its text is asked after
    // writeRecord, which may have given the record another code.
    virtual QLineEdit *codeBox() const = 0;
    virtual QString duplicateCodeText() const = 0;
    // The right that enables 确定.
    virtual bool mayEdit() const = 0;
    // The caption of a mode; an empty text leaves the caption as it is.
    virtual QString modeCaption(int /*mode*/) const { return QString(); }
    // The member's entry specifics after SetEditMode and before the boxes are loaded.
    virtual void prepareMode() {}
    // After a save with FromPicker: re-open the picker's list.
    virtual void pickerSaved() {}
    // What the clerk is told once a save has committed (a typed number another record had,
    // replaced by a free one); empty: nothing.
    virtual QString savedNotice() const { return QString(); }
    // After a save with 连续新增: the boxes are cleared; focus the first one.
    virtual void readyForNext() {}
    // The navigator is about to move to another record; false keeps the current one (an editor
    // holding changes that the operator does not give up).
    virtual bool mayLeaveRecord() { return confirmDiscard(); }
    // What the member edits besides the boxes of Panel1 (rows of a grid), as texts that differ
    // when it changed.
    virtual QStringList ownState() const { return {}; }
    // The member's own question before unsaved changes are given up; empty: the common one.
    virtual QString discardQuestion() const { return QString(); }

    // ---- services -----------------------------------------------------------------------------
    // The record's columns and the boxes of Panel1 that edit them.
    std::vector<TColumnBinding> Columns;
    // The boxes take the record's columns; without a record they are cleared, but for the kept.
    void loadColumns(const db::DataSet *row);
    // The record as the boxes hold it, with extra (values no box holds), inserted (EditMode 0) or
    // written over the record Id when it meets condition too; the rows written. Runs inside the
    // save's transaction and lets db::DbError through.
    int writeColumns(const QString &table, const db::Params &extra,
                     const QString &condition = QString());
    // The eleven custom fields a goods and a bill of materials carry, in their boxes edtZF1..5,
    // rceSZ1..3 and dtpRQ1..3 (each date set while cbRQ1..3 is ticked).
    static std::vector<TColumnBinding> customFieldColumns();
    // Shows text (information, or the message kind given), focuses box and returns false: a
    // failed validation.
    bool refuse(const QString &text, QWidget *box, int kind = 0);
    // The code in codeBox, trimmed.
    QString recordCode() const;
    // Whether a statement's F_ID names another record than the one being saved: any record in
    // new mode, one other than Id in change mode.
    bool takenByOther(const QString &sql, const db::Params &params) const;
    // The record as shown is the unchanged one: after loading, saving, or the window's showing.
    void markUnchanged();
    // True when nothing unsaved is shown or the operator agrees to give it up.
    bool confirmDiscard();
    // F_ID of the record being changed (0 in new mode).
    qint64 Id = 0;
    // Ctrl+S clicks 确定 and Esc 取消; a member that handles Enter only turns this off.
    bool saveAndCancelKeys = true;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void navigate(int button);
    QStringList recordState() const;

    IMasterRecordList *list_ = nullptr;
    QStringList unchanged_;
    bool shownOnce_ = false;
};
