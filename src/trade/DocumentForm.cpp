#include "trade/DocumentForm.h"

#include "basedata/DlgCltXz.h"
#include "basedata/FrmExcelImport.h"
#include "core/ActionRegistry.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/DocumentWindows.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Named.h"
#include "platform/ui/Services.h"
#include "trade/DocumentSaver.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <stdexcept>

namespace {

QString today() {
    return QDate::currentDate().toString("yyyy-MM-dd");
}

// The key that opens a box's picker, as it opens a combo box's list: F4 or Alt+Down.
bool opensPicker(const QKeyEvent *k) {
    return (k->key() == Qt::Key_F4 &&
            !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) ||
           (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier));
}

// A member leaves the words that repeat its document's title to the title.
TDocumentDescription completed(TDocumentDescription d) {
    if (d.printWord.isEmpty())
        d.printWord = d.title;
    if (d.deleteWord.isEmpty())
        d.deleteWord = d.title;
    return d;
}

void setRed(QLabel *label, bool red) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, red ? Qt::red : Qt::black);
    label->setPalette(p);
}

} // namespace

TDocumentForm::TDocumentForm(const TDocumentDescription &description, const QString &formName,
                             QWidget *parent)
    : QWidget(parent), d(completed(description)) {
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(d.caption);
    QryMain = named<db::DataSet>(this, "QryMain");
    QryDetail = named<db::DataSet>(this, "QryDetail");
    QryDetail->setBatchMode(true);
    QryDetail->setTableName(d.lineTable);
}

TDocumentForm::~TDocumentForm() {
    qApp->removeEventFilter(this);
}

void TDocumentForm::initialize() {
    buildWidgets();

    QryDetail->onFieldChange = [this](db::DataSet &lines, const QString &field) {
        linesDirty_ = true;
        // What a line takes of another document is noted as it is offered: by a picker, a
        // hand-off or the clerk naming the document.
        if (field.compare("F_CGDcode", Qt::CaseInsensitive) == 0 ||
            field.compare("F_JHcode", Qt::CaseInsensitive) == 0 ||
            field.compare("F_GoodCode", Qt::CaseInsensitive) == 0)
            remainders::note(d, lines, lines.recNo(), documentNumber(), offered_);
        if (d.quantityRule && d.quantityFields.contains(field, Qt::CaseInsensitive))
            d.quantityRule(lines);
        if (d.lineFormula && d.formulaFields.contains(field, Qt::CaseInsensitive))
            d.lineFormula(lines);
        if (d.costFields.contains(field, Qt::CaseInsensitive))
            fixLineCost(lines);
        // Where the cost is not the stock's, it is the line amount, also when the amount is
        // given rather than worked out (an imported line).
        else if (d.costFields.isEmpty() && d.lineFormula &&
                 field.compare("F_TotalPrice", Qt::CaseInsensitive) == 0)
            lines.setValue("F_CBprice", lines.asFloat("F_TotalPrice"));
    };
    QryDetail->onGetText = [](const db::DataSet &lines, int pos, int column) -> QString {
        const QString name = lines.field(column).name.toLower();
        if (name == "f_rq1" || name == "f_rq2" || name == "f_rq3") {
            const QString text = lines.valueAt(pos, column).toString();
            return text < DisplayDateFloor ? QStringLiteral("") : text;
        }
        return QString();
    };

    createMemberControls();
    trackHeaderChanges();

    // FormCreate
    dtpXzDate->setDate(QDate::currentDate());
    if (cbbDepot) {
        dmData->FillCombo(depotListSql(), cbbDepot);
        cbbDepot->setCurrentIndex(d.depotRemembered && cbbDepot->count() > 0 ? 0 : -1);
    }
    if (cbbClient) {
        dmData->FillCombo(d.clientComboSql, cbbClient);
        cbbClient->setCurrentIndex(-1);
    }
    if (cbbEmpName) {
        dmData->FillCombo("select f_name from t_employee where (F_flag=0)", cbbEmpName);
        cbbEmpName->setCurrentIndex(-1);
    }
    for (const auto &extra : d.extraColumns)
        if (extra.kind == TDocumentDescription::ExtraColumn::Kind::Combo)
            if (auto *combo = findChild<QComboBox *>(extra.control)) {
                dmData->FillCombo(extra.comboSql, combo);
                combo->setCurrentIndex(-1);
            }
    IsEditing = false;

    // FormShow
    // Only the built-in operator may reverse an audit.
    toolActions_[tbFcheck]->setVisible(session().isSuperUser());
    sbTM->setChecked(d.lineKind->takesGoods() && session().BarcodeInput);
    SetBrowseState(true);
    LoadDayList();
    loadGridLayout();
    if (!session().CanSeePrices) {
        for (QAction *a : {nPrint[0], nPrint[1], nSet[0], nSet[1]})
            a->setVisible(false);
    }
    checkDescribedFields();
    connect(dtpXzDate, &QDateEdit::dateChanged, this, [this] { LoadDayList(); });
    qApp->installEventFilter(this);
}

// The description names its fields as data, so a misspelt one would otherwise surface only when
// a clerk saves (a statement the file refuses) or never (a check that finds no box and passes).
// The column checks need the day list and the lines open, which a window without its file has
// not.
void TDocumentForm::checkDescribedFields() const {
    auto fail = [this](const QString &what) {
        throw std::logic_error(
            QStringLiteral("%1: %2").arg(objectName(), what).toUtf8().toStdString());
    };
    auto needBox = [&](THeaderField field) {
        if (!boxOf(field))
            fail(QStringLiteral("no box for header field %1").arg(int(field)));
    };
    for (const auto &r : d.required)
        needBox(r.field);
    for (const auto &r : d.distinct) {
        needBox(r.field);
        needBox(r.other);
    }
    if (!d.costFields.isEmpty())
        needBox(d.stockCheckDepot);
    if (QryMain->active()) {
        QStringList columns;
        for (const auto *bound : {&headerColumns_, &shownColumns_})
            for (const TColumnBinding &b : *bound)
                columns << b.column;
        if (!d.lineSumWhenZero.isEmpty())
            columns << d.lineSumWhenZero;
        for (const QString &column : columns)
            if (!QryMain->hasField(column))
                fail(QStringLiteral("no header column %1").arg(column));
    }
    if (QryDetail->active()) {
        QStringList fields = d.costFields;
        fields << d.lineKeyField();
        if (d.lineFormula)
            fields += d.formulaFields;
        if (d.quantityRule)
            fields += d.quantityFields;
        if (d.copyButton)
            fields += d.copiedLineFields;
        for (const QString &field : fields)
            if (!QryDetail->hasField(field))
                fail(QStringLiteral("no line field %1").arg(field));
    }
}

void TDocumentForm::focusHeaderField(THeaderField field) {
    if (QWidget *box = boxOf(field))
        box->setFocus();
}

void TDocumentForm::importLines() {
    if (!d.importKind) {
        actions::showNotAvailable();
        return;
    }
    ImportFromExcel(this, *d.importKind, this);
}


// The ellipsis of a line column: the goods picker on the goods columns, the member's line picker
// on its key column. False when the column has none.
bool TDocumentForm::lineButton(int column) {
    if (column < 0)
        return false;
    const QString field = DBGridEh1->column(column).fieldName.toLower();
    if (d.lineKind->takesGoods() && (field == "f_goodcode" || field == "f_goodname"))
        pickGoods();
    else if (d.addLinePicker && field == d.lineKeyField().toLower())
        d.addLinePicker(*this);
    else
        return false;
    return true;
}

QString TDocumentForm::gridFieldAtCurrentColumn() const {
    const int c = DBGridEh1->currentColumn();
    return c >= 0 ? DBGridEh1->column(c).fieldName : QString();
}

// ---- states ----------------------------------------------------------------------------------

void TDocumentForm::SetBrowseState(bool browse) {
    const Session &s = session();
    tbNew->setEnabled(browse && s.CanNew);
    tbEdit->setEnabled(browse && s.CanEdit);
    tbDel->setEnabled(browse && s.CanDelete);
    if (tbCopy)
        tbCopy->setEnabled(tbNew->isEnabled());
    for (QToolButton *b : {tbFirst, tbPrior, tbNext, tbLast})
        b->setEnabled(browse);
    tbCheck->setEnabled(browse && s.CanCheck);
    tbExit->setEnabled(browse);
    tbPrint->setEnabled(browse);
    tbSet->setEnabled(browse && s.CanSet);
    dtpXzDate->setEnabled(browse);
    tbFcheck->setEnabled(browse);
    GroupBox1->setEnabled(!browse);
    tbSave->setEnabled(!browse);
    tbCancel->setEnabled(!browse);
    for (QAction *a : actions_)
        if (a != actDisp && a != actSave && !isShownDocumentAction(a))
            a->setEnabled(!browse);
    if (!browse)
        enableShownDocumentActions(false, false);
    pZD->setEnabled(!browse);
    pTM->setVisible(!browse && sbTM->isChecked());
    if (browse)
        headerDirty_ = linesDirty_ = false;
    browseStateChanged(browse);
}

void TDocumentForm::runMemberAction(const TDocumentDescription::MemberAction &member) {
    if (!member.run && !member.opens) {
        actions::showNotAvailable(); // its window comes with later work
        return;
    }
    if (member.run && !member.run(*this))
        return;
    if (!member.opens || !ActionRight(member.opens) || (member.needsNewRight && !session().CanNew))
        return;
    IDocumentSurface *target = documents::showWindow(member.opens);
    if (!target) {
        actions::showNotAvailable();
        return;
    }
    if (target->startNewDocument() && member.handOff)
        member.handOff(*this, *target);
}

const TDocumentDescription::MemberAction *TDocumentForm::memberActionOf(const QAction *a) const {
    for (const auto &member : d.memberActions)
        if (member.name == a->objectName())
            return &member;
    return nullptr;
}

bool TDocumentForm::isShownDocumentAction(const QAction *a) const {
    const auto *member = memberActionOf(a);
    return member &&
           member->enabledWhen != TDocumentDescription::MemberAction::EnabledWhen::Editing;
}

// An audited document cannot be edited, so its hand-offs need no look at the edit state; those
// of any saved document wait until it is no longer being edited.
void TDocumentForm::enableShownDocumentActions(bool saved, bool audited) {
    using When = TDocumentDescription::MemberAction::EnabledWhen;
    for (QAction *a : actions_)
        if (const auto *member = memberActionOf(a); member && member->enabledWhen != When::Editing)
            a->setEnabled(member->enabledWhen == When::AuditedShown ? audited
                                                                    : saved && !inEditState());
}

bool TDocumentForm::inEditState() const {
    return tbSave->isEnabled();
}

bool TDocumentForm::hasUnsavedChanges() const {
    return inEditState() && (headerDirty_ || linesDirty_);
}

// ---- day list and showing ---------------------------------------------------------------------

QString TDocumentForm::dayListStatement() const {
    QString sql =
        QStringLiteral("Select * from %1 Where (F_Flag = %2) ").arg(d.headerTable).arg(d.flag);
    if (cbbDepot)
        sql += session().DepotFilter;
    return sql + " And F_date = :Day Order By F_Code";
}

void TDocumentForm::LoadDayList() {
    dmData->OpenQuery(dayListStatement(), *QryMain,
                      {{"Day", dtpXzDate->date().toString("yyyy-MM-dd")}});
    if (QryMain->isEmpty()) {
        edtCode->clear();
        ShowDocument(false);
        return;
    }
    if (!CodeToShow.trimmed().isEmpty()) {
        if (!QryMain->locate("F_Code", CodeToShow))
            QryMain->first();
    } else {
        QryMain->last();
    }
    ShowDocument(true);
}

void TDocumentForm::ShowDocument(bool fromRow) {
    showing_ = true;
    const bool hasRow = fromRow && QryMain->active() && !QryMain->isEmpty();
    if (hasRow) {
        edtCode->setText(QryMain->asString("F_Code"));
        CurrentCode = edtCode->text();
        bindings::load(Panel1, headerColumns_, QryMain);
        bindings::load(Panel1, shownColumns_, QryMain);
        edtMaker->setText(QryMain->asString("F_Maker"));
        const QString entry = QryMain->asString("F_Date");
        if (entry.isEmpty() || entry < DisplayDateFloor)
            edtDate->setText(d.todayForUnsetEntryDate ? today() : QString());
        else
            edtDate->setText(entry.left(10));
        const bool audited = QryMain->asBool("F_CheckFlag");
        Label22->setText(audited ? "已审核" : "未审核");
        setRed(Label22, audited);
        edtAuditer->setText(audited ? QryMain->asString("F_Auditer") : QString());
        if (edtAudDate)
            edtAudDate->setText(audited ? QryMain->asString("F_AudDate") : QString());
        enableShownDocumentActions(true, audited);
    } else {
        CurrentCode = edtCode->text().trimmed();
        // A new document keeps the depot chosen last; every other box starts empty.
        const QString depot = depotText();
        bindings::load(Panel1, headerColumns_, nullptr);
        bindings::load(Panel1, shownColumns_, nullptr);
        if (cbbDepot && d.depotRemembered)
            cbbDepot->setEditText(depot);
        for (const auto &extra : d.extraColumns)
            if (extra.newDocumentDays)
                if (auto *date = findChild<QDateEdit *>(extra.control))
                    date->setDate(QDate::currentDate().addDays(extra.newDocumentDays));
        edtAuditer->clear();
        if (edtAudDate)
            edtAudDate->clear();
        // Whoever saves the document is its maker.
        edtMaker->setText(session().CurOperName);
        edtDate->setText(today());
        Label22->setText("未审核");
        setRed(Label22, false);
        enableShownDocumentActions(false, false);
    }
    if (CurrentCode.trimmed().isEmpty())
        CurrentCode = d.placeholderCode;
    openLines(hasRow);
    if (ceTotalPrice)
        ceTotalPrice->setStoredValue(lineTotal());
    showing_ = false;
    documentShown(hasRow);
    headerDirty_ = linesDirty_ = false;
}

// A new document starts without lines, whatever another program left under its number. The
// lines come in the order they were entered: the save writes them in that order, so their ids
// follow it.
void TDocumentForm::openLines(bool stored) {
    QString condition = stored ? QString() : QStringLiteral(" and 0 = 1");
    if (stored && !d.linesCondition.isEmpty())
        condition = " and (" + d.linesCondition + ")";
    dmData->OpenQuery(QStringLiteral("select * from %1 where F_code = :Code%2 order by F_ID")
                          .arg(d.lineTable, condition),
                      *QryDetail, {{"Code", CurrentCode}});
}

// ---- toolbar ---------------------------------------------------------------------------------

bool TDocumentForm::drawNumber(QString &number) {
    try {
        number = TDocumentSaver::nextNumber(d);
        return true;
    } catch (const db::DbError &e) {
        // No number left for today (or no database): no document can be started.
        ui::ShowMess(e.message(), ui::mkError);
        return false;
    }
}

void TDocumentForm::tbNewClick() {
    QString number;
    if (!drawNumber(number))
        return;
    SetBrowseState(false);
    edtCode->setText(number);
    drawnNumber_ = number;
    offered_.clear();
    ShowDocument(false);
    edtCode->setReadOnly(d.numberReadOnly);
    dtpMakeDate->setFocus();
    makeGridEditable();
    QryDetail->append();
    linesDirty_ = false; // the empty line the template opens is no change of the operator's
    IsEditing = false;
}

// The shown document as a new one: its header boxes and goods lines under a fresh number,
// entered today. The copy is a document of its own, so it starts unaudited and made by the
// operator whatever the source was.
void TDocumentForm::tbCopyClick() {
    if (QryMain->isEmpty()) {
        ui::ShowMess(d.copyEmptyMessage, ui::mkError);
        return;
    }
    QString number;
    if (!drawNumber(number))
        return;
    SetBrowseState(false);
    ShowDocument(true);
    std::vector<db::Params> kept;
    for (int pos = 0; pos < QryDetail->recordCount(); ++pos) {
        if (QryDetail->valueAt(pos, "F_GoodName").toString().isEmpty())
            continue;
        db::Params values;
        for (const QString &field : d.copiedLineFields)
            if (QryDetail->hasField(field))
                values.emplace_back(field, QryDetail->valueAt(pos, field));
        kept.push_back(std::move(values));
    }
    edtCode->setText(number);
    drawnNumber_ = number;
    offered_.clear();
    edtCode->setReadOnly(d.numberReadOnly);
    IsEditing = false;
    CurrentCode = number;
    edtDate->setText(today());
    edtAuditer->clear();
    if (edtAudDate)
        edtAudDate->clear();
    edtMaker->setText(session().CurOperName);
    Label22->setText("未审核");
    setRed(Label22, false);
    enableShownDocumentActions(false, false);
    openLines(false);
    makeGridEditable();
    for (const db::Params &values : kept)
        appendLine(values);
    linesDirty_ = !kept.empty();
    dtpMakeDate->setFocus();
}

void TDocumentForm::tbEditClick() {
    if (QryMain->isEmpty()) {
        ui::ShowMess("此表为空，没有记录需要修改！", ui::mkError);
        return;
    }
    if (!shownStateHolds())
        return;
    if (QryMain->asBool("F_CheckFlag")) {
        ui::ShowMess("此单据已经审核，不能再修改！", ui::mkWarning);
        return;
    }
    SetBrowseState(false);
    ShowDocument(true);
    IsEditing = true;
    // What the saved lines take of other documents is what they were offered now.
    offered_.clear();
    for (int pos = 0; pos < QryDetail->recordCount(); ++pos)
        remainders::note(d, *QryDetail, pos, documentNumber(), offered_);
    // The saved header keeps its number: the box may not change under its lines.
    edtCode->setReadOnly(true);
    dtpMakeDate->setFocus();
    makeGridEditable();
}

void TDocumentForm::tbCancelClick() {
    offered_.clear();
    SetBrowseState(true);
    edtCode->clear();
    QryDetail->cancel();
    QryDetail->cancelUpdates();
    ShowDocument(true);
    lockGrid();
    IsEditing = false;
}

void TDocumentForm::tbFirstClick() {
    if (QryMain->isEmpty())
        return;
    QryMain->first();
    tbFirst->setEnabled(false);
    tbPrior->setEnabled(false);
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
    ShowDocument(true);
}

void TDocumentForm::tbPriorClick() {
    if (QryMain->isEmpty())
        return;
    if (QryMain->recNo() <= 0) {
        tbFirst->setEnabled(false);
        tbPrior->setEnabled(false);
    } else {
        QryMain->prior();
    }
    tbNext->setEnabled(true);
    tbLast->setEnabled(true);
    ShowDocument(true);
}

void TDocumentForm::tbNextClick() {
    if (QryMain->isEmpty())
        return;
    if (QryMain->recNo() >= QryMain->recordCount() - 1) {
        tbLast->setEnabled(false);
        tbNext->setEnabled(false);
    } else {
        QryMain->next();
    }
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
    ShowDocument(true);
}

void TDocumentForm::tbLastClick() {
    if (QryMain->isEmpty())
        return;
    QryMain->last();
    tbFirst->setEnabled(true);
    tbPrior->setEnabled(true);
    tbLast->setEnabled(false);
    tbNext->setEnabled(false);
    ShowDocument(true);
}

void TDocumentForm::sbTMClick() {
    pTM->setVisible(!tbFirst->isEnabled() && sbTM->isChecked());
    if (sbTM->isChecked())
        edtTM->setFocus();
}

void TDocumentForm::cbeClientButtonClick() {
    cbeClient->setText(PickPartnerName(this, d.partnerKind(), cbeClient->text()));
    headerDirty_ = true;
}

QString TDocumentForm::partnerListSql() const {
    return QStringLiteral("select F_Name from t_client where F_useFlag = 0 and F_operFlag = %1")
        .arg(d.partnerKind());
}

bool TDocumentForm::noPartners() const {
    return dmData->LookupInt("select count(*) from (" + partnerListSql() + ")") == 0;
}

void TDocumentForm::resolvePartnerBox() {
    if (!cbeClient || !inEditState() || resolvingPartner_)
        return;
    resolvingPartner_ = true;
    const QString typed = cbeClient->text();
    const QString name = ResolvePartnerName(this, d.partnerKind(), typed);
    if (cbeClient && name != typed) {
        cbeClient->setText(name);
        headerDirty_ = true;
    }
    resolvingPartner_ = false;
}

// ---- keys ------------------------------------------------------------------------------------

void TDocumentForm::clickIfEnabled(QToolButton *button) {
    if (button->isEnabled() && button->isVisible())
        button->click();
}

bool TDocumentForm::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut && cbeClient && watched == cbeClient) {
        // Left for another control of the window (not for a picker or message window): the
        // typed code or name is looked up once the focus has moved.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, &TDocumentForm::resolvePartnerBox,
                                      Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    // Keys of this form's own controls only: a picker or message box it owns is a window of its
    // own (isAncestorOf stops at windows) and keeps its keys.
    if (!w || (w != this && !isAncestorOf(w)) || !isVisible())
        return false;
    auto *k = static_cast<QKeyEvent *>(event);
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    if (opensPicker(k) && inEditState()) {
        // The partner box and the line columns with an ellipsis open their pickers by key.
        if (w == cbeClient) {
            cbeClientButtonClick();
            return true;
        }
        if ((w == DBGridEh1 || DBGridEh1->isAncestorOf(w)) && !DBGridEh1->isReadOnly())
            return lineButton(DBGridEh1->currentColumn());
        return false;
    }
    if (ctrl && k->key() == Qt::Key_A) {
        clickIfEnabled(tbNew);
        return true;
    }
    if (ctrl && k->key() == Qt::Key_E) {
        clickIfEnabled(tbEdit);
        return true;
    }
    if (ctrl && k->key() == Qt::Key_S) {
        clickIfEnabled(tbSave);
        return true;
    }
    switch (k->key()) {
    case Qt::Key_Escape:
        if (tbCancel->isEnabled()) {
            if (confirmDiscard())
                tbCancel->click();
        } else {
            tbExit->click();
        }
        return true;
    case Qt::Key_Delete:
        if (tbDel->isEnabled()) {
            tbDel->click();
            return true;
        }
        return false;
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_F12:
        for (QAction *a : actions_)
            if (a->shortcut() == QKeySequence(k->key())) {
                if (a->isEnabled())
                    a->trigger();
                return true;
            }
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (w == edtTM) {
            edtTMEnter();
            return true;
        }
        if (w == DBGridEh1 || DBGridEh1->isAncestorOf(w))
            return false; // the grid's key hook walks the line once the cell is written
        // A memo breaks its line on Shift+Enter only: Enter moves on as everywhere else.
        if (qobject_cast<QPlainTextEdit *>(w) && (k->modifiers() & Qt::ShiftModifier))
            return false;
        focusNextChild();
        return true;
    default:
        return false;
    }
}

// ---- surface ---------------------------------------------------------------------------------

db::DataSet &TDocumentForm::detailLines() {
    return *QryDetail;
}

void TDocumentForm::moveToEntryLine() {
    db::DataSet &lines = *QryDetail;
    auto blank = [&](int pos) { return d.lineKind->isBlank(lines, pos); };
    int pos = lines.recNo();
    if (pos < 0 || !blank(pos)) {
        // The empty lines that end the document: the first of them takes the entry.
        pos = lines.recordCount();
        while (pos > 0 && blank(pos - 1))
            --pos;
    }
    if (pos >= lines.recordCount()) {
        lines.append();
        return;
    }
    lines.moveTo(pos);
    lines.edit();
}

void TDocumentForm::appendLine(const db::Params &values) {
    moveToEntryLine();
    bool codeGiven = false;
    for (const auto &[name, value] : values) {
        if (name.compare("F_Code", Qt::CaseInsensitive) == 0)
            codeGiven = true;
        QryDetail->setValue(name, value);
    }
    if (!codeGiven)
        QryDetail->setValue("F_Code", CurrentCode);
    QryDetail->post();
}

double TDocumentForm::lineTotal() const {
    db::Currency total;
    for (int pos = 0; pos < QryDetail->recordCount(); ++pos)
        total += db::Currency::fromDouble(QryDetail->valueAt(pos, "F_TotalPrice").toDouble());
    return total.toDouble();
}

QString TDocumentForm::documentNumber() const {
    return edtCode->text().trimmed();
}

QString TDocumentForm::depotText() const {
    return cbbDepot ? cbbDepot->currentText() : QString();
}

QString TDocumentForm::partnerName() const {
    return headerValue(THeaderField::Partner).toString().trimmed();
}

QWidget *TDocumentForm::boxOf(THeaderField field) const {
    for (const auto &[f, box] : fieldBoxes_)
        if (f == field)
            return findChild<QWidget *>(box);
    return nullptr;
}

bool TDocumentForm::setHeaderValue(THeaderField field, const QVariant &value) {
    if (!bindings::setBoxValue(boxOf(field), value))
        return false;
    headerDirty_ = true;
    return true;
}

QVariant TDocumentForm::headerValue(THeaderField field) const {
    return bindings::boxValue(boxOf(field));
}

QString TDocumentForm::boxText(const QString &box) const {
    return bindings::boxValue(findChild<QWidget *>(box)).toString();
}

bool TDocumentForm::startNewDocument() {
    // Another window starting a document here must not silently throw away what the operator
    // has typed into this one.
    if (hasUnsavedChanges() &&
        ui::ShowMess("当前单据尚未保存，放弃修改并新建单据吗？", ui::mkQuestion) != 1)
        return false;
    if (inEditState()) {
        QryDetail->cancel();
        QryDetail->cancelUpdates();
    }
    tbNewClick();
    return inEditState();
}

bool TDocumentForm::confirmDiscard() {
    return !hasUnsavedChanges() ||
           ui::ShowMess("当前单据尚未保存，放弃修改吗？", ui::mkQuestion) == 1;
}

// Every way of closing the window (title bar, 全部关闭, the program's exit, 退出) comes here.
void TDocumentForm::closeEvent(QCloseEvent *event) {
    if (!confirmDiscard()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

bool TDocumentForm::openAtDocument(const QString &code, const QDate &day) {
    if (inEditState()) {
        if (!confirmDiscard())
            return false;
        tbCancelClick();
    }
    CodeToShow = code;
    if (dtpXzDate->date() == day)
        LoadDayList(); // the change signal does not fire for the same day
    else
        dtpXzDate->setDate(day);
    return true;
}
