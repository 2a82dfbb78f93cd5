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

void setBoxText(QComboBox *box, const QString &text) {
    if (box)
        box->setEditText(text);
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
    if (!row) {
        QString number;
        try {
            number = nextNumber();
        } catch (const db::DbError &) {
            ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
        }
        drawnNumber_ = number;
        edtCode->setText(number);
        dtpMakeDate->setDate(QDate::currentDate());
    } else {
        edtCode->setText(row->asString("F_Code"));
        dtpMakeDate->setDate(
            QDate::fromString(row->asString("F_MakeDate").left(10), QStringLiteral("yyyy-MM-dd")));
    }
    const auto text = [row](const char *field) {
        return row ? row->asString(QString::fromLatin1(field)) : QString();
    };
    edtMaker->setText(text("F_Maker"));
    setBoxText(cbbEmpName, text("F_EmpName"));
    edtOLDcode->setText(text("F_OldCode"));
    setBoxText(cbbAccount, text("F_Account"));
    setBoxText(cbbOutAccount, text("F_OutAccount"));
    setBoxText(cbbPayMode, text("F_PayMode"));
    setBoxText(cbbPayType, text("F_PayType"));
    Mem->setPlainText(text("F_Mem"));
    ceTotalPrice->setStoredValue(row ? row->asFloat("F_TotalPrice") : 0.0);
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
    db::Connection &c = dmData->ADOcnn();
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

    const double amount = ceTotalPrice->storedValue();
    db::Params p{
        {"MakeDate", dtpMakeDate->date().toString(QStringLiteral("yyyy-MM-dd"))},
        {"Maker", session().CurOperName},
        {"empName", boxText(cbbEmpName)},
        {"oldcode", edtOLDcode->text().trimmed()},
        {"Account", boxText(cbbAccount)},
        {"TotalPrice", amount},
        {"Mem", Mem->toPlainText()},
        {"SKprice", amount},
    };
    if (kind_.isTransfer()) {
        p.push_back({"OutAccount", boxText(cbbOutAccount)});
    } else {
        p.push_back({"client", QString()});
        p.push_back({"PayMode", boxText(cbbPayMode)});
        p.push_back({"payType", boxText(cbbPayType)});
    }

    if (EditMode == 0) {
        p.push_back({"Code", edtCode->text().trimmed()});
        p.push_back({"Flag", k.flag});
        p.push_back({"OperFlag", k.operFlag});
        if (kind_.isTransfer())
            db::exec("Insert into CashPayM(F_Code,F_MakeDate,F_Maker,F_empName,F_oldcode,"
                     "F_Account,F_OutAccount,F_TotalPrice,F_Mem,F_Flag,F_SKprice,F_operFlag) "
                     "Values(:Code,:MakeDate,:Maker,:empName,:oldcode,:Account,:OutAccount,"
                     ":TotalPrice,:Mem,:Flag,:SKprice,:OperFlag)",
                     p, c);
        else
            db::exec("Insert into CashPayM(F_Code,F_MakeDate,F_Maker,F_client,F_oldcode,"
                     "F_PayMode,F_Account,F_TotalPrice,F_Mem,F_Flag,F_OperFlag,F_payType,"
                     "F_SKprice,F_empName) Values(:Code,:MakeDate,:Maker,:client,:oldcode,"
                     ":PayMode,:Account,:TotalPrice,:Mem,:Flag,:OperFlag,:payType,:SKprice,"
                     ":empName)",
                     p, c);
        return;
    }

    // The navigator reaches audited documents too; an audited document is not changed, also
    // when another workstation audited it after it was loaded.
    if (dmData->ReadInt("Select F_CheckFlag From CashPayM Where F_ID = :ID", {{"ID", Id}}) != 0)
        throw TSaveRefused{QStringLiteral("此单据已经审核，不能再修改！"), nullptr, ui::mkWarning};
    p.push_back({"ID", Id});
    const int changed =
        kind_.isTransfer()
            ? db::exec("Update CashPayM Set F_MakeDate = :MakeDate,F_Maker = :Maker,"
                       "F_empName = :empName,F_oldcode = :oldcode,F_Account = :Account,"
                       "F_OutAccount = :OutAccount,F_TotalPrice = :TotalPrice,F_Mem = :Mem,"
                       "F_SKprice = :SKprice,F_operFlag = 1 Where F_ID = :ID and F_CheckFlag = 0",
                       p, c)
            : db::exec("Update CashPayM Set F_MakeDate = :MakeDate,F_Maker = :Maker,"
                       "F_client = :client,F_oldcode = :oldcode,F_PayMode = :PayMode,"
                       "F_Account = :Account,F_TotalPrice = :TotalPrice,F_Mem = :Mem,"
                       "F_payType = :payType,F_SKprice = :SKprice,F_empName = :empName "
                       "Where F_ID = :ID and F_CheckFlag = 0",
                       p, c);
    // Deleted by another workstation since it was loaded.
    if (changed == 0)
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
