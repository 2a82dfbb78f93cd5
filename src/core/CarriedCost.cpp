#include "core/CarriedCost.h"

#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "platform/db/Statement.h"

#include <vector>

namespace stock {

namespace {

// Lines of the document by their role: the product line of an assembly or disassembly, or the
// others (a role of NULL is neither, as the stock rule has it).
const QString ProductLines = QStringLiteral("F_flag = 1");
const QString OtherLines = QStringLiteral("F_flag <> 1");

// Each line of the document passing `lines` leaves depot at its goods' cost price there: the
// lines of one goods share one unit cost, the value the depot held before this document.
void costAtDepot(const QString &code, const QString &depot, const QString &lines) {
    std::vector<QString> goods;
    {
        db::Statement q("SELECT DISTINCT F_GoodCode FROM depotD WHERE F_Code = :Code AND " + lines,
                        {{"Code", code}});
        while (q.next())
            goods.push_back(q.value(0).toString());
    }
    for (const QString &g : goods)
        db::exec("UPDATE depotD SET F_CBprice = F_Amount * :Unit WHERE F_Code = :Code AND "
                 "F_GoodCode = :Goods AND " +
                     lines,
                 {{"Unit", dmData->CostPrice(depot, g, code)}, {"Code", code}, {"Goods", g}});
}

// The product of an assembly enters with the value its materials left with.
void rollUpProduct(const QString &code) {
    db::exec("UPDATE depotD SET F_CBprice = (SELECT coalesce(sum(x.F_CBprice), 0) FROM depotD x "
             "WHERE x.F_Code = :Code AND x.F_flag <> 1) WHERE F_Code = :Code AND " +
                 ProductLines,
             {{"Code", code}});
}

struct Line {
    qint64 id;
    double weight;
    double quantity;
};

// The product of a disassembly leaves its depot at its cost price there; its materials enter
// sharing that value in proportion to their amounts (by quantity when those add up to nothing,
// else alike), the last taking what the others leave so that the shares add up to it.
void shareProductCost(const QString &code, const QString &productDepot) {
    costAtDepot(code, productDepot, ProductLines);
    const double value =
        db::scalar("SELECT coalesce(sum(F_CBprice), 0) FROM depotD WHERE F_Code = :Code AND " +
                       ProductLines,
                   {{"Code", code}})
            .toDouble();
    std::vector<Line> materials;
    double amounts = 0, quantities = 0;
    {
        db::Statement q("SELECT F_ID, F_TotalPrice, F_Amount FROM depotD WHERE F_Code = :Code "
                        "AND " +
                            OtherLines + " ORDER BY F_ID",
                        {{"Code", code}});
        while (q.next()) {
            materials.push_back(
                {q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble()});
            amounts += materials.back().weight;
            quantities += materials.back().quantity;
        }
    }
    if (materials.empty())
        return;
    const bool byAmount = amounts != 0, byQuantity = !byAmount && quantities != 0;
    const double whole = byAmount ? amounts : byQuantity ? quantities : double(materials.size());
    double given = 0;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const Line &m = materials[i];
        double share = value - given;
        if (i + 1 < materials.size()) {
            const double part = byAmount ? m.weight : byQuantity ? m.quantity : 1.0;
            share = value * part / whole;
            given += share;
        }
        db::exec("UPDATE depotD SET F_CBprice = :Cost WHERE F_ID = :ID",
                 {{"Cost", share}, {"ID", m.id}});
    }
}

} // namespace

void fixCarriedCost(const DocKindInfo &kind, const QString &code) {
    const TLineCost how = kind.lines.lineCost;
    if (how == TLineCost::AsEntered)
        return;
    QString depot, second;
    {
        db::Statement header("SELECT F_Depot, F_Client FROM DepotM WHERE F_Code = :Code",
                             {{"Code", code}});
        if (!header.next())
            return;
        depot = header.value(0).toString();
        second = header.value(1).toString();
    }
    switch (how) {
    case TLineCost::AsEntered:
        break;
    case TLineCost::LeavesSource:
        // Every line of a transfer leaves the source, whatever its role.
        costAtDepot(code, second, QStringLiteral("1 = 1"));
        break;
    case TLineCost::Assembled:
        costAtDepot(code, second, OtherLines);
        rollUpProduct(code);
        break;
    case TLineCost::Disassembled:
        shareProductCost(code, depot);
        break;
    }
}

} // namespace stock
