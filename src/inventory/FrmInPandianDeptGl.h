#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 库存盘点管理: the goods counted in one depot ("PDD"). Each line keeps the book quantity at
// entry and the counted one; only their difference moves the stock, so that after the save the
// depot's book stock equals the count.
class TFrmInPandianDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInPandianDeptGl(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();

protected:
    void collectHeaderValues(db::Params &values) override;
};

extern QPointer<TFrmInPandianDeptGl> FrmInPandianDeptGl;
