/*
 * Stores bills of materials and turns them into document lines. Saving settles the number first,
 * stamps it on the component rows, and then writes components and header in one transaction, so
 * the two stay joined by F_MBcode. Taking a bill runs the other way: its stored header is read
 * again and written to the target document, whose lines are then replaced by the components
 * multiplied by the document's product quantity.
 */
#include "basedata/BomStore.h"

#include "basedata/LineInsertion.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/DocNumber.h"
#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

namespace bom {

namespace {

double enterPrice(const QString &goodCode) {
    return dmData->LookupFloat("select F_enterPrice from t_goods where F_code = :Code ",
                               {{"Code", goodCode}});
}

// A component row without goods code is left out of the bill; the others carry its number.
void stampLines(db::DataSet &components, const QString &number) {
    components.post();
    components.first();
    while (!components.isEmpty() && !components.eof()) {
        // The loop relies on remove moving to the following row; calling next here as well would
        // skip one.
        if (components.asString("F_code").trimmed().isEmpty()) {
            components.remove();
            continue;
        }
        // Rows that already carry the number are not edited, so an unchanged component gains no
        // pending change from the stamping.
        if (components.asString("F_MBcode") != number) {
            components.edit();
            components.setValue("F_MBcode", number);
            components.post();
        }
        components.next();
    }
}

} // namespace

QString NextBomNumber() {
    return dmData->NextDocNumber({"t_GD", "MB", std::nullopt, "F_MBcode"});
}

QString SaveBom(const QString &typedNumber, const db::Params &header, qint64 changeId,
                db::DataSet &components) {
    db::Connection &c = dmData->ADOcnn();
    db::Transaction tx(c);
    // Checked under the write lock: no other workstation can take the number before the insert.
    QString number = typedNumber.trimmed();
    // No matching row gives a null, which reads as 0, so holder > 0 means the number is taken.
    const qint64 holder = db::scalar("select F_ID from t_GD where F_MBcode = :No ",
                                     {{"No", number}}, c)
                              .toLongLong();
    // A changed bill may keep its own number: with changeId 7, holder 7 keeps it, while holder 9
    // draws a fresh one. For a new bill (changeId 0) any holder forces a fresh number.
    if (number.isEmpty() || (holder > 0 && (changeId == 0 || holder != changeId)))
        number = NextBomNumber();
    // Must follow the choice of number, because a replaced number has to reach the components
    // before they are written.
    stampLines(components, number);
    components.applyUpdates();

    // The header's own quantity and prices are not kept; a change leaves the disabled flag as
    // the list set it.
    db::Params p{{"F_MBcode", number}};
    p.insert(p.end(), header.begin(), header.end());
    p.insert(p.end(), {{"F_amount", 0}, {"F_price", 0}, {"F_totalPrice", 0}});
    if (changeId == 0)
        p.push_back({"F_flag", 0});
    bindings::writeRecord("t_GD", p, changeId, c);
    tx.commit();
    return number;
}

void DeleteBom(const QString &number) {
    db::Connection &c = dmData->ADOcnn();
    db::Transaction tx(c);
    db::exec("delete from t_GD where F_MBcode = :No ", {{"No", number}}, c);
    db::exec("delete from t_GDdetail where F_MBcode = :No ", {{"No", number}}, c);
    tx.commit();
}

// Bill amounts and totals are per one product. For 10 products, a component of amount 2 with total
// 6 becomes a line of amount 20 and total 60; with historyCost and a current cost price of 4 the
// total is 10 * 4 * 2 = 80. An empty product quantity reads as 0 and gives lines of amount 0.
void ExplodeBom(const db::DataSet &components, IDocumentSurface &target, bool historyCost) {
    const double q = target.headerValue(THeaderField::ProductQuantity).toDouble();
    db::DataSet &lines = target.detailLines();
    // A half-typed line is discarded, since all lines are about to be removed.
    if (lines.editing())
        lines.cancel();
    lines.disableControls();
    while (!lines.isEmpty()) {
        lines.first();
        lines.remove();
    }
    lines.enableControls();
    // Reading by position leaves the current row of components where it is.
    for (int pos = 0; pos < components.recordCount(); ++pos) {
        auto v = [&](const char *field) { return components.valueAt(pos, field); };
        const QString code = v("F_code").toString();
        const double amount = v("F_amount").toDouble();
        // Rate 1 first, as a typed line starts, so that a later quantity change costs it in full.
        db::Params line{{"F_Rate", 1.0},
                        {"F_goodCode", code},
                        {"F_goodName", v("F_name")},
                        {"F_type", v("F_type")},
                        {"F_spec", v("F_spec")},
                        {"F_unit", v("F_unit")},
                        {"F_address", v("F_address")},
                        {"F_amount", q * amount}};
        for (const char *field : kCustomFields)
            line.push_back({field, v(field)});
        if (historyCost) {
            const double price = enterPrice(code);
            line.push_back({"F_price", price});
            line.push_back({"F_totalprice", q * price * amount});
            line.push_back({"F_CBprice", price * q * amount});
        } else {
            // Only the total is multiplied by the quantity; the unit price is copied as the bill
            // has it.
            const double total = v("F_totalprice").toDouble();
            line.push_back({"F_price", v("F_price").toDouble()});
            line.push_back({"F_totalprice", q * total});
            line.push_back({"F_CBprice", q * total});
        }
        target.appendLine(line);
    }
}

// The product's texts and custom fields as the bill keeps them, its price its goods' cost price.
void TakeBom(const db::DataSet &bill, const db::DataSet &components, IDocumentSurface &target,
             bool historyCost) {
    // Only the number comes from the current row of bill; the other header values are read from
    // the database. The components must already belong to that bill, as this is not checked here.
    // The left join keeps a product without a goods record, at price 0.
    db::DataSet product;
    dmData->OpenQuery("select b.F_code, b.F_name, b.F_type, b.F_spec, b.F_unit, b.F_Address, "
                      "b.F_ZF1, b.F_ZF2, b.F_ZF3, b.F_ZF4, b.F_ZF5, b.F_SZ1, b.F_SZ2, b.F_SZ3, "
                      "b.F_RQ1, b.F_RQ2, b.F_RQ3, coalesce(g.F_enterPrice, 0) as F_enterPrice "
                      "from t_GD b left join t_goods g on g.F_code = b.F_code "
                      "where b.F_MBcode = :No",
                      product, {{"No", bill.asString("F_MBcode")}});
    target.setHeaderValue(THeaderField::BomCode, bill.value("F_MBcode"));
    LineInsertion::WriteProductHeader(target, product);
    ExplodeBom(components, target, historyCost);
}

} // namespace bom
