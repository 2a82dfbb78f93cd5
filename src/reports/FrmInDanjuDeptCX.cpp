/*
 * Queries stock document headers of all kinds or of one chosen type. The type's position in its
 * list gives a document kind, and the kind decides whether the counterparty is typed in a partner
 * box, picked from a list or not asked for. Both controls filter the same column, F_client, so a
 * change of type empties them and shows at most one. The partner picker asks for its kind when
 * needed and so follows the current type.
 */
#include "reports/FrmInDanjuDeptCX.h"

#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "reports/DocumentQueryParts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QPointer<TFrmInDanjuDeptCX> FrmInDanjuDeptCX;

namespace {

// The type list's items after "==全部==", with the kind each stands for.
const QStringList TypeItems = {"采购收货", "采购退货", "销售出货", "销售退货", "生产入库",
                               "领用出库", "领用退货", "其他入库", "其他出库", "库存调拨",
                               "库存盘点", "货品组装", "货品拆卸", "委托出库", "委托入库",
                               "代工出库", "代工入库"};
// Paired with TypeItems by position, one further on for "==全部==": index 3 is 销售出货 and gives -2.
// Insert or move entries in both lists together. The empty first entry reads as 0 in toInt(),
// which counterpartyOf() treats as no counterparty.
const QVariantList TypeKinds = {QVariant(), 1,  -1, -2, 2,  3,  -3, 4,  5,
                                -5,         10, 11, 12, 13, -8, 8,  -9, 9};

const QString DepartmentListSql =
    QStringLiteral("select distinct F_name from t_code where F_type = 'department' ");

// How a type shows its counterparty: in the partner box with a picker of partnerKind, or in the
// list filled by listSql; neither for all types and stocktaking.
struct Counterparty {
    enum class Control { None, Partner, List } control = Control::None;
    QString label;
    // Stays -1 where no partner picker applies.
    int partnerKind = -1;
    QString listSql;
};

Counterparty counterpartyOf(int kind) {
    using C = Counterparty::Control;
    switch (kind) {
    case 1:
    case -1:
        return {C::Partner, "供 应 商：", 0, {}};
    case -2:
    case 2:
        return {C::Partner, "客    户：", 1, {}};
    case 3:
        return {C::List, "生产部门：", -1, DepartmentListSql};
    case -3:
    case 4:
        return {C::List, "领用部门：", -1, DepartmentListSql};
    case 5:
    case -5:
        return {C::Partner, "相关单位：", 1, {}};
    // F_client holds a depot name for these kinds. The list is the one of all depots, not the
    // depotListSql() used for the cbbDepot filter.
    case 10:
        return {C::List, "调出仓库：", -1, filters::AllDepotListSql};
    case 12:
    case 13:
        return {C::List, "物料仓库：", -1, filters::AllDepotListSql};
    case -8:
    case 8:
        return {C::Partner, "加工单位：", 0, {}};
    case -9:
    case 9:
        return {C::Partner, "加工单位：", 1, {}};
    // Reached by 0 for all types and by 11 for stocktaking.
    default:
        return {};
    }
}

} // namespace

TReportDescription TFrmInDanjuDeptCX::describe() {
    using namespace filters;
    TReportDescription d;
    d.formName = "FrmInDanjuDeptCX";
    d.caption = "库存进货查询";
    d.datesChecked = true;
    TFilterControl dept = combo("cbbdept", "相关单位：", "F_client", db::Match::Prefix, {}, false);
    dept.labelName = "Label4";
    // Kind 0 is just a starting value; partnerKindOf() answers for this control by the chosen
    // type.
    TFilterControl client = partner("cbeClient", {}, "F_client", db::Match::Prefix, 0);
    client.samePlace = true;
    d.filters = {
        typeCombo("cbbtype", "查询类型：", "F_flag", QStringList{"==全部=="} + TypeItems,
                  TypeKinds),
        edit("edtoldcode", "原始单号：", "F_OldCode", db::Match::Prefix, false),
        dept,
        client,
        combo("cbbDepot", "仓    库：", "F_Depot", db::Match::Prefix, depotListSql(), false),
        combo("cbbEmpName", "经 手 人：", "F_empName", db::Match::Prefix, EmployeeListSql),
        goodsCode(),
        goodsName(),
        goodsType(),
        audit()};
    // F_operFlag gives the sign: a total of 500 with flag -1 is shown as -500, and the row colour
    // below picks out such negative totals.
    d.select = "select F_CheckFlag,F_OldCode,F_Code,F_MakeDate,F_client,F_depot, F_date,"
               "(F_operFlag * F_totalPrice) as F_totalPrice,F_flag,(F_operFlag * F_amount) as "
               "F_amount,F_mem from DepotM Where (1=1) ";
    d.orderBy = "Order By F_makedate";
    d.layoutKey = "indanjudeptcx";
    d.priceMode = TPriceHiding::None;
    d.rowColour = TRowColour::below("F_totalPrice", 0, false, TRowColour::Style::PaleOrange);
    d.displayTexts["f_flag"] = displaytexts::kindNames(docqueries::stockKindNames());
    d.exportCaption = "输出";
    d.exportFileName = "库存单据统计列表";
    d.templateName = "frInDanjuDeptCX";
    d.drillDown = docqueries::drillDown(TDocTable::Stock, docqueries::allStockKinds());
    return d;
}

TFrmInDanjuDeptCX::TFrmInDanjuDeptCX(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

void TFrmInDanjuDeptCX::createMemberControls() {
    // The names must match those given in describe(): findChild() returns null for an unknown
    // name, and the pointers are used untested.
    cbbtype = findChild<QComboBox *>("cbbtype");
    cbbdept = findChild<QComboBox *>("cbbdept");
    cbeClient = findChild<QLineEdit *>("cbeClient");
    Label4 = findChild<QLabel *>("Label4");
    connect(cbbtype, &QComboBox::currentIndexChanged, this, &TFrmInDanjuDeptCX::cbbtypeChange);
    // The signal comes only with a later change, so the starting state is set by hand.
    cbbtypeChange();
}

void TFrmInDanjuDeptCX::cbbtypeChange() {
    cbbdept->clear();
    cbbdept->setEditText(QString());
    cbeClient->clear();
    const Counterparty c = counterpartyOf(TypeKinds.value(cbbtype->currentIndex()).toInt());
    using C = Counterparty::Control;
    cbbdept->setVisible(c.control == C::List);
    cbeClient->setVisible(c.control == C::Partner);
    Label4->setVisible(c.control != C::None);
    Label4->setText(c.label);
    if (c.control == C::List) {
        dmData->FillCombo(c.listSql, cbbdept);
        // Filling an empty combo box can select its first entry, which would then act as a filter
        // nobody chose.
        cbbdept->setCurrentIndex(-1);
        cbbdept->setEditText(QString());
    }
}

int TFrmInDanjuDeptCX::partnerKindOf(const TFilterControl &f) const {
    // Other partner controls keep the kind from their own description.
    if (f.control != QLatin1String("cbeClient"))
        return TReportForm::partnerKindOf(f);
    return counterpartyOf(TypeKinds.value(cbbtype->currentIndex()).toInt()).partnerKind;
}
