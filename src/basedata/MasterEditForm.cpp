/*
 * Runs a modal editor that fills a set of boxes from a list's current row, or clears them for a
 * new record, and writes them back in one transaction. initialize() builds the frame around the
 * member's boxes; runEditor then sets the mode, loads the boxes and opens the dialog. save() fixes
 * Id, validates, writes and commits before it tells the list or the picker. The snapshot
 * unchanged_ is retaken after the loads in runEditor, navigate and save, and reject and navigate
 * compare the boxes with it before entries are given up.
 */
#include "basedata/MasterEditForm.h"

#include "basedata/ListWindowParts.h"
#include "basedata/MasterRecordList.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/MasterLists.h"
#include "core/SaveFailure.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kEditorSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

} // namespace

// Creates no controls: createFields is pure virtual here and the member's version cannot be
// reached until the member's own constructor runs, which is why initialize() is a separate step.
TMasterEditForm::TMasterEditForm(const QString &formName, QWidget *parent) : QDialog(parent) {
    setObjectName(formName);
}

TMasterEditForm::~TMasterEditForm() {
    qApp->removeEventFilter(this);
}

void TMasterEditForm::initialize() {
    mainLayout = new QVBoxLayout(this);
    Panel1 = named<QWidget>(this, "Panel1");
    createFields(Panel1);
    mainLayout->addWidget(Panel1, 1);

    auto *bottom = new QHBoxLayout;
    CheckBox1 = named<QCheckBox>(this, "CheckBox1");
    CheckBox1->setText(QStringLiteral("连续新增"));
    bottom->addWidget(CheckBox1);

    DBNavigator1 = named<QWidget>(this, "DBNavigator1");
    auto *nav = new QHBoxLayout(DBNavigator1);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(0);
    auto navButton = [this, nav](const char *name, const char *icon, const QString &tip) {
        auto *b = named<QToolButton>(DBNavigator1, QString::fromLatin1(name));
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        // A theme without this icon would leave an empty button, so the tip doubles as its text.
        if (b->icon().isNull())
            b->setText(tip);
        b->setToolTip(tip);
        // Taking no focus, the button leaves the cursor in the box being edited, and
        // focusNextChild on Enter passes it by.
        b->setFocusPolicy(Qt::NoFocus);
        nav->addWidget(b);
        return b;
    };
    nbFirst = navButton("nbFirst", "go-first", QStringLiteral("首项"));
    nbPrior = navButton("nbPrior", "go-previous", QStringLiteral("前项"));
    nbNext = navButton("nbNext", "go-next", QStringLiteral("后项"));
    nbLast = navButton("nbLast", "go-last", QStringLiteral("末项"));
    // The init-capture copies i as each connection is made, so the buttons keep 0, 1, 2 and 3, the
    // numbers navigate() switches on. Reordering this list changes what the buttons do.
    int i = 0;
    for (QToolButton *b : {nbFirst, nbPrior, nbNext, nbLast})
        connect(b, &QToolButton::clicked, this, [this, n = i++] { navigate(n); });
    bottom->addWidget(DBNavigator1);
    bottom->addStretch();

    Button1 = named<QPushButton>(this, "Button1");
    Button1->setText(QStringLiteral("确定"));
    // As an auto-default button it could be pressed by Enter in a box; here Enter moves the focus
    // on instead (eventFilter).
    Button1->setAutoDefault(false);
    Button2 = named<QPushButton>(this, "Button2");
    Button2->setText(QStringLiteral("取消"));
    Button2->setAutoDefault(false);
    bottom->addWidget(Button1);
    bottom->addWidget(Button2);
    mainLayout->addLayout(bottom);

    connect(Button1, &QPushButton::clicked, this, &TMasterEditForm::save);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    qApp->installEventFilter(this);
}

void TMasterEditForm::SetEditMode(int mode) {
    EditMode = mode;
    // Reads FromPicker, so the flag has to be set before the mode for 连续新增 to stay hidden.
    CheckBox1->setVisible(mode == 0 && !FromPicker);
    DBNavigator1->setVisible(mode == 1);
    const QString caption = modeCaption(mode);
    if (!caption.isEmpty())
        setWindowTitle(caption);
}

// Passing false just stores the flag; hidden controls come back with the next SetEditMode.
void TMasterEditForm::SetFromPicker(bool value) {
    FromPicker = value;
    if (!value)
        return;
    CheckBox1->hide();
    DBNavigator1->hide();
    LoadRecord(nullptr);
}

// The order matters: prepareMode may rely on the mode, and the snapshot comes last, when the boxes
// are loaded. Mode 1 without a list, or with a closed or empty one, opens with cleared boxes.
int TMasterEditForm::runEditor(int mode) {
    SetEditMode(mode);
    prepareMode();
    if (mode == 1 && list_ && list_->records().active() && !list_->records().isEmpty())
        LoadRecord(&list_->records());
    else
        LoadRecord(nullptr);
    // Without the right the dialog only shows the record.
    Button1->setEnabled(mayEdit());
    markUnchanged();
    return ui::services().execDialog(this);
}

// The boxes, then what the member edits besides.
QStringList TMasterEditForm::recordState() const {
    return listparts::boxesState(Panel1) + ownState();
}

void TMasterEditForm::markUnchanged() {
    unchanged_ = recordState();
}

// Compares contents rather than keystrokes: a text changed and typed back to what it was counts as
// unchanged.
bool TMasterEditForm::hasUnsavedChanges() const {
    return Button1->isEnabled() && recordState() != unchanged_;
}

bool TMasterEditForm::confirmDiscard() {
    return listparts::confirmDiscard(hasUnsavedChanges(), discardQuestion());
}

void TMasterEditForm::reject() {
    if (confirmDiscard())
        QDialog::reject();
}

// What a member fills in before the window first shows (a default depot) is no change of the
// operator's.
void TMasterEditForm::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Later shows must not retake the snapshot, or entries typed before the window was hidden
    // would pass for unchanged ones.
    if (!shownOnce_)
        markUnchanged();
    shownOnce_ = true;
}

void TMasterEditForm::navigate(int button) {
    // mayLeaveRecord stands last because it may ask the operator; with no row to move to, no
    // question appears.
    if (!list_ || !list_->records().active() || list_->records().isEmpty() || !mayLeaveRecord())
        return;
    // This is the list's own data set, so its current row moves along, and save() later takes Id
    // from that row.
    db::DataSet &rows = list_->records();
    switch (button) {
    case 0:
        rows.first();
        break;
    case 1:
        rows.prior();
        break;
    case 2:
        rows.next();
        break;
    default:
        rows.last();
        break;
    }
    LoadRecord(&rows);
    markUnchanged();
}

QString TMasterEditForm::recordCode() const {
    return codeBox()->text().trimmed();
}

bool TMasterEditForm::refuse(const QString &text, QWidget *box, int kind) {
    ui::ShowMess(masterlists::refusalText(text, box), ui::MessKind(kind));
    if (box)
        box->setFocus();
    return false;
}

void TMasterEditForm::loadColumns(const db::DataSet *row) {
    bindings::load(Panel1, Columns, row);
}

int TMasterEditForm::writeColumns(const QString &table, const db::Params &extra,
                                  const QString &condition) {
    // The member's extra values follow those of the boxes. Id 0 is passed for an insert, the
    // stored Id for an update.
    db::Params values = bindings::values(Panel1, Columns, EditMode == 0);
    values.insert(values.end(), extra.begin(), extra.end());
    return bindings::writeRecord(table, values, EditMode == 0 ? 0 : Id, dmData->ADOcnn(),
                                 condition);
}

std::vector<TColumnBinding> TMasterEditForm::customFieldColumns() {
    using Kind = TColumnBinding::Kind;
    std::vector<TColumnBinding> c;
    for (int i = 1; i <= 5; ++i)
        c.push_back({QStringLiteral("F_ZF%1").arg(i), QStringLiteral("edtZF%1").arg(i)});
    for (int i = 1; i <= 3; ++i)
        c.push_back(
            {QStringLiteral("F_SZ%1").arg(i), QStringLiteral("rceSZ%1").arg(i), Kind::Number});
    for (int i = 1; i <= 3; ++i)
        c.push_back({QStringLiteral("F_RQ%1").arg(i), QStringLiteral("dtpRQ%1").arg(i), Kind::Date,
                     false, QStringLiteral("cbRQ%1").arg(i)});
    return c;
}

// With Id 7 in change mode, a statement finding 7 gives false and one finding 9 gives true; in new
// mode both give true. A result of 0 means no record was found. Id must already be set, as save()
// does before validate().
bool TMasterEditForm::takenByOther(const QString &sql, const db::Params &params) const {
    const qint64 n = dmData->LookupInt(sql, params);
    return n > 0 && (EditMode == 0 || n != Id);
}

void TMasterEditForm::save() {
    // Set before validate(), since takenByOther and writeColumns compare with it or write by it.
    Id = (EditMode == 1 && !FromPicker && list_) ? list_->records().asInt("F_ID") : 0;
    if (!validate())
        return;
    try {
        // Declared inside the try, the transaction is gone before a handler runs, so it is not
        // held open while a message waits for the operator.
        db::Transaction tx(dmData->ADOcnn());
        writeRecord();
        tx.commit();
    } catch (const TSaveRefused &r) {
        refuse(r.text, r.box, r.kind);
        return;
    } catch (const db::DbError &e) {
        // Another workstation can store the same code after validate() has looked, so this case
        // gets the member's own text and the focus in the code box.
        if (e.isUniqueViolation())
            refuse(duplicateCodeText(), codeBox());
        else
            ui::ShowMess(saveFailureText(e), ui::mkError);
        return;
    } catch (const std::exception &) {
        ui::ShowMess(kEditorSaveFailed, ui::mkError);
        return;
    }
    if (const QString notice = savedNotice(); !notice.isEmpty())
        ui::ShowMess(notice, ui::mkInformation);

    // Reached after the commit only. recordCode() is read below rather than earlier because
    // writeRecord may have changed the code.
    dmData->NotifyMasterDataChanged();
    if (FromPicker)
        pickerSaved();
    else if (list_)
        list_->reopenAt(recordCode());

    if (FromPicker || EditMode == 1 || !CheckBox1->isChecked()) {
        accept();
        return;
    }
    // The snapshot is taken after readyForNext(), so anything that hook fills in is not counted as
    // the operator's change.
    LoadRecord(nullptr);
    SetEditMode(0);
    readyForNext();
    markUnchanged();
}

bool TMasterEditForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    // The filter sits on the application and sees keys for all its widgets. isAncestorOf stops at
    // window borders, so keys typed in a dialog opened from here pass through.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || (w != this && !isAncestorOf(w)))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    QPushButton *button = nullptr;
    if (key->key() == Qt::Key_S && (key->modifiers() & Qt::ControlModifier))
        button = Button1;
    else if (key->key() == Qt::Key_Escape)
        button = Button2;
    // The key is taken even when the button is disabled: Ctrl+S then does nothing and goes no
    // further.
    if (button && saveAndCancelKeys) {
        if (button->isEnabled())
            button->click();
        return true;
    }
    // The memo test goes by the class name, so QTextEdit and QPlainTextEdit match, and a derived
    // memo class must keep "textedit" in its name.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Enter acts as Tab except in a memo, where it breaks the line.
        if (QString::fromLatin1(w->metaObject()->className()).toLower().contains("textedit"))
            return false;
        focusNextChild();
        return true;
    }
    return false;
}
