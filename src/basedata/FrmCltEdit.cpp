/*
 * Edits one t_client row for the partner kind its caller has set. createFields builds the boxes
 * and lists which table column belongs to which box, and the inherited load and write calls do the
 * transfer. validate refuses empty or duplicate codes and names; writeRecord tests the name once
 * more and, after a rename, updates the documents that hold the partner by name. PartnerKind has
 * to be set before the editor runs, because captions, checks and the insert read it;
 * EditPartnerRecord keeps that order.
 */
#include "basedata/FrmCltEdit.h"

#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "basedata/PartnerKinds.h"
#include "basedata/UniqueName.h"
#include "core/DataModule.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

QPointer<TfrmCltEdit> frmCltEdit;

TfrmCltEdit::TfrmCltEdit(QWidget *parent) : TMasterEditForm("frmCltEdit", parent) {
    initialize();
}

void TfrmCltEdit::createFields(QWidget *body) {
    listparts::FieldGrid fields{new QGridLayout(body), body};
    edtcode = named<QLineEdit>(body, "edtcode");
    edtName = named<QLineEdit>(body, "edtName");
    cbbType = named<QComboBox>(body, "cbbType");
    cbbType->setEditable(true);
    cbbEmpName = named<QComboBox>(body, "cbbEmpName");
    cbbEmpName->setEditable(true);
    edtLinkman = named<QLineEdit>(body, "edtLinkman");
    edtphone = named<QLineEdit>(body, "edtphone");
    edtAddress = named<QLineEdit>(body, "edtAddress");
    edtPostcode = named<QLineEdit>(body, "edtPostcode");
    edtFax = named<QLineEdit>(body, "edtFax");
    edthandphone = named<QLineEdit>(body, "edthandphone");
    ceBegPrice = listparts::moneyBox(body, "ceBegPrice");
    ceKPprice = listparts::moneyBox(body, "ceKPprice");
    edtbank = named<QLineEdit>(body, "edtbank");
    edtAccount = named<QLineEdit>(body, "edtAccount");
    edtRateCode = named<QLineEdit>(body, "edtRateCode");
    edthomePage = named<QLineEdit>(body, "edthomePage");
    edtEmail = named<QLineEdit>(body, "edtEmail");
    edtEnrol = named<QLineEdit>(body, "edtEnrol");
    Mem = named<QPlainTextEdit>(body, "Mem");
    Mem->setMaximumHeight(60);
    cbUseFlag = named<QCheckBox>(body, "cbUseFlag");
    cbUseFlag->setText(QStringLiteral("停用"));

    fields.add(QStringLiteral("编    号："), edtcode);
    fields.add(QStringLiteral("名    称："), edtName);
    fields.add(QStringLiteral("类    型："), cbbType);
    fields.add(QStringLiteral("业 务 员："), cbbEmpName);
    fields.add(QStringLiteral("联 系 人："), edtLinkman);
    fields.add(QStringLiteral("固定电话："), edtphone);
    fields.add(QStringLiteral("手    机："), edthandphone);
    fields.add(QStringLiteral("传    真："), edtFax);
    fields.add(QStringLiteral("邮    编："), edtPostcode);
    fields.add(QStringLiteral("公司法人："), edtEnrol);
    fields.add(QStringLiteral("地    址："), edtAddress, true);
    fields.add(QStringLiteral("期初欠款："), ceBegPrice);
    fields.add(QStringLiteral("期初欠票："), ceKPprice);
    fields.add(QStringLiteral("开户银行："), edtbank);
    fields.add(QStringLiteral("银行帐号："), edtAccount);
    fields.add(QStringLiteral("纳 税 号："), edtRateCode);
    fields.add(QStringLiteral("电子邮箱："), edtEmail);
    fields.add(QStringLiteral("公司主页："), edthomePage, true);
    fields.add(QStringLiteral("备    注："), Mem, true);
    // The check box bypasses fields.add because it has its own text and needs no label. Its row is
    // half the cell counter plus one: a counter of 20 gives row 11.
    fields.grid->addWidget(cbUseFlag, fields.cell / 2 + 1, 1);
    resize(620, 460);

    using Kind = TColumnBinding::Kind;
    // The helper sets the fourth member to true. Entries that give just a column and a box, such
    // as F_LinkMan, keep that member's default, so the two spellings are not interchangeable.
    auto text = [](const char *column, const char *box) {
        return TColumnBinding{column, box, Kind::Text, true};
    };
    // The second string of an entry repeats the name its box was created with above; rename both
    // together or the column loses its box.
    Columns = {
        {"F_Code", "edtcode", Kind::Text, true, {}, false, true},
        text("F_Name", "edtName"),
        // Type and salesman stay for a new partner: the next one often shares them.
        {"F_Type", "cbbType", Kind::Combo, true, {}, true},
        {"F_LinkMan", "edtLinkman"},
        text("F_Phone", "edtphone"),
        text("F_Address", "edtAddress"),
        text("F_Postcode", "edtPostcode"),
        text("F_fax", "edtFax"),
        text("F_handPhone", "edthandphone"),
        {"F_BegPrice", "ceBegPrice", Kind::Number},
        {"F_Mem", "Mem", Kind::Memo},
        {"F_useFlag", "cbUseFlag"},
        text("F_bank", "edtbank"),
        text("F_account", "edtAccount"),
        text("F_ratecode", "edtRateCode"),
        text("F_homepage", "edthomePage"),
        text("F_Email", "edtEmail"),
        text("F_Enrol", "edtEnrol"),
        {"F_empName", "cbbEmpName", Kind::Combo, true, {}, true},
        {"F_KPprice", "ceKPprice", Kind::Number},
    };
}

int TfrmCltEdit::EditPartner(int mode) {
    return runEditor(mode);
}

void TfrmCltEdit::SetPartnerFromPicker(bool value) {
    SetFromPicker(value);
}

// An unknown kind yields an empty word, so messages built from it still read, only without the
// partner word.
QString TfrmCltEdit::kindWord() const {
    const TPartnerKindValues *k = partnerKindValues(PartnerKind);
    return k ? k->kindWord : QString();
}

// Mode 0 gives the caption for a new partner and any other mode the one for a change.
QString TfrmCltEdit::modeCaption(int mode) const {
    const TPartnerKindValues *k = partnerKindValues(PartnerKind);
    if (!k)
        return QString();
    return mode == 0 ? k->editNewCaption : k->editChangeCaption;
}

void TfrmCltEdit::prepareMode() {
    // A saved partner keeps its code: shown locked and passed over by Tab.
    const bool change = EditMode == 1;
    // These properties are set for both cases, so a code box locked for a change opens again once
    // the editor turns to a new partner.
    edtcode->setReadOnly(change);
    listparts::colourCodeBox(edtcode, change);
    edtcode->setFocusPolicy(change ? Qt::NoFocus : Qt::StrongFocus);
}

void TfrmCltEdit::LoadRecord(const db::DataSet *row) {
    loadColumns(row);
}

// The code is checked before the name, and the first failure ends the check through refuse, which
// is given the box at fault. Both duplicate checks are limited to the current PartnerKind.
bool TfrmCltEdit::validate() {
    const QString k = kindWord();
    const db::Params kind{{"Kind", PartnerKind}};
    const QString code = edtcode->text().trimmed();
    if (code.isEmpty())
        return refuse("当前" + k + "编号不能为空！", edtcode);
    db::Params p = kind;
    p.push_back({"Code", code});
    if (takenByOther("Select F_ID From t_client Where F_Code = :Code and F_operFlag = :Kind", p))
        return refuse(duplicateCodeText(), edtcode);
    const QString name = edtName->text().trimmed();
    if (name.isEmpty())
        return refuse("当前" + k + "名称不能为空！", edtName);
    // A new partner has no row yet, so 0 stands in for its id. On a change the own Id is passed,
    // so that saving with the name untouched is not taken for a duplicate.
    const qint64 self = EditMode == 0 ? 0 : Id;
    if (uniquename::taken(QStringLiteral("t_client"), name, self, dmData->ADOcnn(), PartnerKind))
        return refuse(duplicateNameText(), edtName);
    return true;
}

// Shared by validate and both refusals in writeRecord, so a duplicate name reads the same wherever
// it is found.
QString TfrmCltEdit::duplicateNameText() const {
    return kindWord() + QStringLiteral("名称重复，请重新输入！");
}

QString TfrmCltEdit::duplicateCodeText() const {
    return kindWord() + QStringLiteral("编号重复，请重新输入！");
}

// Refusals found here leave by throwing TSaveRefused with the message and the box, since the
// method has no result to return. Both throws come before writeColumns, so a refused save has
// written nothing.
void TfrmCltEdit::writeRecord() {
    db::Connection &c = dmData->ADOcnn();
    const QString name = edtName->text().trimmed();
    // Another workstation may have saved a partner of the name since the check.
    if (uniquename::taken(QStringLiteral("t_client"), name, EditMode == 0 ? 0 : Id, c,
                          PartnerKind))
        throw TSaveRefused{duplicateNameText(), edtName};
    if (EditMode == 0) {
        // The kind is passed as an extra column because no box holds it. The update further down
        // passes none, so a saved partner stays a supplier or a client.
        writeColumns("t_client", {{"F_operFlag", PartnerKind}});
        return;
    }
    // The name as stored now: a rename takes the partner's documents along.
    const QString oldName =
        db::scalar("select F_Name from t_client where F_ID = :ID", {{"ID", Id}}, c).toString();
    const TPartnerKindValues *kind = partnerKindValues(PartnerKind);
    // Changing "Abc" to "ABC" counts as a rename and is carried into the documents, but skips the
    // next check because the names differ only in case. The null test on kind also covers the
    // later uses of kind->named, which run only when this is true.
    const bool renamed = kind && oldName != name;
    // Documents already naming the new name would become this partner's.
    if (renamed && oldName.compare(name, Qt::CaseInsensitive) != 0 &&
        uses::isNamed(kind->named, name, c))
        throw TSaveRefused{duplicateNameText(), edtName};
    // The old name had to be read before this write; afterwards the row holds the new one and a
    // rename could no longer be detected.
    writeColumns("t_client", {});
    if (renamed)
        uses::carryRename(kind->named, oldName, name, c);
}

QLineEdit *TfrmCltEdit::codeBox() const {
    return edtcode;
}

bool TfrmCltEdit::mayEdit() const {
    return session().CanEditPartners;
}

// Refreshes the picker's list so that the partner just saved appears in it; without a picker there
// is nothing to do.
void TfrmCltEdit::pickerSaved() {
    if (DlgCltXz)
        DlgCltXz->RefreshList();
}

void TfrmCltEdit::readyForNext() {
    edtcode->setFocus();
}

bool TfrmCltEdit::eventFilter(QObject *watched, QEvent *event) {
    // The option lists are read when their box is entered, so new salesmen and types show.
    if (event->type() == QEvent::FocusIn && (watched == cbbEmpName || watched == cbbType)) {
        // The cast holds because the condition above admits only the two combo boxes.
        auto *box = static_cast<QComboBox *>(watched);
        // The text is kept across the refill and put back afterwards, since it need not be among
        // the options: a salesman whose F_flag is no longer 0 is missing from the list but must
        // stay on the partner.
        const QString text = box->currentText();
        if (box == cbbEmpName)
            dmData->FillCombo("select distinct f_name from t_employee where (F_flag = 0) ", box);
        else if (const TPartnerKindValues *k = partnerKindValues(PartnerKind))
            dmData->FillCombo("select distinct F_name from t_code where (F_name <> '') and "
                              "F_type = :List ",
                              box, {{"List", k->typeList}});
        box->setEditText(text);
    }
    // The event goes on to the base in every case, so refilling a list does not swallow the focus
    // change.
    return TMasterEditForm::eventFilter(watched, event);
}

int EditPartnerRecord(QWidget *owner, IMasterRecordList *list, int kind, int mode,
                      bool fromPicker) {
    // The unique_ptr frees the editor on return or on an exception. Destroying it also detaches it
    // from its owner, so it is not deleted twice, and the QPointer global becomes null by itself.
    auto editor = std::make_unique<TfrmCltEdit>(owner);
    frmCltEdit = editor.get();
    ui::DispFormPos(editor.get(), 1);
    // Kind, list and picker mark are all set before EditPartner, which starts the work that reads
    // them.
    editor->PartnerKind = kind;
    editor->setList(list);
    if (fromPicker)
        editor->SetPartnerFromPicker(true);
    return editor->EditPartner(mode);
}
