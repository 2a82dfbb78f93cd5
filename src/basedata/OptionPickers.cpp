/*
 * Two modal pickers that hand a choice back through a reference argument and report with their
 * bool result whether it was confirmed. The option picker keeps a query on t_code open for one
 * OptionKind: opening, filtering and adding share that data set, and its current row is the
 * answer. The depot picker reads the depot names afresh at each call, ticks those already in the
 * caller's list and builds a new list from the ticks.
 */
#include "basedata/OptionPickers.h"

#include "core/DLGaddText.h"
#include "core/DataModule.h"
#include "core/SearchText.h"
#include "core/SessionLoad.h"
#include "platform/db/DataSet.h"
#include "platform/db/Condition.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TDlgCodeFuHaoXz::TDlgCodeFuHaoXz(QWidget *parent) : QDialog(parent) {
    setObjectName("DlgCodeFuHaoXz");
    setWindowTitle(QStringLiteral("选项代码"));
    resize(360, 420);
    edtcode = new QLineEdit(this);
    edtcode->setObjectName("edtcode");
    edtname = new QLineEdit(this);
    edtname->setObjectName("edtname");
    BitBtn3 = new QPushButton(QStringLiteral("查询"), this);
    BitBtn3->setObjectName("BitBtn3");
    QryTable = new db::DataSet(this);
    QryTable->setObjectName("QryTable");
    // Names the table for the rows AddNew posts; the rows shown come from the select statements
    // run later.
    QryTable->setTableName("t_code");
    DBGridEh1 = new grid::DataGrid(this);
    DBGridEh1->setObjectName("DBGridEh1");
    DBGridEh1->setDataSet(QryTable);
    DBGridEh1->setColumns({grid::GridColumn("F_Name", QStringLiteral("名称"), 280)});
    DBGridEh1->setReadOnly(true);
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2 = new QPushButton(QStringLiteral("关闭"), this);
    BitBtn2->setObjectName("BitBtn2");
    Button1 = new QPushButton(QStringLiteral("新增"), this);
    Button1->setObjectName("Button1");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("助 记 码："), edtcode);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(edtname);
    nameRow->addWidget(BitBtn3);
    form->addRow(QStringLiteral("名    称："), nameRow);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addWidget(DBGridEh1, 1);
    lay->addLayout(buttons);

    connect(edtcode, &QLineEdit::textChanged, this, &TDlgCodeFuHaoXz::ListOptions);
    // Runs a query at each change of the text, so the list narrows while the operator types.
    connect(edtname, &QLineEdit::textChanged, this, &TDlgCodeFuHaoXz::ListOptions);
    connect(BitBtn3, &QPushButton::clicked, this, &TDlgCodeFuHaoXz::ListOptions);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Button1, &QPushButton::clicked, this, &TDlgCodeFuHaoXz::AddNew);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    DBGridEh1->onKeyPress = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            accept();
            return true;
        }
        return false;
    };
}

// Fills the list, runs the dialog and takes F_name from the row the cursor stands on. On cancel
// name keeps the caller's value; confirming an empty list returns true with an empty name.
bool TDlgCodeFuHaoXz::SelectOption(QString &name) {
    // The test on F_name leaves out NULL names as well as blank ones, since a comparison with NULL
    // is not true. AddNew fills F_name and F_type in this same result.
    dmData->OpenQuery(QStringLiteral("select F_ID,F_name,F_type from t_code where (F_name <> '') "
                                     "and F_type = :kind order by F_name "),
                      *QryTable, {{"kind", OptionKind}});
    DBGridEh1->setFocus();
    ui::DispFormPos(this, 1);
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return false;
    name = QryTable->isEmpty() ? QString() : QryTable->asString("F_name");
    return true;
}

void TDlgCodeFuHaoXz::ListOptions() {
    const QString name = edtname->text().trimmed();
    // Text that fails the check leaves the rows already listed in place.
    if (!SearchTextFits(name))
        return;
    // The kind is bound here because c.params() replaces the whole parameter set of the statement,
    // whose fixed part names :kind before c.text() follows.
    db::Condition c({{"kind", OptionKind}});
    c.addValue("F_name", db::Match::Contains, name);
    dmData->OpenQuery("select F_ID,F_name,F_type from t_code where F_type = :kind " + c.text(),
                      *QryTable, c.params());
}

void TDlgCodeFuHaoXz::AddNew() {
    TDLGaddText dlg(this);
    QString text;
    if (!dlg.InputText(text))
        return;
    try {
        // Written at once: the entry stays even when the picker is then cancelled.
        QryTable->append();
        QryTable->setValue("F_name", text);
        // The lists filter on F_type, so without this value the new entry would be missing from
        // the next query of its kind.
        QryTable->setValue("F_type", OptionKind);
        QryTable->post();
    } catch (const db::DbError &) {
        // Drops the half-made row, so that the data set is not left in the middle of an insert
        // while the dialog stays open.
        QryTable->cancel();
        ui::ShowMess(QStringLiteral("操作失败，请检查数据连接... "), ui::mkError);
    }
}

TDLGselectDepotSTR::TDLGselectDepotSTR(QWidget *parent) : QDialog(parent) {
    setObjectName("DLGselectDepotSTR");
    setWindowTitle(QStringLiteral("仓库选择"));
    resize(360, 380);
    clbItemList = new QListWidget(this);
    clbItemList->setObjectName("clbItemList");
    Button1 = new QPushButton(QStringLiteral("确定"), this);
    Button1->setObjectName("Button1");
    Button2 = new QPushButton(QStringLiteral("取消"), this);
    Button2->setObjectName("Button2");
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("请从以下列表中勾选所需项目："), this));
    lay->addWidget(clbItemList, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Button1);
    row->addWidget(Button2);
    lay->addLayout(row);
}

// Returns false with list equal to current when the query fails, no depot is found or the operator
// cancels. True means list was rebuilt from the ticks, even if nothing is ticked.
bool TDLGselectDepotSTR::SelectDepots(const QString &current, QString &list) {
    list = current;
    QStringList depots;
    try {
        db::Statement st(
            QStringLiteral("select F_name from t_depot where F_flag = 0 order by F_ID"));
        while (st.next())
            depots << st.value(0).toString();
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("操作失败，请检查数据连接... "), ui::mkError);
        return false;
    }
    if (depots.isEmpty()) {
        ui::ShowMess(QStringLiteral("没有项目选择！"), ui::mkInformation);
        return false;
    }
    // A depot is ticked when it is one of the listed names, not when its name merely occurs
    // inside another one.
    QString typed = current;
    // Brings both comma forms to one separator before the parsing, so names parted by either are
    // told apart.
    typed.replace(QChar(0xFF0C), ','); // a full-width comma typed by the operator
    const QStringList chosen = ParseDepotList(typed);
    // Deletes the items of an earlier call; otherwise a second call would list each depot twice.
    clbItemList->clear();
    for (const QString &d : depots) {
        // Passing the list widget as parent appends the item and gives the widget its ownership.
        auto *item = new QListWidgetItem(d, clbItemList);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The item gets its tick box from having a check state, so unticked depots need one set
        // too.
        item->setCheckState(chosen.contains(d) ? Qt::Checked : Qt::Unchecked);
    }
    ui::DispFormPos(this, 1);
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return false;
    // Only names of existing depots can come back: the list holds nothing else.
    QStringList ticked;
    // The names come out in the F_ID order of the query, not in the order of current. A name in
    // current without an item, such as a depot whose F_flag is no longer 0, drops out here: with A
    // and B given and only A listed, confirming unchanged yields A.
    for (int i = 0; i < clbItemList->count(); ++i)
        if (clbItemList->item(i)->checkState() == Qt::Checked)
            ticked << clbItemList->item(i)->text();
    list = QuoteDepotList(ticked);
    return true;
}
