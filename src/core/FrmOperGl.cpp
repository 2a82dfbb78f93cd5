/*
 * Shows operators and roles as two tabbed lists and lets one row of buttons act on whichever tab
 * is in front. The page number, kept in step by the tab widget's signal, decides which list a
 * handler reads and which branch it takes. Adding and editing are handed to a TFrmLimitGl editor,
 * while deleting runs its SQL here and then reloads the list concerned. Both lists are filled by
 * one helper that puts the code and the name in the same columns, which the handlers rely on.
 */
#include "core/FrmOperGl.h"

#include "core/DataModule.h"
#include "core/FrmLimitGl.h"
#include "core/Session.h"
#include "platform/db/Statement.h"
#include "platform/ui/Services.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

QPointer<TFrmOperGl> FrmOperGl;

namespace {

// Compared as text with operator codes: the operator holding it can be neither edited nor deleted
// here, and deleting is open to a session running under it alone. Roles are not checked against
// it.
const QString kSuperUser = QStringLiteral("000");

QTreeWidget *makeList(const QString &name, const QStringList &titles, QWidget *parent) {
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setHeaderLabels(titles);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    list->setColumnWidth(0, 40);
    return list;
}

// One item per row, numbered from 1; a disabled row carries the second picture.
void fillList(QTreeWidget *list, const QString &sql, const QStringList &fields) {
    // The old rows go before the query runs, so after a DbError the list holds just the rows read
    // up to then, possibly none.
    list->clear();
    try {
        db::Statement st(sql, dmData->ADOcnn());
        QStringList names;
        // Names are lowered here and again at each lookup, so the case used in the SQL or the
        // table does not matter. Every name in fields must be a column of the query.
        for (int c = 0; c < st.columnCount(); ++c)
            names << st.columnName(c).toLower();
        // A query without an f_flag column gives -1, and then no row counts as disabled.
        const int flagColumn = int(names.indexOf(QStringLiteral("f_flag")));
        int n = 0;
        while (st.next()) {
            // The running number takes column 0 and the fields follow in order: the third operator
            // becomes "3", code, name, role name, description. The handlers therefore find the
            // code in text(1) and the name in text(2).
            QStringList texts{QString::number(++n)};
            for (const QString &f : fields)
                texts << st.value(int(names.indexOf(f.toLower()))).toString();
            auto *item = new QTreeWidgetItem(list, texts);
            const bool disabled = flagColumn >= 0 && st.value(flagColumn).toLongLong() != 0;
            item->setIcon(0, QIcon::fromTheme(disabled ? QStringLiteral("dialog-cancel")
                                                       : QStringLiteral("user-identity")));
            item->setData(0, Qt::UserRole, disabled);
        }
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("打开操作失败，请检查数据连接... "), ui::mkError);
    }
}

} // namespace

TFrmOperGl::TFrmOperGl(QWidget *parent) : TAdminDialog(parent) {
    setObjectName("FrmOperGl");
    setWindowTitle(QStringLiteral("操作员管理"));
    resize(620, 420);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    lvOperList = makeList("lvOperList",
                          {QStringLiteral("序"), QStringLiteral("编号"), QStringLiteral("用户名称"),
                           QStringLiteral("角色"), QStringLiteral("用户描述")},
                          PageControl1);
    lvPartList = makeList("lvPartList",
                          {QStringLiteral("序"), QStringLiteral("编号"), QStringLiteral("角色名称"),
                           QStringLiteral("角色描述")},
                          PageControl1);
    PageControl1->addTab(lvOperList, QStringLiteral(" 操作员 "));
    PageControl1->addTab(lvPartList, QStringLiteral(" 角 色 "));
    lblHint = new QLabel(QStringLiteral("增加用户权限时，应该先增加角色(指的是同一类权限的用户)，"
                                        "然后在选择用户所属的角色，就可以了"),
                         this);
    lblHint->setObjectName("lblHint");
    lblHint->setWordWrap(true);
    btnNew = namedButton("btnNew", QStringLiteral("新增"));
    btnEdit = namedButton("btnEdit", QStringLiteral("修改"));
    btnDel = namedButton("btnDel", QStringLiteral("删除"));
    btnClose = namedButton("btnClose", QStringLiteral("关闭"));
    connect(btnNew, &QPushButton::clicked, this, &TFrmOperGl::btnNewClick);
    connect(btnEdit, &QPushButton::clicked, this, &TFrmOperGl::btnEditClick);
    connect(btnDel, &QPushButton::clicked, this, &TFrmOperGl::btnDelClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // The signal counts tabs from 0 and page_ from 1: the operator tab gives 1, the role tab 2.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) { page_ = i + 1; });
    for (QTreeWidget *list : {lvOperList, lvPartList})
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
            // A double click takes the same path as the edit button, so the refusal for the super
            // user's row applies here as well.
            if (item && item->isSelected())
                btnEditClick();
        });

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1, 1);
    lay->addWidget(lblHint);
    lay->addLayout(buttonRow({btnNew, btnEdit, btnDel, btnClose}));

    LoadOperators();
    LoadRoles();
    // The first tab became current before the signal was connected, so the starting page has to be
    // set by hand.
    page_ = 1;
    btnDel->setVisible(session().CurOperatorCode == kSuperUser);
}

// The left join keeps operators whose role code matches no role; their role column stays blank.
// The role's name needs the alias P_Name because O.* already brings an F_Name, the operator's own.
void TFrmOperGl::LoadOperators() {
    fillList(lvOperList,
             QStringLiteral("Select O.*,P.F_Name As P_Name from OperList As O Left Join PartList "
                            "As P On O.F_PartCode = P.F_Code order by O.F_ID"),
             {"F_Code", "F_Name", "P_Name", "F_Mem"});
}

void TFrmOperGl::LoadRoles() {
    fillList(lvPartList, QStringLiteral("Select * from PartList order by F_ID"),
             {"F_Code", "F_Name", "F_Mem"});
}

QTreeWidget *TFrmOperGl::currentList() const {
    return page_ == 1 ? lvOperList : lvPartList;
}

// An empty code with false asks for a new record, where editing passes the row's code with true.
// The editor is a local object and is destroyed when the handler returns.
void TFrmOperGl::btnNewClick() {
    TFrmLimitGl editor(this);
    if (page_ == 1)
        editor.InitOperatorPage(QString(), false);
    else
        editor.InitRolePage(QString(), false);
}

void TFrmOperGl::btnEditClick() {
    QTreeWidgetItem *item = currentList()->currentItem();
    // A tree widget can have a current item that is not selected, so both are tested before the
    // row is used.
    if (!item || !item->isSelected()) {
        ui::ShowMess(QStringLiteral("请选择要修改的行！"), ui::mkError);
        return;
    }
    const QString code = item->text(1).trimmed();
    if (page_ == 1) {
        editOperator(code);
        return;
    }
    TFrmLimitGl editor(this);
    editor.InitRolePage(code, true);
}

// The super user's row is turned away before an editor is created.
void TFrmOperGl::editOperator(const QString &code) {
    if (code == kSuperUser) {
        ui::ShowMess(QStringLiteral("此用户为系统专用用户，不能被编辑！"), ui::mkWarning);
        return;
    }
    TFrmLimitGl editor(this);
    editor.InitOperatorPage(code, true);
}

void TFrmOperGl::btnDelClick() {
    // The button shows only for the super user; the handler holds to the same rule.
    if (session().CurOperatorCode != kSuperUser)
        return;
    QTreeWidgetItem *item = currentList()->currentItem();
    if (!item || !item->isSelected())
        return;
    const QString code = item->text(1).trimmed();
    const QString name = item->text(2);
    if (page_ == 1)
        deleteOperator(code, name);
    else
        deleteRole(code, name);
}

void TFrmOperGl::deleteOperator(const QString &code, const QString &name) {
    if (code == kSuperUser) {
        ui::ShowMess(QStringLiteral("此用户为系统专用用户，不能被删除！"), ui::mkWarning);
        return;
    }
    // Only an answer of 1 goes on to delete; any other result leaves the operator in place.
    if (ui::ShowMess(QStringLiteral("真的要删除当前用户") + name + QStringLiteral("吗？"),
                     ui::mkQuestion) != 1)
        return;
    dmData->ExecSql(QStringLiteral("Delete from OperList Where F_Code = :Code"), {{"Code", code}});
    // Reading the list again also renumbers it: with the second of three rows deleted, the
    // remaining ones show 1 and 2.
    LoadOperators();
}

// The role and its rights go together or not at all. Its operators keep the role code they
// hold: they show no role name and see no action until they are given another role.
void TFrmOperGl::deleteRole(const QString &code, const QString &name) {
    if (ui::ShowMess(QStringLiteral("真的要删除当前角色") + name + QStringLiteral("吗？"),
                     ui::mkQuestion) != 1)
        return;
    // Carries a failure out of the try block, so the message opens after the transaction object is
    // gone.
    bool ok = true;
    try {
        db::Transaction t(dmData->ADOcnn());
        db::exec(QStringLiteral("Delete from PartList Where F_Code = :Code"), {{"Code", code}},
                 dmData->ADOcnn());
        db::exec(QStringLiteral("Delete From PartLimit where F_PartCode = :Code"), {{"Code", code}},
                 dmData->ADOcnn());
        t.commit();
    } catch (const db::DbError &) {
        ok = false;
    }
    if (!ok)
        ui::ShowMess(QStringLiteral("删除操作失败，请检查数据连接... "), ui::mkError);
    // Runs after a failure too, so the list is read afresh whichever way the deletion went.
    LoadRoles();
}
