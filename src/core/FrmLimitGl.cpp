/*
 * Edits one operator or one role in a modal tabbed dialog, working on the tables OperList,
 * PartList and PartLimit. InitOperatorPage and InitRolePage are the ways in: both set EditMode,
 * EditCode and PageKind, fill the choice list of their page, load or clear the fields and then run
 * the dialog. The save button goes by PageKind to saveOperator or saveRole, which check the input
 * and hand a write callback to saveChecked; that runs the duplicate test and the callback in one
 * transaction. The choice lists must be filled before a stored row is loaded, because loading
 * selects or ticks entries that are already there.
 */
#include "core/FrmLimitGl.h"

#include "core/ActionRegistry.h"
#include "core/DataModule.h"
#include "core/FrmOperGl.h"
#include "core/PickerServices.h"
#include "core/RadioGroup.h"
#include "platform/db/Password.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <map>

namespace {

// Ties the check box of one permission to its column, so that building the page and composing the
// SQL run from one table.
struct FlagColumn {
    const char *box;
    const char *caption;
    const char *param; // bound as :<param>, the column F_<param>
};
// The order is a contract: entry i belongs to flagBoxes[i], and loadOperator reads the same entry
// from result column 6 + i. A new permission therefore needs a row here, a larger flagBoxes array
// and a column at the matching place in that Select.
constexpr std::array<FlagColumn, 9> kFlags{{
    {"chkNew", "新  增", "new"},
    {"chkEdit", "修  改", "edit"},
    {"chkDel", "删  除", "del"},
    {"chkCheck", "审  核", "check"},
    {"chkSet", "设  置", "set"},
    {"chkYGedit", "员工编辑", "YGedit"},
    {"chkHPedit", "货品编辑", "HPedit"},
    {"chkKHedit", "客户和供应商编辑", "KHedit"},
    {"chkPrice", "显示单价和金额", "price"},
}};

// Gives the F_ID of the row with this code, or 0 when there is none. The table name is put into
// the text because SQL cannot bind an identifier, so callers pass fixed names; the code itself is
// bound.
qint64 idOf(const QString &table, const QString &code) {
    const QVariant v =
        db::scalar(QStringLiteral("Select F_ID from %1 Where F_Code = :Code").arg(table),
                   {{"Code", code}}, dmData->ADOcnn());
    return v.isNull() ? 0 : v.toLongLong();
}

// Adding: any row with the code is a duplicate. Changing: a row other than the one changed.
bool duplicateCode(const QString &table, const QString &code, bool editing,
                   const QString &editCode) {
    const qint64 found = idOf(table, code);
    if (found <= 0)
        return false;
    // Ids are compared rather than codes. If the code belongs to row 7 and the row being edited is
    // also 7, it is no duplicate; if the edited row is 9, it is.
    return !editing || found != idOf(table, editCode);
}

// Menu nodes carry no user data, so they yield an empty string here. That is how the loops over
// the tree tell a menu heading from a right.
QString itemRightCode(const QTreeWidgetItem *item) {
    return item->data(0, Qt::UserRole).toString();
}

} // namespace

TFrmLimitGl::TFrmLimitGl(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("FrmLimitGl");
    resize(560, 460);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // The pages are built without a parent; addTab below hands them to the tab widget. The order
    // of the addTab calls fixes the indexes 0, 1 and 2 that showPages relies on.
    TabSheet1 = buildOperatorPage();
    TabSheet2 = buildRolePage();
    TabSheet3 = buildRightsPage();
    PageControl1->addTab(TabSheet1, QStringLiteral(" 操 作 员 "));
    PageControl1->addTab(TabSheet2, QStringLiteral(" 角    色 "));
    PageControl1->addTab(TabSheet3, QStringLiteral(" 权限设置 "));

    // Sits beside the buttons, outside the tabs, because both kinds of record have a disabled
    // flag. The Init methods set its caption to suit the page.
    chkFlag = new QCheckBox(this);
    chkFlag->setObjectName("chkFlag");
    btnSave = namedButton("btnSave", QStringLiteral("保存"));
    btnExit = namedButton("btnExit", QStringLiteral("退出"));
    connect(btnSave, &QPushButton::clicked, this, &TFrmLimitGl::btnSaveClick);
    // Leaving this way ends the dialog without Accepted, so runModal returns an empty string even
    // if entries were saved in add mode beforehand.
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1, 1);
    QHBoxLayout *row = buttonRow({btnSave, btnExit});
    row->insertWidget(0, chkFlag);
    lay->addLayout(row);
}

QWidget *TFrmLimitGl::buildOperatorPage() {
    auto *page = new QWidget;
    page->setObjectName("TabSheet1");
    auto edit = [page](const char *name) {
        auto *e = new QLineEdit(page);
        e->setObjectName(name);
        return e;
    };
    edtCode = edit("edtCode");
    edtName = edit("edtName");
    edtPassWord = edit("edtPassWord");
    edtPassWord->setEchoMode(QLineEdit::Password);
    edtMem = edit("edtMem");
    cbbPart = new QComboBox(page);
    cbbPart->setObjectName("cbbPart");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户编号："), edtCode);
    form->addRow(QStringLiteral("用户名称："), edtName);
    form->addRow(QStringLiteral("用户密码："), edtPassWord);
    form->addRow(QStringLiteral("所属角色："), cbbPart);
    form->addRow(QStringLiteral("用户描述："), edtMem);

    auto *flags = new QGroupBox(QStringLiteral("操作权限"), page);
    auto *grid = new QGridLayout(flags);
    // Three boxes to a row: i = 5 lands in row 1, column 2. The object name comes from the same
    // table row as the caption.
    for (size_t i = 0; i < kFlags.size(); ++i) {
        flagBoxes[i] = new QCheckBox(QString::fromUtf8(kFlags[i].caption), flags);
        flagBoxes[i]->setObjectName(kFlags[i].box);
        grid->addWidget(flagBoxes[i], int(i) / 3, int(i) % 3);
    }

    rgCKflag = new TRadioGroup(
        "rgCKflag", QStringLiteral("仓库权限"),
        {QStringLiteral("全部显示所有仓库"), QStringLiteral("只看自己所属仓库")}, page);
    // Edit box, label and button share one panel so that the depot choice can be shown or hidden
    // as a unit.
    pnlDepot = new QWidget(page);
    pnlDepot->setObjectName("pnlDepot");
    cbeDepot = new QLineEdit(pnlDepot);
    cbeDepot->setObjectName("cbeDepot");
    // Depots are chosen from the list of depots, never typed: the list becomes part of the
    // operator's statements at login.
    cbeDepot->setReadOnly(true);
    btnDepot = new QToolButton(pnlDepot);
    btnDepot->setObjectName("btnDepot");
    btnDepot->setText(QStringLiteral("..."));
    connect(btnDepot, &QToolButton::clicked, this, &TFrmLimitGl::cbeDepotButtonClick);
    auto *depotRow = new QHBoxLayout(pnlDepot);
    depotRow->setContentsMargins(0, 0, 0, 0);
    depotRow->addWidget(new QLabel(QStringLiteral("所属仓库："), pnlDepot));
    depotRow->addWidget(cbeDepot, 1);
    depotRow->addWidget(btnDepot);
    // The depot list has a meaning only for index 1, own depots. Going back to index 0 empties it,
    // so a list chosen earlier does not reappear when the user switches to 1 again.
    connect(rgCKflag, &TRadioGroup::indexChanged, this, [this](int index) {
        if (index != 1)
            cbeDepot->clear();
        pnlDepot->setVisible(index == 1);
    });

    auto *lay = new QVBoxLayout(page);
    lay->addLayout(form);
    lay->addWidget(flags);
    lay->addWidget(rgCKflag);
    lay->addWidget(pnlDepot);
    lay->addStretch();
    return page;
}

QWidget *TFrmLimitGl::buildRolePage() {
    auto *page = new QWidget;
    page->setObjectName("TabSheet2");
    edtPartCode = new QLineEdit(page);
    edtPartCode->setObjectName("edtPartCode");
    edtPartName = new QLineEdit(page);
    edtPartName->setObjectName("edtPartName");
    memPartMem = new QPlainTextEdit(page);
    memPartMem->setObjectName("memPartMem");
    auto *form = new QFormLayout(page);
    form->addRow(QStringLiteral("角色编号："), edtPartCode);
    form->addRow(QStringLiteral("角色名称："), edtPartName);
    form->addRow(QStringLiteral("角色描述："), memPartMem);
    return page;
}

QWidget *TFrmLimitGl::buildRightsPage() {
    auto *page = new QWidget;
    page->setObjectName("TabSheet3");
    clbPartLimit = new QTreeWidget(page);
    clbPartLimit->setObjectName("clbPartLimit");
    clbPartLimit->setHeaderHidden(true);
    btnAll = namedButton("btnAll", QStringLiteral("全选"));
    btnNone = namedButton("btnNone", QStringLiteral("不选"));
    // The slot is wrapped in a lambda because clicked carries a bool of its own, which must not be
    // taken for the wanted tick state.
    connect(btnAll, &QPushButton::clicked, this, [this] { SelectAllRights(true); });
    connect(btnNone, &QPushButton::clicked, this, [this] { SelectAllRights(false); });
    auto *lay = new QVBoxLayout(page);
    lay->addWidget(clbPartLimit, 1);
    lay->addLayout(buttonRow({btnAll, btnNone}));
    return page;
}

// The rights tab goes with the role tab, so an operator sees one tab and a role two. The current
// index is set last, to a tab that has just been made visible.
void TFrmLimitGl::showPages(bool operatorPage) {
    PageControl1->setTabVisible(0, operatorPage);
    PageControl1->setTabVisible(1, !operatorPage);
    PageControl1->setTabVisible(2, !operatorPage);
    PageControl1->setCurrentIndex(operatorPage ? 0 : 1);
}

void TFrmLimitGl::markCodeBox(QLineEdit *box, bool editing) {
    // The code of a stored row never changes.
    box->setEnabled(!editing);
    // The empty style sheet in add mode matters: it takes away the colour left by an earlier edit
    // if the dialog is used again.
    box->setStyleSheet(editing ? QStringLiteral("background-color: #aae6f7;") : QString());
}

// Reads the code box after the dialog has closed. An accepted edit still has its code there, since
// saveChecked clears the page only in add mode.
QString TFrmLimitGl::runModal(QLineEdit *codeBox) {
    ui::DispFormPos(this, 1);
    const int result = ui::services().execDialog(this);
    return result == QDialog::Accepted ? codeBox->text().trimmed() : QString();
}

// The code is checked inside the write transaction, so another workstation cannot store the same
// code in between. After a save a changed row closes the editor; a new one clears the page for
// the next entry. Either way the list behind is refreshed.
void TFrmLimitGl::saveChecked(const QString &table, const QString &code, const QString &editCode,
                              QLineEdit *codeBox, const QString &duplicateText,
                              const std::function<void()> &write) {
    // The result is carried out of the try block so that messages appear after the transaction
    // object has been destroyed. Otherwise the transaction would stay open for as long as a
    // message box waits for the user.
    enum class Outcome { Saved, Duplicate, Failed } outcome = Outcome::Saved;
    try {
        db::Transaction t(dmData->ADOcnn());
        // EditMode must still hold its value from the Init method here and during write(), which
        // uses it to choose between Update and Insert. It is reset only after the commit.
        if (duplicateCode(table, code, EditMode, editCode)) {
            outcome = Outcome::Duplicate;
        } else {
            // The callback reports failure by throwing DbError. Control then passes over commit()
            // and reaches the message about the failed save, with the user's input still on the
            // page.
            write();
            t.commit();
        }
    } catch (const db::DbError &) {
        outcome = Outcome::Failed;
    }
    if (outcome == Outcome::Duplicate) {
        // The dialog stays open with the input intact, so the user can correct the code and press
        // save again.
        ui::ShowMess(duplicateText, ui::mkInformation);
        codeBox->setFocus();
        return;
    }
    if (outcome == Outcome::Failed) {
        ui::ShowMess(QStringLiteral("保存失败，请检测数据库连接！"), ui::mkError);
        return;
    }
    // PageKind is 1 for an operator and 2 for a role; the answer serves both the clearing of the
    // page and the choice of list to reload.
    const bool operatorPage = PageKind == 1;
    if (EditMode) {
        EditMode = false;
        accept();
    } else if (operatorPage) {
        clearOperator();
    } else {
        clearRole();
    }
    // The list window may not exist, so its pointer is tested before the reload. Only the list
    // that matches the saved record is read again.
    if (FrmOperGl) {
        if (operatorPage)
            FrmOperGl->LoadOperators();
        else
            FrmOperGl->LoadRoles();
    }
}

// Both pages share one button. PageKind, set by the Init method, decides which record is checked
// and written.
void TFrmLimitGl::btnSaveClick() {
    if (PageKind == 1)
        saveOperator();
    else
        saveRole();
}

// ---- operators --------------------------------------------------------------------------------

QString TFrmLimitGl::InitOperatorPage(const QString &code, bool isEdit) {
    setWindowTitle(QStringLiteral("用户权限"));
    chkFlag->setText(QStringLiteral("用户禁用"));
    EditMode = isEdit;
    EditCode = code;
    PageKind = 1;
    // Has to come before loadOperator, which looks up the operator's role among these items.
    // Refilling also drops a disabled role that was added for an operator edited earlier.
    fillRoles();
    if (isEdit)
        loadOperator();
    else
        clearOperator();
    markCodeBox(edtCode, isEdit);
    // A new operator's empty box is the empty password; a stored one is kept when left empty.
    edtPassWord->setPlaceholderText(isEdit ? QStringLiteral("不修改密码时请留空") : QString());
    showPages(true);
    return runModal(edtCode);
}

// Only roles in use are offered; each item carries its role code, so two roles of one name
// cannot be mistaken for each other.
void TFrmLimitGl::fillRoles() {
    cbbPart->clear();
    try {
        db::Statement st(QStringLiteral("Select F_Code,F_Name From PartList Where F_Flag = 0 "
                                        "order by F_ID"),
                         dmData->ADOcnn());
        // Roles with a blank name are left out, since saveOperator takes an empty combo text to
        // mean that no role was chosen.
        while (st.next())
            if (!st.value(1).toString().trimmed().isEmpty())
                cbbPart->addItem(st.value(1).toString(), st.value(0).toString());
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("操作失败，请检查数据连接... "), ui::mkError);
    }
    // A filled combo box selects its first item by itself. Index -1 undoes that, so a new operator
    // gets a role by choice and not by accident.
    cbbPart->setCurrentIndex(-1);
}

// Sets the starting values of a new operator, at opening and again after a save in add mode. The
// nine permissions start ticked and the depot scope starts at 0, all depots.
void TFrmLimitGl::clearOperator() {
    for (QLineEdit *e : {edtCode, edtName, edtPassWord, edtMem})
        e->clear();
    cbbPart->setCurrentIndex(-1);
    chkFlag->setChecked(false);
    for (QCheckBox *b : flagBoxes)
        b->setChecked(true);
    rgCKflag->setItemIndex(0);
    cbeDepot->clear();
    // Set directly, so the panel is hidden even if the radio group was at index 0 already and had
    // no change to report.
    pnlDepot->setVisible(false);
}

void TFrmLimitGl::loadOperator() {
    try {
        // The values are read by position, so the column order counts: 0 to 5 are the general
        // fields, 6 to 14 the nine permissions in the order of kFlags, 15 the depot scope and 16
        // the depot list. The left join still returns an operator whose role row no longer exists,
        // with a null role name.
        db::Statement st(QStringLiteral("Select O.F_Code,O.F_Name,O.F_PartCode,P.F_Name,O.F_Mem,"
                                        "O.F_Flag,O.F_new,O.F_edit,O.F_del,O.F_check,O.F_set,"
                                        "O.F_YGedit,O.F_HPedit,O.F_KHedit,O.F_price,O.F_CKflag,"
                                        "O.F_depot from OperList As O Left Join PartList As P "
                                        "On O.F_PartCode = P.F_Code Where O.F_Code = :Code"),
                         {{"Code", EditCode}}, dmData->ADOcnn());
        if (!st.next())
            return;
        edtCode->setText(st.value(0).toString());
        edtName->setText(st.value(1).toString());
        edtPassWord->clear();
        const QString role = st.value(2).toString();
        // findData searches the role codes stored with the items, not the names shown. If the role
        // is neither offered nor present in PartList, the index stays -1, the combo is blank and
        // saveOperator asks for a role.
        int index = cbbPart->findData(role);
        // A disabled role is not offered to others, but the operator holding it keeps it.
        if (index < 0 && !st.value(3).isNull()) {
            cbbPart->addItem(st.value(3).toString(), role);
            index = cbbPart->count() - 1;
        }
        cbbPart->setCurrentIndex(index);
        edtMem->setText(st.value(4).toString());
        chkFlag->setChecked(st.value(5).toLongLong() != 0);
        // With i = 0 this reads column 6, F_new, and with i = 8 column 14, F_price.
        for (size_t i = 0; i < flagBoxes.size(); ++i)
            flagBoxes[i]->setChecked(st.value(6 + int(i)).toLongLong() != 0);
        // Anything other than 1, a null included, counts as 0, the unrestricted scope;
        // saveOperator maps the radio index in the same way.
        const int scope = st.value(15).toInt() == 1 ? 1 : 0;
        rgCKflag->setItemIndex(scope);
        cbeDepot->setText(scope == 1 ? st.value(16).toString() : QString());
        pnlDepot->setVisible(scope == 1);
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
    }
}

// The current text goes in as the starting selection. The box is overwritten only when the picker
// reports success, so cancelling keeps the previous list.
void TFrmLimitGl::cbeDepotButtonClick() {
    QString list;
    if (pickers::ChooseDepotList(this, cbeDepot->text(), list))
        cbeDepot->setText(list);
}

// Checks the fields from top to bottom and stops at the first gap with the focus on it. Then it
// composes one set of bound values and column texts that serves Insert and Update alike.
void TFrmLimitGl::saveOperator() {
    const QString code = edtCode->text().trimmed();
    if (code.isEmpty()) {
        ui::ShowMess(QStringLiteral("操作员编号不能为空！"), ui::mkInformation);
        edtCode->setFocus();
        return;
    }
    if (cbbPart->currentText().trimmed().isEmpty()) {
        ui::ShowMess(QStringLiteral("角色类型不能为空，请选择角色！"), ui::mkInformation);
        cbbPart->setFocus();
        return;
    }
    // Index -1, nothing selected, also becomes 0. The depot list is required for scope 1 and is
    // stored empty for scope 0.
    const int scope = rgCKflag->itemIndex() == 1 ? 1 : 0;
    if (scope == 1 && cbeDepot->text().trimmed().isEmpty()) {
        ui::ShowMess(QStringLiteral("所属仓库名称不能为空！"), ui::mkInformation);
        cbeDepot->setFocus();
        return;
    }

    db::Params values{{"Name", edtName->text().trimmed()},
                      {"PartCode", cbbPart->currentData().toString()},
                      {"Mem", edtMem->text().trimmed()},
                      {"Flag", chkFlag->isChecked()},
                      {"ckFlag", scope},
                      {"depot", scope == 1 ? cbeDepot->text().trimmed() : QString()}};
    for (size_t i = 0; i < kFlags.size(); ++i)
        values.emplace_back(kFlags[i].param, flagBoxes[i]->isChecked());
    // The password as typed, blanks included; when changing, an empty box keeps the stored one.
    const QString password = edtPassWord->text();
    // This one flag governs both the bound value and the SQL text, because a parameter and its
    // placeholder must appear together. For a new operator it is true even with an empty box, so
    // an empty password is hashed and stored too.
    const bool newPassword = !EditMode || !password.isEmpty();
    if (newPassword)
        values.emplace_back("PassWord", db::HashPassword(password));

    // Three texts are kept in step: columns and binds make the Insert, sets makes the Update. A
    // new field has to be added to the three of them and to the values above.
    QString columns = QStringLiteral("F_Name,F_PartCode,F_Mem,F_Flag,F_ckFlag,F_depot");
    QString binds = QStringLiteral(":Name,:PartCode,:Mem,:Flag,:ckFlag,:depot");
    QString sets = QStringLiteral("F_Name = :Name,F_PartCode = :PartCode,F_Mem = :Mem,"
                                  "F_Flag = :Flag,F_ckFlag = :ckFlag,F_depot = :depot");
    // For the parameter "new" this appends ",F_new" to the columns, ",:new" to the binds and
    // ",F_new = :new" to the sets. The names come from the constant table, never from input.
    for (const FlagColumn &f : kFlags) {
        const QString p = QString::fromLatin1(f.param);
        columns += ",F_" + p;
        binds += ",:" + p;
        sets += ",F_" + p + " = :" + p;
    }
    if (newPassword) {
        columns += QStringLiteral(",F_PassWord");
        binds += QStringLiteral(",:PassWord");
        sets += QStringLiteral(",F_PassWord = :PassWord");
    }

    // The lambda captures by reference, which holds because saveChecked calls it before returning.
    // It adds the one value the two statements do not share: the row id for Update, the code for
    // Insert.
    saveChecked(QStringLiteral("OperList"), code, EditCode, edtCode,
                QStringLiteral("操作员编号重复!"), [&] {
                    if (EditMode) {
                        values.emplace_back("ID", idOf(QStringLiteral("OperList"), EditCode));
                        db::exec("Update OperList Set " + sets + " Where F_ID = :ID", values,
                                 dmData->ADOcnn());
                    } else {
                        values.emplace_back("Code", code);
                        db::exec("Insert Into OperList(F_Code," + columns + ") Values(:Code," +
                                     binds + ")",
                                 values, dmData->ADOcnn());
                    }
                });
}

// ---- roles -------------------------------------------------------------------------------------

QString TFrmLimitGl::InitRolePage(const QString &code, bool isEdit) {
    setWindowTitle(QStringLiteral("角色权限"));
    chkFlag->setText(QStringLiteral("角色禁用"));
    EditMode = isEdit;
    EditCode = code;
    PageKind = 2;
    markCodeBox(edtPartCode, isEdit);
    // Builds the tree with its boxes clear. loadRole only adds ticks, so it depends on this fresh
    // start.
    fillRights();
    if (isEdit)
        loadRole();
    else
        clearRole();
    showPages(false);
    return runModal(edtPartCode);
}

// The offered rights grouped under the menus of their actions, in code order; a menu's box
// ticks or clears all of its rights.
void TFrmLimitGl::fillRights() {
    clbPartLimit->clear();
    std::map<QString, QTreeWidgetItem *> menuNodes;
    for (const actions::MenuDef &m : actions::menus()) {
        auto *node = new QTreeWidgetItem(clbPartLimit, QStringList{m.caption});
        // With auto tristate the box of a menu follows its children: checked, unchecked or partly
        // checked. Clicking it passes the new state down to them.
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsAutoTristate);
        node->setCheckState(0, Qt::Unchecked);
        node->setExpanded(true);
        menuNodes[m.objectName] = node;
    }
    try {
        db::Statement st(QStringLiteral("Select F_Code,F_Name from Limits where F_Flag = 1 "
                                        "Order by F_Code"),
                         dmData->ADOcnn());
        while (st.next()) {
            const QString code = st.value(0).toString();
            // Integer division cuts the code down to its hundred: 629 / 100 * 100 is 600, which
            // gives "mi600". A code without a matching menu, or one that is not a number and so
            // counts as 0, ends up at the top level of the tree.
            const auto menu = menuNodes.find(QStringLiteral("mi%1").arg(code.toInt() / 100 * 100));
            auto *item = new QTreeWidgetItem(QStringList{st.value(1).toString()});
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(0, Qt::Unchecked);
            item->setData(0, Qt::UserRole, code);
            if (menu != menuNodes.end())
                menu->second->addChild(item);
            else
                clbPartLimit->addTopLevelItem(item);
        }
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
    }
    // Menus without an offered right are dropped. Deleting a QTreeWidgetItem takes it out of its
    // tree, and the map that still holds the pointer ends with this method.
    for (auto &[name, node] : menuNodes)
        if (node->childCount() == 0)
            delete node;
}

QTreeWidgetItem *TFrmLimitGl::RightItem(const QString &code) const {
    for (QTreeWidgetItemIterator it(clbPartLimit); *it; ++it)
        if (itemRightCode(*it) == code)
            return *it;
    return nullptr;
}

// Walks menu nodes and rights alike. As everything gets the same state, it makes no difference
// that setting a menu also sets its children.
void TFrmLimitGl::SelectAllRights(bool checked) {
    for (QTreeWidgetItemIterator it(clbPartLimit); *it; ++it)
        (*it)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void TFrmLimitGl::clearRole() {
    edtPartCode->clear();
    edtPartName->clear();
    memPartMem->clear();
    chkFlag->setChecked(false);
    SelectAllRights(false);
}

// Fills the role fields, then collects the held right codes in a set so that one pass over the
// tree is enough. A held right that the tree does not offer simply finds no item to tick.
void TFrmLimitGl::loadRole() {
    try {
        db::Statement role(
            QStringLiteral("Select F_Code,F_Name,F_Mem,F_Flag from PartList Where F_Code = :Code"),
            {{"Code", EditCode}}, dmData->ADOcnn());
        if (role.next()) {
            edtPartCode->setText(role.value(0).toString());
            edtPartName->setText(role.value(1).toString());
            memPartMem->setPlainText(role.value(2).toString());
            chkFlag->setChecked(role.value(3).toLongLong() != 0);
        }
        QSet<QString> held;
        db::Statement rights(
            QStringLiteral("Select F_LmtCode from PartLimit Where F_PartCode = :Code"),
            {{"Code", EditCode}}, dmData->ADOcnn());
        while (rights.next())
            held.insert(rights.value(0).toString());
        for (QTreeWidgetItemIterator it(clbPartLimit); *it; ++it)
            if (held.contains(itemRightCode(*it)))
                (*it)->setCheckState(0, Qt::Checked);
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
    }
}

void TFrmLimitGl::saveRole() {
    const QString code = edtPartCode->text().trimmed();
    if (code.isEmpty()) {
        ui::ShowMess(QStringLiteral("角色编号不能为空！"), ui::mkInformation);
        edtPartCode->setFocus();
        return;
    }
    // The code the row was opened under is kept for the duplicate test and the id lookup, since
    // EditCode takes the code from the box on the next line.
    const QString oldCode = EditCode;
    EditCode = code;
    // Menu nodes have an empty code and are passed over, so a checked menu adds no entry of its
    // own; its rights are collected as items in their own right.
    QStringList checked;
    for (QTreeWidgetItemIterator it(clbPartLimit); *it; ++it)
        if (!itemRightCode(*it).isEmpty() && (*it)->checkState(0) == Qt::Checked)
            checked << itemRightCode(*it);

    // The role and its rights are written together: a failure keeps the old rights.
    saveChecked(QStringLiteral("PartList"), code, oldCode, edtPartCode,
                QStringLiteral("角色编号重复!"), [&] {
                    db::Params values{{"Name", edtPartName->text().trimmed()},
                                      {"Mem", memPartMem->toPlainText().trimmed()},
                                      {"Flag", chkFlag->isChecked()}};
                    if (EditMode) {
                        // The row is addressed by its id, found through the code it was opened
                        // under. The Update does not touch F_Code.
                        values.emplace_back("ID", idOf(QStringLiteral("PartList"), oldCode));
                        db::exec(QStringLiteral("Update PartList Set F_Name = :Name, F_Mem = :Mem,"
                                                "F_Flag = :Flag Where F_ID = :ID"),
                                 values, dmData->ADOcnn());
                    } else {
                        values.emplace_back("Code", code);
                        db::exec(QStringLiteral("Insert Into PartList(F_Code,F_Name,F_Mem,F_Flag) "
                                                "Values(:Code,:Name,:Mem,:Flag)"),
                                 values, dmData->ADOcnn());
                    }
                    // The old rights are removed and the ticked ones inserted, so nothing needs
                    // comparing. The order matters: inserting first would let the Delete remove
                    // the new rows as well. With nothing ticked, the role is left without rights.
                    db::exec(QStringLiteral("Delete From PartLimit Where F_PartCode = :PartCode"),
                             {{"PartCode", code}}, dmData->ADOcnn());
                    for (const QString &right : checked)
                        db::exec(QStringLiteral("Insert into PartLimit(F_PartCode,F_LmtCode) "
                                                "Values(:PartCode, :LmtCode)"),
                                 {{"PartCode", code}, {"LmtCode", right}}, dmData->ADOcnn());
                });
}
