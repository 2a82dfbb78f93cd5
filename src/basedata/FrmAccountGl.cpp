/*
 * Maintains the rows of t_Account through a list form that is steered by a description record and
 * a few overrides. The constructor passes the description to the base and then starts
 * initialization; createPanelFields builds the boxes, LoadRecord fills them from a row, and
 * writeRecord sends their contents back as an insert or an update. The box pointers are the state
 * these methods share, so the fields have to be created before a record is loaded or written.
 */
#include "basedata/FrmAccountGl.h"

#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "core/DataModule.h"
#include "core/NumberBox.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

QPointer<TFrmAccountGl> FrmAccountGl;

namespace {

TPanelListDescription accountDescription() {
    TPanelListDescription d;
    d.formName = "FrmAccountGl";
    d.caption = QStringLiteral("帐户资料管理");
    d.table = "t_Account";
    d.layoutKey = "accountgl";
    d.printTitle = QStringLiteral("帐户资料表");
    d.exportName = QStringLiteral("帐户资料统计列表");
    d.columns = {
        {"F_Code", "帐户编码", 70},     {"F_Name", "帐户名称", 140},
        {"F_Account", "银行帐户", 160}, {"F_BegPrice", "初始金额", 100},
        {"F_Fzr", "户  名", 100},       {"F_Mem", "备注", 160},
    };
    // Footers are addressed by position: 0 is F_Code and 3 is F_BegPrice. Reordering the column
    // list means moving these indexes too.
    d.columns[0].footerType = grid::FooterType::Text;
    d.columns[0].footerValue = QStringLiteral("合  计");
    d.columns[3].footerType = grid::FooterType::Sum;
    d.named = TNamedRecord::Account;
    d.emptyCodeText = QStringLiteral("帐户编号不能为空！");
    d.duplicateCodeText = QStringLiteral("帐户编号重复，请重新输入！");
    d.emptyNameText = QStringLiteral("帐户名称不能为空！");
    d.duplicateNameText = QStringLiteral("帐户名称重复，请重新输入！");
    d.inUseText = QStringLiteral("此帐户资料已经使用，不能删除！");
    d.deleteQuestion = QStringLiteral("真的要删除当前帐户");
    return d;
}

} // namespace

TFrmAccountGl::TFrmAccountGl(QWidget *parent) : TPanelListForm(accountDescription(), parent) {
    FrmAccountGl = this;
    // In this constructor body virtual calls reach the overrides below; during the base
    // constructor they would not.
    initialize();
}

void TFrmAccountGl::createPanelFields(QWidget *panel) {
    edtCode = named<QLineEdit>(panel, "edtCode");
    edtName = named<QLineEdit>(panel, "edtName");
    edtAccount = named<QLineEdit>(panel, "edtAccount");
    edtFzr = named<QLineEdit>(panel, "edtFzr");
    ceBegPrice = listparts::moneyBox(panel, "ceBegPrice");
    Mem = named<QPlainTextEdit>(panel, "Mem");
    Mem->setMaximumHeight(60);
    cbFlag = named<QCheckBox>(panel, "cbFlag");
    cbFlag->setText(QStringLiteral("停用"));
    addPanelField(QStringLiteral("编    号："), edtCode);
    addPanelField(QStringLiteral("名    称："), edtName);
    addPanelField(QStringLiteral("银行帐号："), edtAccount);
    addPanelField(QStringLiteral("户    名："), edtFzr);
    addPanelField(QStringLiteral("初始金额："), ceBegPrice);
    // The label is empty because the check box carries its own text.
    addPanelField(QString(), cbFlag);
    addPanelField(QStringLiteral("备    注："), Mem, true);
}

// The field name is lower-cased before the match, so F_BegPrice qualifies as "f_begprice"; of the
// described columns it is the only one that does.
void TFrmAccountGl::listShown() {
    // Money columns and their footers in the amount format; the opening balance box, a money
    // box, has the amount decimals already.
    for (int i = 0; i < DBGridEh1->columnCount(); ++i)
        if (DBGridEh1->column(i).fieldName.toLower().contains("price"))
            DBGridEh1->setColumnDisplayFormat(i, session().AmountFormat);
}

// A null row stands for a blank record: texts are emptied, the amount becomes 0 and the check box
// is cleared, so nothing of the previous account stays in the panel.
void TFrmAccountGl::LoadRecord(const db::DataSet *row) {
    edtCode->setText(row ? row->asString("F_Code") : QString());
    edtName->setText(row ? row->asString("F_Name") : QString());
    edtAccount->setText(row ? row->asString("F_Account") : QString());
    edtFzr->setText(row ? row->asString("F_Fzr") : QString());
    ceBegPrice->setStoredValue(row ? row->asFloat("F_BegPrice") : 0.0);
    Mem->setPlainText(row ? row->asString("F_Mem") : QString());
    cbFlag->setChecked(row && row->asBool("F_Flag"));
}

// Both statements share one parameter list, and each branch adds the one parameter only it uses.
// The update has no F_Code, so a saved account keeps its code whatever the box holds; id is
// ignored when adding.
void TFrmAccountGl::writeRecord(bool adding, qint64 id) {
    db::Params p{
        {"Name", edtName->text().trimmed()}, {"Account", edtAccount->text().trimmed()},
        {"Fzr", edtFzr->text().trimmed()},   {"BegPrice", ceBegPrice->storedValue()},
        {"Mem", Mem->toPlainText()},         {"Flag", cbFlag->isChecked() ? 1 : 0},
    };
    db::Connection &c = dmData->ADOcnn();
    if (adding) {
        p.push_back({"Code", edtCode->text().trimmed()});
        db::exec("Insert into t_Account(F_Code,F_Name,F_Account,F_Fzr,F_BegPrice,F_Mem,F_Flag) "
                 "Values(:Code,:Name,:Account,:Fzr,:BegPrice,:Mem,:Flag) ",
                 p, c);
        return;
    }
    p.push_back({"ID", id});
    db::exec("Update t_Account Set F_Name = :Name,F_Account = :Account,F_Fzr = :Fzr,"
             "F_BegPrice = :BegPrice,F_Mem = :Mem,F_Flag = :Flag Where F_ID = :ID ",
             p, c);
}
