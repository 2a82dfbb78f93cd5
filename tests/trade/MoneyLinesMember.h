#pragma once

#include "core/DocKinds.h"
#include "trade/DocumentForm.h"

#include <QPointer>

// A member on money lines, described the way a payment window would be: no depot, no goods, the
// partner box, a paid amount of its own and lines that settle other documents. It exists only to
// prove that the template hosts money lines as it hosts goods lines.
class TFrmTestPayment : public TDocumentForm {
public:
    static TDocumentDescription makeDescription() {
        TDocumentDescription d;
        d.setKind(TDocKind::dkSupplierPayment);
        d.caption = "采购付款管理";
        d.title = "采购付款单";
        d.makeDateLabel = "付款日期：";
        d.partnerLabel = "供 应 商：";
        d.required = {{THeaderField::Partner, "供应商不能为空！"}};
        d.lineKind = TLineKind::money();
        d.headerHasAmount = false;
        d.extraColumns = {{"F_SKprice", "ceSKprice", "付款金额：",
                           TDocumentDescription::ExtraColumn::Kind::Number, QString(),
                           THeaderField::SettledAmount}};
        d.gridMenu = {"actAdd", "actDel", "-", "actDisp", "actSave"};
        d.priceHiding = TPriceHiding::None;
        d.templateName = "frTestPayment";
        d.printSide = TDocumentDescription::PrintSide::Purchase;
        return d;
    }
    explicit TFrmTestPayment(QWidget *parent = nullptr)
        : TDocumentForm(makeDescription(), "frmTestPayment", parent) {
        initialize();
    }
};
