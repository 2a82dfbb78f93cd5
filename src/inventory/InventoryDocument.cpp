#include "inventory/InventoryDocument.h"

TDocumentDescription inventoryDescription(TDocKind kind) {
    TDocumentDescription d;
    d.setKind(kind);
    // The kind as text is a number no document has: an empty day list shows no lines.
    d.placeholderCode = QString::number(d.flag);
    d.numberReadOnly = false;
    d.lineFormula = lineformulas::inventoryAmount;
    d.formulaFields = {QStringLiteral("F_Amount"), QStringLiteral("F_Price")};
    d.lineDeleteQuestion = QStringLiteral("真的要删除当前商品 \"%1\" 吗？");
    d.addLineRefusedWhenAudited = true;
    d.gridMenu = {QStringLiteral("actAdd"), QStringLiteral("actDel"), QStringLiteral("-"),
                  QStringLiteral("actDisp"), QStringLiteral("actSave")};
    d.printSide = TDocumentDescription::PrintSide::Inventory;
    return d;
}

namespace {

// The second header box as a plain list, which holds F_Client.
const TColumnBinding kListBox{QStringLiteral("F_Client"), QStringLiteral("cbbDept"),
                              TColumnBinding::Kind::Combo, true};

} // namespace

void setDepartmentBox(TDocumentDescription &d) {
    d.partnerBox = kListBox;
    d.clientComboSql = QStringLiteral("select f_name from t_code Where (F_type = 'department') ");
}

void setSecondDepotBox(TDocumentDescription &d) {
    d.partnerBox = kListBox;
    d.clientComboSql = depotListSql();
}
