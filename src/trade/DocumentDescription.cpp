#include "trade/DocumentDescription.h"

#include "core/DataModule.h"
#include "core/DocKinds.h"
#include "core/Settlement.h"
#include "core/Session.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Services.h"
#include "trade/DocumentForm.h"

void TDocumentDescription::setKind(TDocKind kind) {
    const DocKindInfo &k = docKind(kind);
    this->kind = &k;
    headerTable = QString::fromLatin1(k.headerTable());
    lineTable = QString::fromLatin1(k.lineTable());
    flag = k.flag;
    operFlag = k.hasSign() ? std::optional<int>(k.operFlag) : std::nullopt;
    prefix = QString::fromLatin1(k.prefix);
    action = k.action;
    auditWritesDate = k.hasAuditDate();
}

const TDocumentDescription::ExtraColumn *
TDocumentDescription::extraColumn(THeaderField field) const {
    for (const ExtraColumn &e : extraColumns)
        if (e.field == field)
            return &e;
    return nullptr;
}

TPartnerKind TDocumentDescription::partnerKind() const {
    return kind ? partnerKindOf(kind->kind) : pkSupplier;
}

TPartnerKind partnerKindOf(TDocKind kind) {
    return counterpartyOf(kind) == TCounterparty::Client ? pkClient : pkSupplier;
}

QString depotListSql() {
    return QStringLiteral("select f_name from T_depot Where (F_flag=0) ") +
           session().DepotNameFilter + QStringLiteral(" order by F_code");
}

namespace handoffs {

namespace {

// What is left to settle of the document shown; 0 when nothing is (or the file could not be
// read, which is said).
double remainder(TDocumentForm &form, settlement::TBy by) {
    try {
        return settlement::remainder(by, form.documentNumber()).left;
    } catch (const db::DbError &e) {
        ui::ShowMess(e.message(), ui::mkError);
        return 0;
    }
}

// A settlement hand-off of the document shown: nothing without a document; a document of 0 is
// said (as a question, whatever the answer) and stops it; then stop says whether anything is
// left to settle or give back, and says why not.
std::function<bool(TDocumentForm &)> settlementCheck(const QString &zeroMessage,
                                                     std::function<bool(TDocumentForm &)> stop) {
    return [zeroMessage, stop](TDocumentForm &form) {
        if (form.shownDocument().isEmpty())
            return false;
        if (db::roundHalfEven(form.shownDocument().asFloat("F_totalprice"), 4) == 0) {
            ui::ShowMess(zeroMessage, ui::mkQuestion);
            return false;
        }
        return !stop(form);
    };
}

// The settlement document's header from the trade document it settles: partner, employee,
// paper number, and the amount as its total and as the amount paid or invoiced.
void settlementHeader(TDocumentForm &form, IDocumentSurface &target, double amount) {
    for (THeaderField field :
         {THeaderField::Partner, THeaderField::Employee, THeaderField::PaperNumber})
        target.setHeaderValue(field, form.headerValue(field));
    target.setHeaderValue(THeaderField::TotalAmount, amount);
    target.setHeaderValue(THeaderField::SettledAmount, amount);
}

} // namespace

TDocumentDescription::MemberAction settleRemainder(const QString &name, const QString &caption,
                                                   int key, int opens, settlement::TBy by,
                                                   const QString &zeroMessage,
                                                   const QString &settledMessage) {
    TDocumentDescription::MemberAction a{
        name, caption, key, TDocumentDescription::MemberAction::EnabledWhen::AuditedShown};
    a.opens = opens;
    a.run = settlementCheck(zeroMessage, [by, settledMessage](TDocumentForm &form) {
        if (remainder(form, by) > 0)
            return false;
        ui::ShowMess(settledMessage, ui::mkQuestion);
        return true;
    });
    a.handOff = [by](TDocumentForm &form, IDocumentSurface &target) {
        const double rest = remainder(form, by);
        target.appendLine({{"F_CGDcode", form.documentNumber()}, {"F_totalPrice", rest}});
        settlementHeader(form, target, rest);
    };
    return a;
}

TDocumentDescription::MemberAction refund(const QString &name, const QString &caption, int key,
                                          TDocKind target, const QString &zeroMessage,
                                          const QString &noneMessage) {
    const DocKindInfo &kind = docKind(target);
    settlement::TSide side;
    settlement::TBy by;
    settlement::settles(target, side, by);
    TDocumentDescription::MemberAction a{
        name, caption, key, TDocumentDescription::MemberAction::EnabledWhen::AuditedShown};
    a.opens = kind.action;
    const QString given =
        QStringLiteral("select sum(F_totalprice) from %1 where %2 = :Partner and F_flag = %3")
            .arg(QString::fromLatin1(kind.headerTable()),
                 kind.table == TDocTable::Invoice ? QStringLiteral("F_cltName")
                                                  : QStringLiteral("F_Client"))
            .arg(kind.flag);
    const QString done = QStringLiteral("当前退货单已经%1，不用再%1！").arg(caption.right(2));
    a.run = settlementCheck(zeroMessage, [given, noneMessage, by, done](TDocumentForm &form) {
        const double sum = dmData->LookupFloat(given, {{"Partner", form.partnerName()}});
        if (db::roundHalfEven(sum, 4) <= 0) {
            ui::ShowMess(noneMessage, ui::mkQuestion);
            return true;
        }
        // What the return still has to give back; nothing left once it was refunded.
        if (remainder(form, by) < 0)
            return false;
        ui::ShowMess(done, ui::mkQuestion);
        return true;
    });
    // The refund names the return it gives back, so that the return's open item is closed by
    // it and is not offered for refunding again.
    a.handOff = [by](TDocumentForm &form, IDocumentSurface &target) {
        const double back = remainder(form, by);
        target.appendLine({{"F_CGDcode", form.documentNumber()}, {"F_totalPrice", back}});
        settlementHeader(form, target, back);
    };
    return a;
}

TDocumentDescription::MemberAction followUp(const QString &name, const QString &caption, int key,
                                            int opens, std::vector<THeaderField> fields) {
    TDocumentDescription::MemberAction a{
        name, caption, key, TDocumentDescription::MemberAction::EnabledWhen::AuditedShown};
    a.opens = opens;
    a.needsNewRight = false;
    a.handOff = [fields](TDocumentForm &form, IDocumentSurface &target) {
        for (THeaderField field : fields)
            target.setHeaderValue(field, form.headerValue(field));
        const QString number = form.documentNumber();
        db::DataSet &from = form.detailLines();
        // The target's own formulas run as the values are set; the line's amount is then the
        // source line's as it stands.
        static const char *const copied[] = {"F_GoodCode", "F_GoodName",  "F_Type",   "F_Spec",
                                             "F_Unit",     "F_Address",   "F_Amount", "F_Price",
                                             "F_Rate",     "F_TotalPrice"};
        for (int pos = 0; pos < from.recordCount(); ++pos) {
            if (from.valueAt(pos, "F_GoodCode").toString().isEmpty())
                continue;
            db::Params values;
            for (const char *field : copied)
                values.emplace_back(field, from.valueAt(pos, field));
            values.emplace_back("F_JHcode", number);
            target.appendLine(values);
        }
    };
    return a;
}

} // namespace handoffs

namespace lineformulas {

void purchaseAmount(db::DataSet &lines) {
    const double total =
        lines.asFloat("F_Amount") * lines.asFloat("F_Price") * lines.asFloat("F_Rate");
    lines.setValue("F_TotalPrice", total);
    lines.setValue("F_CBprice", lines.asFloat("F_TotalPrice"));
}

void salesAmount(db::DataSet &lines) {
    const db::Currency price = db::Currency::fromDouble(lines.asFloat("F_Price"));
    const db::Currency total = price * (lines.asFloat("F_Amount") * lines.asFloat("F_Rate"));
    lines.setValue("F_TotalPrice", total.toDouble());
}

void amountAtPrice(db::DataSet &lines) {
    const db::Currency price = db::Currency::fromDouble(lines.asFloat("F_Price"));
    lines.setValue("F_TotalPrice", (price * lines.asFloat("F_Amount")).toDouble());
}

void orderAmount(db::DataSet &lines) {
    salesAmount(lines);
    lines.setValue("F_CBprice", lines.asFloat("F_TotalPrice"));
}

void inventoryAmount(db::DataSet &lines) {
    amountAtPrice(lines);
    lines.setValue("F_CBprice", lines.asFloat("F_TotalPrice"));
}

} // namespace lineformulas
