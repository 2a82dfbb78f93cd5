// The purchase, sales and processing statistics over the whole history as their windows run
// them: the summaries per partner and salesman (rebuilt in tempDepot), per goods, partner and
// salesman, and per processing job, and the details. Before timing, each answer's money is
// checked against the same lines summed by a plain join with their sign.
#include "BenchSuites.h"

#include "platform/db/Statement.h"
#include "reports/FrmProcessingTj.h"
#include "reports/FrmTradeGoodsTj.h"
#include "reports/FrmTradePartnerTj.h"
#include "reports/InventoryReportParts.h"
#include "reports/TradeReportParts.h"

#include <string>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace tradebench {

using bench::resultSum;

double joinSum(const QString &kinds, const QString &sign) {
    return db::scalar("select sum(d.F_TotalPrice * " + sign +
                      ") from depotD as d join DepotM as m on d.F_Code = m.F_Code where (" + kinds +
                      ")")
        .toDouble();
}

// A window's statement as it runs without conditions.
QString statementOf(const TReportDescription &d) {
    return d.select + d.groupBy + d.orderBy;
}

double sideTotal(const QString &key, int first, int second) {
    invreports::sumTwoSided(key, first, second, {}, {});
    return resultSum(statementOf(TFrmKHxiaoshouTotalTj::describe()), "F_endPrice");
}

double goodsTotal(int item, const QString &kinds, const std::vector<int> &flags,
                  const QString &sign) {
    if (item == 0)
        tradereports::TGoodsTotalForm::sumPerGoods(flags, sign, {}, {});
    return resultSum(tradereports::TGoodsTotalForm::statement(item, kinds, sign, ""),
                     "F_totalprice");
}

// A detail lists every line: its goal is five scans.
constexpr int detail = 5;

std::vector<bench::CheckedCase> cases() {
    using namespace tradereports;
    const auto purchases = [] { return joinSum(PurchaseKinds, InwardSign); };
    const auto sales = [] { return joinSum(SalesKinds, OutwardSign); };
    const auto outsourced = [] { return joinSum(OutsourceKinds, OutwardSign); };
    const auto contracted = [] { return joinSum(ContractKinds, InwardSign); };
    auto statement = [](TReportDescription (*describe)(), const char *field) {
        return [describe, field] { return resultSum(statementOf(describe()), field); };
    };
    return {
        {"SupplierSummary", [] { return sideTotal("m.F_client", 1, -1); }, purchases},
        {"ClientSummary", [] { return sideTotal("m.F_client", -2, 2); }, sales},
        {"SalesmanSummary", [] { return sideTotal("M.F_empName", -2, 2); }, sales},
        {"SupplierDetail", statement(&TfrmGYScaigouDetailTJ::describe, "F_totalPrice"), purchases,
         detail},
        {"ClientDetail", statement(&TfrmKHxiaoshouDetailTJ::describe, "F_totalPrice"), sales,
         detail},
        {"SalesmanDetail", statement(&TFrmEMPxiaoshouDetailTJ::describe, "F_totalPrice"), sales,
         detail},
        {"GoodsPurchaseSummary",
         [] { return goodsTotal(0, PurchaseKinds, PurchaseFlags, InwardSign); }, purchases},
        {"GoodsPurchaseBySupplier",
         [] { return goodsTotal(1, PurchaseKinds, PurchaseFlags, InwardSign); }, purchases},
        {"GoodsSalesSummary", [] { return goodsTotal(0, SalesKinds, SalesFlags, OutwardSign); },
         sales},
        {"GoodsSalesBySalesman", [] { return goodsTotal(2, SalesKinds, SalesFlags, OutwardSign); },
         sales},
        {"GoodsPurchaseDetail", statement(&TfrmHPcaigouDetailTJ::describe, "F_totalPrice"),
         purchases, detail},
        {"GoodsSalesDetail", statement(&TfrmHPxiaoshouDetailTJ::describe, "F_totalPrice"), sales,
         detail},
        {"WeituoSummary", statement(&TfrmWeituoTotalTJ::describe, "F_totalPrice"), outsourced},
        {"DaigongSummary", statement(&TfrmDaigongTotalTJ::describe, "F_totalPrice"), contracted},
        {"WeituoDetail", statement(&TfrmWeituoDetailTJ::describe, "F_totalPrice"), outsourced,
         detail},
        {"DaigongDetail", statement(&TfrmDaigongDetailTJ::describe, "F_totalPrice"), contracted,
         detail},
    };
}

void registerCases(int lines, TdmData *dm) {
    bench::registerChecked(cases(), lines, dm, "the money differs from the plain join");
}

[[maybe_unused]] const bool registered =
    bench::addSuite({registerCases, bench::checkedGoals(cases(), false)});

} // namespace tradebench
