#include "reports/FrmPartnerChangeTotal.h"

#include "core/Session.h"
#include "platform/db/Like.h"
#include "reports/StockReportParts.h"

QPointer<TfrmSKchangeTotalFx> frmSKchangeTotalFx;
QPointer<TFrmFKchangeTotalFx> FrmFKchangeTotalFx;

using balances::PartnerSide;

TReportDescription TPartnerChangeTotal::describe(PartnerSide side) {
    using namespace filters;
    using namespace stockreports;
    const bool receivable = side == PartnerSide::Receivable;
    TReportDescription d;
    d.kind = TReportKind::Statistics;
    d.formName = receivable ? "frmSKchangeTotalFx" : "FrmFKchangeTotalFx";
    d.caption = receivable ? "本期应收帐款汇总统计" : "本期应付帐款汇总统计";
    d.dateColumn.clear();
    TFilterControl partnerBox =
        partner("cbeClient", receivable ? "客    户：" : "供 应 商：", "", TMatch::Contains,
                balances::partnerKind(side));
    partnerBox.manual = true;
    d.filters = {partnerBox};
    d.select = "select f_Unit,F_Begin,F_Enter,F_Out,F_End from tempUnit ";
    d.depotRestriction = TDepotRestriction::None;
    d.layoutKey = receivable ? "SKchangeTotalFx" : "FKchangeTotalFx";
    d.columns = {textFooter("F_Unit", receivable ? "销售客户" : "采购供应商", "合 计"),
                 sumFooter("F_Begin", receivable ? "期初应收款" : "期初应付款"),
                 sumFooter("F_Enter", "本期借方发生"),
                 sumFooter("F_Out", "本期贷方发生"),
                 sumFooter("F_End", receivable ? "期末应收款" : "期末应付款")};
    d.formatKind = 5;
    d.priceMode = 0;
    d.titleSort = receivable ? TTitleSort::None : TTitleSort::DescendingFirst;
    d.exportFileName = receivable ? "应收帐款本期发生汇总" : "应付帐款本期发生汇总统计";
    d.templateName = receivable ? "frSKchangeTotalFx" : "frFKchangeTotalFx";
    d.priceSuffix = false;
    d.statistics.progressBar = false;
    d.statistics.hourglass = false;
    d.statistics.showAllCaption = "显示零发生";
    d.statistics.showAllFilter = rowfilters::anyNonZero({"F_Begin", "F_Enter", "F_Out", "F_End"});
    return d;
}

TPartnerChangeTotal::TPartnerChangeTotal(PartnerSide side, QWidget *parent)
    : TReportForm(describe(side), parent), side_(side) {
    initialize();
}

// Opening amounts of the side's active partners, then per movement of the side its sum before
// the period into F_Begin and within it into F_Enter or F_Out, summed per name; a name is
// dropped when partner rows hold it and none is an active partner of this side (a name without
// any row stays: a partner renamed after its documents were saved).
void TPartnerChangeTotal::buildWorkTable() {
    const int kind = balances::partnerKind(side_);
    const QString text = filterText(QStringLiteral("cbeClient")).trimmed();
    db::Params p{{QStringLiteral("Kind"), kind}};
    auto partnerFilter = [&](const QString &column) {
        return text.isEmpty() ? QString()
                              : QStringLiteral(" and %1 like :Partner").arg(column) +
                                    db::kLikeEscape;
    };
    if (!text.isEmpty())
        p.emplace_back(QStringLiteral("Partner"), db::likePattern(text, db::LikeMatch::Contains));
    // Each statement takes the values it names.
    auto step = [&](const QString &sql) {
        db::Params used;
        for (const auto &param : p)
            if (sql.contains(':' + param.first))
                used.push_back(param);
        runStep(sql, used);
    };

    runStep(QStringLiteral("delete from tempUnit"));
    step(QStringLiteral("insert into tempUnit (F_Unit, F_Begin, F_Flag) select F_Name, "
                           "sum(%1), 0 from t_client where F_useFlag = 0 and F_operFlag = :Kind%2 "
                           "group by F_Name")
                .arg(balances::openingColumn(side_), partnerFilter("F_Name")));
    for (const balances::PartnerMovement &m : balances::partnerMovements(side_)) {
        const QString active =
            m.activePartnerOnly
                ? QStringLiteral(" and exists (select 1 from t_client c where c.F_Name = %1 and "
                                 "c.F_useFlag = 0 and c.F_operFlag = :Kind)")
                      .arg(m.partnerColumn)
                : QString();
        const QString from = QStringLiteral(" from %1 m where m.F_Flag in (%2)%3%4")
                                 .arg(m.table, balances::kindList(m.kinds), active,
                                      partnerFilter(m.partnerColumn));
        step(QStringLiteral("insert into tempUnit (F_Unit, F_Begin, F_Flag) select %1, "
                               "sum(%2), 0%3 and m.F_MakeDate < %4 group by %1")
                    .arg(m.partnerColumn, m.amount, from, fromDateText()));
        step(QStringLiteral("insert into tempUnit (F_Unit, %1, F_Flag) select %2, sum(%3), 0%4 "
                               "and m.F_MakeDate >= %5 and m.F_MakeDate <= %6 group by %2")
                    .arg(m.credit ? "F_Out" : "F_Enter", m.partnerColumn,
                         balances::periodFigure(m), from, fromDateText(), toDateText()));
    }
    runStep(QStringLiteral("insert into tempUnit (F_Unit, F_Begin, F_Enter, F_Out, F_End, F_Flag) "
                           "select F_Unit, sum(F_Begin), sum(F_Enter), sum(F_Out), 0, 1 "
                           "from tempUnit group by F_Unit"));
    runStep(QStringLiteral("delete from tempUnit where F_Flag = 0"));
    runStep(QStringLiteral("delete from tempUnit where exists (select 1 from t_client c where "
                           "c.F_Name = tempUnit.F_Unit) and not exists (select 1 from t_client c "
                           "where c.F_Name = tempUnit.F_Unit and c.F_useFlag = 0 and "
                           "c.F_operFlag = :Kind)"),
            {{QStringLiteral("Kind"), kind}});
    runStep(QStringLiteral("update tempUnit set F_End = F_Begin + F_Enter - F_Out"));
}
