#include "settlement/FrmFundDocEdit.h"

#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/NumberBox.h"
#include "core/DocNumber.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"
#include "settlement/FundDocKind.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

QPointer<TfrmFundDocEdit> frmFundDocEdit;

namespace {

const QString kSaveFailed = QStringLiteral("保存失败，请检测数据库连接！");

QComboBox *listBox(QWidget *body, const char *name, const QString &sql) {
    auto *box = named<QComboBox>(body, QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    dmData->FillCombo(sql, box);
    box->setCurrentIndex(-1);
    return box;
}

QString boxText(const QComboBox *box) {
    return box ? box->currentText().trimmed() : QString();
}

} // namespace

TfrmFundDocEdit::TfrmFundDocEdit(TDocKind kind, QWidget *parent)
    : TMasterEditForm(fundDocKind(kind).editName, parent), kind_(fundDocKind(kind)) {
    initialize();
}

void TfrmFundDocEdit::createFields(QWidget *body) {
    const QString accounts =
        QStringLiteral("select f_name from t_Account where F_flag = 0 order by F_code");
    listparts::FieldGrid fields{new QGridLayout(body), body};
    edtCode = named<QLineEdit>(body, "edtCode");
    fields.add(QStringLiteral("单据编号："), edtCode);
    dtpMakeDate = named<QDateEdit>(body, "dtpMakeDate");
    dtpMakeDate->setCalendarPopup(true);
    dtpMakeDate->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    fields.add(QStringLiteral("开单日期："), dtpMakeDate);
    cbbEmpName = listBox(body, "cbbEmpName",
                         "select f_name from t_employee where (f_flag = 0) order by F_code");
    fields.add(QStringLiteral("经 手 人："), cbbEmpName);
    edtOLDcode = named<QLineEdit>(body, "edtOLDcode");
    fields.add(QStringLiteral("票据号码："), edtOLDcode);
    if (kind_.isTransfer()) {
        cbbOutAccount = listBox(body, "cbbOutAccount", accounts);
        fields.add(QStringLiteral("转出帐户："), cbbOutAccount);
    }
    cbbAccount = listBox(body, "cbbAccount", accounts);
    fields.add(kind_.accountLabel, cbbAccount);
    if (!kind_.isTransfer()) {
        cbbPayMode =
            listBox(body, "cbbPayMode", "select f_name from t_code where f_type = 'paymode' ");
        fields.add(kind_.payModeLabel, cbbPayMode);
        cbbPayType =
            listBox(body, "cbbPayType", "select f_name from t_code where f_type = 'paytype' ");
        fields.add(QStringLiteral("发生类型："), cbbPayType);
    }
    ceTotalPrice = listparts::moneyBox(body, "ceTotalPrice");
    fields.add(QStringLiteral("金额合计："), ceTotalPrice);
    edtMaker = named<QLineEdit>(body, "edtMaker");
    edtMaker->setReadOnly(true);
    edtMaker->setFocusPolicy(Qt::NoFocus);
    fields.add(QStringLiteral("制 单 人："), edtMaker);
    Mem = named<QPlainTextEdit>(body, "Mem");
    Mem->setMaximumHeight(70);
    fields.add(kind_.memLabel, Mem, true);
    resize(520, 300);

    using Kind = TColumnBinding::Kind;
    Columns = {{"F_Code", "edtCode", Kind::Text, true, {}, false, true},
               {"F_MakeDate", "dtpMakeDate", Kind::Date},
               {"F_empName", "cbbEmpName", Kind::Combo, true},
               {"F_oldcode", "edtOLDcode", Kind::Text, true},
               {"F_Account", "cbbAccount", Kind::Combo, true}};
    if (kind_.isTransfer())
        Columns.push_back({"F_OutAccount", "cbbOutAccount", Kind::Combo, true});
    else
        Columns.insert(Columns.end(), {{"F_PayMode", "cbbPayMode", Kind::Combo, true},
                                       {"F_payType", "cbbPayType", Kind::Combo, true}});
    Columns.push_back({"F_TotalPrice", "ceTotalPrice", Kind::Number});
    Columns.push_back({"F_Mem", "Mem", Kind::Memo});
}

int TfrmFundDocEdit::ShowEditor(bool modify) {
    return runEditor(modify ? 1 : 0);
}

QString TfrmFundDocEdit::modeCaption(int mode) const {
    return mode == 0 ? kind_.newCaption : kind_.changeCaption;
}

void TfrmFundDocEdit::prepareMode() {
    // A saved document keeps its number.
    const bool change = EditMode == 1;
    edtCode->setReadOnly(change);
    edtCode->setFocusPolicy(change ? Qt::NoFocus : Qt::StrongFocus);
    listparts::colourCodeBox(edtCode, change);
}

QString TfrmFundDocEdit::nextNumber() const {
    const DocKindInfo &k = kind_.info();
    return dmData->NextDocNumber({"CashPayM", QString::fromLatin1(k.prefix), k.flag});
}

void TfrmFundDocEdit::LoadRecord(const db::DataSet *row) {
    loadColumns(row);
    // The maker shown is the stored one; the save stamps the saving operator.
    edtMaker->setText(row ? row->asString("F_Maker") : QString());
    if (row)
        return;
    QString number;
    try {
        number = nextNumber();
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
    }
    drawnNumber_ = number;
    edtCode->setText(number);
}

bool TfrmFundDocEdit::validate() {
    if (boxText(cbbEmpName).isEmpty())
        return refuse(QStringLiteral("帐户经手人不能为空！"), cbbEmpName);
    // Only 0 is refused: a negative amount corrects an earlier one.
    if (ceTotalPrice->storedValue() == 0)
        return refuse(QStringLiteral("金额不能为零！"), ceTotalPrice);
    // A transfer's accounts are not checked: either may be empty, both may be one account.
    return true;
}

void TfrmFundDocEdit::writeRecord() {
    const DocKindInfo &k = kind_.info();
    const QString typed = edtCode->text().trimmed();
    // The number is checked and taken in the transaction that writes it: a number saved by
    // another workstation meanwhile, or one typed that any money document carries, gives way to
    // the next free one of the kind; the clerk who typed it is told.
    replacedTyped_.clear();
    const qint64 holder =
        dmData->ReadInt("Select F_ID From CashPayM Where F_Code = :Code", {{"Code", typed}});
    if (EditMode == 0 && (holder > 0 || typed.isEmpty())) {
        if (holder > 0 && typed != drawnNumber_)
            replacedTyped_ = typed;
        edtCode->setText(nextNumber());
    }
    // The accounts are read again under the write lock: a typed name in no list, or an account
    // another workstation deleted meanwhile, is refused.
    for (QComboBox *box : {cbbAccount, cbbOutAccount})
        if (const QString name = boxText(box);
            !name.isEmpty() &&
            dmData->ReadInt("Select count(*) From t_Account Where F_Name = :Name",
                            {{"Name", name}}) == 0)
            throw TSaveRefused{QStringLiteral("帐户\"%1\"不存在或已被删除，不能保存！").arg(name),
                               box, ui::mkWarning};

    db::Params extra{{"F_Maker", session().CurOperName},
                     {"F_SKprice", ceTotalPrice->storedValue()}};
    // A transfer is stamped with its kind's sign again by a change; an income or expense has no
    // partner.
    if (kind_.isTransfer())
        extra.push_back({"F_operFlag", k.operFlag});
    else
        extra.push_back({"F_client", QString()});

    if (EditMode == 0) {
        extra.push_back({"F_Flag", k.flag});
        if (!kind_.isTransfer())
            extra.push_back({"F_OperFlag", k.operFlag});
        writeColumns("CashPayM", extra);
        return;
    }

    // The navigator reaches audited documents too; an audited document is not changed, also
    // when another workstation audited it after it was loaded.
    if (dmData->ReadInt("Select F_CheckFlag From CashPayM Where F_ID = :ID", {{"ID", Id}}) != 0)
        throw TSaveRefused{QStringLiteral("此单据已经审核，不能再修改！"), nullptr, ui::mkWarning};
    // Deleted by another workstation since it was loaded.
    if (writeColumns("CashPayM", extra, QStringLiteral("F_CheckFlag = 0")) == 0)
        throw TSaveRefused{kSaveFailed, nullptr, ui::mkError};
}

QString TfrmFundDocEdit::savedNotice() const {
    if (replacedTyped_.isEmpty())
        return QString();
    return QStringLiteral("单据编号 %1 已被使用，本单据已保存为 %2。")
        .arg(replacedTyped_, edtCode->text().trimmed());
}

QLineEdit *TfrmFundDocEdit::codeBox() const {
    return edtCode;
}

// The number is checked in the saving transaction; the table's unique index is a last guard.
QString TfrmFundDocEdit::duplicateCodeText() const {
    return kSaveFailed;
}

bool TfrmFundDocEdit::mayEdit() const {
    return EditMode == 0 ? session().CanNew : session().CanEdit;
}

void TfrmFundDocEdit::readyForNext() {
    dtpMakeDate->setFocus();
}

int EditFundDocument(QWidget *owner, IMasterRecordList *list, TDocKind kind, int mode) {
    auto editor = std::make_unique<TfrmFundDocEdit>(kind, owner);
    frmFundDocEdit = editor.get();
    ui::DispFormPos(editor.get(), 1);
    editor->setList(list);
    return editor->ShowEditor(mode == 1);
}
