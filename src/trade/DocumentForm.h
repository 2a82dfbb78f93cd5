#pragma once

#include "core/DocumentSurface.h"
#include "trade/DocumentDescription.h"
#include "trade/DocumentService.h"
#include "trade/Remainders.h"

#include <QWidget>

#include <map>

class TSaveAnswers;
class QAction;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class TNumberBox;

namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// The document-entry template: one window class per document kind lists the documents entered on
// one day, shows one of them (header above, lines below) and creates, edits, saves, deletes,
// audits and prints them. A member passes its description to the constructor, may override the
// hooks, and calls initialize() once at the end of its own constructor.
class TDocumentForm : public QWidget, public IDocumentSurface {
    Q_OBJECT
public:
    TDocumentForm(const TDocumentDescription &description, const QString &formName,
                  QWidget *parent = nullptr);
    ~TDocumentForm() override;

    const TDocumentDescription &description() const { return d; }

    // ---- IDocumentSurface ----------------------------------------------------------------------
    QWidget *surfaceWidget() override { return this; }
    db::DataSet &detailLines() override;
    void moveToEntryLine() override;
    void appendLine(const db::Params &values) override;
    QString currentCode() const override { return CurrentCode; }
    QString documentNumber() const override;
    QString depotText() const override;
    QString partnerName() const override;
    bool inEditState() const override;
    bool setHeaderValue(THeaderField field, const QVariant &value) override;
    QVariant headerValue(THeaderField field) const override;
    bool startNewDocument() override;
    bool openAtDocument(const QString &code, const QDate &day) override;

    // The header row of the document shown (the day list at its current row).
    const db::DataSet &shownDocument() const { return *QryMain; }

    // The sum of the line amounts on screen (the amount column's footer).
    double lineTotal() const;

    // The box of a header field takes the focus (a picker that needs the field filled first).
    void focusHeaderField(THeaderField field);

    // True between 修改 and the end of that document's save or cancel.
    bool isEditing() const { return IsEditing; }
    // Unsaved line or header changes in the edit state.
    bool hasUnsavedChanges() const;

protected:
    // Builds the window and loads the day; members call it once at the end of their constructor.
    // A description that names a header field the window has no box for, or a column its
    // tables lack, is a fault of the member: it throws std::logic_error naming the field.
    void initialize();

    // ---- hooks --------------------------------------------------------------------------------
    // The member's own actions, buttons and controls, after the template's are built.
    virtual void createMemberControls() {}
    // The browse or edit state was set: members enable their own buttons.
    virtual void browseStateChanged(bool /*browse*/) {}
    // A document has been shown (fromRow) or cleared for a new one.
    virtual void documentShown(bool /*fromRow*/) {}
    // A report variable's value while this form prints; an invalid value leaves it unanswered.
    virtual QVariant reportValue(const QString &name);
    // The header columns the save writes besides F_Code, F_Flag, F_OperFlag, F_Amount and
    // F_TotalPrice: the bound boxes, the maker, the auditor and the entry day.
    virtual void collectHeaderValues(db::Params &values);
    // The day list QryMain: the member's documents entered on :Day, in number order.
    virtual QString dayListStatement() const;
    // The member's checks and statements of a save, inside its write transaction after the
    // template's own (the lines are not yet stamped when the checks run; the header is written
    // when the statements run). A check that refuses or asks throws TSaveStop (through answers
    // for a question); the save says it once the transaction has ended.
    virtual void saveChecks(const QString & /*code*/, const TSaveAnswers & /*answers*/) {}
    virtual void saveStatements(const QString & /*code*/, bool /*editing*/) {}
    // The goods picker in line mode for the member's pick mode (the grid's ellipsis, 货品资料).
    virtual void pickGoods();
    // The Excel import of the member (Excel导入); until a member has one it says so.
    virtual void importLines();

    // ---- services for members -----------------------------------------------------------------
    // A header box of the template's layout (label, control), placed in the next free cell.
    void addHeaderField(const QString &label, QWidget *control, int span = 1);
    // A tool-bar button of the member, placed before another one (null: at the end).
    QToolButton *addToolButton(const QString &name, const QString &caption, const QString &icon,
                               QToolButton *before = nullptr);
    // A line button beside the grid bound to an action, under the action's caption or another.
    QPushButton *addLineButton(const QString &name, QAction *action, const QString &caption = {});
    // An action of ActionList1 with its caption and shortcut key.
    QAction *addAction(const QString &name, const QString &caption, int key = 0);
    QAction *actionNamed(const QString &name) const;
    // Binds a box the member placed under Panel1 to a column of the day list: showing a document
    // fills it, a new document clears it, and a written box also goes into the header statement
    // of the save. field: the header field other windows know it by.
    void bindHeaderBox(const QString &column, QWidget *box, TColumnBinding::Kind kind, bool trimmed,
                       std::optional<THeaderField> field, bool written = true);
    // A box other windows know by a header field, without a column (it is neither stored nor
    // shown from the day list).
    void bindHeaderField(THeaderField field, QWidget *box);
    // True while ShowDocument fills the boxes: a box's change rule that should follow the
    // operator's entries only can tell them from a document being shown.
    bool isShowingDocument() const { return showing_; }
    // ---- the template's operations --------------------------------------------------------------
    void SetBrowseState(bool browse);
    void LoadDayList();
    void ShowDocument(bool fromRow);
    void tbNewClick();
    void tbEditClick();
    void tbDelClick();
    void tbSaveClick();
    void tbCancelClick();
    void tbFirstClick();
    void tbPriorClick();
    void tbNextClick();
    void tbLastClick();
    void tbCheckClick();
    void tbFcheckClick();
    void tbCopyClick();
    // Prints (or designs) the member's template variant: 0 normal, 1 A4, 2 without prices.
    virtual void printTemplate(int variant, bool design);
    void actAddExecute();
    void actDelExecute();
    void actDispExecute();
    void actSaveExecute();
    void sbTMClick();
    void cbeClientButtonClick();
    // A code or name typed into the partner box becomes the partner's name (ResolvePartnerName).
    void resolvePartnerBox();
    // The active partners of the member's kind, and whether there is none.
    QString partnerListSql() const;
    bool noPartners() const;
    // The ellipsis of a line column, also by key; false when the column has none.
    bool lineButton(int column);
    // Enter in the line grid: the goods-code walk of the template.
    virtual void gridEnter();
    void edtTMEnter();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // True when nothing unsaved is on screen or the operator agrees to give it up.
    bool confirmDiscard();

    // ---- controls (objectName = designer name) ------------------------------------------------
    QToolBar *ToolBar1 = nullptr;
    QToolButton *tbNew = nullptr, *tbEdit = nullptr, *tbDel = nullptr, *tbFirst = nullptr,
                *tbPrior = nullptr, *tbNext = nullptr, *tbLast = nullptr, *tbSave = nullptr,
                *tbCancel = nullptr, *tbCheck = nullptr, *tbFcheck = nullptr, *tbPrint = nullptr,
                *tbSet = nullptr, *tbExit = nullptr;
    QToolButton *tbCopy = nullptr; // members with a copy button only
    QMenu *PopupMenu1 = nullptr, *PopupMenu2 = nullptr, *PopupMenu3 = nullptr;
    QAction *nPrint[3] = {}, *nSet[3] = {};
    QFrame *Panel1 = nullptr;
    QLabel *Label20 = nullptr, *Label21 = nullptr, *Label22 = nullptr;
    QDateEdit *dtpXzDate = nullptr;
    QHBoxLayout *daySelectorRow = nullptr; // the row of dtpXzDate, Label20 and Label22
    QGroupBox *GroupBox1 = nullptr;
    QGridLayout *headerLayout = nullptr;
    QLineEdit *edtCode = nullptr;
    QDateEdit *dtpMakeDate = nullptr;
    QComboBox *cbbDepot = nullptr;
    QLineEdit *cbeClient = nullptr; // the partner box, or
    QComboBox *cbbClient = nullptr; // the plain list that holds F_Client
    QComboBox *cbbEmpName = nullptr;
    QLineEdit *edtOldCode = nullptr;
    QPlainTextEdit *Mem = nullptr;
    QWidget *lineButtons = nullptr;
    grid::DataGrid *DBGridEh1 = nullptr;
    QFrame *pTM = nullptr;
    QLineEdit *edtTM = nullptr;
    QDoubleSpinBox *barcodeQuantity = nullptr; // named by the description (rceAmount)
    QFrame *pZD = nullptr;
    QLineEdit *edtMaker = nullptr, *edtAuditer = nullptr, *edtDate = nullptr;
    QLineEdit *edtAudDate = nullptr; // members with an audit-date box only
    TNumberBox *ceTotalPrice = nullptr; // members with a line-total box only
    QToolButton *sbTM = nullptr, *sbExcel = nullptr;
    QAction *actAdd = nullptr, *actDel = nullptr, *actDisp = nullptr, *actSave = nullptr;
    QAction *N5 = nullptr;
    db::DataSet *QryMain = nullptr;
    db::DataSet *QryDetail = nullptr;

    QString CurrentCode;
    QString CodeToShow;
    bool IsEditing = false;

private:
    // The template's widgets, its line buttons and member actions, in their layout.
    void buildWidgets();
    void checkDescribedFields() const;
    void buildToolBar();
    void buildPanel();
    void buildFooter();
    void buildGrid();
    void trackHeaderChanges();
    void openLines(bool stored);
    // Today's next number of the kind for a new document; false (and said) when none is left.
    bool drawNumber(QString &number);
    void loadGridLayout();
    void makeGridEditable();
    void lockGrid();
    bool lineGoodsFromRow(db::DataSet &goods, const QString &code);
    TLineHost lineHost();
    // The box the member binds a header field to; null when none.
    QWidget *boxOf(THeaderField field) const;
    // A box's value as text (text boxes, combos, memos; numbers and dates as written).
    QString boxText(const QString &box) const;
    const TDocumentDescription::MemberAction *memberActionOf(const QAction *a) const;
    // The hand-offs of the document shown (enabled by what is shown, not by the edit state).
    bool isShownDocumentAction(const QAction *a) const;
    void runMemberAction(const TDocumentDescription::MemberAction &member);
    void enableShownDocumentActions(bool saved, bool audited);
    void fixLineCost(db::DataSet &lines);
    void clickIfEnabled(QToolButton *button);
    void refreshAfterAudit(const QString &number, const TDocumentService &service,
                           TDocumentService::Result result);
    // Re-reads the shown document's audit state; when another workstation audited, un-audited or
    // deleted it, says so, reloads the day list and returns false.
    bool shownStateHolds();
    // The document changed under this window: edits are dropped and the day list reloaded.
    void documentChangedElsewhere(const QString &number);
    void reloadAt(const QString &number);
    QString gridFieldAtCurrentColumn() const;

    const TDocumentDescription d;
    std::vector<QAction *> actions_;
    std::map<QToolButton *, QAction *> toolActions_; // the tool bar's action of each button
    // The header group's boxes and their columns, declared once: showing a document, the save's
    // values and the typed surface all follow them.
    std::vector<TColumnBinding> headerColumns_;
    std::vector<TColumnBinding> shownColumns_; // shown only, not written to the header
    std::vector<std::pair<THeaderField, QString>> fieldBoxes_;
    bool headerDirty_ = false;
    // The number 新增 or 复制 drew for the document being entered: any other was typed.
    QString drawnNumber_;
    // What the lines being entered were offered of other documents' remainders.
    remainders::TOffered offered_;
    // A line field was set or a line deleted since the document was shown.
    bool linesDirty_ = false;
    int headerRow_ = 0, headerColumn_ = 0;
    bool showing_ = false;
    bool resolvingPartner_ = false;
};
