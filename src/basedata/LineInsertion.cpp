#include "basedata/LineInsertion.h"

#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/DocumentSurface.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <vector>

namespace LineInsertion {

namespace {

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
        if (into.hasField(f))
            into.setValue(QString::fromLatin1(f), goods.asString(QString::fromLatin1(f)));
    for (const char *f : NumberCustomFields)
        if (into.hasField(f))
            into.setValue(QString::fromLatin1(f), goods.asFloat(QString::fromLatin1(f)));
    for (const char *f : DateCustomFields)
        if (into.hasField(f))
            into.setValue(QString::fromLatin1(f), dateOf(goods, f));
}

double costPrice(const QString &depot, IDocumentSurface &target, const QString &goodCode) {
    return dmData->CostPrice(depot.trimmed(), goodCode, target.documentNumber().trimmed());
}

double costPrice(IDocumentSurface &target, const QString &goodCode) {
    return costPrice(target.depotText(), target, goodCode);
}

// The product of an assembly or disassembly is proposed at its goods' cost price, however it is
// picked and whatever its depot holds: the save costs it from its materials, or from its depot
// when it is taken apart, so its price is only what the note shows.
const TKindLineRules &productRules() {
    static const TKindLineRules rules{.priceRule = TPriceRule::None};
    return rules;
}

} // namespace

bool isDocumentMode(TPickMode pickMode) {
    return findDocKindByPickMode(pickMode) != nullptr;
}

bool isKnownMode(TPickMode pickMode) {
    return isDocumentMode(pickMode) || pickMode == TPickMode::BomComponent ||
           pickMode == TPickMode::AssemblyProduct || pickMode == TPickMode::DisassemblyProduct;
}

double proposedPrice(const TKindLineRules &r, IDocumentSurface &target, const QString &goodCode,
                     const db::DataSet &goods) {
    const int recall = session().PriceRecallMode;
    const bool recalls = recall == pmLastPrice || recall == pmLastPartnerPrice;
    auto last = [&] {
        const QString partner = target.partnerName();
        return r.lastPriceFromOrders ? dmData->LastOrderPrice(goodCode, partner, r.lastPriceFlag)
                                     : dmData->LastPrice(goodCode, partner, r.lastPriceFlag);
    };
    double p = 0;
    switch (r.priceRule) {
    case TPriceRule::Purchase:
        if (recall == pmDefaultPrice)
            p = costPrice(target, goodCode);
        else if (recalls) {
            p = last();
            if (p == 0)
                p = costPrice(target, goodCode);
        }
        break;
    case TPriceRule::Sales:
        if (recalls)
            p = last();
        break;
    case TPriceRule::Cost:
        p = costPrice(target, goodCode);
        break;
    case TPriceRule::SourceCost:
        p = costPrice(target.partnerName(), target, goodCode);
        break;
    case TPriceRule::None:
        break;
    }
    if (p == 0 && r.goodsPriceColumn[0] != '\0')
        p = goods.asFloat(QString::fromLatin1(r.goodsPriceColumn));
    return p;
}

void FillGoodsLine(const DocKindInfo &kind, IDocumentSurface &target, db::DataSet &lines,
                   const db::DataSet &goods, Entry how) {
    const TKindLineRules &r = kind.lines;
    const QString goodCode = goods.asString("F_code");
    const double price = proposedPrice(r, target, goodCode, goods);
    // The book stock leaves out the saved lines of the document being edited.
    const double book =
        r.bookStock ? dmData->StockQty(target.depotText(), goodCode, target.currentCode()) : 0;
    lines.edit();
    copyGoodsFields(lines, goods, "F_GoodCode", "F_GoodName");
    // The picker's list carries no barcode: only a scan, or a typed code of a kind that keeps
    // it, writes one.
    if (how == Entry::Scanned || (how == Entry::Typed && r.copyBarcode))
        lines.setValue("F_TMcode", goods.asString("F_barCode"));
    lines.setValue("F_Price", price);
    // A picked goods comes with a quantity of 1 and its memo; a typed or scanned one takes the
    // quantity the operator gives.
    static const std::vector<TLineStep> typedSteps{TLineStep::Rate, TLineStep::Code};
    for (TLineStep step : how == Entry::Picked ? r.pickSteps : typedSteps) {
        switch (step) {
        case TLineStep::Code:
            lines.setValue("F_Code", target.currentCode());
            break;
        case TLineStep::Mem:
            lines.setValue("F_Mem", goods.asString("F_mem"));
            break;
        case TLineStep::Rate:
            lines.setValue("F_Rate", 1);
            break;
        case TLineStep::Amount:
            lines.setValue("F_Amount", 1);
            break;
        }
    }
    if (how == Entry::Picked && r.rateAndAmountIfZero && lines.asFloat("F_Amount") == 0) {
        lines.setValue("F_Rate", 1);
        lines.setValue("F_Amount", 1);
    }
    if (r.clearOrderCode || (how != Entry::Picked && r.typedClearsOrderCode))
        lines.setValue("F_JHcode", QString());
    // A goods typed over a line taken from another document no longer gives that document's
    // line back.
    if (how != Entry::Picked && lines.hasField("F_OLDcode"))
        lines.setValue("F_OLDcode", QString());
    if (r.bookStock) {
        lines.setValue("F_CurAmount", book);
        lines.setValue("F_SJamount", book);
    }
    copyCustomFields(lines, goods);
}

void InsertPickedGoods(TPickMode pickMode, IDocumentSurface &target, const db::DataSet &goods) {
    const DocKindInfo *kind = findDocKindByPickMode(pickMode);
    if (!kind || goods.isEmpty())
        return;
    db::DataSet &lines = target.detailLines();
    target.moveToEntryLine();
    FillGoodsLine(*kind, target, lines, goods, Entry::Picked);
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

void WriteProductHeader(IDocumentSurface &target, const db::DataSet &goods) {
    if (goods.isEmpty())
        return;
    using F = THeaderField;
    const QString code = goods.asString("F_code");
    target.setHeaderValue(F::ProductCode, code);
    target.setHeaderValue(F::ProductName, goods.asString("F_name"));
    target.setHeaderValue(F::ProductType, goods.asString("F_type"));
    target.setHeaderValue(F::ProductUnit, goods.asString("F_unit"));
    target.setHeaderValue(F::ProductSpec, goods.asString("F_spec"));
    target.setHeaderValue(F::ProductAddress, goods.asString("F_address"));
    target.setHeaderValue(F::ProductPrice, proposedPrice(productRules(), target, code, goods));
    for (int i = 0; i < 5; ++i)
        target.setHeaderValue(productText(i),
                              goods.asString(QString::fromLatin1(TextCustomFields[i])));
    for (int i = 0; i < 3; ++i)
        target.setHeaderValue(productNumber(i),
                              goods.asFloat(QString::fromLatin1(NumberCustomFields[i])));
    for (int i = 0; i < 3; ++i)
        target.setHeaderValue(productDate(i), dateOf(goods, DateCustomFields[i]));
}

void FillProductHeader(IDocumentSurface &target, const db::DataSet &goods) {
    WriteProductHeader(target, goods);
    if (!goods.isEmpty() && target.headerValue(THeaderField::ProductQuantity).toDouble() == 0)
        target.setHeaderValue(THeaderField::ProductQuantity, 1);
}

void RefillExclusion(db::DataSet &lines, const QString &codeField) {
    // No transaction: tempCode is private to the connection, and a transaction would take the
    // write lock of the shared database file for nothing.
    try {
        db::Connection &conn = dmData->ADOcnn();
        db::exec(QStringLiteral("delete from tempCode"), {}, conn);
        if (lines.active() && !lines.isEmpty()) {
            // Read by position: the operator's line stays current (and a line being typed stays
            // open), so the next pick still fills it.
            for (int pos = 0; pos < lines.recordCount(); ++pos)
                db::exec(QStringLiteral("insert into tempCode(F_code) values(:Code)"),
                         {{QStringLiteral("Code"), lines.valueAt(pos, codeField)}}, conn);
        }
    } catch (const std::exception &) {
    }
}

} // namespace LineInsertion
