#include "basedata/BomStore.h"

#include "basedata/BomTarget.h"
#include "core/ColumnBinding.h"
#include "core/DataModule.h"
#include "core/DocNumber.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <QDate>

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
        if (components.asString("F_code").trimmed().isEmpty()) {
            components.remove();
            continue;
        }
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
    const qint64 holder = db::scalar("select F_ID from t_GD where F_MBcode = :No ",
                                     {{"No", number}}, c)
                              .toLongLong();
    if (number.isEmpty() || (holder > 0 && (changeId == 0 || holder != changeId)))
        number = NextBomNumber();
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

void ExplodeBom(const db::DataSet &components, IBomTarget &target, bool historyCost) {
    const double q = target.headerValue("rceAmount").toDouble();
    target.removeMaterialLines();
    for (int pos = 0; pos < components.recordCount(); ++pos) {
        auto v = [&](const char *field) { return components.valueAt(pos, field); };
        const QString code = v("F_code").toString();
        const double amount = v("F_amount").toDouble();
        db::Params line{{"F_goodCode", code},           {"F_goodName", v("F_name")},
                        {"F_type", v("F_type")},        {"F_spec", v("F_spec")},
                        {"F_unit", v("F_unit")},        {"F_address", v("F_address")},
                        {"F_amount", q * amount}};
        for (const char *field : kCustomFields)
            line.push_back({field, v(field)});
        if (historyCost) {
            const double price = enterPrice(code);
            line.push_back({"F_price", price});
            line.push_back({"F_totalprice", q * price * amount});
            line.push_back({"F_CBprice", price * q * amount});
        } else {
            const double total = v("F_totalprice").toDouble();
            line.push_back({"F_price", v("F_price").toDouble()});
            line.push_back({"F_totalprice", q * total});
            line.push_back({"F_CBprice", q * total});
        }
        target.appendMaterialLine(line);
    }
}

void TakeBom(int pickMode, const db::DataSet &header, const db::DataSet &components,
             IBomTarget &target, bool historyCost) {
    auto v = [&header](const char *field) { return header.value(field); };
    target.setHeaderValue("cbeMBcode", v("F_MBcode"));
    if (pickMode == MaterialRequirement) {
        const std::pair<const char *, const char *> boxes[] = {
            {"edtCode", "F_code"},   {"edtName", "F_name"},       {"edtType", "F_type"},
            {"edtSpec", "F_spec"},   {"edtUnit", "F_unit"},       {"edtAddress", "F_Address"},
            {"edtBarCode", "F_barCode"}, {"edtZF1", "F_ZF1"},     {"edtZF2", "F_ZF2"},
            {"edtZF3", "F_ZF3"},     {"edtZF4", "F_ZF4"},         {"edtZF5", "F_ZF5"},
            {"rceSZ1", "F_SZ1"},     {"rceSZ2", "F_SZ2"},         {"rceSZ3", "F_SZ3"}};
        for (const auto &[box, field] : boxes)
            target.setHeaderValue(box, v(field));
        for (int i = 1; i <= 3; ++i) {
            const QString stored = header.asString(QString("F_RQ%1").arg(i));
            target.setHeaderValue(QString("dtpRQ%1").arg(i),
                                  stored < DisplayDateFloor
                                      ? QDate()
                                      : QDate::fromString(stored, Qt::ISODate));
        }
        return;
    }
    const QString code = header.asString("F_code");
    target.setHeaderValue("cbeGoodCode", code);
    target.setHeaderValue("edtGoodName", v("F_name"));
    target.setHeaderValue("edttype", v("F_type"));
    target.setHeaderValue("edtspec", v("F_spec"));
    target.setHeaderValue("edtUnit", v("F_unit"));
    target.setHeaderValue("ProductAddress", v("F_Address"));
    // The product is priced at its cost price whichever way the materials are.
    const double price = enterPrice(code);
    target.setHeaderValue("cePrice", price);
    target.setHeaderValue("ceTotalPrice", price * target.headerValue("rceAmount").toDouble());
    ExplodeBom(components, target, historyCost);
}

} // namespace bom
