#include "basedata/LineInsertion.h"

#include "core/DataModule.h"
#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <vector>

namespace LineInsertion {

namespace {

enum class PriceRule { Purchase, Sales, Cost };

// The line fields a mode sets after the goods fields and the price, in the mode's order.
enum class Step { Code, Mem, Rate, Amount };

struct Mode {
    int mode;
    PriceRule rule;
    std::vector<Step> steps;
    bool fromOrders = false;    // last price from the order tables
    int lastKind = 0;           // document kind whose last price is recalled
    bool enterPriceLast = true; // purchase: a proposal still 0 takes the goods' purchase price
    bool rateAndAmountIfZero = false; // processing documents keep a quantity already there
    bool clearOrderCode = false;      // sales delivery: F_JHcode emptied
    bool bookStock = false;           // stocktaking: book and counted stock instead of quantity
};

const std::vector<Mode> &modes() {
    using S = Step;
    const std::vector<S> codeMemRateAmount{S::Code, S::Mem, S::Rate, S::Amount};
    const std::vector<S> amountCodeMem{S::Amount, S::Code, S::Mem};
    const std::vector<S> codeMem{S::Code, S::Mem};
    static const std::vector<Mode> table{
        {1, PriceRule::Purchase, codeMemRateAmount, false, 1, true},
        {-1, PriceRule::Purchase, codeMemRateAmount, false, -1, false},
        {2, PriceRule::Sales, {S::Code, S::Amount, S::Mem}, false, 2},
        {-2, PriceRule::Sales, codeMemRateAmount, false, -2, true, false, true},
        {7, PriceRule::Purchase, {S::Code, S::Rate, S::Amount}, true, 1, true},
        {-7, PriceRule::Sales, {S::Code, S::Rate, S::Amount}, true, -2},
        {3, PriceRule::Cost, amountCodeMem},
        {4, PriceRule::Cost, amountCodeMem},
        {5, PriceRule::Cost, amountCodeMem},
        {-3, PriceRule::Cost, amountCodeMem},
        {-5, PriceRule::Cost, amountCodeMem},
        {10, PriceRule::Cost, amountCodeMem},
        {11, PriceRule::Cost, codeMem, false, 0, true, false, false, true},
        {12, PriceRule::Cost, amountCodeMem},
        {13, PriceRule::Cost, amountCodeMem},
        {-8, PriceRule::Cost, codeMem, false, 0, true, true},
        {8, PriceRule::Cost, codeMem, false, 0, true, true},
        {-9, PriceRule::Cost, codeMem, false, 0, true, true},
        {9, PriceRule::Cost, codeMem, false, 0, true, true},
    };
    return table;
}

const Mode *findMode(int pickMode) {
    for (const Mode &m : modes())
        if (m.mode == pickMode)
            return &m;
    return nullptr;
}

const char *const TextCustomFields[] = {"F_ZF1", "F_ZF2", "F_ZF3", "F_ZF4", "F_ZF5"};
const char *const NumberCustomFields[] = {"F_SZ1", "F_SZ2", "F_SZ3"};
const char *const DateCustomFields[] = {"F_RQ1", "F_RQ2", "F_RQ3"};

// A goods' custom date never set is the date that stands for a missing one.
QString dateOf(const db::DataSet &goods, const char *field) {
    const QString text = goods.asString(QString::fromLatin1(field));
    return text.isEmpty() ? DateFloor : text;
}

// The goods' code and name into the target's fields of those, and the four texts that every
// target names alike.
void copyGoodsFields(db::DataSet &into, const db::DataSet &goods, const QString &codeField,
                     const QString &nameField) {
    into.setValue(codeField, goods.asString("F_code"));
    into.setValue(nameField, goods.asString("F_name"));
    into.setValue("F_Type", goods.asString("F_type"));
    into.setValue("F_Spec", goods.asString("F_spec"));
    into.setValue("F_Address", goods.asString("F_address"));
    into.setValue("F_Unit", goods.asString("F_unit"));
}

// The eleven custom fields of the goods into fields of the same names.
void copyCustomFields(db::DataSet &into, const db::DataSet &goods) {
    for (const char *f : TextCustomFields)
        into.setValue(QString::fromLatin1(f), goods.asString(QString::fromLatin1(f)));
    for (const char *f : NumberCustomFields)
        into.setValue(QString::fromLatin1(f), goods.asFloat(QString::fromLatin1(f)));
    for (const char *f : DateCustomFields)
        into.setValue(QString::fromLatin1(f), dateOf(goods, f));
}

// The cost rule: the cost price at the target's depot, leaving the document itself out; the
// goods' purchase price when that is 0.
double costRule(IDocumentSurface &target, const QString &goodCode, const db::DataSet &goods) {
    const double p =
        dmData->CostPrice(target.depotText().trimmed(), goodCode, target.documentNumber());
    return p == 0 ? goods.asFloat("F_enterPrice") : p;
}

} // namespace

bool isDocumentMode(int pickMode) {
    return findMode(pickMode) != nullptr;
}

bool isKnownMode(int pickMode) {
    return isDocumentMode(pickMode) || pickMode == BomComponentMode ||
           pickMode == AssemblyProductMode || pickMode == DisassemblyProductMode;
}

double proposedPrice(int pickMode, IDocumentSurface &target, const db::DataSet &goods) {
    const QString goodCode = goods.asString("F_code");
    if (pickMode == AssemblyProductMode || pickMode == DisassemblyProductMode)
        return costRule(target, goodCode, goods);
    const Mode *m = findMode(pickMode);
    if (!m)
        return 0;
    const int recall = session().PriceRecallMode;
    const bool recalls = recall == pmLastPrice || recall == pmLastPartnerPrice;
    auto last = [&] {
        const QString partner = target.partnerName();
        return m->fromOrders ? dmData->LastOrderPrice(goodCode, partner, m->lastKind)
                             : dmData->LastPrice(goodCode, partner, m->lastKind);
    };
    double p = 0;
    switch (m->rule) {
    case PriceRule::Cost:
        return costRule(target, goodCode, goods);
    case PriceRule::Purchase: {
        auto cost = [&] {
            return dmData->CostPrice(target.depotText().trimmed(), goodCode,
                                     target.documentNumber());
        };
        if (recall == pmDefaultPrice)
            p = cost();
        else if (recalls) {
            p = last();
            if (p == 0)
                p = cost();
        }
        if (p == 0 && m->enterPriceLast)
            p = goods.asFloat("F_enterPrice");
        return p;
    }
    case PriceRule::Sales:
        if (recalls)
            p = last();
        return p == 0 ? goods.asFloat("F_salePrice") : p;
    }
    return p;
}

void InsertPickedGoods(int pickMode, IDocumentSurface &target, const db::DataSet &goods) {
    const Mode *m = findMode(pickMode);
    if (!m || goods.isEmpty())
        return;
    const QString goodCode = goods.asString("F_code");
    const double price = proposedPrice(pickMode, target, goods);
    // The book stock is read before the line exists, leaving out the saved lines of the
    // document being edited.
    const double book =
        m->bookStock ? dmData->StockQty(target.depotText(), goodCode, target.currentCode()) : 0;

    db::DataSet &lines = target.detailLines();
    lines.append();
    copyGoodsFields(lines, goods, "F_GoodCode", "F_GoodName");
    lines.setValue("F_Price", price);
    for (Step s : m->steps) {
        switch (s) {
        case Step::Code:
            lines.setValue("F_Code", target.currentCode());
            break;
        case Step::Mem:
            lines.setValue("F_Mem", goods.asString("F_mem"));
            break;
        case Step::Rate:
            lines.setValue("F_Rate", 1);
            break;
        case Step::Amount:
            lines.setValue("F_Amount", 1);
            break;
        }
    }
    if (m->rateAndAmountIfZero && lines.asFloat("F_Amount") == 0) {
        lines.setValue("F_Rate", 1);
        lines.setValue("F_Amount", 1);
    }
    if (m->clearOrderCode)
        lines.setValue("F_JHcode", QString());
    if (m->bookStock) {
        lines.setValue("F_CurAmount", book);
        lines.setValue("F_SJamount", book);
    }
    copyCustomFields(lines, goods);
    lines.post();
}

void InsertBomComponent(db::DataSet &components, const QString &bomCode, const db::DataSet &goods) {
    if (goods.isEmpty())
        return;
    const double enterPrice = goods.asFloat("F_enterPrice");
    components.append();
    components.setValue("F_MBcode", bomCode);
    copyGoodsFields(components, goods, "F_code", "F_name");
    components.setValue("F_price", enterPrice);
    components.setValue("F_amount", 1);
    components.setValue("F_totalprice", enterPrice);
    copyCustomFields(components, goods);
    components.post();
}

void FillProductHeader(IDocumentSurface &target, const db::DataSet &goods) {
    if (goods.isEmpty())
        return;
    const QString code = goods.asString("F_code");
    target.setHeaderValue("cbeGoodCode", code);
    target.setHeaderValue("edtGoodName", goods.asString("F_name"));
    target.setHeaderValue("edttype", goods.asString("F_type"));
    target.setHeaderValue("edtUnit", goods.asString("F_unit"));
    target.setHeaderValue("edtspec", goods.asString("F_spec"));
    // The product's origin has no box of its own; the form keeps it under this name.
    target.setHeaderValue("ProductAddress", goods.asString("F_address"));
    target.setHeaderValue("cePrice", proposedPrice(AssemblyProductMode, target, goods));
    if (target.headerValue("rceAmount").toDouble() == 0)
        target.setHeaderValue("rceAmount", 1);
    for (int i = 0; i < 5; ++i)
        target.setHeaderValue(QStringLiteral("edtZF%1").arg(i + 1),
                              goods.asString(QString::fromLatin1(TextCustomFields[i])));
    for (int i = 0; i < 3; ++i)
        target.setHeaderValue(QStringLiteral("rceSZ%1").arg(i + 1),
                              goods.asFloat(QString::fromLatin1(NumberCustomFields[i])));
    for (int i = 0; i < 3; ++i)
        target.setHeaderValue(QStringLiteral("dtpRQ%1").arg(i + 1),
                              dateOf(goods, DateCustomFields[i]));
}

void RefillExclusion(db::DataSet &lines, const QString &codeField) {
    // No transaction: tempCode is private to the connection, and a transaction would take the
    // write lock of the shared database file for nothing.
    try {
        db::Connection &conn = dmData->ADOcnn();
        db::exec(QStringLiteral("delete from tempCode"), {}, conn);
        if (lines.active() && !lines.isEmpty()) {
            lines.disableControls();
            for (lines.first(); !lines.eof(); lines.next())
                db::exec(QStringLiteral("insert into tempCode(F_code) values(:Code)"),
                         {{QStringLiteral("Code"), lines.value(codeField)}}, conn);
            lines.last();
            lines.enableControls();
        }
    } catch (const std::exception &) {
        if (lines.controlsDisabled())
            lines.enableControls();
    }
}

} // namespace LineInsertion
