#include "basedata/GoodsCodes.h"

#include "core/DataModule.h"
#include "platform/db/Statement.h"

namespace {

constexpr int kCounterDigits = 4;

bool goodsCodeTaken(const QString &code) {
    return dmData->LookupInt(QStringLiteral("select count(*) from t_goods where F_Code = :Code"),
                             {{"Code", code}}) > 0;
}

} // namespace

bool IsAllDigits(const QString &text) {
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

QString NextGoodsCodeAfter(const QString &lastCode) {
    const QString tail = lastCode.right(kCounterDigits);
    if (lastCode.size() < kCounterDigits || !IsAllDigits(tail))
        return QStringLiteral("0001");
    // "1" in front keeps the leading zeros; past 9999 the four digits wrap to 0000.
    const QString next = QString::number((QStringLiteral("1") + tail).toInt() + 1);
    return lastCode.left(lastCode.size() - kCounterDigits) + next.right(kCounterDigits);
}

QString NextGoodsCode() {
    const QString last = dmData->LookupString(
        QStringLiteral("select F_Code from t_goods order by F_ID desc limit 1"));
    QString code = NextGoodsCodeAfter(last);
    // Codes typed by hand may already stand ahead of the counter: step past them. After as many
    // steps as the counter has values every code of this head is taken; the unique index then
    // refuses the save.
    for (int step = 0; step < 10000 && goodsCodeTaken(code); ++step)
        code = NextGoodsCodeAfter(code);
    return code;
}

void CarryGoodsCodeChange(const QString &oldCode, const QString &newCode) {
    const db::Params p{{"New", newCode}, {"Old", oldCode}};
    db::Connection &c = dmData->ADOcnn();
    db::exec("update depotD set F_goodcode = :New where F_goodcode = :Old ", p, c);
    db::exec("update ddDepotD set F_goodcode = :New where F_goodcode = :Old ", p, c);
    db::exec("update t_begDept set F_goodcode = :New where F_goodcode = :Old ", p, c);
    db::exec("update t_GD set F_code = :New where F_code = :Old ", p, c);
    db::exec("update t_GDdetail set F_code = :New where F_code = :Old ", p, c);
}

void CascadeGoodsCopies(const QString &code, const TGoodsCopies &copies) {
    const db::Params p{{"Name", copies.name}, {"Type", copies.category},  {"Spec", copies.spec},
                       {"Unit", copies.unit}, {"Address", copies.origin}, {"Code", code}};
    db::Connection &c = dmData->ADOcnn();
    for (const char *table : {"DepotD", "ddDepotD"})
        db::exec(QStringLiteral("update %1 set F_goodName = :Name,F_type = :Type,F_spec = :Spec,"
                                "F_unit = :Unit,F_Address = :Address where F_goodcode = :Code ")
                     .arg(QLatin1String(table)),
                 p, c);
}
