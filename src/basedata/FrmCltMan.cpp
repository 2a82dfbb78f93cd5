/*
 * Shows the t_client rows of one partner kind, optionally narrowed by a side list of salesmen or
 * types. The query filter is put together from baseCondition, which fixes the kind, and
 * extraConditions, which reads the selected side row; a change to either takes effect at the next
 * RefreshList. Adding and changing go to the partner editor, while currentUse supplies the reason
 * for refusing a delete. OpenPartnerList is the way in and sets the kind before it refreshes.
 */
#include "basedata/FrmCltMan.h"

#include "basedata/FrmCltEdit.h"
#include "basedata/ListWindowParts.h"
#include "basedata/PartnerKinds.h"
#include "basedata/RecordUses.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/WindowDispatch.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TfrmCltMan> frmCltMan;

namespace {

const QString kSalesmenSql =
    QStringLiteral("select distinct f_name from t_employee where (F_flag = 0) group by f_name ");

std::vector<grid::GridColumn> partnerColumns() {
    using grid::GridColumn;
    std::vector<GridColumn> c = {
        {"F_Code", "编号", 80},
        {"F_Name", "名称", 160},
        {"F_EmpName", "业务员"},
        {"F_Address", "地址", 160},
        {"F_LinkMan", "联系人"},
        {"F_HandPhone", "手机", 100},
        {"F_Fax", "传真", 90},
        {"F_PostCode", "邮编", 60},
        {"F_Phone", "电话", 100},
        {"F_BegPrice", "期初欠款", 90},
        {"F_type", "类型"},
        {"F_Bank", "开户银行", 120},
        {"F_Account", "银行帐号", 120},
        {"F_Ratecode", "纳税号", 120},
        {"F_Homepage", "公司主页", 120},
        {"F_Email", "电子邮箱", 120},
        {"F_Enrol", "公司法人"},
        {"F_Mem", "备注", 140},
    };
    // Footers are set by position: 0 is F_Code and 9 is F_BegPrice. A column inserted before
    // either shifts the index.
    c[0].footerType = grid::FooterType::Text;
    c[0].footerValue = QStringLiteral("合  计");
    c[9].footerType = grid::FooterType::Sum;
    return c;
}

TMasterListDescription partnerDescription() {
    // The window starts as the supplier list, matching the initial PartnerKind; SetPartnerKind
    // later replaces the layout key, template and export name. The dereference relies on the kinds
    // table having an entry for pkSupplier.
    const TPartnerKindValues &k = *partnerKindValues(pkSupplier);
    TMasterListDescription d;
    d.formName = "frmCltMan";
    d.caption = k.caption;
    d.table = "t_client";
    d.inactiveField = "F_useFlag";
    d.layoutKey = k.layoutKey;
    d.templateName = k.templateName;
    d.exportName = k.exportName;
    d.searches = {
        {QStringLiteral("编  号"), "f_code", true, {}},
        {QStringLiteral("名  称"), "f_name", false, {}},
        {QStringLiteral("联系人"), "f_linkman", false, {}},
        {QStringLiteral("地  址"), "f_address", false, {}},
        {QStringLiteral("备  注"), "F_mem", false, {}},
    };
    d.columns = partnerColumns();
    // A function rather than a stored flag, so the right is read from the session whenever it is
    // asked for.
    d.editRight = [] { return session().CanEditPartners; };
    return d;
}

} // namespace

TfrmCltMan::TfrmCltMan(QWidget *parent) : TMasterListForm(partnerDescription(), parent) {
    frmCltMan = this;
    initialize();
}

void TfrmCltMan::createMemberControls() {
    auto *side = new QWidget(this);
    side->setObjectName("Panel2");
    auto *column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    cbbListType = new QComboBox(side);
    cbbListType->setObjectName("cbbListType");
    cbbListType->addItems({QStringLiteral("业务员"), QStringLiteral("类  型")});
    column->addWidget(cbbListType);
    vleList = new QTableWidget(0, 2, side);
    vleList->setObjectName("vleList");
    vleList->verticalHeader()->hide();
    vleList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vleList->setSelectionBehavior(QAbstractItemView::SelectRows);
    vleList->setSelectionMode(QAbstractItemView::SingleSelection);
    vleList->setColumnWidth(0, 40);
    vleList->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(vleList, 1);
    side->setMaximumWidth(220);
    // Index 0 puts the side panel ahead of whatever the body layout already holds.
    bodyLayout->insertWidget(0, side);

    // Connected after the items are added: filling an empty combo box selects its first entry and
    // would otherwise run the handler during construction.
    connect(cbbListType, &QComboBox::currentIndexChanged, this, &TfrmCltMan::cbbListTypeChange);
    connect(vleList, &QTableWidget::currentCellChanged, this, [this] {
        if (!sideQuiet_)
            RefreshList();
    });
}

// Salesmen match the combo box's first entry. FillSideList ends with RefreshList, so this also
// loads the partners.
void TfrmCltMan::listShown() {
    FillSideList(kSalesmenSql, 1);
    formatAmounts();
}

void TfrmCltMan::formatAmounts() {
    if (int c = DBGridEh1->findColumn("F_begPrice"); c >= 0)
        DBGridEh1->setColumnDisplayFormat(c, session().AmountFormat);
}

// Neither queries nor changes the window title; the caller does both. An unknown kind is still
// stored, but the previous layout key, template and export name stay. The amount format is set
// after the layout is loaded, so it has the last word.
void TfrmCltMan::SetPartnerKind(int kind) {
    PartnerKind = kind;
    if (const TPartnerKindValues *k = partnerKindValues(kind)) {
        d.layoutKey = k->layoutKey;
        d.templateName = k->templateName;
        d.exportName = k->exportName;
    }
    dmData->LoadGridLayout(DBGridEh1, d.layoutKey);
    formatAmounts();
}

void TfrmCltMan::FillSideList(const QString &sql, int titleKind) {
    db::DataSet names;
    dmData->OpenQuery(sql, names);
    // Filling the table moves its current cell, and each move would run a query. The flag holds
    // those back, and a single refresh follows when the rows are complete.
    sideQuiet_ = true;
    listparts::fillSideList(
        vleList, titleKind == 1 ? QStringLiteral("业务员") : QStringLiteral("类  型"), &names);
    sideQuiet_ = false;
    RefreshList();
}

void TfrmCltMan::cbbListTypeChange() {
    if (cbbListType->currentIndex() == 0) {
        FillSideList(kSalesmenSql, 1);
        return;
    }
    const TPartnerKindValues *k = partnerKindValues(PartnerKind);
    // An unknown kind falls back to the supplier's type list. The value is quoted into the text
    // because FillSideList takes a finished statement without parameters.
    const QString list = k ? k->typeList : partnerKindValues(pkSupplier)->typeList;
    FillSideList("select distinct F_name from t_code where (F_name <> '') and F_type = " +
                     db::quoted(list) + " ",
                 2);
}

QString TfrmCltMan::baseCondition(db::Params &params) {
    params.push_back({"Kind", PartnerKind});
    return QStringLiteral("(F_operFlag = :Kind)");
}

// Row 0 is the entry for all partners and -1 means no selection, so both add nothing; row 1 is the
// first real name. The text begins with "and" because it follows the base condition, and its :Side
// must match the parameter pushed here.
QString TfrmCltMan::extraConditions(db::Params &params) {
    const int row = vleList->currentRow();
    if (row <= 0 || !vleList->item(row, 1))
        return QString();
    params.push_back({"Side", vleList->item(row, 1)->text()});
    return cbbListType->currentIndex() == 0 ? QStringLiteral("and F_empName = :Side ")
                                            : QStringLiteral("and F_type = :Side ");
}

QString TfrmCltMan::currentUse() {
    const TPartnerKindValues *k = partnerKindValues(PartnerKind);
    if (!k)
        return QString();
    // Documents hold the partner by name: deleted, a later partner of that name would take them.
    const QString use =
        uses::namingDocument(k->named, QryTable->asString("F_Name"), dmData->ADOcnn());
    // An empty string means no document names the partner; otherwise the text tells the user which
    // use prevents the delete.
    return use.isEmpty() ? QString()
                         : QStringLiteral("此") + k->kindWord + QStringLiteral("资料已经被") + use +
                               QStringLiteral("使用，不能删除！");
}

QString TfrmCltMan::deleteConfirmText() const {
    return QStringLiteral("真的要删除当前%1名称为：“")
               .arg(PartnerKind == pkClient ? QStringLiteral("客户") : QStringLiteral("供应商")) +
           QryTable->asString("F_Name") + QStringLiteral("”的资料吗？");
}

void TfrmCltMan::openEditor(int mode) {
    // The window is passed twice, first as the owner widget and then as the record list the editor
    // works on.
    EditPartnerRecord(this, this, PartnerKind, mode);
}

void OpenPartnerList(int kind, QWidget *owner) {
    TfrmCltMan *list = ShowOrCreateChild(frmCltMan, owner);
    list->SetPartnerKind(kind);
    if (const TPartnerKindValues *k = partnerKindValues(kind))
        list->setWindowTitle(k->caption);
    // Needed even for a window that was already open, because SetPartnerKind does not query and
    // the rows of the former kind would remain.
    list->RefreshList();
}
