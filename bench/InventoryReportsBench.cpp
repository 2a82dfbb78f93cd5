// The inventory document summaries and details and the assembly and disassembly totals and
// detail, each over the whole history as its window runs it. Before timing, each answer's money
// is checked against the same lines summed by a plain join with their sign.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/FrmDiaoboTj.h"
#include "reports/FrmJieHuoTj.h"
#include "reports/FrmLingyongTj.h"
#include "reports/FrmPandianTj.h"
#include "reports/FrmShengChanTj.h"
#include "reports/FrmZzcxDetailTJ.h"
#include "reports/FrmZzcxTotalTJ.h"
#include "reports/InventoryReportParts.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace invbench {

using bench::resultSum;

// The lines' money of the kinds, times the sign expression, by a plain join.
double joinSum(const QString &kinds, const QString &sign, const QString &lines = "1=1") {
    return db::scalar("select sum(d.F_TotalPrice * " + sign +
                      ") from depotD as d join DepotM as m on d.F_Code = m.F_Code where (" + kinds +
                      ") and (" + lines + ")")
        .toDouble();
}

QString detailSql(const TReportDescription &d) {
    return d.select + d.orderBy;
}

// One tab of the assembly totals as the window runs it.
double assemblyTotals(bool materials) {
    db::DataSet q;
    TfrmZzcxTotalTJ::showTotals(materials, "", {}, q);
    return bench::fieldSum(q, "F_totalprice");
}

double twoSided(int first, int second) {
    db::DataSet q;
    invreports::fillTwoSidedSummary(q, "m.F_OLDcode", first, second, "");
    return bench::fieldSum(q, "F_endPrice");
}

// The window hands its groups to its result directly.
double grouped(const QString &key, const QString &kinds) {
    db::DataSet q;
    invreports::fillGroupedSummary(q, key, kinds, "");
    return bench::fieldSum(q, "F_TotalPrice");
}

// A detail lists every line: its goal is five scans.
constexpr int detail = 5;

std::vector<bench::CheckedCase> cases() {
    const QString requisitions = "m.F_flag in (-3, 4)", others = "m.F_flag in (5, -5)";
    const QString firstSide = "case when m.F_flag in (-3, 5) then 1 else -1 end";
    return {
        {"ProductionSummary",
         [] { return grouped("m.F_OLDcode", "m.F_flag = 3"); },
         [] { return joinSum("m.F_flag = 3", "m.F_OperFlag"); }},
        {"ProductionDetail",
         [] { return resultSum(detailSql(TFrmShengChanDetailTj::describe()), "F_TotalPrice"); },
         [] { return joinSum("m.F_flag = 3", "1"); }, detail},
        {"RequisitionSummary", [] { return twoSided(-3, 4); },
         [=] { return joinSum(requisitions, firstSide); }},
        {"RequisitionDetail",
         [] { return resultSum(detailSql(TFrmLingyongDetailTj::describe()), "F_TotalPrice"); },
         [=] { return joinSum(requisitions, "-m.F_OperFlag"); }, detail},
        {"OtherInOutSummary", [] { return twoSided(5, -5); },
         [=] { return joinSum(others, firstSide); }},
        {"OtherInOutDetail",
         [] { return resultSum(detailSql(TFrmJieHuoDetailTj::describe()), "F_TotalPrice"); },
         [=] { return joinSum(others, "m.F_OperFlag"); }, detail},
        {"TransferSummary",
         [] { return grouped("m.F_client", "m.F_flag = 10"); },
         [] { return joinSum("m.F_flag = 10", "m.F_OperFlag"); }},
        {"TransferDetail",
         [] { return resultSum(detailSql(TfrmDiaoboDetailTJ::describe()), "F_TotalPrice"); },
         [] { return joinSum("m.F_flag = 10", "m.F_OperFlag"); }, detail},
        {"StocktakingSummary",
         [] { return resultSum(detailSql(TfrmPandianTotalTJ::describe()), "F_totalPrice"); },
         [] { return joinSum("m.F_flag = 11", "1"); }},
        {"StocktakingDetail",
         [] { return resultSum(detailSql(TfrmPandianDetailTJ::describe()), "F_TotalPrice"); },
         [] { return joinSum("m.F_flag = 11", "1"); }, detail},
        {"AssemblyProducts",
         [] { return assemblyTotals(false); },
         [] { return joinSum("m.F_flag in (12, 13)", "-m.F_OperFlag", "d.F_flag = 1"); }},
        {"AssemblyMaterials",
         [] { return assemblyTotals(true); },
         [] {
             return joinSum("m.F_flag in (12, 13)", "m.F_OperFlag", "coalesce(d.F_flag, 0) <> 1");
         }},
        {"AssemblyDetail",
         [] { return resultSum(detailSql(TfrmZzcxDetailTJ::describe()), "F_totalprice"); },
         [] { return joinSum("m.F_flag in (12, 13)", "1", "coalesce(d.F_flag, 0) <> 1"); }, detail},
    };
}

void registerCases(int lines, TdmData *dm) {
    bench::registerChecked(cases(), lines, dm, "the money differs from the plain join");
}

[[maybe_unused]] const bool registered =
    bench::addSuite({registerCases, bench::checkedGoals(cases())});

} // namespace invbench
