#pragma once

#include "trade/DocumentForm.h"

#include <QPointer>

// 领用退货管理: requisitioned goods a department brings back into a depot ("LTD").
class TFrmInLinyongDeptGl : public TDocumentForm {
    Q_OBJECT
public:
    explicit TFrmInLinyongDeptGl(QWidget *parent = nullptr);

    static TDocumentDescription makeDescription();
};

extern QPointer<TFrmInLinyongDeptGl> FrmInLinyongDeptGl;
