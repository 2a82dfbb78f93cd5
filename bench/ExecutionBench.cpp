// Order execution, processing completion and the order line listings, each over the whole
// history as its window runs it. Before timing, each answer's outstanding quantity (or the
// listing's quantity) is checked against the same lines summed by a plain join.
#include "BenchSuites.h"

#include "core/DataModule.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "reports/ExecutionReportParts.h"
#include "reports/FrmDDDetailTJ.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

// Named, not anonymous: the bench builds in unity batches beside the other cases.
namespace execbench {

using execreports::TExecutionSides;

using bench::resultSum;

double execution(const TExecutionSides &s, bool totals) {
    const QString rows = execreports::rowsStatement(s, "", "", "");
    return resultSum(totals ? execreports::totalsStatement(s, rows, "m.F_EmpName", false, "")
                            : execreports::detailStatement(s, rows, ""),
                     "F_weiWG");
}

// Due less done plus given back, over every line that names a document of its kind.
double outstanding(const TExecutionSides &s) {
    auto sum = [](const QString &lines, const QString &headers, int kind, bool named) {
        return db::scalar("select coalesce(sum(d.F_Amount), 0) from " + lines + " d join " +
                          headers + " m on m.F_Code = d.F_Code where m.F_Flag = " +
                          QString::number(kind) + (named ? " and d.F_JHcode <> ''" : ""))
            .toDouble();
    };
    return sum(s.dueLines, s.dueHeader, s.dueKind, false) -
           sum("depotD", "DepotM", s.doneKind, true) +
           (s.returnKind ? sum("depotD", "DepotM", *s.returnKind, true) : 0.0);
}

// The lines of the orders that a receipt (delivery) names: 已发 of the listing.
double followedListing(bool purchase) {
    const TReportDescription d = TOrderLinesForm::describe(purchase);
    QString followed;
    for (const TFilterControl &f : d.filters)
        if (f.control == QLatin1String("RadioGroup1"))
            followed = f.fragments.value(2);
    return resultSum(d.select + followed + d.orderBy, "F_Amount");
}

double followedJoin(bool purchase) {
    return db::scalar(QStringLiteral("select sum(d.F_Amount) from ddDepotD d join ddDepotM m on "
                                     "m.F_Code = d.F_Code where m.F_Flag = %1 and m.F_Code in "
                                     "(select F_JHcode from depotD where F_Code like '%2%')")
                          .arg(purchase ? 1 : -2)
                          .arg(purchase ? "CGD" : "XSD"))
        .toDouble();
}

std::vector<bench::CheckedCase> cases() {
    const TExecutionSides purchase{"ddDepotM", "ddDepotD", 1, 1, -1};
    const TExecutionSides sales{"ddDepotM", "ddDepotD", -2, -2, 2};
    const TExecutionSides outsourced{"DepotM", "depotD", -8, 8, std::nullopt};
    const TExecutionSides forClients{"DepotM", "depotD", 9, -9, std::nullopt};
    std::vector<bench::CheckedCase> out;
    for (const auto &[name, sides] :
         {std::pair{"PurchaseOrder", purchase}, std::pair{"SalesOrder", sales},
          std::pair{"Outsourced", outsourced}, std::pair{"ForClients", forClients}}) {
        const TExecutionSides s = sides;
        out.push_back({std::string(name) + "Totals", [s] { return execution(s, true); },
                       [s] { return outstanding(s); }});
        out.push_back({std::string(name) + "Detail", [s] { return execution(s, false); },
                       [s] { return outstanding(s); }});
    }
    out.push_back({"PurchaseOrderLines", [] { return followedListing(true); },
                   [] { return followedJoin(true); }, 5});
    out.push_back({"SalesOrderLines", [] { return followedListing(false); },
                   [] { return followedJoin(false); }, 5});
    return out;
}

void registerCases(int lines, TdmData *dm) {
    bench::registerChecked(cases(), lines, dm, "the quantity differs from the plain join");
}

[[maybe_unused]] const bool registered =
    bench::addSuite({registerCases, bench::checkedGoals(cases(), false)});

} // namespace execbench
