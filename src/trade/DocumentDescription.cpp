#include "trade/DocumentDescription.h"

#include "core/DocKinds.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

void TDocumentDescription::setKind(TDocKind kind) {
    const DocKindInfo &k = docKind(kind);
    this->kind = &k;
    headerTable = QString::fromLatin1(k.headerTable());
    lineTable = QString::fromLatin1(k.lineTable());
    flag = k.flag;
    operFlag = k.hasSign() ? std::optional<int>(k.operFlag) : std::nullopt;
    prefix = QString::fromLatin1(k.prefix);
    action = k.action;
    stockSign = k.stockSign;
    auditWritesDate = k.hasAuditDate();
}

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

} // namespace lineformulas
