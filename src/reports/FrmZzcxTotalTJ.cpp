#include "reports/FrmZzcxTotalTJ.h"

#include "reports/AssemblyReportParts.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

QPointer<TfrmZzcxTotalTJ> frmZzcxTotalTJ;

namespace {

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
    d.formatKind = 1;
    d.priceMode = 1;
    d.navDisabledAtShow = false;
    d.titleSort = TTitleSort::None;
    d.exportFileName = "组装拆卸汇总统计";
    d.templateName = "frZzcxTotal";
    d.designMode = 1;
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

QString TfrmZzcxTotalTJ::statement(bool materials, const QString &conditions) {
    // A line counts by its stock effect: assembled products and returned materials in, the
    // materials an assembly takes and the products a disassembly takes apart out. Material lines
    // may carry no role at all.
    const QString sign = materials ? "m.F_operFlag" : "-m.F_operFlag";
    const QString lines = materials ? "(coalesce(d.F_flag, 0) <> 1) " : "(d.F_flag = 1) ";
    return "select d.f_goodcode,d.f_goodname,d.f_spec,d.F_type,d.F_address,d.f_unit, "
           "sum(d.F_amount * " + sign + ") as F_amount,d.F_price,sum(d.F_CBprice * " + sign +
           ") as F_CBprice, sum(d.F_totalprice * " + sign + ") as F_totalprice "
           "from depotD as d join depotM as m on d.F_code = m.F_code "
           "where (m.F_flag = 12 or m.F_flag = 13)and" + lines + conditions + "group by " +
           GroupKeys;
}

QString TfrmZzcxTotalTJ::resultStatement(db::Params &params) {
    const TReportConditions c = queryConditions();
    params = c.params();
    return statement(PageControl1->currentIndex() == 1, c.text());
}

QVariant TfrmZzcxTotalTJ::reportValue(const QString &name) {
    if (name == QLatin1String("memoCaption"))
        return PageControl1->currentIndex() == 1 ? QStringLiteral("物料") : QStringLiteral("成品");
    return TReportForm::reportValue(name);
}
