/*
 * Lists active partners in a dialog and returns the name of the chosen one, or the text the caller
 * started with. The filter boxes, the side list and the query button all end in ListPartners,
 * which rebuilds the statement from their present state and opens it in QryTable, the grid's data
 * set. A caller sets PartnerKind first, then any filters, then calls SelectPartnerName.
 * ResolvePartnerName tries to settle typed text by query and shows the dialog only when several
 * partners match.
 */
#include "basedata/DlgCltXz.h"

#include "basedata/FrmCltEdit.h"
#include "basedata/ListWindowParts.h"
#include "platform/ui/Named.h"
#include "basedata/PartnerKinds.h"
#include "core/DataModule.h"
#include "core/SearchText.h"
#include "platform/db/DataSet.h"
#include "platform/db/Condition.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"
#include "platform/ui/Services.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TDlgCltXz> DlgCltXz;

namespace {

// Shared by the grid's layout popup and LoadGridLayout, so that both work on the same stored
// layout.
const QString kPartnerPickerLayout = QStringLiteral("dlgcltxz");
const QString SalesmanTitle = QStringLiteral("业务员");
const QString TypeTitle = QStringLiteral("类  型");
const QString SalesmenSql =
    QStringLiteral("select distinct F_name from t_employee where (F_flag = 0) order by F_name");

} // namespace

TDlgCltXz::TDlgCltXz(QWidget *parent) : QDialog(parent) {
    DlgCltXz = this;
    setObjectName("DlgCltXz");
    setWindowTitle(QStringLiteral("客户资料选择"));
    QryTable = new db::DataSet(this);
    QryTable->setObjectName("QryTable");

    edtCode = named<QLineEdit>(this, "edtCode");
    edtName = named<QLineEdit>(this, "edtName");
    edtphone = named<QLineEdit>(this, "edtphone");
    BitBtn3 = named<QPushButton>(this, "BitBtn3");
    BitBtn3->setText(QStringLiteral("查询"));
    // Buttons in a QDialog are auto-default, so one holding the focus would take over Enter. It is
    // switched off here and on BitBtn2 and BitBtn4 to leave Enter with BitBtn1.
    BitBtn3->setAutoDefault(false);
    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("编    号："), this), 0, 0);
    filters->addWidget(edtCode, 0, 1);
    filters->addWidget(new QLabel(QStringLiteral("名    称："), this), 0, 2);
    filters->addWidget(edtName, 0, 3);
    filters->addWidget(new QLabel(QStringLiteral("电    话："), this), 0, 4);
    filters->addWidget(edtphone, 0, 5);
    filters->addWidget(BitBtn3, 0, 6);

    cbbListType = named<QComboBox>(this, "cbbListType");
    cbbListType->addItems({SalesmanTitle, TypeTitle});
    vleList = named<QTableWidget>(this, "vleList");
    vleList->setColumnCount(2);
    vleList->verticalHeader()->hide();
    vleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vleList->setSelectionMode(QAbstractItemView::SingleSelection);
    vleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vleList->horizontalHeader()->setStretchLastSection(true);
    vleList->setColumnWidth(0, 40);
    auto *side = new QVBoxLayout;
    side->addWidget(cbbListType);
    side->addWidget(vleList, 1);

    DBGridEh1 = named<grid::DataGrid>(this, "DBGridEh1");
    DBGridEh1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridEh1->setDataSet(QryTable);
    DBGridEh1->setColumns({
        grid::GridColumn("F_Code", QStringLiteral("编号")),
        grid::GridColumn("F_Name", QStringLiteral("名称"), 160),
        grid::GridColumn("F_EmpName", QStringLiteral("业务员")),
        grid::GridColumn("F_Address", QStringLiteral("地址"), 160),
        grid::GridColumn("F_LinkMan", QStringLiteral("联系人")),
        grid::GridColumn("F_HandPhone", QStringLiteral("手机")),
        grid::GridColumn("F_Fax", QStringLiteral("传真")),
        grid::GridColumn("F_PostCode", QStringLiteral("邮编")),
        grid::GridColumn("F_Phone", QStringLiteral("电话")),
        grid::GridColumn("F_Mem", QStringLiteral("备注"), 160),
    });
    DBGridEh1->setColumnFooter(0, grid::FooterType::Text, QStringLiteral("合  计"));
    listparts::addLayoutPopup(DBGridEh1, this, [] { return kPartnerPickerLayout; });

    auto *body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(DBGridEh1, 1);

    BitBtn4 = named<QPushButton>(this, "BitBtn4");
    BitBtn4->setText(QStringLiteral("新增单位"));
    BitBtn4->setAutoDefault(false);
    BitBtn1 = named<QPushButton>(this, "BitBtn1");
    BitBtn1->setText(QStringLiteral("确定"));
    BitBtn1->setDefault(true);
    BitBtn2 = named<QPushButton>(this, "BitBtn2");
    BitBtn2->setText(QStringLiteral("取消"));
    BitBtn2->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn4);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);
    resize(860, 520);

    // The signals are connected only after cbbListType is filled: addItems moves its index from -1
    // to 0, and a connected cbbListTypeChange would run queries before the caller has set
    // PartnerKind.
    for (QLineEdit *box : {edtCode, edtName, edtphone})
        connect(box, &QLineEdit::textChanged, this, &TDlgCltXz::ListPartners);
    connect(BitBtn3, &QPushButton::clicked, this, &TDlgCltXz::ListPartners);
    connect(vleList, &QTableWidget::currentCellChanged, this, [this] {
        if (!sideListQuiet_)
            ListPartners();
    });
    connect(cbbListType, &QComboBox::currentIndexChanged, this, &TDlgCltXz::cbbListTypeChange);
    connect(DBGridEh1, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TDlgCltXz::BitBtn4Click);
}

TDlgCltXz::~TDlgCltXz() = default;

void TDlgCltXz::SelectPartnerName(const QString &initial, QString &name) {
    name = initial;
    // Any other kind keeps the title set in the constructor.
    if (PartnerKind == pkSupplier)
        setWindowTitle(QStringLiteral("供应商资料选择"));
    else if (PartnerKind == pkClient)
        setWindowTitle(QStringLiteral("客户资料选择"));
    // What the form does when it first shows: the salesman side list (which lists the partners)
    // and the stored grid layout.
    LoadSideList(SalesmenSql, 1);
    dmData->LoadGridLayout(DBGridEh1, kPartnerPickerLayout);
    // OK on an empty list counts as no choice: name still holds initial from the first line.
    if (ui::services().execDialog(this) == QDialog::Accepted && QryTable->active() &&
        !QryTable->isEmpty())
        name = QryTable->asString("F_Name");
}

void TDlgCltXz::ListPartners() {
    // Seeds the condition with the :PartnerKind value that the fixed part of the statement below
    // refers to, so c.params() covers both parts.
    db::Condition c({{"PartnerKind", PartnerKind}});
    const std::pair<QLineEdit *, const char *> filters[] = {
        {edtCode, "F_Code"}, {edtName, "F_Name"}, {edtphone, "F_Phone"}};
    for (const auto &[box, column] : filters) {
        const QString text = box->text().trimmed();
        // A text that does not fit ends the call before the query, so the grid keeps the rows it
        // had.
        if (!SearchTextFits(text))
            return;
        c.addValue(QString::fromLatin1(column), db::Match::Contains, text);
    }
    const int sideRow = vleList->currentRow();
    // Row 0 is "全部" and -1 means no current row, as when setFilters triggers a listing before the
    // side list is loaded; neither restricts. From row 1 on, column 1 holds the value to match,
    // compared with F_empName or F_Type according to the combo box.
    if (sideRow > 0)
        c.add(QStringLiteral("and (%1 = %2) ")
                  .arg(cbbListType->currentIndex() == 0 ? "F_empName" : "F_Type",
                       c.nextParam(vleList->item(sideRow, 1)->text())));
    dmData->OpenQuery(QStringLiteral("select * from t_client where (F_useFlag = 0) and "
                                     "(F_operFlag = :PartnerKind) ") +
                          c.text() + QStringLiteral("order by F_Code, F_Type"),
                      *QryTable, c.params());
}

void TDlgCltXz::RefreshList() {
    // Before the first ListPartners there is no statement to run again.
    if (!QryTable->sql().isEmpty())
        QryTable->open();
}

// The side list: row 1 "全部" (no restriction), then one row per value of the statement, keyed by
// its record number. Selecting row 1 lists the partners once.
void TDlgCltXz::LoadSideList(const QString &statement, int titleKind) {
    db::DataSet values;
    dmData->OpenQuery(statement, values);
    // Refilling moves the table's current cell, and each move would otherwise run ListPartners.
    // The flag holds those calls back, and the single call at the end lists by the finished side
    // list.
    sideListQuiet_ = true;
    listparts::fillSideList(vleList, titleKind == 1 ? SalesmanTitle : TypeTitle, &values);
    sideListQuiet_ = false;
    ListPartners();
}

void TDlgCltXz::cbbListTypeChange() {
    if (cbbListType->currentIndex() == 0) {
        LoadSideList(SalesmenSql, 1);
        return;
    }
    // Kinds other than pkClient take the supplier's type list.
    const QString kind =
        partnerKindValues(PartnerKind == pkClient ? pkClient : pkSupplier)->typeList;
    // The type list goes into the text through db::quoted because LoadSideList takes a bare
    // statement without parameters.
    LoadSideList(QStringLiteral("select distinct F_name from t_code where (F_name <> '') and "
                                "F_type = %1 order by F_name")
                     .arg(db::quoted(kind)),
                 2);
}

// A new partner of the picker's kind; the editor, opened from here, lists it again once saved.
void TDlgCltXz::BitBtn4Click() {
    EditPartnerRecord(this, nullptr, PartnerKind, 0, true);
}

void TDlgCltXz::setFilters(const QString &code, const QString &name) {
    // Each box whose text really changes lists the partners at once through textChanged;
    // SelectPartnerName lists them again after loading the side list.
    edtCode->setText(code);
    edtName->setText(name);
}

QString ResolvePartnerName(QWidget *owner, int partnerKind, const QString &typed) {
    const QString text = typed.trimmed();
    // Blank text names nobody, and the contains search further down would be pointless for it.
    if (text.isEmpty())
        return typed;
    const QString active =
        QStringLiteral("from t_client where F_useFlag = 0 and F_operFlag = :Kind ");
    db::Params params{{"Kind", partnerKind}, {"Text", text}};
    // The comparison in the order clause is 1 for a name match and 0 for a mere code match, so
    // names win. For "A01", a partner named A01 with code Z9 comes before one named X with code
    // A01; among equals the lowest code is taken.
    const QString exact = db::scalar(QStringLiteral("select F_Name ") + active +
                                         "and (F_Name = :Text or F_Code = :Text) "
                                         "order by F_Name = :Text desc, F_Code limit 1",
                                     params, dmData->ADOcnn())
                              .toString();
    if (!exact.isEmpty())
        return exact;
    db::Condition c({{"Kind", partnerKind}});
    // Selected as a column of its own, this test tells for each row found whether the name holds
    // the text or only the code does.
    const QString byNameTest = c.comparison("F_Name", db::Match::Contains, text);
    const QString nameOrCode = c.comparison("F_Name", db::Match::Contains, text) + " or " +
                               c.comparison("F_Code", db::Match::Contains, text);
    // The brackets around nameOrCode matter: "and" binds tighter than "or", so without them a code
    // match would slip past the active and kind tests. Two rows are enough to tell none, one and
    // several apart.
    db::Statement st("select F_Name, " + byNameTest + " " + active + "and (" + nameOrCode +
                         ") limit 2",
                     c.params(), dmData->ADOcnn());
    QStringList found;
    bool byName = false;
    while (st.next()) {
        found << st.value(0).toString();
        byName = byName || st.value(1).toBool();
    }
    if (found.size() == 1)
        return found.front();
    if (found.isEmpty())
        return typed;
    TDlgCltXz picker(owner);
    picker.PartnerKind = partnerKind;
    ui::DispFormPos(&picker, 1);
    // ListPartners joins the boxes with "and", so the text goes into one box only; in both, it
    // would have to occur in name and code alike. The name box is used once either row read
    // matched by name.
    picker.setFilters(byName ? QString() : text, byName ? text : QString());
    QString name;
    // Passing typed as the initial name makes a cancelled choice return the text unchanged, outer
    // blanks included.
    picker.SelectPartnerName(typed, name);
    return name;
}

QString PickPartnerName(QWidget *owner, int partnerKind, const QString &initial) {
    TDlgCltXz picker(owner);
    // Must come before SelectPartnerName, whose title and queries read it. The text in initial
    // neither filters nor selects a row; it is only what comes back when nothing is chosen.
    picker.PartnerKind = partnerKind;
    ui::DispFormPos(&picker, 1);
    QString name;
    picker.SelectPartnerName(initial, name);
    return name;
}
