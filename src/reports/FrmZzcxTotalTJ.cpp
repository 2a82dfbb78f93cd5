#include "reports/FrmZzcxTotalTJ.h"

#include "reports/AssemblyReportParts.h"
#include "platform/db/GroupSums.h"
#include "reports/StockReportParts.h"

#include "platform/db/DataSet.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

QPointer<TfrmZzcxTotalTJ> frmZzcxTotalTJ;

namespace {

// The goods and unit price a tab's rows are summed by, in the order the rows are shown.
const QString GroupKeys =
    QStringLiteral("d.f_goodcode,d.f_goodname,d.F_spec,d.F_type, d.F_Address,d.F_unit,d.F_price");

std::vector<grid::GridColumn> totalColumns(const QString &codeCaption) {
    return {{"f_goodcode", codeCaption},  {"f_goodname", "名称", 140}, {"f_spec", "规格"},
            {"F_type", "类型"},           {"F_address", "产地"},       {"f_unit", "单位", 50},
            {"F_price", "单价"},          {"F_amount", "数量"},        {"F_CBprice", "成本", 100},
            {"F_totalprice", "金额", 100}};
}

} // namespace

TReportDescription TfrmZzcxTotalTJ::describe() {
    TReportDescription d;
    d.formName = "frmZzcxTotalTJ";
    d.caption = "组装拆卸汇总统计";
    // Every depot, whatever the operator's own: the restriction applies to the statement.
    assemblyreports::describeFilters(
        d, "m.F_makedate", "m.F_depot", "m.F_client",
        {"d.F_goodCode", "d.F_goodname", "d.F_type", "d.F_goodCode", "d.F_goodname", "d.F_type"},
        "m.F_flag", filters::AllDepotListSql);
    d.goodsOnLines = true;
    d.depotRestriction = TDepotRestriction::MasterDepotFilterAlways;
    d.layoutKey = "zzcxtotaltj1";
    d.secondLayoutKey = "zzcxtotaltj2";
    d.columns = totalColumns("成品编码");
    d.secondColumns = totalColumns("物料编码");
    // The run sums the tab's lines in code and hands the groups to the grid (fillResult): no
    // result statement. Nearly every material line is a group of its own (the unit price is a
    // key): SQLite would sort every line on seven texts where a hash of the keys finds the group.
    d.kind = TReportKind::Statistics;
    d.orderBy.clear();
    d.statistics.progressBar = false;
    d.statistics.hourglass = false;
    d.formatKind = TColumnFormat::DocumentLines;
    d.priceMode = TPriceHiding::PriceColumns;
    d.navDisabledAtShow = false;
    d.titleSort = TTitleSort::None;
    d.exportFileName = "组装拆卸汇总统计";
    d.templateName = "frZzcxTotal";
    d.designMode = TListVariables::WithMemoCaption;
    d.reportValues << "memoCaption";
    return d;
}

TfrmZzcxTotalTJ::TfrmZzcxTotalTJ(QWidget *parent) : TReportForm(describe(), parent) {
    initialize();
}

void TfrmZzcxTotalTJ::createMemberControls() {
    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->addTab(" 成  品 ");
    PageControl1->addTab(" 物  料 ");
    auto *box = qobject_cast<QVBoxLayout *>(layout());
    box->insertWidget(box->indexOf(rpcList), PageControl1);
    connect(PageControl1, &QTabBar::currentChanged, this, &TfrmZzcxTotalTJ::tabChanged);
}

void TfrmZzcxTotalTJ::tabChanged(int index) {
    for (db::DataSet *q : {QryTable, QryTable1})
        q->close();
    showGrid(index);
}

void TfrmZzcxTotalTJ::showTotals(bool materials, const QString &conditions,
                                 const db::Params &params, db::DataSet &result) {
    // A line counts by its stock effect: assembled products and returned materials in, the
    // materials an assembly takes and the products a disassembly takes apart out. Material lines
    // may carry no role at all.
    const QString sign = materials ? "m.F_operFlag" : "-m.F_operFlag";
    const QString lines = materials ? "(coalesce(d.F_flag, 0) <> 1) " : "(d.F_flag = 1) ";
    const QString select = "select " + GroupKeys + ", d.F_amount * " + sign + ", d.F_CBprice * " +
                           sign + ", d.F_totalprice * " + sign +
                           " from depotD as d join depotM as m on d.F_code = m.F_code "
                           "where (m.F_flag = 12 or m.F_flag = 13)and" +
                           lines + conditions;
    const db::groupsums::Groups groups(select, stockreports::paramsIn(select, params), 7);
    std::vector<db::Field> fields;
    for (const char *name : {"f_goodcode", "f_goodname", "f_spec", "F_type", "F_address", "f_unit"})
        fields.push_back({name, db::FieldType::Text});
    fields.push_back({"F_amount", db::FieldType::Double});
    fields.push_back({"F_price", db::FieldType::Currency});
    fields.push_back({"F_CBprice", db::FieldType::Double});
    fields.push_back({"F_totalprice", db::FieldType::Double});
    groups.openResult(result, std::move(fields), [&](int at, std::vector<QVariant> &values) {
        // The goods, the quantity, the price (the last key), the cost and the money.
        for (int k = 0; k < 6; ++k)
            values[size_t(k)] = groups.key(at, k);
        values[6] = groups.sum(at, 0);
        values[7] = groups.key(at, 6);
        values[8] = groups.sum(at, 1);
        values[9] = groups.sum(at, 2);
    });
}

bool TfrmZzcxTotalTJ::fillResult(db::DataSet &result) {
    const db::Condition c = queryConditions();
    showTotals(PageControl1->currentIndex() == 1, c.text(), c.params(), result);
    return true;
}

QVariant TfrmZzcxTotalTJ::reportValue(const QString &name) {
    if (name == QLatin1String("memoCaption"))
        return PageControl1->currentIndex() == 1 ? QStringLiteral("物料") : QStringLiteral("成品");
    return TReportForm::reportValue(name);
}
